// The Tiled tools' and --watch's options: what they store, and every
// combination that cannot run named.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks the accepted forms first, then the exact message for each refused combination, since the
// message is what tells the user which options clash.
TEST(TiledOptions, TheToolsRunAloneAndWatchNeedsTheWindow) {
    const ParsedCommandLine exporting =
        parse_command_line({"--export-tiled", "mine", "--level", "a.ini"});
    // An empty error means the line was accepted. It also shows that --level may accompany
    // --export-tiled.
    ASSERT_EQ(exporting.error, "");
    EXPECT_EQ(exporting.options.export_tiled, "mine");
    // A value may follow an equals sign or come as the next argument; both forms are used here.
    const ParsedCommandLine importing =
        parse_command_line({"--import-tiled=m.tmj", "--output", "m.ini"});
    ASSERT_EQ(importing.error, "");
    EXPECT_EQ(importing.options.import_tiled, "m.tmj");
    EXPECT_EQ(importing.options.output, "m.ini");
    EXPECT_TRUE(parse_command_line({"--watch", "--level", "m.tmj"}).options.watch);

    // Arguments with the one message expected for them. The cases on other clashes give
    // --import-tiled its --output, so that the rule about the pair is met and cannot be the one
    // reported. The "-" after --dump-state is that option's value. The last two cases concern a
    // single option: an empty value where one is needed, and a value given to a plain switch.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--import-tiled", "m.tmj"}, "--import-tiled and --output go together: give both"},
        {{"--output", "m.ini"}, "--import-tiled and --output go together: give both"},
        {{"--export-tiled", "d", "--import-tiled", "m.tmj", "--output", "m.ini"},
         "--export-tiled and --import-tiled are separate runs: give one of them"},
        {{"--export-tiled", "d", "--map", "m.png"},
         "--export-tiled and --import-tiled are separate runs from --check-level and --map"},
        {{"--export-tiled", "d", "--headless"},
         "--export-tiled and --import-tiled run instead of the game: leave out --headless, "
         "--input, --record and --dump-state"},
        {{"--import-tiled", "m.tmj", "--output", "m.ini", "--dump-state", "-"},
         "--export-tiled and --import-tiled run instead of the game: leave out --headless, "
         "--input, --record and --dump-state"},
        {{"--watch", "--headless"},
         "--watch restarts the level in the window: leave out --headless and the tools"},
        {{"--watch", "--check-level"},
         "--watch restarts the level in the window: leave out --headless and the tools"},
        {{"--export-tiled="}, "--export-tiled needs a value that is not empty"},
        {{"--watch=yes"}, "--watch takes no value"},
    };
    for (const auto& [args, error] : cases) {
        EXPECT_EQ(parse_command_line(args).error, error) << args.front();
    }
}
