// The windowed game: the form's window as the settings ask, and the message
// loop that feeds a GameSession with the window's events and the real
// clock, writing back what the player changes.
#pragma once

#include "app/settings.h"
#include "content/content_files.h"
#include "platform/output_files.h"
#include "session/input_script.h"
#include "session/session.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct WindowRun {
    Settings settings;
    // Where the player's changes are written; none with --no-settings.
    std::optional<std::filesystem::path> file;
    // The settings this run's flags gave: the options menu shows them as
    // such and writes none of them.
    std::set<std::string> from_flags;
    // --watch: restart the level whenever its level or dialogue file
    // changes (not in the browser build, which says so).
    bool watch = false;
    // What the options menu's Levels screen lists; none without one.
    std::optional<std::filesystem::path> levels_folder;
};

// Runs until the window is closed; returns the process exit code (1 when an
// output or a save of the settings failed). Start-up reads the level and
// dialogue line from `content`. `files` are opened once the window is up,
// and their streams join `outputs`. An error box opens once for each error
// of the run, however often it repeats or takes turns with others; the
// repeats are counted on standard error. The window opens and plays as `ws`
// says and writes back what the player changes. With ws.watch, a change to
// a content file on disk starts the level afresh in the same window, once
// the files read well; the overlay says which.
int run_window(const ContentFiles& content, std::optional<std::vector<InputEvent>> replay,
               SessionOutputs outputs, RunOutputFiles& files, const WindowRun& ws);
