// The command line of towngame: options for headless runs, replays and
// tools; without options the game runs exactly as it always did. One table
// of options builds the parser, the usage and --help.
#pragma once

#include "content/content_files.h"
#include "input/key_bindings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
    // Level and dialogue files in place of the data folder's own.
    std::string level;
    std::string dialogue;
    // --check-level: check a level file (the named one, else the files the
    // game would read) instead of playing.
    bool check_level = false;
    std::string check_level_file;
    // --map: draw the whole level into this picture instead of playing.
    std::string map;
    std::vector<ScreenshotRequest> screenshots;
    // --export-tiled: write the level as a Tiled project into this folder.
    std::string export_tiled;
    // --replace-map: the export may write over a map already there.
    bool replace_map = false;
    // --import-tiled with --output: write the map's level as a level file.
    std::string import_tiled;
    std::string output;
    // --watch: the window restarts the level when its files change.
    bool watch = false;
    // The settings file instead of the usual one; none at all.
    std::string settings_file;
    bool no_settings = false;
    // Settings for this run, key and value, over those of the file.
    std::vector<std::pair<std::string, std::string>> settings;
    bool list_keys = false;
    bool help = false;
    bool version = false;
};

// One option: `--name ARGUMENT` (or a bare `--name` when `argument` is
// empty), described in one line. `apply` stores the value in the options and
// returns what is wrong with it, or an empty string.
struct OptionRow {
    std::string_view name;
    std::string_view argument;
    std::string_view help;
    std::string (*apply)(Options& options, const std::string& value);
    // The argument may be left out: then only `--name=value` or a next
    // argument not starting with "-" gives it.
    bool optional_argument = false;
};

// Every option, in the order --help lists them.
std::span<const OptionRow> option_table();

struct ParsedCommandLine {
    Options options;
    // Empty when the arguments are good; else what is wrong with them.
    std::string error;
};

// Takes `--name value` and `--name=value` alike.
ParsedCommandLine parse_command_line(const std::vector<std::string>& args);
std::string usage_text();
// The level and dialogue files the options name, or the game's own.
ContentFiles content_files_of(const Options& options);
// The usage, each option with its help line, and the keys as `bound`, for
// --help.
std::string help_text(const Bindings& bound);
