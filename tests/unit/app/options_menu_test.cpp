// The options menu: moving through its screens with keys and a controller,
// rebinding by the next press, a conflict asked about, reset and restore,
// and exactly the setting lines each change writes.
#include "app/options_menu.h"
#include "input/key_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// A press of the keyboard or the controller, for tables of presses.
struct Press {
    std::int32_t key = 0;
    std::uint16_t mods = 0;
    // Decides which half counts: when true, press() sends `button` and ignores `key` and `mods`;
    // when false, the other way round.
    bool pad = false;
    PadButton button = PadButton::South;
};

// The members left out keep their defaults, so `pad` stays false and the press goes to the
// keyboard.
Press k(std::int32_t key, std::uint16_t mods = 0) {
    return Press{key, mods};
}

Press b(PadButton button) {
    return Press{0, 0, true, button};
}

// The one place where a table's press reaches the menu, so keyboard and controller steps can be
// mixed in one list.
MenuResult press(OptionsMenu& menu, const Press& p) {
    return p.pad ? menu.button(p.button) : menu.key(p.key, p.mods);
}

// Every press in turn; what the last did, and all writes together.
struct Presses {
    // Holds the final press's result alone, so its `close` and `changed` say nothing of earlier
    // presses. With an empty list it stays as constructed.
    MenuResult last;
    // Gathered over the whole run in the order made, so a write by an early press isn't hidden by
    // a later one that writes nothing.
    Writes writes;
};

Presses run(OptionsMenu& menu, const std::vector<Press>& presses) {
    Presses r;
    for (const Press& p : presses) {
        r.last = press(menu, p);
        r.writes.insert(r.writes.end(), r.last.writes.begin(), r.last.writes.end());
    }
    return r;
}

// Gives the text without a mark, unlike lines() compared whole. The "(nothing)" result makes a
// screen without a chosen line fail a comparison readably.
std::string selected(const OptionsMenu& menu) {
    for (const MenuLine& line : menu.lines()) {
        if (line.selected) {
            return line.text;
        }
    }
    return "(nothing)";
}

// Matches part of a line, chosen or not, and respects case. A short text can therefore be found in
// a line that wasn't meant.
bool shows(const OptionsMenu& menu, const std::string& text) {
    for (const MenuLine& line : menu.lines()) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Default settings with two monitors, 0 and 1, which is what lets the monitor row step to 1 and
// wrap to 0. Names in `from_flags` are settings given for this run, which the menu changes but
// does not write.
OptionsMenu fresh(std::set<std::string> from_flags = {}) {
    return OptionsMenu(Settings{}, std::move(from_flags), 2);
}

// From the first screen to the Keys screen's jump row (the fifth action).
const std::vector<Press> ToJumpKeys = {k(KeyReturn), k(KeyDown), k(KeyDown),
                                       k(KeyDown),   k(KeyDown), k(KeyReturn)};

} // namespace

TEST(OptionsMenu, TheFirstScreenListsTheKeysAsBoundNow) {
    Settings s;
    // Differs from the default key A, so the list must come from the settings passed in; the
    // button stays at its default "a".
    s.bindings[Action::Jump].keys = {KeyChord{KeySpace, 0}};
    const OptionsMenu menu(s, {}, 1);
    EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Main);
    EXPECT_TRUE(shows(menu, "jump: keys Space; buttons a"));
    EXPECT_TRUE(shows(menu, "quit: keys Ctrl+Q; buttons back with start"));
    EXPECT_EQ(selected(menu), "Keys");
}

