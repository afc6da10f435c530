// The bindings through the key-name seam, as every build has them: chords
// and controller buttons by name, the default bindings as the settings file
// writes them, and what a key press is for.
#include "input/key_bindings.h"
#include "input/key_codes.h"
#include "state/virtual_keys.h"
#include "support/chord_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The names of `items`, joined by ", " as the settings file writes a list.
template <typename T, typename Name> std::string names(const std::vector<T>& items, Name name) {
    std::string s;
    for (const T& item : items) {
        // An empty s stands for "first item", which holds only while no name is empty. The
        // conditional gives a plain C string, so the + relies on name returning a std::string.
        s += (s.empty() ? "" : ", ") + name(item);
    }
    return s;
}

} // namespace

TEST(KeyBindings, ChordsParseInAnyCaseAndNameTheWaySdlDoes) {
    // Each row gives the text, the chord it must parse to, and the name that chord is written back
    // with. Modifiers may come in any order and repeat, but are written as Ctrl, Alt, Shift:
    // "SHIFT+alt+CTRL+x" comes back as "Ctrl+Alt+Shift+X". KeyF1 + 4 is F5, as the function keys
    // are numbered in a row.
    chord_cases::expect_chords({
        {"Up", KeyChord{KeyUp, 0}, "Up"},
        {"a", KeyChord{KeyA, 0}, "A"},
        {"Y", KeyChord{KeyY, 0}, "Y"},
        {"keypad enter", KeyChord{KeyKeypadEnter, 0}, "Keypad Enter"},
        {"ESCAPE", KeyChord{KeyEscape, 0}, "Escape"},
        {"Space", KeyChord{KeySpace, 0}, "Space"},
        {"f12", KeyChord{KeyF12, 0}, "F12"},
        {"alt+Return", KeyChord{KeyReturn, ModAlt}, "Alt+Return"},
        {"Shift+Ctrl+F5", KeyChord{KeyF1 + 4, ModCtrl | ModShift}, "Ctrl+Shift+F5"},
        {"SHIFT+alt+CTRL+x", KeyChord{KeyX, ModCtrl | ModAlt | ModShift}, "Ctrl+Alt+Shift+X"},
        {"Shift+Shift+s", KeyChord{KeyS, ModShift}, "Shift+S"},
        // A modifier needs a key after it.
        {"Ctrl+", std::nullopt, ""},
        {"alt+shift+", std::nullopt, ""},
        {"F0", std::nullopt, ""},
        {"NoSuchKey", std::nullopt, ""},
        {"", std::nullopt, ""},
    });
}

