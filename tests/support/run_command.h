// Test support: runs a shell command (or the game binary in a folder) and
// gives its exit code with standard output and standard error together.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace run_command_support {

struct RunResult {
    int exit_code;
    std::string out;
};

inline RunResult run_command(const std::string& cmd) {
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    std::string out;
    if (p == nullptr) {
        return {-1, "cannot start: " + cmd};
    }
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) {
        out.append(buf.data(), n);
    }
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The game binary with `args`, run in `dir`, with XDG data folders that
// do not exist, so that a packaged game installed on this machine is not
// found in place of the files in `dir` (one installed into the build's own
// prefix still would be).
inline RunResult run_game(const std::string& args, const std::filesystem::path& dir) {
    return run_command("cd '" + dir.string() +
                       "' && XDG_DATA_HOME=/nonexistent XDG_DATA_DIRS=/nonexistent "
                       "'" TOWNGAME_BINARY "' " +
                       args);
}

} // namespace run_command_support
