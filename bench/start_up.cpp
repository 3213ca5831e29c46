// Start-up of the program to its shown main window (offscreen platform, no library
// loaded), each round a fresh process of the start-up probe: the time from starting the
// process to the window's first paint, the CPU time the process used until then, and its
// peak resident memory. The same probe showing an empty window gives the floor the
// toolkit alone sets. Goal: at most 250 ms of CPU and 40 MB resident (the English
// interface; the Chinese one is shown beside it).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/startup/probe_run.h"

namespace orv {
namespace {

void BM_StartUp(benchmark::State& state, const char* mode) {
  double cpu_ms = 0, rss_mb = 0;
  for (auto _ : state) {
    const bench::ProbeOutput p = bench::run_probe(mode, ORV_PROGRAM_DIR);
    const long long started_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     p.started.time_since_epoch())
                                     .count();
    state.SetIterationTime(static_cast<double>(p.first - started_ns) * 1e-9);
    cpu_ms += static_cast<double>(p.cpu_us) / 1000;
    rss_mb = std::max(rss_mb, static_cast<double>(p.peak_rss_kb) / 1024);
  }
  state.counters["cpu_ms"] = cpu_ms / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = rss_mb;
}

BENCHMARK_CAPTURE(BM_StartUp, main_window, "main")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_StartUp, main_window_chinese, "main-zh")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_StartUp, empty_window_floor, "empty")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace orv
