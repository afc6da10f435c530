// Drawing shapes on pictures for the art generator: filled ellipses,
// capsules and rounded rectangles with a three-tone shading, outlines,
// mirroring and copying. Coordinates are pixel indices; shape centres may
// lie between pixels. Only +, -, *, / and sqrt are used, so every run gives
// the same pixels.
#pragma once

#include "base/pixel_buffer.h"

namespace artgen {

// Light, base and dark shade of one material; light falls from the top left.
struct Tone {
    Color light;
    Color base;
    Color dark;
};

constexpr Tone flat(Color c) {
    return {c, c, c};
}

// The key colour: pixels of this colour are not drawn by the game.
constexpr Color Key = clWhite;

void fill_ellipse(PixelBuffer& p, double cx, double cy, double rx, double ry, const Tone& t);
// A line of width 2r with round ends, from (x0, y0) to (x1, y1).
void fill_capsule(PixelBuffer& p, double x0, double y0, double x1, double y1, double r,
                  const Tone& t);
// The rectangle [x0, x1] x [y0, y1] (bounds included) with corners rounded
// by `radius` pixels.
void fill_round_rect(PixelBuffer& p, int x0, int y0, int x1, int y1, int radius, const Tone& t);

// Every key-coloured pixel next to a drawn pixel (left, right, above,
// below) becomes `c`: a one-pixel outline around the drawn shape.
void outline(PixelBuffer& p, Color c);

// The picture turned left to right.
PixelBuffer mirrored(const PixelBuffer& p);

// Copies the drawn (non-key) pixels of `src` with its top-left corner at
// (x, y), clipped to `dest`.
void blit(PixelBuffer& dest, const PixelBuffer& src, int x, int y);

// Mixes two colours: `a` weighted (16 - w) / 16 and `b` weighted w / 16.
Color mix(Color a, Color b, int w);

} // namespace artgen