TEST(OptionsMenu, MovesWithKeysAndController) {
    struct Case {
        std::string name;
        std::vector<Press> presses;
        OptionsMenu::Screen screen;
        // The row chosen after the last press. For a case that closes the menu, it is the row it
        // was closed on, since closing changes neither the screen nor the choice.
        std::string selected;
        bool close;
    };
    // The first screen has six rows, so one Up lands on the sixth and six Downs come round to the
    // first. Escape, Back and Start close from where they are, while Backspace and East go up one
    // screen; on the first screen East has nowhere to go and closes.
    const std::vector<Case> cases = {
        {"down", {k(KeyDown)}, OptionsMenu::Screen::Main, "Controller buttons", false},
        {"up wraps to the last row",
         {k(KeyUp)},
         OptionsMenu::Screen::Main,
         "Back to the game",
         false},
        {"down wraps to the first row",
         {k(KeyDown), k(KeyDown), k(KeyDown), k(KeyDown), k(KeyDown), k(KeyDown)},
         OptionsMenu::Screen::Main,
         "Keys",
         false},
        {"enter opens the keys", {k(KeyReturn)}, OptionsMenu::Screen::Keys, "up: Up", false},
        {"keypad enter too", {k(KeyKeypadEnter)}, OptionsMenu::Screen::Keys, "up: Up", false},
        {"backspace goes back",
         {k(KeyReturn), k(KeyBackspace)},
         OptionsMenu::Screen::Main,
         "Keys",
         false},
        {"escape closes from any list",
         {k(KeyReturn), k(KeyEscape)},
         OptionsMenu::Screen::Keys,
         "up: Up",
         true},
        {"back to the game closes",
         {k(KeyUp), k(KeyReturn)},
         OptionsMenu::Screen::Main,
         "Back to the game",
         true},
        {"an action's screen", ToJumpKeys, OptionsMenu::Screen::Action, "Press a new key", false},
        {"back from an action returns to its row",
         {k(KeyReturn), k(KeyDown), k(KeyDown), k(KeyDown), k(KeyDown), k(KeyReturn),
          k(KeyBackspace)},
         OptionsMenu::Screen::Keys,
         "jump: A",
         false},
        {"d-pad down",
         {b(PadButton::DpadDown)},
         OptionsMenu::Screen::Main,
         "Controller buttons",
         false},
        {"south enters",
         {b(PadButton::DpadDown), b(PadButton::South)},
         OptionsMenu::Screen::Buttons,
         "up: dpup",
         false},
        {"east goes back",
         {b(PadButton::South), b(PadButton::East)},
         OptionsMenu::Screen::Main,
         "Keys",
         false},
        {"east on the first screen closes",
         {b(PadButton::East)},
         OptionsMenu::Screen::Main,
         "Keys",
         true},
        {"back closes",
         {b(PadButton::South), b(PadButton::Back)},
         OptionsMenu::Screen::Keys,
         "up: Up",
         true},
        {"start closes", {b(PadButton::Start)}, OptionsMenu::Screen::Main, "Keys", true},
        {"a game key does nothing", {k(KeyA)}, OptionsMenu::Screen::Main, "Keys", false},
    };
    for (const Case& c : cases) {
        // A new menu for each case, so no choice or screen carries over from the one before.
        OptionsMenu menu = fresh();
        const Presses r = run(menu, c.presses);
        EXPECT_EQ(menu.screen(), c.screen) << c.name;
        EXPECT_EQ(selected(menu), c.selected) << c.name;
        EXPECT_EQ(r.last.close, c.close) << c.name;
        // Moving about must leave the settings file alone: a write comes from a change, not from
        // opening or leaving a screen.
        EXPECT_TRUE(r.writes.empty()) << c.name;
    }
}

