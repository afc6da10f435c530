// Player sprite: walk, jump, stand and punch families, four facings each, in
// the order up, right, down, left.
#include "render/player_sprite.h"

#include "base/wrap.h"
#include "engine/form_image_lists.h"
#include "state/game_codes.h"

namespace {

constexpr std::int32_t JumpRise = -40;

// The item `frame` slots back from the last slot of the family's block for
// `facing`.
std::int32_t family_item(const PlayerFamily& f, std::int32_t facing, std::int32_t frame) {
    using namespace wrap;
    return sub(add(mul(facing, f.frames), f.first_slot - 1), frame);
}

} // namespace

std::optional<PlayerSprite> player_sprite(const GameState& s) {
    switch (s.AnimMode) {
    case AnimWalk:
        return PlayerSprite{family_item(PlayerWalk, s.Facing, s.WalkFrame), 0};
    case AnimJump:
        return PlayerSprite{family_item(PlayerJump, s.Facing, s.ActionFrame), JumpRise};
    case AnimStand:
        return PlayerSprite{family_item(PlayerStand, s.Facing, 0), 0};
    case AnimPunch:
        return PlayerSprite{family_item(PlayerPunch, s.Facing, s.ActionFrame), 0};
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
