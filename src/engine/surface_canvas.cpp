// Canvas text from the canvas font, each distinct text rendered once and
// kept; rectangles in plain pixel loops.
#include "engine/surface_canvas.h"

#include "engine/canvas_font.h"

#include <algorithm>
#include <map>

namespace {

// Draws text and rectangles straight into a pixel buffer the canvas only refers to. Text goes
// through a font created on first use, whose cache maps a string to its rendered cell, so
// measuring and then drawing it usually renders once. Cells hold no colour: brush and font colours
// are applied while drawing, so changing them needs no new rendering.
constexpr std::size_t CacheLimit = 256;

} // namespace

struct TDirectDrawSurfaceCanvas::Font {
    CanvasFont font;
    std::map<std::string, TextInk> cache;

    const TextInk& ink(const std::string& text) {
        auto found = cache.find(text);
        if (found != cache.end()) {
            return found->second;
        }
        // With 256 texts kept, the next new one empties the whole cache. References returned
        // earlier then dangle, so use a result before asking for another text.
        if (cache.size() >= CacheLimit) {
            cache.clear();
        }
        return cache.emplace(text, font.render(text)).first->second;
    }
};

TDirectDrawSurfaceCanvas::TDirectDrawSurfaceCanvas(PixelBuffer& surface) : surface_(surface) {}

// Defined here because the unique_ptr needs the complete Font to delete it, and the header only
// declares that type.
TDirectDrawSurfaceCanvas::~TDirectDrawSurfaceCanvas() = default;

void TDirectDrawSurfaceCanvas::set_brush_color(Color c) {
    brush_color_ = c;
    brush_style_ = BrushStyle::bsSolid;
}

TDirectDrawSurfaceCanvas::Font& TDirectDrawSurfaceCanvas::font() {
    if (!font_) {
        font_ = std::make_unique<Font>();
    }
    return *font_;
}

int TDirectDrawSurfaceCanvas::text_width(const std::string& text) {
    return font().ink(text).width;
}

int TDirectDrawSurfaceCanvas::text_height() {
    return font().font.height();
}

void TDirectDrawSurfaceCanvas::text_out(std::int32_t x, std::int32_t y, const std::string& text) {
    acquired_ = true;
    const TextInk& m = font().ink(text);
    // Widened to 64 bits so that adding the cell's size to an extreme position cannot overflow.
    const long long x0 = x;
    const long long y0 = y;
    if (brush_style_ == BrushStyle::bsSolid) {
        surface_.fill_rect(x0, y0, x0 + m.width, y0 + m.height, brush_color_);
    }
    // Clips the columns once, outside the loops. At x = -3, a 10-pixel cell on a 5-pixel surface
    // gives left 3 and right 8, which land on columns 0 to 4.
    const long long left = std::max(0LL, -x0);
    const long long right = std::min<long long>(m.width, surface_.width() - x0);
    for (int my = 0; my < m.height && right > left; ++my) {
        const long long sy = y0 + my;
        if (sy < 0 || sy >= surface_.height()) {
            continue;
        }
        Color* row = surface_.row(static_cast<int>(sy));
        const std::uint8_t* ink = m.ink.data() + static_cast<std::size_t>(my) * m.width;
        for (long long mx = left; mx < right; ++mx) {
            if (ink[mx] != 0) {
                row[x0 + mx] = font_color_;
            }
        }
    }
}

void TDirectDrawSurfaceCanvas::rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                         std::int32_t bottom) {
    acquired_ = true;
    const long long l = std::min(left, right);
    const long long r = std::max(left, right);
    const long long t = std::min(top, bottom);
    const long long b = std::max(top, bottom);
    if (r - l < 1 || b - t < 1) {
        return;
    }
    if (brush_style_ == BrushStyle::bsSolid) {
        surface_.fill_rect(l + 1, t + 1, r - 1, b - 1, brush_color_);
    }
    surface_.fill_rect(l, t, r, t + 1, pen_color_);
    surface_.fill_rect(l, b - 1, r, b, pen_color_);
    surface_.fill_rect(l, t, l + 1, b, pen_color_);
    surface_.fill_rect(r - 1, t, r, b, pen_color_);
}
