/*
 * Computes two freedom measures for every point of a slot and stores them in the per-slot table.
 * fill walks all 361 points and writes one measure into the field chosen by a member pointer, so
 * the two passes touch separate fields and either can run alone.
 */
#include "analysis/position/empty_points.h"

#include "analysis/tactics/point_freedom.h"
#include "board/board_state.h"

namespace orv {
namespace {

template <typename Measure>
void fill(std::int16_t slot, std::int16_t EmptyPointEntry::*field, Measure measure) {
  EmptyPointGrid& table = empty_point_state().empty_point_table[slot];
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) table[x][y].*field = measure(slot, x, y);
}

}  // namespace

EmptyPointState& empty_point_state() {
  static EmptyPointState state;
  return state;
}

void analyse_empty_points(std::int16_t slot) {
  fill_empty_point_freedom1(slot);
  fill_empty_point_freedom4(slot);
}

void fill_empty_point_freedom1(std::int16_t slot) {
  fill(slot, &EmptyPointEntry::freedom1, empty_point_freedom1);
}

void fill_empty_point_freedom4(std::int16_t slot) {
  fill(slot, &EmptyPointEntry::freedom4, empty_point_freedom4);
}

std::int16_t empty_point_freedom1(std::int16_t slot, std::int16_t x, std::int16_t y) {
  const BoardGrid& cells = board_state().board_cells[slot];
  if (cells[x][y].colour != kEmpty) return -1;
  int empty = 0;
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
    empty += cells[x + dx][y + dy].colour == kEmpty ? 1 : 0;
  // Example: an empty point with three empty neighbours and one stone or border point beside it
  // gets 8 * 3 = 24.
  return static_cast<std::int16_t>(8 * empty);
}

std::int16_t empty_point_freedom4(std::int16_t slot, std::int16_t x, std::int16_t y) {
  return slot_point_freedom(slot, x, y);
}

}  // namespace orv
