// The colours of the game's pictures. None is pure white: white is the key
// colour that the game leaves out when drawing.
#pragma once

#include "raster.h"

namespace artgen {

namespace palette {

// Fixed colours shared by the drawing code, as single values or as tones of three shades. Each
// tone runs from its lightest shade to its darkest, and a new one should keep that order. The
// constants are constexpr, so several source files can include them without clashing at link time.
constexpr Color Ink = rgb(38, 26, 30);
constexpr Color NearWhite = rgb(250, 250, 246);

constexpr Tone Hair = {rgb(236, 98, 62), rgb(200, 50, 35), rgb(140, 30, 25)};
constexpr Tone Skin = {rgb(255, 226, 196), rgb(245, 200, 160), rgb(214, 158, 120)};
constexpr Tone Shirt = {rgb(98, 142, 246), rgb(50, 90, 210), rgb(30, 55, 150)};
// The far shirt starts at the near shirt's middle shade, rgb(50, 90, 210), and goes darker from
// there; TrousersFar is derived from Trousers in the same way.
constexpr Tone ShirtFar = {rgb(50, 90, 210), rgb(36, 66, 170), rgb(26, 46, 128)};
constexpr Tone Trousers = {rgb(255, 186, 96), rgb(235, 140, 45), rgb(184, 100, 26)};
constexpr Tone TrousersFar = {rgb(235, 140, 45), rgb(200, 112, 32), rgb(160, 86, 22)};
constexpr Tone Shoes = {rgb(112, 82, 60), rgb(76, 50, 36), rgb(50, 32, 22)};
// Unlike the far shirt, its lightest shade lies between the middle and dark shades of Skin.
constexpr Tone SkinFar = {rgb(236, 186, 146), rgb(222, 170, 130), rgb(196, 142, 106)};
constexpr Color Eye = rgb(30, 24, 46);
constexpr Color Mouth = rgb(150, 60, 50);
constexpr Color Cheek = rgb(242, 160, 146);

constexpr Tone Stone = {rgb(196, 196, 190), rgb(150, 150, 146), rgb(98, 98, 100)};
constexpr Tone Slab = {rgb(204, 194, 170), rgb(166, 156, 134), rgb(116, 108, 94)};
constexpr Tone Sandstone = {rgb(226, 196, 140), rgb(192, 158, 102), rgb(140, 110, 70)};
constexpr Color Crack = rgb(72, 52, 36);

constexpr Tone Brick = {rgb(214, 112, 84), rgb(178, 76, 54), rgb(128, 50, 38)};
constexpr Color Mortar = rgb(206, 194, 170);
constexpr Color WallEdge = rgb(70, 40, 34);

constexpr Color Shadow = rgb(34, 48, 30);

constexpr Color Parchment = rgb(242, 230, 196);
constexpr Color ParchmentDark = rgb(222, 204, 160);
constexpr Color Wood = rgb(96, 58, 34);
constexpr Color WoodLight = rgb(150, 98, 56);
constexpr Color Gold = rgb(222, 178, 70);
constexpr Color Text = rgb(40, 28, 22);

} // namespace palette

} // namespace artgen
