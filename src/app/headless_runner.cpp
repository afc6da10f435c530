// Headless runner: the game's session on a virtual clock, in the order of
// events of a run without a window.
#include "app/headless_runner.h"

#include "app/main_form.h"
#include "app/session.h"
#include "platform/error_box.h"
#include "platform/png_file.h"

#include <exception>

int run_headless(const Options& o, const std::vector<InputEvent>& events, std::ostream* dump,
                 std::ostream& err) {
    GameState state;
    TForm1 form(state, [&err](const std::string& message) {
        err << "error: " << error_box_text(message) << '\n';
    });
    form.show(0);
    // Each tick takes Timer1's interval of virtual time, shared evenly by
    // its frames.
    const std::int64_t tick_us = static_cast<std::int64_t>(form.Timer1.Interval) * 1000;
    SessionOutputs outputs;
    outputs.dump = dump;
    outputs.errors = &err;
    GameSession session(form, events, outputs, 0, tick_us);
    int exit_code = 0;
    for (std::int64_t t = 0; t <= o.ticks; ++t) {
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
                save_png(form.DXDraw1.surface(), s.path);
            } catch (const std::exception& e) {
                err << "towngame: " << e.what() << '\n';
                exit_code = 1;
            }
        }
    }
    session.finish();
    return exit_code;
}
