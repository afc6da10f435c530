// The live reload's check of the files: a level that reads well in either
// format is reloaded; a broken, missing or refused file is not, and the
// overlay line says why.
#include "session/level_reload.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

using test_files::TempFolder;

TEST(LevelReload, OnlyFilesThatReadWellAreReloaded) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP()
        << "the browser build reads no Tiled maps (src/backend/web/content/ refuses them), "
           "and the live reload reloads maps";
#endif
    struct Case {
        const char* level_name;
        std::string level;
        bool dialogue;
        const char* line;
    };
    const Case cases[] = {
        {"level.ini", "[Allg]\r\npos_x=3\r\n", true, "reloaded level.ini"},
        {"level.tmj", R"({"type":"map","layers":[]})", true, "reloaded level.tmj"},
        {"level.tmj", R"({"type":"map","layers":[)", true,
         "not reloaded: cannot read the Tiled map"},
        // The content tells a map, whatever the name.
        {"level.ini", R"(<map><objectgroup name="Player"/></map>)", true, "reloaded level.ini"},
        {"level.ini", "<map><layer></map>", true, "not reloaded: cannot read the Tiled map"},
        {"level.ini", std::string(2 << 20, ';'), true, "not reloaded: the level file"},
        {"level.ini", "[Allg]\r\n", false, "not reloaded: the dialogue file"},
    };
    for (const Case& c : cases) {
        const TempFolder folder;
        folder.write(c.level_name, c.level);
        if (c.dialogue) {
            folder.write("npc.txt", "Hallo");
        }
        const ContentFiles files{GameFile::given(folder.path() / c.level_name),
                                 GameFile::given(folder.path() / "npc.txt")};
        const std::string line = reload_line(files, reload_problem(files));
        EXPECT_TRUE(line.starts_with(c.line)) << c.level_name << ": " << line;
    }
    const TempFolder empty;
    const ContentFiles gone{GameFile::given(empty.path() / "gone.tmj"),
                            GameFile::given(empty.path() / "npc.txt")};
    const std::string line = reload_line(gone, reload_problem(gone));
    EXPECT_TRUE(line.starts_with("not reloaded: ")) << line;
    EXPECT_NE(line.find("gone.tmj"), std::string::npos) << line;
    // The line names the file with its control bytes escaped.
    const ContentFiles hostile{GameFile::given(empty.path() / "\x1b[31m.ini"),
                               GameFile::given(empty.path() / "npc.txt")};
    EXPECT_TRUE(reload_problem(hostile).ends_with("cannot read the level file " +
                                                  (empty.path() / "").string() + "\\x1B[31m.ini"))
        << reload_problem(hostile);
}
