// The input router's table, once for every backend: where each key press,
// repeat and release and each controller output goes with the menu shut,
// allowed or open, after the focus is lost, and under each policy.
#include "backend/common/input_router.h"

#include "input/key_codes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Act = std::function<void(InputRouter&)>;

// Makes a fresh press: the third field of KeyPress is the repeat flag, the fourth says whether the
// key goes down. The code and modifiers are captured by copy, as the step runs long after this
// helper has returned.
Act down(KeyCode code, std::uint16_t mods = 0) {
    return [=](InputRouter& r) { r.key(KeyPress{code, mods, false, true}); };
}
Act repeat(KeyCode code, std::uint16_t mods = 0) {
    // Differs from a press only in the repeat flag. A game key answers it with another "down",
    // while a key taken by a command or by the menu answers with nothing.
    return [=](InputRouter& r) { r.key(KeyPress{code, mods, true, true}); };
}
Act up(KeyCode code) {
    // A release carries no modifiers, so the router has to remember what the press became:
    // Ctrl+Return bound to Punch gives "down 83", and the bare release of Return must still give
    // "up 83", not "up 13".
    return [=](InputRouter& r) { r.key(KeyPress{code, 0, false, false}); };
}
// A key the bindings cannot name, as the device's own virtual key.
Act unnamed(bool down, VirtualKey own) {
    // The key code is 0, so the virtual key in the last field is all there is to go by. With that
    // 0 as well, the key reaches nothing under either policy.
    return [=](InputRouter& r) { r.key(KeyPress{0, 0, false, down, own}); };
}
Act pads(std::vector<KeyChange> keys, std::vector<PadCommand> commands,
         std::vector<PadButton> pressed) {
    // Key changes, commands and newly pressed buttons go in together, since what Start does
    // depends on the other two lists: it opens the menu only when both are empty.
    return [=](InputRouter& r) { r.pads(PadOutput{keys, commands, pressed}); };
}
Act menu_shown(bool open) {
    // The router has to be told that the menu is open; giving out "open menu" does not make it so.
    // In the controller case Start with VkA after "open menu" still gives only "down 65", without
    // a "menu start".
    return [=](InputRouter& r) { r.set_menu_open(open); };
}
Act menu_waits_for_key(bool waits) {
    // Matters only for quitting and the screenshot, which otherwise keep working in the open menu:
    // Ctrl+Q gives "quit" there, but "menu Ctrl+Q" while a key is awaited.
    return [=](InputRouter& r) { r.set_menu_waits_for_key(waits); };
}
Act allow_menu(bool allowed) {
    // A router starts with the menu not allowed: until this is called, Escape is the plain key 27,
    // and Start alone gives nothing.
    return [=](InputRouter& r) { r.allow_menu(allowed); };
}
// These two take no arguments, so they are steps themselves and stand in the table without
// parentheses.
const Act focus_lost = [](InputRouter& r) { r.focus_lost(); };
const Act menu_button = [](InputRouter& r) { r.menu_button(); };

// Turns an event into short text, so that a step's outcome can be compared as a list of strings
// and a failure can be read.
std::string seen(const WindowEvent& e) {
    switch (e.kind) {
    case WindowEvent::Kind::Quit:
        return "quit";
    case WindowEvent::Kind::KeyDown:
        // The number is the decimal virtual key after the bindings have been applied, not the code
        // of the key pressed: Space bound to Jump shows as "down 65".
        return "down " + std::to_string(e.key);
    case WindowEvent::Kind::KeyUp:
        return "up " + std::to_string(e.key);
    case WindowEvent::Kind::Screenshot:
        return "screenshot";
    case WindowEvent::Kind::OpenMenu:
        return "open menu";
    case WindowEvent::Kind::MenuKey:
        // For MenuKey the code is a key code, and for MenuButton a button number. The two texts
        // differ in case only: the key A gives "menu A", the south button "menu a".
        return "menu " + key_chord_name(KeyChord{e.code, e.mods});
    case WindowEvent::Kind::MenuButton:
        return "menu " + pad_button_name(static_cast<PadButton>(e.code));
    case WindowEvent::Kind::MenuLine:
        // Printed as a signed number: the Options button closes the open menu with line -1.
        return "menu line " + std::to_string(e.code);
    case WindowEvent::Kind::DropFile:
        return "drop";
    }
    // Reached by a kind without a case above; the text matches no expected step, so such an event
    // fails the test.
    return "?";
}

