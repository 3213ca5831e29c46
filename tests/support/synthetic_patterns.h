#pragma once
// Full-size pattern libraries for the benchmarks: 1000 centre patterns and 1000 side
// patterns as a designer might draw them, from fixed generators so that every run
// measures the same libraries.

#include <cstdint>

#include "engine/centre_patterns.h"
#include "engine/pattern_records.h"
#include "engine/side_patterns.h"

namespace orv::test {

class PatternLcg {
 public:
  explicit PatternLcg(std::uint64_t seed = 20240611) : state_(seed) {}
  int below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_;
};

// Mostly empty and stone cells with some looser codes; a key cell only exact ones.
inline std::int16_t random_cell_code(PatternLcg& lcg, bool key_cell) {
  const int r = lcg.below(100);
  if (r < 40) return kCellEmpty;
  if (r < 55 || (key_cell && r < 70)) return kCellOwn;
  if (r < 70 || key_cell) return kCellEnemy;
  static const std::int16_t loose[] = {kCellOwnOrEmpty, kCellEnemyOrEmpty, kCellStone, kCellAny};
  return loose[lcg.below(4)];
}

// Centre patterns 1..count: a box around the core, up to two marks.
inline void fill_centre_library(int count = 1000) {
  CentrePatternState& st = centre_pattern_state();
  PatternLcg lcg;
  for (int i = 1; i <= count; ++i) {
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
        p.grid[x][y] = random_cell_code(lcg, key);
      }
    p.grid[4][4] = kCellEmpty;
    p.qs = static_cast<std::int16_t>(lcg.below(3));
    for (int m = 1; m <= p.qs; ++m)
      p.marks[m] = PointXY{static_cast<std::int16_t>(2 + lcg.below(5)), static_cast<std::int16_t>(2 + lcg.below(5))};
    st.design_patterns[i] = p;
  }
  st.pattern_design_count = static_cast<std::int16_t>(count);
}

// Side patterns 1..count: the move on lines 1..3, a box of up to 5 columns either side
// and one to three lines inward of the move, up to two marks.
inline void fill_side_library(int count = 1000) {
  SidePatternState& st = side_pattern_state();
  PatternLcg lcg(20240612);
  for (int i = 1; i <= count; ++i) {
    SidePatternRecord p;
    p.used = 1;
    p.jj = static_cast<std::int16_t>(1 + lcg.below(9));
    p.dy = static_cast<std::int16_t>(1 + lcg.below(3));
    p.ey = static_cast<std::int16_t>(p.dy + 1 + lcg.below(3));
    p.sx = static_cast<std::int16_t>(-1 - lcg.below(5));
    p.ex = static_cast<std::int16_t>(1 + lcg.below(5));
    for (int c = p.sx; c <= p.ex; ++c)
      for (int l = 1; l <= p.ey; ++l) {
        const bool key = (l == p.dy && (c == -1 || c == 1)) || (c == 0 && l == p.dy + 1);
        p.grid[c][l] = random_cell_code(lcg, key);
      }
    p.grid[0][p.dy] = kCellEmpty;
    p.qs = static_cast<std::int16_t>(lcg.below(3));
    for (int m = 1; m <= p.qs; ++m)
      p.marks[m] = PointXY{static_cast<std::int16_t>(p.sx + lcg.below(p.ex - p.sx + 1)),
                           static_cast<std::int16_t>(1 + lcg.below(p.ey))};
    st.design_side_patterns[i] = p;
  }
  st.side_pattern_design_count = static_cast<std::int16_t>(count);
}

}  // namespace orv::test
