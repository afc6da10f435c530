// The ground layer: 21 by 21 ground tiles on the 40-pixel grid.
#pragma once

#include "base/pixel_buffer.h"
#include "engine/image_list.h"
#include "state/game_state.h"

// The ground: GroundTiles by GroundTiles tiles on a grid of GroundGrid
// pixels from world (0, 0), GroundSpan pixels square.
inline constexpr int GroundGrid = 40;
inline constexpr int GroundTiles = 21;
inline constexpr int GroundSpan = GroundTiles * GroundGrid;

void draw_ground(const GameState& s, const TDXImageList& wald, PixelBuffer& surface);
