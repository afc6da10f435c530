// The HUD pictures: the number pictures Z0 to Z13, the HUD frame with its
// two bars, and the three pieces of the dialogue frame.
#pragma once

#include "base/pixel_buffer.h"

#include <string_view>

namespace artgen {

// Z0 to Z9 the digits, Z10 a minus sign, Z11 a plus sign, Z12 a heart,
// Z13 a star; at most 10 pixels wide. Throws std::invalid_argument for
// other numbers.
PixelBuffer number_picture(int n);

// Drawn at (200, 10): the bars fill x 9 to 109, rows 23 to 27 (health) and
// 30 to 34 (the second bar); the digits go at x 10 to 39 from row 7.
PixelBuffer hud_picture();

// `piece` is "oben", "mitte" or "unten"; all three are 640 pixels wide.
PixelBuffer dialog_frame_picture(std::string_view piece);

} // namespace artgen
