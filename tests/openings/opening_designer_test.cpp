/*
 * Exercises the opening designer window against library files written by the fixture. Before each
 * test, SetUp clears the shared opening tree, then writes a names list and two sub-library files.
 * Tests then click board points, which are turned into pixels through kCell, press buttons, and
 * call handlers. They check the shared tree, the message boxes and the draw operations the window
 * records on a DrawingSurface, reading those operations back as point labels and filled discs.
 * Most tests first call open_lib3, which chooses and loads entry 4 and then clears the messages,
 * so each check sees only its own boxes.
 */
#include "libraries/openings/opening_designer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/board_clipboard.h"
#include "board/board_view.h"
#include "common/program_folder.h"
#include "tests/openings/opening_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_window_fixture.h"

namespace orv {
namespace {

// Pixels per board point: click multiplies by it and labels and discs divide by it, so the three
// must agree.
constexpr std::int32_t kCell = test::kBoardWindowCell;
// Labels printed by a numbering transform and the last-move marker (radius 60) are matched against
// this colour.
constexpr Rgb kRed = rgb(255, 0, 0);
// Candidate continuations of the node reached are marked with pink discs of radius 90.
constexpr Rgb kPink = rgb(255, 128, 128);

using Line = std::vector<PointXY>;
using Labels = std::map<std::pair<int, int>, std::pair<std::string, Rgb>>;

// Linear search of the transform table by caption; a misspelled caption throws with its text, so a
// test fails loudly rather than pressing some other button.
const DisplayTransform& transform_named(const std::string& caption) {
  for (const DisplayTransform& t : display_transforms())
    if (caption == t.caption) return t;
  throw std::invalid_argument(caption);
}

// The list names lib0..lib18 as entries 1..19 (entry 0 repeats lib18); the sub-library
// lib3.orv2 (entry 4) holds 1 (16,4) - 2 (4,16) under the root with the pass 3 and
// (17,4) 4 under 1, and 5 (16,3) as the root's second child.
class OpeningDesignerTest : public test::BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    test::reset_opening_library();
    test::write_nineteen_opening_names();
    // Rows are II, FF, ZX, ZY, SM, SMEN; the root's FF is -2, and node 3's point (0, 0) is the
    // pass.
    test::write_raw_opening_library("lib3.orv2", {{0, -2, 0, 0, "根", "root"},
                                                  {1, 0, 16, 4, "星", "hoshi"},
                                                  {2, 1, 4, 16, "", ""},
                                                  {3, 1, 0, 0, "脱先", "tenuki"},
                                                  {4, 1, 17, 4, "", ""},
                                                  {5, 0, 16, 3, "小目", "komoku"}});
    // Entry 6 names lib5, so choosing it has a real file with one child at (10, 10).
    test::write_raw_opening_library("lib5.orv2", {{0, -2, 0, 0, "", ""}, {1, 0, 10, 10, "", ""}});
  }

  // The window loaded with entry 4 (lib3.orv2) chosen and loaded.
  void open_lib3() {
    designer.Form_Load();
    designer.Combo_bujuku_Click(4);
    designer.Command_in_dsk_Click();
    // opening_loaded of -1 marks the tree as loaded from a file; on failure the ASSERT leaves only
    // this helper, not the test.
    ASSERT_EQ(opening_library().opening_loaded, -1);
    messages.shown.clear();
  }
  // Board point to pixel: (16, 4) clicks at (16 * kCell, 4 * kCell).
  void click(int x, int y) { designer.Form_MouseDown(x * kCell, y * kCell); }
  void play(const Line& moves) {
    for (const PointXY& p : moves) click(p.x, p.y);
  }
  std::int16_t slot() const { return designer.designer_slot; }
  // Counts the moves in the designer's own board slot, not in the main window's.
  long moves() const { return board_state().slot_move_count[slot()]; }
  static OpeningNode& node(std::int32_t id) { return opening_library().opening_nodes[id]; }

