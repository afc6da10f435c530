// Outside text in messages: control bytes escaped, printable UTF-8 kept,
// long text shortened; and repeated errors shown once with their count.
#include "base/message_text.h"
#include "session/error_reports.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

TEST(MessageText, EscapesControlBytesKeepsPrintableTextAndShortens) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "\"plain text\""},
        {"\x1b[31mred\x07", "\"\\x1B[31mred\\x07\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"Gr\xC3\xBC\xC3\x9F Gott \xE2\x82\xAC", "\"Gr\xC3\xBC\xC3\x9F Gott \xE2\x82\xAC\""},
        // C1 controls (U+009B is a terminal's one-byte CSI), a lone byte,
        // and a cut-off sequence.
        {"\xC2\x9B"
         "2J",
         "\"\\xC2\\x9B2J\""},
        {"\x9B"
         "2J",
         "\"\\x9B2J\""},
        {"end \xE2\x82", "\"end \\xE2\\x82\""},
        {std::string(81, 'a'), "\"" + std::string(80, 'a') + "...\""},
        {std::string(79, 'a') + "\xC3\xBC", "\"" + std::string(79, 'a') + "...\""},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(quoted_for_message(text), quoted);
    }
    EXPECT_EQ(quoted_for_message(std::string(300'000'000 / 1000, '\x1b')).size(),
              2 + MaxQuotedBytes * 4 + 3);
}

TEST(RepeatedErrors, ShowsEachErrorOnceInARunAndCountsItsRepeats) {
    struct Case {
        const char* what;
        std::vector<std::string> reported;
        std::vector<std::string> shown;
        std::string log;
    };
    const Case cases[] = {
        {"one error every frame, then another, then the first again",
         {"list index 99", "list index 99", "list index 99", "list index 99", "list index 99",
          "other", "list index 99", "list index 99"},
         {"list index 99", "other"},
         "towngame: the error \"list index 99\" came 4 more times\n"
         "towngame: the error \"list index 99\" came 2 more times\n"},
        // Two failures taking turns frame after frame open two boxes in all,
        // not one after each OK.
        {"two errors taking turns",
         {"bad picture", "bad enemy", "bad picture", "bad enemy", "bad picture", "bad enemy",
          "bad picture"},
         {"bad picture", "bad enemy"},
         "towngame: the error \"bad picture\" came 3 more times\n"
         "towngame: the error \"bad enemy\" came 2 more times\n"},
        {"no repeats", {"a", "b", "c"}, {"a", "b", "c"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        std::ostringstream log;
        RepeatedErrors errors([&shown](const std::string& m) { shown.push_back(m); }, log);
        for (const std::string& m : c.reported) {
            errors.report(m);
        }
        errors.finish();
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(log.str(), c.log) << c.what;
        // Finishing again writes nothing more.
        errors.finish();
        EXPECT_EQ(log.str(), c.log) << c.what;
    }
}
