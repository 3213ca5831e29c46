// Saving and loading full pattern libraries (1000 centre and 1000 side patterns): a
// designer's save, and the load plus runtime build that a game or a designer runs.
// Goals: a save at most 50 ms, a load with its runtime build at most 50 ms, per library.

#include <benchmark/benchmark.h>

#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "engine/side_patterns.h"
#include "libraries/patterns/pattern_library_save.h"
#include "tests/support/synthetic_patterns.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

class QuietSaveView final : public PatternSaveView {
 public:
  void show_save_progress(int) override {}
  void enable_save_button(bool) override {}
  void library_saved() override {}
};

// A program folder of its own for the benchmark's library files.
test::TempProgramFolder& bench_folder() {
  static test::TempProgramFolder folder;
  return folder;
}

void BM_SaveCentrePatterns1000(benchmark::State& state) {
  bench_folder();
  test::fill_centre_library();
  centre_pattern_state().pattern_design_loaded = -1;
  QuietSaveView view;
  for (auto _ : state)
    if (save_centre_pattern_library(view) != PatternSaveOutcome::saved) state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveCentrePatterns1000)->Unit(benchmark::kMillisecond);

void BM_SaveSidePatterns1000(benchmark::State& state) {
  bench_folder();
  test::fill_side_library();
  side_pattern_state().side_pattern_design_loaded = -1;
  QuietSaveView view;
  for (auto _ : state)
    if (save_side_pattern_library(view) != PatternSaveOutcome::saved) state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveSidePatterns1000)->Unit(benchmark::kMillisecond);

void BM_LoadAndBuildCentrePatterns1000(benchmark::State& state) {
  bench_folder();
  test::fill_centre_library();
  centre_pattern_state().pattern_design_loaded = -1;
  QuietSaveView view;
  save_centre_pattern_library(view);
  for (auto _ : state) {
    load_pattern_library();
    build_pattern_runtime();
  }
  if (centre_pattern_state().pattern_design_count != 1000 || engine_state().pattern_runtime_ready != -1)
    state.SkipWithError("the library did not load and build");
}
BENCHMARK(BM_LoadAndBuildCentrePatterns1000)->Unit(benchmark::kMillisecond);

void BM_LoadAndBuildSidePatterns1000(benchmark::State& state) {
  bench_folder();
  test::fill_side_library();
  side_pattern_state().side_pattern_design_loaded = -1;
  QuietSaveView view;
  save_side_pattern_library(view);
  for (auto _ : state) {
    load_side_pattern_library();
    build_side_pattern_runtime();
  }
  if (side_pattern_state().side_pattern_design_count != 1000 || engine_state().side_pattern_runtime_ready != -1)
    state.SkipWithError("the library did not load and build");
}
BENCHMARK(BM_LoadAndBuildSidePatterns1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
