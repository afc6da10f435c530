// Installing: `cmake --install` into a fresh prefix gives the binary, the
// run-time files and a desktop entry whose command starts the installed game
// with its files found, from any folder.
#include "platform/cp1252.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace content_files;
using namespace run_command_support;

namespace {

// Installs the built tree into a scratch prefix, reads the installed desktop entry back and runs
// the command it names. The Exec value passes through entry_value and exec_arguments to become an
// argument list, which is compared with the expected paths and then quoted again for the shell.
// Each step needs the one before it, so the install, the entry, the arguments and the game's exit
// code are ASSERTs that end the test at the first failure.
std::string quoted(const std::string& s) {
    // The shell splits nothing inside single quotes, which the space in "my games" below needs; s
    // must hold no single quote of its own.
    return "'" + s + "'";
}

// The value of `key` in a desktop entry, empty when it has none.
std::string entry_value(const std::filesystem::path& entry, const std::string& key) {
    std::ifstream in(entry);
    for (std::string line; std::getline(in, line);) {
        // Anchored at the line's start, so asking for Exec passes over a TryExec= line. The first
        // match wins.
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

// A desktop entry's command split into its arguments; double quotes group.
std::vector<std::string> exec_arguments(const std::string& exec) {
    std::vector<std::string> args;
    std::string arg;
    bool quoted_part = false;
    bool in_arg = false;
    for (char c : exec) {
        if (c == '"') {
            quoted_part = !quoted_part;
            // A quote alone starts an argument, so "" yields an empty one instead of nothing.
            in_arg = true;
        } else if (c == ' ' && !quoted_part) {
            if (in_arg) {
                args.push_back(arg);
            }
            arg.clear();
            in_arg = false;
        } else {
            arg += c;
            in_arg = true;
        }
    }
    // The last argument has no space after it to push it.
    if (in_arg) {
        args.push_back(arg);
    }
    return args;
}

// The extension is compared exactly, dot and case included, so .BMP does not count as .bmp.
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

TEST(Install, DesktopEntryStartsTheInstalledGameWithItsFiles) {
    const TempFolder scratch;
    const std::filesystem::path prefix = scratch.path() / "my games";
    const std::filesystem::path build = std::filesystem::path(TOWNGAME_BINARY).parent_path();
    const RunResult installed = run_command("cmake --install " + quoted(build.string()) +
                                            " --prefix " + quoted(prefix.string()));
    ASSERT_EQ(installed.exit_code, 0) << installed.out;

    const std::filesystem::path share = prefix / "share" / "towngame";
    // Only the numbers of pictures are compared, not their names.
    EXPECT_EQ(files_named(share / "pics", ".bmp"),
              files_named(std::filesystem::path(TOWNGAME_SOURCE_DIR) / "pics", ".bmp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(share / "data" / "test.ini"));
    EXPECT_FALSE(std::filesystem::exists(share / "data" / ".gitattributes"));

    const std::filesystem::path entry = prefix / "share" / "applications" / "towngame.desktop";
    ASSERT_TRUE(std::filesystem::is_regular_file(entry));
    const std::vector<std::string> args = exec_arguments(entry_value(entry, "Exec"));
    const std::vector<std::string> expected = {(prefix / "bin" / "towngame").string(), "--data-dir",
                                               share.string()};
    // An ASSERT, since args[0] is read next and the run below uses the whole list.
    ASSERT_EQ(args, expected);
    EXPECT_EQ(entry_value(entry, "TryExec"), args[0]);

    // Started from elsewhere, as a desktop launcher does, with a short
    // headless run added: every file is found.
    std::string cmd = "cd " + quoted(scratch.path().string()) + " &&";
    for (const std::string& a : args) {
        cmd += " " + quoted(a);
    }
    const RunResult game = run_command(cmd + " --headless --ticks 1 --dump-state -");
    ASSERT_EQ(game.exit_code, 0) << game.out;
    EXPECT_EQ(game.out.find("error:"), std::string::npos) << game.out;
    // The first line of npc.txt has to turn up as the Caption in the state, converted from code
    // page 1252 to UTF-8, which ties the run to the data. Binary mode keeps a carriage return on
    // every platform, and it is dropped below.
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
