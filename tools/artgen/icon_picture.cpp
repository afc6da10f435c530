// The icon is laid out on a 32-unit grid and each shape scaled to the size,
// so the small sizes keep the shapes whole and the large ones their detail.
#include "icon_picture.h"

#include "palette.h"
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace artgen {

using namespace palette;

namespace {

constexpr Tone Grass = {rgb(110, 166, 72), rgb(87, 142, 58), rgb(62, 110, 44)};

} // namespace

PixelBuffer icon_picture(int size) {
    const double u = size / 32.0;
    const auto at = [u](double v) { return static_cast<int>(std::lround(v * u)); };
    PixelBuffer p(size, size, Key);

    // The grass tile with rounded corners and a dark rim.
    PixelBuffer tile(size, size, Key);
    fill_round_rect(tile, at(1.5), at(1.5), size - 1 - at(1.5), size - 1 - at(1.5),
                    std::max(2, at(6)), Grass);
    outline(tile, Shadow);
    blit(p, tile, 0, 0);

    // The stone on the right, its shadow below it.
    fill_ellipse(p, 23 * u, 25.5 * u, 6 * u, 2.2 * u, flat(Shadow));
    PixelBuffer stone(size, size, Key);
    fill_ellipse(stone, 23 * u, 21.5 * u, 5.5 * u, 4.5 * u, Stone);
    if (size >= 32) {
        fill_capsule(stone, 21 * u, 19 * u, 24.5 * u, 22.5 * u, 0.5 * u, flat(Crack));
    }
    outline(stone, Ink);
    blit(p, stone, 0, 0);

    // The player: shirt, then the head with its red hair and eyes.
    PixelBuffer player(size, size, Key);
    fill_round_rect(player, at(6.5), at(17.5), at(17.5), at(27.5), std::max(1, at(3)), Shirt);
    fill_ellipse(player, 12 * u, 12 * u, 6.5 * u, 6 * u, Skin);
    PixelBuffer hair(size, size, Key);
    fill_ellipse(hair, 12 * u, 11 * u, 7 * u, 6.5 * u, Hair);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The hair covers the top of the head down to the brow.
            if (hair.row(y)[x] != Key && (y + 0.5) < 10.5 * u) {
                player.row(y)[x] = hair.row(y)[x];
            }
        }
    }
    const int eye_w = std::max(1, at(1.5));
    const int eye_h = std::max(1, at(2.5));
    for (double ex : {9.5, 13.5}) {
        player.fill_rect(at(ex), at(12), at(ex) + eye_w, at(12) + eye_h, Eye);
    }
    if (size >= 48) {
        player.fill_rect(at(11), at(16), at(13), at(16) + std::max(1, at(0.75)), Mouth);
    }
    outline(player, Ink);
    blit(p, player, 0, 0);
    return p;
}

} // namespace artgen
