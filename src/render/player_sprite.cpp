// Player sprite: walk, jump, stand and punch families, four facings each, in
// the order up, right, down, left.
#include "render/player_sprite.h"

#include "state/game_codes.h"
#include "state/wrap.h"

namespace {

constexpr std::int32_t JumpRise = -40;

} // namespace

std::optional<PlayerSprite> player_sprite(const GameState& s) {
    using namespace wrap;
    switch (s.AnimMode) {
    case AnimWalk:
        return PlayerSprite{sub(mul(s.Facing, 8), s.WalkFrame), 0};
    case AnimJump:
        return PlayerSprite{sub(add(mul(s.Facing, 7), 32), s.ActionFrame), JumpRise};
    case AnimStand:
        return PlayerSprite{add(s.Facing, 60), 0};
    case AnimPunch:
        return PlayerSprite{sub(add(mul(s.Facing, 6), 64), s.ActionFrame), 0};
    default:
        return std::nullopt;
    }
}

void draw_player(const GameState& s, const TDXImageList& player1, PixelBuffer& surface) {
    const std::optional<PlayerSprite> sprite = player_sprite(s);
    if (!sprite) {
        return;
    }
    player1.item(sprite->item)
        .draw(surface, wrap::add(s.PlayerX, s.ScrollX),
              wrap::add(wrap::add(s.PlayerY, sprite->rise), s.ScrollY), 0);
}