TEST(OptionsMenu, RebindsByTheNextPress) {
    struct Case {
        std::string name;
        std::vector<Press> presses;
        Writes writes;
    };
    // Enter on the action's first row starts the wait, and the press after it is the new key. It
    // replaces the old one: A becomes Space.
    std::vector<Press> jump_space = ToJumpKeys;
    jump_space.insert(jump_space.end(), {k(KeyReturn), k(KeySpace)});
    // One Down reaches the row that adds a key, so A is kept and the line written holds both: "A,
    // Space".
    std::vector<Press> second_key = ToJumpKeys;
    second_key.insert(second_key.end(), {k(KeyDown), k(KeyReturn), k(KeySpace)});
    std::vector<Press> with_ctrl = ToJumpKeys;
    // A modifier alone is waited past: Ctrl+J is the chord.
    with_ctrl.insert(with_ctrl.end(),
                     {k(KeyReturn), k(KeyFirstModifier, ModCtrl), k('j', ModCtrl)});
    // While a key is awaited Escape ends the wait and leaves the menu open, though on a list it
    // closes the menu. That is why it can't be bound this way.
    std::vector<Press> cancelled = ToJumpKeys;
    cancelled.insert(cancelled.end(), {k(KeyReturn), k(KeyEscape)});
    // A is jump's key already, so the bindings come out the same and no line is written.
    std::vector<Press> same_key = ToJumpKeys;
    same_key.insert(same_key.end(), {k(KeyReturn), k(KeyA)});
    // The Buttons screen has the same order of actions, so four Downs reach jump. The first South
    // after them opens the action and the second starts the wait; North is then taken as the new
    // button and written as "y".
    const std::vector<Press> jump_button = {
        b(PadButton::DpadDown), b(PadButton::South),    b(PadButton::DpadDown),
        b(PadButton::DpadDown), b(PadButton::DpadDown), b(PadButton::DpadDown),
        b(PadButton::South),    b(PadButton::South),    b(PadButton::North)};
    const std::vector<Case> cases = {
        {"jump to Space", jump_space, {{"key_jump", "Space"}}},
        {"a second key", second_key, {{"key_jump", "A, Space"}}},
        {"a chord", with_ctrl, {{"key_jump", "Ctrl+J"}}},
        {"escape cancels", cancelled, {}},
        {"the key it has", same_key, {}},
        {"a controller button", jump_button, {{"pad_jump", "y"}}},
    };
    for (const Case& c : cases) {
        OptionsMenu menu = fresh();
        const Presses r = run(menu, c.presses);
        EXPECT_EQ(r.writes, c.writes) << c.name;
        // Bound, cancelled or unchanged, a finished wait comes back to the action's screen, so
        // another key can be set from there.
        EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Action) << c.name;
    }
    OptionsMenu menu = fresh();
    run(menu, jump_space);
    // The writes are for the file; the menu's own settings must change with them, or the "Now:"
    // line would show the old key.
    EXPECT_EQ(menu.settings().bindings[Action::Jump].keys, (std::vector{KeyChord{KeySpace, 0}}));
    EXPECT_TRUE(shows(menu, "Now: Space"));
}

TEST(OptionsMenu, AKeyOfAnotherActionIsAskedAbout) {
    std::vector<Press> to_conflict = ToJumpKeys;
    // S punches.
    to_conflict.insert(to_conflict.end(), {k(KeyReturn), k(KeyS)});
    struct Case {
        std::string name;
        std::vector<Press> answer;
        Writes writes;
        // Jump's and punch's keys after the answer. Both are checked, because a key taken by one
        // action must leave the other, so that no key is bound twice.
        std::vector<KeyChord> jump;
        std::vector<KeyChord> punch;
    };
    // Taking S gives two writes, jump's new line and then punch's with an empty value, since S was
    // its one key. The second row and Escape both keep things as they were, with A for jump and S
    // for punch.
    const std::vector<Case> cases = {
        {"taken", {k(KeyReturn)}, {{"key_jump", "S"}, {"key_punch", ""}}, {KeyChord{KeyS, 0}}, {}},
        {"kept", {k(KeyDown), k(KeyReturn)}, {}, {KeyChord{KeyA, 0}}, {KeyChord{KeyS, 0}}},
        {"escape keeps", {k(KeyEscape)}, {}, {KeyChord{KeyA, 0}}, {KeyChord{KeyS, 0}}},
    };
    for (const Case& c : cases) {
        OptionsMenu menu = fresh();
        const Presses asked = run(menu, to_conflict);
        // The question comes before the change: nothing may be written until it is answered, or
        // keeping the old binding would need a second write to undo the first.
        EXPECT_TRUE(asked.writes.empty()) << c.name << ": accepted without asking";
        EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Conflict) << c.name;
        EXPECT_TRUE(shows(menu, "The key S is bound to punch.")) << c.name;
        const Presses r = run(menu, c.answer);
        EXPECT_EQ(r.writes, c.writes) << c.name;
        // Escape here answers the question with "keep"; it does not close the menu as on a list.
        EXPECT_FALSE(r.last.close) << c.name;
        EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Action) << c.name;
        EXPECT_EQ(menu.settings().bindings[Action::Jump].keys, c.jump) << c.name;
        EXPECT_EQ(menu.settings().bindings[Action::Punch].keys, c.punch) << c.name;
    }
}

