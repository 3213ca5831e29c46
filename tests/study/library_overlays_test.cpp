// The opening and half-game overlays on the main board, driven through the main game's own
// handlers, and the list grid's click that plays a half-game continuation.

#include <gtest/gtest.h>

#include <vector>

#include "engine/design_tree.h"
#include "study/library_overlays.h"
#include "study/list_grid_click.h"
#include "tests/openings/opening_fixture.h"
#include "tests/study/study_fixture.h"
#include "tests/support/design_tree_fixture.h"
#include "tests/support/slot_consistency.h"

namespace orv {
namespace {

using test::BoardText;
using test::StudyTest;
using test::add_opening_node;

// Continuations get pink discs and are numbered in black ink. The last move is marked in red, or
// in blue after a support node.
constexpr Rgb kPink = rgb(255, 128, 128);
constexpr Rgb kBlackInk = rgb(0, 0, 0);
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);

class LibraryOverlayTest : public StudyTest {
 protected:
  // The opening library and the half-game tree are reset, and every node's comments are cleared.
  // With the half-game top id at 0, the tree is empty until half_game_node adds to it.
  void SetUp() override {
    StudyTest::SetUp();
    test::reset_opening_library();
    const test::DesignSpan tree = test::half_game_design_span();
    test::reset_design_tree(tree);
    for (DesignNode& n : tree) n.SM.clear(), n.SMEN.clear();
    half_game_design_tree().half_game_design_top_id = 0;
  }

  // Display mode 3 drives the opening overlay and mode 5 the half-game overlay. The half-game mode
  // also sets list_grid_content to 2, which shows its continuation list in the grid.
  void opening_mode() { main_window_state().display_mode = 3; }
  void half_game_mode() {
    main_window_state().display_mode = 5;
    main_window_state().list_grid_content = 2;
  }
  DesignNode& half_game_node(std::int32_t id, std::int32_t parent, PointXY move, std::int16_t TS = 0) {
    DesignNode& n = test::add_design_node(test::half_game_design_span(), id, parent, move);
    n.TS = TS;
    HalfGameDesignTree& t = half_game_design_tree();
    // The top id is kept at least as high as the largest id added, so the new node falls within
    // the tree.
    if (id > t.half_game_design_top_id) t.half_game_design_top_id = static_cast<std::int16_t>(id);
    return n;
  }

