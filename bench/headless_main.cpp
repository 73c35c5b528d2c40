// The main of every benchmark executable: a headless application (offscreen platform, special
// folders in a private scratch folder, recording services), so benchmarks may build windows and
// read files the way the program does, then Google Benchmark's own run.

#include "framework/core/TestApplication.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fw::TestApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
