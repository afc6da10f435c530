// Shape filling with three-tone shading: each pixel's place inside its shape
// picks the light, base or dark shade.
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Light where the shape faces the top left, dark where it faces the bottom
// right; u and v run from -1 to 1 across the shape.
Color shade(const Tone& t, double u, double v) {
    // Inside a unit circle `facing` runs from -1 to 1, since (0.6, 0.8) has length 1. The centre
    // gives 0 and takes the base shade, while the rim at (-0.6, -0.8) gives -1 and takes the light
    // one.
    const double facing = u * 0.6 + v * 0.8;
    if (facing > 0.5) {
        return t.dark;
    }
    if (facing < -0.55) {
        return t.light;
    }
    return t.base;
}

// Pixels outside the picture are dropped silently, so the fills and `blit` can pass shapes that
// hang over an edge without clipping them first.
void put(PixelBuffer& p, int x, int y, Color c) {
    if (x >= 0 && y >= 0 && x < p.width() && y < p.height()) {
        p.row(y)[x] = c;
    }
}

} // namespace

// Both radii divide, so they must be above zero. The box is rounded outwards and the circle test
// drops the surplus: centre 19.5 with radius 17 scans columns 2 to 37 and draws 3 to 36.
void fill_ellipse(PixelBuffer& p, double cx, double cy, double rx, double ry, const Tone& t) {
    const int x0 = static_cast<int>(std::floor(cx - rx));
    const int x1 = static_cast<int>(std::ceil(cx + rx));
    const int y0 = static_cast<int>(std::floor(cy - ry));
    const int y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double u = (x - cx) / rx;
            const double v = (y - cy) / ry;
            if (u * u + v * v <= 1.0) {
                put(p, x, y, shade(t, u, v));
            }
        }
    }
}

void fill_capsule(PixelBuffer& p, double x0, double y0, double x1, double y1, double r,
                  const Tone& t) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - r));
    const int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - r));
    const int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    for (int y = by0; y <= by1; ++y) {
        for (int x = bx0; x <= bx1; ++x) {
            // `k` is how far along the segment the pixel's nearest point lies, 0 at the start and
            // 1 at the end. Clamping it makes the round ends, and a segment of no length keeps 0
            // and becomes a disc.
            double k = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0;
            k = std::clamp(k, 0.0, 1.0);
            const double u = (x - (x0 + k * dx)) / r;
            const double v = (y - (y0 + k * dy)) / r;
            if (u * u + v * v <= 1.0) {
                // Halving `v` affects the shading only. Along the body of a level capsule `u` is 0
                // and `facing` stays within 0.4 of zero, so the body is all base shade.
                put(p, x, y, shade(t, u, v * 0.5));
            }
        }
    }
}

void fill_round_rect(PixelBuffer& p, int x0, int y0, int x1, int y1, int radius, const Tone& t) {
    const double cx = (x0 + x1) / 2.0;
    const double cy = (y0 + y1) / 2.0;
    // The extra half pixel counts whole pixels: columns 4 to 35 give 16, so `u` stays within 0.97
    // of zero, and a rectangle one pixel wide does not divide by zero.
    const double hw = (x1 - x0) / 2.0 + 0.5;
    const double hh = (y1 - y0) / 2.0 + 0.5;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Distance into the corner square, measured from the arc's centre.
            const int ix =
                x < x0 + radius ? x0 + radius - x : (x > x1 - radius ? x - (x1 - radius) : 0);
            const int iy =
                y < y0 + radius ? y0 + radius - y : (y > y1 - radius ? y - (y1 - radius) : 0);
            // With radius 6 the corner pixel has `ix` and `iy` of 6, and 72 > 36 skips it; two
            // pixels further in both ways, 32 is drawn.
            if (ix * ix + iy * iy > radius * radius) {
                continue;
            }
            put(p, x, y, shade(t, (x - cx) / hw, (y - cy) / hh));
        }
    }
}

void outline(PixelBuffer& p, Color c) {
    // Neighbours are read from a copy, because outline pixels written into `p` would otherwise
    // count as drawn and the line would spread right and down.
    const PixelBuffer before = p;
    auto drawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < p.width() && y < p.height() && before.row(y)[x] != Key;
    };
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            if (before.row(y)[x] == Key &&
                (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1))) {
                p.row(y)[x] = c;
            }
        }
    }
}

PixelBuffer mirrored(const PixelBuffer& p) {
    PixelBuffer out(p.width(), p.height(), Key);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            out.row(y)[p.width() - 1 - x] = p.row(y)[x];
        }
    }
    return out;
}

void blit(PixelBuffer& dest, const PixelBuffer& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            const Color c = src.row(sy)[sx];
            if (c != Key) {
                put(dest, x + sx, y + sy, c);
            }
        }
    }
}

Color mix(Color a, Color b, int w) {
    auto channel = [&](int shift) {
        // Adding 8 rounds to the nearest value: 100 and 200 with `w` 4 give 2008 / 16 = 125. `w`
        // must stay within 0 to 16, or a channel can spill into its neighbours.
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        return static_cast<Color>((ca * (16 - w) + cb * w + 8) / 16) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

} // namespace artgen
