// The initialization-file reader: the integer value rule, case-blind names,
// first occurrences, comments, blanks and indented lines, files that are
// missing or garbage.
#include "engine/ini_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_files::CurrentDirectory;
using test_files::TempFolder;

// The section names handed to the reader, which keeps keys only from the sections it is asked for.
// "v" is for the value table, and the name starting with byte E4 is for case folding outside
// ASCII. At namespace scope the list's backing array lives as long as the list itself.
const std::initializer_list<std::string_view> Sections = {"Allg", "Stone", "Wall", "\xE4rger", "v"};

// The ini file made from `text`, as data\test.ini in a fresh current folder.
class IniFile : public ::testing::Test {
  protected:
    // Writes through the folder object, then opens the file by its relative name, which finds it
    // because inside_ has made that folder the current one.
    TIniFile read(const std::string& text) {
        folder_.write("data\\test.ini", text);
        return TIniFile("data\\test.ini", Sections);
    }

    TempFolder folder_;
    // Must stay below folder_: members are built in declaration order, so the folder exists when
    // path() is asked, and they are destroyed in reverse.
    CurrentDirectory inside_{folder_.path()};
};

} // namespace

TEST_F(IniFile, ValueRule) {
    struct Case {
        const char* value;
        std::int32_t expected; // the default is 77: absent or invalid
    };
    // The edges lie one step apart: 2147483647 is taken and 2147483648 gives the default.
    // Hexadecimal fills 32 bits instead, so $FFFFFFFF is -1 and $80000000 is INT32_MIN, but a
    // ninth digit is refused even when the number is small.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 77},
        {"-2147483649", 77},
        {"99999999999999999999999", 77},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$7fffffff", 2147483647},
        {"0x7fffffff", 2147483647},
        {"0X1f", 31},
        {"$0", 0},
        {"$1", 1},
        {"$000000001", 77}, // nine hex digits
        {"0x100000000", 77},
        {"$", 77},
        {"0x", 77},
        {"$-1", 77},
        {"-$1", 77},
        {"-0x1", 77},
        {"$1G", 77},
        {"abc", 77},
        {"12abc", 77},
        {"1 2", 77},
        {"1.5", 77},
        {"+", 77},
        {"-", 77},
        {"", 77},
        {"   19   ", 19},
        {"\t-3\t", -3},
        {"\"12\"", 12},
        {"'12'", 12},
        {"\"12'", 77},
    };
    std::string text = "[v]\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        text += "k" + std::to_string(i) + "=" + cases[i].value + "\n";
    }
    const TIniFile ini = read(text);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ini.ReadInteger("v", "k" + std::to_string(i), 77), cases[i].expected)
            << "value \"" << cases[i].value << "\"";
        // The rule asked on its own gives the same for the value the line
        // record keeps.
        EXPECT_EQ(TIniFile::integer_value(ini.lines().at(i + 1).value).value_or(77),
                  cases[i].expected)
            << "value \"" << cases[i].value << "\"";
    }
}

TEST_F(IniFile, TheLineRecordSaysWhatTheReaderMadeOfEachLine) {
    // Mixes the three line ends: CR LF, a lone CR after "POS_X=6", and LF. Each ends one line, so
    // the text has nine; a CR LF pair counted twice would shift each number after it.
    const TIniFile ini = read("x=0\r\n"
                              "[Allg]\r\n"
                              "; note\r\n"
                              "\r\n"
                              "  pos_x = 5 \r\n"
                              "POS_X=6\r"
                              "junk\n"
                              "[allg]\n"
                              "pos_y=7");
    using K = IniLine::Kind;
    const struct {
        K kind;
        const char* name;
        const char* value;
        int section_line;
        bool kept;
        int earlier_line;
    } expected[] = {
        {K::Key, "x", "0", 0, false, 0},     {K::Section, "Allg", "", 0, true, 0},
        {K::Comment, "", "", 0, false, 0},   {K::Blank, "", "", 0, false, 0},
        {K::Key, "pos_x", "5", 2, true, 0},  {K::Key, "POS_X", "6", 2, false, 5},
        {K::Other, "", "", 0, false, 0},     {K::Section, "allg", "", 0, false, 2},
        {K::Key, "pos_y", "7", 8, false, 0},
    };
    ASSERT_TRUE(ini.found());
    // Stops the test on a wrong count, as the loop below indexes lines() by the table's size.
    ASSERT_EQ(ini.lines().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const IniLine& l = ini.lines()[i];
        EXPECT_EQ(l.number, static_cast<int>(i) + 1);
        EXPECT_EQ(l.kind, expected[i].kind) << "line " << l.number;
        EXPECT_EQ(l.name, expected[i].name) << "line " << l.number;
        EXPECT_EQ(l.value, expected[i].value) << "line " << l.number;
        EXPECT_EQ(l.section_line, expected[i].section_line) << "line " << l.number;
        EXPECT_EQ(l.kept, expected[i].kept) << "line " << l.number;
        EXPECT_EQ(l.earlier_line, expected[i].earlier_line) << "line " << l.number;
    }
    // The record's text keeps the blanks that name and value have lost.
    EXPECT_EQ(ini.lines()[4].text, "  pos_x = 5 ");
    EXPECT_FALSE(TIniFile("data\\none.ini", Sections).found());
}