TEST(KeyBindings, ControllerButtonsGoBySdlsNamesInAnyCase) {
    // Every button's name reads back as the button, in any case.
    for (int i = 0; i <= static_cast<int>(PadButton::DpadRight); ++i) {
        // The loop counts through the enumeration, so it relies on the values running from 0
        // without gaps and on DpadRight being the last one.
        const auto button = static_cast<PadButton>(i);
        const std::string name = pad_button_name(button);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(parse_pad_button(name), button) << name;
        std::string upper = name;
        for (char& c : upper) {
            // Raises ASCII letters by hand, so the result does not depend on the locale; digits
            // and other characters stay as they are.
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        EXPECT_EQ(parse_pad_button(upper), button) << upper;
    }
    // The buttons the defaults and the quit chord use, by SDL's names.
    for (const auto& [name, button] :
         {std::pair{"a", PadButton::South}, std::pair{"x", PadButton::West},
          std::pair{"back", PadButton::Back}, std::pair{"dpright", PadButton::DpadRight}}) {
        EXPECT_EQ(pad_button_name(button), name);
    }
    EXPECT_EQ(parse_pad_button("Start"), PadButton::Start);
    EXPECT_EQ(parse_pad_button("DPUP"), PadButton::DpadUp);
    // SDL's buttons past the d-pad are none of ours.
    for (std::string_view other : {"touchpad", "misc1", "paddle1", "z", "", "a "}) {
        // Names must match in full: "a " with its trailing blank is not trimmed to "a".
        EXPECT_EQ(parse_pad_button(other), std::nullopt) << other;
    }
}

TEST(KeyBindings, DefaultsAreNamedAsTheSettingsFileWritesThem) {
    struct Case {
        Action action;
        std::string_view keys;
        std::string_view buttons;
    };
    const std::vector<Case> cases = {
        {Action::Up, "Up", "dpup"},       {Action::Down, "Down", "dpdown"},
        {Action::Left, "Left", "dpleft"}, {Action::Right, "Right", "dpright"},
        {Action::Jump, "A", "a"},         {Action::Punch, "S", "x"},
        {Action::TestX, "X", ""},         {Action::TestY, "Y", ""},
        {Action::Screenshot, "F12", ""},  {Action::Fullscreen, "Alt+Return, Alt+Keypad Enter", ""},
    };
    const Bindings defaults = Bindings::defaults();
    // An action added without a row here fails at this line instead of going untested.
    ASSERT_EQ(cases.size(), all_actions().size());
    for (const Case& c : cases) {
        EXPECT_EQ(names(defaults[c.action].keys, key_chord_name), c.keys) << action_name(c.action);
        EXPECT_EQ(names(defaults[c.action].buttons, pad_button_name), c.buttons)
            << action_name(c.action);
    }
}

TEST(KeyBindings, AKeyPressGoesToItsActionOrIsItsOwnKey) {
    using Kind = KeyTarget::Kind;
    // `down` is what a press with these modifiers does, and `up` the virtual key its release
    // reports. A command key still has one: Alt+Return toggles full screen when pressed, yet its
    // release gives 13, the code of Return.
    struct Case {
        bool rebound;
        std::int32_t key;
        std::uint16_t mods;
        KeyTarget down;
        std::uint16_t up;
    };
    const Bindings defaults = Bindings::defaults();
    Bindings rebound = defaults;
    // Assigning a list replaces the defaults instead of adding to them. Jump loses A, and
    // Fullscreen loses both Alt+Return and Alt+Keypad Enter, leaving only Ctrl+Alt+Return.
    rebound[Action::Jump].keys = {{KeySpace, 0}};
    rebound[Action::Fullscreen].keys = {{KeyReturn, ModAlt | ModCtrl}};
    // Modifiers held beyond those a chord names do no harm: Shift+Up is still Up, and
    // Ctrl+Alt+Keypad Enter matches Alt+Keypad Enter. A modifier that is missing does matter, so
    // Return alone is an ordinary key. 123, 13, 81 and 32 are the Windows virtual-key codes of
    // F12, Return, Q and Space.
    const std::vector<Case> cases = {
        {false, KeyA, 0, {Kind::Game, VkA}, VkA},
        {false, KeyUp, ModShift, {Kind::Game, VkUp}, VkUp},
        {false, KeyF12, ModAlt, {Kind::Screenshot, 0}, 123},
        {false, KeyReturn, ModAlt, {Kind::Fullscreen, 0}, 13},
        {false, KeyKeypadEnter, ModAlt | ModCtrl, {Kind::Fullscreen, 0}, 13},
        {false, KeyReturn, 0, {Kind::Game, 13}, 13},
        {false, KeyQ, ModCtrl, {Kind::Quit, 0}, 81},
        {false, KeyQ, 0, {Kind::Game, 81}, 81},
        {false, KeySpace, 0, {Kind::Game, 32}, 32},
        // Space jumps, and A, the jump's default, is nobody's key now.
        {true, KeySpace, 0, {Kind::Game, VkA}, VkA},
        {true, KeyA, 0, {}, 0},
        // The chord that asks for more held modifiers wins.
        {true, KeyReturn, ModAlt | ModCtrl, {Kind::Fullscreen, 0}, 13},
        {true, KeyReturn, ModAlt, {Kind::Game, 13}, 13},
    };
    for (const Case& c : cases) {
        const Bindings& b = c.rebound ? rebound : defaults;
        EXPECT_EQ(key_down_target(b, c.key, c.mods), c.down)
            << key_chord_name({c.key, c.mods}) << " rebound " << c.rebound;
        // The release is looked up without modifiers, so its key is the same whichever of them are
        // still held.
        EXPECT_EQ(key_up_virtual_key(b, c.key), c.up) << key_chord_name({c.key, 0});
    }
}

TEST(KeyBindings, KeysTheMenuOrAWindowCommandTakesFirstAreNamedWithTheReason) {
    // An empty reason means the chord is free to bind. Extra modifiers do not free it: Ctrl+Alt+Q
    // still closes the game, while Alt+Q, without Ctrl, is free.
    const std::pair<KeyChord, std::string> reserved[] = {
        {KeyChord{KeyEscape, 0}, "Escape, which opens the options menu first"},
        {KeyChord{KeyEscape, ModShift}, "Shift+Escape, which opens the options menu first"},
        {KeyChord{KeyQ, ModCtrl}, "Ctrl+Q, which closes the game first"},
        {KeyChord{KeyQ, ModCtrl | ModAlt}, "Ctrl+Alt+Q, which closes the game first"},
        {KeyChord{KeyQ, 0}, ""},
        {KeyChord{KeyQ, ModAlt}, ""},
    };
    for (const auto& [chord, reason] : reserved) {
        EXPECT_EQ(reserved_chord_reason(chord), reason) << key_chord_name(chord);
    }
    Bindings b = Bindings::defaults();
    EXPECT_TRUE(command_chords(b).empty());
    // Gives two game actions chords that the default window commands already use, plus Space,
    // which no command takes.
    b[Action::Jump].keys = {{KeyF12, 0}, {KeySpace, 0}};
    b[Action::Punch].keys = {{KeyReturn, ModAlt}};
    const std::vector<CommandChord> taken = command_chords(b);
    // Stops here on a wrong count, since taken[0] and taken[1] are read next.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(command_chord_reason(taken[0]), "F12, which saves a screenshot first");
    EXPECT_EQ(command_chord_reason(taken[1]), "Alt+Return, which toggles full screen first");
    // Takes out just the clashing chords: Jump keeps Space, Punch is left with no key, and the
    // Screenshot command that owns F12 is unchanged.
    leave_out_command_chords(b);
    EXPECT_EQ(b[Action::Jump].keys, (std::vector{KeyChord{KeySpace, 0}}));
    EXPECT_TRUE(b[Action::Punch].keys.empty());
    EXPECT_EQ(b[Action::Screenshot], Bindings::defaults()[Action::Screenshot]);
}
