// The windowed loop core on a virtual clock: Timer1 every 100 ms whatever
// the focus, frames only while the window has the focus, one state line per
// tick written once its events and frames are over.
#include "support/mini_json.h"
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
