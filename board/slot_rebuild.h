#pragma once
// Taking stones off a slot's board outside of play (a designer thinning a position): the
// points are emptied and the slot's strings, stone nodes and liberties are built again
// from the colours that stay, so that later legality tests and plays see a sound board.

#include <cstdint>
#include <functional>

namespace orv {

// Empties every point (x, y in 1..19) of the slot for which `remove` is true, then rebuilds
// the strings from the remaining colours. The move list, the move count and the position
// history stay as they were; the ko point is cleared when a point at or beside it was
// emptied (the retake it forbade may no longer be a retake). Returns the number of stones
// removed.
int remove_stones(std::int16_t slot, const std::function<bool(int x, int y)>& remove);

}  // namespace orv
