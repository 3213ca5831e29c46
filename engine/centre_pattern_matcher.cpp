#include <bit>
#include <string>

#include "board/board_state.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"

namespace orv {
namespace {

// The 7x7 board window around a point, seen from the side to move, as bit masks in the
// layout of PatternRefusals: the cells holding an own stone, an enemy stone, nothing, or
// the border ring.
struct WindowKinds {
  std::uint64_t own = 0;
  std::uint64_t enemy = 0;
  std::uint64_t empty = 0;
  std::uint64_t other = 0;
};

WindowKinds window_kinds(const BoardGrid& cells, std::int16_t colour, int x, int y) {
  WindowKinds k;
  for (int X = 1; X <= 7; ++X) {
    const auto& column = cells[x + X - 4];
    for (int Y = 1; Y <= 7; ++Y) {
      const int v = colour * column[y + Y - 4].colour;
      const std::uint64_t bit = std::uint64_t{1} << (7 * (X - 1) + (Y - 1));
      if (v == 1) k.own |= bit;
      else if (v == -1) k.enemy |= bit;
      else if (v == 0) k.empty |= bit;
      else k.other |= bit;
    }
  }
  return k;
}

bool box_passes(const PatternRefusals& r, const WindowKinds& k) {
  return ((k.own & r.own) | (k.enemy & r.enemy) | (k.empty & r.empty) | (k.other & r.other)) == 0;
}

// The cells of columns and rows 3..5.
constexpr std::uint64_t kCoreCells = (std::uint64_t{0b0011100} << 14) | (std::uint64_t{0b0011100} << 21) |
                                     (std::uint64_t{0b0011100} << 28);

}  // namespace

void match_pattern_at(std::int16_t slot, std::int16_t colour, std::int16_t x, std::int16_t y) {
  if (x < 3 || x > 17 || y < 3 || y > 17) return;
  const BoardGrid& cells = board_state().board_cells[slot];
  const WindowKinds kinds = window_kinds(cells, colour, x, y);
  const int core = std::popcount((kinds.own | kinds.enemy) & kCoreCells);
  if (core > 8) return;  // the point itself holds a stone

  const auto seen = [&](int dx, int dy) { return static_cast<std::int16_t>(colour * cells[x + dx][y + dy].colour); };
  const CentrePatternRuntime& rt = centre_pattern_state().runtime;
  const auto& by_key = rt.pattern_bucket_index[seen(1, 0)][seen(-1, 0)][seen(0, -1)][seen(0, 1)];
  // A box that reaches the border ring at this point is not tried.
  const int leaving = (x == 3 ? 1 : 0) | (y == 3 ? 2 : 0) | (x == 17 ? 4 : 0) | (y == 17 ? 8 : 0);
  // Patterns with fewer exact stones in the core may still match through their looser
  // codes, so every bucket from the window's count down to 0 is searched.
  for (int k = core; k >= 0; --k) {
    const BucketRef bucket = by_key[k];
    if (bucket.count <= 0) continue;
    const PatternRefusals* refusals = &rt.pattern_bucket_refusals[bucket.start];
    for (int i = 0; i < bucket.count; ++i) {
      if ((refusals[i].edges & leaving) != 0 || !box_passes(refusals[i], kinds)) continue;
      const PatternRecord& p = rt.runtime_patterns[rt.pattern_bucket_list[bucket.start + i]];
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
