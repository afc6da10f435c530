// Shadow: the wald shadow picture, 35 pixels below the player's position,
// whatever the animation (it stays on the ground during a jump).
#include "render/player_shadow.h"

#include "base/wrap.h"

void draw_player_shadow(const GameState& s, const TDXImageList& wald, PixelBuffer& surface) {
    wald.item(ShadowItem)
        .draw(surface, wrap::add(s.PlayerX, s.ScrollX),
              wrap::add(wrap::add(s.PlayerY, ShadowDrop), s.ScrollY), 0);
}
