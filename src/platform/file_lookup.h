// Finding and reading the game's files. The game names them relative to the
// current directory with backslashes and Windows-1252 names; on disk the
// names are UTF-8, matched without regard to case where the exact name is
// missing, as on the file system the game was made for.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// `game_path` below `base` with every component under its exact name (UTF-8,
// the system's separator), whether or not it exists.
std::filesystem::path exact_game_path(std::string_view game_path,
                                      const std::filesystem::path& base = {});

// The file or folder `game_path` names below `base` (empty: the current
// directory), or nothing when some component has no match. Each component
// takes the exact name when it exists, else the first name in sorted order
// that equals it without regard to case.
std::optional<std::filesystem::path> find_game_file(std::string_view game_path,
                                                    const std::filesystem::path& base = {});

// A file the game reads: one the game names (a game path, found below the
// current directory as find_game_file finds it), or one the user named on
// the command line (a file-system path, taken as it stands). Both are read
// by the same readers, with the same rules.
class GameFile {
  public:
    GameFile(std::string game_path) : game_path_(std::move(game_path)) {}
    GameFile(const char* game_path) : game_path_(game_path) {}
    static GameFile given(std::filesystem::path path);

    // The file on disk; nothing when a game path has no match.
    std::optional<std::filesystem::path> find() const;
    // The name for messages, in UTF-8.
    std::string name() const;

  private:
    std::string game_path_;
    std::optional<std::filesystem::path> given_;
};

// While one is alive (on this thread), case-blind matching lists each folder
// once and keeps its names by their upper-case spelling, so that a start-up
// reads a large folder once rather than once for every name that differs
// in case. Made for the span of a start-up: names made meanwhile in a listed
// folder are found under their exact names only.
class FolderListings {
  public:
    FolderListings();
    ~FolderListings();
    FolderListings(const FolderListings&) = delete;
    FolderListings& operator=(const FolderListings&) = delete;

    // How many folders have been listed.
    std::size_t listed() const { return folders_.size(); }
    // The first name in sorted order in `folder` that spells `upper_name`
    // (Windows-1252, upper case), listing the folder on first use.
    std::optional<std::string> match(const std::filesystem::path& folder,
                                     const std::string& upper_name);

  private:
    std::map<std::filesystem::path, std::map<std::string, std::string>> folders_;
    FolderListings* outer_;
};

// The whole content of a file; nothing when it cannot be opened or read
// (a folder, no permission, an input/output error).
std::optional<std::string> read_whole_file(const std::filesystem::path& path);
