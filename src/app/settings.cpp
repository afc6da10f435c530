// The settings table.
#include "app/settings.h"

#include "base/message_text.h"
#include "base/parse_number.h"
#include "base/text_rules.h"
#include "input/key_names.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace {

// Holds the settings as a table of rows, each pairing a key and its explanation with a function
// that reads text into Settings and one that writes it back. The reading functions return an empty
// string on success, else a phrase naming the values they take, with the setting left as it was.
// Templates make one pair of functions per action, so key and button rows differ only in their
// Action. The functions after the table look rows up, reuse their formatters for defaults and for
// changes at closing, and turn bindings into text and warnings.
bool parse_int(const std::string& text, int& out, int min, int max) {
    const std::optional<int> v = parse_whole_number<int>(trim(text));
    // Both bounds are allowed values. `out` is written only after this check, so callers can pass
    // a live field: "9" for a range of 1 to 8 leaves the old number there.
    if (!v || *v < min || *v > max) {
        return false;
    }
    out = *v;
    return true;
}

// The empty string means the value was taken; otherwise the result is the wording of what is
// accepted, and `field` keeps its value. Four spellings are read for each state, but bool_text
// writes only "true" or "false".
std::string apply_bool(bool& field, const std::string& value) {
    const std::string v = fold_case(trim(value));
    if (v == "true" || v == "yes" || v == "on" || v == "1") {
        field = true;
    } else if (v == "false" || v == "no" || v == "off" || v == "0") {
        field = false;
    } else {
        return "true or false";
    }
    return {};
}

std::string bool_text(bool b) {
    return b ? "true" : "false";
}

std::vector<std::string> split_list(const std::string& value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // The bound includes value.size() so that the last item, which has no comma after it, passes
    // through the same code. For "A, ,B" the starts are 0, 2 and 4: "A" is kept, the blank middle
    // item is dropped, "B" ends at size 5, and start 6 ends the loop. An empty value gives an
    // empty list.
    while (start <= value.size()) {
        // find returns npos after the last comma; min turns that into the end of the text, which
        // also keeps comma + 1 from wrapping round to 0.
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string item(trim(std::string_view(value).substr(start, comma - start)));
        if (!item.empty()) {
            items.push_back(item);
        }
        start = comma + 1;
    }
    return items;
}

// `name` turns one item into text, so the same function serves key chords and pad buttons. The ",
// " it puts between items is what split_list takes apart again, which lets a formatted list be
// read back.
template <typename T, typename F> std::string join(const std::vector<T>& items, F name) {
    std::string s;
    for (const T& item : items) {
        s += (s.empty() ? "" : ", ") + name(item);
    }
    return s;
}

// The action is a template argument rather than a parameter so that each instance has the plain
// (Settings, text) shape a table row stores. An empty value is accepted and leaves the action with
// no keys.
template <Action A> std::string apply_keys(Settings& s, const std::string& value) {
    // Collected apart from the bindings, so one bad item refuses the whole value and the action
    // keeps the keys it had.
    std::vector<KeyChord> keys;
    for (const std::string& item : split_list(value)) {
        const std::optional<KeyChord> c = parse_key_chord(item);
        if (!c) {
            // The hint is added only when a similar name is found; an empty result leaves the
            // message at the general list of names.
            const std::string near = nearest_key_chord_name(item);
            return std::string(KeyNamesOrigin) +
                   "key names such as Up, A, Space, F12, Keypad 5, each after optional "
                   "Ctrl+, Alt+, Shift+, separated by commas" +
                   (near.empty()
                        ? std::string()
                        : "; " + quoted_for_message(item) + " is none, " + near + " is near");
        }
        // A chord can be well formed and still not be free to bind; the reason text doubles as the
        // flag, empty meaning free.
        if (const std::string reserved = reserved_chord_reason(*c); !reserved.empty()) {
            return "keys other than " + reserved;
        }
        keys.push_back(*c);
    }
    // Replaces the action's keys rather than adding to them, so a value has to list every key
    // wanted.
    s.bindings[A].keys = keys;
    return {};
}

template <Action A> std::string format_keys(const Settings& s) {
    return join(s.bindings[A].keys, key_chord_name);
}

// Works as apply_keys does, with the list stored only once each name is known, but without a
// nearest-name hint or a check for reserved inputs.
template <Action A> std::string apply_buttons(Settings& s, const std::string& value) {
    std::vector<PadButton> buttons;
    for (const std::string& item : split_list(value)) {
        const std::optional<PadButton> b = parse_pad_button(item);
        if (!b) {
            return std::string(KeyNamesOrigin) +
                   "controller button names such as a, b, x, y, back, start, "
                   "leftshoulder, dpup, separated by commas";
        }
        buttons.push_back(*b);
    }
    s.bindings[A].buttons = buttons;
    return {};
}

template <Action A> std::string format_buttons(const Settings& s) {
    return join(s.bindings[A].buttons, pad_button_name);
}

std::string key_comment(std::string_view what) {
    return "Keys for " + std::string(what) + ".";
}

std::string button_comment(std::string_view what) {
    return "Controller buttons for " + std::string(what) + ".";
}

