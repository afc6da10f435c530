// The options menu's screens, moves and changes.
#include "app/options_menu.h"

#include "input/key_actions.h"
#include "input/key_codes.h"
#include "platform/utf8_path.h"

#include <algorithm>
#include <sstream>

namespace {

// Runs the menu as a state machine: screen_ is the screen shown and row_ the cursor's place among
// its selectable rows. key(), button() and choose() turn input into moves or captured bindings; a
// change is made on a copy of settings_, which commit() compares with the old and stores. open()
// switches screens and puts the cursor on the first row. lines() draws from the same state, so the
// order in which it adds rows must agree with the indices enter() and choose_level() test and with
// the counts in row_count().
constexpr int MainRows = 6;
// The five rows lines() adds for the Action screen; enter() tells them apart by index, 0 and 1
// capturing, 2 clearing, 3 resetting and 4 going back.
constexpr int ActionRows = 5;
// Two modes plus eight factors. It has to agree with the clamp in scale_step, or cycling would
// skip a factor or land on one that is out of range.
constexpr std::size_t ScaleSteps = 10;

template <typename T> std::string join(const std::vector<T>& items, std::string (*name)(const T&)) {
    std::string s;
    for (const T& item : items) {
        s += (s.empty() ? "" : ", ") + name(item);
    }
    return s.empty() ? "(none)" : s;
}

// Gives join() the exact signature it takes, a std::string from a const PadButton&.
std::string button_name(const PadButton& b) {
    return pad_button_name(b);
}

std::string on_off(bool b) {
    return b ? "on" : "off";
}

// Fit, integer, then 1 to 8 times.
std::size_t scale_step(const Settings& s) {
    switch (s.scale) {
    case ScaleMode::Fit:
        return 0;
    case ScaleMode::Integer:
        return 1;
    default:
        // The clamp keeps the step within 2 to 9 even for a stored factor out of range. A factor
        // of 3 is step 4.
        return static_cast<std::size_t>(1 + std::clamp(s.scale_factor, 1, 8));
    }
}

// The inverse of scale_step: step 4 gives Fixed with factor 3. Fit and Integer leave scale_factor
// as it was.
void set_scale_step(Settings& s, std::size_t step) {
    if (step == 0) {
        s.scale = ScaleMode::Fit;
    } else if (step == 1) {
        s.scale = ScaleMode::Integer;
    } else {
        s.scale = ScaleMode::Fixed;
        s.scale_factor = static_cast<int>(step - 1);
    }
}

std::string scale_text(const Settings& s) {
    switch (s.scale) {
    case ScaleMode::Fit:
        return "fit";
    case ScaleMode::Integer:
        return "integer";
    default:
        return std::to_string(s.scale_factor) + " times";
    }
}

// `value` one up (step > 0) or down through 0 to count - 1, round.
std::size_t cycled(std::size_t value, int step, std::size_t count) {
    // The values are unsigned, so count is added before 1 is taken away; otherwise 0 would wrap to
    // a huge number. Going down from 0 of 10 gives (0 + 9) % 10 = 9.
    return step > 0 ? (value + 1) % count : (value + count - 1) % count;
}

MenuResult closing() {
    MenuResult r;
    r.close = true;
    return r;
}

bool is_modifier(std::int32_t key) {
    return key >= KeyFirstModifier && key <= KeyLastModifier;
}

// Binds item at slot and keeps it from being listed twice by erasing an earlier copy first. The
// erase shifts later items, so slot is compared with the size after it: putting A at slot 1 of [A,
// B] leaves [B], then appends, giving [B, A]. A slot past the end appends too, so a "second" key
// on an empty list becomes the first.
template <typename T> void put(std::vector<T>& list, std::size_t slot, const T& item) {
    const auto old = std::find(list.begin(), list.end(), item);
    if (old != list.end()) {
        list.erase(old);
    }
    if (slot < list.size()) {
        list[slot] = item;
    } else {
        list.push_back(item);
    }
}

// Erases the first match; a missing item leaves the list as it is and returns false.
template <typename T> bool remove(std::vector<T>& list, const T& item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

} // namespace

// At least one display is kept because displays_ is the divisor when change_option() cycles the
// monitors.
OptionsMenu::OptionsMenu(Settings settings, std::set<std::string> from_flags, int displays,
                         MenuHost host, LevelShelf levels)
    : settings_(std::move(settings)), from_flags_(std::move(from_flags)),
      displays_(std::max(displays, 1)), host_(host), levels_(std::move(levels)) {}

// The order here is the row order: lines() draws it while enter() and change_option() index it
// with row_. The shorter list for a page therefore shifts drawing and handling together.
std::vector<OptionsMenu::Option> OptionsMenu::options() const {
    if (host_ == MenuHost::Page) {
        return {Option::Fullscreen, Option::PauseUnfocused, Option::DebugTexts, Option::Back};
    }
    return {Option::Fullscreen,     Option::Scale,      Option::Display, Option::RememberWindow,
            Option::PauseUnfocused, Option::DebugTexts, Option::Back};
}

MenuResult OptionsMenu::choose(std::size_t line) {
    const std::vector<MenuLine> all = lines();
    if (line >= all.size() || !all[line].selectable) {
        return {};
    }
    row_ =
        static_cast<int>(std::count_if(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(line),
                                       [](const MenuLine& l) { return l.selectable; }));
    return enter();
}

MenuResult OptionsMenu::key(std::int32_t key, std::uint16_t mods) {
    // Capture comes before the navigation keys, so that arrows, Enter and Backspace reach
    // capture() as candidates for binding. Escape is taken out first and cancels.
    if (screen_ == Screen::Capture) {
        if (key == KeyEscape) {
            open(Screen::Action);
            return {};
        }
        // Ignores keys while a button is awaited. A modifier going down alone is skipped as well,
        // since it may be the start of a chord; it then arrives in mods with the next key.
        if (!keys_ || is_modifier(key)) {
            return {};
        }
        const KeyChord chord{key, mods};
        return capture(&chord, nullptr);
    }
    switch (key) {
    case KeyUp:
        return move(Move::Up);
    case KeyDown:
        return move(Move::Down);
    case KeyLeft:
        return move(Move::Left);
    case KeyRight:
        return move(Move::Right);
    case KeyReturn:
    case KeyKeypadEnter:
        return move(Move::Enter);
    case KeyBackspace:
        return move(Move::Back);
    case KeyEscape:
        // On the question about a taken key, Escape declines and returns to the Action screen; on
        // the other screens handled here it closes the whole menu.
        if (screen_ == Screen::Conflict) {
            return move(Move::Back);
        }
        return closing();
    default:
        return {};
    }
}

MenuResult OptionsMenu::button(PadButton b) {
    if (screen_ == Screen::Capture) {
        // Start cancels either kind of capture, so it cannot be bound from here. The controller's
        // Back cancels while a key is awaited, but is a candidate like any other while a button
        // is.
        if (b == PadButton::Start || (!keys_ && b == PadButton::Back)) {
            open(Screen::Action);
            return {};
        }
        // With a key awaited, East still goes back and the other buttons do nothing.
        if (keys_) {
            return b == PadButton::East ? move(Move::Back) : MenuResult{};
        }
        return capture(nullptr, &b);
    }
    switch (b) {
    case PadButton::DpadUp:
        return move(Move::Up);
    case PadButton::DpadDown:
        return move(Move::Down);
    case PadButton::DpadLeft:
        return move(Move::Left);
    case PadButton::DpadRight:
        return move(Move::Right);
    case PadButton::South:
        return move(Move::Enter);
    case PadButton::East:
        return move(Move::Back);
    case PadButton::Back:
    case PadButton::Start:
        return closing();
    default:
        return {};
    }
}

MenuResult OptionsMenu::move(Move m) {
    const int count = row_count();
    switch (m) {
    case Move::Up:
        // Adding count - 1 instead of subtracting 1 keeps the left side from going negative: row 0
        // of 6 goes to 5 % 6 = 5, the last row.
        row_ = (row_ + count - 1) % count;
        return {};
    case Move::Down:
        row_ = (row_ + 1) % count;
        return {};
    case Move::Left:
        return screen_ == Screen::Options ? change_option(-1) : MenuResult{};
    case Move::Right:
        return screen_ == Screen::Options ? change_option(1) : MenuResult{};
    case Move::Enter:
        return enter();
    case Move::Back:
        return back();
    }
    return {};
}

MenuResult OptionsMenu::back() {
    switch (screen_) {
    case Screen::Main:
        return closing();
    case Screen::Action:
        // keys_ still tells which list the Action screen was opened from. open() zeroes row_, so
        // the remembered row has to be set after it.
        open(keys_ ? Screen::Keys : Screen::Buttons);
        row_ = list_row_;
        return {};
    case Screen::Capture:
    case Screen::Conflict:
        // Nothing was stored while the press was pending, so going back needs no undoing.
        open(Screen::Action);
        return {};
    default:
        open(Screen::Main);
        return {};
    }
}

MenuResult OptionsMenu::enter() {
    switch (screen_) {
    case Screen::Main: {
        // Follows the order of the rows lines() adds to the Main screen. The sixth row, "Back to
        // the game", has no entry here and is handled before the array is indexed.
        constexpr Screen next[] = {Screen::Keys, Screen::Buttons, Screen::Options, Screen::Levels,
                                   Screen::RestoreAll};
        if (row_ == MainRows - 1) {
            return closing();
        }
        open(next[static_cast<std::size_t>(row_)]);
        return {};
    }
    case Screen::Keys:
    case Screen::Buttons:
        // The actions take rows 0 to ActionCount - 1, and the row after them is Back. Testing it
        // first keeps the index into all_actions() in range.
        if (row_ == static_cast<int>(ActionCount)) {
            return back();
        }
        keys_ = screen_ == Screen::Keys;
        action_ = all_actions()[static_cast<std::size_t>(row_)];
        // Saved before open() resets row_, so that back() can return the cursor to the same
        // action.
        list_row_ = row_;
        open(Screen::Action);
        return {};
    case Screen::Action: {
        if (row_ == 0 || row_ == 1) {
            // The row is the slot: 0 replaces the first binding, 1 the second. It must be read
            // before open() sets row_ to 0.
            slot_ = static_cast<std::size_t>(row_);
            open(Screen::Capture);
            return {};
        }
        if (row_ != 2 && row_ != 3) {
            return back();
        }
        Settings next = settings_;
        ActionBinding& binding = next.bindings[action_];
        // Clear, or the action's default back.
        const ActionBinding cleared;
        // Kept in a named local so that what from refers to still exists when it is copied below.
        const Bindings defaults = Bindings::defaults();
        const ActionBinding& from = row_ == 2 ? cleared : defaults[action_];
        // Just the half this screen is about is replaced: clearing an action's keys leaves its
        // controller buttons bound.
        if (keys_) {
            binding.keys = from.keys;
        } else {
            binding.buttons = from.buttons;
        }
        return commit(next);
    }
    case Screen::Options:
        // Enter on an option acts like Right, one step up.
        return options()[static_cast<std::size_t>(row_)] == Option::Back ? back()
                                                                         : change_option(1);
    case Screen::Conflict:
        return row_ == 0 ? take_conflicting() : back();
    case Screen::RestoreAll: {
        if (row_ != 0) {
            return back();
        }
        // The window's place is where the window is, not an option here.
        Settings next;
        next.centered = settings_.centered;
        next.x = settings_.x;
        next.y = settings_.y;
        next.maximised = settings_.maximised;
        open(Screen::Main);
        // commit() compares with the settings still in force, so values that already equal the
        // defaults produce no lines to write.
        return commit(next);
    }
    case Screen::Levels:
        return choose_level();
    case Screen::Capture:
        return {};
    }
    return {};
}

MenuResult OptionsMenu::choose_level() {
    const std::size_t row = static_cast<std::size_t>(row_);
    // The rows are the files, then the town, then Back. With 3 files, rows 0 to 2 are levels, 3 is
    // the town and 4 goes back.
    if (row > levels_.files.size()) {
        return back();
    }
    MenuResult r = closing();
    // play is set in both cases: an empty path means the town, while an unset play, as in other
    // results, means no level was chosen.
    r.play = row < levels_.files.size() ? levels_.files[row] : std::filesystem::path();
    return r;
}

MenuResult OptionsMenu::change_option(int step) {
    Settings next = settings_;
    switch (options()[static_cast<std::size_t>(row_)]) {
    case Option::Fullscreen:
        next.fullscreen = !next.fullscreen;
        break;
    case Option::Scale:
        set_scale_step(next, cycled(scale_step(next), step, ScaleSteps));
        break;
    case Option::Display:
        // Monitors are numbered from 0. With a single one, 0 cycles to 0 and commit() reports no
        // change.
        next.display = static_cast<int>(cycled(static_cast<std::size_t>(next.display), step,
                                               static_cast<std::size_t>(displays_)));
        break;
    case Option::RememberWindow:
        next.remember_window = !next.remember_window;
        break;
    case Option::PauseUnfocused:
        next.pause_unfocused = !next.pause_unfocused;
        break;
    case Option::DebugTexts:
        next.debug_texts = !next.debug_texts;
        break;
    // Left and Right on the Back row do nothing; Enter on it is handled in enter().
    case Option::Back:
        return {};
    }
    return commit(next);
}

// Exactly one of the two pointers is set by the callers, and it decides whether keys or buttons
// are searched and changed.
MenuResult OptionsMenu::capture(const KeyChord* chord, const PadButton* button) {
    if (chord) {
        // A refused chord leaves the Capture screen open with the reason shown, waiting for
        // another press. An accepted one gives an empty reason, which also wipes an earlier
        // refusal.
        refused_ = reserved_chord_reason(*chord);
        if (!refused_.empty()) {
            return {};
        }
    }
    for (Action a : all_actions()) {
        const ActionBinding& b = settings_.bindings[a];
        const bool held = chord ? std::count(b.keys.begin(), b.keys.end(), *chord) > 0
                                : std::count(b.buttons.begin(), b.buttons.end(), *button) > 0;
        // The action's own binding is no conflict: pressing it again lets put() move it to the
        // chosen slot. For another action, the first holder in all_actions() order is the one
        // asked about.
        if (a != action_ && held) {
            pending_key_ = chord ? *chord : KeyChord{};
            // The half that was not pressed gets a filler value; keys_ tells take_conflicting()
            // and lines() which one to read.
            pending_button_ = button ? *button : PadButton::South;
            holder_ = a;
            open(Screen::Conflict);
            return {};
        }
    }
    Settings next = settings_;
    if (chord) {
        put(next.bindings[action_].keys, slot_, *chord);
    } else {
        put(next.bindings[action_].buttons, slot_, *button);
    }
    open(Screen::Action);
    return commit(next);
}

// Both edits are made on one copy and committed once, so the holder's loss and the new binding
// arrive in the same result. action_ and slot_ still hold what was chosen before the question came
// up.
MenuResult OptionsMenu::take_conflicting() {
    Settings next = settings_;
    if (keys_) {
        remove(next.bindings[holder_].keys, pending_key_);
        put(next.bindings[action_].keys, slot_, pending_key_);
    } else {
        remove(next.bindings[holder_].buttons, pending_button_);
        put(next.bindings[action_].buttons, slot_, pending_button_);
    }
    open(Screen::Action);
    return commit(next);
}

MenuResult OptionsMenu::commit(const Settings& next) {
    MenuResult result;
    // Compares each setting in its written form, so a difference that does not show in the text
    // counts as no change. This must run before settings_ is overwritten below, or nothing would
    // differ.
    for (const SettingRow& row : settings_table()) {
        const std::string value = row.format(next);
        if (value == row.format(settings_)) {
            continue;
        }
        result.changed = true;
        // A setting given by a flag still changes for this run, but is kept out of the lines to
        // write. changed can therefore be true with writes empty.
        if (from_flags_.count(std::string(row.key)) == 0) {
            result.writes.emplace_back(row.key, value);
        }
    }
    settings_ = next;
    return result;
}

void OptionsMenu::open(Screen s) {
    screen_ = s;
    // Row 0 exists on every screen with rows, whereas the old row might lie past the end of a
    // shorter one.
    row_ = 0;
    refused_.clear();
}

// Has to equal the number of selectable lines lines() adds for the screen. Too high a count would
// let the cursor stand on a row that is not drawn; too low a one would leave rows out of reach.
int OptionsMenu::row_count() const {
    switch (screen_) {
    case Screen::Main:
        return MainRows;
    case Screen::Keys:
    case Screen::Buttons:
        return static_cast<int>(ActionCount) + 1;
    case Screen::Action:
        return ActionRows;
    case Screen::Options:
        return static_cast<int>(options().size());
    case Screen::Conflict:
    case Screen::RestoreAll:
        return 2;
    case Screen::Levels:
        // Two more than the files: "Play the town again" and "Back".
        return static_cast<int>(levels_.files.size()) + 2;
    case Screen::Capture:
        // Capture has no rows; 1 keeps the count usable as the divisor in move().
        return 1;
    }
    return 1;
}

// Marks the settings that commit() leaves out of its writes. key has to be spelled as in
// from_flags_, or the note is silently missing.
std::string OptionsMenu::flag_note(const std::string& key) const {
    return from_flags_.count(key) ? " (set for this run only)" : "";
}

std::string OptionsMenu::option_text(Option o) const {
    switch (o) {
    case Option::Fullscreen:
        return "Full screen: " + on_off(settings_.fullscreen) + flag_note("fullscreen");
    case Option::Scale:
        return "Scale: " + scale_text(settings_) + flag_note("scale");
    case Option::Display:
        return "Monitor: " + std::to_string(settings_.display) + flag_note("display");
    case Option::RememberWindow:
        return "Remember the window: " + on_off(settings_.remember_window) +
               flag_note("remember_window");
    case Option::PauseUnfocused:
        return "Pause when in the background: " + on_off(settings_.pause_unfocused) +
               flag_note("pause_unfocused");
    case Option::DebugTexts:
        return "Frame rate and debug lines: " + on_off(settings_.debug_texts) +
               flag_note("debug_texts");
    case Option::Back:
        return "Back";
    }
    return {};
}

std::string OptionsMenu::title() const {
    switch (screen_) {
    case Screen::Main:
        return "Options";
    case Screen::Keys:
        return "Keys";
    case Screen::Buttons:
        return "Controller buttons";
    case Screen::Options:
        return host_ == MenuHost::Page ? "Page and game" : "Window and game";
    case Screen::RestoreAll:
        return "Restore all defaults";
    case Screen::Levels:
        return "Levels";
    case Screen::Conflict:
        return "Already bound";
    case Screen::Action:
    case Screen::Capture:
        return std::string(action_label(action_)) + (keys_ ? ": keys" : ": buttons");
    }
    return {};
}

std::vector<MenuLine> OptionsMenu::lines() const {
    std::vector<MenuLine> out;
    const auto text = [&](std::string t) { out.push_back(MenuLine{std::move(t)}); };
    const auto row = [&](std::string t) {
        // The number of selectable lines already added is this row's index, so text lines in
        // between do not disturb the match with row_. On the Action screen the first row is drawn
        // on the third line and still has index 0.
        const int index = static_cast<int>(
            std::count_if(out.begin(), out.end(), [](const MenuLine& l) { return l.selectable; }));
        out.push_back(MenuLine{std::move(t), true, index == row_});
    };
    const auto key_of = [&](const std::string& prefix) {
        return (keys_ ? "key_" : "pad_") + prefix;
    };
    const ActionBinding& binding = settings_.bindings[action_];
    const std::string now =
        keys_ ? join(binding.keys, key_chord_name) : join(binding.buttons, button_name);
    switch (screen_) {
    case Screen::Main: {
        text("The keys as bound now:");
        // The bindings come as one text of several lines; each becomes a MenuLine of its own, so
        // that a line of the menu is a line on the screen.
        std::istringstream bound(
            bindings_text(settings_.bindings, host_ != MenuHost::Page, action_label));
        for (std::string line; std::getline(bound, line);) {
            text("  " + line);
        }
        text("");
        row("Keys");
        row("Controller buttons");
        row(host_ == MenuHost::Page ? "Page and game" : "Window and game");
        row("Levels");
        row("Restore all defaults");
        row("Back to the game");
        break;
    }
    case Screen::Keys:
    case Screen::Buttons: {
        const bool keys = screen_ == Screen::Keys;
        for (Action a : all_actions()) {
            const ActionBinding& b = settings_.bindings[a];
            const std::string key =
                std::string(keys ? "key_" : "pad_") + std::string(action_name(a));
            row(std::string(action_label(a)) + ": " +
                (keys ? join(b.keys, key_chord_name) : join(b.buttons, button_name)) +
                flag_note(key));
        }
        row("Back");
        break;
    }
    case Screen::Action:
        text("Now: " + now + flag_note(key_of(std::string(action_name(action_)))));
        text("");
        row(keys_ ? "Press a new key" : "Press a new button");
        row(keys_ ? "Add a second key" : "Add a second button");
        row("Clear");
        row("Reset to default");
        row("Back");
        break;
    case Screen::Capture:
        // Set after a reserved chord was pressed; the prompt below stays because the capture is
        // still going on.
        if (!refused_.empty()) {
            text("Not " + refused_ + ".");
        }
        text(keys_ ? "Press the key for " + std::string(action_label(action_)) + "."
                   : "Press the button for " + std::string(action_label(action_)) + ".");
        text(keys_ ? "Escape: cancel" : "Start: cancel");
        break;
    case Screen::Conflict: {
        const std::string what = keys_ ? "The key " + key_chord_name(pending_key_)
                                       : "The button " + pad_button_name(pending_button_);
        const std::string holder(action_label(holder_));
        text(what + " is bound to " + holder + ".");
        text("");
        row("Take it from " + holder + " for " + std::string(action_label(action_)));
        row("Keep it on " + holder);
        break;
    }
    case Screen::Options:
        for (const Option o : options()) {
            row(option_text(o));
        }
        if (host_ == MenuHost::Page) {
            break;
        }
        text("");
        text("Screenshot folder: " +
             (settings_.screenshot_folder.empty() ? std::string("the pictures folder")
                                                  : settings_.screenshot_folder) +
             flag_note("screenshot_folder"));
        text("  (changed in the settings file)");
        break;
    case Screen::RestoreAll:
        text("Every key, button and option goes back to the game's own.");
        text("");
        row("Restore");
        row("Cancel");
        break;
    case Screen::Levels:
        // Hands over the two lambdas, so the level rows are numbered and selected in the same way
        // as those added here.
        level_lines(text, row);
        break;
    }
    return out;
}

void OptionsMenu::level_lines(const std::function<void(std::string)>& text,
                              const std::function<void(std::string)>& row) const {
    if (host_ == MenuHost::Page) {
        text("The levels dropped on this page before (drop a file to add one):");
    } else if (levels_.place.empty()) {
        text("There is no levels folder: HOME and XDG_DATA_HOME are not set.");
    } else {
        text("Level files and Tiled maps in " + levels_.place + ":");
    }
    // A problem takes the place of the "none yet" line, but files found before the reading failed
    // are still listed below it.
    if (!levels_.problem.empty()) {
        text("  " + levels_.problem);
    } else if (levels_.files.empty()) {
        text(host_ == MenuHost::Page ? "  (none yet)" : "  (none yet: put some there)");
    }
    for (const std::filesystem::path& file : levels_.files) {
        row(path_utf8(file.filename()));
    }
    // Plain text rather than a row, so the two rows after it directly follow the files in the
    // numbering choose_level() expects.
    if (levels_.left_out > 0) {
        text("  and " + std::to_string(levels_.left_out) + " more (the first " +
             std::to_string(MostListedLevels) + " by name are listed)");
    }
    text("");
    row("Play the town again");
    row("Back");
}

std::string OptionsMenu::hint() const {
    switch (screen_) {
    case Screen::Capture:
        return "";
    case Screen::Options:
        return "Up, Down: choose   Left, Right, Enter: change   Escape: close";
    default:
        return "Up, Down: choose   Enter: take   Backspace: back   Escape: close";
    }
}

MenuPage menu_page(const OptionsMenu& menu) {
    MenuPage page{menu.title(), {}, menu.hint(), menu.waits_for_key()};
    // Lines are copied in order, none skipped, so an index into page.lines is also a valid
    // argument for choose() while the menu's state is unchanged.
    for (const MenuLine& line : menu.lines()) {
        page.lines.push_back(MenuPageLine{line.text, line.selected, line.selectable});
    }
    return page;
}
