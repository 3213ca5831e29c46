#include <array>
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

// The board's points 0..20 x 0..20 (with the border ring) seen from the side to move, as
// the same four kinds: one mask per column, bit y for row y.
struct BoardKinds {
  std::array<std::uint32_t, 21> own{};
  std::array<std::uint32_t, 21> enemy{};
  std::array<std::uint32_t, 21> empty{};
  std::array<std::uint32_t, 21> other{};
};

BoardKinds board_kinds(const BoardGrid& cells, std::int16_t colour) {
  BoardKinds k;
  for (int x = 0; x <= 20; ++x) {
    const auto& column = cells[x];
    const auto ux = static_cast<std::size_t>(x);
    for (int y = 0; y <= 20; ++y) {
      const int v = colour * column[y].colour;
      const std::uint32_t bit = std::uint32_t{1} << y;
      if (v == 1) k.own[ux] |= bit;
      else if (v == -1) k.enemy[ux] |= bit;
      else if (v == 0) k.empty[ux] |= bit;
      else k.other[ux] |= bit;
    }
  }
  return k;
}

// The 7 x 7 window around (x, y), x and y 3..17.
WindowKinds window_kinds(const BoardKinds& board, int x, int y) {
  WindowKinds k;
  for (int X = 1; X <= 7; ++X) {
    const auto column = static_cast<std::size_t>(x + X - 4);
    const int shift = 7 * (X - 1);
    const auto rows = [&](const std::array<std::uint32_t, 21>& masks) {
      return static_cast<std::uint64_t>(masks[column] >> (y - 3) & 0x7fu) << shift;
    };
    k.own |= rows(board.own);
    k.enemy |= rows(board.enemy);
    k.empty |= rows(board.empty);
    k.other |= rows(board.other);
  }
  return k;
}

bool box_passes(const PatternRefusals& r, const WindowKinds& k) {
  return ((k.own & r.own) | (k.enemy & r.enemy) | (k.empty & r.empty) | (k.other & r.other)) == 0;
}

// The cells of columns and rows 3..5.
constexpr std::uint64_t kCoreCells = (std::uint64_t{0b0011100} << 14) | (std::uint64_t{0b0011100} << 21) |
                                     (std::uint64_t{0b0011100} << 28);

// Matches (x, y), x and y 3..17, of the board whose kinds are given.
void match_point(const BoardGrid& cells, const BoardKinds& board, std::int16_t colour, std::int16_t x, std::int16_t y) {
  const WindowKinds kinds = window_kinds(board, x, y);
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

}  // namespace

void match_pattern_at(std::int16_t slot, std::int16_t colour, std::int16_t x, std::int16_t y) {
  if (x < 3 || x > 17 || y < 3 || y > 17) return;
  const BoardGrid& cells = board_state().board_cells[slot];
  match_point(cells, board_kinds(cells, colour), colour, x, y);
}

void match_centre_patterns(std::int16_t slot, std::int16_t colour, PointXY last_human_move) {
  EngineState& e = engine_state();
  if (!switch_on(e.use_centre_patterns) || !switch_on(e.pattern_runtime_ready)) return;
  const BoardGrid& cells = board_state().board_cells[slot];
  const BoardKinds board = board_kinds(cells, colour);
  for (std::int16_t x = 3; x <= 17; ++x)
    for (std::int16_t y = 3; y <= 17; ++y)
      if (e.illegal_points[slot][x][y] == 0) match_point(cells, board, colour, x, y);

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
