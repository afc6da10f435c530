// Measuring the plain surface copy that frame costs are compared with.
#include "surface_copy.h"

#include "engine/dxdraw.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

// Holds the memory copy that serves as the unit of frame cost, and its timing, which runs that
// same copy in batches. The byte count comes from `from`, so `to` must hold at least as many
// pixels.
void copy_surface(const PixelBuffer& from, PixelBuffer& to) {
    std::memcpy(to.pixels().data(), from.pixels().data(), from.pixels().size() * sizeof(Color));
}

double surface_copy_ns() {
    // The first call runs the measurement; later calls return the stored number.
    static const double ns = [] {
        using Clock = std::chrono::steady_clock;
        PixelBuffer from(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, clWhite);
        PixelBuffer to(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, clBlack);
        constexpr int Batches = 20;
        constexpr int CopiesPerBatch = 50;
        double best = std::numeric_limits<double>::max();
        for (int b = 0; b < Batches; ++b) {
            const auto t0 = Clock::now();
            for (int i = 0; i < CopiesPerBatch; ++i) {
                copy_surface(from, to);
                benchmark::ClobberMemory();
            }
            const std::chrono::duration<double, std::nano> d = Clock::now() - t0;
            // Interruptions only add time, so the fastest batch mean is the steadiest figure.
            best = std::min(best, d.count() / CopiesPerBatch);
        }
        return best;
    }();
    return ns;
}
