#include "engine/empty_sides.h"

#include "board/board_state.h"
#include "board/symmetry.h"
#include "common/random_source.h"
#include "engine/candidate_tables.h"

namespace orv {
namespace {

// The board point of line l (1..19, counted from the edge) at position p of side k.
// Sides 1..4 are row 1, column 1, row 19 and column 19, each the board symmetry that takes
// row 1 there; any other side number is column 19.
PointXY side_point(int side, long p, long l) {
  static constexpr int kSideSymmetry[] = {0, 1, 2, 4, 7};
  const int t = side >= 1 && side <= 4 ? kSideSymmetry[side] : kSideSymmetry[4];
  return symmetric_point(t, PointXY{static_cast<std::int16_t>(p), static_cast<std::int16_t>(l)});
}

// Any stone on the five lines nearest the edge at position p.
bool column_occupied(const BoardGrid& cells, int side, long p) {
  for (long l = 1; l <= 5; ++l) {
    const PointXY q = side_point(side, p, l);
    const std::int16_t c = cells[q.x][q.y].colour;
    if (c == kBlack || c == kWhite) return true;
  }
  return false;
}

}  // namespace

SideGap find_side_gap(std::int16_t slot, int side, std::int16_t p) {
  const BoardGrid& cells = board_state().board_cells[slot];
  // Only positions 3..17 take part: the corner ends of a side are never looked at.
  long left = 3;
  for (long q = p; q >= 3; --q)
    if (column_occupied(cells, side, q)) {
      left = q + 1;
      break;
    }
  long right = 17;
  for (long q = p; q <= 17; ++q)
    if (column_occupied(cells, side, q)) {
      right = q - 1;
      break;
    }
  if (right - left <= 2) return {};
  return {static_cast<std::int16_t>(right - left),
          static_cast<std::int16_t>(round_half_even(static_cast<double>(left + right) / 2.0))};
}

void find_empty_sides(std::int16_t slot, std::int16_t minimum) {
  EngineState& e = engine_state();
  auto& flags = e.open_side_flags;
  if (flags[0] == 0) return;
  for (int side = 1; side <= 4; ++side) {
    if (flags[side] == 0) continue;
    bool hit = false;
    // Every probe inside one stretch finds the same stretch, so each is marked once.
    for (std::int16_t p = 4; p <= 16; ++p) {
      const SideGap gap = find_side_gap(slot, side, p);
      if (gap.length >= minimum && gap.length > 0) {
        const PointXY mark = side_point(side, gap.midpoint, 3);
        e.empty_side_results[mark.x][mark.y].specificity = gap.length;
        hit = true;
      }
    }
    if (!hit) flags[side] = 0;
  }
  if (flags[1] == 0 && flags[2] == 0 && flags[3] == 0 && flags[4] == 0) flags[0] = 0;
}

}  // namespace orv
