// The corner-joseki overlay on the main board: the eight orientations between the board and
// corner 1, the continuations in their drawing order, the tenuki marker, the marks, the
// comment with its mistake prefix and colour-word swap, the jump to a referenced joseki and
// the corner and colour choices of the list grid.

#include <gtest/gtest.h>

#include <vector>

#include "engine/design_tree.h"
#include "study/joseki_overlay.h"
#include "study/library_overlays.h"
#include "study/list_grid_click.h"
#include "tests/study/study_fixture.h"

namespace orv {
namespace {

using test::BoardText;
using test::StudyTest;

// Numbers are drawn in black ink. Marks on Black's stones, as at (3,3) and (3,4) below, use white
// ink.
constexpr Rgb kBlackInk = rgb(0, 0, 0);
constexpr Rgb kWhiteInk = rgb(255, 255, 255);

class JosekiOverlayTest : public StudyTest {
 protected:
  // Every node is cleared and node 0 is made the root, so each test's tree holds only the nodes it
  // adds. With bilingual comments off, each comment shows one language.
  void SetUp() override {
    StudyTest::SetUp();
    JosekiDesignTree& t = joseki_design_tree();
    for (DesignNode& n : t.joseki_design_nodes) n = DesignNode{};
    t.joseki_design_nodes[0].FF = kRootParent;
    t.joseki_design_top_id = 0;
    main_window_state().display_mode = 4;
    main_window_state().list_grid_content = 2;
    user_settings().bilingual_comments = 0;
  }

