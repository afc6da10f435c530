// Baking the canvas font into a glyph atlas: every character the game's
// canvas texts use, rendered by the native canvas, with the advance and
// kerning that reproduce its pair renderings, and the atlas as C++ source.
#pragma once

#include "engine/glyph_atlas.h"

#include <string>
#include <string_view>
#include <vector>

namespace glyphgen {

// Printable ASCII: the debug lines and enemy numbers, and the overlay's
// and the options menu's English texts.
constexpr std::string_view AtlasCharacters =
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// What the native canvas draws for `text` at (0, 0): its text cell, 1
// where the ink is.
TextInk native_text_ink(std::string_view text);

struct BakedAtlas {
    int height = 0;
    struct Glyph {
        char code;
        int advance;
        int lead;
        int width;
        std::string ink;
    };
    std::vector<Glyph> glyphs;
    std::vector<KerningPair> kerning;
};

// Throws std::runtime_error when a pair's rendering is no placement of its
// two glyphs.
BakedAtlas bake_canvas_atlas();

// The source of src/engine/glyph_atlas_data.cpp, laid out the way the
// repository's formatter leaves it.
std::string glyph_atlas_source(const BakedAtlas& atlas);

} // namespace glyphgen
