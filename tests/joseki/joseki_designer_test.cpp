// The joseki designer's model: the node display after every board change, the corner
// templates, the take-backs, the transforms, the tree edits, the code labels and the jump
// to a node.

#include "libraries/joseki/joseki_designer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/board_clipboard.h"
#include "board/symmetry.h"
#include "common/program_folder.h"
#include "engine/design_tree.h"
#include "libraries/joseki/joseki_design_library.h"
#include "libraries/joseki/joseki_import.h"
#include "libraries/openings/library_tree_edits.h"
#include "tests/joseki/joseki_fixture.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/design_tree_fixture.h"
#include "tests/support/slot_consistency.h"

namespace orv {
namespace {

using test::add_joseki_node;
using test::joseki_children;
using test::joseki_node;

// Mouse positions are board points times this cell size, and texts() divides drawn positions by it
// to map them back to points.
constexpr std::int32_t kCell = test::kBoardWindowCell;
// Marks and numbers on empty points or white stones are drawn in this colour; a mark on a black
// stone uses kWhiteText.
constexpr Rgb kBlackText = rgb(0, 0, 0);
constexpr Rgb kWhiteText = rgb(255, 255, 255);
using Points = std::map<std::pair<int, int>, std::string>;

// The tree: under the root 1 (3,4) even, 2 (4,4) a configuration point, 3 (3,3) special;
// under 1: 4 (5,3) unfavourable, 5 a pass, 6 (6,3) a configuration point; under 4: 7 (4,5);
// under 5: 8 (3,6).
class JosekiDesignerTest : public test::BoardWindowFixture {
 protected:
  // The library is reset first so every test starts from the tree in the comment above, with ids 1
  // to 8 and nothing else in use.
  void SetUp() override {
    BoardWindowFixture::SetUp();
    test::reset_joseki_library();
    add_joseki_node(1, 0, 3, 4).SM = "小目";
    joseki_node(1).SMEN = "komoku";
    joseki_node(1).ZF = "0304△4647☆";
    joseki_node(1).QQ = 1;
    add_joseki_node(2, 0, 4, 4).TS = 3;
    add_joseki_node(3, 0, 3, 3).TS = 2;
    add_joseki_node(4, 1, 5, 3).TS = 1;
    add_joseki_node(5, 1, 0, 0);
    add_joseki_node(6, 1, 6, 3).TS = 3;
    add_joseki_node(7, 4, 4, 5).YYM = 6;
    add_joseki_node(8, 5, 3, 6);
    // Node 1 is left out so the display test can see its unset value shown as 3 and written back
    // to the node.
    for (std::int32_t id = 2; id <= 8; ++id) joseki_node(id).JJD = 2;
    joseki_node(0).SM = kJosekiRootLegendChinese;
    joseki_node(0).SMEN = kJosekiRootLegendEnglish;
    // A successful load leaves -1 here (the failed-load test asserts it), so the hand-built tree
    // counts as loaded and adds, saves and edits are not refused.
    joseki_design_tree().joseki_design_loaded = -1;
  }

  // Form_Load reports the top id as a message; clearing it lets each test compare only the
  // messages its own steps produce.
  void open() {
    designer.Form_Load();
    messages.shown.clear();
  }
  // Board points are scaled to twips, so click(3, 4) presses the centre of point (3,4).
  void click(int x, int y) { designer.Form_MouseDown(x * kCell, y * kCell); }
  std::int16_t slot() const { return designer.state.designer_slot; }
  long moves() const { return board_state().slot_move_count[slot()]; }
  // 0 is the root and -1 means the game has left the tree.
  std::int32_t current() const { return designer.state.current_design_node; }

  // The texts printed on points in `colour`, by point.
  Points texts(Rgb colour = kBlackText) const {
    // A later text at the same point overwrites an earlier one, so the last one drawn wins.
    Points out;
    // The bounds drop the coordinate labels in the margins: y1 must be below half a cell, and x1
    // must lie between half a cell and a third of a cell past column 19. Adding half a cell before
    // dividing rounds to the nearest point, so with kCell = 300 a text at x1 = 910 maps to (910 +
    // 150) / 300 = 3.
    for (const DrawOp& op : surface.operations())
      if (op.kind == DrawOp::Kind::text && op.colour == colour && op.y1 > kCell / 2 && op.x1 > kCell / 2 &&
          op.x1 < 19 * kCell + kCell / 3)
        out[{(op.x1 + kCell / 2) / kCell, (op.y1 + kCell / 2) / kCell}] = op.text;
    return out;
  }
  // The fill of the filled disc of `radius` twips on (x, y); 0 when there is none.
  Rgb disc_at(int x, int y, int radius) const {
    // The last matching circle wins, so a disc drawn again over an earlier one reports the newer
    // fill.
    Rgb found = 0;
    for (const DrawOp& op : surface.operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.radius == radius && op.x1 == x * kCell &&
          op.y1 == y * kCell)
        found = op.fill;
    return found;
  }
  // The 60-twip disc is the dot on the last stone; the 90-twip disc marks a child of the current
  // node.
  Rgb dot_at(int x, int y) const { return disc_at(x, y, 60); }
  Rgb child_disc_at(int x, int y) const { return disc_at(x, y, 90); }

