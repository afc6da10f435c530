// What the overlay says of a chosen level: nothing for a level without
// errors (the sample town among them), its first errors and a count of the
// rest, each line broken between words to fit across the picture.
#include "app/chosen_level.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

TEST(ChosenLevel, SaysTheFirstErrorsOnlyAndCountsTheRest) {
    const test_files::TempFolder folder;
    folder.write("warned.ini", "[Allg]\npos_x=300 ; start\n");
    folder.write("bad.ini", "[Stone]\nX1=2\nY1=2\nT1=99\nX2=4\nY2=2\nT2=7\n");
    EXPECT_EQ(chosen_level_lines(std::filesystem::path(TOWNGAME_SOURCE_DIR) / "data" / "test.ini"),
              std::vector<std::string>{});
    EXPECT_EQ(chosen_level_lines(folder.path() / "warned.ini"), std::vector<std::string>{});
    const std::vector<std::string> bad = chosen_level_lines(folder.path() / "bad.ini");
    ASSERT_EQ(bad.size(), 2U);
    EXPECT_EQ(bad[0].rfind("bad.ini:4: error: stone 1: type 99", 0), 0U) << bad[0];
    EXPECT_EQ(bad[1].rfind("bad.ini:7: error: stone 2: type 7", 0), 0U) << bad[1];
    const std::vector<std::string> gone = chosen_level_lines(folder.path() / "gone.ini");
    ASSERT_EQ(gone.size(), 1U);
    EXPECT_EQ(gone[0], "gone.ini: error: the level file cannot be read: the player starts at "
                       "(0, 0) in an empty level");
}

TEST(ChosenLevel, OverlayLinesBreakBetweenWords) {
    const struct {
        std::vector<std::string> lines;
        std::vector<std::string> shown;
    } cases[] = {
        {{"short line"}, {"short line"}},
        {{"aaaa bbbb cccc dddd"}, {"aaaa bbbb", "  cccc", "  dddd"}},
        {{"aaaaaaaaaaaaaa bb", ""}, {"aaaaaaaaaaaaaa", "  bb", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(overlay_wrapped(c.lines, 10), c.shown) << c.lines.front();
    }
}
