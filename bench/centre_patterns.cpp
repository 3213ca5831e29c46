// The centre-pattern engine with a full library of 1000 design patterns: one match of a
// mid-game board (what every computer move costs) and one runtime build.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "board/legality.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "tests/support/synthetic_patterns.h"
#include "tests/support/board_diagram.h"

namespace {

using namespace orv;

// A 19 x 19 mid-game position for slot 0, one string a row: '.' an empty point, 'X' and 'O' the
// stones of the two sides.
const test::Diagram kMidGame = {
    "...................",
    "...................",
    "..OX....O....XO....",
    "..OX.X.........XO..",
    "...OX.......O..XO..",
    "..OXX...........O..",
    "...O.X.......X.....",
    "...................",
    "...O.......X.......",
    "..O...X.O.O....X...",
    "...........X.....X.",
    "..X......O......O..",
    "...........X.......",
    "..........O..X.....",
    "..O......X.X...XO..",
    "..X.X.........XO...",
    "..OX.O....O..OX.O..",
    "...X.........X.....",
    "...................",
};

// The library is filled and built once, outside the timed loop, so each round times only the match
// and the count of its results.
void BM_match_centre_patterns(benchmark::State& state) {
  test::fill_centre_library();
  build_pattern_runtime();
  EngineState& e = engine_state();
  // A build that fails leaves this flag other than -1, and the benchmark stops before timing
  // anything.
  if (e.pattern_runtime_ready != -1) {
    state.SkipWithError("the benchmark library did not build");
    return;
  }
  e.use_centre_patterns = -1;
  test::set_up_slot(0, kMidGame);
  // The illegal-point map is built once, since the board stays the same between rounds.
  build_illegal_map(0, kBlack, 0, e.illegal_points);
  const PointXY last_human_move{10, 12};
  int matches = 0;
  for (auto _ : state) {
    reset_move_tables();
    match_centre_patterns(0, kBlack, last_human_move);
    // This is reset every round, so the counter reports the matched points of the last round only.
    matches = 0;
    // Only the inner 15 x 15 square, 3 to 17 on each axis, is counted. A point counts where its jj
    // is positive.
    for (int x = 3; x <= 17; ++x)
      for (int y = 3; y <= 17; ++y) matches += e.pattern_results[x][y].jj > 0;
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matched_points"] = matches;
}
BENCHMARK(BM_match_centre_patterns)->Unit(benchmark::kMicrosecond);

void BM_build_pattern_runtime(benchmark::State& state) {
  test::fill_centre_library();
  for (auto _ : state) {
    build_pattern_runtime();
    benchmark::DoNotOptimize(centre_pattern_state().runtime.pattern_runtime_count);
  }
  // This is checked after the loop, so a failed build is still timed and reported only at the end.
  if (engine_state().pattern_runtime_ready != -1) state.SkipWithError("the benchmark library did not build");
}
BENCHMARK(BM_build_pattern_runtime)->Unit(benchmark::kMillisecond);

}  // namespace
