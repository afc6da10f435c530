// The windowed game's message loop, the same for every native window: the
// run's outputs opened once the window is up, the session fed with the
// window's events and the real clock, sleeping in the window's wait until
// the next tick or frame, and what the player changed written back. A
// backend makes its window and calls play_in_window; Window has the SDL
// window's interface (present, poll, wait, has_focus, minimized,
// set_overlay, set_caption, fullscreen, position, display,
// refresh_rate_hz, show, last_picture).
#pragma once

#include "app/game_start.h"
#include "app/settings_file.h"
#include "app/window_loop.h"
#include "base/cp1252.h"
#include "platform/clock.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

// The window's opening settings: Config has the fields of the SDL window's
// WindowConfig.
template <class Config> Config window_config(const Settings& s) {
    Config c;
    c.scale = s.scale;
    c.scale_factor = s.scale_factor;
    c.fullscreen = s.fullscreen;
    c.centered = s.centered;
    c.x = s.x;
    c.y = s.y;
    c.display = s.display;
    c.bindings = s.bindings;
    return c;
}

// Writes `changes` to the settings file, when there is one.
void save_window_settings(const WindowSettings& ws,
                          const std::vector<std::pair<std::string, std::string>>& changes);

// Where a window is: its monitor and its place from that monitor's corner.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int display = 0;
    bool operator==(const WindowPlace&) const = default;
};

template <class Window> WindowPlace place_of(const Window& window) {
    WindowPlace p;
    window.position(p.x, p.y);
    p.display = window.display();
    return p;
}

// Runs the started game in `window` until it closes; the exit code (1 when
// an output failed).
template <class Window>
int play_in_window(Window& window, StartedGame& game, std::optional<std::vector<InputEvent>> replay,
                   SessionOutputs outputs, RunOutputFiles& files, const WindowSettings& ws,
                   RepeatedErrors& errors) {
    TForm1& form = game.form;
    if (!open_run_outputs(files, errors, std::cerr)) {
        return 1;
    }
    outputs.record = files.record.is_open() ? &files.record : nullptr;
    outputs.dump = files.dump.is_open() ? &files.dump : nullptr;
    outputs.shown = &window.last_picture();
    form.DXDraw1.set_presenter([&window](const PixelBuffer& p) { window.present(p); });
    window.show();
    const WindowPlace opened = place_of(window);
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
            save_window_settings(ws, {{"fullscreen", fullscreen ? "true" : "false"}});
        }
    }
    // With remember_window, where the window closed, when the player moved
    // it from where it opened.
    const WindowPlace closed = place_of(window);
    if (ws.settings.remember_window && !window.fullscreen() && !(closed == opened)) {
        save_window_settings(ws, closing_place(ws.settings, closed.x, closed.y, closed.display));
    }
    return finish_run(session, errors, files, std::cerr) ? 0 : 1;
}
