// Finding and reading the game's files. The game names them relative to the
// current directory with backslashes and Windows-1252 names; on disk the
// names are UTF-8, matched without regard to case where the exact name is
// missing, as on the file system the game was made for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The whole content of a file; nothing when it cannot be opened or read
// (a folder, no permission, an input/output error).
std::optional<std::string> read_whole_file(const std::filesystem::path& path);
