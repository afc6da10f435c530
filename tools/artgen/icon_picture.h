// The application icon: the red-haired player beside a stone on a tile of
// town grass, drawn afresh at each size rather than scaled.
#pragma once

#include "base/pixel_buffer.h"

#include <array>

namespace artgen {

// The sizes the desktop's hicolor theme gets, in pixels; the Windows icon
// takes 16, 24, 32, 48, 64 and 256 of them.
constexpr std::array<int, 7> IconSizes = {16, 24, 32, 48, 64, 128, 256};
// The size the game's window carries as its own icon.
constexpr int WindowIconSize = 48;

// A square picture of `size` pixels; key-coloured pixels are transparent.
PixelBuffer icon_picture(int size);

} // namespace artgen
