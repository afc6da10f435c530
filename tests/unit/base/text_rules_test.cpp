// The one trim and case fold: which blanks go, and that only ASCII letters
// fold (Windows-1252 letters such as Ä stay as they are).
#include "base/text_rules.h"

#include <gtest/gtest.h>

TEST(TextRules, TrimTakesTheGivenBlanksFromBothEndsOnly) {
    struct Case {
        std::string_view text;
        std::string_view blanks;
        std::string_view expected;
    };
    for (const Case& c : {Case{" \t a b \r\n", Whitespace, "a b"}, Case{"\v\f", Whitespace, ""},
                          Case{"", Whitespace, ""}, Case{"\r x \r", " \t\v\f", "\r x \r"},
                          Case{" \v x\f ", " \t\v\f", "x"}}) {
        EXPECT_EQ(trim(c.text, c.blanks), c.expected) << c.text;
    }
}

TEST(TextRules, CaseFoldsAsciiLettersOnly) {
    EXPECT_EQ(fold_case("Alt+RETURN \xC4"), "alt+return \xC4");
    EXPECT_TRUE(same_folded("Keypad Enter", "kEYPAD eNTER"));
    EXPECT_FALSE(same_folded("\xC4", "\xE4"));
    EXPECT_FALSE(same_folded("Up", "Upp"));
    EXPECT_TRUE(starts_with_folded("CTRL+Q", "ctrl+"));
    EXPECT_FALSE(starts_with_folded("Ctr", "ctrl+"));
}