  // The texts printed on the board, by point, with their colours.
  Labels labels() const {
    // Keys are points; a later text at the same point overwrites an earlier one.
    Labels out;
    for (const DrawOp& op : surface.operations())
      if (op.kind == DrawOp::Kind::text && op.x1 > kCell / 2 && op.x1 < 19 * kCell && op.y1 > kCell / 2 &&
          op.y1 < 19 * kCell)
        out[{(op.x1 + kCell / 2) / kCell, (op.y1 + kCell / 2) / kCell}] = {op.text, op.colour};
    return out;
  }
  // The filled discs of `colour` and radius r, by point.
  std::vector<std::pair<int, int>> discs(Rgb colour, int radius) const {
    // Integer division truncates, so a circle centred on x * kCell maps to x; an order of draws is
    // kept, which the expected vectors rely on.
    std::vector<std::pair<int, int>> out;
    for (const DrawOp& op : surface.operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.fill == colour && op.radius == radius)
        out.emplace_back(op.x1 / kCell, op.y1 / kCell);
    return out;
  }
  void press(const std::string& caption) { designer.Command_transform_Click(transform_named(caption)); }

  // The surface is declared before the designer, so it exists when the designer is built with it.
  DrawingSurface surface;
  OpeningDesigner designer{surface};
};

TEST_F(OpeningDesignerTest, TheLoadChoosesEntryZeroAndEmptiesTheSharedTree) {
  // The main window's browse had a sub-library in the shared tree.
  load_opening_library("lib3.orv2", 0);
  ASSERT_EQ(opening_library().opening_loaded, -1);
  messages.shown.clear();
  designer.Form_Load();
  // Entry 0 repeats lib18: its index, DSSX DSSY and DS3X DS3Y, one box each.
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"0", "16 18", "4 17"}));
  EXPECT_EQ(opening_library().opening_file_name, "lib18.orv2");
  // Entry 0 plus the 19 named entries.
  EXPECT_EQ(OpeningDesigner::entry_titles().size(), 20u);
  // Entry 4 holds II 3, so its title is 布局3.
  EXPECT_EQ(OpeningDesigner::entry_titles()[4], "布局3");
  EXPECT_EQ(node(1).FF, -1);
  EXPECT_EQ(node(0).child_count, 0);
  EXPECT_EQ(opening_library().opening_loaded, 0) << "the emptied tree is no sub-library";
  EXPECT_EQ(designer.current_opening_node, 0);
  EXPECT_EQ(designer.Text_dqss, "0");
  EXPECT_EQ(designer.library_modified, 0);
  EXPECT_EQ(board_clipboard().board_window_loaded, -1);

  // Entry 6 holds II 5: DSSY follows II, and lib5 becomes the file name without being loaded.
  designer.Combo_bujuku_Click(6);
  EXPECT_EQ(messages.last_text(), "4 17");
  EXPECT_EQ(designer.selected_opening_entry, 6);
  EXPECT_EQ(designer.DSSY, 5);
  EXPECT_EQ(opening_library().opening_file_name, "lib5.orv2");
}