// What the router gives out now, the full-screen command among it.
std::vector<std::string> drain(InputRouter& r) {
    std::vector<std::string> out;
    // Full screen is no event: next() calls the function it is given and goes on to the following
    // event. Both write to the same list, so the order holds: "down 65" is returned first, then
    // one call adds "fullscreen" and returns the screenshot.
    while (const std::optional<WindowEvent> e = r.next([&] { out.emplace_back("fullscreen"); })) {
        out.push_back(seen(*e));
    }
    return out;
}

using Out = std::vector<std::string>;

// The steps of a case share one router, so keys held and menu state carry over from one to the
// next, and moving a step changes what the later ones should give.
struct Case {
    const char* what;
    std::vector<std::pair<Act, Out>> steps;
    // A row may leave out the bindings and the policy. The fields are filled in order, so a row
    // with its own policy has to write out the bindings too.
    Bindings bindings = Bindings::defaults();
    RouterPolicy policy = {};
};

Bindings rebound() {
    Bindings b = Bindings::defaults();
    // Assigning replaces the whole list, so the default key A no longer jumps. It does not fall
    // back to its own virtual key either: it reaches nothing.
    b[Action::Jump].keys = {{KeySpace, 0}};
    // Two keys for one action: S alone and Return with Ctrl both give virtual key 83.
    b[Action::Punch].keys = {{KeyS, 0}, {KeyReturn, ModCtrl}};
    // The chord needs its modifier: Shift+P takes the screenshot, while P alone stays the game key
    // 80. F12 loses the command and becomes plain key 123.
    b[Action::Screenshot].keys = {{'p', ModShift}};
    // F1 plus 10 is F11, as the codes of the function keys follow one another.
    b[Action::Fullscreen].keys = {{KeyF1 + 10, 0}};
    return b;
}

Bindings screenshot_on_keypad_enter() {
    Bindings b = Bindings::defaults();
    // Keypad Enter and Return have the same virtual key, 13. If the held command key were
    // remembered by that number, releasing Return would be swallowed in place of the keypad key's
    // release.
    b[Action::Screenshot].keys = {{KeyKeypadEnter, 0}};
    return b;
}

// F13: a key code with no virtual key in any build.
constexpr KeyCode KeyF13 = ScancodeKeyBit | 104;

} // namespace

