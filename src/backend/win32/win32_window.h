// The form's window through Win32: a fixed-border window whose client area
// shows the back surface through StretchDIBits, scaled as the player chose
// when maximised or full screen, with overlay lines drawn over the shown
// picture only (and the options menu over them), and the events the message
// loop takes from it (bound keys from WM_KEYDOWN and WM_KEYUP, XInput
// controllers, and a file dropped on it from WM_DROPFILES).
#pragma once

#include "backend/common/native_window.h"
#include "backend/common/picture_placement.h"
#include "backend/common/window_event.h"
#include "backend/common/window_opening.h"
#include "backend/common/window_placement.h"
#include "backend/win32/controllers.h"
#include "base/pixel_buffer.h"
#include "input/key_bindings.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

class Win32Window final : public NativeWindow {
  public:
    // Creates the window hidden, with the client area of the back surface
    // times the fixed scale (else the monitor's, see opening_place). Throws
    // PlatformError when it cannot.
    Win32Window(int client_width, int client_height, const std::string& caption_utf8,
                const WindowOpening& config = WindowOpening{});
    ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void show();
    void set_caption(const std::string& caption_utf8);
    int display_count() const;

    void toggle_fullscreen() override;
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
    // The note when the scale asked was lowered to fit the screen, else
    // empty.
    const std::string& placement_note() const { return note_; }

    std::optional<WindowEvent> poll();
    std::optional<WindowEvent> wait(int timeout_ms);

  private:
    // Where the frame (`borders` around the client area) opens and at which
    // scale, kept to the work area of the monitor nearest to the place
    // asked, as the SDL window keeps to it (backend/common/window_placement.h);
    // sets the note.
    FramePlacement opening_place(const WindowOpening& config, const FrameBorders& borders);
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void key(bool down, WPARAM w, LPARAM l);
    // Hands on the first file of a drop, and frees the drop.
    void files_dropped(HDROP drop);
    void picture_changed() override { repaint(); }
    std::vector<KeyChange> rebind_controllers(const Bindings& b) override;
    void paint(HDC dc);
    void repaint() override;

    HWND hwnd_ = nullptr;
    Controllers controllers_;
    int width_;
    int height_;
    DWORD style_;
    bool fullscreen_ = false;
    bool open_maximised_ = false;
    std::string note_;
    WINDOWPLACEMENT windowed_{};
    // The picture scaled up by a whole number, for fit to smooth down.
    PixelBuffer prescaled_;
};
