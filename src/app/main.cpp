// towngame: program entry. Parses the command line, checks the files it
// names, and runs what it asks for: a line of help, a level tool, the game
// headless for tests and tools, or the game in its window.
#include "app/command_line.h"
#include "app/headless_runner.h"
#include "app/level_check_run.h"
#include "app/level_map_run.h"
#include "app/levels_folder.h"
#include "app/player_notices.h"
#include "app/run_files.h"
#include "app/screenshot_folder.h"
#include "app/settings_file.h"
#include "app/tiled_run.h"
#include "app/window_loop.h"
#include "platform/output_files.h"
#include "platform/player_messages.h"
#include "platform/program_arguments.h"
#include "platform/utf8_path.h"
#include "session/input_script.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The settings of the window: the file's (unless --no-settings), then the
// command line's for this run.
WindowRun window_settings(const Options& o) {
    WindowRun ws;
    ws.file = settings_path(o);
    if (ws.file) {
        ws.settings = read_settings(*ws.file, std::cerr);
    }
    for (const auto& [key, value] : o.settings) {
        find_setting(key)->apply(ws.settings, value);
        ws.from_flags.insert(key);
    }
    std::cerr << command_chord_warnings(ws.settings.bindings);
    std::cerr << double_binding_warnings(ws.settings.bindings);
    return ws;
}

// A tool run's exit code once what it wrote to standard output is flushed:
// 1, said on standard error, when standard output failed, so that no
// finding is lost unseen.
int after_standard_output(int exit_code) {
    std::cout << std::flush;
    if (!std::cout) {
        std::cerr << "towngame: cannot write to standard output\n";
        return 1;
    }
    return exit_code;
}

bool asks_for_text(const Options& o) {
    return o.help || o.version || o.list_keys;
}

// --help, --version or --list-keys, before any file is checked.
int print_text(const Options& o) {
    if (o.help) {
        std::cout << help_text(window_settings(o).settings.bindings);
    } else if (o.version) {
        std::cout << "towngame " TOWNGAME_VERSION "\n";
    } else {
        std::cout << bindings_text(window_settings(o).settings.bindings);
    }
    return after_standard_output(0);
}

// The window's session outputs: messages, errors and where screenshots go.
SessionOutputs window_outputs(const Options& o, const Settings& settings,
                              const fs::path& start_folder) {
    SessionOutputs outputs;
    // Messages stay out of a state dump on standard output.
    outputs.messages = o.dump_state == "-" ? &std::cerr : &std::cout;
    outputs.errors = &std::cerr;
    // A folder of the settings is where the user stands too; with none, the
    // player's pictures folder, looked for when the first screenshot is
    // taken. An empty one is a start folder that is gone.
    const fs::path set_folder = utf8_path(settings.screenshot_folder);
    if (set_folder.empty()) {
        outputs.find_screenshot_folder = [start_folder] {
            return default_screenshot_folder(environment_variable, &std::cerr)
                .value_or(start_folder);
        };
    } else if (set_folder.is_absolute() || !start_folder.empty()) {
        outputs.screenshot_folder = start_folder / set_folder;
    } else {
        outputs.screenshot_folder.clear();
    }
    return outputs;
}

// The run the checked options ask for: a level tool, the game headless or
// in its window.
int run_mode(const Options& o, const fs::path& start_folder,
             std::optional<std::vector<InputEvent>> events, const WindowRun& ws) {
    if (o.check_level) {
        return after_standard_output(run_level_check(o, start_folder, std::cout, std::cerr));
    }
    if (!o.map.empty()) {
        return after_standard_output(run_level_map(o, std::cout, std::cerr));
    }
    if (!o.export_tiled.empty()) {
        return run_export_tiled(o, std::cout, std::cerr);
    }
    if (!o.import_tiled.empty()) {
        return run_import_tiled(o, std::cout, std::cerr);
    }
    RunOutputFiles files;
    files.dump_path = utf8_path(o.dump_state);
    files.record_path = utf8_path(o.record);
    if (o.headless) {
        return run_headless(o, std::move(events).value_or(std::vector<InputEvent>{}), files,
                            std::cerr);
    }
    // Start-up troubles nobody would read, in a box before the game starts.
    show_unread_messages();
    return run_window(content_files_of(o), std::move(events),
                      window_outputs(o, ws.settings, start_folder), files, ws);
}

int run(const std::vector<std::string>& args) {
    const ParsedCommandLine parsed = parse_command_line(args);
    if (!parsed.error.empty()) {
        std::cerr << "towngame: " << parsed.error << '\n' << usage_text();
        return 2;
    }
    Options o = parsed.options;
    if (asks_for_text(o)) {
        return print_text(o);
    }
    const StartFolder start = start_folder();
    std::vector<NamedOutput> outputs;
    if (!place_outputs(o, start, outputs) || !find_data_folder(o, TOWNGAME_DATA_DIR) ||
        !place_named_inputs(o, start) || !outputs_keep_off_inputs(outputs, o)) {
        return 2;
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
    // The window's settings, read before --data-dir moves away.
    WindowRun ws = o.headless ? WindowRun{} : window_settings(o);
    ws.watch = o.watch;
    if (!o.headless) {
        ws.levels_folder = default_levels_folder(environment_variable);
    }
    if (!enter_data_folder(o)) {
        return 2;
    }
    return run_mode(o, start.path, std::move(events), ws);
}

} // namespace

int main(int argc, char** argv) {
    // Where standard error goes is looked at before a missing one is given
    // the null device.
    route_player_messages();
    reserve_standard_descriptors();
    int exit_code = 1;
    try {
        exit_code = run(program_arguments(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "towngame: " << e.what() << '\n';
    }
    // What stopped the run, where nobody reads standard error.
    if (exit_code != 0) {
        show_unread_messages();
    }
    return exit_code;
}
