// The canvas font of the browser and Windows builds: text laid out from the
// glyph atlas that tools/glyphgen baked from the native font engine, so that
// it is the Linux build's text pixel for pixel.
#include "engine/canvas_font.h"

#include "engine/glyph_atlas.h"

void start_canvas_font_lookup() {}

struct CanvasFont::Engine {};

CanvasFont::CanvasFont() : height_(canvas_glyph_atlas().height) {}

CanvasFont::~CanvasFont() = default;

TextInk CanvasFont::render(const std::string& text) const {
    return layout_text(canvas_glyph_atlas(), text);
}
