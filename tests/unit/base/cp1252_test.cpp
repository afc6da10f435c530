// The code page's upper case, by which file names and profile names compare.
#include "base/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, UpperCaseOfTheCodePage) {
    struct Case {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"pos_x9", "POS_X9"},
        {"\xE4\xF6\xFC\xE0\xFE", "\xC4\xD6\xDC\xC0\xDE"},
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
        {"\xF7\xDF\xB5\xB0", "\xF7\xDF\xB5\xB0"}, // division sign, sharp s, micro, degree
        {"[]{}~", "[]{}~"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252_upper(c.text), c.upper) << c.text;
    }
}
