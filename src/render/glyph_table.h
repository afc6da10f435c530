// The bitmap font's glyph table: which gfx item draws each character byte.
#pragma once

#include <cstdint>

// The gfx item of the glyph for `byte` (18 to 111), or 0 when the byte has
// no glyph of its own.
int glyph_item(std::uint8_t byte);
