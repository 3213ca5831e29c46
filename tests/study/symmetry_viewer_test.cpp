// The symmetry viewer's model: the main game re-mapped into the viewer's own slot under the
// eight symmetries, with and without the colours exchanged, its own clicks, and its
// refresh by the opening overlay.

#include <gtest/gtest.h>

#include <vector>

#include "board/move_play.h"
#include "study/symmetry_viewer.h"
#include "tests/openings/opening_fixture.h"
#include "tests/study/study_fixture.h"

namespace orv {
namespace {

using test::StudyTest;
using test::add_opening_node;

// Every test starts with the viewer already loaded onto `viewer`, so a test that never reloads it
// runs with the settings load_symmetry_viewer leaves: symmetry 5 with the colours exchanged, as
// the first test's comment has it.
class SymmetryViewerTest : public StudyTest {
 protected:
  void SetUp() override {
    StudyTest::SetUp();
    load_symmetry_viewer(viewer);
  }
  // Moves alternate from the colour that colour_to_move gives the cleared slot, and a {0, 0} entry
  // is played like any point, which is how the tests below enter a pass.
  void main_game(const std::vector<PointXY>& moves) {
    clear_board_slot(main_slot());
    for (const PointXY& m : moves) play_move_full(main_slot(), m.x, m.y, colour_to_move(main_slot()));
  }
  std::int16_t viewer_slot() const { return symmetry_viewer_state().viewer_slot; }
  std::int16_t viewer_stone(int x, int y) const { return board_state().board_cells[viewer_slot()][x][y].colour; }
  std::int16_t viewer_moves() const { return board_state().slot_move_count[viewer_slot()]; }
  // The red discs of radius 0.2 cell on the viewer's board.
  std::vector<PointXY> red_discs() const {
    // The integer division by kCell turns a disc's centre back into its point, and only pure red
    // discs of exactly kCell / 5 count, so the viewer's other marks never show up here.
    std::vector<PointXY> out;
    for (const DrawOp& op : viewer.operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.fill == rgb(255, 0, 0) && op.radius == kCell / 5)
        out.push_back({static_cast<std::int16_t>(op.x1 / kCell), static_cast<std::int16_t>(op.y1 / kCell)});
    return out;
  }

  DrawingSurface viewer;
};

TEST_F(SymmetryViewerTest, TheMainGameUnderTheHalfTurnWithAndWithoutTheColourSwap) {
  main_game({{4, 4}, {16, 17}});
  struct Case {
    bool swap;
    std::int16_t moves, at_16_16, at_4_3;
  };
  // Under the half turn a point (x, y) becomes (20 - x, 20 - y): (4,4) goes to (16,16) and (16,17)
  // to (4,3). With the colours exchanged the viewer holds one move more than the main game and
  // every stone has the other colour, while the last-move disc stays on (4,3) in both cases.
  for (const Case& c : {Case{false, 2, kBlack, kWhite}, Case{true, 3, kWhite, kBlack}}) {
    SCOPED_TRACE(c.swap);
    // Reloading before each case restores the defaults, so the single Check_hbb_Click below turns
    // the exchange off instead of toggling it back on from the previous case.
    load_symmetry_viewer(viewer);  // symmetry 5, colours exchanged
    if (!c.swap) Check_hbb_Click();
    BBhh();
    EXPECT_EQ(viewer_moves(), c.moves);
    EXPECT_EQ(viewer_stone(16, 16), c.at_16_16);
    EXPECT_EQ(viewer_stone(4, 3), c.at_4_3);
    EXPECT_EQ(red_discs(), (std::vector<PointXY>{{4, 3}}));
  }
}

TEST_F(SymmetryViewerTest, EachOptionShowsItsSymmetryAndAPassStaysAPass) {
  main_game({{3, 5}, {0, 0}});
  // The images of (3,5) under options 1 to 8; the fifth, (17,15), is the half turn that
  // load_symmetry_viewer selects.
  const PointXY expected[8] = {{3, 5}, {5, 3}, {5, 17}, {3, 15}, {17, 15}, {15, 17}, {15, 3}, {17, 5}};
  Check_hbb_Click();  // colours kept
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k + 1);
    Option1_Click(k);
    BBhh();
    EXPECT_EQ(viewer_stone(expected[k].x, expected[k].y), kBlack);
    // The pass is stored as (0, 0) under every symmetry; mapping it like a point would give (20,
    // 20) under the half turn.
    EXPECT_EQ(board_state().slot_moves[viewer_slot()][2], (PointXY{0, 0}));
    EXPECT_TRUE(red_discs().empty());  // the last move was a pass
  }
  // Option1_Click takes only the indexes 0 to 7.
  EXPECT_THROW(Option1_Click(8), std::out_of_range);
}

