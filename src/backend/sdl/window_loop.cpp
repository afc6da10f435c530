// The message loop of the windowed game.
#include "app/window_loop.h"

#include "app/game_start.h"
#include "app/settings_file.h"
#include "backend/sdl/sdl_window.h"
#include "base/cp1252.h"
#include "platform/clock.h"
#include "platform/stop_signals.h"

#include <algorithm>
#include <iostream>

namespace {

WindowConfig window_config(const Settings& s) {
    WindowConfig c;
    c.scale = s.scale;
    c.scale_factor = s.scale_factor;
    c.fullscreen = s.fullscreen;
    c.maximised = s.maximised;
    c.centered = s.centered;
    c.x = s.x;
    c.y = s.y;
    c.display = s.display;
    c.bindings = s.bindings;
    return c;
}

void save(const WindowSettings& ws, const std::vector<std::pair<std::string, std::string>>& c) {
    if (!ws.file || c.empty()) {
        return;
    }
    if (const std::string failed = save_settings(*ws.file, c); !failed.empty()) {
        std::cerr << "towngame: " << failed << '\n';
    }
}

struct Place {
    int x = 0;
    int y = 0;
    int display = 0;
    bool operator==(const Place&) const = default;
};

Place place_of(const SdlWindow& window) {
    Place p;
    window.position(p.x, p.y);
    p.display = window.display();
    return p;
}

Place opened_place(const SdlWindow& window) {
    Place p;
    window.opened_position(p.x, p.y);
    p.display = window.display();
    return p;
}

// With remember_window, where the window closed, when the player moved it
// from where it opened, and whether it was maximised. A maximised window
// keeps the place it is put back to.
void remember_place(const WindowSettings& ws, const SdlWindow& window, const Place& opened) {
    if (!ws.settings.remember_window || window.fullscreen()) {
        return;
    }
    std::vector<std::pair<std::string, std::string>> changes;
    const bool maximised = window.maximised();
    if (maximised != ws.settings.maximised) {
        changes.emplace_back("maximised", maximised ? "true" : "false");
    }
    if (const Place closed = place_of(window); !maximised && closed != opened) {
        for (auto& change : closing_place(ws.settings, closed.x, closed.y, closed.display)) {
            changes.push_back(std::move(change));
        }
    }
    save(ws, changes);
}

} // namespace

int run_window(const ContentFiles& content, std::optional<std::vector<InputEvent>> replay,
               SessionOutputs outputs, RunOutputFiles& files, const WindowSettings& ws) {
    RepeatedErrors errors(show_game_error_box, std::cerr);
    // Without a display the game stops before start-up shows any box. The
    // video started here is the window's: SDL starts it once. Start-up still
    // ends at SIGINT and SIGTERM, also behind an error box: SDL's handlers,
    // which turn them into a quit for the message loop, come in after it.
    const StopSignalHandling without_sdl;
    const SdlVideo video;
    const StopSignalHandling with_sdl;
    without_sdl.put_back();
    StartedGame game(errors, content);
    with_sdl.put_back();
    TForm1& form = game.form;
    SdlWindow window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, cp1252_to_utf8(form.Caption),
                     window_config(ws.settings));
    if (!open_run_outputs(files, errors, std::cerr)) {
        return 1;
    }
    outputs.record = files.record.is_open() ? &files.record : nullptr;
    outputs.dump = files.dump.is_open() ? &files.dump : nullptr;
    outputs.shown = &window.last_picture();
    form.DXDraw1.set_presenter([&window](const PixelBuffer& p) { window.present(p); });
    window.show();
    if (!window.placement_note().empty()) {
        std::cerr << "towngame: " << window.placement_note() << '\n';
    }
    const Place opened = opened_place(window);
    form.show(monotonic_us());

    const std::int64_t frame_period = 1'000'000 / std::max(1, window.refresh_rate_hz());
    GameSession session(form, std::move(replay), outputs, monotonic_us(), frame_period);
    session.set_pause_unfocused(ws.settings.pause_unfocused);
    std::string shown_caption = form.Caption;
    bool fullscreen = window.fullscreen();

    while (session.running()) {
        // Sleep in the event wait until whichever comes first: an event, the
        // next tick, or the next frame slot while frames run. Rounded up to
        // whole milliseconds: the last part of one is slept, not spun.
        const std::int64_t wait_us = session.next_due_us(window.has_focus()) - monotonic_us();
        const int timeout_ms =
            static_cast<int>(std::clamp<std::int64_t>((wait_us + 999) / 1000, 0, 100));
        std::optional<WindowEvent> e = timeout_ms > 0 ? window.wait(timeout_ms) : window.poll();
        for (; e && session.running(); e = window.poll()) {
            session.handle(*e);
        }
        session.advance(monotonic_us(), window.has_focus(), window.minimized());
        window.set_overlay(session.overlay_lines());
        if (form.Caption != shown_caption) {
            shown_caption = form.Caption;
            window.set_caption(cp1252_to_utf8(shown_caption));
        }
        if (window.fullscreen() != fullscreen) {
            fullscreen = window.fullscreen();
            save(ws, {{"fullscreen", fullscreen ? "true" : "false"}});
        }
    }
    remember_place(ws, window, opened);
    return finish_run(session, errors, files, std::cerr) ? 0 : 1;
}
