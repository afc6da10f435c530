// The game's default bindings, key chords and controller buttons by name,
// and what a key press is for. Key names come through input/key_names.h.
#include "input/key_bindings.h"

#include "base/text_rules.h"
#include "input/key_codes.h"
#include "input/key_names.h"

#include <algorithm>
#include <bit>

namespace {

// Reads and writes chords and button names, finds conflicts between bindings, and decides what a
// pressed or released key means. Parsing strips modifier prefixes in a loop and leaves the rest to
// the key name lookup; a name that fails there can be matched to a near one by edit distance. A
// chord shared by a game action and a window command has to be removed with
// leave_out_command_chords before key_down_target is asked, because a tie there goes to the
// earlier action, and the commands come last.
struct ModifierName {
    std::string_view prefix;
    std::uint16_t bit;
};
constexpr std::array Modifiers{ModifierName{"ctrl+", ModCtrl}, ModifierName{"alt+", ModAlt},
                               ModifierName{"shift+", ModShift}};

// SDL's controller button names, in PadButton's order.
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
// parse_pad_button casts a position in the table to a PadButton and pad_button_name does the
// reverse, so both need one name per button. This catches a wrong count, but not two names in
// swapped places.
static_assert(ButtonNames.size() == static_cast<std::size_t>(PadButton::DpadRight) + 1);

// The key's own virtual key, unless it is an action's: the game hears
// actions only through their bindings.
VirtualKey own_virtual_key(KeyCode key) {
    // A key whose own virtual key is VkA gives 0 here even when Jump is bound elsewhere, so the
    // old key does not go on jumping after a rebind.
    const VirtualKey own = key_virtual_key(key);
    for (Action a : all_actions()) {
        if (own != 0 && action_virtual_key(a) == own) {
            return 0;
        }
    }
    return own;
}

// How many letters must be put in, taken out or changed to make `a` into
// `b`, ignoring case, counted up to `limit` + 1.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
    const std::string x = fold_case(a);
    const std::string y = fold_case(b);
    // The distance is at least the difference in length, so such pairs need no table. Adding the
    // limit instead of subtracting the sizes keeps the unsigned values from wrapping.
    if (x.size() > y.size() + limit || y.size() > x.size() + limit) {
        return limit + 1;
    }
    // One row of the Levenshtein table, reused for each letter of x. Before the first letter,
    // row[j] is j: the cost of building the first j letters of y from nothing. For "entr" and
    // "enter" the last cell ends at 1, the one missing letter.
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= x.size(); ++i) {
        // Holds the value up and to the left, which the write to row[j] would otherwise have
        // destroyed by the time the next column needs it.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0u : 1u)});
            diagonal = above;
        }
    }
    return std::min(row.back(), limit + 1);
}

// The names a key can have, each reading back as its key: of the
// characters, and of the scancodes with bit 30. One-letter names are left
// out, as they are near everything short. Listed once.
const std::vector<std::string>& suggestable_key_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        const auto add = [&found](KeyCode code) {
            std::string name = key_name(code);
            // The round trip drops codes without a usable name and those whose name reads back as
            // another key, so a suggestion leads to the key it was listed for.
            if (name.size() >= 2 && key_from_name(name) == code) {
                found.push_back(std::move(name));
            }
        };
        for (KeyCode c = 1; c < 0x80; ++c) {
            add(c);
        }
        for (KeyCode c = 0; c < 0x200; ++c) {
            add(ScancodeKeyBit | c);
        }
        return found;
    }();
    return names;
}

} // namespace