TEST(OptionsMenu, AKeyNoActionCanHaveIsRefusedWithTheReasonAndAnotherAwaited) {
    OptionsMenu menu = fresh();
    std::vector<Press> to_capture = ToJumpKeys;
    to_capture.push_back(k(KeyReturn));
    run(menu, to_capture);
    EXPECT_TRUE(menu.waits_for_key());
    // The flag must reach the drawn page as well, since whoever has the page alone can't ask the
    // menu.
    EXPECT_TRUE(menu_page(menu).waits_for_key);
    // Plain Q can be bound, as the test keys' test shows; it is the chord with Ctrl that is
    // refused.
    const Presses refused = run(menu, {k(KeyQ, ModCtrl)});
    EXPECT_TRUE(refused.writes.empty());
    EXPECT_FALSE(refused.last.close);
    // A refusal doesn't end the wait, so the next press is still read as a key and not as a move
    // in a list.
    EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Capture);
    EXPECT_TRUE(shows(menu, "Not Ctrl+Q, which closes the game first."));
    // The next key is bound, and the note is gone.
    EXPECT_EQ(run(menu, {k(KeySpace)}).writes, (Writes{{"key_jump", "Space"}}));
    EXPECT_FALSE(menu.waits_for_key());
    // A window command's key is asked about, as another action's is.
    run(menu, {k(KeyReturn), k(KeyF12)});
    EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Conflict);
    EXPECT_TRUE(shows(menu, "The key F12 is bound to screenshot."));
}

TEST(OptionsMenu, ClearResetAndRestoreAll) {
    // Three values away from their defaults. Restoring must bring back the first two and leave
    // `x`, the window's place, at 5.
    Settings s;
    s.bindings[Action::Jump].keys = {KeyChord{KeySpace, 0}};
    s.pause_unfocused = true;
    s.x = 5;
    struct Case {
        std::string name;
        std::vector<Press> presses;
        Writes writes;
    };
    // Clear is the third row of an action's screen and reset the fourth, hence two Downs and
    // three. Clearing writes an empty value, while reset writes the default key out as "A".
    std::vector<Press> clear = ToJumpKeys;
    clear.insert(clear.end(), {k(KeyDown), k(KeyDown), k(KeyReturn)});
    std::vector<Press> reset = ToJumpKeys;
    reset.insert(reset.end(), {k(KeyDown), k(KeyDown), k(KeyDown), k(KeyReturn)});
    // Two Ups from Keys wrap past "Back to the game" to the restore row. Enter asks first: a
    // second Enter agrees, while Down and Enter declines. Just the settings that differ from their
    // defaults are written, here two lines.
    const std::vector<Case> cases = {
        {"clear", clear, {{"key_jump", ""}}},
        {"reset to default", reset, {{"key_jump", "A"}}},
        // The window's place is left where it is.
        {"restore all",
         {k(KeyUp), k(KeyUp), k(KeyReturn), k(KeyReturn)},
         {{"pause_unfocused", "false"}, {"key_jump", "A"}}},
        {"restore cancelled", {k(KeyUp), k(KeyUp), k(KeyReturn), k(KeyDown), k(KeyReturn)}, {}},
    };
    for (const Case& c : cases) {
        OptionsMenu menu(s, {}, 1);
        EXPECT_EQ(run(menu, c.presses).writes, c.writes) << c.name;
        EXPECT_EQ(menu.settings().x, 5) << c.name;
    }
}

