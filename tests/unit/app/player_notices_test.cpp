// The kept messages as the player sees them in the overlay.
#include "app/player_notices.h"

#include <gtest/gtest.h>

TEST(PlayerNotices, LinesLoseTheProgramsNameOnly) {
    EXPECT_EQ(player_line("towngame: cannot save the setting"), "cannot save the setting");
    EXPECT_EQ(player_line("error: towngame: x"), "error: towngame: x");
}

TEST(PlayerNotices, EachLineShowsForItsWhileFromWhenItCameUnlessTheOverlayHasIt) {
    OverlayNotices notices;
    notices.add({"towngame: first", ""}, 1'000, {});
    notices.add({"second", "screenshot saved to x.png"}, 500'000, {"screenshot saved to x.png"});
    EXPECT_EQ(notices.lines(500'000), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(notices.lines(1'000 + OverlayNotices::ShownUs), (std::vector<std::string>{"second"}));
    EXPECT_TRUE(notices.lines(500'000 + OverlayNotices::ShownUs).empty());
}
