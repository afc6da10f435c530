// The canvas's font: "MS Sans Serif" at 8 points, as the native font engine
// renders it. Each backend defines it: the SDL backend through SDL_ttf with
// the system sans that fontconfig gives (backend/sdl/engine/canvas_font.cpp),
// the browser and Windows builds from the glyph atlas baked from that engine
// (engine/atlas_font/canvas_font.cpp).
#pragma once

#include "engine/text_ink.h"

#include <memory>
#include <string>

// Natively, starts looking up the font file (fontconfig's start takes
// longer than a frame) on a thread of its own, which the first CanvasFont
// waits for; the drawing control starts it when it is made, so it runs
// while the pictures load. The browser has nothing to look up.
void start_canvas_font_lookup();

class CanvasFont {
  public:
    // Without a usable font the canvas draws no text (a warning says why).
    CanvasFont();
    ~CanvasFont();
    CanvasFont(const CanvasFont&) = delete;
    CanvasFont& operator=(const CanvasFont&) = delete;

    // The cell of Windows-1252 `text`; an empty text has width 0.
    TextInk render(const std::string& text) const;
    int height() const { return height_; }

  private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
    int height_ = 13;
};
