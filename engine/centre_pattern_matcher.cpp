#include <string>

#include "board/board_state.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"

namespace orv {
namespace {

// The 7x7 board window around a point, seen from the side to move: 1 own stone, -1 enemy
// stone, 0 empty, +-2 the border ring.
using Window = BoundedArray<BoundedArray<std::int16_t, 1, 7>, 1, 7>;

bool box_passes(const PatternRecord& p, const Window& w) {
  for (int x = p.sx; x <= p.ex; ++x)
    for (int y = p.sy; y <= p.ey; ++y)
      if (!cell_code_passes(p.grid[x][y], w[x][y])) return false;
  return true;
}

// A box that reaches the border ring at this point is not tried.
bool box_leaves_board(const PatternRecord& p, int x, int y) {
  return (p.sx == 1 && x == 3) || (p.sy == 1 && y == 3) || (p.ex == 7 && x == 17) || (p.ey == 7 && y == 17);
}

bool is_stone(std::int16_t v) { return v == 1 || v == -1; }

}  // namespace

void match_pattern_at(std::int16_t slot, std::int16_t colour, std::int16_t x, std::int16_t y) {
  if (x < 3 || x > 17 || y < 3 || y > 17) return;
  const BoardGrid& cells = board_state().board_cells[slot];
  Window w;
  for (int X = 1; X <= 7; ++X)
    for (int Y = 1; Y <= 7; ++Y) w[X][Y] = static_cast<std::int16_t>(colour * cells[x + X - 4][y + Y - 4].colour);
  int core = 0;
  for (int X = 3; X <= 5; ++X)
    for (int Y = 3; Y <= 5; ++Y)
      if (is_stone(w[X][Y])) ++core;
  if (core > 8) return;  // the point itself holds a stone

  const CentrePatternRuntime& rt = centre_pattern_state().runtime;
  const auto& by_key = rt.pattern_bucket_index[w[5][4]][w[3][4]][w[4][3]][w[4][5]];
  // Patterns with fewer exact stones in the core may still match through their looser
  // codes, so every bucket from the window's count down to 0 is searched.
  for (int k = core; k >= 0; --k) {
    const BucketRef bucket = by_key[k];
    for (int i = 0; i < bucket.count; ++i) {
      const PatternRecord& p = rt.runtime_patterns[rt.pattern_bucket_list[bucket.start + i]];
      if (box_leaves_board(p, x, y) || !box_passes(p, w)) continue;
      MatchResult& result = engine_state().pattern_results[x][y];
      result.jj = p.jj;
      result.specificity = p.specificity;
      result.qs = p.qs;
      for (int m = 1; m <= p.qs; ++m) result.marks[m] = p.marks[m];
      return;
    }
  }
}

void match_centre_patterns(std::int16_t slot, std::int16_t colour, PointXY last_human_move) {
  EngineState& e = engine_state();
  if (!switch_on(e.use_centre_patterns) || !switch_on(e.pattern_runtime_ready)) return;
  for (std::int16_t x = 3; x <= 17; ++x)
    for (std::int16_t y = 3; y <= 17; ++y)
      if (e.illegal_points[slot][x][y] == 0) match_pattern_at(slot, colour, x, y);

  const PointXY last = last_human_move;
  int matches = 0;
  int urgent = 0;
  for (int x = 3; x <= 17; ++x)
    for (int y = 3; y <= 17; ++y) {
      const MatchResult& r = e.pattern_results[x][y];
      if (r.jj <= 0) continue;
      if (last.x != 0) {
        for (int m = 1; m <= r.qs; ++m) {
          // Marks are template cells; (4,4) is the point itself.
          if (x + r.marks[m].x - 4 == last.x && y + r.marks[m].y - 4 == last.y) {
            e.urgent_pattern_results[x][y].jj = r.jj;
            e.urgent_pattern_results[x][y].specificity = r.specificity;
            ++urgent;
            break;
          }
        }
      }
      ++matches;
    }
  e.urgent_pattern_found = urgent > 0 ? -1 : 0;
  trace_append("模式推荐数=" + std::to_string(matches));
}

}  // namespace orv
