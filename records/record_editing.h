#pragma once
// The record editor's work on the record tree, without the window: following a line of
// moves down a problem, and making a new, empty record.

#include <cstdint>
#include <span>

#include "board/board_state.h"

namespace orv {

struct LineMatch {
  std::int16_t node = 0;  // the last node matched (the problem's root when none was)
  long matched = 0;       // how many of the moves were matched
};

// Follows `moves` from the root of problem `problem` (1..40): at each node the first child
// in child order whose move equals the next move ((0, 0) matches a pass). Stops at the
// first move no child holds.
LineMatch match_line(std::int16_t problem, std::span<const PointXY> moves);

// The node the moves reach under problem `problem`: its root for no moves; -1000 when the
// moves leave the tree or the problem is not in use (a deleted problem shows as empty).
std::int16_t reached_node(std::int16_t problem, std::span<const PointXY> moves);

// The moves 1..count of a board slot.
std::span<const PointXY> slot_move_list(std::int16_t slot);

// Every node freed and emptied; the root (FF -2) and problem 1 (FF 0) in use. The highest
// node number and the problem list of the last load stay as they were.
void make_empty_record();

}  // namespace orv