TEST(OptionsMenu, EachOptionWritesItsOneLine) {
    struct Case {
        std::string name;
        std::vector<Press> presses;
        Writes writes;
        // Part of a line expected on the screen after the last press, so the menu must show the
        // new value as well as write it.
        std::string shown;
    };
    const std::vector<Press> options = {k(KeyDown), k(KeyDown), k(KeyReturn)};
    // Builds the presses for one row: open the screen, go down `row` times, then do `then`. For
    // example at(2, {Enter}) is Down, Down, Enter, Down, Down, Enter. Rows count from 0, and a new
    // row moves the numbers of those below it.
    const auto at = [&](int row, std::vector<Press> then) {
        std::vector<Press> p = options;
        p.insert(p.end(), static_cast<std::size_t>(row), k(KeyDown));
        p.insert(p.end(), then.begin(), then.end());
        return p;
    };
    // The scale runs in a ring: the starting value is followed by "integer", then 1, 2 and on to
    // 8. Right three times thus writes integer, 1, 2, and Left once from the start goes round to
    // 8. Every step writes at once, so passing through values leaves a line for each.
    const std::vector<Case> cases = {
        {"full screen", at(0, {k(KeyReturn)}), {{"fullscreen", "true"}}, "Full screen: on"},
        {"scale up", at(1, {k(KeyRight)}), {{"scale", "integer"}}, "Scale: integer"},
        {"scale down wraps to 8", at(1, {k(KeyLeft)}), {{"scale", "8"}}, "Scale: 8 times"},
        {"scale through the whole numbers",
         at(1, {k(KeyRight), k(KeyRight), k(KeyRight)}),
         {{"scale", "integer"}, {"scale", "1"}, {"scale", "2"}},
         "Scale: 2 times"},
        {"monitor", at(2, {k(KeyReturn)}), {{"display", "1"}}, "Monitor: 1"},
        {"monitor wraps at the last",
         at(2, {k(KeyReturn), k(KeyReturn)}),
         {{"display", "1"}, {"display", "0"}},
         "Monitor: 0"},
        {"remember the window",
         at(3, {k(KeyReturn)}),
         {{"remember_window", "true"}},
         "Remember the window: on"},
        {"pause when away",
         at(4, {b(PadButton::South)}),
         {{"pause_unfocused", "true"}},
         "Pause when in the background: on"},
        {"debug texts",
         at(5, {k(KeyReturn)}),
         {{"debug_texts", "false"}},
         "Frame rate and debug lines: off"},
        {"back", at(6, {k(KeyReturn)}), {}, "Window and game"},
    };
    for (const Case& c : cases) {
        OptionsMenu menu = fresh();
        const Presses r = run(menu, c.presses);
        EXPECT_EQ(r.writes, c.writes) << c.name;
        EXPECT_TRUE(shows(menu, c.shown)) << c.name;
        // `changed` tells the caller to apply new settings. With no flags given it agrees with the
        // writes; the test of flags below has a change without a write.
        EXPECT_EQ(r.last.changed, !c.writes.empty()) << c.name;
    }
    OptionsMenu menu = fresh();
    run(menu, options);
    EXPECT_TRUE(shows(menu, "Screenshot folder: the pictures folder"));
}

TEST(OptionsMenu, ASettingGivenByAFlagIsShownAndNotWritten) {
    OptionsMenu menu = fresh({"pause_unfocused", "key_punch"});
    // Opens "Window and game" and goes down four rows to the pause option before pressing Enter.
    const Presses pause = run(menu, {k(KeyDown), k(KeyDown), k(KeyReturn), k(KeyDown), k(KeyDown),
                                     k(KeyDown), k(KeyDown), k(KeyReturn)});
    // The running game must still follow the new value, so `changed` is set although no line is
    // written.
    EXPECT_TRUE(pause.last.changed);
    EXPECT_TRUE(pause.writes.empty());
    EXPECT_TRUE(menu.settings().pause_unfocused);
    EXPECT_TRUE(shows(menu, "Pause when in the background: on (set for this run only)"));

    // Jump taking S from punch writes jump's line alone.
    OptionsMenu taking = fresh({"key_punch"});
    std::vector<Press> presses = ToJumpKeys;
    presses.insert(presses.end(), {k(KeyReturn), k(KeyS), k(KeyReturn)});
    EXPECT_EQ(run(taking, presses).writes, (Writes{{"key_jump", "S"}}));
    // Punch loses S for this run all the same: the flag holds back the write, not the change.
    EXPECT_TRUE(taking.settings().bindings[Action::Punch].keys.empty());
}

