// The browser's message loop: the form on the page's canvas, and a
// GameSession driven from the page's animation frames by the real clock.
// Timer1's schedule is the time accumulator: at most one tick per frame,
// and after a stall the ticks go on from now, with no burst to catch up.
// While the page is hidden the game is paused: no ticks, no frames. Shown,
// a frame is drawn on every animation frame, focused or not, unless the
// page's "pause while another window has the focus" box is ticked, which is
// the window's pause_unfocused. A level dropped on the page starts afresh
// on it. emscripten's main loop outlives main, so the game lives in static
// storage. Opened for a test (?test), the page runs no real-time ticks: the
// test starts the game under an input script and runs ticks in the headless
// run's order.
#include "app/error_reports.h"
#include "app/game_start.h"
#include "app/state_line.h"
#include "app/window_loop.h"
#include "backend/web/page.h"
#include "base/cp1252.h"
#include "input/key_actions.h"
#include "platform/clock.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <system_error>

namespace {

// Screenshots are saved here in the page's memory, then downloaded.
constexpr const char* ScreenshotFolder = "/screenshots";

struct BrowserGame {
    BrowserPage page{TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, "Form1"};
    RepeatedErrors errors{show_game_error_box, std::cerr};
    std::unique_ptr<StartedGame> started;
    std::unique_ptr<GameSession> session;
    std::string shown_caption;
    // The level and dialogue line start-up reads.
    ContentFiles content;
    // Test mode: the run's state lines and key events so far.
    std::ostringstream dump;
    std::ostringstream record;

    // A fresh game shown at `now_us`.
    void start_form(std::int64_t now_us) {
        session.reset();
        started.reset();
        started = std::make_unique<StartedGame>(errors, content);
        started->form.DXDraw1.set_presenter([this](const PixelBuffer& p) { page.present(p); });
        started->form.show(now_us);
    }

    // The page's outputs on top of `outputs`: screenshots of what the canvas
    // shows, downloaded; their failures shown on the page.
    SessionOutputs page_outputs(SessionOutputs outputs) {
        std::error_code ec;
        std::filesystem::create_directories(ScreenshotFolder, ec);
        outputs.screenshot_folder = ScreenshotFolder;
        outputs.shown = &page.last_picture();
        outputs.notice = show_game_error_box;
        return outputs;
    }

    void show_caption() {
        if (started->form.Caption != shown_caption) {
            shown_caption = started->form.Caption;
            page.set_caption(cp1252_to_utf8(shown_caption));
        }
    }

    void deliver_page_events() {
        for (std::optional<WindowEvent> e = page.poll(); e; e = page.poll()) {
            session->handle(*e);
            if (e->kind == WindowEvent::Kind::Screenshot) {
                page.offer_downloads(ScreenshotFolder);
            }
        }
    }

    void animation_frame() {
        deliver_page_events();
        if (page.hidden()) {
            return;
        }
        const bool pause = page.pause_unfocused();
        session->set_pause_unfocused(pause);
        session->advance(monotonic_us(), page.has_focus() || !pause);
        page.show_ticks(session->ticks());
        show_caption();
    }

    // The game afresh on the level file at `path`, read as --level reads
    // one; its errors are shown on the page.
    void play_level(const std::string& path, const SessionOutputs& outputs) {
        content.level = GameFile::given(path);
        start_form(monotonic_us());
        session = std::make_unique<GameSession>(started->form, std::nullopt, page_outputs(outputs),
                                                monotonic_us(), 0);
        show_caption();
    }

    // The game's action keys the page keeps from the browser, and those of
    // the touch controls.
    void give_page_keys() {
        std::vector<std::uint16_t> own;
        for (const Action a : all_actions()) {
            if (const std::uint16_t vk = action_virtual_key(a); vk != 0) {
                own.push_back(vk);
            }
        }
        page.set_keys(own, {action_virtual_key(Action::Up), action_virtual_key(Action::Down),
                            action_virtual_key(Action::Left), action_virtual_key(Action::Right),
                            action_virtual_key(Action::Jump), action_virtual_key(Action::Punch)});
    }

    std::int64_t tick_us() const {
        return static_cast<std::int64_t>(started->form.Timer1.Interval) * 1000;
    }

    std::string test_start(const std::string& script) {
        std::optional<std::vector<InputEvent>> events;
        if (!script.empty()) {
            std::istringstream in(script);
            try {
                events = parse_input(in, "the test's input script");
            } catch (const InputFileError& e) {
                return e.what();
            }
        }
        start_form(0);
        dump.str("");
        record.str("");
        SessionOutputs outputs;
        outputs.dump = &dump;
        outputs.record = &record;
        outputs.messages = &std::cout;
        outputs.errors = &std::cerr;
        session = std::make_unique<GameSession>(started->form, std::move(events),
                                                page_outputs(outputs), 0, tick_us());
        session->run_frame(0);
        show_caption();
        return "";
    }

    // Keys typed on the page since the last call are delivered after the
    // next tick, where a replay of the recording delivers them.
    std::string test_run(int ticks) {
        if (!session) {
            return "";
        }
        for (int i = 0; i < ticks; ++i) {
            session->run_tick();
            deliver_page_events();
            session->run_frame(session->ticks() * tick_us());
        }
        show_caption();
        return dump.str() + state_line(session->ticks(), started->state, started->form.Caption) +
               "\n";
    }
};

} // namespace

int run_window(const ContentFiles& content, std::optional<std::vector<InputEvent>> replay,
               SessionOutputs outputs, RunOutputFiles& /*files*/, const WindowSettings& ws) {
    if (ws.watch) {
        std::cerr << "towngame: --watch is not in the browser build: a page has no files to "
                     "watch\n";
    }
    static BrowserGame game;
    game.content = content;
    game.give_page_keys();
    if (game.page.test_mode()) {
        set_page_test_hooks(PageTestHooks{
            [](const std::string& script) { return game.test_start(script); },
            [](int ticks) { return game.test_run(ticks); }, [] { return game.record.str(); },
            []() -> const PixelBuffer& { return game.started->form.DXDraw1.surface(); }});
        return game.test_start("").empty() ? 0 : 1;
    }
    // The record and state files are main's, gone when main returns; a page
    // has no command line to ask for them anyway.
    outputs.record = nullptr;
    outputs.dump = nullptr;
    game.start_form(monotonic_us());
    game.session = std::make_unique<GameSession>(game.started->form, std::move(replay),
                                                 game.page_outputs(outputs), monotonic_us(), 0);
    game.show_caption();
    static SessionOutputs level_outputs;
    level_outputs = outputs;
    set_page_level_hook([](const std::string& path) { game.play_level(path, level_outputs); });
    run_page_frames([] { game.animation_frame(); });
    return 0;
}