// Ties a key to one action for both directions. Reading and writing must use the same A, or a
// saved file would put one action's keys under another's name.
template <Action A> SettingRow key_row(std::string_view key, std::string_view what) {
    return SettingRow{key, key_comment(what), apply_keys<A>, format_keys<A>};
}

template <Action A> SettingRow button_row(std::string_view key, std::string_view what) {
    return SettingRow{key, button_comment(what), apply_buttons<A>, format_buttons<A>};
}

// The rows are built on the first call and not changed afterwards, so the span from settings_table
// and the pointers from find_setting stay valid while the program runs. A new setting needs a row
// here to be found by its key.
const std::vector<SettingRow>& table() {
    static const std::vector<SettingRow> rows{
        {"fullscreen",
         "Start in full screen: true or false. The full-screen key toggles it and writes it "
         "here.",
         [](Settings& s, const std::string& v) { return apply_bool(s.fullscreen, v); },
         [](const Settings& s) { return bool_text(s.fullscreen); }},
        {"scale",
         "How the picture fills the window at any size: fit (the largest size of the same "
         "shape, scaled up sharp by a whole number and smoothly down to it), integer (the "
         "largest whole number that fits), or a whole number from 1 to 8 (the window opens that "
         "many times the picture, or at the largest that fits the screen; a window too small "
         "for it is fit).",
         [](Settings& s, const std::string& v) {
             const std::string t = fold_case(trim(v));
             if (t == "fit") {
                 s.scale = ScaleMode::Fit;
             } else if (t == "integer") {
                 // Neither word touches scale_factor, so the earlier number stays in Settings
                 // although the formatter no longer writes it.
                 s.scale = ScaleMode::Integer;
             } else if (parse_int(t, s.scale_factor, 1, 8)) {
                 // parse_int stores the factor itself: "3" sets scale_factor to 3 and the mode to
                 // Fixed, while "0" or "9" changes neither and falls through to the message.
                 s.scale = ScaleMode::Fixed;
             } else {
                 return std::string("fit, integer or a whole number from 1 to 8");
             }
             return std::string();
         },
         [](const Settings& s) {
             return s.scale == ScaleMode::Fit       ? std::string("fit")
                    : s.scale == ScaleMode::Integer ? std::string("integer")
                                                    : std::to_string(s.scale_factor);
         }},
        {"window_position",
         "Where the window opens: X,Y in pixels from the monitor's top-left corner, or center. "
         "The whole window is kept on the monitor's usable area.",
         [](Settings& s, const std::string& v) {
             const std::string t = fold_case(trim(v));
             const std::size_t comma = t.find(',');
             // Read into locals because the second half may fail after the first has passed:
             // "10,abc" must not move s.x. Each half is trimmed by parse_int, so "10, 20" gives 10
             // and 20.
             int x = 0;
             int y = 0;
             if (t == "center") {
                 // The stored x and y are kept but have no part in the written value while
                 // centered is set.
                 s.centered = true;
             } else if (comma != std::string::npos &&
                        parse_int(t.substr(0, comma), x, -100000, 100000) &&
                        parse_int(t.substr(comma + 1), y, -100000, 100000)) {
                 s.centered = false;
                 s.x = x;
                 s.y = y;
             } else {
                 return std::string("X,Y in pixels or center");
             }
             return std::string();
         },
         [](const Settings& s) {
             return s.centered ? std::string("center")
                               : std::to_string(s.x) + "," + std::to_string(s.y);
         }},
        {"display",
         "The monitor the window opens on, numbered from 0; one that is not there is the first.",
         [](Settings& s, const std::string& v) {
             return parse_int(v, s.display, 0, 63) ? std::string()
                                                   : std::string("a whole number from 0 to 63");
         },
         [](const Settings& s) { return std::to_string(s.display); }},
        {"maximised",
         "Start maximised: true or false. With remember_window, closing the window writes "
         "it here.",
         [](Settings& s, const std::string& v) { return apply_bool(s.maximised, v); },
         [](const Settings& s) { return bool_text(s.maximised); }},
        {"remember_window",
         "true: the window's place and monitor when it closes are written to window_position "
         "and display, and whether it was maximised to maximised, so it opens that way again.",
         [](Settings& s, const std::string& v) { return apply_bool(s.remember_window, v); },
         [](const Settings& s) { return bool_text(s.remember_window); }},
        {"pause_unfocused",
         "true: the game stops while its window is in the background or minimised, and says "
         "\"paused\"; false: it runs on, as it always did.",
         [](Settings& s, const std::string& v) { return apply_bool(s.pause_unfocused, v); },
         [](const Settings& s) { return bool_text(s.pause_unfocused); }},
        {"screenshot_folder",
         "Where the screenshot key saves pictures; empty: towngame in the pictures folder "
         "(XDG_PICTURES_DIR in user-dirs.dirs), else $XDG_DATA_HOME/towngame/screenshots.",
         [](Settings& s, const std::string& v) {
             // Any text is taken, without a look at the disk; blanks around it are dropped, so a
             // value of blanks alone counts as empty.
             s.screenshot_folder = std::string(trim(v));
             return std::string();
         },
         [](const Settings& s) { return s.screenshot_folder; }},
        {"debug_texts",
         "true: the frame rate and the debug lines are drawn over the shown picture, as they "
         "always were; false: the shown picture is clean. Screenshots and state lines are the "
         "same either way.",
         [](Settings& s, const std::string& v) { return apply_bool(s.debug_texts, v); },
         [](const Settings& s) { return bool_text(s.debug_texts); }},
        key_row<Action::Up>("key_up", "walking up"),
        key_row<Action::Down>("key_down", "walking down"),
        key_row<Action::Left>("key_left", "walking left"),
        key_row<Action::Right>("key_right", "walking right"),
        key_row<Action::Jump>("key_jump", "jumping"),
        key_row<Action::Punch>("key_punch", "punching"),
        key_row<Action::TestX>("key_test_x", "the test key that takes 1 hit point"),
        key_row<Action::TestY>("key_test_y", "the test key that takes 10 hit points"),
        key_row<Action::Screenshot>("key_screenshot", "saving a screenshot"),
        key_row<Action::Fullscreen>("key_fullscreen", "toggling full screen"),
        button_row<Action::Up>("pad_up", "walking up (the left stick always walks too)"),
        button_row<Action::Down>("pad_down", "walking down"),
        button_row<Action::Left>("pad_left", "walking left"),
        button_row<Action::Right>("pad_right", "walking right"),
        button_row<Action::Jump>("pad_jump", "jumping"),
        button_row<Action::Punch>("pad_punch", "punching"),
        button_row<Action::TestX>("pad_test_x", "the test key that takes 1 hit point"),
        button_row<Action::TestY>("pad_test_y", "the test key that takes 10 hit points"),
        button_row<Action::Screenshot>("pad_screenshot", "saving a screenshot"),
        button_row<Action::Fullscreen>("pad_fullscreen", "toggling full screen"),
    };
    return rows;
}

} // namespace

