// The player's shadow, drawn in every frame on the ground below the player.
#pragma once

#include "platform/image_list.h"
#include "platform/pixel_buffer.h"
#include "state/game_state.h"

void draw_player_shadow(const GameState& s, const TDXImageList& wald, PixelBuffer& surface);
