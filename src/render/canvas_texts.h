// The canvas phase: debug texts, the numbers of enemies 1 and 2, and the two
// bar covers, written through the back surface's canvas, which is released.
#pragma once

#include "engine/surface_canvas.h"
#include "state/game_state.h"

#include <cstdint>

// Without `debug_lines` the frame rate and the H, Z, E lines are left out:
// the picture a player who asked for a clean one is shown.
void draw_canvas_texts(const GameState& s, TDirectDrawSurfaceCanvas& canvas,
                       std::int32_t frame_rate, bool debug_lines);