  // The numbers written on the board since its last redraw, as (point, text).
  std::vector<BoardText> numbers() const {
    std::vector<BoardText> out;
    for (const BoardText& t : board_texts())
      if (t.colour == kBlackInk) out.push_back(t);
    return out;
  }
  // The discs of radius 0.2 cell: the last-move mark.
  std::vector<Rgb> marks_at(int x, int y) const {
    std::vector<Rgb> out;
    for (const DrawOp& op : window.surface.operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.x1 == x * kCell && op.y1 == y * kCell &&
          op.radius == kCell / 5)
        out.push_back(op.fill);
    return out;
  }
};

// A continuation's number is its place in the child list. On the empty board the pass is third, so
// no 3 is drawn. Below (4,4), child 5 stands on the stone already at (4,4): it is skipped, yet
// (16,16) keeps the number 2.
TEST_F(LibraryOverlayTest, OpeningContinuationsAreNumberedByTheirPlaceInTheList) {
  // Root: (4,4), (16,4), a pass, (10,10). Below (4,4): (4,4) again (on the stone) and (16,16).
  add_opening_node(1, 0, 4, 4, "角", "corner");
  add_opening_node(2, 0, 16, 4);
  add_opening_node(3, 0, 0, 0);
  add_opening_node(4, 0, 10, 10);
  add_opening_node(5, 1, 4, 4);
  add_opening_node(6, 1, 16, 16);
  test::mark_opening_loaded("x.orv2", 6);
  opening_mode();

  struct Case {
    const char* name;
    std::vector<PointXY> clicks;
    std::vector<BoardText> numbers;
    std::int32_t reached;
  };
  const std::vector<Case> cases = {
      {"the empty board: the pass leaves a gap",
       {},
       {{4, 4, "1", kBlackInk}, {16, 4, "2", kBlackInk}, {10, 10, "4", kBlackInk}},
       0},
      {"a continuation on a stone is skipped with its number",
       {{4, 4}},
       {{16, 16, "2", kBlackInk}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_game();
    for (const PointXY& p : c.clicks) click(p.x, p.y);
    EXPECT_EQ(numbers(), c.numbers);
    for (const BoardText& n : c.numbers) EXPECT_EQ(discs_at(n.x, n.y), std::vector<Rgb>{kPink});
    EXPECT_EQ(main_window_state().current_library_node, c.reached);
  }
  // These checks see the state left by the last case, whose one move is (4,4).
  EXPECT_EQ(marks_at(4, 4), std::vector<Rgb>{kRed});
  EXPECT_EQ(study_window.comment, "角\r\n\r\ncorner");
}

// A move with no matching child sets the node to -1 and draws no numbers. The comment from node 1
// stays, and the move still gets the red last-move mark.
TEST_F(LibraryOverlayTest, AMoveOutsideTheOpeningTreeKeepsTheCommentAndMarksTheMove) {
  add_opening_node(1, 0, 4, 4, "星", "star");
  add_opening_node(2, 1, 16, 16);
  test::mark_opening_loaded("x.orv2", 2);
  opening_mode();
  new_game();
  click(4, 4);
  click(10, 10);
  EXPECT_EQ(main_window_state().current_library_node, -1);
  EXPECT_EQ(study_window.comment, "星\r\n\r\nstar");
  EXPECT_TRUE(numbers().empty());
  EXPECT_EQ(marks_at(10, 10), std::vector<Rgb>{kRed});
  // Back into the tree: the take-back finds the node again.
  game.Command_huiqi_Click();
  EXPECT_EQ(main_window_state().current_library_node, 1);
}

// Neither tree has been loaded here. Both browse calls leave the sentinel node 7, the comment and
// the grid untouched.
TEST_F(LibraryOverlayTest, NothingHappensWhileTheLibraryHoldsNoTree) {
  for (std::int16_t mode : {3, 5}) {
    main_window_state().display_mode = mode;
    main_window_state().current_library_node = 7;
    study_window.comment = "kept";
    browser.show_opening_browse_node(main_slot(), 0, 0, 0);
    browser.show_half_game_browse_node(main_slot(), 0, 0, 0);
    EXPECT_EQ(main_window_state().current_library_node, 7);
    EXPECT_EQ(study_window.comment, "kept");
    EXPECT_TRUE(study_window.grid.empty());
  }
}

// A bilingual value of -1 shows both texts, the interface language first, separated by a blank
// line. A value of 0 shows only the interface language's text.
TEST_F(LibraryOverlayTest, CommentsInOneOrBothLanguages) {
  struct Case {
    std::int16_t language, bilingual;
    const char* shown;
  };
  for (const Case& c : {Case{0, -1, "中\r\n\r\nen"}, Case{1, -1, "en\r\n\r\n中"}, Case{0, 0, "中"},
                        Case{1, 0, "en"}})
    EXPECT_EQ(library_comment("中", "en", c.language, c.bilingual), c.shown)
        << c.language << " " << c.bilingual;
}

// On the empty board both root continuations are pink whatever their TS. After (4,4) the children
// are coloured by TS: 1 and -1 pale cyan, 2 yellow, and -2, 3 and 4 pink like 0.
TEST_F(LibraryOverlayTest, HalfGameContinuationsAreColouredByAssessmentOnceMovesArePlayed) {
  half_game_node(1, 0, {4, 4});
  const std::vector<std::pair<std::int16_t, Rgb>> by_ts = {
      {0, kPink}, {1, rgb(192, 255, 255)}, {-1, rgb(192, 255, 255)}, {2, rgb(255, 255, 0)},
      {-2, kPink}, {3, kPink}, {4, kPink}};
  for (std::size_t i = 0; i < by_ts.size(); ++i)
    half_game_node(static_cast<std::int32_t>(2 + i), i == 0 ? 0 : 1,
                   {static_cast<std::int16_t>(10 + i), 16}, by_ts[i].first);
  half_game_mode();

  new_game();  // the empty board: every root continuation in the one colour
  EXPECT_EQ(discs_at(4, 4), std::vector<Rgb>{kPink});
  EXPECT_EQ(discs_at(10, 16), std::vector<Rgb>{kPink});
  click(4, 4);
  for (std::size_t i = 1; i < by_ts.size(); ++i)
    EXPECT_EQ(discs_at(static_cast<int>(10 + i), 16), std::vector<Rgb>{by_ts[i].second})
        << "TS " << by_ts[i].first;
  EXPECT_EQ(half_game_child_colour(by_ts[0].first), kPink);
}

TEST_F(LibraryOverlayTest, HalfGameListFillsTheGridWithEveryContinuation) {
  // A node with 40 continuations: the last of them is a pass.
  half_game_node(1, 0, {16, 4});
  half_game_node(2, 0, {0, 0});
  // Thirty-nine children run x = 1 + i % 19 and y = 10 + i / 19. The last, with i = 38, lands on
  // (1,12). Child 40 is the pass.
  for (int i = 0; i < 39; ++i)
    half_game_node(3 + i, 1, {static_cast<std::int16_t>(1 + i % 19), static_cast<std::int16_t>(10 + i / 19)});
  half_game_node(42, 1, {0, 0});
  half_game_mode();

  new_game();
  EXPECT_EQ(study_window.grid[1], " 16  4");
  EXPECT_EQ(study_window.grid[2], " 0  0=pass");
  EXPECT_EQ(study_window.grid[3], "");
  click(16, 4);
  const LibraryBrowseState& listed = library_browse_state();
  ASSERT_EQ(listed.half_game_child_count, 40);
  EXPECT_EQ(study_window.grid[1], " 1  10");
  // Grid rows and half_game_child_moves are both indexed from 1. Entry 39 is (1,12), and row 41,
  // past the 40 listed, is empty.
  EXPECT_EQ(study_window.grid[39], " 1  12");
  EXPECT_EQ(study_window.grid[40], " 0  0=pass");
  EXPECT_EQ(study_window.grid[41], "");
  EXPECT_EQ(listed.half_game_child_moves[39], (PointXY{1, 12}));
  EXPECT_EQ(half_game_child_row({16, 4}), " 16  4");
  // A y of 0 adds "=pass" even when x is not 0.
  EXPECT_EQ(half_game_child_row({3, 0}), " 3  0=pass");
}

TEST_F(LibraryOverlayTest, TheLastMoveIsBlueAfterASupportNode) {
  // A PS of 1 makes node 1 a support node. While it is the deepest node matched, even after a move
  // off the tree, the last move is marked blue. Once its child is matched the mark returns to red.
  half_game_node(1, 0, {4, 4}).PS = 1;
  half_game_node(2, 1, {16, 16});
  half_game_mode();
  new_game();
  click(4, 4);
  EXPECT_EQ(marks_at(4, 4), std::vector<Rgb>{kBlue});
  click(10, 10);  // off the tree: the deepest matched node is still the support node
  EXPECT_EQ(marks_at(10, 10), std::vector<Rgb>{kBlue});
  EXPECT_EQ(main_window_state().current_library_node, -1);
  game.Command_huiqi_Click();
  click(16, 16);
  EXPECT_EQ(marks_at(16, 16), std::vector<Rgb>{kRed});
}

TEST_F(LibraryOverlayTest, AGridRowPlaysItsHalfGameContinuation) {
  half_game_node(1, 0, {4, 4}, 0).SMEN = "black";
  half_game_node(2, 0, {16, 4});
  half_game_node(3, 2, {0, 0}).SMEN = "white passes";
  half_game_mode();
  set_interface_language(1);
  user_settings().bilingual_comments = 0;
  new_game();

  // Row 2 is the root's second continuation, (16,4), played as Black. The grid then lists node 2's
  // children, and the title shows the move.
  EXPECT_TRUE(Mg_Click(game, study_window, entries, 2));
  EXPECT_EQ(move_count(), 1);
  EXPECT_EQ(board_state().board_cells[main_slot()][16][4].colour, kBlack);
  EXPECT_EQ(main_window_state().current_library_node, 2);
  EXPECT_EQ(study_window.title, "16 4");
  EXPECT_EQ(study_window.grid[1], " 0  0=pass");

  // With interface language 1 and bilingual comments off, only the English comment is shown.
  EXPECT_TRUE(Mg_Click(game, study_window, entries, 1));  // White's pass
  EXPECT_EQ(move_count(), 2);
  EXPECT_EQ(main_window_state().current_library_node, 3);
  EXPECT_EQ(study_window.comment, "white passes");

  struct Ignored {
    const char* name;
    int row;
    std::int16_t content;
  };
  // Each ignored click leaves the move count at 2: row 1 is past node 3's empty child list, row 0
  // is the header, and content 0 means an empty grid.
  for (const Ignored& c : {Ignored{"past the list", 1, 2}, Ignored{"the header", 0, 2},
                           Ignored{"an empty grid", 1, 0}}) {
    main_window_state().list_grid_content = c.content;
    Mg_Click(game, study_window, entries, c.row);
    EXPECT_EQ(move_count(), 2) << c.name;
  }
}

TEST_F(LibraryOverlayTest, AGridRowNeverPlaysOntoAStone) {
  // Root: (4,4) and (16,4); below (4,4) a continuation stored on (4,4) itself.
  half_game_node(1, 0, {4, 4});
  half_game_node(2, 0, {16, 4});
  half_game_node(3, 1, {4, 4});
  half_game_mode();
  struct Case {
    const char* name;
    std::vector<PointXY> clicks;  // board clicks after the new game
    int rows_played;              // grid clicks on row 1 before the one that must do nothing
    long moves;
  };
  // In the first case the game has left the tree, so the grid is empty. In the second case,
  // playing row 1 reaches node 1, whose only listed child is stored on the stone at (4,4). Either
  // way the extra row click must add no move, and slot_consistent confirms the main slot's state
  // still agrees with itself.
  for (const Case& c : {Case{"the game left the tree: the grid and its list are empty", {{10, 10}, {4, 4}}, 0, 2},
                        Case{"the listed continuation stands on a stone", {}, 1, 1}}) {
    SCOPED_TRACE(c.name);
    new_game();
    for (const PointXY& p : c.clicks) click(p.x, p.y);
    for (int i = 0; i < c.rows_played; ++i) Mg_Click(game, study_window, entries, 1);
    Mg_Click(game, study_window, entries, 1);
    EXPECT_EQ(move_count(), c.moves);
    EXPECT_TRUE(test::slot_consistent(main_slot()));
  }
}

}  // namespace
}  // namespace orv