TEST_F(OpeningDesignerTest, TheRefreshNumbersTheContinuationsOfTheNodeReached) {
  open_lib3();
  EXPECT_EQ(designer.Text_sm, "根");
  // At the root its two children are numbered in child order, 1 at (16, 4) and 2 at (16, 3), each
  // with a pink disc.
  EXPECT_EQ(labels(), (Labels{{{16, 4}, {"1", 0}}, {{16, 3}, {"2", 0}}}));
  EXPECT_EQ(discs(kPink, 90), (std::vector<std::pair<int, int>>{{16, 4}, {16, 3}}));
  EXPECT_TRUE(discs(kRed, 60).empty()) << "no last move on the empty board";

  click(16, 4);
  EXPECT_EQ(designer.current_opening_node, 1);
  EXPECT_EQ(designer.Text_sm, "星");
  EXPECT_EQ(designer.Text_EN, "hoshi");
  EXPECT_EQ(designer.Text_dqss, "1");
  // The pass keeps its number 2 and its entry, but shows nothing on the board.
  EXPECT_EQ(labels(), (Labels{{{4, 16}, {"1", 0}}, {{17, 4}, {"3", 0}}}));
  EXPECT_EQ(designer.shown_child_count, 3);
  EXPECT_EQ(designer.shown_child_points[2], (PointXY{0, 0}));
  EXPECT_EQ(discs(kRed, 60), (std::vector<std::pair<int, int>>{{16, 4}}));

  // (10, 10) is no child of node 1, so the game leaves the tree and the boxes and labels are
  // cleared.
  click(10, 10);  // off the tree
  EXPECT_EQ(designer.current_opening_node, -1);
  EXPECT_EQ(designer.shown_child_count, 0);
  EXPECT_TRUE(labels().empty());
  EXPECT_TRUE(designer.Text_sm.empty());
  // A second click on an occupied point is refused and adds no move.
  click(10, 10);
  EXPECT_EQ(messages.last_text(), "这里已经有子！");
  EXPECT_EQ(moves(), 2);
  click(0, 5);  // off the board: nothing
  EXPECT_EQ(moves(), 2);
}

TEST_F(OpeningDesignerTest, AnAddedAndSavedLineIsThereAfterAReload) {
  open_lib3();
  // The first two moves follow nodes 1 and 2; only the last two are new, hence "2手".
  play({{16, 4}, {4, 16}, {4, 4}, {16, 16}});
  designer.Text_sm = "新变化";
  designer.Text_EN = "new line";
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.last_text(), "成功保存2手新定式！");
  EXPECT_EQ(designer.library_modified, -1);
  EXPECT_TRUE(designer.Text_sm.empty()) << "the boxes are emptied";
  // All four moves are now known and nothing follows the fourth, so the add reports the match
  // instead of saving.
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.last_text(), "当前匹配到第4手！定式前几手已经在定式库，\r\n\r\n请设计下一手！");

  designer.Command_save_dsk_Click();
  // Ids 6 and 7 take the two new moves, which with the five nodes before makes the 7 after "=".
  EXPECT_EQ(messages.last_text(), "定式库保存成功！=7");
  EXPECT_EQ(designer.library_modified, 0);
  designer.Command_in_dsk_Click();
  EXPECT_EQ(messages.texts().back(), "定式库加载成功！=7");
  EXPECT_EQ(moves(), 0) << "the load starts a new game";
  play({{16, 4}, {4, 16}, {4, 4}});
  // Node 6 is the third move; the comment typed for the add was stored on it, and node 7 at (16,
  // 16) shows as its only continuation.
  EXPECT_EQ(designer.current_opening_node, 6);
  EXPECT_EQ(node(6).SM, "新变化");
  EXPECT_EQ(node(6).SMEN, "new line");
  EXPECT_EQ(labels(), (Labels{{{16, 16}, {"1", 0}}}));

  // The whole line known with continuations after it.
  designer.Command_huiqi_Click();
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.last_text(), "当前匹配到第2手！定式已经全部在定式库中，\r\n请设计新定式！");
  designer.Command_new_Click();
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.last_text(), "请走个定式！");
}

