/*
 * Tests the editing functions behind the designer's buttons and lists directly on a
 * HalfGameDesignerState and the shared half-game design tree, without a window. These are add,
 * silent add, delete, delete pass child, move forward, modify and the list choices. Each case
 * rebuilds the tree, plays a line on the designer slot and sets current_design_node as the display
 * would find it through match_half_game_line. It then calls one edit and checks its result, the
 * messages, the node fields and the count of used nodes. Most tests are tables of cases run under
 * SCOPED_TRACE.
 */
#include "libraries/openings/half_game_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "board/board_view.h"
#include "board/slots.h"
#include "engine/design_tree.h"
#include "libraries/openings/half_game_library.h"
#include "tests/openings/half_game_fixture.h"

namespace orv {
namespace {

using Line = std::vector<PointXY>;

// The tree every case starts from: 1 (4,4) - 2 (16,4) - 3 (10,3), and 4 (17,4) under 1.
const Line kStored{{4, 4}, {16, 4}, {10, 3}};

// The slot is allocated once in SetUp and kept by every build_tree, so a reset state still plays
// on the same board.
class HalfGameEditingTest : public test::HalfGameTreeFixture {
 protected:
  void SetUp() override {
    HalfGameTreeFixture::SetUp();
    slot = allocate_board_slot();
    build_tree();
  }
  // The stored tree again, and a designer with no choices made.
  void build_tree() {
    test::reset_design_tree(test::half_game_design_span());
    chain(0, {1, 2, 3}, kStored);
    chain(1, {4}, {{17, 4}});
    // The state is reset to its defaults, and the slot is then written back because the default
    // state holds none.
    s = HalfGameDesignerState{};
    s.designer_slot = slot;
    messages.shown.clear();
  }
  // The designer game, and the node the display would find for it.
  void play(const Line& game) {
    test::play_line_on_slot(s.designer_slot, game);
    const HalfGameLineMatch m = match_half_game_line(game);
    // A game only partly found in the tree gives -1, as the display does: {(5, 5)} matches 0 of 1
    // moves. The empty game matches 0 of 0 and keeps m.node.
    s.current_design_node = static_cast<std::int16_t>(m.moves == std::ssize(game) ? m.node : -1);
  }

