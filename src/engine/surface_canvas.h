// TDirectDrawSurfaceCanvas stand-in: GDI-style text and rectangles on the
// back surface, with a pen, a brush and a font that keep their settings.
#pragma once

#include "base/pixel_buffer.h"

#include <cstdint>
#include <memory>
#include <string>

enum class BrushStyle { bsSolid, bsClear };

class TDirectDrawSurfaceCanvas {
  public:
    explicit TDirectDrawSurfaceCanvas(PixelBuffer& surface);
    ~TDirectDrawSurfaceCanvas();
    TDirectDrawSurfaceCanvas(const TDirectDrawSurfaceCanvas&) = delete;
    TDirectDrawSurfaceCanvas& operator=(const TDirectDrawSurfaceCanvas&) = delete;

    BrushStyle brush_style() const { return brush_style_; }
    Color brush_color() const { return brush_color_; }
    Color pen_color() const { return pen_color_; }
    Color font_color() const { return font_color_; }
    // The picture the canvas draws on.
    PixelBuffer& surface() { return surface_; }

    void set_brush_style(BrushStyle style) { brush_style_ = style; }
    // As on the original canvas, giving a clear brush a colour makes it solid.
    void set_brush_color(Color c);
    void set_pen_color(Color c) { pen_color_ = c; }

    // TextOut: Windows-1252 text with its top-left at (x, y); with a solid
    // brush the text's cell is filled with the brush colour first.
    void text_out(std::int32_t x, std::int32_t y, const std::string& text);
    // Width and height of the text's cell in pixels.
    int text_width(const std::string& text);
    int text_height();

    // Rectangle: the corners are normalised, the far edges excluded; the
    // 1-pixel pen outline and the brush fill cover the rest.
    void rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

    // The device context is taken by the first drawing call, given back here.
    bool acquired() const { return acquired_; }
    void release() { acquired_ = false; }

  private:
    struct Font;
    // The font, opened on first use (text may never be drawn).
    Font& font();

    PixelBuffer& surface_;
    BrushStyle brush_style_ = BrushStyle::bsSolid;
    Color brush_color_ = clWhite;
    Color pen_color_ = clBlack;
    Color font_color_ = clBlack; // clWindowText
    bool acquired_ = false;
    std::unique_ptr<Font> font_;
};