TEST_F(OpeningDesignerTest, TheSaveWritesOnlyToTheFileTheTreeCameFrom) {
  open_lib3();
  // The off-tree click lets the add change the tree, so library_modified is set before entry 6,
  // never loaded, is chosen.
  click(10, 10);
  designer.Command_jiaru_dsk_Click();
  designer.Combo_bujuku_Click(6);
  messages.shown.clear();
  designer.Command_save_dsk_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"请打开布局库！"});

  // Back on lib3 the tree counts as open only after a new load; and once the main
  // window has loaded another sub-library into the shared tree, lib3's file is safe.
  designer.Combo_bujuku_Click(4);
  designer.Command_save_dsk_Click();
  EXPECT_EQ(messages.last_text(), "请打开布局库！");
  // The load asks whether to drop the unsaved tree; this yes lets it go ahead.
  messages.yes_no_answers = {true};
  designer.Command_in_dsk_Click();
  // The shared tree now holds lib5 from the main window, so a save here must not write lib5's
  // nodes over lib3.
  load_opening_library("lib5.orv2", 0);
  messages.shown.clear();
  designer.Command_save_dsk_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"请打开布局库！"});
  load_opening_library("lib3.orv2", 0);
  // lib3's file still has top id 5: neither refused save wrote to it.
  EXPECT_EQ(opening_library().opening_top_id, 5) << "lib3 as it was";
}

// A line added or a comment rewritten where no save can keep it would be lost: before a
// sub-library is open to save into, the add and the modify ask for one, as the save does,
// and change nothing.
TEST_F(OpeningDesignerTest, AnEditBeforeASubLibraryIsOpenAsksForItAndKeepsNothing) {
  // lib7 has only a root, so loading entry 8 gives a loaded tree with no continuations.
  test::write_raw_opening_library("lib7.orv2", {{0, -2, 0, 0, "根", "root"}});
  struct Case {
    const char* what;
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"the window just loaded", [this] { designer.Form_Load(); }},
      {"another entry chosen after a load",
       [this] {
         open_lib3();
         designer.Combo_bujuku_Click(6);
       }},
      {"the chosen entry's file missing",
       [this] {
         designer.Form_Load();
         designer.Combo_bujuku_Click(2);
         designer.Command_in_dsk_Click();
       }},
      {"a sub-library of the root alone",
       [this] {
         designer.Form_Load();
         designer.Combo_bujuku_Click(8);
         designer.Command_in_dsk_Click();
         ASSERT_EQ(opening_library().opening_loaded, -1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an emptied tree, so no case sees nodes left by another.
    test::reset_opening_library();
    c.prepare();
    designer.Command_new_Click();
    play({{16, 4}, {4, 16}, {4, 4}});
    // Ids 0..40 cover every node the cases can create, so an equal list means no node was taken.
    const auto used_nodes = [] {
      std::vector<std::int32_t> used;
      for (std::int32_t id = 0; id <= 40; ++id)
        if (node(id).FF != -1) used.push_back(id);
      return used;
    };
    const std::vector<std::int32_t> used_before = used_nodes();
    designer.Text_sm = "新变化";
    messages.shown.clear();
    designer.Command_jiaru_dsk_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kOpeningNotOpenMessage});
    EXPECT_EQ(designer.library_modified, 0);
    EXPECT_EQ(designer.Text_sm, "新变化") << "the comment stays in its box";
    EXPECT_EQ(used_nodes(), used_before);

    designer.Command_new_Click();
    // The modify is tried on the root, reached after a new game.
    ASSERT_EQ(designer.current_opening_node, 0);
    const OpeningNode root_before = node(0);
    designer.Text_sm = "改";
    designer.Text_EN = "changed";
    messages.shown.clear();
    designer.Command_xiug_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kOpeningNotOpenMessage});
    // Only this refusal is checked for the error icon.
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
    EXPECT_EQ(designer.library_modified, 0);
    EXPECT_EQ(node(0).SM, root_before.SM);
    EXPECT_EQ(node(0).SMEN, root_before.SMEN);
    EXPECT_EQ(node(0).FF, root_before.FF);
    EXPECT_EQ(used_nodes(), used_before);
  }
}

