// A text's cell as the canvas font renders it: one byte per pixel, 1 where
// the glyphs are.
#pragma once

#include <cstdint>
#include <vector>

struct TextInk {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;
};
