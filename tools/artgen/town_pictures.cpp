// Town art. Textures come from the seeded generator; the ground wraps its
// texture around the tile's edges so that neighbouring tiles meet seamlessly.
#include "town_pictures.h"

#include "palette.h"
#include "picture_number.h"
#include "prng.h"
#include "raster.h"

#include <algorithm>
#include <array>
#include <string>

namespace artgen {

namespace {

using namespace palette;

// Which thirds of a tile keypad digit n covers: left, centre, right columns
// and top, middle, bottom rows.
struct Sides {
    bool top;
    bool bottom;
    bool left;
    bool right;
};

Sides sides_of(int n) {
    return {n >= 7 || n == 5, n <= 3 || n == 5, n % 3 == 1 || n == 5, n % 3 == 0 || n == 5};
}

void crack(PixelBuffer& p, std::initializer_list<std::array<int, 2>> points) {
    const std::array<int, 2>* last = nullptr;
    for (const auto& pt : points) {
        if (last != nullptr) {
            // Steps one pixel at a time along the longer axis.
            const int dx = pt[0] - (*last)[0];
            const int dy = pt[1] - (*last)[1];
            const int steps = std::max(std::abs(dx), std::abs(dy));
            for (int i = 0; i <= steps; ++i) {
                p.set_pixel((*last)[0] + (dx * i + (dx > 0 ? steps / 2 : -steps / 2)) / steps,
                            (*last)[1] + (dy * i + (dy > 0 ? steps / 2 : -steps / 2)) / steps,
                            Crack);
            }
        }
        last = &pt;
    }
}

// Light speckles on a stone, only where the stone is drawn.
void grain(PixelBuffer& p, const Tone& t, std::string_view seed) {
    Prng rng = Prng::for_name(seed);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const int r = rng.below(16);
            if (p.row(y)[x] == t.base && r == 0) {
                p.row(y)[x] = t.light;
            } else if (p.row(y)[x] == t.base && r == 1) {
                p.row(y)[x] = t.dark;
            }
        }
    }
}

PixelBuffer boulder() {
    PixelBuffer p(40, 40, Key);
    fill_ellipse(p, 19.5, 24, 17, 13, Stone);
    fill_ellipse(p, 15, 17, 11, 11, Stone);
    fill_ellipse(p, 25, 19, 11, 12, Stone);
    grain(p, Stone, "stone1");
    fill_ellipse(p, 13, 12, 3, 2, flat(Stone.light));
    crack(p, {{25, 12}, {27, 16}, {26, 20}});
    outline(p, Ink);
    return p;
}

PixelBuffer slab() {
    PixelBuffer p(40, 40, Key);
    fill_ellipse(p, 19.5, 28, 17, 8, flat(Slab.dark));
    fill_ellipse(p, 19.5, 25.5, 17, 7.5, Slab);
    grain(p, Slab, "stone2");
    crack(p, {{12, 24}, {16, 26}, {21, 25}});
    outline(p, Ink);
    return p;
}

// A squared sandstone block; stages 1 and 2 stand tall, 3 is a low heap of
// pieces, 4 flat rubble.
PixelBuffer sandstone(int stage) {
    PixelBuffer p(40, 40, Key);
    if (stage <= 2) {
        fill_round_rect(p, 4, 8, 35, 35, 6, Sandstone);
        fill_round_rect(p, 6, 8, 33, 22, 5, flat(Sandstone.light));
        grain(p, Sandstone, "stone_br");
        crack(p, {{12, 24}, {14, 28}, {13, 31}});
        if (stage == 2) {
            crack(p, {{20, 9}, {18, 15}, {22, 21}, {19, 28}, {21, 34}});
            crack(p, {{22, 21}, {28, 24}, {33, 23}});
            crack(p, {{18, 15}, {11, 14}});
        }
    } else if (stage == 3) {
        fill_ellipse(p, 12, 28, 9, 7, Sandstone);
        fill_ellipse(p, 27, 29, 9, 6, Sandstone);
        fill_ellipse(p, 19.5, 22, 8, 6, Sandstone);
        grain(p, Sandstone, "stone_br3");
        crack(p, {{16, 24}, {20, 27}});
    } else {
        constexpr std::array<std::array<double, 3>, 7> Pebbles = {{
            {9, 30, 3.5},
            {17, 33, 3},
            {26, 31, 4},
            {32, 25, 2.5},
            {12, 22, 2.5},
            {21, 26, 3},
            {29, 35, 2},
        }};
        for (const auto& pebble : Pebbles) {
            fill_ellipse(p, pebble[0], pebble[1], pebble[2] + 0.5, pebble[2], Sandstone);
        }
    }
    outline(p, Ink);
    return p;
}

// One course-and-joint brick pattern over the whole tile; `across` turns it
// for walls that run up and down.
Color brick_at(int x, int y, bool across) {
    const int along = across ? y : x;
    const int side = across ? x : y;
    const int course = side / 7;
    const int in_course = side % 7;
    const int shifted = along + (course % 2 == 1 ? 6 : 0);
    const int in_brick = shifted % 13;
    if (in_course == 6 || in_brick == 12) {
        return Mortar;
    }
    if (in_course == 0 || in_brick == 0) {
        return Brick.light;
    }
    if (in_course == 5 || in_brick == 11) {
        return Brick.dark;
    }
    // Bricks differ a little in colour.
    Prng rng(static_cast<std::uint32_t>((shifted / 13) * 31 + course * 7 + 1));
    return rng.below(3) == 0 ? rgb(166, 70, 50) : Brick.base;
}

} // namespace

