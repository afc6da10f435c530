// The window title: short captions whole, long ones cut at a character.
#include "backend/common/window_title.h"

#include <gtest/gtest.h>

#include <string>

TEST(WindowTitle, LongCaptionsAreCutAtACharacterBoundary) {
    const std::string umlaut = "\xC3\xA4";
    struct Case {
        const char* what;
        std::string caption;
        std::string title;
    };
    const Case cases[] = {
        {"short", "Form1", "Form1"},
        {"exactly the limit", std::string(MaxTitleBytes, 'a'), std::string(MaxTitleBytes, 'a')},
        {"one past the limit", std::string(MaxTitleBytes + 1, 'a'),
         std::string(MaxTitleBytes - 3, 'a') + "..."},
        // 126 two-byte characters fill 252 bytes; the 127th would end past
        // the 253 the cut keeps, so it goes whole.
        {"two-byte characters",
         [&] {
             std::string s;
             for (int i = 0; i < 4096; ++i) {
                 s += umlaut;
             }
             return s;
         }(),
         [&] {
             std::string s;
             for (int i = 0; i < 126; ++i) {
                 s += umlaut;
             }
             return s + "...";
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window_title(c.caption), c.title) << c.what;
        EXPECT_LE(window_title(c.caption).size(), MaxTitleBytes) << c.what;
    }
}
