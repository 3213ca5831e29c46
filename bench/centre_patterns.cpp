// The centre-pattern engine with a full library of 1000 design patterns: one match of a
// mid-game board (what every computer move costs) and one runtime build.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "board/legality.h"
#include "common/main_window_state.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "tests/support/board_diagram.h"

namespace {

using namespace orv;

// A fixed generator, so that every run measures the same library.
class Lcg {
 public:
  int below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_ = 20240611;
};

std::int16_t random_code(Lcg& lcg, bool key_cell) {
  const int r = lcg.below(100);
  if (r < 40) return kCellEmpty;
  if (r < 55 || (key_cell && r < 70)) return kCellOwn;
  if (r < 70 || key_cell) return kCellEnemy;
  static const std::int16_t loose[] = {kCellOwnOrEmpty, kCellEnemyOrEmpty, kCellStone, kCellAny};
  return loose[lcg.below(4)];
}

// 1000 patterns as a designer might draw them: a box around the core, mostly empty and
// stone cells with some looser codes, up to two marks.
void fill_library() {
  CentrePatternState& st = centre_pattern_state();
  Lcg lcg;
  for (int i = 1; i <= 1000; ++i) {
    PatternRecord p;
    p.used = 1;
    p.jj = static_cast<std::int16_t>(1 + lcg.below(9));
    p.sx = static_cast<std::int16_t>(1 + lcg.below(3));
    p.ex = static_cast<std::int16_t>(5 + lcg.below(3));
    p.sy = static_cast<std::int16_t>(1 + lcg.below(3));
    p.ey = static_cast<std::int16_t>(5 + lcg.below(3));
    for (int x = p.sx; x <= p.ex; ++x)
      for (int y = p.sy; y <= p.ey; ++y) {
        const bool key = (x == 4) != (y == 4) && x >= 3 && x <= 5 && y >= 3 && y <= 5;
        p.grid[x][y] = random_code(lcg, key);
      }
    p.grid[4][4] = kCellEmpty;
    p.qs = static_cast<std::int16_t>(lcg.below(3));
    for (int m = 1; m <= p.qs; ++m)
      p.marks[m] = PointXY{static_cast<std::int16_t>(2 + lcg.below(5)), static_cast<std::int16_t>(2 + lcg.below(5))};
    st.design_patterns[i] = p;
  }
  st.pattern_design_count = 1000;
}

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

void BM_match_centre_patterns(benchmark::State& state) {
  fill_library();
  build_pattern_runtime();
  EngineState& e = engine_state();
  if (e.pattern_runtime_ready != -1) {
    state.SkipWithError("the benchmark library did not build");
    return;
  }
  e.use_centre_patterns = -1;
  test::set_up_slot(0, kMidGame);
  build_illegal_map(0, kBlack, e.illegal_points);
  main_window_state().last_human_x = 10;
  main_window_state().last_human_y = 12;
  int matches = 0;
  for (auto _ : state) {
    reset_move_tables();
    match_centre_patterns(0, kBlack);
    matches = 0;
    for (int x = 3; x <= 17; ++x)
      for (int y = 3; y <= 17; ++y) matches += e.pattern_results[x][y].jj > 0;
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matched_points"] = matches;
}
BENCHMARK(BM_match_centre_patterns)->Unit(benchmark::kMicrosecond);

void BM_build_pattern_runtime(benchmark::State& state) {
  fill_library();
  for (auto _ : state) {
    build_pattern_runtime();
    benchmark::DoNotOptimize(centre_pattern_state().runtime.pattern_runtime_count);
  }
  if (engine_state().pattern_runtime_ready != -1) state.SkipWithError("the benchmark library did not build");
}
BENCHMARK(BM_build_pattern_runtime)->Unit(benchmark::kMillisecond);

}  // namespace
