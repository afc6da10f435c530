// Bindings in the browser, where the page turns keys into the game's
// virtual keys itself: the same defaults and, for the settings table, the
// SDL names of the common keys and of the controller buttons, without SDL.
#include "input/key_bindings.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// SDL's key codes of the keys named here (they are SDL's published values).
constexpr std::int32_t Scancoded = 1 << 30;
// The keys without a character carry bit 30, which keeps them clear of the character codes below
// 128 that name_of_key turns into text.
constexpr std::int32_t KeyF1 = Scancoded | 58;
constexpr std::int32_t KeyRight = Scancoded | 79;
constexpr std::int32_t KeyLeft = Scancoded | 80;
constexpr std::int32_t KeyDown = Scancoded | 81;
constexpr std::int32_t KeyUp = Scancoded | 82;
constexpr std::int32_t KeyKeypadEnter = Scancoded | 88;

struct KeyName {
    std::string_view name;
    std::int32_t key;
};

// Both lookups search this table before their general rules, so 13 and 32 come out as "Return" and
// "Space" and not as raw characters.
constexpr std::array NamedKeys{
    KeyName{"Return", 13},      KeyName{"Escape", 27},
    KeyName{"Backspace", 8},    KeyName{"Tab", 9},
    KeyName{"Space", 32},       KeyName{"Up", KeyUp},
    KeyName{"Down", KeyDown},   KeyName{"Left", KeyLeft},
    KeyName{"Right", KeyRight}, KeyName{"Keypad Enter", KeyKeypadEnter},
};

// A name's index is its PadButton value, cast both ways below, so the order must follow that enum:
// "dpup" is 11.
constexpr std::array<std::string_view, 15> ButtonNames{"a",
                                                       "b",
                                                       "x",
                                                       "y",
                                                       "back",
                                                       "guide",
                                                       "start",
                                                       "leftstick",
                                                       "rightstick",
                                                       "leftshoulder",
                                                       "rightshoulder",
                                                       "dpup",
                                                       "dpdown",
                                                       "dpleft",
                                                       "dpright"};

// The sizes are compared first, so std::equal never reads past the end of `b`. The casts matter
// because std::tolower is undefined for negative char values.
bool same_folded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns 0 when no rule matches, which parse_key_chord takes as failure.
std::int32_t key_from_name(std::string_view name) {
    for (const KeyName& k : NamedKeys) {
        if (same_folded(name, k.name)) {
            return k.key;
        }
    }
    // Letters become their lower-case code, the form the defaults use too: "A" and "a" both give
    // 97. A lone "F" ends here as the letter, before the function keys are tried.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) != 0) {
        return std::tolower(static_cast<unsigned char>(name[0]));
    }
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (char c : name.substr(1)) {
            // A character that is no digit puts n out of range: "F1x" goes 1, then 99, and is
            // refused below.
            n = std::isdigit(static_cast<unsigned char>(c)) != 0 ? n * 10 + (c - '0') : 99;
        }
        if (n >= 1 && n <= 12) {
            return KeyF1 + n - 1;
        }
    }
    return 0;
}

std::string name_of_key(std::int32_t key) {
    for (const KeyName& k : NamedKeys) {
        if (k.key == key) {
            return std::string(k.name);
        }
    }
    // The twelve function keys have consecutive codes, so KeyF1 + 4 becomes "F5".
    if (key >= KeyF1 && key < KeyF1 + 12) {
        return "F" + std::to_string(key - KeyF1 + 1);
    }
    if (key > 0 && key < 128) {
        return std::string(1, static_cast<char>(std::toupper(key)));
    }
    return "";
}

} // namespace

Bindings Bindings::defaults() {
    Bindings b;
    b[Action::Up] = {{{KeyUp, 0}}, {PadButton::DpadUp}};
    b[Action::Down] = {{{KeyDown, 0}}, {PadButton::DpadDown}};
    b[Action::Left] = {{{KeyLeft, 0}}, {PadButton::DpadLeft}};
    b[Action::Right] = {{{KeyRight, 0}}, {PadButton::DpadRight}};
    b[Action::Jump] = {{{'a', 0}}, {PadButton::South}};
    b[Action::Punch] = {{{'s', 0}}, {PadButton::West}};
    b[Action::TestX] = {{{'x', 0}}, {}};
    b[Action::TestY] = {{{'y', 0}}, {}};
    // Eleven past F1 is F12.
    b[Action::Screenshot] = {{{KeyF1 + 11, 0}}, {}};
    b[Action::Fullscreen] = {{{13, ModAlt}, {KeyKeypadEnter, ModAlt}}, {}};
    return b;
}

std::optional<KeyChord> parse_key_chord(std::string_view text) {
    KeyChord chord;
    // Passes repeat until one strips nothing, so modifiers may come in any order: "Shift+Ctrl+F5"
    // loses "Shift+" in the first pass and "Ctrl+" in the second, leaving "F5".
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, bit] :
             {std::pair<std::string_view, std::uint16_t>{"ctrl+", ModCtrl},
              {"alt+", ModAlt},
              {"shift+", ModShift}}) {
            // The strict comparison leaves at least one character for the key; a bare "ctrl+"
            // stays whole and then fails as a key name.
            if (text.size() > prefix.size() && same_folded(text.substr(0, prefix.size()), prefix)) {
                chord.mods |= bit;
                text.remove_prefix(prefix.size());
                more = true;
            }
        }
    }
    chord.key = key_from_name(text);
    return chord.key == 0 ? std::nullopt : std::optional<KeyChord>(chord);
}

// Modifiers come out in a fixed order, however they were typed: "shift+ctrl+a" parsed and named
// again reads "Ctrl+Shift+A".
std::string key_chord_name(const KeyChord& chord) {
    std::string s;
    s += (chord.mods & ModCtrl) != 0 ? "Ctrl+" : "";
    s += (chord.mods & ModAlt) != 0 ? "Alt+" : "";
    s += (chord.mods & ModShift) != 0 ? "Shift+" : "";
    return s + name_of_key(chord.key);
}

// Case is ignored, and the whole name must match: "DPUP" is found, "dp" is not.
std::optional<PadButton> parse_pad_button(std::string_view text) {
    for (std::size_t i = 0; i < ButtonNames.size(); ++i) {
        if (same_folded(text, ButtonNames[i])) {
            return static_cast<PadButton>(i);
        }
    }
    return std::nullopt;
}

std::string pad_button_name(PadButton b) {
    const auto i = static_cast<std::size_t>(b);
    // The unsigned index needs only the upper check; a value beyond the table gives an empty name.
    return i < ButtonNames.size() ? std::string(ButtonNames[i]) : std::string();
}
