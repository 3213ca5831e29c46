// Building the runtime libraries from their design trees: corner-joseki trees of 50,000
// and 320,001 nodes (every id) and a half-game tree of 32,000 nodes, random trees of legal
// moves. Time of the
// whole build (replay, key index, file written) and the peak memory it adds to the
// process (goal: each build under 2 s).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>

#include "common/program_folder.h"
#include "engine/runtime_builder.h"
#include "engine/runtime_library.h"
#include "tests/support/design_tree_fixture.h"
#include "tests/support/process_memory.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

// Joseki: moves in the 13 x 13 corner; half-game: the band of 12 rows.
void make_joseki_tree() {
  test::random_design_tree(test::joseki_design_span(), kJosekiRuntime,
                           test::joseki_tree_shape(50000, 13), 2024);
  joseki_design_tree().joseki_design_loaded = -1;
}

// The full size: every id 0..320000, moves in the 9 x 9 corner (a 13 x 13 tree of that
// size has more keys than the library holds).
void make_full_joseki_tree() {
  test::random_design_tree(test::joseki_design_span(), kJosekiRuntime,
                           test::joseki_tree_shape(320001, 9), 31);
  joseki_design_tree().joseki_design_loaded = -1;
}

void make_half_game_tree() {
  test::random_design_tree(test::half_game_design_span(), kHalfGameRuntime,
                           test::half_game_tree_shape(32000), 2025);
  half_game_design_tree().half_game_design_loaded = -1;
}

void run_build(benchmark::State& state, void (*make_tree)(), void (*build)(),
               RuntimeLibraryRef (*library)()) {
  const test::TempProgramFolder folder;
  make_tree();
  long peak_kb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    library().clear();
    malloc_trim(0);  // what earlier runs freed is not counted as this build's
    const bool peak_reset = test::reset_peak_memory();
    const long base_kb = test::status_kb("VmRSS");
    state.ResumeTiming();

    build();

    state.PauseTiming();
    if (library().nodes.empty()) {
      state.SkipWithError("the build failed");
      break;
    }
    peak_kb = peak_reset ? test::status_kb("VmHWM") - base_kb : -1;
    state.ResumeTiming();
  }
  const RuntimeLibraryRef lib = library();
  state.counters["records"] = static_cast<double>(lib.nodes.size());
  state.counters["keys_black"] = lib.key_counts[0];
  state.counters["keys_white"] = lib.key_counts[1];
  state.counters["peak_added_MB"] = static_cast<double>(peak_kb) / 1024;
  // The file's bytes folded into nine digits: equal before and after a change of the
  // builder's inner workings when it writes the same file.
  const std::uint64_t checksum =
      test::library_file_checksum(test::read_file_bytes(program_path(lib.format.file)));
  state.counters["file_checksum"] = static_cast<double>(checksum % 1000000000u);
}

void BM_BuildJosekiRuntime50k(benchmark::State& state) {
  run_build(state, make_joseki_tree, Joseki_load_SJK_TO_YXK, joseki_runtime_ref);
}
BENCHMARK(BM_BuildJosekiRuntime50k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildJosekiRuntime320k(benchmark::State& state) {
  run_build(state, make_full_joseki_tree, Joseki_load_SJK_TO_YXK, joseki_runtime_ref);
}
BENCHMARK(BM_BuildJosekiRuntime320k)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BuildHalfGameRuntime32k(benchmark::State& state) {
  run_build(state, make_half_game_tree, banJU_load_SJK_TO_YXK, half_game_runtime_ref);
}
BENCHMARK(BM_BuildHalfGameRuntime32k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace orv
