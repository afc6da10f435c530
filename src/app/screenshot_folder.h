// Where the screenshot key saves pictures when no folder is set: towngame
// in the player's pictures folder (XDG_PICTURES_DIR in user-dirs.dirs),
// else $XDG_DATA_HOME/towngame/screenshots (~/.local/share when unset). On
// Windows, towngame in the Pictures known folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// XDG_PICTURES_DIR in the text of a user-dirs.dirs file: "$HOME/..." or an
// absolute path. None when absent, malformed, or the home folder itself
// (which the file uses to say there is no such folder).
std::optional<std::filesystem::path> pictures_dir_from_user_dirs(std::string_view text,
                                                                 const std::string& home);

// `env` reads the environment. None without a home folder.
std::optional<std::filesystem::path>
default_screenshot_folder(const std::function<const char*(const char*)>& env);
