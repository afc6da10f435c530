// towngame: program entry. Parses the command line and runs the game in its
// window, or headless for tests and tools.
#include "app/command_line.h"
#include "app/data_search.h"
#include "app/headless_runner.h"
#include "app/level_check_run.h"
#include "app/level_map_run.h"
#include "app/screenshot_folder.h"
#include "app/settings_file.h"
#include "app/tiled_run.h"
#include "app/window_loop.h"
#include "app/xdg_folders.h"
#include "base/message_text.h"
#include "platform/file_lookup.h"
#include "platform/output_files.h"
#include "platform/program_arguments.h"
#include "platform/utf8_path.h"
#include "session/input_script.h"
#include "session/main_form.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* environment(const char* name) {
    return std::getenv(name);
}

// The settings file of the run; none with --no-settings.
std::optional<fs::path> settings_path(const Options& o) {
    if (o.no_settings) {
        return std::nullopt;
    }
    if (o.settings_file.empty()) {
        return default_settings_path(environment);
    }
    // Where the current folder is gone, a relative name stays as it is.
    std::error_code ec;
    const fs::path absolute = fs::absolute(utf8_path(o.settings_file), ec);
    return ec ? utf8_path(o.settings_file) : absolute;
}

// The settings of the window: the file's (unless --no-settings), then the
// command line's for this run.
WindowSettings window_settings(const Options& o) {
    WindowSettings ws;
    ws.file = settings_path(o);
    if (ws.file) {
        ws.settings = read_settings(*ws.file, std::cerr);
    }
    for (const auto& [key, value] : o.settings) {
        find_setting(key)->apply(ws.settings, value);
        ws.from_flags.insert(key);
    }
    std::cerr << double_binding_warnings(ws.settings.bindings);
    return ws;
}