  // Members are built in declaration order, so the surface exists before the designer that is
  // given it.
  DrawingSurface surface;
  JosekiDesigner designer{surface};
};

TEST_F(JosekiDesignerTest, OpeningShowsTheRootsChildrenTheLegendAndTheTopId) {
  // Form_Load is called directly instead of open() so its top-id message, "8", is still there to
  // check.
  designer.Form_Load();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"8"});
  EXPECT_EQ(current(), 0);
  EXPECT_EQ(joseki_library_state().library_unsaved, 0);
  EXPECT_EQ(joseki_library_state().top_id_at_last_save, 8);
  // Under the root a configuration point or variation gets neither disc nor number.
  EXPECT_EQ(texts(), (Points{{{3, 4}, "1"}, {{3, 3}, "3"}}));
  EXPECT_EQ(child_disc_at(3, 4), kEvenChildDisc);
  EXPECT_EQ(child_disc_at(3, 3), kSpecialChildDisc);
  EXPECT_EQ(child_disc_at(4, 4), 0);
  EXPECT_EQ(designer.state.TEXT_CN, kJosekiRootLegendChinese);
  EXPECT_EQ(designer.state.Text_EN, kJosekiRootLegendEnglish);
  EXPECT_EQ(designer.fields.Text_dqjdh, "0");
  EXPECT_EQ(designer.state.chosen_urgency, 3);
  EXPECT_EQ(board_clipboard().board_window_loaded, -1);
  // The designer's own board: stars of 50 twips, the background down to 20 cells, no
  // letters under the columns.
  int star = 0;
  bool tall_background = false;
  bool bottom_letter = false;
  // Several circles can be drawn at the star point (4,16), so the largest radius is kept; the box
  // and letter checks accept a match anywhere in the drawing.
  for (const DrawOp& op : surface.operations()) {
    if (op.kind == DrawOp::Kind::circle && op.x1 == 4 * kCell && op.y1 == 16 * kCell) star = std::max(star, op.radius);
    tall_background = tall_background || (op.kind == DrawOp::Kind::box && op.y2 == 20 * kCell);
    bottom_letter = bottom_letter || (op.kind == DrawOp::Kind::text && op.text == "A");
  }
  EXPECT_EQ(star, 50);
  EXPECT_TRUE(tall_background);
  EXPECT_FALSE(bottom_letter);
}

TEST_F(JosekiDesignerTest, TheDisplayFollowsTheGameOnAndOffTheTree) {
  open();
  click(3, 4);
  EXPECT_EQ(current(), 1);
  // The pass child (node 5) has no point, so only the children at (5,3) and (6,3) are numbered;
  // the ☆ comes from node 1's mark string.
  EXPECT_EQ(texts(), (Points{{{5, 3}, "1"}, {{6, 3}, "3"}, {{16, 17}, "☆"}}));
  EXPECT_EQ(texts(kWhiteText), (Points{{{3, 4}, "△"}})) << "a mark on a black stone is white";
  EXPECT_EQ(child_disc_at(5, 3), kWorseChildDisc);
  EXPECT_EQ(child_disc_at(6, 3), kEvenChildDisc) << "below the root every child has a disc";
  EXPECT_TRUE(designer.fields.pass_child) << "node 1 has a pass child: PASS turns red";
  EXPECT_EQ(dot_at(3, 4), kDisplayRed);
  EXPECT_EQ(designer.state.TEXT_CN, "小目");
  EXPECT_EQ(designer.state.Text_EN, "komoku");
  EXPECT_EQ(designer.state.current_marks, "0304△4647☆");
  EXPECT_EQ(designer.fields.Text_dqfq, "1");
  EXPECT_EQ(designer.fields.Text_jjd, "3") << "an urgency of 0 shows as 3";
  EXPECT_EQ(joseki_node(1).JJD, 3) << "and is kept";
  EXPECT_EQ(designer.fields.Text_sbm, "1");
  EXPECT_EQ(designer.fields.Text_dqss, "1");

  click(6, 3);  // a configuration point: the blue dot
  EXPECT_EQ(dot_at(6, 3), kDisplayBlue);
  EXPECT_FALSE(designer.fields.pass_child) << "the next display puts PASS back";

  // Taking back (6,3) returns to node 1, so (5,3) is played as its child.
  designer.Command_huiqi_Click();
  click(5, 3);
  EXPECT_EQ(designer.fields.dqts_colour, kDisplayRed);
  // Node 7 carries 6 in YYM, which shows in Text_yym and turns its label red.
  click(4, 5);
  EXPECT_EQ(designer.state.Text_yym, "6");
  EXPECT_EQ(designer.fields.yym_colour, kDisplayRed);

  designer.choose_template(JosekiTemplate::eleven);
  // Under the 11 template (12,12) falls outside and becomes a pass; node 7 has no pass child, so
  // the game already sits off the tree before (9,9).
  click(12, 12);  // beyond the template: a quiet pass, no child
  click(9, 9);    // off the tree
  EXPECT_EQ(current(), -1);
  EXPECT_EQ(dot_at(9, 9), kDisplayRed);
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(designer.state.TEXT_CN, "");
  EXPECT_EQ(designer.fields.Text_dqfq, "");
  // Text_dqss counts the moves played: (3,4), (5,3), (4,5), the pass and (9,9) make 5.
  EXPECT_EQ(designer.fields.Text_dqjdh, "7") << "the last node shown stays";
  EXPECT_EQ(designer.fields.Text_sbm, "7");
  EXPECT_EQ(designer.fields.Text_dqss, "5");
}

