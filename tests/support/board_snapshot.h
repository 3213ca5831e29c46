#pragma once
// Whole-table comparisons of boards for tests: a copy of every table of one slot, and the
// comparison of a slot's board with a search position's.

#include <gtest/gtest.h>

#include <cstdint>

#include "board/board_state.h"

namespace orv::test {

struct SlotSnapshot {
  BoardGrid cells;
  StringTable strings;
  StoneTable stones;
  BoundedArray<PointXY, 1, kMaxMoves> moves;
  std::int16_t move_count = 0;
  PointXY ko_point;
  BoundedArray<ColourGrid, 1, 8> history;
  std::int16_t computer_colour = 0;
  BoundedArray<PointXY, 1, kMaxMoves> replay_moves;
  std::int16_t replay_count = 0;
  std::int16_t in_use = 0;
};

SlotSnapshot snapshot_slot(std::int16_t slot);

// Every table equal; names the first difference otherwise.
testing::AssertionResult same_slot(const SlotSnapshot& expected, const SlotSnapshot& actual);

// The board of a slot and of a search position: points, string records, stone nodes,
// move count and ko point.
testing::AssertionResult same_board(std::int16_t slot, std::int16_t position);

}  // namespace orv::test

namespace orv::test {

// Checks a board against a flood fill of its points: every stone's string record is live
// and of its colour; each string's stone list holds exactly the stones of its connected
// group, ends at last_node and is stone_count long; the stone nodes in use are one per
// stone; liberty_count and first_liberties agree with the group's empty neighbours in
// discovery order; the ring keeps the border colour. Names the first fault.
testing::AssertionResult slot_consistent(std::int16_t slot);
testing::AssertionResult node_consistent(std::int16_t position);

}  // namespace orv::test
