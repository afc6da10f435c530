// Each glyph is the canvas's rendering of the character alone; each pair's
// offset is the one under which the two glyphs make the canvas's rendering
// of the pair, cell width included. A glyph's advance is its most common
// offset, and its lead the most common shift of the glyphs before it off
// their advance; the other offsets become kerning pairs.
#include "glyph_bake.h"

#include "base/pixel_buffer.h"
#include "engine/surface_canvas.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace glyphgen {

namespace {

constexpr int MaxTextWidth = 400;

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The two glyphs' cells with the second `offset` pixels after the first.
TextInk place_pair(const TextInk& a, const TextInk& b, int offset) {
    // The ink of both cells is merged, and columns that a negative offset pushes left of 0 are
    // lost. Widths 5 and 3 at offset 4 give a cell 7 wide with the second glyph in columns 4 to 6.
    // Only columns are checked against the result, so both cells must have the same height.
    TextInk out;
    out.height = a.height;
    out.width = std::max(a.width, offset + b.width);
    out.ink.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (const auto& [g, x0] : {std::pair{&a, 0}, std::pair{&b, offset}}) {
        for (int y = 0; y < g->height; ++y) {
            for (int x = 0; x < g->width; ++x) {
                const int tx = x0 + x;
                if (tx >= 0 && tx < out.width &&
                    g->ink[static_cast<std::size_t>(y) * g->width + x]) {
                    out.ink[static_cast<std::size_t>(y) * out.width + tx] = 1;
                }
            }
        }
    }
    return out;
}

// Comparing the width as well as the ink lets a blank glyph such as the space be placed, as its
// offset shows only in the cell width.
bool same(const TextInk& a, const TextInk& b) {
    return a.width == b.width && a.height == b.height && a.ink == b.ink;
}

// The rows follow each other without a separator; `glyph_atlas_source` cuts them apart again by
// the glyph's width.
std::string ink_text(const TextInk& t) {
    std::string s;
    for (std::uint8_t v : t.ink) {
        s += v != 0 ? '#' : '.';
    }
    return s;
}

// Only the quote and the backslash need escaping, as the other atlas characters are printable and
// stand for themselves.
std::string char_literal(char c) {
    return c == '\'' || c == '\\' ? std::string("'\\") + c + "'" : std::string("'") + c + "'";
}

} // namespace

TextInk native_text_ink(std::string_view text) {
    PixelBuffer surface(MaxTextWidth, 64, clWhite);
    TDirectDrawSurfaceCanvas canvas(surface);
    canvas.set_brush_style(BrushStyle::bsClear);
    const std::string s(text);
    TextInk out;
    out.width = canvas.text_width(s);
    out.height = canvas.text_height();
    // This check has to come before the copy loop, which reads every pixel of the measured cell
    // from the surface.
    if (out.width > MaxTextWidth || out.height > surface.height()) {
        throw std::runtime_error("glyphgen: the text " + quoted(text) + " is " +
                                 std::to_string(out.width) + " by " + std::to_string(out.height) +
                                 " pixels, too large to bake");
    }
    canvas.text_out(0, 0, s);
    out.ink.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Only pure black counts as ink; a pixel of any other shade is stored as 0.
            out.ink[static_cast<std::size_t>(y) * out.width + x] = surface.pixel(x, y) == clBlack;
        }
    }
    return out;
}