TEST_F(JosekiDesignerTest, ClicksBeyondTheTemplateAreQuietPasses) {
  open();
  // The window opens with "自动" chosen (the template choice still 11): every point plays.
  EXPECT_EQ(designer.template_choice, JosekiTemplate::eleven);
  click(3, 4);
  // The second move is White's, so (16,17) holds a white stone, and the slot's cells and move list
  // must still agree.
  click(16, 17);
  EXPECT_EQ(board_state().board_cells[slot()][16][17].colour, kWhite);
  EXPECT_TRUE(test::slot_consistent(slot()));
  designer.Command_huiqi_Click();

  designer.choose_template(JosekiTemplate::eleven);
  // Move lists start at index 1 and a pass is stored as (0,0): after (3,4) and this pass, moves()
  // is 2 and entry 2 is the pass.
  click(12, 3);
  EXPECT_EQ(moves(), 2);
  EXPECT_EQ(board_state().slot_moves[slot()][2], (PointXY{0, 0}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(current(), 5) << "the pass child is followed";

  // Column 12 lies inside the 15 template but column 16 does not, so (12,3) is played and (16,3)
  // becomes the fourth move, a pass; under the automatic choice the same point is played.
  designer.choose_template(JosekiTemplate::fifteen);
  click(12, 3);
  EXPECT_EQ(board_state().board_cells[slot()][12][3].colour, kBlack);
  click(16, 3);
  EXPECT_EQ(board_state().slot_moves[slot()][4], (PointXY{0, 0}));
  designer.choose_template(JosekiTemplate::automatic);
  click(16, 3);
  EXPECT_EQ(board_state().board_cells[slot()][16][3].colour, kBlack);
  EXPECT_TRUE(messages.shown.empty());

  // The refused point fills the X and Y fields, while clicked_x and clicked_y keep the last point
  // played, (16,3).
  click(3, 4);  // occupied: the point goes into X= and Y=
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"这里已经有子！"});
  EXPECT_EQ(designer.fields.Text_PSDSX, "3");
  EXPECT_EQ(designer.fields.Text_PSDSY, "4");
  EXPECT_EQ(std::make_pair(designer.clicked_x, designer.clicked_y), std::make_pair(16, 3));
}

TEST_F(JosekiDesignerTest, TakeBacksAndPassMessages) {
  open();
  click(3, 4);
  designer.Command_pass_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"白方pass！"});
  // Node 8 at (3,6) hangs under the pass node 5, so the pass keeps the game on the tree.
  click(3, 6);
  EXPECT_EQ(current(), 8);
  messages.shown.clear();
  designer.Command_huiqi_Click();  // the pass is now the last move: no message
  EXPECT_EQ(moves(), 2);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(current(), 5);
  // With 2 moves on the board, going back to move 2 leaves nothing to take back and only shows the
  // message; after (3,6) the same request ends on the pass.
  designer.Combo_back_dao = "2";
  designer.Command_back_dao_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"局面无棋可悔！按新局！"});
  click(3, 6);
  messages.shown.clear();
  designer.Command_back_dao_Click();  // ends on the pass: its message
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"白方pass！"});
  EXPECT_EQ(moves(), 2);

  // Zero, a negative count and a count equal to the 2 moves played are each refused with the same
  // message, and the board keeps its moves.
  for (const char* n : {"0", "-1", "2"}) {
    SCOPED_TRACE(n);
    messages.shown.clear();
    designer.Combo_back_qian = n;
    designer.Command_back_qian_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"局面无棋可悔！按新局！"});
    EXPECT_EQ(moves(), 2);
  }
  designer.Combo_back_qian = "1";
  // Taking back one move ends at (3,4), node 1; one more take-back empties the board and returns
  // to the root.
  designer.Command_back_qian_Click();
  EXPECT_EQ(current(), 1);
  designer.Command_huiqi_Click();
  EXPECT_EQ(moves(), 0);
  EXPECT_EQ(current(), 0);
}

TEST_F(JosekiDesignerTest, TransformsMoveTheStonesAloneAndComposeBack) {
  open();
  click(3, 4);
  const BoardGrid before = board_state().board_cells[slot()];
  // Where the black stone from (3,4) must show after each transform; 黑白变 keeps the point and turns
  // the stone white.
  const std::map<std::string, PointXY> shown_at = {
      {"1-2变", {4, 3}},   {"1-3变", {4, 17}}, {"1-4变", {3, 16}}, {"1-5变", {17, 16}},
      {"1-6变", {16, 17}}, {"1-7变", {16, 3}}, {"1-8变", {17, 4}}, {"3-1变", {16, 3}},
      {"7-1变", {4, 17}},  {"黑白变", {3, 4}},
  };
  for (const DisplayTransform& t : display_transforms()) {
    if (!shown_at.contains(t.caption)) continue;
    SCOPED_TRACE(t.caption);
    // Each transform starts from a fresh board with one stone, so the transforms are checked one
    // at a time and not composed.
    designer.Command_new_Click();
    click(3, 4);
    designer.Command_transform_Click(t);
    const PointXY p = shown_at.at(t.caption);
    // Only the transform with symmetry 0 swaps colours; every other one must move the black stone
    // to the listed point.
    EXPECT_EQ(board_state().board_cells[slot()][p.x][p.y].colour, t.symmetry == 0 ? kWhite : kBlack);
    EXPECT_EQ(moves(), 1) << "the move list stays";
  }
  designer.Command_new_Click();
  click(3, 4);
  const DisplayTransform& quarter = display_transforms()[1];
  // The loop below composes index 1 four times, so its caption is asserted first to make sure it
  // is the quarter turn.
  ASSERT_EQ(std::string(quarter.caption), "1-3变");
  for (int i = 0; i < 4; ++i) designer.Command_transform_Click(quarter);
  // The whole 21 by 21 grid, border included, must equal the board before the four quarter turns.
  for (int x = 0; x <= 20; ++x)
    for (int y = 0; y <= 20; ++y) EXPECT_EQ(board_state().board_cells[slot()][x][y], before[x][y]) << x << "," << y;
  messages.shown.clear();
  // On a transformed board a click on a child of the tree is refused with the message and no move
  // is added.
  click(5, 3);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kTransformedBoardMessage});
  EXPECT_EQ(moves(), 1);
}

