// The input file: good files and every kind of malformed line.
#include "session/input_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Reads the text through a string stream under the file name keys.txt, which is why the error
// messages tested below begin with that name.
std::vector<InputEvent> parse(const std::string& text) {
    std::istringstream in(text);
    return parse_input(in, "keys.txt");
}

} // namespace

TEST(InputScript, ReadsEventsSkippingBlankAndCommentLines) {
    // Two events share tick 3: ticks may repeat, though a later test shows that they may not go
    // back. The last line has no line break.
    const auto events = parse("# a session\n\n0 down 39\r\n3 up 39\n3 down 65\n  \n10 up 65");
    const std::vector<InputEvent> expected = {
        {0, true, 39}, {3, false, 39}, {3, true, 65}, {10, false, 65}};
    EXPECT_EQ(events, expected);
    for (const InputEvent& e : expected) {
        EXPECT_EQ(parse(format_input_event(e)), std::vector<InputEvent>{e});
    }
}

TEST(InputScript, ByteOrderMarkAtTheStartIsSkipped) {
    // The literal is split because a hex escape takes in every hex digit after it, so the 0 would
    // otherwise join the BF.
    EXPECT_EQ(parse("\xEF\xBB\xBF"
                    "0 down 65\r\n1 up 65\n"),
              (std::vector<InputEvent>{{0, true, 65}, {1, false, 65}}));
    // Only at the start of the file: elsewhere it is a malformed tick.
    EXPECT_THROW(parse("0 down 65\n\xEF\xBB\xBF"
                       "1 up 65\n"),
                 InputFileError);
}

TEST(InputScript, MalformedLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"0 down 39\nx down 39\n", "keys.txt:2:"},
        {"-1 down 39\n", "keys.txt:1:"},
        {"1 press 39\n", "keys.txt:1:"},
        {"1 down\n", "keys.txt:1:"},
        {"1 down 65536\n", "keys.txt:1:"},
        {"1 down 39 40\n", "keys.txt:1:"},
        {"5 down 39\n4 up 39\n", "keys.txt:2:"},
        {"1 down 0x27\n", "keys.txt:1:"},
        {"99999999999999999999 down 1\n", "keys.txt:1:"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.text);
            FAIL() << "accepted: " << c.text;
        } catch (const InputFileError& e) {
            // rfind from position 0 matches only at the start, so the message must begin with the
            // file and line, not merely contain them.
            EXPECT_EQ(std::string(e.what()).rfind(c.line, 0), 0u) << e.what();
        }
    }
}

TEST(InputScript, MissingFileIsAnError) {
    EXPECT_THROW(read_input_file("/nonexistent/keys.txt"), InputFileError);
}

TEST(InputScript, QuotedLinesHaveControlBytesEscapedAndAreShortened) {
    try {
        parse("1 \x1b]0;owned\x07 39\n");
        FAIL() << "accepted";
    } catch (const InputFileError& e) {
        EXPECT_STREQ(e.what(), "keys.txt:1: expected \"down\" or \"up\" after the tick: "
                               "\"1 \\x1B]0;owned\\x07 39\"");
    }
    try {
        parse("1 down 39 " + std::string(4000, 'x') + "\n");
        FAIL() << "accepted";
    } catch (const InputFileError& e) {
        const std::string message = e.what();
        EXPECT_LT(message.size(), 200u);
        EXPECT_TRUE(message.ends_with("xxx...\"")) << message;
    }
}