Bindings Bindings::defaults() {
    Bindings b;
    b[Action::Up] = {{{KeyUp, 0}}, {PadButton::DpadUp}};
    b[Action::Down] = {{{KeyDown, 0}}, {PadButton::DpadDown}};
    b[Action::Left] = {{{KeyLeft, 0}}, {PadButton::DpadLeft}};
    b[Action::Right] = {{{KeyRight, 0}}, {PadButton::DpadRight}};
    b[Action::Jump] = {{{KeyA, 0}}, {PadButton::South}};
    b[Action::Punch] = {{{KeyS, 0}}, {PadButton::West}};
    b[Action::TestX] = {{{KeyX, 0}}, {}};
    b[Action::TestY] = {{{KeyY, 0}}, {}};
    b[Action::Screenshot] = {{{KeyF12, 0}}, {}};
    // Alt is part of both chords, so Enter pressed without it does not match them and goes on to
    // the game as an ordinary key.
    b[Action::Fullscreen] = {{{KeyReturn, ModAlt}, {KeyKeypadEnter, ModAlt}}, {}};
    return b;
}

std::optional<KeyChord> parse_key_chord(std::string_view text) {
    KeyChord chord;
    // Another pass follows whenever a prefix was removed, so modifiers may come in any order and
    // may repeat: "shift+ctrl+x" loses "shift+" in the first pass and "ctrl+" in the second.
    for (bool more = true; more;) {
        more = false;
        for (const ModifierName& m : Modifiers) {
            // "+" alone is a key name, so a modifier needs a key after it.
            if (text.size() > m.prefix.size() && starts_with_folded(text, m.prefix)) {
                chord.mods |= m.bit;
                text.remove_prefix(m.prefix.size());
                more = true;
            }
        }
    }
    chord.key = key_from_name(text);
    if (chord.key == 0) {
        return std::nullopt;
    }
    return chord;
}

std::string key_chord_name(const KeyChord& chord) {
    std::string s;
    if ((chord.mods & ModCtrl) != 0) {
        s += "Ctrl+";
    }
    if ((chord.mods & ModAlt) != 0) {
        s += "Alt+";
    }
    if ((chord.mods & ModShift) != 0) {
        s += "Shift+";
    }
    return s + key_name(chord.key);
}

std::string nearest_key_chord_name(std::string_view text) {
    // The modifiers as given; a near name for the key after them.
    std::string_view key = text;
    for (bool more = true; more;) {
        more = false;
        for (const ModifierName& m : Modifiers) {
            if (key.size() > m.prefix.size() && starts_with_folded(key, m.prefix)) {
                key.remove_prefix(m.prefix.size());
                more = true;
            }
        }
    }
    constexpr std::size_t MaxLettersOff = 2;
    std::string best;
    // Starts one above the limit, which is also the value edit_distance returns for anything too
    // far off, so those names can never win.
    std::size_t best_distance = MaxLettersOff + 1;
    for (const std::string& name : suggestable_key_names()) {
        const std::size_t d = edit_distance(key, name, MaxLettersOff);
        // The second test allows at most half the name's length in changes: one for a name of two
        // or three letters, two from four letters on. Without it a two-letter name would match any
        // other two letters. On equal distances the name listed first stays.
        if (d < best_distance && d < name.size() / 2 + 1) {
            best = name;
            best_distance = d;
        }
    }
    if (best.empty()) {
        return {};
    }
    // What is left in key is the tail of text, so the difference in length is the modifier part,
    // kept as typed. For "ctrl+entr" that is 9 - 4 = 5 characters, "ctrl+".
    return std::string(text.substr(0, text.size() - key.size())) + best;
}

std::vector<DoubleBinding> double_bindings(const Bindings& b) {
    std::vector<DoubleBinding> found;
    const auto actions = all_actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Starting after i compares each pair of actions once and none with itself. A chord shared
        // by three actions is reported three times, once per pair.
        for (std::size_t j = i + 1; j < actions.size(); ++j) {
            for (const KeyChord& c : b[actions[i]].keys) {
                if (std::find(b[actions[j]].keys.begin(), b[actions[j]].keys.end(), c) !=
                    b[actions[j]].keys.end()) {
                    found.push_back({"the key " + key_chord_name(c), actions[i], actions[j]});
                }
            }
            for (PadButton p : b[actions[i]].buttons) {
                if (std::find(b[actions[j]].buttons.begin(), b[actions[j]].buttons.end(), p) !=
                    b[actions[j]].buttons.end()) {
                    found.push_back({"the button " + pad_button_name(p), actions[i], actions[j]});
                }
            }
        }
    }
    return found;
}

