// The HUD: its frame picture and the three Health digit pictures.
#pragma once

#include "base/pixel_buffer.h"
#include "engine/image_list.h"
#include "state/game_state.h"

void draw_hud(const GameState& s, const TDXImageList& gfx, PixelBuffer& surface);
