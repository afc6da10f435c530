// What the game's loops ask of a window, in one place: GameWindow for the
// native windows' message loop (app/window_session_loop.h), FrameWindow for
// the part of it the browser's page has too, and OptionsMenuWindow for the
// options menu's part in a loop (app/window_menu.h). Each backend's loop
// file checks its window against them.
#pragma once

#include "backend/common/menu_page.h"
#include "backend/common/picture_placement.h"
#include "backend/common/window_event.h"
#include "base/pixel_buffer.h"
#include "input/key_bindings.h"

#include <concepts>
#include <optional>
#include <string>
#include <vector>

// What every loop shows the game in and takes its events from, the page's
// too.
template <class Window>
concept FrameWindow = requires(Window& w, const Window& cw, const PixelBuffer& picture,
                               const std::string& caption) {
    // The caption in UTF-8; a title bar may cut a long one.
    w.set_caption(caption);
    // Shows the picture; one equal to the one shown last is not shown again.
    w.present(picture);
    // Shows the second picture for the first: the same frame drawn for the
    // player alone (without the debug lines); the first stays what
    // screenshots save.
    w.present(picture, picture);
    // The picture last presented (black before the first), without the
    // overlay and the menu: what screenshots save. It stays in one place
    // for as long as the window does.
    { cw.last_picture() } -> std::same_as<const PixelBuffer&>;
    // The next event, without waiting. Keys and controllers go through the
    // input router (backend/common/input_router.h): the window's own keys
    // never come as keys, and the full-screen command is carried out on
    // the way.
    { w.poll() } -> std::same_as<std::optional<WindowEvent>>;
    // True while the window has the keyboard focus.
    { cw.has_focus() } -> std::convertible_to<bool>;
    // Full screen, on or off (the full-screen binding).
    { cw.fullscreen() } -> std::convertible_to<bool>;
};

// What the native windows' message loop asks of its window besides.
template <class Window>
concept GameWindow = FrameWindow<Window> &&
    requires(Window& w, const Window& cw, const std::vector<std::string>& lines, int timeout_ms,
             int& x, int& y) {
    // Shows the window, which is made hidden.
    w.show();
    // Why the window opened at a lower scale or elsewhere than asked
    // (one line), or empty.
    { cw.placement_note() } -> std::convertible_to<const std::string&>;
    // Lines drawn over the bottom of the shown picture (none when
    // empty); the picture is shown again with them at once.
    w.set_overlay(lines);
    // The next event, waiting up to `timeout_ms` for one.
    { w.wait(timeout_ms) } -> std::same_as<std::optional<WindowEvent>>;
    { cw.minimized() } -> std::convertible_to<bool>;
    { cw.maximised() } -> std::convertible_to<bool>;
    // Refresh rate of the window's display (60 when unknown).
    { cw.refresh_rate_hz() } -> std::convertible_to<int>;
    // The monitor the window is on, and its place from that monitor's
    // top-left corner: where its frame starts, the place that opens the
    // window there again.
    { cw.display() } -> std::convertible_to<int>;
    cw.position(x, y);
    // Where the window was put when it opened, as position() tells it.
    cw.opened_position(x, y);
    // The file (UTF-8) of the oldest DropFile event not yet asked about.
    { w.take_dropped() } -> std::same_as<std::string>;
};

template <class Window>
concept OptionsMenuWindow = requires(Window& w, const Window& cw,
                                     const std::optional<MenuPage>& page, const Bindings& b,
                                     ScaleMode scale, int factor, bool allowed) {
    // Escape and a controller's Start (bound to nothing) open the options
    // menu (as OpenMenu) once this allows it; else they are keys as any
    // other (input_router.h).
    w.allow_menu(allowed);
    // The options menu drawn over the shown picture, or none; while there
    // is one, every key pressed comes as MenuKey and reaches no game, but
    // those of quitting and of the screenshot; a controller's buttons come
    // as MenuButton as well as what they do.
    w.set_menu(page);
    // What the options menu changed: the keys, buttons and scale at once
    // (the keys controllers hold go up, as KeyUp).
    w.set_bindings(b);
    w.set_scale(scale, factor);
    { cw.fullscreen() } -> std::convertible_to<bool>;
    w.toggle_fullscreen();
    // Monitors there are (at least one).
    { cw.display_count() } -> std::convertible_to<int>;
};
