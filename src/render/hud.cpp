// HUD: the frame picture, then the hit points' hundreds, tens and units
// inside it.
#include "render/hud.h"

#include "render/health_digits.h"

namespace {

constexpr int FrameItem = 14;

} // namespace

void draw_hud(const GameState& s, const TDXImageList& gfx, PixelBuffer& surface) {
    const HealthDigits items = hud_digit_items(s.Health);
    gfx.item(FrameItem).draw(surface, 200, 10, 0);
    gfx.item(items.hundreds).draw(surface, 210, 17, 0);
    gfx.item(items.tens).draw(surface, 220, 17, 0);
    gfx.item(items.units).draw(surface, 230, 17, 0);
}
