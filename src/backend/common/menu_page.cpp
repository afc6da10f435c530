// The options menu's panel.
#include "backend/common/menu_page.h"

#include "base/cp1252.h"

#include <algorithm>

namespace {

constexpr Color Paper = rgb(255, 255, 220);
constexpr Color Chosen = rgb(255, 200, 90);
constexpr Color Heading = rgb(200, 220, 255);
constexpr int Margin = 12;

// Every pixel at half its brightness, so the panel stands out.
void darken(PixelBuffer& picture) {
    for (Color& c : picture.pixels()) {
        c = (c >> 1) & 0x7F7F7F;
    }
}

} // namespace

void draw_menu_page(PixelBuffer& picture, TDirectDrawSurfaceCanvas& canvas, const MenuPage& page) {
    darken(picture);
    const int line_height = canvas.text_height() + 4;
    std::vector<std::string> texts;
    texts.push_back(utf8_to_cp1252(page.title_utf8));
    for (const MenuPageLine& line : page.lines) {
        texts.push_back((line.selected ? "> " : "  ") + utf8_to_cp1252(line.text_utf8));
    }
    texts.push_back(utf8_to_cp1252(page.hint_utf8));
    int width = 0;
    for (const std::string& t : texts) {
        width = std::max(width, canvas.text_width(t));
    }
    width = std::min(width + 2 * Margin, picture.width());
    const int rows = static_cast<int>(page.lines.size()) + 3;
    const int height = std::min(rows * line_height + 2 * Margin, picture.height());
    const int left = (picture.width() - width) / 2;
    const int top = (picture.height() - height) / 2;
    picture.fill_rect(left, top, left + width, top + height, Paper);
    picture.fill_rect(left, top, left + width, top + Margin + line_height, Heading);

    int y = top + Margin / 2;
    canvas.set_brush_color(Heading);
    canvas.text_out(left + Margin, y + 2, texts.front());
    y += line_height + Margin;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const Color paper = page.lines[i].selected ? Chosen : Paper;
        if (page.lines[i].selected) {
            picture.fill_rect(left + Margin / 2, y, left + width - Margin / 2, y + line_height,
                              paper);
        }
        canvas.set_brush_color(paper);
        canvas.text_out(left + Margin, y + 2, texts[i + 1]);
        y += line_height;
    }
    canvas.set_brush_color(Paper);
    canvas.text_out(left + Margin, y + line_height / 2, texts.back());
    canvas.release();
}
