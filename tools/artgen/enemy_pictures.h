// The enemies' pictures: the bobba, a round hopping creature in six poses,
// and a second creature of its own kind.
#pragma once

#include "base/pixel_buffer.h"

namespace artgen {

// All enemy pictures share this size, which is also each enemy's body in
// the game's contact and punch tests.
constexpr int EnemyWidth = 40;
constexpr int EnemyHeight = 40;

// Bobba pose n: 1 to 5 are one hop, played 5, 4, 3, 2, 1 and round again
// (so each follows the next one down smoothly); 6 sits still, eyes
// half-closed. Throws std::invalid_argument for other numbers.
PixelBuffer bobba_picture(int n);

// The second enemy: a horned beetle seen from above.
PixelBuffer beetle_picture();

} // namespace artgen
