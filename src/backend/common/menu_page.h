// The options menu as the window draws it over the shown picture: a pale
// panel with a heading, its lines and a hint, the chosen line marked. The
// game's picture, screenshots and state lines never have it.
#pragma once

#include "base/pixel_buffer.h"
#include "engine/surface_canvas.h"

#include <string>
#include <vector>

struct MenuPageLine {
    std::string text_utf8;
    bool selected = false;
    // A line a click or tap can choose (a row, not a line of text).
    bool selectable = false;

    bool operator==(const MenuPageLine&) const = default;
};

struct MenuPage {
    std::string title_utf8;
    std::vector<MenuPageLine> lines;
    std::string hint_utf8;
    // The menu waits for the key to bind: every key pressed is the menu's,
    // the quit and screenshot keys too.
    bool waits_for_key = false;

    bool operator==(const MenuPage&) const = default;
};

// Draws `page` on `picture` through `canvas` (whose surface it is): the
// picture darkened, the panel centred on it.
void draw_menu_page(PixelBuffer& picture, TDirectDrawSurfaceCanvas& canvas, const MenuPage& page);

// What menu_page_line_at finds where no line is.
inline constexpr int MenuOutside = -1;
inline constexpr int MenuNoLine = -2;

// What is at point x, y of `page` as draw_menu_page draws it on a picture of
// `picture_w` by `picture_h` with `canvas`'s font: the index of the line
// there, MenuOutside off the panel, MenuNoLine on its heading, hint or
// margin. For clicks and taps on the menu.
int menu_page_line_at(int picture_w, int picture_h, TDirectDrawSurfaceCanvas& canvas,
                      const MenuPage& page, int x, int y);
