// The kept messages as the player sees them in the overlay.
#include "app/player_notices.h"

#include <gtest/gtest.h>

// The name is cut at the very start of a line alone; after "error: " it stays.
TEST(PlayerNotices, LinesLoseTheProgramsNameOnly) {
    EXPECT_EQ(player_line("towngame: cannot save the setting"), "cannot save the setting");
    EXPECT_EQ(player_line("error: towngame: x"), "error: towngame: x");
}

TEST(PlayerNotices, EachLineShowsForItsWhileFromWhenItCameUnlessTheOverlayHasIt) {
    OverlayNotices notices;
    // The empty message gives no line.
    notices.add({"towngame: first", ""}, 1'000, {});
    notices.add({"second", "screenshot saved to x.png"}, 500'000, {"screenshot saved to x.png"});
    EXPECT_EQ(notices.lines(500'000), (std::vector<std::string>{"first", "second"}));
    // The end is exclusive: at exactly ShownUs after its coming, "first" is gone.
    EXPECT_EQ(notices.lines(1'000 + OverlayNotices::ShownUs), (std::vector<std::string>{"second"}));
    EXPECT_TRUE(notices.lines(500'000 + OverlayNotices::ShownUs).empty());
}

TEST(PlayerNotices, TheLoopsNoticeStartsWhenToldToComesFirstAndGivesWayToTheNext) {
    OverlayNotices notices;
    // The 2'000 is a length of time that runs from start(), not from tell().
    notices.tell({"the level reloaded"}, 2'000);
    EXPECT_TRUE(notices.lines(0).empty()) << "not started yet";
    notices.start(10'000);
    // A kept message that says the same is not said twice.
    notices.add({"towngame: the level reloaded", "kept"}, 10'000, {});
    EXPECT_EQ(notices.lines(11'999), (std::vector<std::string>{"the level reloaded", "kept"}));
    // Started at 10'000 it ends at 12'000; a second start that counted would keep it until 13'000.
    notices.start(11'000);
    EXPECT_EQ(notices.lines(12'000), (std::vector<std::string>{"kept"})) << "started once";
    const std::string a(60, 'a');
    const std::string b(60, 'b');
    // At 121 characters it is broken at the space, and the rest is indented by two.
    notices.tell({a + " " + b}, 2'000);
    notices.start(13'000);
    EXPECT_EQ(notices.lines(13'000), (std::vector<std::string>{a, "  " + b, "kept"}));
}
