// Start-up: constructing the main form, whose FormCreate loads all 240
// pictures, the level and the dialogue line (warm: files in the page cache).
#include "session/main_form.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_StartUp(benchmark::State& st) {
    std::string errors;
    for (auto _ : st) {
        GameState state;
        TForm1 form(state, [&errors](const std::string& m) { errors += m + "; "; });
        benchmark::DoNotOptimize(state);
    }
    if (!errors.empty()) {
        st.SkipWithError(("start-up reported: " + errors).c_str());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

} // namespace
