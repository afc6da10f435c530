// The map check on Tiled maps of many stones, the map's text built once:
// reading and checking should take time in step with the map's length, so
// four times the stones should take about four times as long.
#include "content/tiled_level.h"
#include "level_tools/level_check.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A JSON map of `stones` stones in the layer Stones, each with a slot and a
// type, as Tiled writes them.
std::string map_of(long long stones) {
    std::string text =
        R"({"type":"map","layers":[{"type":"objectgroup","visible":true,"opacity":1,"name":"Player",)"
        R"("objects":[{"id":1,"x":300,"y":200,"point":true}]},)"
        R"({"type":"objectgroup","visible":true,"opacity":1,"name":"Stones","objects":[)";
    for (long long n = 0; n < stones; ++n) {
        const std::string id = std::to_string(n + 2);
        text += (n == 0 ? "" : ",") + std::string(R"({"id":)") + id + R"(,"name":"stone )" + id +
                R"(","x":)" + std::to_string(39 * (n % 20)) + R"(,"y":)" +
                std::to_string(39 * (n / 20 % 20)) +
                R"(,"properties":[{"name":"slot","type":"int","value":)" +
                std::to_string(n % 60 + 1) + R"(},{"name":"type","type":"int","value":1}]})";
    }
    return text + "]}]}";
}

void BM_CheckTiledMap(benchmark::State& st) {
    const std::string text = map_of(st.range(0));
    for (auto _ : st) {
        benchmark::DoNotOptimize(check_tiled_level(read_tiled_level(text)));
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations()) *
                         static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CheckTiledMap)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);

} // namespace
