// The options menu the player opens over the game: its screens and rows,
// moving through them with keys or a controller, rebinding an action by the
// next key or button pressed, the setting lines each change writes, and the
// level the player picks to play. It knows nothing of windows; a window
// feeds it presses and draws its lines.
#pragma once

#include "app/levels_folder.h"
#include "app/settings.h"
#include "backend/common/menu_page.h"
#include "input/key_bindings.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One line of a screen as it is drawn.
struct MenuLine {
    std::string text;
    // A line the cursor can stand on.
    bool selectable = false;
    bool selected = false;
};

// What one press did.
struct MenuResult {
    // The menu asks to be closed.
    bool close = false;
    // The settings changed (apply OptionsMenu::settings() at once).
    bool changed = false;
    // The setting lines to write, key and value: only those that changed
    // and that no flag of this run gave.
    std::vector<std::pair<std::string, std::string>> writes;
    // The player chose a level to play: its file, or empty for the town,
    // the game's own level.
    std::optional<std::filesystem::path> play;
};

// Where the menu is shown. A page has no monitors, no window to place and
// no screenshot folder (its screenshots are downloads), and the browser
// fits its picture itself: its menu leaves those rows out.
enum class MenuHost { Window, Page };

class OptionsMenu {
  public:
    enum class Screen {
        Main,
        Keys,
        Buttons,
        Action,
        Options,
        Capture,
        Conflict,
        RestoreAll,
        Levels
    };

    // `settings` as the run uses them; `from_flags` the setting keys this
    // run's flags gave; `displays` the monitors there are (at least one);
    // `levels` what the Levels screen offers.
    OptionsMenu(Settings settings, std::set<std::string> from_flags, int displays,
                MenuHost host = MenuHost::Window, LevelShelf levels = {});

    // A key going down with `mods` held, as SDL codes it.
    MenuResult key(std::int32_t key, std::uint16_t mods);
    // A controller button going down.
    MenuResult button(PadButton b);
    // A click or tap on line `line` of lines(): a line the cursor can stand
    // on is chosen and taken, as Enter takes it; any other does nothing.
    MenuResult choose(std::size_t line);

    const Settings& settings() const { return settings_; }
    Screen screen() const { return screen_; }
    // Waiting for the key to bind.
    bool waits_for_key() const { return screen_ == Screen::Capture && keys_; }
    // The screen's heading.
    std::string title() const;
    std::vector<MenuLine> lines() const;
    // The last line: which keys do what here.
    std::string hint() const;

  private:
    enum class Option {
        Fullscreen,
        Scale,
        Display,
        RememberWindow,
        PauseUnfocused,
        DebugTexts,
        Back
    };
    enum class Move { Up, Down, Left, Right, Enter, Back };
    MenuResult move(Move m);
    MenuResult enter();
    MenuResult change_option(int step);
    MenuResult back();
    // Binds the captured key or button, or asks first when another action
    // has it.
    MenuResult capture(const KeyChord* chord, const PadButton* button);
    MenuResult take_conflicting();
    // Makes `next` the settings and says which lines changed.
    MenuResult commit(const Settings& next);
    void open(Screen s);
    int row_count() const;
    // The Options screen's rows, as the host has them.
    std::vector<Option> options() const;
    std::string flag_note(const std::string& key) const;
    std::string option_text(Option o) const;
    MenuResult choose_level();
    // The Levels screen's lines, given to `text` (a line to read) and `row`
    // (one to choose) as lines() adds them.
    void level_lines(const std::function<void(std::string)>& text,
                     const std::function<void(std::string)>& row) const;

    Settings settings_;
    std::set<std::string> from_flags_;
    int displays_;
    MenuHost host_;
    LevelShelf levels_;
    Screen screen_ = Screen::Main;
    int row_ = 0;
    // The action the Action, Capture and Conflict screens are about, and
    // whether its keys (else its buttons) are meant.
    Action action_ = Action::Up;
    bool keys_ = true;
    // Capture: the binding replaced (0 the first, 1 the second).
    std::size_t slot_ = 0;
    // Capture: why the key last pressed cannot be bound, or empty.
    std::string refused_;
    // Conflict: the press waiting for an answer and the action that has it.
    KeyChord pending_key_;
    PadButton pending_button_ = PadButton::South;
    Action holder_ = Action::Up;
    // Where Back returns from the Action screen.
    int list_row_ = 0;
};

// The menu's screen as the window draws it.
MenuPage menu_page(const OptionsMenu& menu);