namespace {

// The index in lines() of the first line showing `text`.
std::size_t line_of(const OptionsMenu& menu, const std::string& text) {
    // One copy is used for the whole search, so the index and the text belong to the same state of
    // the menu. It holds until the next key or click, after which callers look the line up again.
    const std::vector<MenuLine> lines = menu.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find(text) != std::string::npos) {
            return i;
        }
    }
    // Fails the test but lets it go on. The index returned is one past the last line, which
    // choose() takes as a click on nothing.
    ADD_FAILURE() << "no line shows " << text;
    return lines.size();
}

} // namespace

TEST(OptionsMenu, AClickedLineIsChosenAndTaken) {
    // Clicks through to Jump's first key, then the key pressed.
    OptionsMenu menu = fresh();
    // The search respects case, so "Keys" finds the row and not the lines above it such as "jump:
    // keys A".
    EXPECT_FALSE(menu.choose(line_of(menu, "Keys")).close);
    EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Keys);
    menu.choose(line_of(menu, "jump: A"));
    EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Action);
    menu.choose(line_of(menu, "Press a new key"));
    EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Capture);
    EXPECT_EQ(menu.key(KeySpace, 0).writes, (Writes{{"key_jump", "Space"}}));

    // A line of text, or one past the last, does nothing.
    OptionsMenu text = fresh();
    const MenuResult none = text.choose(0);
    EXPECT_FALSE(none.close || none.changed);
    EXPECT_EQ(selected(text), "Keys");
    EXPECT_FALSE(text.choose(text.lines().size()).close);
    EXPECT_EQ(text.screen(), OptionsMenu::Screen::Main);

    // An option clicked changes, and the first screen's last line closes.
    OptionsMenu options = fresh();
    options.choose(line_of(options, "Window and game"));
    // One click does what moving to the row and pressing Enter would: it changes the option and
    // leaves the row chosen.
    EXPECT_EQ(options.choose(line_of(options, "Pause when in the background")).writes,
              (Writes{{"pause_unfocused", "true"}}));
    EXPECT_EQ(selected(options), "Pause when in the background: on");
    // "Back" doesn't match "background", whose b is small, so this finds the row that leaves the
    // screen.
    options.choose(line_of(options, "Back"));
    EXPECT_TRUE(options.choose(line_of(options, "Back to the game")).close);
}

TEST(OptionsMenu, TheTestKeysAreNamedForWhatTheyDo) {
    OptionsMenu menu = fresh();
    EXPECT_TRUE(shows(menu, "  test: lose 1 hit point: keys X; buttons (none)"));
    EXPECT_TRUE(shows(menu, "  test: lose 10 hit points: keys Y; buttons (none)"));
    // The name used in the settings file must not reach the player.
    EXPECT_FALSE(shows(menu, "test_x"));
    menu.key(KeyReturn, 0);
    EXPECT_TRUE(shows(menu, "test: lose 1 hit point: X"));
    // Its own screen and its capture say it too; the setting keeps its key.
    run(menu,
        {k(KeyDown), k(KeyDown), k(KeyDown), k(KeyDown), k(KeyDown), k(KeyDown), k(KeyReturn)});
    EXPECT_EQ(menu.title(), "test: lose 1 hit point: keys");
    menu.key(KeyReturn, 0);
    EXPECT_TRUE(shows(menu, "Press the key for test: lose 1 hit point."));
    // The label is for reading; the line written must still use "key_test_x", the setting's own
    // name.
    EXPECT_EQ(menu.key(KeyQ, 0).writes, (Writes{{"key_test_x", "Q"}}));
}

TEST(MenuPage, SaysWhichLinesCanBeChosen) {
    const MenuPage page = menu_page(fresh());
    // Both lists are indexed together in the loop, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(page.lines.size(), fresh().lines().size());
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        EXPECT_EQ(page.lines[i].selectable, fresh().lines()[i].selectable) << i;
    }
    EXPECT_FALSE(page.lines.front().selectable);
}

