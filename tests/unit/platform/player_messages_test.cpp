// The game's messages kept for the window's overlay, whole lines only, as
// they also go on to standard error.
#include "platform/player_messages.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

TEST(PlayerMessages, LinesOnStandardErrorAreKeptForTheOverlay) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows console program, which runs the tests, keeps no lines";
#else
    route_player_messages();
    take_player_messages();
    std::cerr << "towngame: the level is read as empty\r\n"
              << "towngame: half a line";
    EXPECT_EQ(take_player_messages(),
              std::vector<std::string>{"towngame: the level is read as empty"});
    std::cerr << "\n";
    EXPECT_EQ(take_player_messages(), std::vector<std::string>{"towngame: half a line"});
    EXPECT_TRUE(take_player_messages().empty());
    EXPECT_FALSE(player_messages_unread());
#endif
}
