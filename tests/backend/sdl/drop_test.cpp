// A file dropped on the SDL window: the window hands its path on (of
// several, the first), and the window's loop starts the game afresh on it,
// the overlay (and the messages) saying the level's first errors; so does a
// level chosen on the options menu's Levels screen, and the town again. Runs under SDL's dummy
// video driver, in the source folder, where the town's pictures and data are.
#include "app/window_session_loop.h"
#include "backend/sdl/sdl_window.h"
#include "session/input_script.h"
#include "session/state_line.h"
#include "state/virtual_keys.h"
#include "support/mini_json.h"
#include "support/pushed_events.h"
#include "support/read_file.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The window's loop from start-up on the town, with `before` done once the
// window is made; its state lines, and what it said.
struct LoopRun {
    std::vector<std::string> lines;
    std::string said;
    int exit_code = -1;
};

template <class Before>
LoopRun run_loop(const test_files::TempFolder& folder, Before before, WindowRun ws = {},
                 const std::filesystem::path& record = {}) {
    pushed_events::use_dummy_video();
    std::vector<std::string> boxes;
    std::ostringstream log;
    RepeatedErrors errors([&](const std::string& m) { boxes.push_back(m); }, log);
    const ContentFiles town;
    auto game = std::make_unique<StartedGame>(errors, town);
    SdlWindow window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, "towngame");
    before(window);
    RunOutputFiles files;
    files.dump_path = folder.path() / "state.jsonl";
    files.record_path = record;
    SessionOutputs outputs;
    outputs.messages = &log;
    outputs.errors = &log;
    LoopRun r;
    r.exit_code =
        play_in_window(window, town, std::move(game), std::nullopt, outputs, files, ws, errors);
    r.lines = text_lines(test_files::read_file(files.dump_path));
    r.said = log.str();
    return r;
}

double field(const std::string& line, const char* name) {
    return mini_json::parse(line).at(name).number;
}

// Each game's start: the player's place in its first state line.
std::vector<std::string> starts(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (field(line, "tick") == 0) {
            out.push_back(std::to_string(static_cast<int>(field(line, "PlayerX"))) + "," +
                          std::to_string(static_cast<int>(field(line, "PlayerY"))));
        }
    }
    return out;
}

void tap(std::uint32_t window, std::initializer_list<SDL_Keycode> keys) {
    for (const SDL_Keycode key : keys) {
        pushed_events::key(window, key, true);
        pushed_events::key(window, key, false);
    }
}

} // namespace

TEST(DroppedFile, TheWindowHandsOnItsPath) {
    pushed_events::use_dummy_video();
    SdlWindow window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, "towngame");
    const std::string path = "/tmp/mein Level \xC3\xBC.ini";
    // Of several files the first, as on the page; a drop after it counts.
    pushed_events::drop_files(window.id(), {path.c_str(), "/tmp/second.ini"});
    pushed_events::drop_files(window.id(), {"/tmp/third.tmj"});
    for (const std::string& expected : {path, std::string("/tmp/third.tmj")}) {
        const std::optional<WindowEvent> e = window.poll();
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind, WindowEvent::Kind::DropFile);
        EXPECT_EQ(window.take_dropped(), expected);
    }
    EXPECT_FALSE(window.poll().has_value());
    EXPECT_EQ(window.take_dropped(), "");
}

