#pragma once
// The empty regions of a board, for the eye window: the connected groups of empty points,
// numbered 1, 2, 3 ... in the order their first point is met scanning x = 1..19 (outer) and
// y = 1..19 (inner), each with the colour that encloses it. Every region gets a number of its
// own, up to 361 (a one-parity checkerboard leaves 181 single-point regions).

#include <cstdint>

#include "common/bounded_array.h"

namespace orv {

struct RegionCell {
  std::int16_t region = 0;  // 0 on a stone, else the number of the point's region
  // Of a point with a region: 1 when only black stones touch the region, -1 when only
  // white ones do, 0 when both or none do. Left as it was on a stone.
  std::int16_t owner = 0;
};

using RegionGrid = BoundedArray<BoundedArray<RegionCell, 1, 19>, 1, 19>;  // [x][y]

struct EmptyRegionState {
  RegionGrid empty_region_cells;  // one table for the program, rebuilt by each labelling
};

EmptyRegionState& empty_region_state();

// Rebuilds empty_region_cells from the slot's board (0..100; another slot throws
// std::out_of_range). Returns the number of regions.
std::int16_t label_empty_regions(std::int16_t slot);

}  // namespace orv
