// The canvas font as baked glyphs: each character's rendered cell, its
// advance and the kerning pairs, taken from the native font engine by
// tools/glyphgen, and the text layout that puts a string together from them
// exactly as the native engine renders it.
#pragma once

#include "engine/text_ink.h"

#include <span>
#include <string_view>

struct AtlasGlyph {
    char code;
    // Pixels from this glyph's cell to the next one's, before kerning.
    int advance;
    // Added to the glyph before it's advance, whichever glyph that is (a
    // glyph that reaches left into the cell before, as J and y do).
    int lead;
    // The cell is `width` by the atlas height; `ink` holds its rows, '#'
    // where the glyph is drawn and '.' elsewhere.
    int width;
    std::string_view ink;
};

struct KerningPair {
    char left;
    char right;
    // Added to the left glyph's advance and the right one's lead when the
    // right one follows it.
    int adjust;
};

struct GlyphAtlas {
    int height;
    std::span<const AtlasGlyph> glyphs;
    std::span<const KerningPair> kerning;
};

// The atlas the generator baked from the canvas font (glyph_atlas_data.cpp).
const GlyphAtlas& canvas_glyph_atlas();

const AtlasGlyph* find_glyph(const GlyphAtlas& atlas, char code);

// `text` (Windows-1252) laid out from the atlas: each cell placed one
// advance plus its lead and kerning after the one before, the width reaching the far
// edge of the last cell. Characters the atlas lacks take no room. An empty
// text has width 0 and the atlas height.
TextInk layout_text(const GlyphAtlas& atlas, std::string_view text);
