#pragma once
// The open space around every point of a board slot, for the empty-area window, which
// renews it after every change of its board:
// - freedom1: 8 times the number of empty 4-neighbours (0..32);
// - freedom4: the point freedom of the tactical reader, 8*r1 + 4*r2 + 2*r3 + r4 with rk the
//   empty points whose shortest path over empty points has k steps (0..104).
// Both are -1 on a stone. Stones of either colour and the border ring block alike.

#include <cstdint>

#include "common/bounded_array.h"

namespace orv {

struct EmptyPointEntry {
  std::int16_t freedom1 = 0;
  std::int16_t freedom4 = 0;
};

using EmptyPointGrid = BoundedArray<BoundedArray<EmptyPointEntry, 1, 19>, 1, 19>;  // [x][y]

struct EmptyPointState {
  // Slots 0..100; a slot's 361 entries are overwritten by each analysis of that slot.
  BoundedTable<EmptyPointGrid, 0, 100> empty_point_table;
};

EmptyPointState& empty_point_state();

// fill_empty_point_freedom1, then fill_empty_point_freedom4, on the slot (0..100; another
// slot throws std::out_of_range).
void analyse_empty_points(std::int16_t slot);
void fill_empty_point_freedom1(std::int16_t slot);
void fill_empty_point_freedom4(std::int16_t slot);

std::int16_t empty_point_freedom1(std::int16_t slot, std::int16_t x, std::int16_t y);
std::int16_t empty_point_freedom4(std::int16_t slot, std::int16_t x, std::int16_t y);

}  // namespace orv
