// The form's window through Win32: a fixed-border window whose client area
// shows the back surface through StretchDIBits, scaled as the player chose
// when maximised or full screen, with overlay lines drawn over the shown
// picture only (and the options menu over them), and the events the message
// loop takes from it (bound keys from WM_KEYDOWN and WM_KEYUP, and XInput
// controllers).
#pragma once

#include "backend/common/menu_page.h"
#include "backend/common/picture_placement.h"
#include "backend/common/shown_picture.h"
#include "backend/common/window_config.h"
#include "backend/common/window_event.h"
#include "backend/win32/controllers.h"
#include "base/pixel_buffer.h"
#include "input/key_bindings.h"

#include <windows.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Win32Window {
  public:
    // Creates the window hidden, with the client area of the back surface
    // (times the fixed scale). Throws PlatformError when it cannot.
    Win32Window(int client_width, int client_height, const std::string& caption_utf8,
                const WindowConfig& config = WindowConfig{});
    ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void show();
    void set_caption(const std::string& caption_utf8);
    // Shows the picture; one equal to the one shown last is not drawn again.
    void present(const PixelBuffer& picture);
    // Shows `shown` for `picture`: the same frame drawn for the player alone
    // (without the debug lines); `picture` stays what screenshots save.
    void present(const PixelBuffer& picture, const PixelBuffer& shown);
    // Lines drawn over the bottom of the shown picture (none when empty).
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
    // The picture last presented (black before the first), without the
    // overlay: what screenshots save.
    const PixelBuffer& last_picture() const { return picture_.last(); }

    void toggle_fullscreen();
    bool fullscreen() const { return fullscreen_; }
    bool maximised() const;
    bool minimized() const;
    bool has_focus() const;
    int refresh_rate_hz() const;
    // The monitor the window is on, and its place from that monitor's
    // top-left corner.
    int display() const;
    void position(int& x, int& y) const;
    // The place it opened at, as position() tells it; a Win32 window is
    // put where it is asked to be.
    void opened_position(int& x, int& y) const { position(x, y); }
    // What the window changed of the asked place and size when it opened:
    // nothing here, Windows keeps a window where it is put.
    const std::string& placement_note() const { return note_; }

    // The next event, without waiting; or waiting up to `timeout_ms`. The
    // screenshot binding comes as Screenshot, Ctrl+Q and a controller's
    // Back with Start as Quit; the window's own keys never come as keys.
    std::optional<WindowEvent> poll();
    std::optional<WindowEvent> wait(int timeout_ms);

  private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void key(bool down, WPARAM w, LPARAM l);
    void pads();
    void paint(HDC dc);
    void repaint();

    HWND hwnd_ = nullptr;
    Bindings bindings_;
    Controllers controllers_;
    ScaleMode scale_;
    int scale_factor_;
    int width_;
    int height_;
    DWORD style_;
    bool fullscreen_ = false;
    bool open_maximised_ = false;
    std::string note_;
    WINDOWPLACEMENT windowed_{};
    ShownPicture picture_;
    // The picture scaled up by a whole number, for fit to smooth down.
    PixelBuffer prescaled_;
    // Virtual keys whose key-down started a window command: their repeats
    // and key-up are the window's too.
    std::set<std::int32_t> command_keys_;
    // The game's virtual keys down from the keyboard.
    std::set<std::uint16_t> held_keys_;
    bool menu_allowed_ = false;
    // Key codes pressed for the menu: their repeats and key-up are the
    // menu's too, even once it has closed.
    std::set<std::int32_t> menu_keys_;
    std::deque<WindowEvent> pending_;
};