  std::int16_t slot = -1000;
  HalfGameDesignerState s;
};

TEST_F(HalfGameEditingTest, AddReportsWhatTheTreeHoldsAndAddsOnlyTheNewMoves) {
  struct Case {
    const char* name;
    Line game;
    std::string message;
    std::int32_t added;
  };
  const std::vector<Case> cases = {
      {"no moves", {}, "请走个定式！", 0},
      {"ends at a node with children", {{4, 4}}, "当前匹配到第1手！定式已经全部在定式库中，\r\n请设计新定式！", 0},
      {"ends at a leaf", kStored, "当前匹配到第3手！定式前几手已经在定式库，\r\n\r\n请设计下一手！", 0},
      {"three new moves", {{4, 4}, {16, 4}, {10, 3}, {16, 10}, {3, 10}, {0, 0}}, "成功保存3手新定式！", 3},
      {"a new first move", {{16, 3}}, "成功保存1手新定式！", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build_tree();
    play(c.game);
    s.Text_sm = "中文";
    s.Text_EN = "english";
    const std::int32_t before = used_nodes();
    EXPECT_EQ(add_game_to_library(s), c.added);
    EXPECT_EQ(messages.last_text(), c.message);
    // The tree grows by exactly the count add_game_to_library returns.
    EXPECT_EQ(used_nodes(), before + c.added);
    EXPECT_EQ(s.library_modified, c.added > 0 ? -1 : 0);
    // Whatever the case, the whole game is found in the tree afterwards.
    EXPECT_EQ(match_half_game_line(c.game).moves, std::ssize(c.game)) << "the whole game is in the tree";
  }
}

TEST_F(HalfGameEditingTest, TheFirstNewNodeTakesSituationAndCommentsEveryNodeStageAndUrgency) {
  // Three new moves follow kStored: (16, 10), (10, 4) and (3, 10).
  play({{4, 4}, {16, 4}, {10, 3}, {16, 10}, {10, 4}, {3, 10}});
  // Stage position 2 gives 2 on every new node; situation position 2 gives -1 on the first only;
  // urgency position 5 gives 6 on every new node.
  choose_stage(s, 2);
  choose_situation(s, 2);  // -1白有利
  choose_urgency(s, 5);
  // (10, 4) is the fifth move, so the support flag lands on the second new node, id 6.
  s.Text_PSDSX = "10";
  s.Text_PSDSY = "4";
  choose_support(s, 1);
  ASSERT_EQ(s.chosen_ps, 1);
  s.Text_sm = "说明";
  s.Text_EN = "note";
  ASSERT_EQ(add_game_to_library(s), 3);

  const std::vector<std::int32_t> line{5, 6, 7};  // the lowest free ids, in move order
  EXPECT_EQ(children_of(3), std::vector<std::int32_t>{5});
  for (const std::int32_t id : line) {
    SCOPED_TRACE(id);
    EXPECT_EQ(node(id).QQ, 2);
    EXPECT_EQ(node(id).JJD, 6);
    EXPECT_EQ(node(id).TS, id == 5 ? -1 : 0);
    EXPECT_EQ(node(id).PS, id == 6 ? 1 : 0) << "only the move on the support point";
    EXPECT_EQ(node(id).SM, id == 5 ? "说明" : "");
    EXPECT_EQ(node(id).SMEN, id == 5 ? "note" : "");
  }
  EXPECT_EQ(half_game_design_tree().half_game_design_top_id, 7);
  // The boxes are emptied and every choice but the stage goes back to its start.
  EXPECT_EQ(std::tie(s.Text_sm, s.Text_EN), std::make_tuple(std::string(), std::string()));
  EXPECT_EQ(std::make_tuple(s.chosen_urgency, s.chosen_situation, s.chosen_ps, s.chosen_stage),
            std::make_tuple(std::int16_t{3}, std::int16_t{0}, std::int16_t{0}, std::int16_t{2}));
  // Urgency 3 sits at list position 2, and the stage list keeps position 2.
  EXPECT_EQ(std::make_tuple(s.Combo_JJD, s.Combo_dsts, s.Combo_psds, s.Combo_dsfq), std::make_tuple(2, 0, 0, 2));
  EXPECT_EQ(s.ps_point, (PointXY{-1, -1}));
}

TEST_F(HalfGameEditingTest, ASupportPointWithoutAStoneRefusesTheAdd) {
  // The support point (10, 4) is accepted while it holds a stone.
  play({{4, 4}, {16, 4}, {10, 4}});
  s.Text_PSDSX = "10";
  s.Text_PSDSY = "4";
  choose_support(s, 1);
  // Replaying without that stone shows the add checks the point again and refuses it with an
  // error, leaving the tree unchanged.
  play({{4, 4}, {16, 4}, {16, 10}});  // the stone taken back, another move played
  const std::int32_t before = used_nodes();
  EXPECT_EQ(add_game_to_library(s), 0);
  EXPECT_EQ(messages.shown.back().text, "配势点没有子，请检查！");
  EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
  EXPECT_EQ(used_nodes(), before);
}

// Ids 1..first_free - 1 used (hung under node 4), the rest free.
void fill_ids_below(std::int32_t first_free) {
  for (std::int32_t id = 5; id < first_free; ++id) {
    DesignNode& n = half_game_design_tree().half_game_design_nodes[id];
    n.FF = 4;  // not linked: only the allocator looks at them
  }
}

TEST_F(HalfGameEditingTest, CapacityAndChildLimitsAreCheckedBeforeAnythingChanges) {
  struct Case {
    const char* name;
    std::int32_t first_free;
    std::int32_t free_above;  // free ids left from first_free on (-1: all)
    Line game;
    std::string message;
    std::int32_t added;
  };
  const Line two_new{{4, 4}, {16, 4}, {10, 3}, {16, 10}, {3, 10}};
  const std::vector<Case> cases = {
      {"first free 31899", 31899, -1, two_new, "成功保存2手新定式！", 2},
      {"first free 31900", 31900, -1, two_new, kCapacityMessage, 0},
      {"one id left for two moves", 31000, 1, two_new, kCapacityMessage, 0},
      {"two ids for two moves", 31000, 2, two_new, "成功保存2手新定式！", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build_tree();
    fill_ids_below(c.first_free);
    if (c.free_above >= 0)
      for (std::int32_t id = c.first_free + c.free_above; id <= kHalfGameDesignMaxId; ++id) node(id).FF = 4;
    play(c.game);
    const std::int32_t before = used_nodes();
    EXPECT_EQ(add_game_to_library(s), c.added);
    EXPECT_EQ(messages.last_text(), c.message);
    EXPECT_EQ(used_nodes(), before + c.added);
    // A refused add leaves node 3 with no child, so nothing is half-added.
    EXPECT_EQ(node(3).child_count, c.added > 0 ? 1 : 0);
  }

  build_tree();
  // 39 children under node 3: k 0 to 18 on row 5, 19 to 37 on row 6 and k 38 at (1, 7).
  for (std::int32_t k = 0; k < 39; ++k)
    chain(3, {100 + k}, {{static_cast<std::int16_t>(1 + k % 19), static_cast<std::int16_t>(5 + k / 19)}});
  play({{4, 4}, {16, 4}, {10, 3}, {18, 10}, {3, 10}});
  // The 40th child is accepted and the 41st refused with an error, leaving node 3 at 40 children.
  ASSERT_EQ(add_game_to_library(s), 2) << "the 40th child";
  play({{4, 4}, {16, 4}, {10, 3}, {19, 10}, {3, 10}});
  const std::int32_t before = used_nodes();
  EXPECT_EQ(add_game_to_library(s), 0) << "a 41st child";
  EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
  EXPECT_EQ(used_nodes(), before);
  EXPECT_EQ(node(3).child_count, 40);
}

TEST_F(HalfGameEditingTest, AutoAddAddsPlainNodesSilentlyAndCountsTheGames) {
  // Stage 1 and the comment are chosen to show the silent add ignores them.
  choose_stage(s, 1);
  s.Text_sm = "kept";
  play({{4, 4}, {16, 4}, {10, 3}, {3, 10}});
  auto_add(s);
  play(kStored);
  // Nothing new here, so this call adds no game to the count.
  auto_add(s);  // nothing new
  play({{16, 3}, {4, 4}});
  auto_add(s);
  EXPECT_TRUE(messages.shown.empty());
  // Two games added nodes, and the count is also shown in Text_dqss.
  EXPECT_EQ(s.auto_added_games, 2);
  EXPECT_EQ(s.Text_dqss, "2");
  EXPECT_EQ(s.Text_sm, "kept");
  EXPECT_EQ(children_of(3), std::vector<std::int32_t>{5});
  // Ids 5, 6 and 7 are the new move under node 3 and the two under the root; each is plain: stage
  // 0, urgency 3, no situation, support or comment.
  for (const std::int32_t id : {5, 6, 7})
    EXPECT_EQ(std::tie(node(id).QQ, node(id).JJD, node(id).TS, node(id).PS, node(id).SM),
              std::make_tuple(std::int16_t{0}, std::int16_t{3}, std::int16_t{0}, std::int16_t{0}, std::string()))
        << id;
}

TEST_F(HalfGameEditingTest, DeleteRefusesTheRootBaseNodesAndShortGames) {
  // Node 5 at depth 4 is the only deletable node here.
  chain(3, {5}, {{3, 10}});
  struct Case {
    const char* name;
    Line game;
    std::int16_t current;  // -2: as the display finds it
    std::string message;
  };
  const std::vector<Case> cases = {
      {"the root", {}, -2, "根节点无法删除！"},
      {"off the tree", {{5, 5}}, -2, "根节点无法删除！"},
      {"a base node", {{4, 4}}, -2, "基节点无法删除！"},
      {"depth 2", {{4, 4}, {16, 4}}, -2, "基节点无法删除！"},
      {"depth 3", kStored, -2, "基节点无法删除！"},
      {"a freed node", {{4, 4}, {16, 4}, {10, 3}, {3, 10}}, 9, "根节点无法删除！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    play(c.game);
    if (c.current != -2) s.current_design_node = c.current;
    const std::int32_t before = used_nodes();
    EXPECT_FALSE(delete_current_node(s));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
    EXPECT_EQ(used_nodes(), before);
  }

  play({{4, 4}, {16, 4}, {10, 3}, {3, 10}});
  messages.shown.clear();
  // Answering No keeps node 5 linked under node 3.
  messages.yes_no_answers = {false};
  EXPECT_FALSE(delete_current_node(s));
  EXPECT_EQ(node(5).FF, 3) << "No keeps the node";
  messages.yes_no_answers = {true};
  EXPECT_TRUE(delete_current_node(s));
  EXPECT_EQ(messages.last_text(), "删除成功！");
  EXPECT_EQ(node(5).FF, kFreeNode);
  EXPECT_TRUE(children_of(3).empty());
  EXPECT_EQ(s.library_modified, -1);
  messages.shown.clear();
  // The state still names id 5, now free, so a second delete is refused like the root.
  EXPECT_FALSE(delete_current_node(s)) << "the node shown is freed now";
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"根节点无法删除！"});
}

TEST_F(HalfGameEditingTest, DeletingATwentyThousandNodeSubtreeFreesItAllAndTheLibraryReloads) {
  // Node 5 at depth 4 carries 20,000 nodes below it, 40 to a node.
  chain(3, {5}, {{3, 10}});
  for (std::int32_t id = 6; id < 20006; ++id) {
    // Ids 6 to 45 hang under node 5, 40 children; later ids go 40 to a parent, e.g. 46 to 85 under
    // 6 and 86 to 125 under 7.
    const std::int32_t parent = id < 46 ? 5 : 6 + (id - 46) / 40;
    test::add_design_node(test::half_game_design_span(), id, parent,
                    {static_cast<std::int16_t>(1 + id % 19), static_cast<std::int16_t>(1 + id % 12)});
  }
  chain(3, {20006}, {{3, 12}});
  // Root, ids 1 to 4, ids 5 to 20005 and id 20006.
  ASSERT_EQ(used_nodes(), 1 + 4 + 20001 + 1);
  play({{4, 4}, {16, 4}, {10, 3}, {3, 10}});
  messages.yes_no_answers = {true};
  ASSERT_TRUE(delete_current_node(s));
  // The whole subtree goes in one delete, leaving root, 1 to 4 and 20006.
  EXPECT_EQ(used_nodes(), 1 + 4 + 1);
  EXPECT_EQ(children_of(3), std::vector<std::int32_t>{20006});

  // After the save and a reload only the six nodes remain, with 20006 still under node 3.
  ASSERT_EQ(save_half_game_design_library(), 20006);
  test::reset_design_tree(test::half_game_design_span());
  load_half_game_design_library(0);
  ASSERT_EQ(half_game_design_tree().half_game_design_loaded, -1) << messages.last_text();
  EXPECT_EQ(used_nodes(), 6);
  EXPECT_EQ(children_of(3), std::vector<std::int32_t>{20006});
}

TEST_F(HalfGameEditingTest, DeletingThePassChildAsksFirstThenLooksForIt) {
  // Node 5 gets a first pass child 7 (with child 8) and a second pass child 9.
  chain(3, {5, 6}, {{3, 10}, {10, 10}});
  chain(5, {7, 8}, {{0, 0}, {4, 10}});
  chain(5, {9}, {{0, 0}});  // a second pass child stays
  struct Case {
    const char* name;
    Line game;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"the root", {}, {"根节点无法删除！"}},
      {"a base node", {{4, 4}}, {"基节点无法删除！"}},
      {"no children", {{4, 4}, {17, 4}}, {"确实要删除当前节点空子和全部子孙节点么？", "当前节点无子！"}},
      {"no pass child", kStored, {"确实要删除当前节点空子和全部子孙节点么？", "当前节点无空子！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    messages.yes_no_answers = {true};
    play(c.game);
    EXPECT_FALSE(delete_pass_child(s));
    EXPECT_EQ(messages.texts(), c.texts);
  }
  play({{4, 4}, {16, 4}, {10, 3}, {3, 10}});
  messages.yes_no_answers = {true};
  // Only the first pass child and its child are freed; the second pass child stays, and the node
  // shown stays 5.
  EXPECT_TRUE(delete_pass_child(s));
  EXPECT_EQ(children_of(5), (std::vector<std::int32_t>{6, 9}));
  EXPECT_EQ(std::tie(node(7).FF, node(8).FF), std::make_tuple(kFreeNode, kFreeNode));
  EXPECT_EQ(s.current_design_node, 5);
}

TEST_F(HalfGameEditingTest, MovingExchangesTheTwoRecordsAndPointsTheirChildrenBack) {
  // Node 2 gets a fourth move at ids 5 and 9, each with a child.
  chain(2, {5, 6}, {{16, 10}, {3, 10}});
  chain(2, {9, 10}, {{10, 10}, {3, 12}});
  node(9).SM = "second";
  node(5).SM = "first";
  const std::vector<std::int32_t> before_children = children_of(2);
  ASSERT_EQ(before_children, (std::vector<std::int32_t>{3, 5, 9}));
  play({{4, 4}, {16, 4}, {10, 10}});
  ASSERT_EQ(s.current_design_node, 9);
  messages.yes_no_answers = {true};
  ASSERT_TRUE(move_current_node_forward(s));
  EXPECT_TRUE(messages.texts() == std::vector<std::string>{"确实要前移当前节点么？"});
  // The ids stay in order under node 2, but the records at 5 and 9 trade points, comments and
  // children, and each child's parent is set to its new id.
  EXPECT_EQ(children_of(2), before_children) << "the list of ids stays";
  EXPECT_EQ(std::tie(node(5).SM, node(5).ZX, node(5).ZY), std::make_tuple(std::string("second"), std::int16_t{10}, std::int16_t{10}));
  EXPECT_EQ(std::tie(node(9).SM, node(9).ZX, node(9).ZY), std::make_tuple(std::string("first"), std::int16_t{16}, std::int16_t{10}));
  EXPECT_EQ(children_of(5), std::vector<std::int32_t>{10});
  EXPECT_EQ(children_of(9), std::vector<std::int32_t>{6});
  EXPECT_EQ(std::tie(node(10).FF, node(6).FF), std::make_tuple(5, 9));
  EXPECT_EQ(s.library_modified, -1);
  // The game now reaches id 5, which is what a following edit must act on.
  EXPECT_EQ(match_half_game_line(designer_game(s)).node, 5);

  // The exchanged order must survive a save and a reload from file.
  ASSERT_TRUE(save_half_game_design_library());
  test::reset_design_tree(test::half_game_design_span());
  load_half_game_design_library(0);
  ASSERT_EQ(half_game_design_tree().half_game_design_loaded, -1);
  EXPECT_EQ(node(node(2).children[2]).SM, "second") << "the new order persists";
}

TEST_F(HalfGameEditingTest, MoveRefusals) {
  chain(2, {5}, {{10, 10}});
  chain(3, {6}, {{3, 10}});
  struct Case {
    const char* name;
    Line game;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"the root", {}, "根节点无法前移！"},
      {"a base node", {{4, 4}}, "基节点无法前移！"},
      {"an only child", {{4, 4}, {16, 4}, {10, 3}, {3, 10}}, "当前节点无兄弟节点，无法前移！"},
      {"the first child", kStored, "当前节点是第一节点，无法前移！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    play(c.game);
    EXPECT_FALSE(move_current_node_forward(s));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
  }
}

TEST_F(HalfGameEditingTest, ModifySetsTheStageOverTheSubtreeOrOnlyTheComments) {
  // Runs once setting the full fields and once with Check_jxgsm, which changes only the comments.
  for (const bool only_comments : {false, true}) {
    SCOPED_TRACE(only_comments);
    build_tree();
    chain(3, {5}, {{3, 10}});
    chain(2, {6}, {{10, 10}});
    play({{4, 4}, {16, 4}});
    s.Check_jxgsm = only_comments;
    // Stage 2 applies over node 2 and its subtree (3, 5, 6) but not to its parent 1; situation
    // position 1 gives 1 and urgency position 6 gives 7, on node 2 only.
    choose_stage(s, 2);
    choose_situation(s, 1);
    choose_urgency(s, 6);
    s.Text_PSDSX = "4";
    s.Text_PSDSY = "4";
    choose_support(s, 1);
    s.Text_sm = "改";
    s.Text_EN = "changed";
    messages.yes_no_answers = {true};
    ASSERT_TRUE(modify_current_node(s));
    // The message ends in the id of the node modified.
    EXPECT_EQ(messages.last_text(), "当前节点已经修改=2");
    EXPECT_EQ(std::tie(node(2).SM, node(2).SMEN), std::make_tuple(std::string("改"), std::string("changed")));
    const std::int16_t stage = only_comments ? 0 : 2;
    for (const std::int32_t id : {2, 3, 5, 6}) EXPECT_EQ(node(id).QQ, stage) << id;
    EXPECT_EQ(node(1).QQ, 0);
    EXPECT_EQ(std::make_tuple(node(2).TS, node(2).PS, node(2).JJD),
              only_comments ? std::make_tuple(std::int16_t{0}, std::int16_t{0}, std::int16_t{0})
                            : std::make_tuple(std::int16_t{1}, std::int16_t{1}, std::int16_t{7}));
    EXPECT_EQ(node(3).TS, 0);
    EXPECT_EQ(std::make_tuple(s.chosen_urgency, s.chosen_situation, s.chosen_ps),
              std::make_tuple(std::int16_t{3}, std::int16_t{0}, std::int16_t{0}))
        << "the choices are reset either way";
    EXPECT_EQ(s.Text_sm, "改") << "the boxes keep their text";
    EXPECT_EQ(s.library_modified, -1);
  }

  struct Refusal {
    Line game;
    std::vector<std::string> texts;
  };
  // The root and a base node are refused with a message; an off-tree game is refused silently.
  for (const Refusal& r : std::vector<Refusal>{{{}, {"根节点无法修改！"}}, {{{4, 4}}, {"基节点无法修改！"}}, {{{9, 9}}, {}}}) {
    messages.shown.clear();
    play(r.game);
    EXPECT_FALSE(modify_current_node(s));
    EXPECT_EQ(messages.texts(), r.texts);
  }
}

TEST_F(HalfGameEditingTest, TheSupportListChecksThePointBoxes) {
  // Both (10, 4) and (16, 4) hold stones, so they are valid support points.
  play({{10, 4}, {16, 4}});
  struct Case {
    std::string x;
    std::string y;
    std::string message;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"10", "4", ""},
      {" 16", "4 ", ""},
      {"0", "4", kBadSupportPointMessage},
      {"10", "0", kBadSupportPointMessage},
      {"10", "20", kBadSupportPointMessage},
      {"", "4", kBadSupportPointMessage},
      {"a", "4", kBadSupportPointMessage},
      {"10.5", "4", kBadSupportPointMessage},
      {"99999", "4", kBadSupportPointMessage},
      {"3", "3", kNoStoneAtSupportPointMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + "," + c.y);
    messages.shown.clear();
    s.Text_PSDSX = c.x;
    s.Text_PSDSY = c.y;
    choose_support(s, 1);
    if (c.message.empty()) {
      EXPECT_TRUE(messages.shown.empty());
      EXPECT_EQ(s.chosen_ps, 1);
      EXPECT_EQ(s.Combo_psds, 1);
      EXPECT_EQ(support_list_colour(s), rgb(255, 0, 0));
    } else {
      EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(std::make_tuple(s.chosen_ps, s.Combo_psds, s.ps_point), std::make_tuple(std::int16_t{0}, 0, PointXY{-1, -1}));
      // A rejection resets the choice, the list and the point, and the list goes back to the white
      // stone colour.
      EXPECT_EQ(support_list_colour(s), board_view_state().white_stone_colour);
    }
  }
}

TEST_F(HalfGameEditingTest, ListChoicesAndTheirColours) {
  // Urgency is the list position plus one: 0 gives 1, 6 gives 7.
  choose_urgency(s, 0);
  EXPECT_EQ(s.chosen_urgency, 1);
  choose_urgency(s, 6);
  EXPECT_EQ(s.chosen_urgency, 7);
  const Rgb white = board_view_state().white_stone_colour;
  // Situation positions 0, 1, 2 give 0, 1, -1; any chosen situation is drawn blue.
  const std::vector<std::tuple<int, std::int16_t, Rgb>> situations{{0, 0, white}, {1, 1, rgb(0, 0, 255)}, {2, -1, rgb(0, 0, 255)}};
  for (const auto& [position, value, colour] : situations) {
    choose_situation(s, position);
    EXPECT_EQ(s.chosen_situation, value);
    EXPECT_EQ(situation_list_colour(s), colour);
  }
  for (const int position : {0, 1, 2}) {
    choose_stage(s, position);
    EXPECT_EQ(s.chosen_stage, position);
    EXPECT_EQ(stage_list_colour(s), position == 0 ? white : rgb(255, 0, 0));
  }
}

TEST_F(HalfGameEditingTest, EditsAreRefusedWhileTheTreeIsBusy) {
  chain(3, {5}, {{3, 10}});
  play({{4, 4}, {16, 4}, {10, 3}, {3, 10}, {5, 5}});
  // The tree is held busy; every edit must throw without changing nodes.
  const HalfGameTreeBusy busy(TreeBusy::Hold::tree_only);
  const std::int32_t before = used_nodes();
  // Four Yes answers are queued; the empty message log at the end shows no question was asked
  // before the busy check threw.
  messages.yes_no_answers = {true, true, true, true};
  EXPECT_THROW(add_game_to_library(s), std::runtime_error);
  EXPECT_THROW(auto_add(s), std::runtime_error);
  play({{4, 4}, {16, 4}, {10, 3}, {3, 10}});
  EXPECT_THROW(delete_current_node(s), std::runtime_error);
  EXPECT_THROW(delete_pass_child(s), std::runtime_error);
  EXPECT_THROW(move_current_node_forward(s), std::runtime_error);
  EXPECT_THROW(modify_current_node(s), std::runtime_error);
  EXPECT_EQ(used_nodes(), before);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace orv
