// The player's levels folder, which the options menu's Levels screen lists:
// towngame/levels in $XDG_DATA_HOME (~/.local/share when unset); on Windows
// in %APPDATA%. The page keeps the levels dropped on it in a folder of its
// own file system.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The Levels screen lists no more than this many, the first by name.
constexpr std::size_t MostListedLevels = 12;

// What a levels folder holds for the menu.
struct LevelShelf {
    // The folder, as the menu names it (UTF-8); empty when there is none.
    std::string place;
    // Its level files and Tiled maps (.ini, .tmj, .json, .tmx), sorted by
    // name, at most MostListedLevels.
    std::vector<std::filesystem::path> files;
    // How many more there are.
    std::size_t left_out = 0;
    // Why the folder could not be read; empty when it could, or is not there.
    std::string problem;
};

// None when neither the system nor the XDG variables name a data folder.
// `env` reads the environment.
std::optional<std::filesystem::path>
default_levels_folder(const std::function<const char*(const char*)>& env);

// The levels in `folder`, which need not be there; none at all without one.
LevelShelf list_levels(const std::optional<std::filesystem::path>& folder);
