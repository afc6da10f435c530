// Text layout from the baked glyph atlas.
#include "engine/glyph_atlas.h"

#include <algorithm>
#include <vector>

// Lays text out in two passes: the first looks up each character and fixes its x position and the
// total width, the second paints the '#' pixels into a mask of that size. Lookups scan linearly,
// and the first match wins.
const AtlasGlyph* find_glyph(const GlyphAtlas& atlas, char code) {
    for (const AtlasGlyph& g : atlas.glyphs) {
        if (g.code == code) {
            return &g;
        }
    }
    return nullptr;
}

namespace {

int kerning(const GlyphAtlas& atlas, char left, char right) {
    for (const KerningPair& k : atlas.kerning) {
        if (k.left == left && k.right == right) {
            return k.adjust;
        }
    }
    return 0;
}

} // namespace

TextInk layout_text(const GlyphAtlas& atlas, std::string_view text) {
    struct Placed {
        const AtlasGlyph* glyph;
        int x;
    };
    std::vector<Placed> placed;
    int x = 0;
    int width = 0;
    const AtlasGlyph* previous = nullptr;
    for (char c : text) {
        const AtlasGlyph* g = find_glyph(atlas, c);
        if (g == nullptr) {
            continue;
        }
        if (previous != nullptr) {
            // Skipped characters leave `previous` alone, so their neighbours are spaced and kerned
            // as if adjacent. Advance 7, lead -1 and kerning -1 put the next cell 5 pixels on.
            x += previous->advance + g->lead + kerning(atlas, previous->code, c);
        }
        placed.push_back({g, x});
        // A negative lead can make a later cell end before an earlier one, hence the maximum.
        width = std::max(width, x + g->width);
        previous = g;
    }
    TextInk out;
    out.width = width;
    out.height = atlas.height;
    out.ink.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(atlas.height), 0);
    for (const Placed& p : placed) {
        for (int y = 0; y < atlas.height; ++y) {
            for (int gx = 0; gx < p.glyph->width; ++gx) {
                const int tx = p.x + gx;
                const std::size_t at = static_cast<std::size_t>(y) * p.glyph->width + gx;
                // Cells may overlap, so blank pixels write nothing and leave a neighbour's ink
                // standing.
                if (tx >= 0 && tx < width && at < p.glyph->ink.size() && p.glyph->ink[at] == '#') {
                    out.ink[static_cast<std::size_t>(y) * width + tx] = 1;
                }
            }
        }
    }
    return out;
}
