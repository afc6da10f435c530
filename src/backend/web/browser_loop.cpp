// The browser's message loop: the form on the page's canvas, and a
// GameSession driven from the page's animation frames by the real clock.
// Timer1's schedule is the time accumulator: at most one tick per frame,
// and after a stall the ticks go on from now, with no burst to catch up.
// While the page is hidden the game is paused: no ticks, no frames. Shown,
// every animation frame is a frame of the game, focused or not, counted by
// its frame rate but composed only when what it shows can change, unless
// the setting pause_unfocused is on (the start screen's box, or the menu). The
// page's settings are those of the settings file, kept in localStorage,
// read as the file is read and written by the options menu, which opens
// over the game as in the native window. A level dropped on the page, or
// chosen in the menu's Levels screen (those dropped before, which the page
// keeps in /levels), starts the game afresh on it. emscripten's main loop outlives main, so the
// page's run lives in static storage. Opened for a test (?test), the page
// runs no real-time ticks and has no menu, and the settings are the
// defaults, as in a headless run: the test starts the game under an input
// script and runs ticks in the headless run's order.
#include "app/settings_file.h"
#include "app/window_contract.h"
#include "app/window_loop.h"
#include "app/window_menu.h"
#include "backend/web/page.h"
#include "base/cp1252.h"
#include "input/key_actions.h"
#include "level_tools/level_troubles.h"
#include "platform/clock.h"
#include "platform/utf8_path.h"
#include "session/error_reports.h"
#include "session/game_start.h"
#include "session/running_game.h"
#include "session/state_line.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

// The page shows frames and the options menu, but has no window of its own
// to place, wait in or minimise.
static_assert(FrameWindow<BrowserPage>);
static_assert(OptionsMenuWindow<BrowserPage>);

namespace {

// Screenshots are saved here in the page's memory, then downloaded.
constexpr const char* ScreenshotFolder = "/screenshots";
// Levels dropped on the page or named by ?level= are written here
// (levels.js), and those dropped before are kept there (kept_levels.js).
constexpr const char* LevelsFolder = "/levels";
// The findings a level's message lists; the rest are counted.
constexpr std::size_t ShownFindings = 5;

// The menu's changes kept by the page, as SettingsSaves writes the file.
struct PageSettingsSaves {
    BrowserPage& page;
    void save(const std::vector<std::pair<std::string, std::string>>& changes) {
        page.store_settings(changes);
    }
};

// The page's kept settings, read as the settings file is; what is wrong
// with them is shown on the page, and the defaults are used instead. A flag
// of this run counts over them, as over the file.
Settings page_settings(BrowserPage& page, const WindowRun& ws) {
    std::ostringstream warnings;
    Settings s = parse_kept_settings(page.stored_settings(), "towngame.",
                                     "in the page's localStorage", warnings);
    for (const std::string& key : ws.from_flags) {
        if (const SettingRow* row = find_setting(key)) {
            row->apply(s, row->format(ws.settings));
        }
    }
    warnings << command_chord_warnings(s.bindings);
    warnings << double_binding_warnings(s.bindings);
    if (!warnings.str().empty()) {
        std::cerr << warnings.str();
        page.show_settings_problem(warnings.str());
    }
    return s;
}

// The page's whole run: the page, its settings and menu, and the game
// running on it; in test mode, what the test reads back.
struct PageRun {
    BrowserPage page{TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, "Form1"};
    RepeatedErrors errors{show_game_error_box, std::cerr};
    // The settings as the menu last left them; the defaults in test mode.
    Settings settings;
    std::unique_ptr<WindowMenu<BrowserPage>> menu;
    // Neither a test nor a replay opens the menu.
    bool menu_allowed = false;
    // The settings this run's flags gave.
    std::set<std::string> from_flags;
    PageSettingsSaves saves{page};
    // Test mode: the run's state lines and key events so far.
    std::ostringstream dump;
    std::ostringstream record;
    // The game on the canvas, made once the run knows its outputs: the
    // outputs of play, or a test's.
    std::optional<RunningGame> running;
    std::string shown_caption;
    // The level and dialogue line start-up reads.
    ContentFiles content;

    // The menu, closed, over a fresh game.
    void fresh_menu() {
        page.set_menu(std::nullopt);
        menu = std::make_unique<WindowMenu<BrowserPage>>(page, settings, from_flags, menu_allowed,
                                                         MenuHost::Page, LevelsFolder);
    }

    void show_caption() {
        if (running->form().Caption != shown_caption) {
            shown_caption = running->form().Caption;
            page.set_caption(cp1252_to_utf8(shown_caption));
        }
    }

    void deliver_page_events() {
        for (std::optional<WindowEvent> e = page.poll(); e; e = page.poll()) {
            if (menu && menu->take(*e, running->session(), running->form(), saves)) {
                settings = menu->settings();
                if (const std::optional<std::filesystem::path> chosen = menu->take_chosen()) {
                    page.level_chosen();
                    play_level(*chosen);
                }
                continue;
            }
            if (e->kind == WindowEvent::Kind::KeyDown) {
                page.show_game_key(e->key);
            }
            running->session().handle(*e);
            if (e->kind == WindowEvent::Kind::Screenshot) {
                page.offer_downloads(ScreenshotFolder);
            }
        }
    }

    void animation_frame() {
        if (const std::optional<bool> pause = page.pause_box_changed()) {
            settings.pause_unfocused = *pause;
            running->session().set_pause_unfocused(*pause);
            // The menu starts from it when it opens next.
            if (!menu->open()) {
                fresh_menu();
            }
        }
        deliver_page_events();
        if (page.hidden()) {
            return;
        }
        running->session().advance(monotonic_us(), page.has_focus() || !settings.pause_unfocused);
        page.show_ticks(running->session().ticks());
        show_caption();
    }

