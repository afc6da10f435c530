// Recording and replaying: a session played through the window's real event
// path is recorded, and replaying the recording, headless or in the window,
// gives the very state lines of the played session.
#include "app/headless_runner.h"
#include "support/read_file.h"
#include "support/temp_folder.h"
#include "support/virtual_session.h"

#include <gtest/gtest.h>

#include <sstream>

using test_files::TempFolder;
using namespace session_support;

namespace {

// One pushed key at a virtual time.
struct Push {
    std::int64_t at_us;
    SDL_Keycode sym;
    bool down;
    bool repeat = false;
    std::uint16_t mod = KMOD_NONE;
};

// Walking, auto-repeat, a jump, a tap between two ticks, the test keys,
// keys the game ignores, and the window's own keys (F12, Alt+Enter),
// at times inside and right at the edge of ticks.
const std::vector<Push> Played = {
    {50'000, SDLK_RIGHT, true},
    {130'000, SDLK_RIGHT, true, true},
    {160'000, SDLK_RIGHT, true, true},
    {250'000, SDLK_a, true},
    {400'000, SDLK_a, false},
    {430'000, SDLK_s, true},
    {440'000, SDLK_s, false},
    {505'000, SDLK_x, true},
    {540'000, SDLK_x, true, true},
    {560'000, SDLK_x, false},
    {600'000, SDLK_y, true},
    {620'000, SDLK_y, false},
    {700'000, SDLK_F12, true},
    {701'000, SDLK_F12, false},
    {750'000, SDLK_LALT, true},
    {751'000, SDLK_RETURN, true, false, KMOD_LALT},
    {752'000, SDLK_RETURN, false, false, KMOD_LALT},
    {753'000, SDLK_LALT, false},
    {800'000, SDLK_LEFT, true},
    {850'000, SDLK_RIGHT, false},
    {900'000, SDLK_SPACE, true},
    {901'000, SDLK_SPACE, false},
    {1'250'000, SDLK_LEFT, false},
    {1'300'000, SDLK_UP, true},
    {1'500'000, SDLK_DOWN, true},
    {1'600'000, SDLK_UP, false},
    {1'700'000, SDLK_s, true},
    {1'900'000, SDLK_s, false},
    {1'950'000, SDLK_DOWN, false},
};
constexpr std::int64_t PlayedUntilUs = 2'050'000;

void play(VirtualSession& v, const std::vector<Push>& pushes, std::int64_t until_us) {
    for (const Push& p : pushes) {
        v.run_until(p.at_us - 1000);
        pushed_events::key(v.id(), p.sym, p.down, p.repeat, p.mod);
    }
    v.run_until(until_us);
}

std::vector<std::string> headless_lines(const std::vector<InputEvent>& events, std::int64_t ticks) {
    Options o;
    o.headless = true;
    o.ticks = ticks;
    o.frames_per_tick = 1;
    const test_files::TempFolder folder;
    RunOutputFiles files;
    files.dump_path = folder.path() / "dump.jsonl";
    std::ostringstream err;
    EXPECT_EQ(run_headless(o, events, files, err), 0);
    return text_lines(test_files::read_file(files.dump_path));
}

std::vector<InputEvent> parse(const std::string& text) {
    std::istringstream in(text);
    return parse_input(in, "record");
}

struct PlayedSession {
    std::string record;
    std::vector<std::string> lines;
    std::int64_t ticks;
};

PlayedSession play_live() {
    const TempFolder shots;
    VirtualSession v(std::nullopt, shots.path().string());
    pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    play(v, Played, PlayedUntilUs);
    v.close();
    return {v.record.str(), text_lines(v.dump.str()), v.session->ticks()};
}

} // namespace

TEST(Replay, RecordingHoldsTheGameKeysStampedWithTheTicksBeforeThem) {
    const PlayedSession live = play_live();
    EXPECT_EQ(live.ticks, 20);
    const std::vector<InputEvent> expected = {
        {0, true, 39},  {1, true, 39},   {1, true, 39},  {2, true, 65},   {3, false, 65},
        {4, true, 83},  {4, false, 83},  {5, true, 88},  {5, true, 88},   {5, false, 88},
        {5, true, 89},  {6, false, 89},  {7, true, 18},  {7, false, 18},  {7, true, 37},
        {8, false, 39}, {8, true, 32},   {9, false, 32}, {12, false, 37}, {12, true, 38},
        {14, true, 40}, {15, false, 38}, {16, true, 83}, {18, false, 83}, {19, false, 40},
    };
    EXPECT_EQ(parse(live.record), expected) << live.record;
}

TEST(Replay, RecordedSessionReplaysHeadlessToTheSameStateLines) {
    const PlayedSession live = play_live();
    ASSERT_EQ(live.lines.size(), 21u);
    EXPECT_EQ(headless_lines(parse(live.record), live.ticks), live.lines);
    // The lines carry what the keys did: the test keys' hit points.
    EXPECT_NE(live.lines.front(), live.lines.back());
}

TEST(Replay, WindowReplayIgnoresLiveKeysAndMatchesThePlayedSession) {
    const PlayedSession live = play_live();
    VirtualSession v(parse(live.record));
    pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    // Live game keys while the replay runs are dropped...
    const std::vector<Push> ignored = {{350'000, SDLK_y, true},
                                       {360'000, SDLK_y, false},
                                       {1'000'000, SDLK_RIGHT, true},
                                       {1'890'000, SDLK_RIGHT, false}};
    play(v, ignored, PlayedUntilUs);
    EXPECT_EQ(v.messages.str(), "replay finished after tick 19\n");
    v.close();
    EXPECT_EQ(text_lines(v.dump.str()), live.lines);
    // ...and the replayed events are recorded again, as they were.
    EXPECT_EQ(v.record.str(), live.record);
}

TEST(Replay, LiveKeysActAgainOnceTheReplayHasEnded) {
    VirtualSession v(std::vector<InputEvent>{{0, true, 39}, {2, false, 39}});
    v.run_until(150'000);
    pushed_events::key(v.id(), SDLK_x, true);
    v.run_until(250'000);
    pushed_events::key(v.id(), SDLK_y, true);
    v.run_until(260'000);
    EXPECT_EQ(v.messages.str(), "replay finished after tick 2\n");
    v.close();
    EXPECT_EQ(v.record.str(), "0 down 39\n2 up 39\n2 down 89\n");
}

TEST(Replay, EmptyReplayEndsAtOnce) {
    VirtualSession v(std::vector<InputEvent>{});
    EXPECT_EQ(v.messages.str(), "replay finished after tick 0\n");
    EXPECT_FALSE(v.session->replaying());
}