TEST_F(OpeningDesignerTest, CommentEditsAndDeletionsAskBeforeTheyAreLost) {
  open_lib3();
  click(16, 4);
  designer.Text_sm = "改";
  // The rewrite goes to node 1, the node reached by the click.
  designer.Command_xiug_Click();
  EXPECT_EQ(node(1).SM, "改");
  EXPECT_EQ(designer.library_modified, -1);
  // The default answer is No, so closing with unsaved edits is refused.
  EXPECT_FALSE(designer.Form_QueryUnload());
  EXPECT_EQ(messages.last_text(), "定式库未保存，是否退出？");
  designer.Command_in_dsk_Click();
  EXPECT_EQ(messages.last_text(), "定式库未保存，是否载入？");
  EXPECT_EQ(node(1).SM, "改") << "No keeps the tree";
  messages.yes_no_answers = {true};
  EXPECT_TRUE(designer.Form_QueryUnload());

  // Off the tree the rewrite does nothing.
  click(10, 10);
  designer.library_modified = 0;
  designer.Command_xiug_Click();
  EXPECT_EQ(designer.library_modified, 0);
  EXPECT_TRUE(designer.Form_QueryUnload());
}

TEST_F(OpeningDesignerTest, DeletionsRefuseTheRootAndTheFirstMovesAndFreeWholeSubtrees) {
  struct Case {
    Line game;
    const char* refusal;
  };
  const Case refused[] = {
      {{}, "根节点无法删除！"},
      {{{10, 10}}, "根节点无法删除！"},
      {{{16, 4}}, "基节点无法删除！"},
  };
  open_lib3();
  for (const Case& c : refused) {
    designer.Command_new_Click();
    play(c.game);
    messages.shown.clear();
    designer.Command_del_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.refusal});
  }

  // A subtree of 500 nodes under node 2: a chain of 499 more moves.
  std::int32_t parent = 2;
  // Each id hangs under the one before, at (1 + id % 19, 1 + id / 19 % 19): id 6 is at (7, 1), id
  // 25 at (7, 2).
  for (std::int32_t id = 6; id <= 504; ++id) {
    test::add_opening_node(id, parent, static_cast<std::int16_t>(1 + id % 19), static_cast<std::int16_t>(1 + id / 19 % 19));
    parent = id;
  }
  designer.Command_new_Click();
  play({{16, 4}, {4, 16}});
  EXPECT_EQ(designer.current_opening_node, 2);
  designer.Command_del_Click();
  // FF of 1 means node 2 is still used and under node 1.
  EXPECT_EQ(node(2).FF, 2 - 1) << "No keeps the node";
  messages.yes_no_answers = {true};
  designer.Command_del_Click();
  // Every 50th id of the chain is sampled, the last one checked after the loop.
  for (std::int32_t id = 2; id <= 504; id += 50) EXPECT_EQ(node(id).FF, -1) << id;
  EXPECT_EQ(node(504).FF, -1);
  // Node 1 had three children; the deleted node 2 was one of them.
  EXPECT_EQ(node(1).child_count, 2);
  EXPECT_EQ(designer.current_opening_node, -1) << "the refresh ran: the game has left the tree";
  messages.shown.clear();
  designer.Command_del_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"根节点无法删除！"});

  designer.Command_save_dsk_Click();
  // Four nodes besides the root remain: 1, 3, 4 and 5.
  EXPECT_EQ(messages.last_text(), "定式库保存成功！=4");
  designer.Command_in_dsk_Click();
  EXPECT_EQ(opening_library().opening_loaded, -1);
  EXPECT_EQ(node(1).child_count, 2);
}

TEST_F(OpeningDesignerTest, AnAddThatCannotCompleteChangesNothing) {
  open_lib3();
  // Ids 6..32 add 27 children to node 1's three; points start at row 10, so none repeats (5, 5) or
  // (6, 6).
  for (std::int32_t id = 6; id <= 32; ++id)
    test::add_opening_node(id, 1, static_cast<std::int16_t>(1 + (id - 6) % 19), static_cast<std::int16_t>(10 + (id - 6) / 19));
  ASSERT_EQ(node(1).child_count, 30);
  // Node 1 already has 30 children, so the second move (5, 5) has no room.
  play({{16, 4}, {5, 5}, {6, 6}});
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.last_text(), kOpeningTooManyChildrenMessage);
  EXPECT_EQ(node(1).child_count, 30);
  // Id 33 would have been the first free id; it stays free.
  EXPECT_EQ(node(33).FF, -1);
  EXPECT_EQ(designer.library_modified, 0);
}