// Works in passes that build on each other: single cells, the offset of every ordered pair, an
// advance per left character, a lead per right character, then the remainders as kerning. Any pair
// that cannot be placed uniquely ends the whole bake with an exception.
BakedAtlas bake_canvas_atlas() {
    std::map<char, TextInk> cells;
    BakedAtlas atlas;
    for (char c : AtlasCharacters) {
        cells[c] = native_text_ink(std::string(1, c));
        atlas.height = cells[c].height;
    }
    std::map<std::pair<char, char>, int> offsets;
    for (char a : AtlasCharacters) {
        for (char b : AtlasCharacters) {
            const std::string pair{a, b};
            const TextInk rendered = native_text_ink(pair);
            std::vector<int> fits;
            // The range runs from the second glyph lying wholly left of the cell to it starting at
            // the rendering's right edge.
            for (int offset = -cells[b].width; offset <= rendered.width; ++offset) {
                if (same(place_pair(cells[a], cells[b], offset), rendered)) {
                    fits.push_back(offset);
                }
            }
            // No fit means the canvas drew the pair as something other than its two glyphs
            // shifted; several fits would leave the offset ambiguous.
            if (fits.size() != 1) {
                throw std::runtime_error("glyphgen: the pair " + quoted(pair) + " fits " +
                                         std::to_string(fits.size()) +
                                         " placements of its glyphs, not exactly one");
            }
            offsets[{a, b}] = fits.front();
        }
    }
    // The most common of `values`.
    const auto most_common = [](const std::map<int, int>& votes) {
        // The map is ordered and `max_element` returns the first maximum, so a tie goes to the
        // smaller value and the result is repeatable. `votes` must not be empty.
        return std::max_element(votes.begin(), votes.end(),
                                [](const auto& x, const auto& y) { return x.second < y.second; })
            ->first;
    };
    std::map<char, int> advance;
    for (char a : AtlasCharacters) {
        std::map<int, int> votes;
        for (char b : AtlasCharacters) {
            ++votes[offsets[{a, b}]];
        }
        advance[a] = most_common(votes);
    }
    // Leads need every advance settled first, because each vote is what remains of a pair's offset
    // after the left character's advance. With an advance of 7, an offset of 6 votes for -1.
    std::map<char, int> lead;
    for (char b : AtlasCharacters) {
        std::map<int, int> votes;
        for (char a : AtlasCharacters) {
            ++votes[offsets[{a, b}] - advance[a]];
        }
        lead[b] = most_common(votes);
    }
    for (char a : AtlasCharacters) {
        atlas.glyphs.push_back({a, advance[a], lead[a], cells[a].width, ink_text(cells[a])});
        for (char b : AtlasCharacters) {
            // Advance, lead and adjustment always add up to the measured offset. An offset of 5
            // with advance 7 and lead -1 leaves -1 to store; pairs that leave 0 are omitted.
            const int adjust = offsets[{a, b}] - advance[a] - lead[b];
            if (adjust != 0) {
                atlas.kerning.push_back({a, b, adjust});
            }
        }
    }
    return atlas;
}

std::string glyph_atlas_source(const BakedAtlas& atlas) {
    std::string s;
    s += "// The canvas font's glyphs, advances, leads and kerning pairs. Written by\n"
         "// towngame_glyphgen (tools/glyphgen) from the native canvas font; regenerate\n"
         "// it there instead of editing it.\n"
         "#include \"engine/glyph_atlas.h\"\n"
         "\n"
         "namespace {\n"
         "\n"
         "constexpr AtlasGlyph Glyphs[] = {\n";
    for (const BakedAtlas::Glyph& g : atlas.glyphs) {
        s += "    {" + char_literal(g.code) + ", " + std::to_string(g.advance) + ", " +
             std::to_string(g.lead) + ", " + std::to_string(g.width) + ",\n";
        // Each pixel row becomes its own string literal, which the compiler joins into one, so the
        // glyph can be seen in the source. Ink `#..#` of width 2 is written as `#.` above `.#`,
        // and the last row also closes the entry.
        for (int y = 0; y < atlas.height; ++y) {
            const std::string row = g.ink.substr(static_cast<std::size_t>(y) * g.width, g.width);
            s += "     \"" + row + "\"" + (y + 1 == atlas.height ? "},\n" : "\n");
        }
    }
    s += "};\n"
         "\n";
    // C++ has no arrays of size zero, so without pairs an empty span takes the same name and the
    // initialiser below works unchanged.
    if (atlas.kerning.empty()) {
        s += "constexpr std::span<const KerningPair> Kerning;\n";
    } else {
        s += "constexpr KerningPair Kerning[] = {\n";
        for (const KerningPair& k : atlas.kerning) {
            s += "    {" + char_literal(k.left) + ", " + char_literal(k.right) + ", " +
                 std::to_string(k.adjust) + "},\n";
        }
        s += "};\n";
    }
    s += "\n"
         "} // namespace\n"
         "\n"
         "const GlyphAtlas& canvas_glyph_atlas() {\n"
         "    static const GlyphAtlas atlas{" +
         std::to_string(atlas.height) +
         ", Glyphs, Kerning};\n"
         "    return atlas;\n"
         "}\n";
    return s;
}

} // namespace glyphgen
