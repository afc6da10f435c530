// Our own bitmap font for the dialogue line: one picture per character,
// dark on white, of its own width (its advance) and of one common height.
#pragma once

#include "base/pixel_buffer.h"

#include <cstdint>

namespace artgen {

constexpr int GlyphHeight = 20;
// The row of the capitals' top edge in every glyph picture: the rows above
// keep the letters clear of the dialogue frame they are drawn over.
constexpr int GlyphCapTop = 7;

// The glyph of a Windows-1252 byte; throws std::invalid_argument for a byte
// the font has no glyph for.
PixelBuffer glyph_picture(std::uint8_t byte);

} // namespace artgen
