// The built-in pictures as C++ source for the game: the player1 slot 0
// picture and the window's icon, so that the program carries the same
// pictures the generator draws.
#pragma once

#include "base/pixel_buffer.h"

#include <string>

namespace artgen {

// A source file defining `PixelBuffer player_front_view()` that returns
// `picture` (white pixels stay white). Throws std::invalid_argument when the
// picture has more colours than the file's one-letter codes can name.
std::string front_view_source(const PixelBuffer& picture);
// The same for `PixelBuffer window_icon()`, white where it is transparent.
std::string window_icon_source(const PixelBuffer& picture);

} // namespace artgen
