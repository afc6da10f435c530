// The form's window: a fixed-border SDL window whose client area shows the
// back surface, scaled by whole numbers when maximised or full screen, and
// the events the message loop takes from it (keyboard and game controllers).
#pragma once

#include "platform/gamepads.h"
#include "platform/pixel_buffer.h"
#include "platform/sdl_handles.h"
#include "platform/window_event.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

class FormWindow {
  public:
    static constexpr int Left = 337;
    static constexpr int Top = 121;

    // Creates the window hidden, with the client area of the back surface.
    // Throws PlatformError when SDL's video cannot be set up, and "no display
    // found (set DISPLAY, or use --headless)" when SDL would fall back to a
    // driver that shows nothing (offscreen, dummy) that SDL_VIDEODRIVER does
    // not name.
    FormWindow(int client_width, int client_height, const std::string& caption_utf8);
    // Starts SDL's video for a moment to see that there is a display; throws
    // as the constructor does when there is none.
    static void check_display();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    void show();
    void set_caption(const std::string& caption_utf8);
    // Copies the whole picture into the client area and presents it.
    void present(const PixelBuffer& picture);
    // The picture last presented (black before the first), as the player
    // saw it: what screenshots save.
    const PixelBuffer& last_picture() const { return shown_; }
    // Shows `text` (UTF-8, one short line) over the presented picture, not
    // in it, until `until_us` on the monotonic clock.
    void show_overlay(const std::string& text, std::int64_t until_us);

    // Desktop full screen on or off (Alt+Enter).
    void toggle_fullscreen();
    bool fullscreen() const;

    // True while the window has the keyboard focus.
    bool has_focus() const;
    // Refresh rate of the window's display (60 when unknown).
    int refresh_rate_hz() const;
    // SDL's id of the window, which events addressed to it carry.
    std::uint32_t id() const;

    // The next event, without waiting; or waiting up to `timeout_ms`.
    // F12 comes as Screenshot; F12 and Alt+Enter never come as keys.
    std::optional<WindowEvent> poll();
    std::optional<WindowEvent> wait(int timeout_ms);

    std::size_t controller_count() const { return gamepads_.open_count(); }

  private:
    // Queues the window events an SDL event makes (a stick may make two).
    void translate(const SDL_Event& e);
    void translate_key(const SDL_Event& e);
    std::optional<WindowEvent> next_pending();
    // Draws the last presented picture again, at the current output size.
    void repaint();
    // Puts the window back to its client size when it was resized other
    // than by maximising or full screen (dragging its border).
    void keep_fixed_size();

    // Declared in the order they are made, so they go in reverse.
    SdlSubsystem video_;
    WindowHandle window_;
    RendererHandle renderer_;
    TextureHandle texture_;
    TextureHandle overlay_;
    Gamepads gamepads_;
    int width_;
    int height_;
    PixelBuffer shown_;
    int overlay_width_ = 0;
    int overlay_height_ = 0;
    std::int64_t overlay_until_us_ = 0;
    bool focused_ = false;
    bool painted_ = false;
    // The window's size changed and keep_fixed_size has yet to look at it.
    bool size_check_pending_ = false;
    // SDL key codes whose key-down started a window command: their repeats
    // and key-up are the window's too.
    std::set<std::int32_t> command_keys_;
    std::deque<WindowEvent> pending_;
};