PixelBuffer shadow_picture() {
    PixelBuffer p(40, 24, Key);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const double u = (x - 19.5) / 15.5;
            const double v = (y - 18.0) / 5.5;
            const double d = u * u + v * v;
            // A dithered rim softens the edge.
            if (d <= 0.6 || (d <= 1.0 && (x + y) % 2 == 0)) {
                p.set_pixel(x, y, Shadow);
            }
        }
    }
    return p;
}

PixelBuffer ground_picture() {
    constexpr int N = 40;
    constexpr std::array<Color, 4> Greens = {rgb(80, 134, 54), rgb(87, 142, 58), rgb(94, 149, 62),
                                             rgb(102, 157, 66)};
    Prng rng = Prng::for_name("ground");
    // Soft patches: bumps of brightness around random centres, measured
    // across the tile's edges (the shortest way round).
    std::array<int, N * N> level{};
    for (int k = 0; k < 18; ++k) {
        const int cx = rng.below(N);
        const int cy = rng.below(N);
        const int r = 5 + rng.below(8);
        const int sign = rng.below(2) == 0 ? 1 : -1;
        for (int y = 0; y < N; ++y) {
            for (int x = 0; x < N; ++x) {
                int dx = std::abs(x - cx);
                int dy = std::abs(y - cy);
                dx = std::min(dx, N - dx);
                dy = std::min(dy, N - dy);
                if (dx * dx + dy * dy < r * r) {
                    level[static_cast<std::size_t>(y * N + x)] += sign;
                }
            }
        }
    }
    PixelBuffer p(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int l = level[static_cast<std::size_t>(y * N + x)] + 1 + ((x + y) % 2 == 0);
            p.set_pixel(x, y, Greens[static_cast<std::size_t>(std::clamp(l, 0, 3))]);
        }
    }
    // Blades of grass, two pixels high, dark below and light on top.
    for (int k = 0; k < 46; ++k) {
        const int x = rng.below(N);
        const int y = rng.below(N);
        p.set_pixel(x, y, rgb(134, 184, 84));
        p.set_pixel(x, (y + 1) % N, rgb(56, 104, 42));
    }
    return p;
}

PixelBuffer half_tile_picture(int n) {
    check_picture_number(n, 9, "half tile");
    const Sides s = sides_of(n);
    int x0 = 1, y0 = 1, x1 = 38, y1 = 38;
    if (n != 5) {
        // Top and bottom halves, left and right halves, corner quarters.
        if (s.top && !s.bottom) {
            y1 = 19;
        }
        if (s.bottom && !s.top) {
            y0 = 20;
        }
        if (s.left && !s.right) {
            x1 = 19;
        }
        if (s.right && !s.left) {
            x0 = 20;
        }
        if (n == 8 || n == 2) {
            x0 = 1, x1 = 38;
        }
        if (n == 4 || n == 6) {
            y0 = 1, y1 = 38;
        }
    }
    PixelBuffer p(40, 40, Key);
    fill_round_rect(p, x0, y0, x1, y1, 3, Slab);
    grain(p, Slab, "Halb_" + std::to_string(n));
    return p;
}

PixelBuffer stone_picture(int n) {
    check_picture_number(n, 2, "stone");
    return n == 1 ? boulder() : slab();
}

PixelBuffer breakable_stone_picture(int n) {
    check_picture_number(n, 4, "breakable stone");
    return sandstone(n);
}

PixelBuffer brick_picture(int n) {
    check_picture_number(n, 9, "brick piece");
    constexpr int Size = 39;
    constexpr int Band = 14;
    const Sides s = sides_of(n);
    PixelBuffer p(Size, Size, Key);
    // The outermost row or column stays key-coloured, so the wall's outer
    // face sits one pixel inside the tile.
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const bool in_top = s.top && y >= 1 && y <= Band;
            const bool in_bottom = s.bottom && y >= Size - 1 - Band && y <= Size - 2;
            const bool in_left = s.left && x >= 1 && x <= Band;
            const bool in_right = s.right && x >= Size - 1 - Band && x <= Size - 2;
            const bool x_ok = (x >= 1 || !s.left) && (x <= Size - 2 || !s.right);
            const bool y_ok = (y >= 1 || !s.top) && (y <= Size - 2 || !s.bottom);
            if (!x_ok || !y_ok) {
                continue;
            }
            if (n == 5 || ((in_top || in_bottom) && !(in_left || in_right))) {
                p.set_pixel(x, y, brick_at(x, y - 1, false));
            } else if (in_left || in_right) {
                p.set_pixel(x, y, brick_at(x - 1, y, true));
            }
        }
    }
    // A dark line along every face of the wall that borders open ground.
    PixelBuffer edged = p;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (p.row(y)[x] == Key) {
                continue;
            }
            auto open = [&](int nx, int ny) {
                if (nx < 0 || ny < 0 || nx >= Size || ny >= Size) {
                    return false;
                }
                return p.row(ny)[nx] == Key;
            };
            if (open(x - 1, y) || open(x + 1, y) || open(x, y - 1) || open(x, y + 1)) {
                edged.set_pixel(x, y, WallEdge);
            }
        }
    }
    return edged;
}

} // namespace artgen
