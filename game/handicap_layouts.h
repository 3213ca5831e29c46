#pragma once
// The fixed handicap layouts: the black stones of 2..9, 13, 17 and 21 stones in the order
// they are played. 3 stones are two diagonal corners and the centre, 9 all star points,
// 13, 17 and 21 add rings of points on the third and seventh lines.

#include <cstdint>
#include <vector>

#include "board/board_state.h"

namespace orv {

// Empty for a number without a layout.
std::vector<PointXY> handicap_stones(std::int16_t stones);

}  // namespace orv
