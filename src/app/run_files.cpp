// The checks of the files a run names, in the order the run makes them.
#include "app/run_files.h"

#include "app/data_search.h"
#include "app/settings_file.h"
#include "app/tiled_run.h"
#include "app/xdg_folders.h"
#include "base/message_text.h"
#include "platform/file_lookup.h"
#include "platform/utf8_path.h"
#include "session/main_form.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

// "the current folder is gone (why), so the <what> NAME has no place ...".
void say_no_place(const StartFolder& start, const char* what, const std::string& name) {
    std::cerr << "towngame: the current folder is gone (" << start.gone.message() << "), so the "
              << what << " " << path_for_message(name)
              << " has no place; name it with an absolute path\n";
}

// Names `path` from the start folder unless it is standard output or
// absolute, and adds it to `outputs`; false when it has no place.
bool place_output(const StartFolder& start, const char* what, std::string& path,
                  std::vector<NamedOutput>& outputs) {
    if (path.empty()) {
        return true;
    }
    if (path != "-" && !utf8_path(path).is_absolute()) {
        if (start.gone) {
            say_no_place(start, what, path);
            return false;
        }
        path = path_utf8(start.path / utf8_path(path));
    }
    outputs.push_back({what, path});
    return true;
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

} // namespace

const char* environment_variable(const char* name) {
    return std::getenv(name);
}

StartFolder start_folder() {
    StartFolder start;
    start.path = fs::current_path(start.gone);
    return start;
}

std::optional<fs::path> settings_path(const Options& o) {
    if (o.no_settings) {
        return std::nullopt;
    }
    if (o.settings_file.empty()) {
        return default_settings_path(environment_variable);
    }
    // Where the current folder is gone, a relative name stays as it is.
    std::error_code ec;
    const fs::path absolute = fs::absolute(utf8_path(o.settings_file), ec);
    return ec ? utf8_path(o.settings_file) : absolute;
}

bool place_outputs(Options& o, const StartFolder& start, std::vector<NamedOutput>& outputs) {
    if (!place_output(start, "state file", o.dump_state, outputs) ||
        !place_output(start, "record file", o.record, outputs)) {
        return false;
    }
    for (ScreenshotRequest& s : o.screenshots) {
        if (!place_output(start, "screenshot", s.path, outputs)) {
            return false;
        }
    }
    if (!place_output(start, "map", o.map, outputs) ||
        !place_output(start, "level file", o.output, outputs)) {
        return false;
    }
    if (!o.export_tiled.empty()) {
        if (start.gone && !utf8_path(o.export_tiled).is_absolute()) {
            say_no_place(start, "Tiled project folder", o.export_tiled);
            return false;
        }
        o.export_tiled = path_utf8(start.path / utf8_path(o.export_tiled));
        for (const NamedOutput& file : tiled_export_outputs(utf8_path(o.export_tiled))) {
            outputs.push_back(file);
        }
    }
    return true;
}

bool find_data_folder(Options& o, const fs::path& compiled_in) {
    // A data folder that is not there fails before any output file is made.
    std::error_code ec;
    if (!o.data_dir.empty() && !fs::is_directory(utf8_path(o.data_dir), ec)) {
        std::cerr << "towngame: the data folder " << path_for_message(o.data_dir)
                  << (fs::exists(utf8_path(o.data_dir), ec) ? " is not a folder"
                                                            : " does not exist")
                  << '\n';
        return false;
    }
    // Without --data-dir the game's files may be installed elsewhere; a
    // named level file is checked without them.
    if (o.data_dir.empty() && !(o.check_level && !o.check_level_file.empty()) &&
        o.import_tiled.empty()) {
        const DataSearchResult found = search_data_folder(compiled_in);
        if (found.folder) {
            o.data_dir = path_utf8(*found.folder);
        } else {
            std::cerr << data_not_found_line(found.searched);
        }
    }
    return true;
}

bool place_named_inputs(Options& o, const StartFolder& start) {
    if (!o.data_dir.empty() && !start.gone) {
        for (std::string* file : {&o.level, &o.dialogue, &o.check_level_file, &o.import_tiled}) {
            if (!file->empty()) {
                *file = path_utf8(start.path / utf8_path(*file));
            }
        }
    }
    std::error_code ec;
    for (const auto& [file, what] : {std::pair{&o.level, "level"},
                                     {&o.dialogue, "dialogue"},
                                     {&o.import_tiled, "Tiled map"}}) {
        if (!file->empty() && !fs::is_regular_file(utf8_path(*file), ec)) {
            std::cerr << "towngame: the " << what << " file " << path_for_message(*file)
                      << (fs::exists(utf8_path(*file), ec) ? " is no ordinary file"
                                                           : " is not there")
                      << '\n';
            return false;
        }
    }
    return true;
}

bool outputs_keep_off_inputs(const std::vector<NamedOutput>& outputs, const Options& o) {
    // Only a run with outputs needs the inputs they must keep away from.
    if (outputs.empty()) {
        return true;
    }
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
    if (const std::optional<fs::path> config = xdg_config_home(environment_variable)) {
        inputs.push_back(*config / "user-dirs.dirs");
    }
    if (const std::string clash = check_outputs(outputs, inputs); !clash.empty()) {
        std::cerr << "towngame: " << clash << '\n';
        return false;
    }
    return true;
}

bool enter_data_folder(const Options& o) {
    if (o.data_dir.empty()) {
        return true;
    }
    std::error_code ec;
    fs::current_path(utf8_path(o.data_dir), ec);
    if (ec) {
        std::cerr << "towngame: cannot change to the data folder " << path_for_message(o.data_dir)
                  << ": " << ec.message() << '\n';
        return false;
    }
    return true;
}
