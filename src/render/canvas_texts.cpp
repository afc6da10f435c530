// Canvas phase: opaque red text cells for the debug lines and enemy numbers,
// then black rectangles over the lost share of each HUD bar.
#include "render/canvas_texts.h"

#include "base/wrap.h"
#include "render/bar_cover_percent.h"
#include "render/health_digits.h"

#include <string>

namespace {

// label followed by n in decimal, a minus sign in front when negative.
std::string labelled(const char* label, std::int32_t n) {
    return label + std::to_string(n);
}

void write_enemy_number(const GameState& s, TDirectDrawSurfaceCanvas& canvas, int slot) {
    canvas.text_out(wrap::add(s.EnemyX[slot], s.ScrollX), wrap::add(s.EnemyY[slot], s.ScrollY),
                    std::to_string(s.EnemyE[slot]));
}

// Blackens the lost share of a bar from x = 309 leftwards. A maximum of 0
// (start-up ended early) leaves the bar uncovered.
void cover_bar(TDirectDrawSurfaceCanvas& canvas, std::int32_t v, std::int32_t m, std::int32_t top,
               std::int32_t bottom) {
    if (m == 0) {
        return;
    }
    const std::int64_t right = 309 - bar_cover_percent(v, m);
    canvas.rectangle(310, top, static_cast<std::int32_t>(static_cast<std::uint32_t>(right)),
                     bottom);
}

} // namespace

void draw_canvas_texts(const GameState& s, TDirectDrawSurfaceCanvas& canvas,
                       std::int32_t frame_rate, bool debug_lines) {
    canvas.set_brush_style(BrushStyle::bsClear);
    canvas.set_pen_color(clRed);
    canvas.set_brush_color(clRed);

    if (debug_lines) {
        const HealthDigits d = health_digits(s.Health);
        canvas.text_out(0, 0, labelled("FPS:  ", frame_rate));
        canvas.text_out(0, 15, labelled("H: ", d.units));
        canvas.text_out(0, 30, labelled("Z: ", d.tens));
        canvas.text_out(0, 45, labelled("E: ", d.hundreds));
    }

    write_enemy_number(s, canvas, 1);
    write_enemy_number(s, canvas, 2);

    canvas.set_brush_color(clBlack);
    canvas.set_pen_color(clBlack);
    cover_bar(canvas, s.Health, s.HealthMax, 33, 38);
    cover_bar(canvas, s.SecondBar, s.SecondBarMax, 40, 45);

    canvas.release();
}
