// The player sprite: which player1 item the animation state selects, and
// where it is drawn.
#pragma once

#include "base/pixel_buffer.h"
#include "engine/image_list.h"
#include "state/game_state.h"

#include <cstdint>
#include <optional>

struct PlayerSprite {
    std::int32_t item;
    // Screen offset added to PlayerY + ScrollY: -40 while jumping, else 0.
    std::int32_t rise;
};

// Nothing for an AnimMode other than AnimWalk, AnimJump, AnimStand, AnimPunch.
std::optional<PlayerSprite> player_sprite(const GameState& s);

void draw_player(const GameState& s, const TDXImageList& player1, PixelBuffer& surface);
