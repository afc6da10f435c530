// The ground layer: 21 by 21 ground tiles on the 40-pixel grid.
#pragma once

#include "platform/image_list.h"
#include "platform/pixel_buffer.h"
#include "state/game_state.h"

void draw_ground(const GameState& s, const TDXImageList& wald, PixelBuffer& surface);
