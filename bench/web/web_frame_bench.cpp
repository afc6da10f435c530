// The browser build's frame benchmark: one frame (the whole composition)
// on the sample level and on the dense level, as the native frame
// benchmark measures it, the back surface turned into the canvas's pixels,
// and its comparison with the picture shown when the two are the same (as
// on every frame where nothing changed), each timed over many rounds; run
// under node or on a page (bench/web/web_bench.html). Prints one line per
// figure.
#include "dense_level.h"
#include "warmed_up_game.h"

#include "backend/web/canvas_pixels.h"
#include "render/frame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

constexpr int Rounds = 7;
constexpr int FramesPerRound = 300;

// The median over the rounds of the mean time of `step` in a round, in
// microseconds, after one round to warm up.
template <typename Step> double median_us(Step step) {
    for (int i = 0; i < FramesPerRound; ++i) {
        step();
    }
    std::vector<double> rounds;
    for (int r = 0; r < Rounds; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < FramesPerRound; ++i) {
            step();
        }
        const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - t0;
        rounds.push_back(d.count() / FramesPerRound);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

double frame_us(WarmedUpGame& g) {
    const FormImageLists lists = g.form.lists();
    const FrameSources sources{g.form.DXDraw1, lists, 60};
    return median_us([&] { render_frame(g.state, sources); });
}

} // namespace

int main() {
    try {
        WarmedUpGame sample;
        WarmedUpGame dense(0);
        make_dense_level(dense.state);
        dense.run_ticks(10);
        for (const WarmedUpGame* g : {&sample, &dense}) {
            if (!g->errors.empty()) {
                std::fprintf(stderr, "start-up reported: %s\n", g->error_text().c_str());
                return 1;
            }
        }
        std::printf("frame, sample level: %.1f us\n", frame_us(sample));
        std::printf("frame, dense level: %.1f us\n", frame_us(dense));
        std::vector<std::uint32_t> canvas;
        std::printf("back surface to canvas pixels: %.1f us\n",
                    median_us([&] { to_canvas_pixels(dense.form.DXDraw1.surface(), canvas); }));
        const PixelBuffer shown = dense.form.DXDraw1.surface();
        bool same = true;
        std::printf("back surface against the picture shown, the same: %.1f us\n", median_us([&] {
                        same = same && same_pixels(dense.form.DXDraw1.surface(), shown);
                    }));
        if (!same) {
            std::fprintf(stderr, "web_frame_bench: a picture differs from its own copy\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "web_frame_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