TEST_F(SymmetryViewerTest, TheControlsWaitForTheNextRefresh) {
  main_game({{4, 4}});
  // This first refresh draws the defaults, so (4,4) appears as a White stone on (16,16).
  BBhh();
  const std::size_t drawn = viewer.operations().size();
  Option1_Click(0);
  Check_hbb_Click();
  // Neither the option nor the colour toggle draws anything or moves a stone; only the next BBhh
  // applies them.
  EXPECT_EQ(viewer.operations().size(), drawn);
  EXPECT_EQ(viewer_stone(16, 16), kWhite);
  BBhh();
  EXPECT_EQ(viewer_stone(4, 4), kBlack);
}

TEST_F(SymmetryViewerTest, ClicksOnTheViewerPlayTheSideToMoveAndIgnoreIllegalPoints) {
  // Black plays (4,4) and (4,16) and White plays (16,16), so White is to move in the main game and
  // Black once the colours are exchanged.
  main_game({{4, 4}, {16, 16}, {4, 16}});
  struct Case {
    bool swap;
    std::int16_t colour;
  };
  for (const Case& c : {Case{false, kWhite}, Case{true, kBlack}}) {
    load_symmetry_viewer(viewer);
    if (!c.swap) Check_hbb_Click();
    BBhh();
    const std::int16_t before = viewer_moves();
    game.Form_MouseDown(1, 0, 0);  // not the viewer's board: nothing
    // Under the half turn, (16,4) holds the image of the main game's (4,16), so this click on an
    // occupied point adds no move.
    viewer_mouse_down(16 * kCell, 4 * kCell);  // the stone at (4,4) under the half turn
    EXPECT_EQ(viewer_moves(), before);
    viewer_mouse_down(10 * kCell, 10 * kCell);
    EXPECT_EQ(viewer_stone(10, 10), c.colour) << c.swap;
    // A click left of the board is ignored, so the two clicks together add exactly one move.
    viewer_mouse_down(-kCell, 10 * kCell);
    EXPECT_EQ(viewer_moves(), before + 1);
  }
}

TEST_F(SymmetryViewerTest, AGameBeyondTheSlotsMovesKeepsThePreviousDrawing) {
  main_game({{4, 4}});
  BBhh();
  // Passes at (0, 0) fill the main game up to exactly kMaxMoves moves.
  for (int i = 1; i < kMaxMoves; ++i) play_move_full(main_slot(), 0, 0, colour_to_move(main_slot()));
  ASSERT_EQ(move_count(), kMaxMoves);
  const std::size_t drawn = viewer.operations().size();
  BBhh();  // 1001 moves with the leading pass
  // With the colours exchanged the leading pass would need one more move than the slot holds, so
  // BBhh leaves the earlier drawing and the viewer's two moves untouched.
  EXPECT_EQ(viewer.operations().size(), drawn);
  EXPECT_EQ(viewer_moves(), 2);
  // Without the exchange the game fits exactly, and the viewer's slot is then full.
  Check_hbb_Click();
  BBhh();
  EXPECT_EQ(viewer_moves(), kMaxMoves);
  viewer_mouse_down(10 * kCell, 10 * kCell);  // a full slot takes no click
  EXPECT_EQ(viewer_moves(), kMaxMoves);
}

TEST_F(SymmetryViewerTest, NotShowTurnsTheSettingOffAndTheSlotIsKeptAcrossOpenings) {
  const std::int16_t first = viewer_slot();
  // Loading the viewer sets variation_window_open to -1; Command_SHOW_ME_Click sets both it and
  // the user setting to 0, whereas closing the window clears only the open flag.
  EXPECT_EQ(main_window_state().variation_window_open, -1);
  Command_SHOW_ME_Click();
  EXPECT_EQ(user_settings().show_variation_window, 0);
  EXPECT_EQ(main_window_state().variation_window_open, 0);
  user_settings().show_variation_window = -1;
  load_symmetry_viewer(viewer);
  unload_symmetry_viewer();  // the close box
  EXPECT_EQ(user_settings().show_variation_window, -1);
  EXPECT_EQ(main_window_state().variation_window_open, 0);
  // Loading it again and again reuses the first slot, so repeated openings never use up the board
  // slots.
  for (int i = 0; i < 120; ++i) load_symmetry_viewer(viewer);
  EXPECT_EQ(viewer_slot(), first);
}

TEST_F(SymmetryViewerTest, TheOpeningOverlayRefreshesTheOpenViewer) {
  test::reset_opening_library();
  add_opening_node(1, 0, 4, 4);
  test::mark_opening_loaded("x.orv2", 1);
  // Display mode 3 with one opening node at (4,4): a click on that point of the main board also
  // refreshes the open viewer, giving the leading pass plus the move, with White on (16,16).
  main_window_state().display_mode = 3;
  new_game();
  click(4, 4);
  EXPECT_EQ(viewer_moves(), 2);
  EXPECT_EQ(viewer_stone(16, 16), kWhite);
  unload_symmetry_viewer();
  click(10, 10);  // off the tree, and the viewer is closed
  EXPECT_EQ(viewer_moves(), 2);
}

}  // namespace
}  // namespace orv
