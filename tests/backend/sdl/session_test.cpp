// The windowed loop core on a virtual clock: Timer1 every 100 ms whatever
// the focus, frames only while the window has the focus, one state line per
// tick written once its events and frames are over.
#include "support/mini_json.h"
#include "support/temp_folder.h"
#include "support/virtual_session.h"

#include <gtest/gtest.h>

using namespace session_support;

TEST(Session, TicksRunWithoutFocusAndFramesOnlyWithIt) {
    VirtualSession v;
    struct Step {
        std::int64_t until_us;
        std::optional<SDL_WindowEventID> focus; // pushed before running on
        std::int64_t ticks;
        bool frames_grow;
    };
    const Step steps[] = {
        {250'000, std::nullopt, 2, false},
        {500'000, SDL_WINDOWEVENT_FOCUS_GAINED, 5, true},
        {800'000, SDL_WINDOWEVENT_FOCUS_LOST, 8, false},
        {1'000'000, SDL_WINDOWEVENT_FOCUS_GAINED, 10, true},
    };
    for (const Step& s : steps) {
        if (s.focus) {
            pushed_events::window_event(v.id(), *s.focus);
        }
        const long long flips_before = v.form->DXDraw1.flip_count();
        v.run_until(s.until_us);
        EXPECT_EQ(v.session->ticks(), s.ticks) << "until " << s.until_us;
        EXPECT_EQ(v.form->DXDraw1.flip_count() > flips_before, s.frames_grow)
            << "until " << s.until_us;
    }
}

TEST(Session, FramesFollowTheFramePeriod) {
    VirtualSession v;
    pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    v.run_until(1'000'000);
    // A frame at the first step, then one per period of 16.667 ms.
    EXPECT_EQ(v.form->DXDraw1.flip_count(), 60);
    EXPECT_EQ(v.session->next_due_us(true), 60 * VirtualSession::FramePeriodUs);
    EXPECT_EQ(v.session->next_due_us(false), 1'100'000);
}

TEST(Session, StateLineOfATickComesAfterItsEventsAndFrames) {
    VirtualSession v;
    v.run_until(150'000);
    pushed_events::key(v.id(), SDLK_LEFT, true);
    v.run_until(160'000);
    // Tick 1's line is not out yet: the interval after the tick still runs.
    EXPECT_EQ(text_lines(v.dump.str()).size(), 1u);
    v.run_until(200'000);
    v.close();
    const std::vector<std::string> lines = text_lines(v.dump.str());
    ASSERT_EQ(lines.size(), 3u);
    struct Expect {
        double tick;
        bool held_left;
    };
    const Expect expected[] = {{0, false}, {1, true}, {2, true}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const mini_json::Value line = mini_json::parse(lines[i]);
        EXPECT_EQ(line.at("tick").number, expected[i].tick);
        EXPECT_EQ(line.at("HeldLeft").boolean, expected[i].held_left) << lines[i];
    }
    // Closing twice writes nothing more.
    v.session->finish();
    EXPECT_EQ(text_lines(v.dump.str()).size(), 3u);
}

TEST(Session, ClosingTheWindowEndsTheSession) {
    VirtualSession v;
    v.run_until(120'000);
    pushed_events::quit();
    v.run_until(500'000);
    EXPECT_FALSE(v.session->running());
    EXPECT_EQ(v.session->ticks(), 1);
}

TEST(Session, PauseWhenAwayStopsTicksUntilTheFocusIsBack) {
    VirtualSession v;
    v.session->set_pause_unfocused(true);
    struct Step {
        std::int64_t until_us;
        std::optional<SDL_WindowEventID> event; // pushed before running on
        std::int64_t ticks;
        bool paused;
    };
    const Step steps[] = {
        // No focus yet: paused from the start.
        {250'000, std::nullopt, 0, true},
        {500'000, SDL_WINDOWEVENT_FOCUS_GAINED, 2, false},
        {900'000, SDL_WINDOWEVENT_FOCUS_LOST, 2, true},
        // Timer1 starts afresh with the focus: the first tick 100 ms later.
        {1'050'000, SDL_WINDOWEVENT_FOCUS_GAINED, 3, false},
        {1'110'000, std::nullopt, 4, false},
    };
    for (const Step& s : steps) {
        if (s.event) {
            pushed_events::window_event(v.id(), *s.event);
        }
        v.run_until(s.until_us);
        EXPECT_EQ(v.session->ticks(), s.ticks) << "until " << s.until_us;
        EXPECT_EQ(v.session->paused(), s.paused) << "until " << s.until_us;
        EXPECT_EQ(v.session->overlay_lines(),
                  s.paused ? std::vector<std::string>{"paused"} : std::vector<std::string>{});
    }
}

TEST(Session, WithoutPauseTicksRunWhileMinimised) {
    VirtualSession v;
    pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    v.run_until(100'000);
    v.session->advance(150'000, true, true);
    v.session->advance(200'000, true, true);
    EXPECT_EQ(v.session->ticks(), 2);
    v.session->set_pause_unfocused(true);
    v.session->advance(300'000, true, true);
    EXPECT_EQ(v.session->ticks(), 2);
    EXPECT_TRUE(v.session->paused());
}

TEST(Session, OverlayLinesNeverReachTheBackSurfaceAndLastTwoSeconds) {
    const test_files::TempFolder dir;
    VirtualSession v(std::nullopt, dir.path().string());
    pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    v.run_until(50'000);
    pushed_events::key(v.id(), SDLK_F12, true);
    pushed_events::key(v.id(), SDLK_F12, false);
    v.run_until(51'000);
    const std::vector<std::string> lines = v.session->overlay_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("screenshot saved to " + dir.path().string())) << lines[0];
    EXPECT_EQ(v.messages.str(), lines[0] + "\n");
    EXPECT_FALSE(v.session->output_failed());

    // The overlay is shown over the picture, not drawn into it.
    const PixelBuffer before = v.form->DXDraw1.surface();
    const std::string caption = v.form->Caption;
    v.window->set_overlay({"a line over the picture"});
    EXPECT_EQ(v.form->DXDraw1.surface(), before);
    EXPECT_EQ(v.form->Caption, caption);
    v.window->set_overlay(lines);

    v.run_until(40'000 + GameSession::MessageUs);
    EXPECT_EQ(v.session->overlay_lines().size(), 1u);
    v.run_until(52'000 + GameSession::MessageUs);
    EXPECT_TRUE(v.session->overlay_lines().empty());
    v.close();
    for (const std::string& line : text_lines(v.dump.str())) {
        EXPECT_EQ(line.find("screenshot"), std::string::npos) << line;
    }
}

TEST(Session, AnUnchangedPictureIsNotPresentedAgain) {
    VirtualSession v;
    pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    v.run_until(2'000'000);
    const long long frames = v.form->DXDraw1.flip_count();
    const long long presents = v.window->present_count();
    EXPECT_EQ(frames, 120);
    // Between two ticks only the frame-rate figure changes, once a second.
    EXPECT_LE(presents, 20 + 2 + 2) << frames << " frames";
    EXPECT_GE(presents, 2);
    // A new overlay line shows the last picture again at once.
    v.window->set_overlay({"paused"});
    EXPECT_EQ(v.window->present_count(), presents + 1);
    v.window->set_overlay({"paused"});
    EXPECT_EQ(v.window->present_count(), presents + 1);
}
