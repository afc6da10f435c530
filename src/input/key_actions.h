// The game actions a player binds: their order, their names in settings and
// --list-keys, and the Windows virtual key each gives the game.
#pragma once

#include "state/virtual_keys.h"

#include <cstddef>
#include <span>
#include <string_view>

enum class Action { Up, Down, Left, Right, Jump, Punch, TestX, TestY, Screenshot, Fullscreen };
inline constexpr std::size_t ActionCount = 10;

// Every action, in the order settings and --list-keys show them.
std::span<const Action> all_actions();

// The virtual key the game receives for `a`; 0 for the window's own
// actions (screenshot, full screen).
VirtualKey action_virtual_key(Action a);
// The action's name as settings and --list-keys write it ("up", "test_x").
std::string_view action_name(Action a);
// The action as the options menu shows it: a player's action by its name,
// a test key by what it does ("test: lose 1 hit point").
std::string_view action_label(Action a);