TEST_F(IniFile, NamesAreCaseBlindAndTheFirstOccurrenceWins) {
    const TIniFile ini = read("[STONE]\r\n"
                              "x5=7\r\n"
                              "X5=8\r\n"
                              "  Y5  =  9  \r\n"
                              "[Wall]\r\n"
                              "T1=1\r\n"
                              "[ wall ]\r\n"
                              "T1=2\r\n"
                              "G1=3\r\n"
                              "[\xE4rger]\n"
                              "\xFC=4\n");
    EXPECT_EQ(ini.ReadInteger("Stone", "X5", 0), 7);
    EXPECT_EQ(ini.ReadInteger("stone", "y5", 0), 9);
    EXPECT_EQ(ini.ReadInteger("Wall", "T1", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Wall", "G1", 0), 0); // only in the repeated section
    // Bytes E4 and C4, and FC and DC, are the small and capital forms of two umlauts in
    // Windows-1252, so case folding has to reach beyond ASCII.
    EXPECT_EQ(ini.ReadInteger("\xC4RGER", "\xDC", 0), 4);
    EXPECT_EQ(ini.ReadInteger("Stone", "X6", -5), -5);
    // X5 exists under Stone only: a lookup does not fall back to another section.
    EXPECT_EQ(ini.ReadInteger("Allg", "X5", -5), -5);
}

TEST_F(IniFile, CommentsIndentedLinesAndLinesOutsideSections) {
    const TIniFile ini = read("pos_x=1\n"
                              "[Allg]\n"
                              "; pos_x=2\n"
                              "   ;pos_y=3\n"
                              "   pos_y=4\n"
                              "\tpos_z=5\n"
                              "no equals sign\n"
                              "[broken\n"
                              "pos_w=6\n"
                              "a=b=7\n"
                              "last=8");
    // Neither the line above the first header nor the commented one counts, so the default comes
    // back.
    EXPECT_EQ(ini.ReadInteger("Allg", "pos_x", 0), 0);
    EXPECT_EQ(ini.ReadInteger("Allg", "pos_y", 0), 4);
    EXPECT_EQ(ini.ReadInteger("Allg", "pos_z", 0), 5);
    EXPECT_EQ(ini.ReadInteger("Allg", "pos_w", 0), 6); // "[broken" is no header
    EXPECT_EQ(ini.ReadInteger("Allg", "a", 0), 0);     // value "b=7"
    EXPECT_EQ(ini.ReadInteger("Allg", "last", 0), 8);  // no line end at the end
}

TEST_F(IniFile, MissingFileFolderAndGarbageReadAsEmpty) {
    EXPECT_EQ(TIniFile("data\\none.ini", Sections).ReadInteger("Allg", "pos_x", 3), 3);
    // A folder that bears the file's name: the path exists but holds no text to read.
    std::filesystem::create_directories(folder_.path() / "data/dir.ini");
    EXPECT_EQ(TIniFile("data\\dir.ini", Sections).ReadInteger("Allg", "pos_x", 3), 3);

    std::string garbage;
    for (int i = 0; i < 200000; ++i) {
        // 7919 is odd, so any 256 steps in a row give all 256 byte values, NUL and line ends
        // included. The largest product, 199999 * 7919, still fits an int.
        garbage += static_cast<char>((i * 7919) % 256);
    }
    // The leading line feed puts the header at the start of a line, whatever byte the garbage
    // ended with.
    garbage += "\n[Allg]\npos_x=12\n";
    EXPECT_EQ(read(garbage).ReadInteger("Allg", "pos_x", 0), 12);
}

TEST_F(IniFile, KeepsOnlyTheSectionsAskedForAndRefusesHugeFilesAndDevices) {
#ifdef _WIN32
    // GTEST_SKIP returns from the test, so on Windows none of the checks below run.
    GTEST_SKIP() << "mingw's std::filesystem makes no symbolic links";
#endif
    const TIniFile some = read("[Allg]\npos_x=1\n[Other]\npos_x=2\n");
    EXPECT_EQ(some.ReadInteger("Allg", "pos_x", 0), 1);
    EXPECT_EQ(some.ReadInteger("Other", "pos_x", 0), 0);
    // The same file again, asked for the other section: the list decides, not the file.
    EXPECT_EQ(TIniFile("data\\test.ini", {"Other"}).ReadInteger("Other", "pos_x", 0), 2);
    EXPECT_EQ(some.refusal(), "");

    // The two lines in front are 15 bytes, so the file is 15 bytes over the limit. It is refused
    // whole: even pos_x at its very start is not read.
    const TIniFile huge = read("[Allg]\npos_x=1\n" + std::string(MaxIniFileBytes, ';'));
    EXPECT_EQ(huge.ReadInteger("Allg", "pos_x", 0), 0);
    EXPECT_EQ(huge.refusal(), "larger than 1 MiB");

    // create_symlink fails on a name that is taken, so the ordinary file has to go first.
    std::filesystem::remove(folder_.path() / "data/test.ini");
    // /dev/zero never reaches an end, so a reader that read until end of file would not come back.
    std::filesystem::create_symlink("/dev/zero", folder_.path() / "data/test.ini");
    const TIniFile device("data\\test.ini", Sections);
    EXPECT_EQ(device.ReadInteger("Allg", "pos_x", 3), 3);
    EXPECT_EQ(device.refusal(), "not an ordinary file");
}
