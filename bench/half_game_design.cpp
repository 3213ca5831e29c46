// Saving and loading the half-game design library at 32,000 rows (goal: at most 100 ms
// each).

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "engine/design_tree.h"
#include "libraries/openings/half_game_library.h"
#include "tests/support/design_tree_fixture.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

// Ids 1..31999 are added under root 0, so a save must report 31999 (kRows - 1) to count as a
// success.
constexpr std::int32_t kRows = 32000;

// Ids 0..31999: node k under node (k - 1) / 30, moves on the upper twelve rows, every
// attribute and an English comment set.
void large_half_game_tree() {
  const auto tree = test::half_game_design_span();
  test::reset_design_tree(tree);
  for (std::int32_t id = 1; id < kRows; ++id) {
    // place runs 0..29, and no two values share both x and y, so siblings get distinct moves;
    // place 20 gives (2, 9).
    const std::int32_t place = (id - 1) % 30;
    DesignNode& n = test::add_design_node(
        tree, id, (id - 1) / 30,
        {static_cast<std::int16_t>(1 + place % 19), static_cast<std::int16_t>(1 + place % 12)});
    // QQ takes 0..2, TS takes -1..1 and JJD takes 1..7.
    n.QQ = static_cast<std::int16_t>(id % 3);
    n.TS = static_cast<std::int16_t>(id % 3 - 1);
    n.JJD = static_cast<std::int16_t>(1 + id % 7);
    n.SMEN = "line " + std::to_string(id);
  }
  half_game_design_tree().half_game_design_loaded = -1;
}

struct LargeHalfGameFile {
  test::TempProgramFolder folder;
  LargeHalfGameFile() {
    large_half_game_tree();
    if (!save_half_game_design_library()) throw std::runtime_error("not saved");
  }
};
// The function-local static builds and saves the file on first use only, so both benchmarks share
// one folder and saved library.
LargeHalfGameFile& half_game_file() {
  static LargeHalfGameFile file;
  return file;
}

void BM_SaveHalfGameDesign32k(benchmark::State& state) {
  half_game_file();
  // Rebuilt here so that each timed save writes the generated tree, even if a load replaced it.
  large_half_game_tree();
  for (auto _ : state)
    if (save_half_game_design_library() != kRows - 1) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveHalfGameDesign32k)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadHalfGameDesign32k(benchmark::State& state) {
  half_game_file();
  for (auto _ : state) {
    load_half_game_design_library(1);
    // A loaded flag of -1 marks success.
    if (half_game_design_tree().half_game_design_loaded != -1) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadHalfGameDesign32k)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace orv
