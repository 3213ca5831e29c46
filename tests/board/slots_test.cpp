/*
 * Checks the board slots held in board_state(): handing out slot numbers, clearing a slot, copying
 * one slot to another, and listing the enemy strings that touch a string. Slots are set up from
 * text diagrams and captured in snapshots by test helpers. This shows which per-slot records each
 * operation rewrites and which game records it leaves in place.
 */
#include "board/slots.h"

#include <gtest/gtest.h>

#include "board/move_play.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_snapshot.h"
#include "tests/support/slot_consistency.h"

namespace orv {
namespace {

using test::Diagram;

// With every flag cleared, 101 calls return 0 to 100 in order, and every call after that returns
// -1000.
TEST(BoardSlots, AllocationHandsOutZeroFirstAndRefusesOnceAllAreTaken) {
  BoardState& st = board_state();
  // The flags are saved here and put back at the end, so the global state is the same after the
  // test.
  const auto saved = st.slot_in_use;
  st.slot_in_use.fill(0);
  for (std::int16_t expected = 0; expected <= 100; ++expected)
    EXPECT_EQ(allocate_board_slot(), expected);
  EXPECT_EQ(allocate_board_slot(), -1000);
  EXPECT_EQ(allocate_board_slot(), -1000);
  // Index -1 is the scratch slot, and its flag stays 0 even after every numbered slot is taken.
  EXPECT_EQ(st.slot_in_use[-1], 0) << "the scratch slot is never handed out";
  st.slot_in_use = saved;
}

TEST(BoardSlots, ClearEmptiesTheBoardSetsTheRingAndKeepsTheGameRecords) {
  BoardState& st = board_state();
  const std::int16_t slot = 7;
  test::set_up_slot(slot, {"XO.", ".1."}, kBlack, test::SetupPlay::full);
  // The computer's colour and the replay count are set to values that clearing must leave alone.
  st.slot_computer_colour[slot] = kWhite;
  st.slot_replay_count[slot] = 3;
  const test::SlotSnapshot before = test::snapshot_slot(slot);

  clear_board_slot(slot);

  int ring = 0;
  // Indices run 0 to 20 on both axes, so the ring is the outer 21 by 21 border.
  for (long x = 0; x <= 20; ++x)
    for (long y = 0; y <= 20; ++y) {
      const bool on_ring = x == 0 || y == 0 || x == 20 || y == 20;
      ring += on_ring ? 1 : 0;
      EXPECT_EQ(st.board_cells[slot][x][y].colour, on_ring ? kBorder : kEmpty);
      // Every string number on the grid, ring included, is reset to 0.
      EXPECT_EQ(st.board_cells[slot][x][y].string, 0);
    }
  // The ring has 4 × 21 − 4 = 80 points, because the four corners sit on two sides each.
  EXPECT_EQ(ring, 80);
  EXPECT_EQ(st.slot_move_count[slot], 0);
  EXPECT_EQ(st.slot_ko_point[slot].x, 0);
  for (const StringRecord& r : st.slot_strings[slot]) EXPECT_EQ(r.stone_count, 0);
  // The stone list is wiped too, checked here through the x of each node.
  for (const StoneNode& n : st.slot_stone_nodes[slot]) EXPECT_EQ(n.x, 0);
  // Kept: the moves list, the history, the computer's colour, the loaded record.
  EXPECT_EQ(st.slot_moves[slot][3], before.moves[3]);
  EXPECT_EQ(st.slot_position_history[slot][3][2][2], before.history[3][2][2]);
  EXPECT_EQ(st.slot_computer_colour[slot], kWhite);
  EXPECT_EQ(st.slot_replay_count[slot], 3);
}

TEST(BoardSlots, CopyTakesThePositionAndMovesButNotTheTargetsOwnRecords) {
  BoardState& st = board_state();
  const std::int16_t source = 8, target = 9;
  test::set_up_slot(source, {".XO.", "XO1O", ".XO."});
  ASSERT_EQ(st.slot_ko_point[source], (PointXY{2, 2}));
  // The target is given a different, fuller board and its own records, so the copy can be seen
  // overwriting some fields and keeping others.
  test::set_up_slot(target, {"OOOO", "OOOO", "OOO.", "1"}, kBlack, test::SetupPlay::full);
  st.slot_computer_colour[target] = kBlack;
  st.slot_replay_count[target] = 12;
  const test::SlotSnapshot target_before = test::snapshot_slot(target);

  copy_board_slot(source, target);
  EXPECT_TRUE(test::slot_consistent(target));

  const test::SlotSnapshot src = test::snapshot_slot(source);
  const test::SlotSnapshot dst = test::snapshot_slot(target);
  // The target now shows the source's board after its set-up play, ko point (2,2) included.
  EXPECT_EQ(test::slot_diagram(target, 4, 3), (Diagram{".XO.", "X.XO", ".XO."}));
  EXPECT_EQ(dst.move_count, src.move_count);
  EXPECT_EQ(dst.ko_point, (PointXY{2, 2}));
  // Only moves 1 to the source's move count are copied.
  for (long m = 1; m <= src.move_count; ++m) EXPECT_EQ(dst.moves[m], src.moves[m]);
  // Beyond the copied count the target's old moves stay.
  EXPECT_EQ(dst.moves[12], target_before.moves[12]);
  // The string records and all 361 stone nodes are copied in full, not just the ones in use.
  for (long s = 1; s <= kMaxStrings; ++s) EXPECT_EQ(dst.strings[s], src.strings[s]);
  for (long n = 1; n <= 361; ++n) EXPECT_EQ(dst.stones[n], src.stones[n]);
  // The computer's colour, the replay count and the position history stay the target's own.
  EXPECT_EQ(dst.computer_colour, kBlack);
  EXPECT_EQ(dst.replay_count, 12);
  EXPECT_EQ(dst.history[4][1][1], target_before.history[4][1][1]);
  EXPECT_TRUE(test::slot_consistent(target));
}

TEST(BoardSlots, AdjacentEnemyStringsAreListedOnceInOrderOfFirstContact) {
  const std::int16_t slot = 10;
  // The black string (2,2)-(3,2)-(3,3) touches: O(1,2) first (left of the first stone),
  // then the long string above, then O(4,2)... in stone-list and neighbour order.
  test::set_up_slot(slot, {
                              ".OO..",
                              "OXXO.",
                              ".OX..",
                              "..O..",
                          });
  const BoardState& st = board_state();
  // The black string is found through its first stone's cell, and any of its stones would name the
  // same string.
  const std::int16_t black = st.board_cells[slot][2][2].string;
  const StringIdList list = list_adjacent_enemy_strings(slot, black);
  const auto s = [&](int x, int y) { return st.board_cells[slot][x][y].string; };
  // The string above is met twice, from (2,2) and from (3,2), yet it is listed once, which leaves
  // 5 entries.
  ASSERT_EQ(list.count, 5);
  // Stones in list order: (2,2), (3,2), (3,3). (2,2): left (1,2), up (2,1); down (2,3).
  // (3,2): right (4,2); up (3,1) is the string of (2,1). (3,3): down (3,4).
  EXPECT_EQ(list.ids[1], s(1, 2));
  EXPECT_EQ(list.ids[2], s(2, 1));
  EXPECT_EQ(list.ids[3], s(2, 3));
  EXPECT_EQ(list.ids[4], s(4, 2));
  EXPECT_EQ(list.ids[5], s(3, 4));

  // The lone black stone at (1,1) and the white one at (3,1) do not touch, so the list is empty.
  test::set_up_slot(slot, {"X.O"});
  const std::int16_t lone = board_state().board_cells[slot][1][1].string;
  EXPECT_EQ(list_adjacent_enemy_strings(slot, lone).count, 0);
}

}  // namespace
}  // namespace orv
