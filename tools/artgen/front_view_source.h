// The built-in player1 slot 0 picture as C++ source for the game, so that
// the program carries the same figure the generator draws.
#pragma once

#include "base/pixel_buffer.h"

#include <string>

namespace artgen {

// A source file defining `PixelBuffer player_front_view()` that returns
// `picture` (white pixels stay white). Throws std::invalid_argument when the
// picture has more colours than the file's one-letter codes can name.
std::string front_view_source(const PixelBuffer& picture);

} // namespace artgen
