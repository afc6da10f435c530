// The strict UTF-8 check: where the first byte that is no UTF-8 lies.
#include "base/utf8_check.h"

#include <gtest/gtest.h>

#include <string>

// Each case gives the index of the sequence that fails, not of the byte that shows it:
// "ok\xE2\x82" yields 2, where the cut-off sequence begins, and the surrogate yields 0 although
// \xED can open a valid sequence.
TEST(Utf8Check, FindsTheFirstByteThatIsNoUtf8) {
    // npos means that no byte was refused.
    constexpr std::size_t all = std::string_view::npos;
    struct Case {
        const char* what;
        std::string text;
        std::size_t at;
    };
    const Case cases[] = {
        {"ASCII", "map", all},
        {"two, three and four bytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", all},
        {"the last code point", "\xF4\x8F\xBF\xBF", all},
        {"a lone continuation byte", "ab\x80", 2},
        {"a Windows-1252 byte", "ma\xADp", 2},
        {"an overlong slash", "\xC0\xAF", 0},
        {"an overlong three-byte form", "a\xE0\x80\xAF", 1},
        {"a surrogate", "\xED\xA0\x80", 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"cut off at the end", "ok\xE2\x82", 2},
        {"a lead byte before ASCII", "\xC3(", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(first_non_utf8(c.text), c.at) << c.what;
    }
}
