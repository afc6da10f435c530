// Text at the Windows API's edge: the German texts of the error box and the
// caption as UTF-16, and the system's words for an error code.
#include "base/cp1252.h"
#include "platform/win32/windows_text.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(WindowsText, Utf8AndUtf16BothWays) {
    struct Case {
        const char* utf8;
        const wchar_t* wide;
    };
    // The last row needs two UTF-16 units: the four bytes F0 9F 98 80 become the surrogate pair
    // D83D DE00, where every other character here takes one.
    const Case cases[] = {
        {"", L""},
        {"Bitmap ist ung\xC3\xBCltig", L"Bitmap ist ung\u00FCltig"},
        {"\xC3\x84rger \xE2\x80\x9E\xC3\x9F\xE2\x80\x9C", L"\u00C4rger \u201E\u00DF\u201C"},
        {"\xF0\x9F\x98\x80", L"\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_to_wide(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(wide_to_utf8(c.wide), c.utf8) << c.utf8;
    }
    // The game's Windows-1252 text reaches the box through UTF-8.
    EXPECT_EQ(utf8_to_wide(cp1252_to_utf8("Datei kann nicht ge\xF6"
                                          "ffnet werden")),
              L"Datei kann nicht ge\u00F6ffnet werden");
}

TEST(WindowsText, SystemReasonsInWordsWithoutTheFullStop) {
    for (const DWORD e : {ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_DISK_FULL}) {
        const std::string reason = system_reason(e);
        // Stops the test on an empty reason, since back() on an empty string is undefined.
        ASSERT_FALSE(reason.empty()) << e;
        EXPECT_NE(reason.back(), '.') << reason;
        EXPECT_NE(reason.back(), '\n') << reason;
        // "error " begins the fallback checked below, so finding it here would mean the system's
        // words were not used.
        EXPECT_EQ(reason.find("error "), std::string::npos) << reason;
    }
    // A code with no system text comes as its number in decimal: 0x2FFFFFFF is 805306367.
    EXPECT_EQ(system_reason(0x2FFFFFFF), "error 805306367");
}

TEST(WindowsText, WholeUtf8LengthLeavesOutACharacterCutShort) {
    struct Case {
        std::string_view utf8;
        std::size_t whole;
    };
    // Lengths count bytes, not characters: "J\xC3\xB6rg" is 1 + 2 + 1 + 1 = 5, while in
    // "a\xF0\x9F\x98" the lead byte F0 promises four bytes and three are there, so only the "a"
    // counts.
    const Case cases[] = {
        {"", 0},
        {"J\xC3\xB6rg", 5},
        {"J\xC3", 1},
        {"\xE2\x80", 0},
        {"a\xE2\x80\x9E", 4},
        {"a\xF0\x9F\x98", 1},
        {"\xF0\x9F\x98\x80", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(whole_utf8_length(c.utf8), c.whole) << c.utf8;
    }
}
