/*
 * Builds each view of a slot's inner points in a separate InnerPoints array, then writes all 19 x
 * 19 of them over the slot in one pass and forgets the slot's kept string counts. The border ring,
 * string records and stone nodes stay as they were.
 */
#include "board/slot_views.h"

#include "board/board_state.h"
#include "board/symmetry.h"

namespace orv {
namespace {

using InnerPoints = BoundedArray<BoundedArray<BoardCell, 1, kBoardSquare>, 1, kBoardSquare>;

// The points change behind the strings' backs: the kept string counts are derived again
// before the next play.
void write_inner_points(std::int16_t slot, const InnerPoints& points) {
  BoardState& st = board_state();
  BoardGrid& cells = st.board_cells[slot];
  for (int x = 1; x <= kBoardSquare; ++x)
    for (int y = 1; y <= kBoardSquare; ++y) cells[x][y] = points[x][y];
  st.slot_strings[slot].kept().forget();
}

}  // namespace

void show_slot_in_symmetry(std::int16_t slot, int t) {
  check_symmetry(t);
  const BoardGrid& cells = board_state().board_cells[slot];
  InnerPoints points;
  for (std::int16_t x = 1; x <= kBoardSquare; ++x)
    for (std::int16_t y = 1; y <= kBoardSquare; ++y) {
      const PointXY to = symmetric_point(t, {x, y});
      // Each source point is read once and written at its image; because a symmetry maps the 19 x
      // 19 points one to one, every entry of points is filled before the write.
      points[to.x][to.y] = cells[x][y];
    }
  write_inner_points(slot, points);
}

void exchange_slot_colours(std::int16_t slot) {
  const BoardGrid& cells = board_state().board_cells[slot];
  InnerPoints points;
  for (int x = 1; x <= kBoardSquare; ++x)
    for (int y = 1; y <= kBoardSquare; ++y) points[x][y] = {static_cast<std::int16_t>(-cells[x][y].colour), cells[x][y].string};
  write_inner_points(slot, points);
}

}  // namespace orv
