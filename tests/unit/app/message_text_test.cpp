// Outside text in messages: control bytes escaped, printable UTF-8 kept,
// long text shortened; and repeated errors shown once with their count.
#include "app/error_reports.h"
#include "base/message_text.h"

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

TEST(RepeatedErrors, ShowsAnErrorOnceWhileItRepeatsAndCountsTheRepeats) {
    std::vector<std::string> shown;
    std::ostringstream log;
    RepeatedErrors errors([&shown](const std::string& m) { shown.push_back(m); }, log);
    for (int i = 0; i < 5; ++i) {
        errors.report("list index 99");
    }
    errors.report("other");
    errors.report("list index 99");
    errors.report("list index 99");
    errors.finish();
    EXPECT_EQ(shown, (std::vector<std::string>{"list index 99", "other", "list index 99"}));
    EXPECT_EQ(log.str(), "towngame: the error \"list index 99\" came 4 more times\n"
                         "towngame: the error \"list index 99\" came 1 more time\n");
}