std::string reserved_chord_reason(const KeyChord& c) {
    if (c.key == KeyEscape) {
        return key_chord_name(c) + ", which opens the options menu first";
    }
    // Other modifiers held along with Ctrl do not matter, matching the test at the top of
    // key_down_target.
    if (c.key == KeyQ && (c.mods & ModCtrl) != 0) {
        return key_chord_name(c) + ", which closes the game first";
    }
    return {};
}

std::vector<CommandChord> command_chords(const Bindings& b) {
    std::vector<CommandChord> found;
    for (Action a : all_actions()) {
        // Looks only at actions that send the game a key; the two commands are what they are
        // compared against.
        if (action_virtual_key(a) == 0) {
            continue;
        }
        for (const KeyChord& c : b[a].keys) {
            for (Action command : {Action::Screenshot, Action::Fullscreen}) {
                if (std::find(b[command].keys.begin(), b[command].keys.end(), c) !=
                    b[command].keys.end()) {
                    found.push_back({a, c, command});
                }
            }
        }
    }
    return found;
}

std::string command_chord_reason(const CommandChord& taken) {
    return key_chord_name(taken.chord) + (taken.command == Action::Screenshot
                                              ? ", which saves a screenshot first"
                                              : ", which toggles full screen first");
}

void leave_out_command_chords(Bindings& b) {
    // The list is complete before the first erase, so changing the bindings does not disturb the
    // search. The command keeps its chord, and the action keeps its other keys.
    for (const CommandChord& taken : command_chords(b)) {
        std::erase(b[taken.action].keys, taken.chord);
    }
}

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
    // A value outside the table, including a negative one that turns huge in the cast, gives an
    // empty name.
    return i < ButtonNames.size() ? std::string(ButtonNames[i]) : std::string();
}

KeyTarget key_down_target(const Bindings& b, KeyCode key, std::uint16_t mods) {
    // Tested before the bindings, so no binding can take Ctrl+Q away from quitting.
    if (key == KeyQ && (mods & ModCtrl) != 0) {
        return {KeyTarget::Kind::Quit, 0};
    }
    std::optional<Action> best;
    // Below zero so that a chord without modifiers, which counts 0, can still be chosen.
    int best_mods = -1;
    for (Action a : all_actions()) {
        for (const KeyChord& c : b[a].keys) {
            const int held = std::popcount(static_cast<unsigned>(c.mods));
            // The chord's modifiers must all be held, but extra ones are allowed, and the chord
            // with the most modifiers wins. With Enter bound to Punch and Alt+Enter to full
            // screen, holding Alt gives 1 against 0, so full screen is chosen. The strict
            // comparison leaves a tie with the earlier action.
            if (c.key == key && (c.mods & mods) == c.mods && held > best_mods) {
                best = a;
                best_mods = held;
            }
        }
    }
    if (best == Action::Screenshot) {
        return {KeyTarget::Kind::Screenshot, 0};
    }
    if (best == Action::Fullscreen) {
        return {KeyTarget::Kind::Fullscreen, 0};
    }
    if (best) {
        return {KeyTarget::Kind::Game, action_virtual_key(*best)};
    }
    const VirtualKey vk = own_virtual_key(key);
    return vk == 0 ? KeyTarget{} : KeyTarget{KeyTarget::Kind::Game, vk};
}

// Modifiers are not asked for, because they may be let go before the key itself, and the game must
// still hear the key go up.
VirtualKey key_up_virtual_key(const Bindings& b, KeyCode key) {
    for (Action a : all_actions()) {
        const VirtualKey vk = action_virtual_key(a);
        const auto& keys = b[a].keys;
        if (vk != 0 && std::any_of(keys.begin(), keys.end(),
                                   [&](const KeyChord& c) { return c.key == key; })) {
            return vk;
        }
    }
    return own_virtual_key(key);
}
