// What every native window does the same, whatever its device: the picture
// it shows (the game's, with the overlay lines and the options menu over
// it), the scale the player chose, and its keys and controllers through the
// input router. The SDL and the Win32 window derive from it, and draw and
// rebind their controllers when it asks them to.
#pragma once

#include "backend/common/input_router.h"
#include "backend/common/menu_page.h"
#include "backend/common/picture_placement.h"
#include "backend/common/window_event.h"
#include "backend/common/window_opening.h"
#include "backend/common/window_picture.h"
#include "base/pixel_buffer.h"
#include "input/controller_keys.h"
#include "input/key_bindings.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class NativeWindow {
  public:
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    void present(const PixelBuffer& picture);
    void present(const PixelBuffer& picture, const PixelBuffer& for_player);
    void set_overlay(const std::vector<std::string>& lines_utf8);
    void allow_menu(bool allowed) { router_.allow_menu(allowed); }
    void set_menu(const std::optional<MenuPage>& page);
    void set_bindings(const Bindings& b);
    void set_scale(ScaleMode scale, int factor);
    const PixelBuffer& last_picture() const { return picture_.last(); }
    virtual void toggle_fullscreen() = 0;
    // The path (UTF-8) of the file the oldest DropFile event not yet asked
    // about came for.
    std::string take_dropped();

  protected:
    // Black at the client area's size until the first picture; the scale
    // and the bindings as `config` asks.
    NativeWindow(int client_width, int client_height, const WindowOpening& config);
    ~NativeWindow() = default;

    // The router's next event, its full-screen commands carried out on the
    // way.
    std::optional<WindowEvent> next_routed();
    // A file dropped on the window: a DropFile event, and its path kept.
    void dropped(std::string path_utf8);

    WindowPicture picture_;
    InputRouter router_;
    ScaleMode scale_;
    int scale_factor_;

  private:
    std::deque<std::string> dropped_;
    // What to draw changed: the picture, its overlay or the menu.
    virtual void picture_changed() = 0;
    // Draws again, placed as the scale now says.
    virtual void repaint() = 0;
    // The controllers' buttons bound anew; returns the keys they held,
    // let go.
    virtual std::vector<KeyChange> rebind_controllers(const Bindings& b) = 0;
};
