// The message loop of the windowed game.
#include "app/window_loop.h"

#include "app/main_form.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/error_box.h"
#include "platform/form_window.h"
#include "platform/message_timer.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

constexpr const char* ApplicationTitle = "towngame";

} // namespace

int run_window(const Options&, const std::vector<InputEvent>&) {
    GameState state;
    TForm1 form(state, [](const std::string& message) {
        show_error_box(ApplicationTitle, message);
    });
    FormWindow window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, cp1252_to_utf8(form.Caption));
    form.DXDraw1.set_presenter([&window](const PixelBuffer& p) { window.present(p); });
    window.show();
    form.show(monotonic_us());

    MessageTimer timer1(static_cast<std::int64_t>(form.Timer1.Interval) * 1000, monotonic_us());
    const std::int64_t frame_period = 1'000'000 / std::max(1, window.refresh_rate_hz());
    std::int64_t next_frame = monotonic_us();
    std::string shown_caption = form.Caption;
    bool running = true;

    while (running) {
        const std::int64_t now = monotonic_us();
        const bool frames = form.DXTimer1.Enabled && window.has_focus();
        // Sleep in the event wait until whichever comes first: the next tick,
        // or the next frame slot while frames run.
        std::int64_t wake = timer1.next_due_us();
        if (frames) {
            wake = std::min(wake, next_frame);
        }
        const int timeout_ms = static_cast<int>(std::clamp<std::int64_t>((wake - now) / 1000, 0, 100));
        std::optional<WindowEvent> e = timeout_ms > 0 ? window.wait(timeout_ms) : window.poll();
        while (e) {
            switch (e->kind) {
            case WindowEvent::Kind::Quit:
                running = false;
                break;
            case WindowEvent::Kind::KeyDown:
                form.dispatch([&] { form.FormKeyDown(e->key); });
                break;
            case WindowEvent::Kind::KeyUp:
                form.dispatch([&] { form.FormKeyUp(e->key); });
                break;
            case WindowEvent::Kind::FocusGained:
            case WindowEvent::Kind::FocusLost:
                break;
            }
            e = window.poll();
        }
        if (!running) {
            break;
        }
        if (form.Timer1.Enabled && timer1.due(monotonic_us())) {
            form.dispatch([&] { form.Timer1Timer(); });
        }
        const std::int64_t frame_now = monotonic_us();
        if (form.DXTimer1.Enabled && window.has_focus() && frame_now >= next_frame) {
            form.dispatch([&] { form.DXTimer1Timer(frame_now); });
            // The flip's vertical-blank wait paces frames where the renderer
            // offers it; the slot keeps a core idle where it does not.
            next_frame = std::max(next_frame + frame_period, monotonic_us());
        }
        if (form.Caption != shown_caption) {
            shown_caption = form.Caption;
            window.set_caption(cp1252_to_utf8(shown_caption));
        }
    }
    return 0;
}
