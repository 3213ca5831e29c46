#pragma once
// The empty-side finder: long stretches without stones on the five lines next to each
// edge (side 1 top, 2 left, 3 bottom, 4 right), marked on the third line at their middle
// in empty_side_results with the stretch's length.

#include <cstdint>

namespace orv {

struct SideGap {
  std::int16_t length = 0;    // free positions minus one; 0 when no stretch of 3 or more
  std::int16_t midpoint = 0;
};

// The stretch of free columns through position p (3..17) of side k (1..4).
SideGap find_side_gap(std::int16_t slot, int side, std::int16_t p);

// Marks every stretch of at least `minimum` on the sides still open; closes a side with
// none. Does nothing once open_side_flags[0] is 0.
void find_empty_sides(std::int16_t slot, std::int16_t minimum);

}  // namespace orv
