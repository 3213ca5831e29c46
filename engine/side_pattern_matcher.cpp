#include <string>

#include "board/board_state.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/side_patterns.h"

namespace orv {
namespace {

// The strip around a strip point, seen from the side to move: columns -9..9 relative to
// the point, lines 1..6; beyond the ends of the side it reads empty.
using StripWindow = BoundedArray<BoundedArray<std::int16_t, 1, 6>, -9, 9>;

bool box_passes(const SidePatternRecord& p, const StripWindow& w) {
  for (int c = p.sx; c <= p.ex; ++c)
    for (int line = 1; line <= p.ey; ++line)
      if (!cell_code_passes(p.grid[c][line], w[c][line])) return false;
  return true;
}

}  // namespace

void extract_edge_strip(std::int16_t slot, std::int16_t side) {
  if (side < 1 || side > 4) return;
  SidePatternState& st = side_pattern_state();
  const BoardGrid& cells = board_state().board_cells[slot];
  const IllegalPointGrid& illegal = engine_state().illegal_points[slot];
  for (int p = 1; p <= 19; ++p)
    for (int l = 1; l <= 6; ++l) {
      const PointXY b = edge_strip_point(side, p, l);
      st.edge_strip[p][l] = cells[b.x][b.y].colour;
      st.edge_strip_illegal[p][l] = illegal[b.x][b.y];
    }
}

void match_side_pattern_at(std::int16_t, std::int16_t colour, std::int16_t position, std::int16_t line) {
  if (position < 2 || position > 18 || line < 1 || line > 5) return;
  SidePatternState& st = side_pattern_state();
  StripWindow w;
  for (int c = -9; c <= 9; ++c)
    for (int l = 1; l <= 6; ++l) {
      const int p = position + c;
      w[c][l] = p >= 1 && p <= 19 ? static_cast<std::int16_t>(colour * st.edge_strip[p][l]) : 0;
    }
  int own = 0;
  int enemy = 0;
  for (int c = -1; c <= 1; ++c)
    for (int l = 1; l <= line; ++l) {
      if (w[c][l] == 1) ++own;
      if (w[c][l] == -1) ++enemy;
    }
  const SidePatternRuntime& rt = st.runtime;
  // One bucket only: the stone counts must equal the pattern's exactly.
  const BucketRef bucket = rt.side_pattern_bucket_index[line][w[-1][line]][w[1][line]][w[0][line + 1]][own][enemy];
  for (int i = 0; i < bucket.count; ++i) {
    const SidePatternRecord& p = rt.runtime_side_patterns[rt.side_pattern_bucket_list[bucket.start + i]];
    if (p.dy != line || line > p.ey) continue;
    if (position + p.sx <= 0 || position + p.ex >= 20) continue;  // the box would leave the board
    if (!box_passes(p, w)) continue;
    MatchResult& result = st.edge_strip_results[position][line];
    result.specificity = p.specificity;
    result.jj = p.jj;
    result.qs = p.qs;
    for (int m = 1; m <= p.qs; ++m)
      result.marks[m] = PointXY{static_cast<std::int16_t>(position + p.marks[m].x), p.marks[m].y};
    return;
  }
}

void match_side_patterns(std::int16_t slot, std::int16_t colour, PointXY last_human_move) {
  EngineState& e = engine_state();
  if (!switch_on(e.use_side_patterns) || !switch_on(e.side_pattern_runtime_ready)) return;
  SidePatternState& st = side_pattern_state();
  for (std::int16_t side = 1; side <= 4; ++side) {
    for (int p = 2; p <= 18; ++p)
      for (int l = 1; l <= 5; ++l) {
        st.edge_strip_results[p][l].jj = -1;
        st.edge_strip_results[p][l].specificity = -1;
      }
    extract_edge_strip(slot, side);
    for (std::int16_t p = 2; p <= 18; ++p)
      for (std::int16_t l = 1; l <= 5; ++l)
        if (st.edge_strip_illegal[p][l] == 0) match_side_pattern_at(slot, colour, p, l);
    // A point on lines 1..5 of two sides keeps the later side's match.
    for (int p = 2; p <= 18; ++p)
      for (int l = 1; l <= 5; ++l) {
        MatchResult r = st.edge_strip_results[p][l];
        if (r.specificity <= 0) continue;
        for (int m = 1; m <= r.qs; ++m) r.marks[m] = edge_strip_point(side, r.marks[m].x, r.marks[m].y);
        const PointXY b = edge_strip_point(side, p, l);
        e.side_pattern_results[b.x][b.y] = r;
      }
  }

  const PointXY last = last_human_move;
  int matches = 0;
  int urgent = 0;
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) {
      const MatchResult& r = e.side_pattern_results[x][y];
      if (r.specificity <= 0) continue;
      if (last.x != 0) {
        for (int m = 1; m <= r.qs; ++m) {
          if (r.marks[m] == last) {
            e.urgent_side_pattern_results[x][y] = r;
            ++urgent;
            break;
          }
        }
      }
      ++matches;
    }
  e.urgent_side_pattern_found = urgent > 0 ? -1 : 0;
  trace_append("边模式推荐数=" + std::to_string(matches));
}

}  // namespace orv