  DesignNode& node(std::int32_t id) { return joseki_design_tree().joseki_design_nodes[id]; }
  // Node `id` with its corner-1 move under `parent`.
  DesignNode& add(std::int32_t id, std::int32_t parent, PointXY move, std::int16_t TS = 0) {
    DesignNode& n = node(id);
    n.FF = parent;
    n.ZX = move.x;
    n.ZY = move.y;
    n.TS = TS;
    n.SBM = id;
    DesignNode& up = node(parent);
    up.children[++up.child_count] = id;
    JosekiDesignTree& t = joseki_design_tree();
    if (id > t.joseki_design_top_id) t.joseki_design_top_id = id;
    return n;
  }
  // The pass button's background is how the tests see whether a tenuki continuation is on offer.
  ButtonBack pass_back() { return study_window.buttons[ToolButton::Command_pass].back; }
};

// Each pair of maps is inverse, as the round trip of (7,13) shows, and the pass point (0,0) stays
// fixed. For k 3 the mapping to corner 1 takes (x, y) to (20 - y, x) and the way back takes (x, y)
// to (y, 20 - x). So (4,16) goes to (4,4), and (3,5) is shown at (5,17).
TEST_F(JosekiOverlayTest, TheEightOrientationsMapTheBoardToCornerOneAndBack) {
  struct Case {
    std::int16_t k;
    PointXY to_corner;  // where the game point (2, 5) lies in corner 1
    PointXY shown;      // where the corner-1 point (2, 5) is shown
  };
  const Case cases[] = {{1, {2, 5}, {2, 5}},   {2, {5, 2}, {5, 2}},   {3, {15, 2}, {5, 18}},
                        {4, {2, 15}, {2, 15}}, {5, {18, 15}, {18, 15}}, {6, {15, 18}, {15, 18}},
                        {7, {5, 18}, {15, 2}}, {8, {18, 5}, {18, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(joseki_to_corner_one(c.k, {2, 5}), c.to_corner);
    EXPECT_EQ(joseki_from_corner_one(c.k, {2, 5}), c.shown);
    EXPECT_EQ(joseki_from_corner_one(c.k, joseki_to_corner_one(c.k, {7, 13})), (PointXY{7, 13}));
    EXPECT_EQ(joseki_to_corner_one(c.k, {0, 0}), (PointXY{0, 0}));
    EXPECT_EQ(joseki_from_corner_one(c.k, {0, 0}), (PointXY{0, 0}));
  }
  EXPECT_EQ(joseki_to_corner_one(3, {4, 16}), (PointXY{4, 4}));
  EXPECT_EQ(joseki_from_corner_one(3, {3, 5}), (PointXY{5, 17}));
}

// With corner 3 shown, the game point (4,16) matches node 1's corner-1 move (4,4). The child (3,5)
// is drawn at (5,17) as number 1, and the game's own pass then matches node 3, whose stored move
// is (0,0).
TEST_F(JosekiOverlayTest, UnderOrientationThreeTheGameIsMatchedInCornerOne) {
  add(1, 0, {4, 4});
  add(2, 1, {3, 5});
  add(3, 2, {0, 0});
  main_window_state().joseki_corner_shown = 3;
  new_game();
  click(4, 16);
  EXPECT_EQ(main_window_state().current_library_node, 1);
  EXPECT_EQ(texts_at(5, 17), (std::vector<BoardText>{{5, 17, "1", kBlackInk}}));
  click(5, 17);
  game.Command_pass_Click();  // the game's pass matches the tenuki continuation
  EXPECT_EQ(main_window_state().current_library_node, 3);
}

// Drawing order and disc colour follow TS. TS 0 comes first in pink, then TS 2 in pale yellow,
// then TS 1 in pale blue, all numbered. TS 3 gets a letter on pale green, and TS 4 gets no disc.
// The pass child appears as a "P" marker, here at (10,10), and it turns the pass button red.
TEST_F(JosekiOverlayTest, ContinuationsAreDrawnEvenFirstThenSpecialMistakeAndPositionPoints) {
  add(1, 0, {3, 3}, 1);
  add(2, 0, {4, 4}, 0);
  add(3, 0, {5, 5}, 3);
  add(4, 0, {6, 6}, 2);
  add(5, 0, {7, 7}, 4);
  add(6, 0, {0, 0}, 0);
  add(7, 6, {16, 16});
  new_game();
  const std::vector<BoardText> expected = {{4, 4, "1", kBlackInk}, {6, 6, "2", kBlackInk},
                                           {3, 3, "3", kBlackInk}, {5, 5, "A", kBlackInk},
                                           {10, 10, "P", kBlackInk}};
  std::vector<BoardText> drawn;
  for (const BoardText& t : board_texts())
    if (t.colour == kBlackInk) drawn.push_back(t);
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(discs_at(4, 4), std::vector<Rgb>{rgb(255, 128, 128)});
  EXPECT_EQ(discs_at(6, 6), std::vector<Rgb>{rgb(255, 255, 192)});
  EXPECT_EQ(discs_at(3, 3), std::vector<Rgb>{rgb(192, 192, 255)});
  EXPECT_EQ(discs_at(5, 5), std::vector<Rgb>{rgb(192, 255, 192)});
  EXPECT_TRUE(discs_at(7, 7).empty());
  EXPECT_EQ(discs_at(10, 10), std::vector<Rgb>{rgb(255, 255, 192)});
  EXPECT_EQ(pass_back(), ButtonBack::red);

  // Clicking the marker plays a pass, not a stone at (10,10). Node 6's child is then numbered, the
  // pass button returns to normal and the marker point resets to (-1,-1).
  click(10, 10);  // the tenuki marker is a pass
  EXPECT_EQ(move_count(), 1);
  EXPECT_EQ(board_state().slot_moves[main_slot()][1], (PointXY{0, 0}));
  EXPECT_EQ(main_window_state().current_library_node, 6);
  EXPECT_EQ(texts_at(16, 16), (std::vector<BoardText>{{16, 16, "1", kBlackInk}}));
  EXPECT_EQ(pass_back(), ButtonBack::pass_normal);
  EXPECT_EQ(main_window_state().tenuki_marker_point, (PointXY{-1, -1}));
}

TEST_F(JosekiOverlayTest, MarksOnAPointAStoneOrAWholeString) {
  add(1, 0, {3, 3});
  add(2, 1, {16, 16});
  // The marks string is attached to node 3, the node reached by the third click. The assertions
  // below check the marks drawn on the board.
  add(3, 2, {3, 4}).ZF = "0303A3304B0505C2001Xab01Y1210△";
  new_game();
  click(3, 3);
  click(16, 16);
  click(3, 4);
  EXPECT_EQ(texts_at(3, 3), (std::vector<BoardText>{{3, 3, "A", kWhiteInk}}));
  EXPECT_EQ(texts_at(3, 4), (std::vector<BoardText>{{3, 4, "A", kWhiteInk}, {3, 4, "B", kWhiteInk}}));
  EXPECT_EQ(texts_at(5, 5), (std::vector<BoardText>{{5, 5, "C", kBlackInk}}));
  EXPECT_EQ(discs_at(5, 5), std::vector<Rgb>{rgb(192, 255, 192)});
  EXPECT_EQ(texts_at(12, 10), (std::vector<BoardText>{{12, 10, "△", kBlackInk}}));
  // From this second string only one mark is read.
  EXPECT_EQ(joseki_marks("2001X0119Zab01Y").size(), 1u);
}

// A multiplier of -1 swaps the colour words in both languages, and the swapped English word comes
// out capitalised. A TS of 1 puts "Mistake" and "错误" on their own lines before the text, unless
// the text already contains them.
TEST_F(JosekiOverlayTest, TheCommentCarriesTheMistakeAndTheSwappedColourWords) {
  struct Case {
    const char* name;
    std::int16_t TS;
    const char* SM;
    std::int16_t multiplier;
    const char* shown;
  };
  const Case cases[] = {
      {"an even move as it is", 0, "黑先白后 white to play", 1, "黑先白后 white to play"},
      {"the swapped view", 0, "黑先白后 white to play", -1, "白先黑后 Black to play"},
      {"a word at the end", 0, "good for black", -1, "good for White"},
      {"a mistake gets both words", 1, "bad", 1, "Mistake\r\n错误\r\nbad"},
      {"a mistake that says so already", 1, "Mistake 错误", 1, "Mistake 错误"},
  };
  // One node is reused. Each case rewrites its TS and comment and starts a new game before
  // clicking it.
  add(1, 0, {4, 4});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    node(1).TS = c.TS;
    node(1).SM = c.SM;
    main_window_state().colour_multiplier = c.multiplier;
    new_game();
    click(4, 4);
    EXPECT_EQ(study_window.comment, c.shown);
  }
  // (10,10) is not a child of node 1, so no node is matched and the last case's text stays in the
  // pane.
  click(10, 10);  // off the tree: the pane keeps the last comment
  EXPECT_EQ(study_window.comment, "Mistake 错误");
  const std::string long_comment(3500, 'x');
  // The swap still reaches a word after 3500 characters, and an empty text stays empty.
  EXPECT_EQ(show_next_jds_hbb_txt(long_comment + "black"), long_comment + "White");
  EXPECT_EQ(show_next_jds_hbb_txt(""), "");
}

TEST_F(JosekiOverlayTest, AReferenceJumpsToItsJosekiOnYes) {
  // The joseki 10..14 of five moves, and a node at (16,4) that refers to its end.
  std::int32_t parent = 0;
  const PointXY line[] = {{4, 4}, {3, 6}, {6, 3}, {3, 3}, {4, 3}};
  // The line builds the chain 10 → 11 → 12 → 13 → 14, each node a child of the one before.
  for (int i = 0; i < 5; ++i) add(10 + i, parent, line[i]), parent = 10 + i;
  node(14).SBM = 5000;
  // A node whose YYM equals another node's SBM refers to it. Here node 2 points at node 14, the
  // end of the five-move line.
  add(2, 0, {16, 4}).YYM = 5000;
  add(3, 0, {16, 16}).YYM = 777;  // nothing carries this code
  node(3).SM = "no such joseki";

  // Answering No to the question leaves the single clicked move and node 2.
  messages.yes_no_answers = {false};
  new_game();
  click(16, 4);
  EXPECT_EQ(messages.last_text(), kJosekiJumpQuestion);
  EXPECT_EQ(move_count(), 1);
  EXPECT_EQ(main_window_state().current_library_node, 2);

  messages.yes_no_answers = {true};
  // The take-back returns to the empty board. Answering Yes then replays the whole line,
  // alternating Black and White from move 1, and ends on node 14.
  game.Command_huiqi_Click();
  click(16, 4);
  ASSERT_EQ(move_count(), 5);
  for (int i = 1; i <= 5; ++i) {
    const PointXY m = board_state().slot_moves[main_slot()][i];
    EXPECT_EQ(m, line[i - 1]);
    EXPECT_EQ(board_state().board_cells[main_slot()][m.x][m.y].colour, i % 2 == 1 ? kBlack : kWhite);
  }
  EXPECT_EQ(main_window_state().current_library_node, 14);

  // No node carries the code 777, so a Yes answer still leaves one move on node 3 with node 3's
  // own comment.
  messages.yes_no_answers = {true};
  new_game();
  click(16, 16);
  EXPECT_EQ(move_count(), 1);
  EXPECT_EQ(main_window_state().current_library_node, 3);
  EXPECT_EQ(study_window.comment, "no such joseki");
}

// Rows 1 to 8 choose the corner shown and row 9 flips colour_multiplier between 1 and -1. The
// current choice carries "⊙", and these clicks return false. Interface language 1 switches the
// captions to English.
TEST_F(JosekiOverlayTest, TheGridChoosesTheCornerAndColoursAtTheEmptyBoard) {
  add(1, 0, {4, 4});
  new_game();
  EXPECT_EQ(study_window.grid[1], "显示角定式在角1 ⊙");
  EXPECT_EQ(study_window.grid[8], "显示角定式在角8");
  EXPECT_EQ(study_window.grid[9], "黑白变");
  EXPECT_FALSE(Mg_Click(game, study_window, entries, 9));
  EXPECT_EQ(study_window.grid[9], "黑白变⊙");
  EXPECT_EQ(main_window_state().colour_multiplier, -1);
  EXPECT_FALSE(Mg_Click(game, study_window, entries, 9));
  EXPECT_EQ(study_window.grid[9], "黑白变");
  EXPECT_EQ(main_window_state().colour_multiplier, 1);

  set_interface_language(1);
  Mg_Click(game, study_window, entries, 3);
  EXPECT_EQ(main_window_state().joseki_corner_shown, 3);
  EXPECT_EQ(study_window.grid[1], "Show joseki at corner 1");
  EXPECT_EQ(study_window.grid[3], "Show joseki at corner 3 ⊙");
  EXPECT_EQ(study_window.grid[9], "Black White change");

  // Once a move is on the board the rows are emptied. A click on row 9 then returns true but
  // leaves the multiplier and the game as they were.
  click(4, 16);  // corner 3's (4,4): the rows go, and clicks on them change nothing
  EXPECT_EQ(study_window.grid[1], "");
  EXPECT_TRUE(Mg_Click(game, study_window, entries, 9));
  EXPECT_EQ(main_window_state().colour_multiplier, 1);
  EXPECT_EQ(move_count(), 1);
}

}  // namespace
}  // namespace orv
