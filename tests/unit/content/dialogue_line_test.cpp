// The dialogue line: where the first line ends, and the failures of the
// text file.
#include "base/platform_error.h"
#include "content/dialogue_line.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_files::CurrentDirectory;
using test_files::TempFolder;

// Runs each test inside a folder of its own, so that the relative names in the game's
// "data\\npc.txt" style reach the files the test wrote. folder_ must stay declared before inside_,
// because members are initialized in that order and inside_ takes its path.
class DialogueLine : public ::testing::Test {
  protected:
    TempFolder folder_;
    CurrentDirectory inside_{folder_.path()};
};

// The length is passed because a std::string made from a bare literal would stop at the NUL.
std::string bytes(const char* s, std::size_t n) {
    return std::string(s, n);
}

} // namespace

TEST_F(DialogueLine, FirstLineEndsAtCarriageReturnOrByte26) {
    struct Case {
        std::string file;
        std::string line;
    };
    // A line feed alone ends nothing. The literal is split before "e" because a hex escape takes
    // in every hex digit that follows.
    const Case cases[] = {
        {"Hallo Welt\r\nzweite Zeile\r\n", "Hallo Welt"},
        {"Hallo\nWelt\nnoch mehr\n", "Hallo\nWelt\nnoch mehr\n"},
        {"Hallo\nWelt\rRest", "Hallo\nWelt"},
        {"vor\x1A"
         "nach\r\n",
         "vor"},
        {"ohne Ende", "ohne Ende"},
        {"", ""},
        {"\r\nText", ""},
        {"\x1AText", ""},
        {"  blanks kept \t\r", "  blanks kept \t"},
        {bytes("nul\0inside\r", 11), bytes("nul\0inside", 10)},
        {"Gr\xFC\xDF"
         "e\r",
         "Gr\xFC\xDF"
         "e"},
    };
    for (const Case& c : cases) {
        folder_.write("data\\npc.txt", c.file);
        GameState s;
        // The start value makes the empty cases count: an empty line must still replace the
        // caption.
        std::string caption = "Form1";
        load_dialogue_line("data\\npc.txt", s, caption);
        EXPECT_EQ(s.DialogText, c.line) << c.file;
        EXPECT_EQ(caption, c.line) << c.file;
    }
}

TEST_F(DialogueLine, LongLinesAreReadWholeAcrossReadBuffers) {
    // Carriage returns on either side of 64 KiB boundaries, and far beyond.
    for (std::size_t length : {65535u, 65536u, 65537u, 131072u, (1u << 20) + 3}) {
        const std::string line(length, 'x');
        // With 65535 the carriage return is the last byte of the first 64 KiB, with 65536 the
        // first byte after it.
        folder_.write("data\\npc.txt", line + "\r" + std::string(100, 'y'));
        GameState s;
        std::string caption;
        load_dialogue_line("data\\npc.txt", s, caption);
        EXPECT_EQ(s.DialogText.size(), length);
        EXPECT_EQ(s.DialogText, line);
    }
}

TEST_F(DialogueLine, FailuresLeaveTextAndCaptionAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "mingw's std::filesystem makes no symbolic links";
#endif
    std::filesystem::create_directories(folder_.path() / "data/folder.txt");
    // The link itself exists but its target does not, which must count as not found.
    std::filesystem::create_symlink("nothing.txt", folder_.path() / "data/link.txt");
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"data\\npc.txt", "Datei nicht gefunden"},
        {"nowhere\\npc.txt", "Datei nicht gefunden"},
        {"data\\link.txt", "Datei nicht gefunden"},
        {"data\\folder.txt", "Datei data\\folder.txt kann nicht gelesen werden"},
    };
    for (const Case& c : cases) {
        GameState s;
        std::string caption = "Form1";
        try {
            load_dialogue_line(c.path, s, caption);
            // Reached only if nothing was thrown; the checks after the catch run either way.
            ADD_FAILURE() << c.path << " read";
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(s.DialogText, "");
        EXPECT_EQ(caption, "Form1");
    }
}

TEST_F(DialogueLine, FoundWithoutRegardToCase) {
    // Written in capitals and asked for in small letters, so a case-sensitive file system needs a
    // lookup that ignores case.
    folder_.write("Data\\NPC.TXT", "Moin\r\n");
    GameState s;
    std::string caption;
    load_dialogue_line("data\\npc.txt", s, caption);
    EXPECT_EQ(s.DialogText, "Moin");
}
