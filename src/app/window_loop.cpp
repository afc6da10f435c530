// The message loop of the windowed game.
#include "app/window_loop.h"

#include "app/error_reports.h"
#include "app/main_form.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/error_box.h"
#include "platform/form_window.h"

#include <algorithm>
#include <iostream>

namespace {

constexpr const char* ApplicationTitle = "towngame";
// How long a message stays over the picture.
constexpr std::int64_t OverlayUs = 4'000'000;

} // namespace

int run_window(std::optional<std::vector<InputEvent>> replay, SessionOutputs outputs,
               RunOutputFiles& files) {
    // Declared before the form, whose callback refers to it, so it is destroyed after the form.
    RepeatedErrors errors(
        [](const std::string& message) { show_error_box(ApplicationTitle, message); }, std::cerr);
    // Without a display the game stops before start-up shows any box.
    FormWindow::check_display();
    GameState state;
    TForm1 form(state, [&errors](const std::string& message) { errors.report(message); });
    FormWindow window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, cp1252_to_utf8(form.Caption));
    try {
        // The output files are opened after the window is made, so a start that throws before this
        // point leaves them unopened.
        files.open();
    } catch (const OutputError& e) {
        errors.finish();
        std::cerr << "towngame: " << e.what() << '\n';
        return 1;
    }
    // A null pointer tells the session that this output was not asked for.
    outputs.record = files.record.is_open() ? &files.record : nullptr;
    outputs.dump = files.dump.is_open() ? &files.dump : nullptr;
    outputs.shown = &window.last_picture();
    outputs.notice = [&window](const std::string& text) {
        window.show_overlay(text, monotonic_us() + OverlayUs);
    };
    // Set before form.show, so that a frame drawn there already reaches the window.
    form.DXDraw1.set_presenter([&window](const PixelBuffer& p) { window.present(p); });
    window.show();
    form.show(monotonic_us());

    // At 60 Hz this is 16,666 microseconds. The lower bound of 1 keeps a window that reports a
    // rate of 0 from causing a division by zero.
    const std::int64_t frame_period = 1'000'000 / std::max(1, window.refresh_rate_hz());
    GameSession session(form, std::move(replay), outputs, monotonic_us(), frame_period);
    std::string shown_caption = form.Caption;

    while (session.running()) {
        // Sleep in the event wait until whichever comes first: an event, the
        // next tick, or the next frame slot while frames run.
        const std::int64_t wait_us = session.next_due_us(window.has_focus()) - monotonic_us();
        // A tick due in 16,666 microseconds gives a wait of 16 ms; one that is overdue or less
        // than 1 ms away gives 0, and the loop polls without sleeping. The cap of 100 ms has the
        // loop look at the clock and the focus again even when nothing is due for long.
        const int timeout_ms = static_cast<int>(std::clamp<std::int64_t>(wait_us / 1000, 0, 100));
        std::optional<WindowEvent> e = timeout_ms > 0 ? window.wait(timeout_ms) : window.poll();
        // Whatever else is queued is taken before the game advances, unless an event ends the
        // session.
        for (; e && session.running(); e = window.poll()) {
            session.handle(*e);
        }
        session.advance(monotonic_us(), window.has_focus());
        if (form.Caption != shown_caption) {
            shown_caption = form.Caption;
            window.set_caption(cp1252_to_utf8(shown_caption));
        }
    }
    // The session holds pointers to the record and dump streams, so it finishes before they are
    // closed.
    session.finish();
    errors.finish();
    const std::string closing = files.close();
    if (!closing.empty()) {
        std::cerr << "towngame: " << closing << '\n';
    }
    // An output that failed during play and one that failed on closing both give exit code 1.
    return session.output_failed() || !closing.empty() ? 1 : 0;
}
