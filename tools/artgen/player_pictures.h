// The player's pictures: walk, jump, stand and punch in the four directions
// (keypad digits 8 up, 6 right, 2 down, 4 left), and the front view the
// program carries built in.
#pragma once

#include "base/pixel_buffer.h"

#include <string_view>

namespace artgen {

// `family` is "walk" (frames 1 to 8), "jump" (1 to 7), "stand" (frame
// ignored) or "punch" (1 to 6). Jump pictures are 100 pixels high: the game
// draws them 40 pixels above the others, and the figure's height in them
// shows the jump. Throws std::invalid_argument for anything else.
PixelBuffer player_picture(std::string_view family, int direction, int frame);

// 40 by 60, the figure standing and seen from the front.
PixelBuffer player_front_picture();

} // namespace artgen
