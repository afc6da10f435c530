// The player's shadow, drawn in every frame on the ground below the player.
#pragma once

#include "base/pixel_buffer.h"
#include "engine/form_image_lists.h"
#include "engine/image_list.h"
#include "state/game_state.h"

// The wald picture of the shadow, and how far below the player it lies.
inline constexpr int ShadowItem = WaldShadow;
inline constexpr int ShadowDrop = 35;

void draw_player_shadow(const GameState& s, const TDXImageList& wald, PixelBuffer& surface);