TEST(DroppedFile, PlaysTheLevelInTheSameWindowAndSaysItsErrors) {
    const test_files::TempFolder folder;
    folder.write("start.ini", "[Allg]\npos_x=123\npos_y=45\n");
    // Two stones of a type without a picture and one too many: errors.
    folder.write("broken.ini",
                 "[Allg]\npos_x=77\npos_y=66\n[Stone]\nX1=2\nY1=2\nT1=99\nX2=4\nY2=2\nT2=99\n"
                 "X3=6\nY3=2\nT3=99\n");
    const LoopRun clean = run_loop(folder, [&](SdlWindow& w) {
        pushed_events::drop_files(w.id(), {(folder.path() / "start.ini").string().c_str()});
        pushed_events::quit();
    });
    ASSERT_EQ(clean.exit_code, 0) << clean.said;
    ASSERT_GE(clean.lines.size(), 2U);
    // The town's first line, then the dropped level's from its own start.
    EXPECT_NE(field(clean.lines.front(), "PlayerX"), 123);
    EXPECT_EQ(field(clean.lines.back(), "PlayerX"), 123);
    EXPECT_EQ(field(clean.lines.back(), "PlayerY"), 45);
    EXPECT_EQ(field(clean.lines.back(), "tick"), 0);
    EXPECT_EQ(clean.said.find("error"), std::string::npos) << clean.said;

    const LoopRun broken = run_loop(folder, [&](SdlWindow& w) {
        pushed_events::drop_files(w.id(), {(folder.path() / "broken.ini").string().c_str()});
        pushed_events::quit();
    });
    EXPECT_EQ(field(broken.lines.back(), "PlayerX"), 77);
    const std::vector<std::string> said = text_lines(broken.said);
    ASSERT_GE(said.size(), 3U) << broken.said;
    EXPECT_EQ(said[0].rfind("towngame: broken.ini:7: error: stone 1: type 99", 0), 0U) << said[0];
    EXPECT_EQ(said[1].rfind("towngame: broken.ini:10: error: stone 2: type 99", 0), 0U) << said[1];
    EXPECT_EQ(said[2], "towngame: and 1 more error: towngame --check-level broken.ini lists them");
}

TEST(DroppedFile, ARecordingKeepsTheGameBeforeItAndSaysSo) {
    const test_files::TempFolder folder;
    folder.write("start.ini", "[Allg]\npos_x=123\npos_y=45\n");
    const std::filesystem::path record = folder.path() / "run.txt";
    const LoopRun r = run_loop(
        folder,
        [&](SdlWindow& w) {
            tap(w.id(), {SDLK_RIGHT});
            pushed_events::drop_files(w.id(), {(folder.path() / "start.ini").string().c_str()});
            tap(w.id(), {SDLK_LEFT});
            pushed_events::quit();
        },
        {}, record);
    ASSERT_EQ(r.exit_code, 0) << r.said;
    ASSERT_EQ(starts(r.lines).size(), 2U) << r.said;
    // The first game's key, whose replay starts it again; none of the
    // second game's, whose ticks begin at 0 again.
    std::istringstream recorded(test_files::read_file(record));
    const std::vector<InputEvent> events = parse_input(recorded, "run.txt");
    ASSERT_EQ(events.size(), 2U) << test_files::read_file(record);
    EXPECT_EQ(events[0].key, VkRight);
    EXPECT_NE(r.said.find("towngame: the recording in " + record.string() +
                          " ends with the level before: a replay plays one level from its start"),
              std::string::npos)
        << r.said;
}

TEST(LevelsScreen, PlaysTheLevelChosenAndThenTheTownAgain) {
    const test_files::TempFolder folder;
    folder.write("levels\\start.ini", "[Allg]\npos_x=123\npos_y=45\n");
    WindowRun ws;
    ws.levels_folder = folder.path() / "levels";
    const LoopRun r = run_loop(
        folder,
        [&](SdlWindow& w) {
            // Levels, its first file; then Levels, "Play the town again".
            tap(w.id(), {SDLK_ESCAPE, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_RETURN});
            tap(w.id(), {SDLK_ESCAPE, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_DOWN,
                         SDLK_RETURN});
            pushed_events::quit();
        },
        ws);
    ASSERT_EQ(r.exit_code, 0) << r.said;
    const std::vector<std::string> games = starts(r.lines);
    ASSERT_EQ(games.size(), 3U) << r.said;
    EXPECT_EQ(games[1], "123,45");
    EXPECT_EQ(games[2], games[0]) << "the town again, from its own start";
    EXPECT_NE(games[0], games[1]);
    // Neither the town nor a level without errors says anything.
    EXPECT_EQ(r.said, "");
}
