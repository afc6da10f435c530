// HUD art. Number pictures are 5 by 7 patterns doubled; the HUD frame is a
// wooden panel with a parchment field behind the digits and two ink troughs
// for the bars; the dialogue frame is wood with a gold inner line around
// parchment.
#include "hud_pictures.h"

#include "palette.h"
#include "prng.h"
#include "raster.h"

#include <array>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {

using namespace palette;

constexpr std::array<std::array<std::string_view, 7>, 14> Numbers = {{
    {".##..", "#..#.", "#..#.", "#..#.", "#..#.", "#..#.", ".##.."},
    {".#...", "##...", ".#...", ".#...", ".#...", ".#...", "###.."},
    {".##..", "#..#.", "...#.", "..#..", ".#...", "#....", "####."},
    {"###..", "...#.", "...#.", ".##..", "...#.", "...#.", "###.."},
    {"#..#.", "#..#.", "#..#.", "####.", "...#.", "...#.", "...#."},
    {"####.", "#....", "###..", "...#.", "...#.", "#..#.", ".##.."},
    {".##..", "#....", "#....", "###..", "#..#.", "#..#.", ".##.."},
    {"####.", "...#.", "..#..", "..#..", ".#...", ".#...", ".#..."},
    {".##..", "#..#.", "#..#.", ".##..", "#..#.", "#..#.", ".##.."},
    {".##..", "#..#.", "#..#.", ".###.", "...#.", "...#.", ".##.."},
    {".....", ".....", ".....", "####.", ".....", ".....", "....."},
    {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."},
    {".....", ".#.#.", "#####", "#####", ".###.", "..#..", "....."},
    {"..#..", "..#..", "#####", ".###.", ".###.", "#...#", "....."},
}};

constexpr Color NumberInk = rgb(70, 24, 20);
constexpr Color HeartRed = rgb(214, 40, 48);

struct BarShades {
    Color top;
    Color middle;
    Color bottom;
};

void bar(PixelBuffer& p, int top, const BarShades& s) {
    p.fill_rect(8, top - 1, 111, top + 6, Ink);
    p.fill_rect(9, top, 110, top + 1, s.top);
    p.fill_rect(9, top + 1, 110, top + 4, s.middle);
    p.fill_rect(9, top + 4, 110, top + 5, s.bottom);
}

// Sparse darker specks on parchment, the same on every run.
void speckle(PixelBuffer& p, int x0, int y0, int x1, int y1, std::string_view seed) {
    Prng rng = Prng::for_name(seed);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (rng.below(11) == 0) {
                p.set_pixel(x, y, ParchmentDark);
            }
        }
    }
}

} // namespace

PixelBuffer number_picture(int n) {
    if (n < 0 || n >= static_cast<int>(Numbers.size())) {
        throw std::invalid_argument("artgen: no number picture Z" + std::to_string(n));
    }
    const auto& rows = Numbers[static_cast<std::size_t>(n)];
    const int width = n >= 11 ? 10 : 9;
    PixelBuffer p(width, 16, Key);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#') {
                p.fill_rect(c * 2, 1 + r * 2, c * 2 + 2, 3 + r * 2, n == 12 ? HeartRed : NumberInk);
            }
        }
    }
    return p;
}

PixelBuffer hud_picture() {
    PixelBuffer p(120, 40, Key);
    fill_round_rect(p, 0, 0, 119, 39, 5, flat(Wood));
    fill_round_rect(p, 2, 2, 117, 37, 3, flat(WoodLight));
    fill_round_rect(p, 3, 3, 116, 36, 2, flat(Parchment));
    speckle(p, 4, 4, 116, 21, "hud");
    bar(p, 23, {rgb(250, 128, 116), rgb(214, 40, 40), rgb(150, 20, 26)});
    bar(p, 30, {rgb(126, 174, 255), rgb(40, 92, 222), rgb(24, 50, 150)});
    // A heart beside the digits and gold rivets in the corners.
    const PixelBuffer heart = number_picture(12);
    blit(p, heart, 44, 5);
    for (int x : {6, 112}) {
        fill_ellipse(p, x + 0.5, 6.5, 1.6, 1.6, {rgb(250, 226, 140), Gold, rgb(160, 120, 40)});
    }
    return p;
}

PixelBuffer dialog_frame_picture(std::string_view piece) {
    constexpr int Width = 640;
    const bool top = piece == "oben";
    const bool bottom = piece == "unten";
    if (!top && !bottom && piece != "mitte") {
        throw std::invalid_argument("artgen: no dialogue frame piece " + std::string(piece));
    }
    const int height = bottom ? 7 : 20;
    // The frame's outer line runs one column in from each side, so that the
    // pieces' corners stay key-coloured; rounded corners at the box's ends.
    PixelBuffer p(Width, height, Key);
    const int y0 = top ? 0 : -6;
    const int y1 = bottom ? height - 1 : height + 5;
    fill_round_rect(p, 1, y0, Width - 2, y1, 4, flat(Wood));
    fill_round_rect(p, 3, y0 + 2, Width - 4, y1 - 2, 2, flat(Gold));
    fill_round_rect(p, 4, y0 + 3, Width - 5, y1 - 3, 1, flat(Parchment));
    speckle(p, 4, std::max(0, y0 + 3), Width - 4, std::min(height, y1 - 2), piece);
    return p;
}

} // namespace artgen
