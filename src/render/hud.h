// The HUD: its frame picture and the three Health digit pictures.
#pragma once

#include "platform/image_list.h"
#include "platform/pixel_buffer.h"
#include "state/game_state.h"

void draw_hud(const GameState& s, const TDXImageList& gfx, PixelBuffer& surface);