    // The game afresh on `content`, under `replay` when there is one; the
    // page composes a frame only when what it shows can change.
    void play(std::optional<std::vector<InputEvent>> replay) {
        running->play(content, std::move(replay));
        running->form().set_compose_on_change(true);
    }

    // What the game made of a level the player gave, shown on the page
    // when it plays an empty level instead or the level has errors or
    // warnings.
    void show_level_troubles() {
        const std::optional<std::filesystem::path> found = content.level.find();
        if (!found || found->parent_path() != LevelsFolder) {
            return;
        }
        const LevelTroubles troubles = level_troubles(content.level);
        if (troubles.findings.empty()) {
            return;
        }
        const std::string name = found->filename().string();
        std::string lines;
        for (std::size_t i = 0; i < troubles.findings.size() && i < ShownFindings; ++i) {
            lines += finding_text(name, troubles.findings[i]) + "\n";
        }
        if (troubles.findings.size() > ShownFindings) {
            lines += "and " + std::to_string(troubles.findings.size() - ShownFindings) + " more\n";
        }
        page.show_level_troubles(name, troubles.read_as_empty, lines);
    }

    // The game afresh on the level file at `path`, read as --level reads
    // one, or with none on the town; its errors are shown on the page.
    void play_level(const std::filesystem::path& path) {
        content.level = path.empty() ? ContentFiles{}.level : GameFile::given(path);
        play(std::nullopt);
        menu_allowed = !page.test_mode();
        // The fresh menu is closed, so nothing holds the new game.
        running->session().set_held(false);
        fresh_menu();
        show_caption();
        show_level_troubles();
    }

    std::int64_t tick_us() {
        return static_cast<std::int64_t>(running->form().Timer1.Interval) * 1000;
    }

    // The game on the page with the page's outputs on top of `outputs`:
    // screenshots of what the canvas shows, downloaded; their failures shown
    // on the page.
    void make_game(SessionOutputs outputs, std::int64_t (*clock)(), std::int64_t frame_period_us,
                   PlayerChoices first = {}) {
        std::error_code ec;
        std::filesystem::create_directories(ScreenshotFolder, ec);
        outputs.screenshot_folder = ScreenshotFolder;
        outputs.last_flipped = &page.last_picture();
        outputs.notice = show_game_error_box;
        running.emplace(page, errors, std::move(outputs), clock, frame_period_us, first);
    }

    // Test mode: a game on a clock that stands at 0, its frame slots a tick
    // apart, writing the state lines and key events the test reads; with the
    // defaults of a headless run.
    void make_test_game() {
        SessionOutputs outputs;
        outputs.dump = &dump;
        outputs.record = &record;
        outputs.messages = &std::cout;
        outputs.errors = &std::cerr;
        make_game(
            outputs, [] { return std::int64_t{0}; },
            static_cast<std::int64_t>(TTimer{}.Interval) * 1000);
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
        // The last test's game ends before its lines are dropped.
        running->end();
        dump.str("");
        record.str("");
        play(std::move(events));
        running->session().run_frame(0);
        show_caption();
        return "";
    }

    // Keys typed on the page since the last call are delivered after the
    // next tick, where a replay of the recording delivers them.
    std::string test_run(int ticks) {
        GameSession& session = running->session();
        for (int i = 0; i < ticks; ++i) {
            session.run_tick();
            deliver_page_events();
            session.run_frame(session.ticks() * tick_us());
        }
        show_caption();
        return dump.str() +
               state_line(session.ticks(), running->form().state(), running->form().Caption) + "\n";
    }
};

} // namespace

int run_window(const ContentFiles& content, std::optional<std::vector<InputEvent>> replay,
               SessionOutputs outputs, RunOutputFiles& /*files*/, const WindowRun& ws) {
    if (ws.watch) {
        std::cerr << "towngame: --watch is not in the browser build: a page has no files to "
                     "watch\n";
    }
    static PageRun run;
    run.content = content;
    run.from_flags = ws.from_flags;
    if (!run.page.test_mode()) {
        run.settings = page_settings(run.page, ws);
    }
    run.page.set_bindings(run.settings.bindings);
    run.menu_allowed = !run.page.test_mode() && !replay.has_value();
    run.fresh_menu();
    if (run.page.test_mode()) {
        run.make_test_game();
        const bool started = run.test_start("").empty();
        set_page_test_hooks(PageTestHooks{
            [](const std::string& script) { return run.test_start(script); },
            [](int ticks) { return run.test_run(ticks); }, [] { return run.record.str(); },
            []() -> const PixelBuffer& { return run.running->form().DXDraw1.surface(); }});
        return started ? 0 : 1;
    }
    // The record and state files are main's, gone when main returns; a page
    // has no command line to ask for them anyway.
    outputs.record = nullptr;
    outputs.dump = nullptr;
    run.make_game(outputs, monotonic_us, 0,
                  PlayerChoices{run.settings.pause_unfocused, run.settings.debug_texts});
    run.play(std::move(replay));
    // The page starts from the player's key or tap, which may ask for full
    // screen.
    if (run.settings.fullscreen != run.page.fullscreen()) {
        run.page.toggle_fullscreen();
    }
    run.show_caption();
    run.show_level_troubles();
    set_page_level_hook([](const std::string& path) { run.play_level(utf8_path(path)); });
    run_page_frames([] { run.animation_frame(); });
    return 0;
}