TEST_F(JosekiDesignerTest, AddStoresANewLineWithTheChoicesOnItsFirstNode) {
  open();
  // With no move played there is no line to add.
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"请走个定式！"});
  click(3, 4);
  click(5, 3);
  messages.shown.clear();
  // (3,4) then (5,3) match nodes 1 and 4, so nothing new is stored and the library stays saved.
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.last_text(), "当前匹配到第2手！定式已经全部在定式库中，\r\n请设计新定式！");
  EXPECT_EQ(joseki_library_state().library_unsaved, 0);

  click(7, 3);
  click(8, 4);
  click(9, 5);
  // The period, assessment, urgency and comments are chosen before the add; the test below shows
  // which of them reach the first new node and which reach the rest.
  choose_joseki_period(designer.state, 2);
  choose_joseki_assessment(designer.state, 3);
  choose_joseki_urgency(designer.state, 4);
  designer.state.TEXT_CN = "新变化";
  designer.state.Text_EN = "new";
  messages.shown.clear();
  designer.Command_jiaru_dsk_Click();
  // The three moves past node 4 become ids 9, 10 and 11, the first free ids above 8, and the
  // message counts them.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"成功保存3手新定式！"});
  EXPECT_EQ(joseki_children(4), (std::vector<std::int32_t>{7, 9}));
  const DesignNode& first = joseki_node(9);
  // Node 9 takes its own id as SBM; node 11 below gets the same period but an empty comment and TS
  // 0, so only the period reaches the whole line.
  EXPECT_EQ(std::make_tuple(first.ZX, first.ZY, first.QQ, first.TS, first.PS, first.JJD, first.SBM, first.YYM),
            std::make_tuple(7, 3, 2, 3, 0, 5, 9, 0));
  EXPECT_EQ(first.SM, "新变化");
  EXPECT_EQ(first.SMEN, "new");
  EXPECT_EQ(joseki_children(9), std::vector<std::int32_t>{10});
  EXPECT_EQ(std::make_tuple(joseki_node(11).FF, joseki_node(11).TS, joseki_node(11).QQ, joseki_node(11).SM),
            std::make_tuple(10, 0, 2, std::string()));
  // -1 in joseki_code_in_use marks an id as taken; a freed id goes back to 0.
  EXPECT_EQ(joseki_design_tree().joseki_code_in_use[11], -1);
  EXPECT_EQ(joseki_design_tree().joseki_design_top_id, 11);
  EXPECT_EQ(current(), 11);
  EXPECT_EQ(designer.state.TEXT_CN, "");
  // After an add the comment box, urgency and assessment go back to their defaults, while the
  // period is kept for the next line.
  EXPECT_EQ(designer.state.chosen_urgency, 3);
  EXPECT_EQ(designer.state.chosen_assessment, 0);
  EXPECT_EQ(designer.state.chosen_period, 2) << "the period stays";
  EXPECT_TRUE(designer.state.Check_jxgsm);
  EXPECT_EQ(joseki_library_state().library_unsaved, -1);
}

TEST_F(JosekiDesignerTest, AddRefusesBeforeChangingAnythingWhenItCannotComplete) {
  open();
  // A 41st child.
  for (std::int32_t id = 100; id < 137; ++id) add_joseki_node(id, 0, 1 + id % 10, 10 + (id - 100) / 10);
  ASSERT_EQ(joseki_node(0).child_count, 40);
  click(11, 11);
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.last_text(), kTooManyChildrenMessage);
  EXPECT_EQ(joseki_node(0).child_count, 40);
  // Node 9 still free shows no part of the refused line was written.
  EXPECT_EQ(joseki_node(9).FF, kFreeNode);

  // Ids that run out on the way: one free id for a line of two.
  designer.Command_new_Click();
  click(3, 4);
  click(5, 3);
  click(9, 9);
  click(9, 8);
  JosekiDesignTree& tree = joseki_design_tree();
  // Every free id except 50 is marked as taken, so a line needing two new ids ((9,9) and (9,8)
  // below node 4) finds only one.
  for (std::int32_t id = 1; id <= kJosekiDesignMaxId; ++id)
    if (id != 50 && tree.joseki_design_nodes[id].FF == kFreeNode) tree.joseki_code_in_use[id] = -1;
  const std::int32_t top = tree.joseki_design_top_id;
  messages.shown.clear();
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kCapacityMessage});
  EXPECT_EQ(joseki_children(4), std::vector<std::int32_t>{7});
  // Id 50 is neither used nor marked and the top id is unchanged: the capacity check runs before
  // any node is written.
  EXPECT_EQ(joseki_node(50).FF, kFreeNode);
  EXPECT_EQ(tree.joseki_code_in_use[50], 0);
  EXPECT_EQ(tree.joseki_design_top_id, top);
  EXPECT_EQ(joseki_library_state().library_unsaved, 0);

  // The first free id at the capacity bound.
  for (std::int32_t id = 1; id < kJosekiCapacityId; ++id) tree.joseki_code_in_use[id] = -1;
  tree.joseki_code_in_use[kJosekiCapacityId] = 0;
  messages.shown.clear();
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kCapacityMessage});
  EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
}

