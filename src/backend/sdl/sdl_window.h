// The form's window: a resizable SDL window, kept to its monitor's usable
// area, whose client area shows the back surface placed as the scale setting
// says, with overlay lines drawn over the shown picture only, and the events
// the message loop takes from it (bound keys, game controllers and a file
// dropped on it).
#pragma once

#include "backend/common/native_window.h"
#include "backend/common/picture_placement.h"
#include "backend/common/window_event.h"
#include "backend/common/window_opening.h"
#include "backend/common/window_placement.h"
#include "backend/sdl/controllers.h"
#include "backend/sdl/engine/sdl_handles.h"
#include "base/pixel_buffer.h"
#include "input/key_bindings.h"

#include <cstdint>
#include <optional>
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

class SdlWindow final : public NativeWindow {
  public:
    static constexpr int Left = WindowOpening::Left;
    static constexpr int Top = WindowOpening::Top;

    // Creates the window hidden, with the client area of the back surface
    // (times the fixed scale, lowered to what the monitor holds), on SDL's
    // video (see SdlVideo, which throws as this does when there is none).
    SdlWindow(int client_width, int client_height, const std::string& caption_utf8,
              const WindowOpening& config = WindowOpening{});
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
    int display_count() const;
    // Pictures presented so far, each different from the one before.
    long long present_count() const { return presents_; }

    // The mouse pointer is hidden in full screen. Leaving it gives back the
    // window as it was: maximised, or its size before.
    void toggle_fullscreen() override;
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

    std::optional<WindowEvent> poll();
    std::optional<WindowEvent> wait(int timeout_ms);

    std::size_t controller_count() const { return controllers_.open_count(); }

  private:
    // Hands an SDL event to the router, or acts on it.
    void translate(const SDL_Event& e);
    // Uploads the picture, then draws it.
    void picture_changed() override;
    std::vector<KeyChange> rebind_controllers(const Bindings& b) override;
    // Puts the last picture, with the overlay, into the texture.
    void upload();
    // Draws the texture again, at the current output size.
    void repaint() override;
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
    Controllers controllers_;
    int width_;
    int height_;
    int client_width_;
    int client_height_;
    // The monitor's usable area, the scale asked, and the note when it was
    // lowered.
    // What the window was asked for, and its monitor's whole area.
    WindowOpening config_;
    MonitorArea bounds_;
    MonitorArea usable_;
    FramePlacement placed_;
    bool frame_fitted_ = false;
    int asked_factor_;
    std::string note_;
    // The window before full screen: maximised, or its size.
    bool was_maximised_ = false;
    int windowed_width_;
    int windowed_height_;
    bool focused_ = false;
    // A file of the drop going on was handed on.
    bool dropped_ = false;
    long long presents_ = 0;
};