TEST(InputRouter, RoutesEachKeyAndButtonWhereItBelongs) {
    const Case cases[] = {
        {"game keys through the default bindings",
         {{down(KeyA), {"down 65"}},
          {repeat(KeyA), {"down 65"}},
          {up(KeyA), {"up 65"}},
          {down(KeyUp, ModShift), {"down 38"}},
          {up(KeyUp), {"up 38"}},
          // A key bound to nothing is its own virtual key; one without any
          // reaches nothing.
          {down(KeyQ), {"down 81"}},
          {up(KeyQ), {"up 81"}},
          {down(KeyF13), {}},
          {up(KeyF13), {}}}},
        {"rebound keys",
         {{down(KeySpace), {"down 65"}},
          {up(KeySpace), {"up 65"}},
          // The default key of a rebound action reaches nothing.
          {down(KeyA), {}},
          {up(KeyA), {}},
          {down(KeyReturn, ModCtrl), {"down 83"}},
          {up(KeyReturn), {"up 83"}},
          {down('p', ModShift), {"screenshot"}},
          {up('p'), {}},
          {down('p'), {"down 80"}},
          {up('p'), {"up 80"}},
          {down(KeyF12), {"down 123"}},
          {up(KeyF12), {"up 123"}},
          {down(KeyF1 + 10), {"fullscreen"}},
          {up(KeyF1 + 10), {}}},
         rebound()},
        {"command keys: one command a press, their repeats and key-ups nothing",
         {{down(KeyF12), {"screenshot"}},
          {repeat(KeyF12), {}},
          {up(KeyF12), {}},
          {down(KeyReturn, ModAlt), {"fullscreen"}},
          {repeat(KeyReturn), {}},
          {up(KeyReturn), {}},
          {down(KeyQ, ModCtrl), {"quit"}},
          {repeat(KeyQ, ModCtrl), {}},
          {up(KeyQ), {}},
          // A key first pressed without the chord's modifiers stays a key.
          {down(KeyReturn), {"down 13"}},
          {repeat(KeyReturn, ModAlt), {"down 13"}},
          {up(KeyReturn), {"up 13"}},
          // A command in order among the events.
          {[](InputRouter& r) {
               // Three presses before a single drain, to show that the full-screen command keeps
               // its place between the events queued around it.
               r.key(KeyPress{KeyA, 0, false, true});
               r.key(KeyPress{KeyReturn, ModAlt, false, true});
               r.key(KeyPress{KeyF12, 0, false, true});
           },
           {"down 65", "fullscreen", "screenshot"}}}},
        {"Escape opens the menu only when it is allowed",
         {{down(KeyEscape), {"down 27"}},
          {up(KeyEscape), {"up 27"}},
          {allow_menu(true), {}},
          {down(KeyEscape), {"open menu"}},
          {repeat(KeyEscape), {}},
          {up(KeyEscape), {}},
          {allow_menu(false), {}},
          {down(KeyEscape), {"down 27"}}}},
        {"keys in the open menu are the menu's, but quitting and the screenshot",
         {{menu_shown(true), {}},
          {down(KeyA), {"menu A"}},
          {repeat(KeyA), {}},
          {up(KeyA), {}},
          {down(KeyReturn, ModAlt), {"menu Alt+Return"}},
          {up(KeyReturn), {}},
          {down(KeyEscape), {"menu Escape"}},
          {up(KeyEscape), {}},
          {down(KeyF12), {"screenshot"}},
          {up(KeyF12), {}},
          {down(KeyQ, ModCtrl), {"quit"}}}},
        {"while the menu waits for a key to bind, quitting and screenshots are its keys too",
         {{allow_menu(true), {}},
          {menu_shown(true), {}},
          {menu_waits_for_key(true), {}},
          {down(KeyQ, ModCtrl), {"menu Ctrl+Q"}},
          {up(KeyQ), {}},
          {down(KeyF12), {"menu F12"}},
          {up(KeyF12), {}},
          {menu_waits_for_key(false), {}},
          {down(KeyQ, ModCtrl), {"quit"}}}},
        {"keys pressed for the menu stay the menu's once it has closed",
         {{allow_menu(true), {}},
          {down(KeyEscape), {"open menu"}},
          {menu_shown(true), {}},
          {up(KeyEscape), {}},
          {down(KeySpace), {"menu Space"}},
          {down(KeyEscape), {"menu Escape"}},
          {menu_shown(false), {}},
          {repeat(KeySpace), {}},
          {up(KeySpace), {}},
          {up(KeyEscape), {}},
          {down(KeySpace), {"down 32"}}}},
        {"a controller's Start opens the menu only when it gives no key and no command",
         {{pads({}, {}, {PadButton::Start}), {}},
          {allow_menu(true), {}},
          {pads({}, {}, {PadButton::Start}), {"open menu"}},
          {pads({{true, VkA}}, {}, {PadButton::Start}), {"down 65"}},
          {pads({}, {PadCommand::Quit}, {PadButton::Start}), {"quit"}},
          {pads({}, {PadCommand::Screenshot}, {PadButton::Start}), {"screenshot"}},
          {pads({{true, VkA}}, {}, {PadButton::South}), {"down 65"}},
          {pads({}, {PadCommand::Fullscreen}, {PadButton::North}), {"fullscreen"}}}},
        {"a controller's buttons in the open menu are MenuButton as well as what they do",
         {{allow_menu(true), {}},
          {menu_shown(true), {}},
          {pads({{true, VkA}}, {}, {PadButton::South}), {"down 65", "menu a"}},
          {pads({{false, VkA}}, {}, {}), {"up 65"}},
          {pads({}, {}, {PadButton::Start}), {"menu start"}},
          {pads({}, {PadCommand::Screenshot}, {PadButton::Back}), {"menu back", "screenshot"}}}},
        {"the keyboard's keys held go up when the focus is lost",
         {{down(KeyRight), {"down 39"}},
          {down(KeyA), {"down 65"}},
          {down(KeyF12), {"screenshot"}},
          {down(KeyReturn), {"down 13"}},
          {repeat(KeyReturn, ModAlt), {"down 13"}},
          {up(KeyA), {"up 65"}},
          {pads({{true, VkUp}}, {}, {}), {"down 38"}},
          {focus_lost, {"up 13", "up 39"}},
          {focus_lost, {}},
          // Pressed again, a command key is a new press.
          {down(KeyF12), {"screenshot"}},
          {up(KeyRight), {"up 39"}}}},
        {"the page's Options button opens the menu when allowed and closes it",
         {{menu_button, {}},
          {allow_menu(true), {}},
          {menu_button, {"open menu"}},
          {menu_shown(true), {}},
          {menu_button, {"menu line -1"}}}},
        {"a command key's release keeps to its own key code, not its virtual key",
         {{down(KeyKeypadEnter), {"screenshot"}},
          {down(KeyReturn), {"down 13"}},
          {up(KeyReturn), {"up 13"}},
          {up(KeyKeypadEnter), {}}},
         screenshot_on_keypad_enter()},
        {"a key the bindings cannot name reaches nothing by default",
         {{unnamed(true, 16), {}}, {unnamed(false, 16), {}}}},
        {"policy: a key the bindings cannot name reaches the game as its own",
         {{unnamed(true, 16), {"down 16"}},
          {unnamed(false, 16), {"up 16"}},
          {unnamed(true, 0), {}},
          {menu_shown(true), {}},
          {unnamed(true, 36), {"down 36"}}},
         Bindings::defaults(),
         RouterPolicy{.quits = true, .unnamed_keys_reach_game = true}},
        {"policy: without quitting the quit chord is its plain key, in the menu too",
         {{down(KeyQ, ModCtrl), {"down 81"}},
          {repeat(KeyQ, ModCtrl), {"down 81"}},
          {up(KeyQ), {"up 81"}},
          {menu_shown(true), {}},
          {down(KeyQ, ModCtrl), {"menu Ctrl+Q"}},
          {down(KeyF12), {"screenshot"}}},
         Bindings::defaults(),
         RouterPolicy{.quits = false, .unnamed_keys_reach_game = false}},
    };
    for (const Case& c : cases) {
        // A new router for each case, so no held key or open menu leaks from one row into the
        // next.
        InputRouter router(c.bindings, c.policy);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].first(router);
            // Drained after every step, so an event too many fails at the step that caused it. The
            // step number in the message counts from 1.
            EXPECT_EQ(drain(router), c.steps[i].second) << c.what << ", step " << i + 1;
        }
    }
}

TEST(InputRouter, NewBindingsTakeEffectAtOnce) {
    InputRouter router(Bindings::defaults());
    // The result tells whether the bindings changed: setting equal ones gives false.
    EXPECT_FALSE(router.set_bindings(Bindings::defaults()));
    EXPECT_TRUE(router.set_bindings(rebound()));
    EXPECT_EQ(router.bindings(), rebound());
    router.key(KeyPress{KeySpace, 0, false, true});
    router.key(KeyPress{KeyA, 0, false, true});
    // Two presses but one event: Space now jumps, and A has lost its action.
    EXPECT_EQ(drain(router), Out{"down 65"});
}
