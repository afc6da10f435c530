// The logic tick on the dense level, and a headless hour of play (36,000
// ticks with one frame each) through the runner the command line uses.
#include "dense_level.h"
#include "warmed_up_game.h"

#include "app/headless_runner.h"
#include "sim/logic_tick.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <sstream>

namespace {

void BM_TickDenseLevel(benchmark::State& st) {
    WarmedUpGame g(0);
    if (!g.errors.empty()) {
        st.SkipWithError(("start-up reported: " + g.error_text()).c_str());
        return;
    }
    make_dense_level(g.state);
    // Walking right with punches: every step of the tick has work to do.
    g.form.FormKeyDown(39);
    g.form.FormKeyDown(83);
    const TickContext c{g.state, g.form.Enemy, g.form.Caption};
    for (auto _ : st) {
        try {
            run_logic_tick(c);
        } catch (const std::exception& e) {
            st.SkipWithError(e.what());
            break;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TickDenseLevel)->Unit(benchmark::kNanosecond);

void BM_HeadlessHour(benchmark::State& st) {
    Options o;
    o.headless = true;
    o.ticks = 36'000;
    for (auto _ : st) {
        std::ostringstream err;
        RunOutputFiles files;
        const int rc = run_headless(o, {}, files, err);
        if (rc != 0 || !err.str().empty()) {
            st.SkipWithError(("headless run reported: " + err.str()).c_str());
            break;
        }
    }
    st.counters["ticks"] = static_cast<double>(o.ticks);
}
BENCHMARK(BM_HeadlessHour)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
