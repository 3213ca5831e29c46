#include "board/slot_rebuild.h"

#include <cstdlib>
#include <memory>

#include "board/board_state.h"
#include "board/move_play.h"
#include "board/slots.h"

namespace orv {

int remove_stones(std::int16_t slot, const std::function<bool(int x, int y)>& remove) {
  BoardState& st = board_state();
  auto colours = std::make_unique<ColourGrid>();
  int removed = 0;
  const PointXY ko = st.slot_ko_point[slot];
  bool ko_touched = false;
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) {
      std::int16_t colour = st.board_cells[slot][x][y].colour;
      if (colour != kEmpty && remove(x, y)) {
        colour = kEmpty;
        ++removed;
        if (ko.x != 0 && std::abs(ko.x - x) + std::abs(ko.y - y) <= 1) ko_touched = true;
      }
      (*colours)[x][y] = colour;
    }
  if (removed == 0) return 0;

  // Replaying the stones as plays builds the strings; the plays must not stand in the game.
  const auto moves = std::make_unique<BoundedArray<PointXY, 1, kMaxMoves>>(st.slot_moves[slot]);
  const std::int16_t count = st.slot_move_count[slot];
  const std::int16_t captured = st.captured_by_last_play;
  clear_board_slot(slot);
  // Every string of the remaining position has a liberty, so no play captures.
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y)
      if ((*colours)[x][y] != kEmpty)
        play_move(slot, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), (*colours)[x][y]);
  st.slot_moves[slot] = *moves;
  st.slot_move_count[slot] = count;
  st.slot_ko_point[slot] = ko_touched ? PointXY{} : ko;
  st.captured_by_last_play = captured;
  return removed;
}

}  // namespace orv
