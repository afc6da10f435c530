// One frame (the whole composition, flip counting only) on the sample level
// and on the dense level, each beside a plain copy of the back surface: the
// counter "x_copy" is the frame's cost in surface copies.
#include "dense_level.h"
#include "surface_copy.h"
#include "warmed_up_game.h"

#include "render/frame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>

namespace {

void BM_SurfaceCopy(benchmark::State& st) {
    PixelBuffer from(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, clWhite);
    PixelBuffer to(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, clBlack);
    for (auto _ : st) {
        copy_surface(from, to);
        // Makes the compiler treat the copied pixels as read, so it cannot drop a copy whose
        // result is never used.
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(st.iterations() * static_cast<std::int64_t>(from.pixels().size()) *
                         static_cast<std::int64_t>(sizeof(Color)));
}
BENCHMARK(BM_SurfaceCopy);

void run_frames(benchmark::State& st, WarmedUpGame& g) {
    // A start-up error skips the benchmark before the timed loop, so no figure is given for a game
    // that started badly.
    if (!g.errors.empty()) {
        st.SkipWithError(("start-up reported: " + g.error_text()).c_str());
        return;
    }
    const FormImageLists lists = g.form.lists();
    const FrameSources sources{g.form.DXDraw1, lists, 60};
    // Taken before t0, so the batches its first call runs do not count as frame time.
    const double copy_ns = surface_copy_ns();
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    for (auto _ : st) {
        try {
            render_frame(g.state, sources);
        } catch (const std::exception& e) {
            st.SkipWithError(e.what());
            break;
        }
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> d = Clock::now() - t0;
    // Guards the division when no iteration ran. For example, 100 frames in 4,000,000 ns are
    // 40,000 ns each; with a copy at 20,000 ns, x_copy is 2.
    if (st.iterations() > 0) {
        st.counters["x_copy"] = d.count() / static_cast<double>(st.iterations()) / copy_ns;
    }
}

void BM_FrameSampleLevel(benchmark::State& st) {
    WarmedUpGame g;
    run_frames(st, g);
}
BENCHMARK(BM_FrameSampleLevel)->Unit(benchmark::kMicrosecond);

void BM_FrameDenseLevel(benchmark::State& st) {
    // Zero warm-up ticks, because make_dense_level replaces the level tables; the ten ticks below
    // then run on the dense level.
    WarmedUpGame g(0);
    make_dense_level(g.state);
    g.run_ticks(10);
    run_frames(st, g);
}
BENCHMARK(BM_FrameDenseLevel)->Unit(benchmark::kMicrosecond);

} // namespace
