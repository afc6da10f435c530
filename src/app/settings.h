// The player's settings: one table of every key, its comment and its
// default, which the settings file's parser, its writer, the command line
// and the manual (docs/manual.md) all follow.
#pragma once

#include "backend/common/picture_placement.h"
#include "input/key_actions.h"
#include "input/key_bindings.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Settings {
    bool fullscreen = false;
    ScaleMode scale = ScaleMode::Fit;
    // The whole number of ScaleMode::Fixed.
    int scale_factor = 1;
    bool centered = false;
    int x = 337;
    int y = 121;
    int display = 0;
    bool maximised = false;
    bool remember_window = false;
    bool pause_unfocused = false;
    // Empty: the player's pictures folder.
    std::string screenshot_folder;
    // false: the frame rate and debug lines are left out of the shown
    // picture (never out of a screenshot or a state line).
    bool debug_texts = true;
    Bindings bindings = Bindings::defaults();
};

struct SettingRow {
    std::string_view key;
    // What the setting does and the values it takes, for the file and the
    // manual.
    std::string comment;
    // Stores the value; returns what it should have been when it is bad
    // ("true or false"), else an empty string.
    std::string (*apply)(Settings& s, const std::string& value);
    // The value as the file writes it.
    std::string (*format)(const Settings& s);
};

// Every setting, in the order the file lists them.
std::span<const SettingRow> settings_table();
const SettingRow* find_setting(std::string_view key);
// The setting's value in `Settings{}`.
std::string default_value(const SettingRow& row);

// The settings to write when the window, opened as `opened` says, closed at
// x, y on `display`: window_position and display, each when it differs.
std::vector<std::pair<std::string, std::string>> closing_place(const Settings& opened, int x, int y,
                                                               int display);

// --list-keys: every action with its keys and buttons in force, then the
// quit keys (not for a page, which the browser closes); each action called
// what `name` calls it.
std::string bindings_text(const Bindings& b, bool with_quit = true,
                          std::string_view (*name)(Action) = action_name);
// The keys of game actions that a window command has too taken from the
// actions, with a warning line for each; empty when there is none.
std::string command_chord_warnings(Bindings& b);
// A warning line for each key or button that two actions list, naming
// both; empty when there is none.
std::string double_binding_warnings(const Bindings& b);