// A black stone at (16, 3) seen after each button, and the candidates' numbers the
// numbering buttons print: the root's children 1 (16, 4) and 2 (16, 3) carried along.
TEST_F(OpeningDesignerTest, EachTransformShowsTheStoneWhereItsOrientationPutsIt) {
  struct Case {
    const char* caption;
    PointXY stone;
    Labels numbers;
  };
  const Case cases[] = {
      {"1-2变", {3, 16}, {{{4, 16}, {"1", kRed}}, {{3, 16}, {"2", kRed}}}},
      {"1-3变", {3, 4}, {}},
      {"1-4变", {16, 17}, {}},
      {"1-5变", {4, 17}, {{{4, 16}, {"1", kRed}}, {{4, 17}, {"2", kRed}}}},
      {"1-6变", {17, 4}, {}},
      {"1-7变", {17, 16}, {}},
      {"1-8变", {4, 3}, {{{4, 4}, {"1", kRed}}, {{4, 3}, {"2", kRed}}}},
      {"2-1变", {3, 16}, {{{4, 16}, {"1", kRed}}, {{3, 16}, {"2", kRed}}}},
      {"3-1变", {17, 16}, {}},
      {"4-1变", {16, 17}, {}},
      {"5-1变", {4, 17}, {{{4, 16}, {"1", kRed}}, {{4, 17}, {"2", kRed}}}},
      {"6-1变", {17, 4}, {}},
      {"7-1变", {3, 4}, {{{4, 4}, {"1", kRed}}, {{3, 4}, {"2", kRed}}}},
      {"8-1变", {4, 3}, {{{4, 4}, {"1", kRed}}, {{4, 3}, {"2", kRed}}}},
  };
  open_lib3();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // The board shows the root's candidates; then a stone is put at (16, 3) as a view
    // would show it, without a refresh.
    designer.Command_new_Click();
    // The stone is written straight into the board cells, as a view would show it, so no refresh
    // runs before the transform.
    board_state().board_cells[slot()][16][3] = {kBlack, 1};
    press(c.caption);
    int stones = 0;
    for (int x = 1; x <= 19; ++x)
      for (int y = 1; y <= 19; ++y) stones += board_state().board_cells[slot()][x][y].colour != 0;
    // Each transform moves the single stone without adding or losing one.
    EXPECT_EQ(stones, 1);
    EXPECT_EQ(board_state().board_cells[slot()][c.stone.x][c.stone.y].colour, kBlack);
    EXPECT_EQ(labels(), c.numbers);
    EXPECT_TRUE(discs(kPink, 90).empty()) << "the stones alone are redrawn";
    // A numbering transform uses the numbers up: the next one prints none.
    EXPECT_EQ(designer.shown_child_count, c.numbers.empty() ? 2 : 0);
  }
  designer.Command_new_Click();
  press("1-8变");
  // After 1-8变 has used the numbers, 8-1变 prints none.
  press("8-1变");
  EXPECT_TRUE(labels().empty());
}