TEST_F(JosekiDesignerTest, AddSavesByItselfOnceTheTopIdGrewByMoreThan300) {
  open();
  // With lowest_saved_top_id at 0 no floor holds back the automatic save prompt, so only the
  // growth of the top id decides it.
  joseki_library_settings().lowest_saved_top_id = 0;
  for (const int grown : {300, 301}) {
    SCOPED_TRACE(grown);
    // The new node takes the id above the highest.
    joseki_library_state().top_id_at_last_save = joseki_design_tree().joseki_design_top_id + 1 - grown;
    designer.Command_new_Click();
    // The point alternates between (1,11) and (2,11), so each round plays a move that is not yet
    // in the tree.
    click(1 + grown % 2, 11);
    messages.shown.clear();
    designer.Command_jiaru_dsk_Click();
    std::vector<std::string> expected{"成功保存1手新定式！"};
    // A growth of 300 stays silent and 301 adds the save prompt after the success message.
    if (grown == 301) expected.push_back("save?");
    EXPECT_EQ(messages.texts(), expected);
  }
}

// A library file that the designer could not read, at its opening or at a reload, is never
// written over, grown nor copied: the add and the SGF import refuse as the save does (lines
// they reported as added would be lost), the backup menu refuses to copy the damaged file
// over its backup, and none of them touches the tree, the library or either backup.
TEST_F(JosekiDesignerTest, ALibraryThatFailedToLoadIsNeitherGrownNorOverwritten) {
  const auto library = program_path(kJosekiDesignFile);
  const auto backup = program_path(kJosekiDesignBackup);
  const auto menu_backup = program_path(kJosekiDesignMenuBackup);
  // Each case damages the library in its own way and then loads or reloads it through the
  // designer.
  struct Case {
    const char* what;
    std::function<void(JosekiDesigner&)> fail_a_load;
  };
  const Case cases[] = {
      {"no database at all",
       [&](JosekiDesigner& d) {
         test::write_file_bytes(library, "a library damaged on the disk");
         d.Form_Load();
       }},
      {"a node whose parent is missing",
       [](JosekiDesigner& d) {
         // The third row names 7 as its parent, an id no row defines.
         test::write_joseki_rows({{0, -2, 0, 0}, {1, 0, 3, 4}, {2, 7, 5, 3}});
         d.Form_Load();
       }},
      {"a reload after the file was damaged",
       [&](JosekiDesigner& d) {
         // A valid two-row library is loaded first, so this case tests a reload over a good tree,
         // not a first load.
         test::write_joseki_rows({{0, -2, 0, 0}, {1, 0, 3, 4}});
         d.Form_Load();
         ASSERT_EQ(joseki_design_tree().joseki_design_loaded, -1);
         test::write_file_bytes(library, "a library damaged on the disk");
         d.Command_in_dsk_Click();
       }},
  };
  // What the tree holds: its used nodes and its highest id.
  const auto tree_now = [] {
    std::vector<std::string> used = test::used_design_nodes(test::joseki_design_span(), 20);
    used.push_back("top " + std::to_string(joseki_design_tree().joseki_design_top_id));
    return used;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::reset_joseki_library();
    // Both backups get known contents so any copy over them shows as a byte change.
    test::write_file_bytes(backup, "the backup of an older library");
    test::write_file_bytes(menu_backup, "the backup the user made");
    messages.shown.clear();
    c.fail_a_load(designer);
    const std::vector<std::string> shown = messages.texts();
    // The format message proves the load failed; without it the refusals below would test nothing.
    ASSERT_NE(std::find(shown.begin(), shown.end(), kJosekiFormatMessage), shown.end());
    // The library's bytes are read after the failed load, so any later write is caught.
    const std::string library_before = test::read_file_bytes(library);
    designer.Command_new_Click();
    click(9, 9);
    click(8, 9);
    designer.state.TEXT_CN = "新变化";
    const std::vector<std::string> tree_before = tree_now();
    messages.shown.clear();
    designer.Command_jiaru_dsk_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kLibraryNotLoadedMessage});
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
    EXPECT_EQ(tree_now(), tree_before);
    EXPECT_EQ(designer.state.TEXT_CN, "新变化") << "the comment stays in its box";
    EXPECT_EQ(joseki_library_state().library_unsaved, 0);
    // The save is pressed twice with a yes answer each time, and each press must ask and then
    // refuse.
    for (int press = 1; press <= 2; ++press) {
      messages.shown.clear();
      messages.yes_no_answers = {true};
      designer.Command_save_dsk_Click();
      EXPECT_EQ(messages.texts(), (std::vector<std::string>{"save?", kLibraryNotLoadedMessage})) << press;
    }
    messages.shown.clear();
    JosekiImportCounter counter;
    // The import is refused before adding anything, so the counter stays at 0.
    EXPECT_FALSE(import_sgf_text_into_joseki("(;GM[1]SZ[19];B[cd];W[ec];B[dc])", {}, counter).ok());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kLibraryNotLoadedImportMessage});
    EXPECT_EQ(counter.joseki_nodes_added, 0);
    messages.shown.clear();
    designer.menu_bak_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kLibraryNotLoadedBackupMessage});
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
    EXPECT_EQ(tree_now(), tree_before);
    EXPECT_EQ(joseki_library_state().library_unsaved, 0);
    EXPECT_TRUE(test::read_file_bytes(library) == library_before) << "the library was written over";
    EXPECT_TRUE(test::read_file_bytes(backup) == "the backup of an older library") << "the backup was written over";
    EXPECT_TRUE(test::read_file_bytes(menu_backup) == "the backup the user made") << "the menu's backup was written over";
  }
}

