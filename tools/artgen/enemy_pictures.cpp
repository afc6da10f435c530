// Enemy art. The bobba is one shaded ellipse that squashes, stretches and
// leaves the ground, with a shadow that shrinks as it rises; the beetle is
// a shell, head, horn and six legs.
#include "enemy_pictures.h"

#include "palette.h"
#include "picture_number.h"
#include "raster.h"

#include <array>

namespace artgen {

namespace {

using namespace palette;

constexpr Tone BobbaSkin = {rgb(196, 150, 240), rgb(146, 92, 210), rgb(92, 52, 150)};
constexpr Color BobbaBelly = rgb(226, 204, 246);
constexpr Tone ShellTone = {rgb(214, 92, 70), rgb(164, 46, 40), rgb(104, 26, 30)};
constexpr Tone BeetleDark = {rgb(84, 66, 70), rgb(58, 44, 50), rgb(36, 26, 32)};
constexpr Color Horn = rgb(236, 214, 150);

struct Hop {
    double lift;
    double rx;
    double ry;
    // Eyelids lowered, 0 open to 1 half-closed.
    double lids;
};

// Indexed by pose - 1: landing, falling, top, rising, squatting, resting.
constexpr std::array<Hop, 6> Hops = {{
    {0, 16, 12.5, 0},
    {4, 14, 15, 0},
    {8, 15, 14, 0},
    {4, 13, 16, 0},
    {0, 17.5, 11, 0.3},
    {0, 16, 12.5, 0.6},
}};

void bobba_eye(PixelBuffer& p, double cx, double cy, double lids) {
    fill_ellipse(p, cx, cy, 3.2, 3.8, flat(NearWhite));
    fill_ellipse(p, cx + 0.6, cy + 0.8, 1.6, 2.0, flat(Eye));
    if (lids > 0) {
        // The lid comes down from the top of the eye, with a dark rim.
        const double edge = cy - 3.8 + 4.6 * lids;
        for (int y = static_cast<int>(cy - 4.5); y < static_cast<int>(edge); ++y) {
            for (int x = static_cast<int>(cx - 3.5); x <= static_cast<int>(cx + 3.5); ++x) {
                if (p.pixel(x, y) == NearWhite || p.pixel(x, y) == Eye) {
                    p.set_pixel(x, y,
                                y + 1 == static_cast<int>(edge) ? BobbaSkin.dark : BobbaSkin.base);
                }
            }
        }
    }
}

} // namespace

PixelBuffer bobba_picture(int n) {
    check_picture_number(n, static_cast<int>(Hops.size()), "bobba pose");
    const Hop& h = Hops[static_cast<std::size_t>(n - 1)];
    PixelBuffer p(EnemyWidth, EnemyHeight, Key);
    // A shadow that shrinks as the creature leaves the ground.
    fill_ellipse(p, 19.5, 37, 13 - h.lift * 0.7, 2.6 - h.lift * 0.1, flat(Shadow));

    PixelBuffer body(EnemyWidth, EnemyHeight, Key);
    const double bottom = 36.5 - h.lift;
    const double cy = bottom - h.ry;
    fill_ellipse(body, 19.5, cy, h.rx, h.ry, BobbaSkin);
    fill_ellipse(body, 19.5, cy + h.ry * 0.45, h.rx * 0.6, h.ry * 0.4, flat(BobbaBelly));
    // Two little antennae.
    fill_capsule(body, 15, cy - h.ry + 1, 12, cy - h.ry - 3, 1.0, flat(BobbaSkin.dark));
    fill_capsule(body, 24, cy - h.ry + 1, 27, cy - h.ry - 3, 1.0, flat(BobbaSkin.dark));
    const double eye_y = cy - h.ry * 0.25;
    bobba_eye(body, 14, eye_y, h.lids);
    bobba_eye(body, 25, eye_y, h.lids);
    fill_ellipse(body, 19.5, eye_y + 5.5, 2.5, h.lift > 0 ? 2.0 : 1.0, flat(Mouth));
    outline(body, Ink);
    blit(p, body, 0, 0);
    return p;
}

PixelBuffer beetle_picture() {
    PixelBuffer p(EnemyWidth, EnemyHeight, Key);
    fill_ellipse(p, 20, 37, 14, 2.5, flat(Shadow));
    PixelBuffer b(EnemyWidth, EnemyHeight, Key);
    // Three legs a side, out from under the shell.
    for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
            const double y = 17 + k * 7;
            fill_capsule(b, 20 + side * 8, y, 20 + side * 17, y - 3 + k * 3, 1.2, BeetleDark);
        }
    }
    fill_ellipse(b, 20, 10, 7, 5.5, BeetleDark);
    fill_capsule(b, 20, 7, 20, 1.5, 1.6, flat(Horn));
    fill_ellipse(b, 20, 23, 12, 12.5, ShellTone);
    // The seam between the wing cases and a spot on each.
    b.fill_rect(20, 12, 21, 35, ShellTone.dark);
    fill_ellipse(b, 15, 22, 2.5, 3, flat(BeetleDark.base));
    fill_ellipse(b, 25.5, 22, 2.5, 3, flat(BeetleDark.base));
    fill_ellipse(b, 14, 15, 2.5, 1.5, flat(ShellTone.light));
    // Eyes on the head.
    b.fill_rect(16, 9, 18, 11, rgb(246, 226, 110));
    b.fill_rect(22, 9, 24, 11, rgb(246, 226, 110));
    outline(b, Ink);
    blit(p, b, 0, 0);
    return p;
}

} // namespace artgen
