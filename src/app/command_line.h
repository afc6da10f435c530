// The command line of towngame: options for headless runs, replays and
// tools; without options the game runs exactly as it always did.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScreenshotRequest {
    std::int64_t tick;
    std::string path;
};

struct Options {
    bool headless = false;
    std::int64_t ticks = 0;
    int frames_per_tick = 1;
    std::string input;
    std::string record;
    std::string dump_state;
    std::string data_dir;
    std::vector<ScreenshotRequest> screenshots;
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    Options options;
    // Empty when the arguments are good; else what is wrong with them.
    std::string error;
};

ParsedCommandLine parse_command_line(const std::vector<std::string>& args);
std::string usage_text();
// The usage and the keys of the game and the window, for --help.
std::string help_text();
