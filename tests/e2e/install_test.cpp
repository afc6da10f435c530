// Installing: `cmake --install` into a fresh prefix gives the binary, the
// run-time files, the desktop entry with its icons and metainfo, the manual
// page and the copyright; the installed game, started from another folder
// with a plain `towngame` as the desktop entry does, finds its files.
#include "base/cp1252.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace test_files;
using namespace run_command_support;

namespace {

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// The value of `key` in a desktop entry, empty when it has none.
std::string entry_value(const std::filesystem::path& entry, const std::string& key) {
    std::ifstream in(entry);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

std::size_t files_named(const std::filesystem::path& folder, const std::string& extension) {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (e.is_regular_file() && e.path().extension() == extension) {
            ++n;
        }
    }
    return n;
}

} // namespace

TEST(Install, TheInstalledGameFindsItsFilesFromAnyFolder) {
    const TempFolder scratch;
    const std::filesystem::path prefix = scratch.path() / "my games";
    const std::filesystem::path build = std::filesystem::path(TOWNGAME_BINARY).parent_path();
    const RunResult installed = run_command("cmake --install " + quoted(build.string()) +
                                            " --prefix " + quoted(prefix.string()));
    ASSERT_EQ(installed.exit_code, 0) << installed.out;

    const std::filesystem::path share = prefix / "share" / "towngame";
    EXPECT_EQ(files_named(share / "pics", ".bmp"),
              files_named(std::filesystem::path(TOWNGAME_SOURCE_DIR) / "pics", ".bmp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(share / "data" / "test.ini"));
    EXPECT_FALSE(std::filesystem::exists(share / "data" / ".gitattributes"));

    const std::string id = "io.github.towngame.TownGame";
    const std::filesystem::path entry = prefix / "share" / "applications" / (id + ".desktop");
    ASSERT_TRUE(std::filesystem::is_regular_file(entry));
    // A file manager names the file opened with the game in place of %f.
    EXPECT_EQ(entry_value(entry, "Exec"), "towngame %f");
    EXPECT_EQ(entry_value(entry, "Icon"), id);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "share" / "icons" / "hicolor" /
                                                     folder / "apps" / (id + ".png")))
            << folder;
    }
    for (const std::filesystem::path& file :
         {prefix / "share" / "metainfo" / (id + ".metainfo.xml"),
          prefix / "share" / "man" / "man6" / "towngame.6.gz",
          prefix / "share" / "doc" / "towngame" / "copyright"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }

    // Started from elsewhere by the name the entry gives, with a short
    // headless run added: every file is found.
    const RunResult game = run_command(
        "cd " + quoted(scratch.path().string()) + " && PATH=" + quoted((prefix / "bin").string()) +
        ":$PATH XDG_DATA_HOME=/nonexistent XDG_DATA_DIRS=/nonexistent towngame --headless "
        "--ticks 1 --dump-state -");
    ASSERT_EQ(game.exit_code, 0) << game.out;
    EXPECT_EQ(game.out.find("error:"), std::string::npos) << game.out;
    EXPECT_EQ(game.out.find("towngame:"), std::string::npos) << game.out;
    std::ifstream npc(share / "data" / "npc.txt", std::ios::binary);
    std::string first_line;
    std::getline(npc, first_line);
    if (!first_line.empty() && first_line.back() == '\r') {
        first_line.pop_back();
    }
    EXPECT_NE(game.out.find("\"Caption\":\"" + cp1252_to_utf8(first_line) + "\""),
              std::string::npos)
        << game.out;
}
