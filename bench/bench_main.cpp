// Runs every benchmark from the repository root, where the game finds its
// pictures and level files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (chdir(TOWNGAME_SOURCE_DIR) != 0) {
        std::perror("towngame_bench: cannot change to " TOWNGAME_SOURCE_DIR);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
