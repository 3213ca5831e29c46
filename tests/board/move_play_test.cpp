/*
 * Tests the play of moves on board slots. Most tests build a slot from a diagram of stones and
 * numbered moves through the test helpers, then check the drawn board, the ko point, the stones
 * taken by the last move and the slot's consistency. Others check the order in which joined
 * strings are chained, plain play against full play for a string left without liberties, passes
 * and the position history, the five recorded liberties, the move limit, and a board filled with
 * single stones.
 */
#include "board/move_play.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "board/search_positions.h"
#include "board/slots.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_snapshot.h"

namespace orv {
namespace {

using test::Diagram;

struct PlayCase {
  std::string name;
  Diagram before;  // stones, then the numbered moves
  std::int16_t first_to_move;
  Diagram after;
  // A ko point of {0, 0} means there is none, as in every case below that clears it.
  PointXY ko_point;
  std::int16_t captured;  // by the last numbered move
};

TEST(MovePlay, CapturesAndTheKoPoint) {
  const PlayCase cases[] = {
      {"a lone stone capturing one stone with one liberty left sets the ko point",
       {".XO.", "XO1O", ".XO."}, kBlack, {".XO.", "X.XO", ".XO."}, {2, 2}, 1},
      {"capturing two separate stones clears it",
       {"X.XX", "O1OX", "X.X."}, kBlack, {"X.XX", ".X.X", "X.X."}, {0, 0}, 2},
      {"a capturing stone that joins a friendly string clears it",
       {".XO.", "XO1O", ".XXO", "..X."}, kBlack, {".XO.", "X.XO", ".XXO", "..X."}, {0, 0}, 1},
      {"a capturing stone left with two liberties clears it",
       {".XO.", "XO1.", ".XO."}, kBlack, {".XO.", "X.X.", ".XO."}, {0, 0}, 1},
      {"a capture in the corner sets the ko point on the captured stone's point",
       {"OX.", "1O.", "O.."}, kBlack, {".X.", "XO.", "O.."}, {1, 1}, 1},
      {"capturing a string of two stones clears it",
       {".XX.", "XOO1", ".XX."}, kBlack, {".XX.", "X..X", ".XX."}, {0, 0}, 2},
  };
  const std::int16_t slot = 11;
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::set_up_slot(slot, c.before, c.first_to_move);
    // The width comes from the first row and the height from the row count, so only the part of
    // the board the case draws is compared.
    const int width = static_cast<int>(c.after[0].size());
    EXPECT_EQ(test::diagram_text(test::slot_diagram(slot, width, static_cast<int>(c.after.size()))),
              test::diagram_text(c.after));
    EXPECT_EQ(board_state().slot_ko_point[slot], c.ko_point);
    EXPECT_EQ(board_state().captured_by_last_play, c.captured);
    EXPECT_TRUE(test::slot_consistent(slot));
  }
}

// The diagram rows are y and their characters x, so the left string is (1,2),(2,2), the up string
// (3,1),(4,1) and the down string (3,3),(3,4). The stone at (3,2) touches all three.
TEST(MovePlay, AStoneJoiningLeftUpAndDownStringsKeepsTheLeftOne) {
  const std::int16_t slot = 12;
  test::set_up_slot(slot, {
                              "..XX.",
                              "XX...",
                              "..X..",
                              "..X..",
                          });
  const BoardState& st = board_state();
  const std::int16_t left = st.board_cells[slot][2][2].string;
  const std::int16_t up = st.board_cells[slot][3][1].string;
  const std::int16_t down = st.board_cells[slot][3][3].string;
  // The join order is only tested if the three neighbours really are separate strings.
  ASSERT_TRUE(left != up && left != down && up != down);

  play_move(slot, 3, 2, kBlack);

  const StringRecord& joined = st.slot_strings[slot][left];
  std::vector<PointXY> order;
  // A string's stones form a list from first_node through each node's next, ending at 0. The
  // expected order is the left string's list, then the up string's, then the down string's, then
  // the new stone.
  for (std::int16_t n = joined.first_node; n != 0; n = st.slot_stone_nodes[slot][n].next)
    order.push_back({st.slot_stone_nodes[slot][n].x, st.slot_stone_nodes[slot][n].y});
  EXPECT_EQ(order, (std::vector<PointXY>{{1, 2}, {2, 2}, {3, 1}, {4, 1}, {3, 3}, {3, 4}, {3, 2}}));
  EXPECT_EQ(joined.stone_count, 7);
  EXPECT_EQ(st.slot_strings[slot][up].stone_count, 0);
  EXPECT_EQ(st.slot_strings[slot][down].stone_count, 0);
  for (const PointXY p : order) EXPECT_EQ(st.board_cells[slot][p.x][p.y].string, left);
  EXPECT_TRUE(test::slot_consistent(slot));
}

// White's move at (2,1) joins the O at (1,1), and this two-stone string has no liberty. Plain play
// leaves it on the board, while full play takes both stones off.
TEST(MovePlay, OwnStringWithoutLibertiesStaysInPlainPlayAndGoesInFullPlay) {
  const Diagram position = {"O1X", "XX."};
  const std::int16_t slot = 13;
  BoardState& st = board_state();

  test::set_up_slot(slot, position, kWhite);
  EXPECT_EQ(test::slot_diagram(slot, 3, 2), (Diagram{"OOX", "XX."}));
  EXPECT_EQ(st.slot_strings[slot][st.board_cells[slot][1][1].string].liberty_count, 0);
  EXPECT_EQ(st.captured_by_last_play, 0);

  test::set_up_slot(slot, position, kWhite, test::SetupPlay::full);
  EXPECT_EQ(test::slot_diagram(slot, 3, 2), (Diagram{"..X", "XX."}));
  EXPECT_EQ(st.captured_by_last_play, 2);
  EXPECT_EQ(st.slot_ko_point[slot].x, 0);
  // The black strings around it got their liberties back; the history holds the position
  // without the removed stones.
  EXPECT_TRUE(test::slot_consistent(slot));
  // The black string (1,2),(2,2) regains (1,1) and (2,1) besides (3,2), (1,3) and (2,3), which
  // gives five liberties.
  EXPECT_EQ(st.slot_strings[slot][st.board_cells[slot][1][2].string].liberty_count, 5);
  const std::int16_t moves = st.slot_move_count[slot];
  // The history entry for the current move count holds the position after that move.
  EXPECT_EQ(st.slot_position_history[slot][moves][1][1], kEmpty);
  EXPECT_EQ(st.slot_position_history[slot][moves][2][1], kEmpty);
  EXPECT_EQ(st.slot_position_history[slot][moves][3][1], kBlack);
}

TEST(MovePlay, APassRecordsZeroClearsTheKoPointAndStoresTheUnchangedPosition) {
  const std::int16_t slot = 14;
  BoardState& st = board_state();
  test::set_up_slot(slot, {".XO.", "XO1O", ".XO."}, kBlack, test::SetupPlay::full);
  // The set-up capture at (2,2) is a ko, so the pass below has a ko point to clear.
  ASSERT_EQ(st.slot_ko_point[slot].x, 2);
  const Diagram before = test::slot_diagram(slot);
  play_move_full(slot, 0, 0, kWhite);
  EXPECT_EQ(st.slot_move_count[slot], 9);
  // A pass is recorded as the point {0, 0}.
  EXPECT_EQ(st.slot_moves[slot][9], (PointXY{0, 0}));
  EXPECT_EQ(st.slot_ko_point[slot], (PointXY{0, 0}));
  EXPECT_EQ(test::slot_diagram(slot), before);
  EXPECT_EQ(st.captured_by_last_play, 0);
  // Entry 9 AND 7 = 1 holds the position after the pass; entry 8 the one after move 8.
  EXPECT_EQ(st.slot_position_history[slot][1][3][2], kBlack);
  EXPECT_EQ(st.slot_position_history[slot][8][3][2], kBlack);
  EXPECT_EQ(st.slot_position_history[slot][8][2][2], kEmpty);
  EXPECT_EQ(st.slot_position_history[slot][7][2][2], kWhite);
}

// Liberties are found stone by stone in the order left, right, up, down. (10,10) gives (9,10),
// (10,9) and (10,11); (11,10) gives (12,10), (11,9) and (11,11). The count is 6, but the sixth
// liberty is not listed.
TEST(MovePlay, OnlyTheFirstFiveLibertiesAreRecordedInDiscoveryOrder) {
  const std::int16_t slot = 15;
  clear_board_slot(slot);
  play_move(slot, 10, 10, kBlack);
  play_move(slot, 1, 1, kWhite);
  play_move(slot, 11, 10, kBlack);
  const BoardState& st = board_state();
  const StringRecord& r = st.slot_strings[slot][st.board_cells[slot][10][10].string];
  EXPECT_EQ(r.liberty_count, 6);
  const PointXY expected[] = {{9, 10}, {10, 9}, {10, 11}, {12, 10}, {11, 9}};
  for (long i = 1; i <= 5; ++i) EXPECT_EQ(r.first_liberties[i], expected[i - 1]) << i;
}

TEST(MovePlay, TheThousandAndFirstMoveIsRefusedWithoutChangingTheSlot) {
  const std::int16_t slot = 16;
  clear_board_slot(slot);
  // Passes fill the slot up to kMaxMoves without placing stones.
  for (int m = 1; m <= kMaxMoves; ++m) play_move(slot, 0, 0, m % 2 == 1 ? kBlack : kWhite);
  ASSERT_EQ(board_state().slot_move_count[slot], kMaxMoves);
  const test::SlotSnapshot before = test::snapshot_slot(slot);
  EXPECT_THROW(play_move(slot, 4, 4, kBlack), std::out_of_range);
  EXPECT_THROW(play_move_full(slot, 0, 0, kBlack), std::out_of_range);
  // Both refused plays, plain and full, must leave every table exactly as the snapshot holds it.
  EXPECT_TRUE(test::same_slot(before, test::snapshot_slot(slot)));
}

// The points with x + y even on a 19 by 19 board number 181, and no two of them are neighbours.
// Each stone is therefore its own string, and the records are taken in order, so (19,19) gets
// record 181.
TEST(MovePlay, ABoardOf181SingleStonesNeedsNoMoreThanTheTables) {
  const std::int16_t slot = 17;
  const std::int16_t position = 17;
  clear_board_slot(slot);
  load_search_node(slot, position);
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if ((x + y) % 2 == 0) {
        play_move(slot, x, y, kBlack);
        // The same stones go onto search position 17, which must end up with the same board.
        play_stone_on_node(position, x, y, kBlack);
      }
  int live = 0;
  // A record counts as live only while it holds stones.
  for (const StringRecord& r : board_state().slot_strings[slot]) live += r.stone_count > 0 ? 1 : 0;
  EXPECT_EQ(live, 181);
  EXPECT_EQ(board_state().board_cells[slot][19][19].string, 181);
  EXPECT_TRUE(test::slot_consistent(slot));
  EXPECT_TRUE(test::same_board(slot, position));
}

}  // namespace
}  // namespace orv
