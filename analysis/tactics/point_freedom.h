#pragma once
// The open space around an empty point: a breadth-first walk through empty points only,
// four steps deep, with nearer points weighted more (8, 4, 2, 1 per point at one, two,
// three and four steps). Stones of either colour and the border ring stop the walk.
// The tactical reader breaks ties between chase moves with it; the position analysis
// measures every empty point of a board slot with it.

#include <cstdint>

#include "board/board_state.h"

namespace orv {

// 8*r1 + 4*r2 + 2*r3 + r4, rk being the number of empty points whose shortest path from
// (x, y) over empty points has exactly k steps: 0..104. -1 when (x, y) is not empty (a
// stone, or the border ring). x and y outside 0..20 throw std::out_of_range.
std::int16_t point_freedom(const BoardGrid& cells, std::int16_t x, std::int16_t y);

// The same on a search position (-2..5000) and on a board slot (-1..100).
std::int16_t point_freedom(std::int16_t position, std::int16_t x, std::int16_t y);
std::int16_t slot_point_freedom(std::int16_t slot, std::int16_t x, std::int16_t y);

}  // namespace orv
