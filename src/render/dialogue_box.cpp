// Dialogue box: the upper and lower frame pieces, then the line's glyphs,
// each advancing the pen by its picture width.
#include "render/dialogue_box.h"

#include "base/wrap.h"
#include "render/glyph_table.h"

namespace {

constexpr int UpperPiece = 15;
constexpr int LowerPiece = 17;
constexpr int BoxX = 50;
constexpr int UpperY = 400;
constexpr int LowerY = 420;
constexpr int TextX = 60;
constexpr int TextY = 400;

} // namespace

void draw_dialogue_box(GameState& s, const TDXImageList& gfx, PixelBuffer& surface) {
    if (s.DialogText.empty()) {
        return;
    }
    gfx.item(UpperPiece).draw(surface, BoxX, UpperY, 0);
    gfx.item(LowerPiece).draw(surface, BoxX, LowerY, 0);
    s.TextPenX = 0;
    for (const char c : s.DialogText) {
        // A byte without a glyph repeats the glyph before it, even from an
        // earlier frame.
        if (const int item = glyph_item(static_cast<std::uint8_t>(c)); item != 0) {
            s.GlyphIndex = item;
        }
        const TPictureCollectionItem& glyph = gfx.item(s.GlyphIndex);
        glyph.draw(surface, wrap::add(s.TextPenX, TextX), TextY, 0);
        s.TextPenX = wrap::add(s.TextPenX, glyph.width());
    }
}
