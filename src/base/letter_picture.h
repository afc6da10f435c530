// Pictures kept in source as rows of letters: colour n where a row has the
// n-th letter of the alphabet (capitals first, then small letters), white
// at '.'. The art generator writes them so (tools/artgen).
#pragma once

#include "base/pixel_buffer.h"

#include <span>
#include <string_view>

// `rows` drawn on white at `width` by `height`. Throws std::out_of_range
// for a letter past `colours` or a row past the picture.
PixelBuffer letter_picture(int width, int height, std::span<const std::string_view> rows,
                           std::span<const Color> colours);
