// Where the screenshot key saves pictures when no folder is set: towngame
// in the player's pictures folder (XDG_PICTURES_DIR in user-dirs.dirs),
// else $XDG_DATA_HOME/towngame/screenshots (~/.local/share when unset). On
// Windows, towngame in the Pictures known folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// XDG_PICTURES_DIR in the text of a user-dirs.dirs file: "$HOME/..." or an
// absolute path, in the shell's double quotes (\" \$ \` \\ escaped). None
// when absent, malformed, $HOME/... without a home, or the home folder
// itself (which the file uses to say there is no such folder).
std::optional<std::filesystem::path> pictures_dir_from_user_dirs(std::string_view text,
                                                                 const std::string& home);

// `env` reads the environment. user-dirs.dirs is read only when it is an
// ordinary file of at most 1 MiB; one that is there but refused is said so
// on `warnings` where given. None when neither XDG folder can be found (no
// home, and the variables unset).
std::optional<std::filesystem::path>
default_screenshot_folder(const std::function<const char*(const char*)>& env,
                          std::ostream* warnings = nullptr);
