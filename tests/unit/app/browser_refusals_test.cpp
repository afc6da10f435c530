// The browser build's refusals: it reads no Tiled map, writes no Tiled
// project and runs no level tool, and each says so and what to do instead
// (the desktop builds leave this file out; their Tiled and tool tests are
// their own).
#include "app/command_line.h"
#include "app/level_check_run.h"
#include "app/level_map_run.h"
#include "app/tiled_run.h"
#include "content/tiled_level.h"
#include "engine/form_image_lists.h"
#include "engine/image_list.h"
#include "level_tools/tiled_export.h"
#include "state/game_state.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

// Calls the entry points for Tiled maps and level tools and checks the form each refusal takes.
// The two readers throw TiledMapError, the project writer throws TiledExportError, and the list of
// export outputs comes back empty. The tools throw nothing: they return an exit status and leave
// one line on the error stream, which a table of cases compares in full.
TEST(BrowserRefusals, TiledMapsAreRefusedWithTheWayToPlayThem) {
    const std::string map = R"({"type":"map","layers":[]})";
    try {
        read_tiled_level(map);
        // Reached only when nothing was thrown; ADD_FAILURE records it and lets the checks further
        // down still run.
        ADD_FAILURE() << "a Tiled map was read";
    } catch (const TiledMapError& e) {
        EXPECT_NE(std::string(e.what()).find("level files (.ini) only"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("--import-tiled"), std::string::npos) << e.what();
    }
    const test_files::TempFolder folder;
    // The file exists and holds the same map, so a missing file cannot be what raises the error
    // below.
    folder.write("level.tmj", map);
    try {
        read_tiled_level_file(folder.path() / "level.tmj");
        ADD_FAILURE() << "a Tiled map file was read";
    } catch (const TiledMapError& e) {
        EXPECT_NE(std::string(e.what()).find("level.tmj"), std::string::npos) << e.what();
    }
    const GameState start;
    TDXImageList list("wald", 1);
    // One list fills all four places, as the call is expected to throw whatever they hold.
    const FormImageLists lists{list, list, list, list};
    EXPECT_THROW(tiled_project(start, lists), TiledExportError);
    EXPECT_TRUE(tiled_export_outputs(folder.path()).empty());
}

TEST(BrowserRefusals, EachLevelToolNamesItselfAsTheDesktopGames) {
    struct Case {
        const char* option;
        std::function<int(const Options&, std::ostream&, std::ostream&)> run;
        int status;
    };
    // The status depends on the tool: 2 for --check-level and --import-tiled, 1 for --map and
    // --export-tiled.
    const Case cases[] = {
        {"--check-level",
         [](const Options& o, std::ostream& out, std::ostream& err) {
             // This run takes one argument more than the others, so a lambda fits it to the common
             // signature.
             return run_level_check(o, ".", out, err);
         },
         2},
        {"--map", run_level_map, 1},
        {"--export-tiled", run_export_tiled, 1},
        {"--import-tiled", run_import_tiled, 2},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        // The default Options name no file, yet the refusal must come out rather than a complaint
        // about the arguments.
        EXPECT_EQ(c.run(Options{}, out, err), c.status) << c.option;
        EXPECT_EQ(out.str(), "") << c.option;
        EXPECT_EQ(err.str(), std::string("towngame: ") + c.option +
                                 " is the desktop game's: the browser version plays levels and "
                                 "has no level tools\n");
    }
}