std::span<const SettingRow> settings_table() {
    return table();
}

// The key must match exactly, case included. The result points into the static table, so the
// caller does not own it; null means there is no such setting.
const SettingRow* find_setting(std::string_view key) {
    const auto& rows = table();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const SettingRow& s) { return s.key == key; });
    return it == rows.end() ? nullptr : &*it;
}

std::string default_value(const SettingRow& row) {
    // Formats a freshly made Settings, so the default text follows the member initialisers and
    // needs no second list to keep in step.
    return row.format(Settings{});
}

std::vector<std::pair<std::string, std::string>> closing_place(const Settings& opened, int x, int y,
                                                               int display) {
    Settings closed = opened;
    // A window opened in the center has no written coordinates; without this the formatter would
    // still give "center" and the closing place would be lost.
    closed.centered = false;
    closed.x = x;
    closed.y = y;
    closed.display = display;
    std::vector<std::pair<std::string, std::string>> changes;
    for (const char* key : {"window_position", "display"}) {
        // Both names in the loop must stay keys of the table, as the row is used without a null
        // check.
        const SettingRow* row = find_setting(key);
        // Compares the written forms, so only what would read differently in the file is returned.
        // Opened at "center" on display 0 and closed at 120,80 on the same display, the result is
        // the single pair window_position and "120,80".
        if (row->format(closed) != row->format(opened)) {
            changes.emplace_back(key, row->format(closed));
        }
    }
    return changes;
}

// Writes one line per action, in the order of all_actions, with "(none)" where a list is empty.
// The caller supplies `name` and so decides how actions are called.
std::string bindings_text(const Bindings& b, bool with_quit, std::string_view (*name)(Action)) {
    std::string text;
    for (Action a : all_actions()) {
        const ActionBinding& binding = b[a];
        const std::string keys = join(binding.keys, key_chord_name);
        const std::string buttons = join(binding.buttons, pad_button_name);
        text += std::string(name(a)) + ": keys " + (keys.empty() ? "(none)" : keys) + "; buttons " +
                (buttons.empty() ? "(none)" : buttons) + "\n";
    }
    // Quitting is not among the bindings, so its line is fixed text added after the loop.
    return with_quit ? text + "quit: keys Ctrl+Q; buttons back with start\n" : text;
}

// Both reports and changes: the caller's bindings are altered on return, so text made from them
// before this call may list chords that no longer apply.
std::string command_chord_warnings(Bindings& b) {
    std::string text;
    for (const CommandChord& taken : command_chords(b)) {
        text += "towngame: " + std::string(action_name(taken.action)) + " is left without " +
                command_chord_reason(taken) + "\n";
    }
    // Must come after the loop, which reads the clashing chords from the same bindings.
    leave_out_command_chords(b);
    return text;
}

// Reports only, leaving both bindings in place; the text is empty when nothing is bound twice.
std::string double_binding_warnings(const Bindings& b) {
    std::string text;
    for (const DoubleBinding& d : double_bindings(b)) {
        text += "towngame: " + d.what + " is bound to both " + std::string(action_name(d.first)) +
                " and " + std::string(action_name(d.second)) + "\n";
    }
    return text;
}