TEST_F(OpeningDesignerTest, TransformsComposeAndEachPartnerRestoresTheView) {
  open_lib3();
  // A position with both colours off every axis of symmetry.
  const Line game{{16, 4}, {4, 16}, {17, 4}, {3, 5}, {15, 9}};
  // The board after the game is played again and the buttons pressed in order.
  const auto view = [&](std::initializer_list<const char*> captions) {
    // Each view replays the game from a new board, so views never build on each other.
    designer.Command_new_Click();
    play(game);
    for (const char* caption : captions) press(caption);
    return test::slot_diagram(slot());
  };
  const test::Diagram played = view({});
  const std::pair<const char*, const char*> partners[] = {
      {"1-2变", "2-1变"}, {"1-3变", "3-1变"}, {"1-4变", "4-1变"}, {"1-5变", "5-1变"},
      {"1-6变", "6-1变"}, {"1-7变", "7-1变"}, {"1-8变", "8-1变"}, {"黑白变", "黑白变"},
  };
  for (const auto& [there, back] : partners) {
    SCOPED_TRACE(there);
    EXPECT_NE(view({there}), played);
    EXPECT_EQ(view({there, back}), played);
    // On a view already transformed too.
    EXPECT_EQ(view({"1-7变", there, back}), view({"1-7变"}));
  }
  const test::Diagram half_turn = view({"1-5变"});
  // Two presses of 1-3变 equal 1-5变 and four give the played board back, so 1-3变 is a quarter turn.
  EXPECT_EQ(view({"1-3变", "1-3变"}), half_turn);
  EXPECT_EQ(view({"1-3变", "1-3变", "1-3变", "1-3变"}), played);
  EXPECT_EQ(view({"1-2变", "1-6变"}), half_turn);
  // 3-1变 undoes 1-3变 and so equals three quarter turns, the same as 1-7变.
  EXPECT_EQ(view({"3-1变"}), view({"1-7变"}));
  EXPECT_EQ(view({"7-1变"}), view({"1-3变"}));
  EXPECT_EQ(view({"1-3变"}), test::symmetric_diagram(played, 3));

  // The colours exchange; the side to move stays with the count of moves.
  view({"黑白变"});
  EXPECT_EQ(board_state().board_cells[slot()][16][4].colour, kWhite);
  EXPECT_EQ(board_state().board_cells[slot()][4][16].colour, kBlack);
  // Five moves were played, so white moves next whatever the stones' colours.
  EXPECT_EQ(designer.colour_to_move(), kWhite);
  EXPECT_EQ(moves(), 5);
  EXPECT_TRUE(labels().empty());

  // An empty board stays empty.
  designer.Command_new_Click();
  const test::Diagram empty = test::slot_diagram(slot());
  // Every transform, numbering ones included, is pressed once on the empty board.
  for (const DisplayTransform& t : display_transforms()) designer.Command_transform_Click(t);
  EXPECT_EQ(test::slot_diagram(slot()), empty);
}

TEST_F(OpeningDesignerTest, AfterATransformPlayWaitsForANewGameOrATakeBack) {
  open_lib3();
  play({{16, 4}, {4, 16}, {17, 4}});
  // Takes back the third move, records the two-move board, then plays (17, 4) again so the game is
  // whole.
  const test::Diagram two_moves = [&] {
    designer.Command_huiqi_Click();
    test::Diagram d = test::slot_diagram(slot());
    click(17, 4);
    return d;
  }();
  press("1-8变");
  press("黑白变");
  messages.shown.clear();
  // A click on the transformed board is refused with a message and adds no move.
  click(10, 10);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kTransformedBoardMessage});
  EXPECT_EQ(moves(), 3);
  EXPECT_TRUE(designer.view_transformed());

  // What the add puts in the library is the game as played.
  designer.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.last_text(), "成功保存1手新定式！");
  // Node 2 has no child at (17, 4), so the third move becomes new node 6 at its played point, not
  // the transformed one.
  EXPECT_EQ(node(6).ZX, 17);
  EXPECT_EQ(node(6).ZY, 4);

  designer.Command_huiqi_Click();
  EXPECT_FALSE(designer.view_transformed());
  EXPECT_EQ(test::slot_diagram(slot()), two_moves) << "the played game, in its own orientation and colours";
  // (17, 4) is now node 2's only continuation.
  EXPECT_EQ(labels(), (Labels{{{17, 4}, {"1", 0}}}));
  click(17, 4);
  EXPECT_EQ(moves(), 3);
}

}  // namespace
}  // namespace orv