// Without a library file there is nothing to lose: the designer starts a library, and a
// saved library is saved again over itself, its first version becoming the backup.
TEST_F(JosekiDesignerTest, WithoutALibraryFileTheDesignerStartsOneAndKeepsSavingIt) {
  // No library file exists, so Form_Load reports the missing database and a top id of 0.
  test::reset_joseki_library();
  designer.Form_Load();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{kMissingDatabaseMessage, "0"}));
  std::string first;
  for (const std::int32_t top_id : {1, 2}) {
    SCOPED_TRACE(top_id);
    // The first round adds (3,4) as id 1; the second plays (4,4) after it and adds that move as id
    // 2.
    click(top_id + 2, 4);
    designer.Command_jiaru_dsk_Click();
    messages.shown.clear();
    messages.yes_no_answers = {true};
    designer.Command_save_dsk_Click();
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"save?", kLibrarySavedMessage + std::to_string(top_id)}));
    if (top_id == 1) first = test::read_file_bytes(program_path(kJosekiDesignFile));
  }
  // The second save copies the first saved file to the backup before writing the new library.
  EXPECT_TRUE(test::read_file_bytes(program_path(kJosekiDesignBackup)) == first) << "the first save is the backup";
  test::reset_joseki_library();
  // A fresh load from disk must find the top id the last save wrote.
  load_joseki_design_library(0);
  EXPECT_EQ(joseki_design_tree().joseki_design_top_id, 2);
}

TEST_F(JosekiDesignerTest, ModifyChangesTheCommentsAloneOrTheAttributesAndSubtreePeriod) {
  open();
  // The root cannot be modified, so only the refusal message appears.
  designer.Command_xiugai_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kJosekiRootModifyMessage});
  click(3, 4);
  click(5, 3);
  designer.state.TEXT_CN = "改";
  designer.state.Text_EN = "changed";
  designer.state.current_marks = "0503A";
  designer.state.Text_yym = "";
  choose_joseki_period(designer.state, 2);
  messages.shown.clear();
  messages.yes_no_answers = {true};
  designer.Command_xiugai_Click();
  // After the confirmation the designer reports the id it changed, node 4.
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{kJosekiModifyQuestion, "当前节点已经修改=4"}));
  EXPECT_EQ(joseki_node(4).SM, "改");
  EXPECT_EQ(joseki_node(4).SMEN, "changed");
  EXPECT_EQ(joseki_node(4).ZF, "0503A");
  // With the comments-only box still ticked, the chosen period 2 reaches neither node 4 nor its
  // child 7, and TS stays 1.
  EXPECT_EQ(std::make_tuple(joseki_node(4).QQ, joseki_node(4).TS, joseki_node(7).QQ), std::make_tuple(0, 1, 0));
  EXPECT_EQ(joseki_library_state().library_unsaved, -1);

  choose_joseki_assessment(designer.state, 3);
  EXPECT_FALSE(designer.state.Check_jxgsm) << "an assessment unticks 仅修改说明";
  choose_joseki_urgency(designer.state, 4);
  // A YYM of 0 in the box must overwrite the 2 set on the node, showing the field is written and
  // not just kept.
  designer.state.Text_yym = "0";
  joseki_node(4).YYM = 2;
  messages.yes_no_answers = {true};
  designer.Command_xiugai_Click();
  // With the box unticked the attributes change, and the period 2 is also written to node 7, the
  // child of node 4.
  EXPECT_EQ(std::make_tuple(joseki_node(4).QQ, joseki_node(4).TS, joseki_node(4).PS, joseki_node(4).JJD,
                            joseki_node(4).YYM, joseki_node(7).QQ),
            std::make_tuple(2, 3, 1, 5, 0, 2));
  // A successful change ticks the comments-only box again.
  EXPECT_TRUE(designer.state.Check_jxgsm);

  // A non-number, a value past 320000 and a negative value are each refused before anything is
  // written, so the comment "never" does not reach node 4.
  for (const char* bad : {"x", "320001", "-1"}) {
    SCOPED_TRACE(bad);
    designer.state.Text_yym = bad;
    designer.state.TEXT_CN = "never";
    messages.yes_no_answers = {true};
    messages.shown.clear();
    designer.Command_xiugai_Click();
    EXPECT_EQ(messages.last_text(), kJosekiBadReferenceMessage);
    EXPECT_EQ(joseki_node(4).SM, "改");
  }
  // Off the tree there is no current node, so the modify does nothing and shows nothing.
  click(9, 9);  // off the tree: nothing, silently
  messages.shown.clear();
  designer.Command_xiugai_Click();
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(JosekiDesignerTest, DeleteFreesAWholeLargeSubtreeAndTheDisplayLeavesIt) {
  open();
  // 6,000 nodes below node 4, five children each.
  std::int32_t id = 1000;
  std::vector<std::int32_t> open_nodes{4};
  for (std::size_t i = 0; id < 7000; ++i)
    for (int k = 0; k < 5 && id < 7000; ++k) {
      add_joseki_node(id, open_nodes[i], static_cast<std::int16_t>(1 + k), 19);
      open_nodes.push_back(id++);
    }
  click(3, 4);
  click(5, 3);
  messages.yes_no_answers = {true};
  designer.Command_del_Click();
  EXPECT_EQ(joseki_children(1), (std::vector<std::int32_t>{5, 6}));
  JosekiDesignTree& tree = joseki_design_tree();
  // Node 4, its old child 7, the first added id and the deepest id must all be free and unmarked
  // after the delete.
  for (std::int32_t freed : {4, 7, 1000, 6999}) {
    EXPECT_EQ(joseki_node(freed).FF, kFreeNode) << freed;
    EXPECT_EQ(tree.joseki_code_in_use[freed], 0) << freed;
  }
  EXPECT_EQ(joseki_library_state().library_unsaved, -1);
  // The deleted node was on the game's path, so the display runs again and finds the game off the
  // tree.
  EXPECT_EQ(current(), -1) << "the display ran again: the game left the tree";
  messages.shown.clear();
  designer.Command_xiugai_Click();
  EXPECT_TRUE(messages.shown.empty()) << "no edit on a freed node";

  joseki_library_settings().lowest_saved_top_id = 0;
  messages.yes_no_answers = {true};
  designer.Command_save_dsk_Click();
  // Saving and reloading must give the same tree, so the freed nodes are not written back.
  designer.Command_in_dsk_Click();
  EXPECT_EQ(tree.joseki_design_loaded, -1);
  EXPECT_EQ(joseki_children(1), (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(joseki_node(1000).FF, kFreeNode);

  // After Command_new_Click the game is at the root, which cannot be deleted.
  designer.Command_new_Click();
  messages.shown.clear();
  designer.Command_del_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kJosekiRootDeleteMessage});
}

