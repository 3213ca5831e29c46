// Saving and loading an opening sub-library of 200,000 nodes (goal: load at most 0.4 s,
// save at most 0.8 s, the save in one transaction).

#include <benchmark/benchmark.h>

#include "libraries/openings/opening_library.h"
#include "tests/openings/opening_fixture.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

// The saves below must report kNodes - 1 written, the same count the library is marked loaded
// with.
constexpr std::int32_t kNodes = 200000;

// Builds the large tree once, marks it loaded and saves it, so the load benchmark has a file to
// read; a save that returns zero throws.
struct LargeOpeningFile {
  test::TempProgramFolder folder;
  LargeOpeningFile() {
    test::large_opening_tree(kNodes);
    test::mark_opening_loaded("large.orv2", kNodes - 1);
    if (!save_opening_library(0)) throw std::runtime_error("the large library was not saved");
  }
};
// The function-local static builds the file at most once per process, and both benchmarks share it
// and its folder until exit.
LargeOpeningFile& opening_file() {
  static LargeOpeningFile file;
  return file;
}

void BM_SaveOpeningLibrary200k(benchmark::State& state) {
  opening_file();
  // Rebuilt and marked again so the timed saves start from the same tree whatever an earlier
  // benchmark left in the library.
  test::large_opening_tree(kNodes);
  test::mark_opening_loaded("large.orv2", kNodes - 1);
  for (auto _ : state) {
    const auto written = save_opening_library(0);
    if (written != kNodes - 1) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveOpeningLibrary200k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadOpeningLibrary200k(benchmark::State& state) {
  opening_file();
  for (auto _ : state) {
    // A successful load leaves opening_loaded at -1; any other value ends the run with an error.
    load_opening_library("large.orv2", 1);
    if (opening_library().opening_loaded != -1) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadOpeningLibrary200k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace orv
