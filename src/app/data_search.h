// Finding the folder with the game's files (pics/ and data/) when no
// --data-dir is given: the current folder, the data folder compiled in, the
// installed one beside the program, then the XDG data folders.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct DataSearchPlaces {
    std::filesystem::path current;
    // The data folder the build was configured to install into.
    std::filesystem::path compiled_in;
    // The running program's folder, when known.
    std::optional<std::filesystem::path> executable_folder;
};

// An environment variable's value; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The folders to look in, in order, each once: the current folder, the
// compiled-in one, the installed one by the program's folder
// (installed_data_folder: ../share/towngame, on Windows beside it), then
// towngame/ in XDG_DATA_HOME (default ~/.local/share) and in each of
// XDG_DATA_DIRS (default /usr/local/share:/usr/share). Relative XDG entries
// are skipped, as the XDG rules say.
std::vector<std::filesystem::path> data_search_folders(const DataSearchPlaces& places,
                                                       const EnvironmentLookup& env);

// Whether `folder` holds both pics/ and data/ (names matched as the game
// matches its file names).
bool holds_game_files(const std::filesystem::path& folder);

// The first folder that holds the game's files.
std::optional<std::filesystem::path>
first_data_folder(const std::vector<std::filesystem::path>& folders);

// One line for standard error when none does: the folders searched and the
// option that names the folder.
std::string data_not_found_line(const std::vector<std::filesystem::path>& folders);

struct DataSearchResult {
    std::optional<std::filesystem::path> folder;
    std::vector<std::filesystem::path> searched;
};

// The search in this process: its current folder, environment and program
// folder, with the given compiled-in data folder.
DataSearchResult search_data_folder(const std::filesystem::path& compiled_in);
