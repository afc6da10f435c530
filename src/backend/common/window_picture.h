// The picture a native window shows: the game's last picture (what
// screenshots save), the same frame drawn for the player alone when it
// differs (debug_texts off), and the overlay lines and the options menu
// drawn over a copy of it. Each change says whether the window must draw
// again; a picture equal to the one shown is not drawn twice.
#pragma once

#include "backend/common/menu_page.h"
#include "base/pixel_buffer.h"
#include "engine/surface_canvas.h"

#include <optional>
#include <string>
#include <vector>

class WindowPicture {
  public:
    // Black at the client area's size until the first picture.
    WindowPicture(int width, int height);
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Each is true when what the window draws changed.
    bool present(const PixelBuffer& picture);
    // `for_player` is drawn for `picture`, which stays what screenshots save.
    bool present(const PixelBuffer& picture, const PixelBuffer& for_player);
    // Lines along the bottom edge (none when empty).
    bool set_overlay(const std::vector<std::string>& lines_utf8);
    bool set_menu(const std::optional<MenuPage>& page);

    bool painted() const { return painted_; }
    // The picture last presented, without the overlay or the menu.
    const PixelBuffer& last() const { return last_; }
    // What the window draws.
    const PixelBuffer& composed() const { return overlay_.empty() && !menu_ ? base() : overlaid_; }

  private:
    const PixelBuffer& base() const { return for_player_ ? *for_player_ : last_; }
    // Draws the overlay and the menu on a copy of the shown picture.
    void compose();

    bool painted_ = false;
    PixelBuffer last_;
    std::optional<PixelBuffer> for_player_;
    std::vector<std::string> overlay_;
    std::optional<MenuPage> menu_;
    // Kept, with its canvas, so the font and the rendered lines last as
    // long as the window.
    PixelBuffer overlaid_;
    TDirectDrawSurfaceCanvas canvas_{overlaid_};
};