TEST_F(JosekiDesignerTest, MoveBeforeExchangesTheRecordsAndLastsThroughSaveAndReload) {
  open();
  click(3, 4);
  // (3,4) is a child of the root, which cannot be moved before.
  designer.Command_move_pri_Click();
  EXPECT_EQ(messages.last_text(), "基节点无法前移！");
  click(5, 3);
  messages.shown.clear();
  // (5,3) is already node 1's first child.
  designer.Command_move_pri_Click();
  EXPECT_EQ(messages.last_text(), "当前节点是第一节点，无法前移！");
  designer.Command_huiqi_Click();
  click(6, 3);
  messages.yes_no_answers = {true};
  // (6,3) is node 1's third child and moves before the pass, its second.
  designer.Command_move_pri_Click();
  // Position 2 (id 5) now holds (6,3) with code 6; position 3 (id 6) the pass with code 5.
  EXPECT_EQ(std::make_tuple(joseki_node(5).ZX, joseki_node(5).SBM, joseki_node(6).ZX, joseki_node(6).SBM),
            std::make_tuple(6, 6, 0, 5));
  // The records change places but node 8 stays under the pass, so its parent becomes 6.
  EXPECT_EQ(joseki_node(8).FF, 6) << "the pass's child follows it";
  EXPECT_EQ(current(), 5) << "the display ran again and finds (6,3) at id 5";

  joseki_library_settings().lowest_saved_top_id = 0;
  messages.yes_no_answers = {true};
  designer.Command_save_dsk_Click();
  designer.Command_in_dsk_Click();
  click(3, 4);
  // After a save and reload (6,3) is node 1's second child and shows 2.
  EXPECT_EQ(texts().at({6, 3}), "2");
}

TEST_F(JosekiDesignerTest, CodesLeadToTheirNodes) {
  open();
  // goto_joseki replays the moves from the root to node 7: (3,4), (5,3) and (4,5), the third a
  // black stone.
  designer.goto_joseki(7);
  EXPECT_EQ(current(), 7);
  EXPECT_EQ(moves(), 3);
  EXPECT_EQ(board_state().board_cells[slot()][4][5].colour, kBlack);
  EXPECT_TRUE(messages.shown.empty());

  // After 前移 a code is held by another id; the node whose id is the code comes first.
  std::swap(joseki_node(5).SBM, joseki_node(8).SBM);
  // After the swap id 5 holds code 8, and goto_joseki(8) ends there, with the pass as the second
  // move.
  designer.goto_joseki(8);
  EXPECT_EQ(current(), 5);
  EXPECT_EQ(board_state().slot_moves[slot()][2], (PointXY{0, 0}));
  EXPECT_TRUE(messages.shown.empty()) << "a replayed pass says nothing";
  // Zero, a negative code, one past the range and an id with no node each leave the current node
  // unchanged.
  for (const std::int32_t nothing : {0, -3, 320001, 9999}) {
    designer.goto_joseki(nothing);
    EXPECT_EQ(current(), 5) << nothing;
  }

  designer.fields.Text_sbm = "6";
  // A numeric code shows itself as a message; "abc" adds nothing, so one message remains.
  designer.Label_SBM_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"6"});
  designer.fields.Text_sbm = "abc";
  designer.Label_SBM_Click();
  EXPECT_EQ(messages.shown.size(), 1u);
  messages.shown.clear();
  designer.state.Text_yym = "3";
  // Label_yym_Click jumps to node 3 by the code in the YYM box and reports it.
  designer.Label_yym_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"应用！"});
  EXPECT_EQ(current(), 3);
}

