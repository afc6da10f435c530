// The player's XDG base folders, by the one rule both the settings file and
// the screenshot folder follow: the variable when it holds an absolute path,
// else its default below $HOME.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

// $XDG_CONFIG_HOME, else $HOME/.config; none when neither is there (HOME
// unset or empty). `env` reads the environment (null for an unset variable).
std::optional<std::filesystem::path>
xdg_config_home(const std::function<const char*(const char*)>& env);
// $XDG_DATA_HOME, else $HOME/.local/share; none as for xdg_config_home.
std::optional<std::filesystem::path>
xdg_data_home(const std::function<const char*(const char*)>& env);
