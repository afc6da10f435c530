// Headless runner: the order of events of a run without a window.
#include "app/headless_runner.h"

#include "app/main_form.h"
#include "app/state_line.h"
#include "platform/error_box.h"
#include "platform/png_file.h"

#include <exception>

namespace {

constexpr std::int64_t TickUs = 100'000;

} // namespace

int run_headless(const Options& o, const std::vector<InputEvent>& events, std::ostream* dump,
                 std::ostream& err) {
    GameState state;
    TForm1 form(state, [&err](const std::string& message) {
        err << "error: " << error_box_text(message) << '\n';
    });
    form.show(0);
    int exit_code = 0;
    std::size_t next_event = 0;
    for (std::int64_t t = 0; t <= o.ticks; ++t) {
        if (t > 0) {
            form.dispatch([&] { form.Timer1Timer(); });
        }
        while (next_event < events.size() && events[next_event].tick <= t) {
            const InputEvent& e = events[next_event++];
            if (e.tick < t) {
                continue;
            }
            form.dispatch_key(e.down, e.key);
        }
        for (int j = 0; j < o.frames_per_tick; ++j) {
            const std::int64_t now = t * TickUs + j * TickUs / o.frames_per_tick;
            form.dispatch([&] { form.DXTimer1Timer(now); });
        }
        if (dump != nullptr) {
            *dump << state_line(t, state, form.Caption) << '\n';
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
    if (dump != nullptr) {
        dump->flush();
    }
    return exit_code;
}
