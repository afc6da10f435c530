// Game controllers drive the same held-key flags as the keyboard, through
// the same key events: SDL's virtual controller in a real window under the
// dummy video driver.
#include "input/controller_keys.h"
#include "state/virtual_keys.h"
#include "support/read_file.h"
#include "support/temp_folder.h"
#include "support/virtual_session.h"

#include <gtest/gtest.h>

using namespace session_support;

namespace {

// SDL's virtual joystick, shaped as a standard game controller.
class VirtualPad {
  public:
    // Attaches the virtual device and opens it at once, since setting buttons and axes needs the
    // open handle. A failed attach gives a negative index, on which the open returns null, so
    // failure shows up in attached() and not as an exception.
    VirtualPad() {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Declaring SDL's full set of axes and buttons lets the game controller enums below serve
        // directly as joystick axis and button indices.
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "towngame test pad";
        index_ = SDL_JoystickAttachVirtualEx(&d);
        joystick_ = SDL_JoystickOpen(index_);
    }
    // SDL counts subsystem starts, so this quit balances the constructor's init and leaves the
    // window's own use of joysticks running.
    ~VirtualPad() {
        unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    bool attached() const { return joystick_ != nullptr; }
    // Stores the new state in the virtual device. SDL turns it into an event at its next joystick
    // update, so a test must run the session before it looks for the effect.
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, std::int16_t v) {
        SDL_JoystickSetVirtualAxis(joystick_, a, v);
    }
    // Closes the handle before detaching the device, then clears it. The null handle makes a
    // second call do nothing, which the destructor relies on after a test has already unplugged
    // the pad.
    void unplug() {
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
            SDL_JoystickDetachVirtual(index_);
            joystick_ = nullptr;
        }
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// The six held-key flags as one value, so a comparison also catches a flag that was set when it
// should not be.
struct Held {
    bool up, down, left, right, jump, punch;
    bool operator==(const Held&) const = default;
};

Held held(const GameState& s) {
    return {s.HeldUp, s.HeldDown, s.HeldLeft, s.HeldRight, s.HeldJump, s.HeldPunch};
}

// Lets a failed EXPECT_EQ print the flags by name.
std::ostream& operator<<(std::ostream& o, const Held& h) {
    return o << "up " << h.up << " down " << h.down << " left " << h.left << " right " << h.right
             << " jump " << h.jump << " punch " << h.punch;
}

} // namespace

TEST(Gamepad, VirtualControllerSetsTheHeldFlagsAndIsRecorded) {
    pushed_events::use_dummy_video();
    VirtualPad pad; // plugged in before the game starts
    if (!pad.attached()) {
        GTEST_SKIP() << "SDL cannot attach a virtual joystick here: " << SDL_GetError();
    }
    VirtualSession v;
    v.run_until(10'000);
    // Stops the test here if the controller was not picked up, since every later step depends on
    // it.
    ASSERT_EQ(v.window->controller_count(), 1u);

    struct Action {
        std::int64_t at_us;
        std::function<void()> act;
        // The whole state after the action, with whatever earlier rows still hold: the row at
        // 160'000 expects up as well as left, because the D-pad was pressed at 150'000 and is
        // released only at 190'000.
        Held expected;
    };
    const Action actions[] = {
        {50'000, [&] { pad.button(SDL_CONTROLLER_BUTTON_A, true); }, {0, 0, 0, 0, 1, 0}},
        {60'000, [&] { pad.button(SDL_CONTROLLER_BUTTON_A, false); }, {0, 0, 0, 0, 0, 0}},
        {70'000, [&] { pad.button(SDL_CONTROLLER_BUTTON_X, true); }, {0, 0, 0, 0, 0, 1}},
        {80'000, [&] { pad.button(SDL_CONTROLLER_BUTTON_X, false); }, {0, 0, 0, 0, 0, 0}},
        {150'000, [&] { pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true); }, {1, 0, 0, 0, 0, 0}},
        {160'000, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -20000); }, {1, 0, 1, 0, 0, 0}},
        {170'000, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 20000); }, {1, 0, 0, 1, 0, 0}},
        {180'000, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767); }, {1, 1, 0, 1, 0, 0}},
        {190'000, [&] { pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false); }, {0, 1, 0, 1, 0, 0}},
        {250'000, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0); }, {0, 0, 0, 1, 0, 0}},
        // Other buttons and the right stick are not the game's.
        {260'000, [&] { pad.button(SDL_CONTROLLER_BUTTON_B, true); }, {0, 0, 0, 1, 0, 0}},
        {270'000, [&] { pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000); }, {0, 0, 0, 1, 0, 0}},
        // Unplugged while the stick holds right: the arrow is let go.
        {280'000, [&] { pad.unplug(); }, {0, 0, 0, 0, 0, 0}},
    };
    for (const Action& a : actions) {
        v.run_until(a.at_us);
        a.act();
        // The 2 ms let the change travel through SDL and the window into the state, and end well
        // before the next row, at least 10 ms later.
        v.run_until(a.at_us + 2000);
        EXPECT_EQ(held(v.state), a.expected) << "at " << a.at_us;
    }
    EXPECT_EQ(v.window->controller_count(), 0u);
    // Moving the stick from -20000 to 20000 releases 37 before it presses 39. The leading number
    // goes from 0 to 1 between the actions at 80'000 and 150'000, and to 2 by 250'000. The B
    // button and the right stick add no line, and the last release comes from unplugging.
    EXPECT_EQ(v.record.str(), "0 down 65\n0 up 65\n0 down 83\n0 up 83\n"
                              "1 down 38\n1 down 37\n1 up 37\n1 down 39\n1 down 40\n1 up 38\n"
                              "2 up 40\n2 up 39\n");
}

TEST(Gamepad, ControllerPluggedInWhileTheGameRuns) {
    pushed_events::use_dummy_video();
    VirtualSession v;
    v.run_until(10'000);
    EXPECT_EQ(v.window->controller_count(), 0u);
    // Made after the session has already run without a controller, so it can only be found through
    // SDL's device-added event.
    VirtualPad pad;
    if (!pad.attached()) {
        GTEST_SKIP() << "SDL cannot attach a virtual joystick here: " << SDL_GetError();
    }
    v.run_until(20'000);
    EXPECT_EQ(v.window->controller_count(), 1u);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    v.run_until(30'000);
    EXPECT_TRUE(v.state.HeldLeft);
    // Left is still pressed on the pad here, so the flag can clear only through the removal
    // itself.
    pad.unplug();
    v.run_until(40'000);
    EXPECT_FALSE(v.state.HeldLeft);
    EXPECT_EQ(v.window->controller_count(), 0u);
}

TEST(Gamepad, StartOpensTheOptionsMenuWhereButtonsRebindAndNothingReachesTheGame) {
    pushed_events::use_dummy_video();
    VirtualPad pad;
    if (!pad.attached()) {
        GTEST_SKIP() << "SDL cannot attach a virtual joystick here: " << SDL_GetError();
    }
    const test_files::TempFolder dir;
    const std::filesystem::path file = dir.path() / "towngame.ini";
    VirtualSession v;
    v.open_menu_with(file, true);
    v.run_until(10'000);
    ASSERT_EQ(v.window->controller_count(), 1u);
    // Runs the session between press and release. Without that, the release would overwrite the
    // press before SDL's next update and no event would be seen.
    const auto tap = [&](SDL_GameControllerButton b) {
        pad.button(b, true);
        v.run_until(v.now_us + 2000);
        pad.button(b, false);
        v.run_until(v.now_us + 2000);
    };
    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(v.menu->open());
    // Controller buttons, down to jump, its first button, then y.
    for (SDL_GameControllerButton b :
         {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
          SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
          SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_A,
          SDL_CONTROLLER_BUTTON_Y}) {
        tap(b);
    }
    std::vector<std::string> written;
    for (const std::string& line : text_lines(test_files::read_file(file))) {
        // Skips blank lines and # comments, leaving just the settings that were written.
        if (!line.empty() && line[0] != '#') {
            written.push_back(line);
        }
    }
    // One line only: bindings that were not changed stay out of the file.
    EXPECT_EQ(written, std::vector<std::string>{"pad_jump = y"});
    // East goes back a screen, Start closes it.
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(v.menu->open());
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(v.menu->open());
    // The menu took every tap so far, including the A and Y presses, so none was recorded as game
    // input.
    EXPECT_EQ(v.record.str(), "");
    EXPECT_FALSE(v.state.HeldJump);
    // At once: y jumps, and south no longer does.
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    v.run_until(v.now_us + 2000);
    EXPECT_FALSE(v.state.HeldJump);
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    pad.button(SDL_CONTROLLER_BUTTON_Y, true);
    v.run_until(v.now_us + 2000);
    EXPECT_TRUE(v.state.HeldJump);
    pad.button(SDL_CONTROLLER_BUTTON_Y, false);
    v.run_until(v.now_us + 2000);
    EXPECT_FALSE(v.state.HeldJump);
    v.close();
}
