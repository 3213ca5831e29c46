/*
 * Checks that copying a board slot into the shared clipboard and pasting it into another slot
 * carries over the stones, the move list, the ko point and the computer colour. The paste leaves
 * the target's position history, loaded record, in-use flag and moves beyond the pasted count as
 * they were. Copy and paste both do nothing while board_window_loaded is 0. Both reject slot
 * numbers outside the tables with std::out_of_range before anything changes. The clipboard is one
 * global object, so the fixture resets it around every test, and each test opens the window itself
 * before copying.
 */
#include "board/board_clipboard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_snapshot.h"
#include "tests/support/slot_consistency.h"

namespace orv {
namespace {

using test::Diagram;

class BoardClipboardTest : public ::testing::Test {
 protected:
  // The clipboard is process-wide; resetting it before and after each test keeps one test's copy
  // from reaching the next.
  void SetUp() override { board_clipboard() = BoardClipboard{}; }
  void TearDown() override { board_clipboard() = BoardClipboard{}; }
  // -1 marks a loaded board window and 0 marks none, as the first test shows by setting 0 between
  // copy and paste.
  static void open_board_window() { board_clipboard().board_window_loaded = -1; }

  static constexpr std::int16_t kSource = 20;
  static constexpr std::int16_t kTarget = 21;
};

// A ko just taken at (2,2) (ko point set), and a white stone in atari at (2,6).
const Diagram kKoPosition = {
    ".XO.",
    "XO1O",
    ".XO.",
    "....",
    ".X..",
    "XOX.",
};

TEST_F(BoardClipboardTest, NothingMovesWhileNoBoardWindowHasLoaded) {
  test::set_up_slot(kSource, kKoPosition);
  test::set_up_slot(kTarget, {"O", "1"});
  const test::SlotSnapshot target_before = test::snapshot_slot(kTarget);

  // The window flag is still 0 from SetUp, so the copy leaves the clipboard empty: no moves and no
  // stone at (1,2), where the source has black.
  copy_board_to_clipboard(kSource);
  EXPECT_EQ(board_clipboard().clip_move_count, 0);
  EXPECT_EQ(board_clipboard().clip_cells[1][2].colour, kEmpty);

  open_board_window();
  copy_board_to_clipboard(kSource);
  // Closing the window again after a real copy checks that paste on its own is blocked too.
  board_clipboard().board_window_loaded = 0;
  paste_board_from_clipboard(kTarget);
  EXPECT_TRUE(test::same_slot(target_before, test::snapshot_slot(kTarget)));
}

TEST_F(BoardClipboardTest, PasteReproducesTheCopiedBoardAndItPlaysOnTheSame) {
  BoardState& st = board_state();
  test::set_up_slot(kSource, kKoPosition);
  st.slot_computer_colour[kSource] = kWhite;
  test::set_up_slot(kTarget, {"OOOO", "OOOO", "OOO.", "XXXXXXXXXXXX"}, kBlack,
                    test::SetupPlay::full);
  st.slot_computer_colour[kTarget] = kBlack;
  st.slot_replay_count[kTarget] = 5;
  const test::SlotSnapshot target_before = test::snapshot_slot(kTarget);
  // The target must hold more moves than the source, or the kept-tail check below would compare
  // nothing.
  ASSERT_GT(target_before.move_count, st.slot_move_count[kSource]);

  open_board_window();
  copy_board_to_clipboard(kSource);
  paste_board_from_clipboard(kTarget);
  EXPECT_TRUE(test::slot_consistent(kTarget));

  test::SlotSnapshot expected = test::snapshot_slot(kSource);
  // Kept by the target: its position history, its loaded record, its moves beyond the
  // pasted count.
  expected.history = target_before.history;
  expected.replay_moves = target_before.replay_moves;
  expected.replay_count = target_before.replay_count;
  expected.in_use = target_before.in_use;
  for (long m = expected.move_count + 1; m <= kMaxMoves; ++m) expected.moves[m] = target_before.moves[m];
  EXPECT_TRUE(test::same_slot(expected, test::snapshot_slot(kTarget)));
  // The computer colour follows the source, so white replaces the target's black.
  EXPECT_EQ(st.slot_computer_colour[kTarget], kWhite);
  EXPECT_TRUE(test::slot_consistent(kTarget));

  // The ko came across: retaking at once is refused.
  EXPECT_EQ(check_move(kTarget, 2, 2, kWhite), kMoveKo);
  // Black's capture plays out the same on both.
  for (const std::int16_t slot : {kSource, kTarget}) play_move(slot, 2, 7, kBlack);
  EXPECT_EQ(test::slot_diagram(kTarget), test::slot_diagram(kSource));
  EXPECT_EQ(test::slot_diagram(kTarget, 4, 7),
            (Diagram{".XO.", "X.XO", ".XO.", "....", ".X..", "X.X.", ".X.."}));
  EXPECT_TRUE(test::slot_consistent(kTarget));
}

TEST_F(BoardClipboardTest, AnEmptyClipboardEmptiesTheTargetAndKeepsItsBorder) {
  BoardState& st = board_state();
  open_board_window();
  // A clipboard never used since SetUp and one holding a cleared board must both empty the target
  // the same way.
  for (const bool copy_an_empty_board_first : {false, true}) {
    SCOPED_TRACE(copy_an_empty_board_first ? "after copying an empty board" : "before any copy");
    if (copy_an_empty_board_first) {
      clear_board_slot(kSource);
      copy_board_to_clipboard(kSource);
    }
    test::set_up_slot(kTarget, kKoPosition);
    paste_board_from_clipboard(kTarget);

    EXPECT_EQ(st.slot_move_count[kTarget], 0);
    EXPECT_EQ(st.slot_ko_point[kTarget].x, 0);
    EXPECT_TRUE(test::slot_consistent(kTarget));  // the ring keeps colour 2 as well
    // Indices 0 and 20 form the frame around the 19 by 19 playing area; pasting nothing must leave
    // it in place.
    for (long i = 0; i <= 20; ++i) {
      EXPECT_EQ(st.board_cells[kTarget][i][0].colour, kBorder);
      EXPECT_EQ(st.board_cells[kTarget][0][i].colour, kBorder);
      EXPECT_EQ(st.board_cells[kTarget][i][20].colour, kBorder);
      EXPECT_EQ(st.board_cells[kTarget][20][i].colour, kBorder);
    }
    // The emptied board plays normally: a stone on the edge has two liberties.
    EXPECT_EQ(check_move(kTarget, 1, 1, kBlack), kMoveLegal);
    play_move(kTarget, 1, 1, kBlack);
    // (1,1) is a corner, and the frame gives no liberties, so only its two on-board neighbours
    // count.
    EXPECT_EQ(st.slot_strings[kTarget][st.board_cells[kTarget][1][1].string].liberty_count, 2);
  }
}

TEST_F(BoardClipboardTest, AShorterCopyKeepsTheLaterClipboardMoves) {
  open_board_window();
  test::set_up_slot(kSource, {"XOXOXO"});
  copy_board_to_clipboard(kSource);
  test::set_up_slot(kSource, {"..X"});
  copy_board_to_clipboard(kSource);
  const BoardClipboard& clip = board_clipboard();
  // The second copy writes only move 1, at (3,1), and leaves entries 2 to 6 from the first copy,
  // so entry 6 is still (6,1).
  EXPECT_EQ(clip.clip_move_count, 1);
  EXPECT_EQ(clip.clip_moves[1], (PointXY{3, 1}));
  EXPECT_EQ(clip.clip_moves[6], (PointXY{6, 1}));
}

TEST_F(BoardClipboardTest, ASlotOutOfRangeIsAnErrorThatChangesNothing) {
  open_board_window();
  test::set_up_slot(kSource, kKoPosition);
  copy_board_to_clipboard(kSource);
  const BoardClipboard before = board_clipboard();
  // -2 and 101 both lie outside the slot tables; each must throw before the clipboard copied above
  // is altered.
  for (const std::int16_t bad : {std::int16_t{-2}, std::int16_t{101}}) {
    EXPECT_THROW(copy_board_to_clipboard(bad), std::out_of_range);
    EXPECT_THROW(paste_board_from_clipboard(bad), std::out_of_range);
  }
  EXPECT_EQ(board_clipboard().clip_move_count, before.clip_move_count);
  EXPECT_EQ(board_clipboard().clip_cells[2][1], before.clip_cells[2][1]);
}

}  // namespace
}  // namespace orv