TEST(OptionsMenu, APageHasNoWindowRows) {
    OptionsMenu menu(Settings{}, {}, 1, MenuHost::Page);
    // Its first screen lists no quit key: the browser closes a page.
    for (const MenuLine& line : menu.lines()) {
        EXPECT_EQ(line.text.find("quit"), std::string::npos) << line.text;
    }
    // The same search on a window's menu finds the quit line, which shows that the loop above
    // would have noticed it. The index is fixed, so lines added before it move it.
    EXPECT_NE(OptionsMenu(Settings{}, {}, 1).lines().at(11).text.find("quit: keys Ctrl+Q"),
              std::string::npos);
    run(menu, {k(KeyDown), k(KeyDown)});
    EXPECT_EQ(selected(menu), "Page and game");
    menu.key(KeyReturn, 0);
    std::vector<std::string> rows;
    for (const MenuLine& line : menu.lines()) {
        // Every line here is a row to choose, so the window's "Screenshot folder" text must be
        // gone along with the scale, monitor and remembering rows.
        EXPECT_TRUE(line.selectable) << line.text;
        rows.push_back(line.text);
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Full screen: off", "Pause when in the background: off",
                                        "Frame rate and debug lines: on", "Back"}));
    // Each row changes its own setting; the last goes back.
    const Presses r = run(menu, {k(KeyReturn), k(KeyDown), k(KeyRight), k(KeyDown), k(KeyLeft),
                                 k(KeyDown), k(KeyReturn)});
    EXPECT_EQ(
        r.writes,
        (Writes{{"fullscreen", "true"}, {"pause_unfocused", "true"}, {"debug_texts", "false"}}));
    EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Main);
    // Down past Back wraps to the first row.
    run(menu, {k(KeyDown), k(KeyDown), k(KeyReturn), k(KeyUp), k(KeyDown)});
    EXPECT_EQ(selected(menu), "Full screen: on");
}

TEST(MenuPage, TheLineAtAPointIsTheOneDrawnThere) {
    OptionsMenu menu = fresh();
    // Moves the choice off the row it starts on, so a result fixed to the first row would fail.
    menu.key(KeyDown, 0);
    const MenuPage page = menu_page(menu);
    PixelBuffer picture(745, 574);
    TDirectDrawSurfaceCanvas canvas(picture);
    // The page is drawn at the same size and with the same canvas that menu_page_line_at() gets
    // below. The two must share one layout, or a click would land on another line than the one
    // seen.
    draw_menu_page(picture, canvas, page);
    // The chosen line's band: every point on it is that line.
    constexpr Color Chosen = rgb(255, 200, 90);
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        chosen = page.lines[i].selected ? i : chosen;
    }
    // Counts the points checked. Without it a band drawn in another colour would make the loops
    // pass with nothing compared.
    int band = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.row(y)[x] == Chosen) {
                ++band;
                // ASSERT ends the test at the first wrong point instead of reporting one failure
                // per pixel.
                ASSERT_EQ(menu_page_line_at(745, 574, canvas, page, x, y), static_cast<int>(chosen))
                    << x << ", " << y;
            }
        }
    }
    EXPECT_GT(band, 100);
    // The darkened picture around the panel, and the panel's heading.
    const Color top_left = picture.row(0)[0];
    EXPECT_EQ(menu_page_line_at(745, 574, canvas, page, 0, 0), MenuOutside);
    EXPECT_EQ(menu_page_line_at(745, 574, canvas, page, 744, 573), MenuOutside);
    EXPECT_EQ(top_left, Color{0});
    // Walks down the middle column, 372 of 745, until the colour first differs from the corner's:
    // that is the panel's top edge. One pixel below it is heading, one above is outside.
    int heading_y = 0;
    while (picture.row(heading_y)[372] == top_left) {
        ++heading_y;
    }
    EXPECT_EQ(menu_page_line_at(745, 574, canvas, page, 372, heading_y + 1), MenuNoLine);
    EXPECT_EQ(menu_page_line_at(745, 574, canvas, page, 372, heading_y - 1), MenuOutside);
    // Each line's index from its top to its bottom, in order.
    int last = -1;
    for (int y = heading_y; y < picture.height(); ++y) {
        const int line = menu_page_line_at(745, 574, canvas, page, 372, y);
        if (line >= 0) {
            EXPECT_TRUE(line == last || line == last + 1) << y;
            last = line;
        }
    }
    // As no step skips a line, reaching the last index proves that every line was met on the way
    // down.
    EXPECT_EQ(last, static_cast<int>(page.lines.size()) - 1);
}