TEST_F(JosekiDesignerTest, ClearingMarksCountsAsAChangeAndTheCloseAsks) {
  open();
  // Nothing is unsaved yet, so closing is allowed without a question.
  EXPECT_TRUE(designer.Form_QueryUnload());
  click(3, 4);
  // Clearing marks writes the empty string to node 1 and marks the library unsaved, so the close
  // is then refused after its question.
  designer.Command_CLEAR_FONT_Click();
  EXPECT_EQ(joseki_node(1).ZF, "");
  EXPECT_EQ(designer.state.current_marks, "");
  EXPECT_EQ(joseki_library_state().library_unsaved, -1);
  EXPECT_FALSE(designer.Form_QueryUnload());
  EXPECT_EQ(messages.last_text(), kJosekiCloseQuestion);

  messages.shown.clear();
  designer.state.Combo_MBZXBJYQ_X = "7";
  choose_joseki_boundary_x(designer.state, "7");
  EXPECT_EQ(designer.state.min_boundary_x, 7);
  // A non-numeric boundary shows an error and leaves the boundary at 0.
  choose_joseki_boundary_y(designer.state, "q");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"错误"});
  EXPECT_EQ(designer.state.min_boundary_y, 0);
  // The reset sets both the value and its combo text back to 0.
  designer.Command_q0_Click();
  EXPECT_EQ(designer.state.min_boundary_x, 0);
  EXPECT_EQ(designer.state.Combo_MBZXBJYQ_X, "0");
  EXPECT_EQ(joseki_period_list_colour(designer.state), board_view_state().white_stone_colour);
  // The period list takes the white stone colour until a period is chosen, then turns red.
  choose_joseki_period(designer.state, 1);
  EXPECT_EQ(joseki_period_list_colour(designer.state), kDisplayRed);
}

TEST_F(JosekiDesignerTest, MarksGoIntoTheMarkStringAndComeBackAfterAReload) {
  open();
  click(3, 4);
  click(5, 3);
  ASSERT_EQ(current(), 4);
  // right_click returns true for a press on the board and records the board as the popup's source.
  ASSERT_TRUE(designer.right_click(3 * kCell, 4 * kCell));
  EXPECT_EQ(designer.popup_source, kPopupFromBoard);
  // From the board the mark goes into the mark string, so nothing is returned for a text box.
  EXPECT_EQ(designer.pop_tszf_Click("△"), std::nullopt);
  EXPECT_EQ(designer.state.current_marks, "0304△");
  EXPECT_EQ(texts(kWhiteText).at({3, 4}), "△") << "white on a black stone";
  designer.right_click(16 * kCell, 17 * kCell);
  designer.pop_tszfd_Click("☆");
  // Each mark is appended to the current string, so the second adds its entry after "0304△".
  EXPECT_EQ(designer.state.current_marks, "0304△4647☆");
  EXPECT_EQ(texts().at({16, 17}), "☆");
  designer.right_click(10 * kCell, 10 * kCell);
  designer.pop_tszf_Click("A");
  EXPECT_EQ(designer.state.current_marks, "0304△4647☆1010A");

  messages.yes_no_answers = {true};
  // Marks stay in the designer state until the modify writes them to node 4's record.
  designer.Command_xiugai_Click();
  EXPECT_EQ(joseki_node(4).ZF, "0304△4647☆1010A");
  joseki_library_settings().lowest_saved_top_id = 0;
  messages.yes_no_answers = {true};
  designer.Command_save_dsk_Click();
  // Reloading from disk and replaying to node 4 must draw all three marks again.
  designer.Command_in_dsk_Click();
  click(3, 4);
  click(5, 3);
  EXPECT_EQ(texts(kWhiteText).at({3, 4}), "△");
  EXPECT_EQ(texts().at({16, 17}), "☆");
  EXPECT_EQ(texts().at({10, 10}), "A");
}

TEST_F(JosekiDesignerTest, FromACommentBoxTheFirstMarkMenuTypesAndTheSecondStillMarksTheBoard) {
  open();
  designer.popup_source = kPopupFromChineseBox;
  // From the Chinese comment box the first menu returns the mark to insert into that box and
  // leaves the mark string alone.
  EXPECT_EQ(designer.pop_tszf_Click("◎"), (BoxInsertion{kPopupFromChineseBox, "◎"}));
  EXPECT_EQ(designer.state.current_marks, "");
  designer.popup_source = kPopupFromEnglishBox;
  const std::size_t drawn = surface.operations().size();
  // No board point has been clicked yet, so the mark is added to the string for the stored point,
  // which lies off the board and draws nothing.
  designer.pop_tszfd_Click("⊙");  // no board point clicked yet
  EXPECT_EQ(designer.state.current_marks, "3030⊙");
  EXPECT_EQ(surface.operations().size(), drawn) << "nothing printed off the board";
  // Reaching node 1 loads that node's marks, so the unsaved mark is lost.
  click(3, 4);  // a node of the tree: its own marks replace the unsaved ones
  EXPECT_EQ(designer.state.current_marks, "0304△4647☆");
}

}  // namespace
}  // namespace orv