// The run-time files start-up reads from `folder`, for the outputs to keep
// away from.
std::vector<fs::path> run_time_inputs(const fs::path& folder) {
    std::vector<fs::path> inputs;
    const FolderListings listings;
    for (const std::string& game_path : run_time_game_paths()) {
        inputs.push_back(exact_game_path(game_path, folder));
        if (const std::optional<fs::path> found = find_game_file(game_path, folder)) {
            inputs.push_back(*found);
        }
    }
    return inputs;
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

int run(const std::vector<std::string>& args) {
    const ParsedCommandLine parsed = parse_command_line(args);
    if (!parsed.error.empty()) {
        std::cerr << "towngame: " << parsed.error << '\n' << usage_text();
        return 2;
    }
    Options o = parsed.options;
    if (o.help) {
        std::cout << help_text(window_settings(o).settings.bindings);
        return after_standard_output(0);
    }
    if (o.version) {
        std::cout << "towngame " TOWNGAME_VERSION "\n";
        return after_standard_output(0);
    }
    if (o.list_keys) {
        std::cout << bindings_text(window_settings(o).settings.bindings);
        return after_standard_output(0);
    }
    // Files named on the command line are where the user stands, also
    // after --data-dir; so is a screenshot folder set by a relative name.
    // That folder must still be there for a relative name.
    std::error_code gone;
    const fs::path start_folder = fs::current_path(gone);
    std::vector<NamedOutput> outputs;
    auto output = [&](const std::string& what, std::string& path) {
        if (path.empty()) {
            return true;
        }
        if (path != "-" && !utf8_path(path).is_absolute()) {
            if (gone) {
                std::cerr << "towngame: the current folder is gone (" << gone.message()
                          << "), so the " << what << " " << path_for_message(path)
                          << " has no place; name it with an absolute path\n";
                return false;
            }
            path = path_utf8(start_folder / utf8_path(path));
        }
        outputs.push_back({what, path});
        return true;
    };
    if (!output("state file", o.dump_state) || !output("record file", o.record)) {
        return 2;
    }
    for (ScreenshotRequest& s : o.screenshots) {
        if (!output("screenshot", s.path)) {
            return 2;
        }
    }
    if (!output("map", o.map) || !output("level file", o.output)) {
        return 2;
    }
    if (!o.export_tiled.empty()) {
        if (gone && !utf8_path(o.export_tiled).is_absolute()) {
            std::cerr << "towngame: the current folder is gone (" << gone.message()
                      << "), so the Tiled project folder " << path_for_message(o.export_tiled)
                      << " has no place; name it with an absolute path\n";
            return 2;
        }
        o.export_tiled = path_utf8(start_folder / utf8_path(o.export_tiled));
        for (const NamedOutput& file : tiled_export_outputs(utf8_path(o.export_tiled))) {
            outputs.push_back(file);
        }
    }
    // A data folder that is not there fails before any output file is made.
    std::error_code ec;
    if (!o.data_dir.empty() && !fs::is_directory(utf8_path(o.data_dir), ec)) {
        std::cerr << "towngame: the data folder " << path_for_message(o.data_dir)
                  << (fs::exists(utf8_path(o.data_dir), ec) ? " is not a folder"
                                                            : " does not exist")
                  << '\n';
        return 2;
    }
    // Without --data-dir the game's files may be installed elsewhere; a
    // named level file is checked without them.
    if (o.data_dir.empty() && !(o.check_level && !o.check_level_file.empty()) &&
        o.import_tiled.empty()) {
        const DataSearchResult found = search_data_folder(TOWNGAME_DATA_DIR);
        if (found.folder) {
            o.data_dir = path_utf8(*found.folder);
        } else {
            std::cerr << data_not_found_line(found.searched);
        }
    }
    // The level files named here are read after the change to the data
    // folder.
    if (!o.data_dir.empty() && !gone) {
        for (std::string* file : {&o.level, &o.dialogue, &o.check_level_file, &o.import_tiled}) {
            if (!file->empty()) {
                *file = path_utf8(start_folder / utf8_path(*file));
            }
        }
    }
    for (const auto& [file, what] : {std::pair{&o.level, "level"},
                                     {&o.dialogue, "dialogue"},
                                     {&o.import_tiled, "Tiled map"}}) {
        if (!file->empty() && !fs::is_regular_file(utf8_path(*file), ec)) {
            std::cerr << "towngame: the " << what << " file " << path_for_message(*file)
                      << (fs::exists(utf8_path(*file), ec) ? " is no ordinary file"
                                                           : " is not there")
                      << '\n';
            return 2;
        }
    }
    // Only a run with outputs needs the inputs they must keep away from.
    if (!outputs.empty()) {
        std::vector<fs::path> inputs =
            run_time_inputs(o.data_dir.empty() ? fs::path(".") : utf8_path(o.data_dir));
        for (const std::string* input : {&o.input, &o.level, &o.dialogue, &o.import_tiled}) {
            if (!input->empty()) {
                inputs.push_back(utf8_path(*input));
            }
        }
        // The player's own files are the run's inputs too.
        if (const std::optional<fs::path> settings = settings_path(o)) {
            inputs.push_back(*settings);
        }
        if (const std::optional<fs::path> config = xdg_config_home(environment)) {
            inputs.push_back(*config / "user-dirs.dirs");
        }
        if (const std::string clash = check_outputs(outputs, inputs); !clash.empty()) {
            std::cerr << "towngame: " << clash << '\n';
            return 2;
        }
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
    WindowSettings ws = o.headless ? WindowSettings{} : window_settings(o);
    ws.watch = o.watch;
    if (!o.data_dir.empty()) {
        fs::current_path(utf8_path(o.data_dir), ec);
        if (ec) {
            std::cerr << "towngame: cannot change to the data folder "
                      << path_for_message(o.data_dir) << ": " << ec.message() << '\n';
            return 2;
        }
    }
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
    SessionOutputs session_outputs;
    // Messages stay out of a state dump on standard output.
    session_outputs.messages = o.dump_state == "-" ? &std::cerr : &std::cout;
    session_outputs.errors = &std::cerr;
    // A folder of the settings is where the user stands too; with none, the
    // player's pictures folder, looked for when the first screenshot is
    // taken. An empty one is a start folder that is gone.
    const fs::path set_folder = utf8_path(ws.settings.screenshot_folder);
    if (set_folder.empty()) {
        session_outputs.find_screenshot_folder = [start_folder] {
            return default_screenshot_folder(environment, &std::cerr).value_or(start_folder);
        };
    } else if (set_folder.is_absolute() || !start_folder.empty()) {
        session_outputs.screenshot_folder = start_folder / set_folder;
    } else {
        session_outputs.screenshot_folder.clear();
    }
    return run_window(content_files_of(o), std::move(events), session_outputs, files, ws);
}

} // namespace

int main(int argc, char** argv) {
    reserve_standard_descriptors();
    try {
        return run(program_arguments(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "towngame: " << e.what() << '\n';
        return 1;
    }
}
