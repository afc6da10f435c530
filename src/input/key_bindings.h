// The player's bindings: each game action on keyboard keys (with
// modifiers) and controller buttons, named as SDL names them. Game actions
// reach the game as the Windows virtual-key codes it has always read.
#pragma once

#include "input/key_actions.h"
#include "input/key_codes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Modifier bits of a key chord.
inline constexpr std::uint16_t ModCtrl = 1;
inline constexpr std::uint16_t ModAlt = 2;
inline constexpr std::uint16_t ModShift = 4;

// An SDL key code and the modifiers that must be held with it.
struct KeyChord {
    KeyCode key = 0;
    std::uint16_t mods = 0;

    bool operator==(const KeyChord&) const = default;
};

// Controller buttons, numbered as SDL numbers them.
enum class PadButton : std::int32_t {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};

struct ActionBinding {
    std::vector<KeyChord> keys;
    std::vector<PadButton> buttons;

    bool operator==(const ActionBinding&) const = default;
};

struct Bindings {
    std::array<ActionBinding, ActionCount> of;

    // The game's own keys and buttons: arrows, A, S, X, Y; F12, Alt+Enter;
    // d-pad, south and west buttons.
    static Bindings defaults();
    ActionBinding& operator[](Action a) { return of[static_cast<std::size_t>(a)]; }
    const ActionBinding& operator[](Action a) const { return of[static_cast<std::size_t>(a)]; }

    bool operator==(const Bindings&) const = default;
};

// "Alt+Return", "Ctrl+Shift+F5", "Keypad Enter", "a": SDL key names (any
// case) after optional Ctrl+, Alt+, Shift+. Empty when it names no key.
std::optional<KeyChord> parse_key_chord(std::string_view text);
std::string key_chord_name(const KeyChord& chord);
// The key name nearest to a `text` that names none, as the player may have
// meant it ("Space" for "spcae"), with its modifiers; empty when no name is
// within two letters of it.
std::string nearest_key_chord_name(std::string_view text);
// SDL's controller button names: "a", "x", "dpup", "back", "start"...
std::optional<PadButton> parse_pad_button(std::string_view text);
std::string pad_button_name(PadButton b);

// One key chord or button that two actions list, in the settings' order.
struct DoubleBinding {
    // "the key Space", "the button a".
    std::string what;
    Action first;
    Action second;
};
// Every key chord and button that more than one action lists.
std::vector<DoubleBinding> double_bindings(const Bindings& b);

// Why no action can have `c` ("Ctrl+Q, which closes the game first"), or
// empty: the menu key (Escape, with any modifiers) opens the options menu
// and Ctrl+Q closes the game before any binding is looked at.
std::string reserved_chord_reason(const KeyChord& c);

// A game action's key that a window command (screenshot, full screen) has
// too: the command's, so the game action is refused it.
struct CommandChord {
    Action action;
    KeyChord chord;
    Action command;
};
// Every such key, in the settings' order.
std::vector<CommandChord> command_chords(const Bindings& b);
// Why `taken.action` cannot have the key: "F12, which saves a screenshot
// first".
std::string command_chord_reason(const CommandChord& taken);
// `b` without those keys on the game actions.
void leave_out_command_chords(Bindings& b);

// What a key press is for.
struct KeyTarget {
    enum class Kind { None, Game, Screenshot, Fullscreen, Quit };
    Kind kind = Kind::None;
    // The virtual key for Game.
    VirtualKey vk = 0;

    bool operator==(const KeyTarget&) const = default;
};

// A key going down with `mods` held. The chord that asks for the most
// held modifiers wins; Ctrl+Q quits. A key bound to no action keeps its
// own virtual key, unless that key belongs to an action: a default the
// player bound elsewhere no longer reaches the game.
KeyTarget key_down_target(const Bindings& b, KeyCode key, std::uint16_t mods);
// The virtual key a key's release gives the game, whatever is held then;
// 0 for none.
VirtualKey key_up_virtual_key(const Bindings& b, KeyCode key);
