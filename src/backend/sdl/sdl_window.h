// The form's window: a resizable SDL window, kept to its monitor's usable
// area, whose client area shows the back surface placed as the scale setting
// says, with overlay lines drawn over the shown picture only, and the events
// the message loop takes from it (bound keys and game controllers).
#pragma once

#include "backend/common/menu_page.h"
#include "backend/common/picture_placement.h"
#include "backend/common/shown_picture.h"
#include "backend/common/window_config.h"
#include "backend/common/window_event.h"
#include "backend/common/window_placement.h"
#include "backend/sdl/controllers.h"
#include "backend/sdl/engine/sdl_handles.h"
#include "base/pixel_buffer.h"
#include "input/key_bindings.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

// SDL's video, started for as long as this is held. A window made while it
// is held shares it, so that SDL starts its video once. Throws PlatformError
// when SDL's video cannot be set up, and "no display found (set DISPLAY, or
// use --headless)" when SDL would fall back to a driver that shows nothing
// (offscreen, dummy) that SDL_VIDEODRIVER does not name.
class SdlVideo {
  public:
    SdlVideo();

  private:
    SdlSubsystem video_;
};

class SdlWindow {
  public:
    static constexpr int Left = WindowConfig::Left;
    static constexpr int Top = WindowConfig::Top;

    // Creates the window hidden, with the client area of the back surface
    // (times the fixed scale, lowered to what the monitor holds), on SDL's
    // video (see SdlVideo, which throws as this does when there is none).
    SdlWindow(int client_width, int client_height, const std::string& caption_utf8,
              const WindowConfig& config = WindowConfig{});
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the window. Once the window manager's frame is known (events
    // bring it), the window is moved and shrunk where the frame would leave
    // the monitor's usable area.
    void show();
    // Why the window opened at a lower scale than asked (one line), or
    // empty.
    const std::string& placement_note() const { return note_; }
    void set_caption(const std::string& caption_utf8);
    // Shows the picture in the client area. A picture equal to the one
    // shown last is not uploaded or presented again.
    void present(const PixelBuffer& picture);
    // Shows `shown` for `picture`: the same frame drawn for the player alone
    // (without the debug lines); `picture` stays what screenshots save.
    void present(const PixelBuffer& picture, const PixelBuffer& shown);
    // Lines drawn over the bottom of the shown picture (none when empty);
    // the picture is shown again with them at once.
    void set_overlay(const std::vector<std::string>& lines_utf8);
    // Escape and a controller's Start (bound to nothing) open the options
    // menu (as OpenMenu) once this allows it; else they are keys as any
    // other.
    void allow_menu(bool allowed) { menu_allowed_ = allowed; }
    // The options menu drawn over the shown picture, or none; while there
    // is one, every key pressed comes as MenuKey and reaches no game, but
    // those of quitting and of the screenshot; a controller's buttons come
    // as MenuButton as well as what they do.
    void set_menu(const std::optional<MenuPage>& page);
    // What the options menu changed: the keys, buttons and scale at once
    // (the keys controllers hold go up, as KeyUp).
    void set_bindings(const Bindings& b);
    void set_scale(ScaleMode scale, int factor);
    // Monitors there are (at least one).
    int display_count() const;
    // Pictures presented so far, each different from the one before.
    long long present_count() const { return presents_; }
    // The picture last presented (black before the first), as the player
    // saw it, without the overlay: what screenshots save.
    const PixelBuffer& last_picture() const { return picture_.last(); }

    // Desktop full screen on or off (the full-screen binding); the mouse
    // pointer is hidden in full screen. Leaving it gives back the window as
    // it was: maximised, or its size before.
    void toggle_fullscreen();
    bool fullscreen() const;
    bool maximised() const;
    bool minimized() const;

    // True while the window has the keyboard focus.
    bool has_focus() const;
    // Refresh rate of the window's display (60 when unknown).
    int refresh_rate_hz() const;
    // SDL's id of the window, which events addressed to it carry.
    std::uint32_t id() const;
    // The monitor the window is on, and its place from that monitor's
    // top-left corner: where the window manager's frame starts, the place
    // that opens the window there again.
    int display() const;
    void position(int& x, int& y) const;
    // Where the frame was put when the window opened, from its monitor's
    // top-left corner.
    void opened_position(int& x, int& y) const;

    // The next event, without waiting; or waiting up to `timeout_ms`. The
    // screenshot binding comes as Screenshot, Ctrl+Q and a controller's
    // Back with Start as Quit; the window's own keys never come as keys.
    std::optional<WindowEvent> poll();
    std::optional<WindowEvent> wait(int timeout_ms);

    std::size_t controller_count() const { return controllers_.open_count(); }

  private:
    // Queues the window events an SDL event makes (a stick may make two).
    void translate(const SDL_Event& e);
    void translate_key(const SDL_Event& e);
    std::optional<WindowEvent> next_pending();
    // Puts the last picture, with the overlay, into the texture.
    void upload();
    // Draws the texture again, at the current output size.
    void repaint();
    FrameBorders borders() const;
    // Keeps the whole frame on the usable area, once its borders are known.
    void fit_frame();

    // Declared in the order they are made, so they go in reverse.
    SdlVideo video_;
    WindowHandle window_;
    RendererHandle renderer_;
    TextureHandle texture_;
    // The picture scaled up by a whole number, sharp, for fit to smooth
    // down; made at the size first needed.
    TextureHandle prescaled_;
    int prescale_ = 0;
    Bindings bindings_;
    Controllers controllers_;
    ScaleMode scale_;
    int scale_factor_;
    int width_;
    int height_;
    int client_width_;
    int client_height_;
    // The monitor's usable area, the scale asked, and the note when it was
    // lowered.
    // What the window was asked for, and its monitor's whole area.
    WindowConfig config_;
    ScreenArea bounds_;
    ScreenArea usable_;
    WindowPlacement placed_;
    bool frame_fitted_ = false;
    int asked_factor_;
    std::string note_;
    // The window before full screen: maximised, or its size.
    bool was_maximised_ = false;
    int windowed_width_;
    int windowed_height_;
    bool focused_ = false;
    long long presents_ = 0;
    ShownPicture picture_;
    // SDL key codes whose key-down started a window command: their repeats
    // and key-up are the window's too.
    std::set<std::int32_t> command_keys_;
    bool menu_allowed_ = false;
    // SDL key codes pressed for the menu: their repeats and key-up are the
    // menu's too, even once it has closed.
    std::set<std::int32_t> menu_keys_;
    std::deque<WindowEvent> pending_;
};
