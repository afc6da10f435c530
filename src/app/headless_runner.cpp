// Headless runner: the game's session on a virtual clock, in the order of
// events of a run without a window.
#include "app/headless_runner.h"

#include "platform/stop_signals.h"
#include "platform/utf8_path.h"
#include "session/game_start.h"
#include "session/screenshot_file.h"
#include "session/session.h"

#include <exception>
#include <utility>

int run_headless(const Options& o, std::vector<InputEvent> events, RunOutputFiles& files,
                 std::ostream& err) {
    // From the start, so that no temporary output is left behind.
    catch_stop_signals();
    RepeatedErrors errors(error_lines_to(err), err);
    StartedGame game(errors, content_files_of(o));
    TForm1& form = game.form;
    form.show(0);
    if (!open_run_outputs(files, errors, err)) {
        return 1;
    }
    // Screenshots save what was last flipped: a frame that failed half-way
    // leaves the back surface as nobody saw it.
    PixelBuffer flipped = form.DXDraw1.surface();
    if (!o.screenshots.empty()) {
        form.DXDraw1.set_presenter([&flipped](const PixelBuffer& p) { flipped = p; });
    }
    // Each tick takes Timer1's interval of virtual time, shared evenly by
    // its frames.
    const std::int64_t tick_us = static_cast<std::int64_t>(form.Timer1.Interval) * 1000;
    SessionOutputs outputs;
    outputs.dump = files.dump.is_open() ? &files.dump : nullptr;
    outputs.errors = &err;
    outputs.last_flipped = &flipped;
    // The replay is moved, never copied: a long one is the run's largest data.
    GameSession session(form, std::move(events), outputs, 0, tick_us);
    int exit_code = 0;
    for (std::int64_t t = 0; t <= o.ticks && stop_signal() == 0; ++t) {
        if (t > 0) {
            session.run_tick();
        }
        for (int j = 0; j < o.frames_per_tick; ++j) {
            session.run_frame(t * tick_us + j * tick_us / o.frames_per_tick);
        }
        for (const ScreenshotRequest& s : o.screenshots) {
            if (s.tick != t) {
                continue;
            }
            try {
                save_png_file(flipped, utf8_path(s.path));
            } catch (const std::exception& e) {
                err << "towngame: " << e.what() << '\n';
                exit_code = 1;
            }
        }
        if (session.output_failed()) {
            exit_code = 1;
            break;
        }
    }
    if (!finish_run(session, errors, files, err)) {
        exit_code = 1;
    }
    return stop_signal() != 0 ? 128 + stop_signal() : exit_code;
}
