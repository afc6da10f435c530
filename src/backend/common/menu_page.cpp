// The options menu's panel: where it and its lines go, its drawing, and the
// line at a point.
#include "backend/common/menu_page.h"

#include "base/cp1252.h"

#include <algorithm>

namespace {

// Paints the menu panel over a darkened picture and tells which line lies at a point. Drawing and
// hit test both take their geometry from layout, computed afresh on each call from the picture
// size, the font and the page, so a click lands on the line that was drawn there.
constexpr Color Paper = rgb(255, 255, 220);
constexpr Color Chosen = rgb(255, 200, 90);
constexpr Color Heading = rgb(200, 220, 255);
constexpr int Margin = 12;

// Every pixel at half its brightness, so the panel stands out.
void darken(PixelBuffer& picture) {
    for (Color& c : picture.pixels()) {
        // The shift moves each channel's lowest bit into the top of the channel below, and the
        // mask clears it: 0x00FF01 becomes 0x007F80, then 0x007F00.
        c = (c >> 1) & 0x7F7F7F;
    }
}

// The page's texts as drawn, and where the panel and its first line go.
struct Layout {
    // Title first, then the lines, then the hint, so line i of the page is texts[i + 1].
    std::vector<std::string> texts;
    int line_height;
    int left;
    int top;
    int width;
    int height;
    int first_line_y;
};

Layout layout(int picture_w, int picture_h, TDirectDrawSurfaceCanvas& canvas,
              const MenuPage& page) {
    Layout l{};
    l.line_height = canvas.text_height() + 4;
    l.texts.push_back(utf8_to_cp1252(page.title_utf8));
    for (const MenuPageLine& line : page.lines) {
        l.texts.push_back((line.selected ? "> " : "  ") + utf8_to_cp1252(line.text_utf8));
    }
    l.texts.push_back(utf8_to_cp1252(page.hint_utf8));
    int width = 0;
    for (const std::string& t : l.texts) {
        width = std::max(width, canvas.text_width(t));
    }
    l.width = std::min(width + 2 * Margin, picture_w);
    const int rows = static_cast<int>(page.lines.size()) + 3;
    l.height = std::min(rows * l.line_height + 2 * Margin, picture_h);
    l.left = (picture_w - l.width) / 2;
    l.top = (picture_h - l.height) / 2;
    l.first_line_y = l.top + Margin / 2 + l.line_height + Margin;
    return l;
}

} // namespace

void draw_menu_page(PixelBuffer& picture, TDirectDrawSurfaceCanvas& canvas, const MenuPage& page) {
    // Must come before the fills, or the panel would be dimmed too.
    darken(picture);
    const Layout l = layout(picture.width(), picture.height(), canvas, page);
    picture.fill_rect(l.left, l.top, l.left + l.width, l.top + l.height, Paper);
    picture.fill_rect(l.left, l.top, l.left + l.width, l.top + Margin + l.line_height, Heading);

    canvas.set_brush_color(Heading);
    canvas.text_out(l.left + Margin, l.top + Margin / 2 + 2, l.texts.front());
    int y = l.first_line_y;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const Color paper = page.lines[i].selected ? Chosen : Paper;
        if (page.lines[i].selected) {
            picture.fill_rect(l.left + Margin / 2, y, l.left + l.width - Margin / 2,
                              y + l.line_height, paper);
        }
        canvas.set_brush_color(paper);
        canvas.text_out(l.left + Margin, y + 2, l.texts[i + 1]);
        y += l.line_height;
    }
    canvas.set_brush_color(Paper);
    canvas.text_out(l.left + Margin, y + l.line_height / 2, l.texts.back());
    canvas.release();
}

int menu_page_line_at(int picture_w, int picture_h, TDirectDrawSurfaceCanvas& canvas,
                      const MenuPage& page, int x, int y) {
    const Layout l = layout(picture_w, picture_h, canvas, page);
    if (x < l.left || x >= l.left + l.width || y < l.top || y >= l.top + l.height) {
        return MenuOutside;
    }
    if (y < l.first_line_y) {
        return MenuNoLine;
    }
    const int line = (y - l.first_line_y) / l.line_height;
    return line < static_cast<int>(page.lines.size()) ? line : MenuNoLine;
}
