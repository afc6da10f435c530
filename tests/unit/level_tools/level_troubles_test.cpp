// A given level's troubles: files the game reads as empty (too large, no
// level, a map it cannot read) say why; a level it plays gives the checker's
// errors and warnings, without its notes.
#include "engine/ini_file.h"
#include "level_tools/level_troubles.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string text;
    bool read_as_empty;
    // In the first finding's text ("" for none).
    const char* first;
};

} // namespace

TEST(LevelTroubles, EachFileSaysHowTheGameReadsIt) {
    const Case cases[] = {
        {"clean.ini", "[Allg]\npos_x=300\npos_y=200\n", false, ""},
        {"warned.ini", "[Stone]\nX1=9x\nY1=4\nT1=1\n", false, "\"X1=9x\" reads as 0"},
        {"large.ini", "[Allg]\n" + std::string(MaxIniFileBytes, ';'), true, "larger than 1 MiB"},
        {"picture.ini", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true, "no level file"},
        {"map.tmj", "{", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test_files::TempFolder folder;
        folder.write(c.name, c.text);
        const LevelTroubles t = level_troubles(GameFile::given(folder.path() / c.name));
        EXPECT_EQ(t.read_as_empty, c.read_as_empty);
        if (std::string(c.first).empty() && !c.read_as_empty) {
            EXPECT_TRUE(t.findings.empty());
            continue;
        }
        ASSERT_FALSE(t.findings.empty());
        EXPECT_NE(t.findings.front().message.find(c.first), std::string::npos)
            << t.findings.front().message;
        for (const Finding& f : t.findings) {
            EXPECT_NE(f.severity, Severity::note);
        }
    }
}
