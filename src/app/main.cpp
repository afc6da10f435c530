// towngame: program entry. Parses the command line and runs the game in its
// window, or headless for tests and tools.
#include "app/command_line.h"
#include "app/data_search.h"
#include "app/headless_runner.h"
#include "app/input_script.h"
#include "app/screenshot_folder.h"
#include "app/settings_file.h"
#include "app/window_loop.h"

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>

namespace {

// Opens `path` for writing; "-" is standard output. Null when it cannot.
const char* environment(const char* name) {
    return std::getenv(name);
}

// The settings of the window: the file's (unless --no-settings), then the
// command line's for this run.
WindowSettings window_settings(const Options& o) {
    WindowSettings ws;
    if (!o.no_settings) {
        ws.file = o.settings_file.empty()
                      ? default_settings_path(environment)
                      : std::filesystem::absolute(std::filesystem::path(o.settings_file));
    }
    if (ws.file) {
        ws.settings = read_settings(*ws.file, std::cerr);
    }
    for (const auto& [key, value] : o.settings) {
        find_setting(key)->apply(ws.settings, value);
    }
    return ws;
}

std::ostream* open_output(const std::string& path, std::ofstream& file) {
    if (path == "-") {
        return &std::cout;
    }
    file.open(path, std::ios::binary);
    return file ? &file : nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed =
        parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "towngame: " << parsed.error << '\n' << usage_text();
        return 2;
    }
    Options o = parsed.options;
    if (o.help) {
        std::cout << help_text();
        return 0;
    }
    if (o.version) {
        std::cout << "towngame " << TOWNGAME_VERSION << '\n';
        return 0;
    }
    if (o.list_keys) {
        std::cout << bindings_text(window_settings(o).settings.bindings);
        return 0;
    }
    std::optional<std::vector<InputEvent>> events;
    if (!o.input.empty()) {
        try {
            events = read_input_file(o.input);
        } catch (const InputFileError& e) {
            std::cerr << "towngame: " << e.what() << '\n';
            return 2;
        }
    }
    // A data folder that is not there fails before any output file is made.
    std::error_code ec;
    if (!o.data_dir.empty() && !std::filesystem::is_directory(o.data_dir, ec)) {
        std::cerr << "towngame: the data folder " << o.data_dir
                  << (std::filesystem::exists(o.data_dir, ec) ? " is not a folder"
                                                              : " does not exist")
                  << '\n';
        return 2;
    }
    // Without --data-dir the game's files may be installed elsewhere.
    if (o.data_dir.empty()) {
        const DataSearchResult found = search_data_folder(TOWNGAME_DATA_DIR);
        if (found.folder) {
            o.data_dir = found.folder->string();
        } else {
            std::cerr << data_not_found_line(found.searched);
        }
    }
    // Files named on the command line are where the user stands, also
    // after --data-dir; so is a screenshot folder set by a relative name.
    std::ofstream dump_file;
    std::ostream* dump = nullptr;
    if (!o.dump_state.empty() && (dump = open_output(o.dump_state, dump_file)) == nullptr) {
        std::cerr << "towngame: cannot write the state file " << o.dump_state << '\n';
        return 2;
    }
    std::ofstream record_file;
    std::ostream* record = nullptr;
    if (!o.record.empty() && (record = open_output(o.record, record_file)) == nullptr) {
        std::cerr << "towngame: cannot write the record file " << o.record << '\n';
        return 2;
    }
    const std::filesystem::path start_folder = std::filesystem::current_path(ec);
    for (ScreenshotRequest& s : o.screenshots) {
        s.path = (start_folder / s.path).string();
    }
    // The window's settings, read before --data-dir moves away.
    const WindowSettings ws = o.headless ? WindowSettings{} : window_settings(o);
    if (!o.data_dir.empty()) {
        std::filesystem::current_path(o.data_dir, ec);
        if (ec) {
            std::cerr << "towngame: cannot change to the data folder " << o.data_dir << ": "
                      << ec.message() << '\n';
            return 2;
        }
    }
    try {
        if (o.headless) {
            return run_headless(o, events.value_or(std::vector<InputEvent>{}), dump, std::cerr);
        }
        SessionOutputs outputs;
        outputs.record = record;
        outputs.dump = dump;
        outputs.messages = &std::cout;
        outputs.errors = &std::cerr;
        outputs.screenshot_folder = start_folder / ws.settings.screenshot_folder;
        if (ws.settings.screenshot_folder.empty()) {
            outputs.screenshot_folder =
                default_screenshot_folder(environment).value_or(start_folder);
        }
        return run_window(std::move(events), outputs, ws);
    } catch (const std::exception& e) {
        std::cerr << "towngame: " << e.what() << '\n';
        return 1;
    }
}
