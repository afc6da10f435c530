// The message loop of the windowed game.
#include "app/window_loop.h"

#include "app/main_form.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/error_box.h"
#include "platform/form_window.h"

#include <algorithm>

namespace {

constexpr const char* ApplicationTitle = "towngame";

} // namespace

int run_window(const ContentFiles& files, std::optional<std::vector<InputEvent>> replay,
               const SessionOutputs& outputs) {
    GameState state;
    TForm1 form(
        state, [](const std::string& message) { show_error_box(ApplicationTitle, message); },
        files);
    FormWindow window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, cp1252_to_utf8(form.Caption));
    form.DXDraw1.set_presenter([&window](const PixelBuffer& p) { window.present(p); });
    window.show();
    form.show(monotonic_us());

    const std::int64_t frame_period = 1'000'000 / std::max(1, window.refresh_rate_hz());
    GameSession session(form, std::move(replay), outputs, monotonic_us(), frame_period);
    std::string shown_caption = form.Caption;

    while (session.running()) {
        // Sleep in the event wait until whichever comes first: an event, the
        // next tick, or the next frame slot while frames run.
        const std::int64_t wait_us = session.next_due_us(window.has_focus()) - monotonic_us();
        const int timeout_ms = static_cast<int>(std::clamp<std::int64_t>(wait_us / 1000, 0, 100));
        std::optional<WindowEvent> e = timeout_ms > 0 ? window.wait(timeout_ms) : window.poll();
        for (; e && session.running(); e = window.poll()) {
            session.handle(*e);
        }
        session.advance(monotonic_us(), window.has_focus());
        if (form.Caption != shown_caption) {
            shown_caption = form.Caption;
            window.set_caption(cp1252_to_utf8(shown_caption));
        }
    }
    session.finish();
    return 0;
}
