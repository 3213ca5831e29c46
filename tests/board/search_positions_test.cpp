/*
 * Checks the search positions against the board slots. A slot is copied into a position with
 * load_search_node, then the same moves go to both through play_move and play_stone_on_node, and
 * test helpers compare the boards, strings, ko points and capture counts. Other cases cover a pass
 * given as a negative coordinate, copying between positions with very large or negative numbers, a
 * suicide that stays on the position, string removal, clearing, and snapshots restored over a
 * different board. All of them share the global board_state(), so slot numbers differ from test to
 * test.
 */
#include "board/search_positions.h"

#include <gtest/gtest.h>

#include <random>

#include "board/move_play.h"
#include "board/slots.h"
#include "tests/support/random_moves.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_snapshot.h"

namespace orv {
namespace {

using test::Diagram;

// Three seeded games of 300 random legal moves are played in step on slot 20 and position 4000,
// and after every move both boards must agree, down to each capture count.
TEST(SearchPositions, RandomGamesOnASlotAndOnAPositionKeepIdenticalTables) {
  const std::int16_t slot = 20;
  const std::int16_t position = 4000;
  BoardState& st = board_state();
  int captures = 0;
  // Fixed seeds make a failing game repeat exactly, and SCOPED_TRACE names the seed in the
  // failure.
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    // Clearing the slot and then loading it starts both boards empty for each seed.
    clear_board_slot(slot);
    load_search_node(slot, position);
    for (int move = 1; move <= 300; ++move) {
      // The colour comes from the slot's move count, and the same colour is then played on the
      // position so the two games never drift apart.
      const std::int16_t colour = test::side_to_move(st.slot_move_count[slot]);
      const PointXY p = test::random_legal_point(slot, colour, rng);
      play_move(slot, p.x, p.y, colour);
      // This is read before the position play, because the next assertion checks that a position
      // play leaves the slot's field untouched.
      const std::int16_t slot_captures = st.captured_by_last_play;
      play_stone_on_node(position, p.x, p.y, colour);
      ASSERT_EQ(st.captured_by_last_play, slot_captures) << "a position play touched it";
      ASSERT_EQ(st.node_captured_count, slot_captures) << "move " << move;
      ASSERT_TRUE(test::same_board(slot, position)) << "move " << move;
      ASSERT_TRUE(test::slot_consistent(slot)) << "move " << move;
      captures += slot_captures;
    }
  }
  // Without any capture, the equal capture counts above would only ever compare zero with zero.
  EXPECT_GT(captures, 0) << "the random games should capture something";
}

// A pass is a play with x = -1. It must clear the loaded ko point (2,2) and reset the capture
// count, and it must move no stone.
TEST(SearchPositions, APassWithANegativeCoordinateClearsTheKoPointOnly) {
  const std::int16_t slot = 21;
  const std::int16_t position = 1;
  test::set_up_slot(slot, {".XO.", "XO1O", ".XO."});
  load_search_node(slot, position);
  ASSERT_EQ(board_state().node_ko_point[position], (PointXY{2, 2}));
  const Diagram before = test::node_diagram(position);
  // The count is seeded with 5 so the test can see the pass reset it to 0.
  board_state().node_captured_count = 5;

  play_stone_on_node(position, -1, 3, kWhite);

  // This diagram loads with 8 moves, as the copy test also shows, so the pass is the ninth.
  EXPECT_EQ(board_state().node_move_count[position], 9);
  EXPECT_EQ(board_state().node_ko_point[position], (PointXY{0, 0}));
  EXPECT_EQ(board_state().node_captured_count, 0);
  EXPECT_EQ(test::node_diagram(position), before);
}

// The position goes 0 to 5000 to -2, so a large number and a negative one both act as ordinary
// position indices, and the ko point, move count and border ring survive two copies.
TEST(SearchPositions, LoadAndCopyCarryTheBoardKoPointAndRing) {
  const std::int16_t slot = 22;
  test::set_up_slot(slot, {".XO.", "XO1O", ".XO."});
  load_search_node(slot, 0);
  EXPECT_TRUE(test::same_board(slot, 0));
  EXPECT_TRUE(test::node_consistent(0));
  copy_search_node(0, 5000);
  copy_search_node(5000, -2);
  const BoardState& st = board_state();
  EXPECT_EQ(st.node_ko_point[-2], (PointXY{2, 2}));
  EXPECT_EQ(st.node_move_count[-2], 8);
  EXPECT_EQ(st.node_cells[-2][20][7].colour, kBorder);
  EXPECT_TRUE(test::same_board(slot, -2));
}

// At (2,1) White's neighbours are O(1,1), X(3,1), X(2,2) and the ring. The joined O string has no
// liberty left, yet nothing is removed and the stone stays.
TEST(SearchPositions, ASuicideStaysOnThePositionAndSlotsAreUntouched) {
  const std::int16_t slot = 23;
  const std::int16_t position = 2;
  test::set_up_slot(slot, {"O.X", "XX."});
  load_search_node(slot, position);
  const test::SlotSnapshot slot_before = test::snapshot_slot(slot);
  // Slot -1 is snapshotted too, which shows the position play uses neither the slot nor the
  // scratch slot as working space.
  const test::SlotSnapshot scratch_before = test::snapshot_slot(-1);
  // The value 9 must still be there afterwards, which proves the position play never wrote this
  // slot field.
  board_state().captured_by_last_play = 9;

  play_stone_on_node(position, 2, 1, kWhite);

  const BoardState& st = board_state();
  EXPECT_EQ(test::node_diagram(position, 3, 2), (Diagram{"OOX", "XX."}));
  EXPECT_EQ(st.node_strings[position][st.node_cells[position][2][1].string].liberty_count, 0);
  EXPECT_EQ(st.node_captured_count, 0);
  EXPECT_EQ(st.captured_by_last_play, 9);
  EXPECT_TRUE(test::same_slot(slot_before, test::snapshot_slot(slot)));
  EXPECT_TRUE(test::same_slot(scratch_before, test::snapshot_slot(-1)));
  EXPECT_TRUE(test::node_consistent(position));
}

TEST(SearchPositions, StringOperationsWorkOnThePositionsTables) {
  const std::int16_t slot = 24;
  const std::int16_t position = 3;
  test::set_up_slot(slot, {".XO.", "XOOX", ".XO."});
  load_search_node(slot, position);
  const BoardState& st = board_state();
  // The white string is (3,1), (2,2), (3,2) and (3,3). It touches the separate black stones (2,1),
  // (1,2), (2,3) and (4,2), which gives 4 around.
  const std::int16_t white = st.node_cells[position][2][2].string;
  const StringIdList around = adjacent_enemy_strings(position, white);
  EXPECT_EQ(around.count, 4);
  // The result 3 matches the string's liberties (4,1), (4,3) and (3,4), not its 4 stones.
  EXPECT_EQ(recount_string(position, white), 3);
  remove_string_from_node(position, white);
  EXPECT_EQ(st.node_captured_count, 4);
  EXPECT_EQ(test::node_diagram(position, 4, 3), (Diagram{".X..", "X..X", ".X.."}));
  // Removal leaves the stale string number on the emptied points.
  EXPECT_EQ(st.node_cells[position][2][2].string, white);
  // The removal acts on the position only, so the slot still shows the white string.
  EXPECT_EQ(test::slot_diagram(slot, 4, 3), (Diagram{".XO.", "XOOX", ".XO."}));
}

// Clearing a loaded position leaves 19 empty rows with the border ring at index 0 and 20, no moves
// and a default ko point.
TEST(SearchPositions, ClearedPositionIsAnEmptyBoardWithItsRing) {
  test::set_up_slot(25, {"XO.", ".X1"});
  load_search_node(25, -2);
  clear_search_node(-2);
  const BoardState& st = board_state();
  EXPECT_EQ(test::node_diagram(-2), Diagram(19, std::string(19, '.')));
  EXPECT_EQ(st.node_cells[-2][0][5].colour, kBorder);
  EXPECT_EQ(st.node_cells[-2][19][20].colour, kBorder);
  EXPECT_EQ(st.node_move_count[-2], 0);
  EXPECT_EQ(st.node_ko_point[-2], (PointXY{}));
  EXPECT_TRUE(test::node_consistent(-2));
}

// A board put back from its snapshot plays on exactly as the original game: the same
// points, strings, liberties, ko point and captures, whatever the position held before.
TEST(SearchPositions, SnapshotRestoredOverAnotherBoardPlaysOnLikeTheOriginal) {
  // One 160-move random game is played on slot 26 and its points are recorded, so it can be
  // replayed on position 7 and compared on position 8.
  const std::int16_t slot = 26;
  const std::int16_t position = 7;
  const std::int16_t other = 8;
  BoardState& st = board_state();
  std::mt19937 rng(7);
  clear_board_slot(slot);
  std::vector<PointXY> moves;
  for (int move = 1; move <= 160; ++move) {
    const std::int16_t colour = test::side_to_move(st.slot_move_count[slot]);
    const PointXY p = test::random_legal_point(slot, colour, rng, 0.02, 9);
    play_move(slot, p.x, p.y, colour);
    moves.push_back(p);
  }
  // Replay the game on a position, keeping a snapshot every 20 moves; each snapshot is put
  // back over a board full of other stones and played on to the end.
  clear_search_node(position);
  int captures = 0;
  for (std::size_t start = 0; start < moves.size(); start += 20) {
    // In the first round the snapshot is of the empty board, and in each later round it is taken
    // at move start.
    const SearchNodeSnapshot kept = save_search_node(position);
    load_search_node(slot, other);  // the finished game: every record in use differs
    restore_search_node(kept, other);
    for (std::size_t i = start; i < moves.size(); ++i) {
      // The colour comes from the replayed position's move count, so both boards receive the same
      // side.
      const std::int16_t colour = test::side_to_move(st.node_move_count[position]);
      play_stone_on_node(position, moves[i].x, moves[i].y, colour);
      // node_captured_count is one shared field, so it must be read before the play on other
      // overwrites it.
      const std::int16_t removed = st.node_captured_count;
      play_stone_on_node(other, moves[i].x, moves[i].y, colour);
      captures += removed;
      ASSERT_EQ(st.node_captured_count, removed) << "move " << i + 1;
      ASSERT_EQ(test::node_diagram(other), test::node_diagram(position)) << "move " << i + 1;
      ASSERT_EQ(st.node_ko_point[other], st.node_ko_point[position]) << "move " << i + 1;
      ASSERT_TRUE(test::node_consistent(other)) << "move " << i + 1;
    }
    // Back to the snapshot's move for the next round.
    clear_search_node(position);
    // The position is rebuilt from empty to move start + 20, because the inner loop left it at the
    // game's end. The next snapshot is then taken at the following starting move.
    for (std::size_t i = 0; i < start + 20 && i < moves.size(); ++i)
      play_stone_on_node(position, moves[i].x, moves[i].y,
                         test::side_to_move(st.node_move_count[position]));
  }
  EXPECT_GT(captures, 0) << "the game should capture something";
  // The last round starts at 140 and rebuilds 160 moves, so the position should now hold the
  // slot's final board.
  EXPECT_EQ(test::node_diagram(position), test::slot_diagram(slot));
}

}  // namespace
}  // namespace orv
