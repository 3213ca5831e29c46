// The record editor's edits: lines added and deleted, the problems of a record, and the
// annotations of a node (labels, numbering restarts, setup stones, comments, phrases).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "records/record_database.h"
#include "records/record_editing.h"
#include "records/record_editor.h"
#include "records/record_tree.h"
#include "tests/records/record_editor_fixture.h"
#include "tests/records/record_tree_text.h"

namespace orv {
namespace {

using test::add_line;
using test::kBoardWindowCell;
using test::record_tree_text;

class RecordEditorEditsTest : public test::RecordEditorTest {
 protected:
  // Shortcut to the record tree shared by the editor and the helpers below, so a test can build or
  // inspect nodes without going through the editor.
  RecordTreeState& tree() { return record_tree_state(); }
  // Indexes the tree with a signed number. In these tests a negative index is a problem's root:
  // node(-3) is problem 3's root. A positive index is a move node.
  RecordNode& node(std::int16_t n) { return tree().record_tree[n]; }
  // The node reached from problem root -problem along first children, `depth` steps down.
  std::int16_t first_chain(std::int16_t problem, int depth) {
    // The walk starts at the problem's root. With depth 0 it returns that root. For example,
    // first_chain(1, 2) goes -1, then its first child, then that child's first child.
    std::int16_t n = static_cast<std::int16_t>(-problem);
    // The children arrays are read from index 1, so children[1] is the first continuation.
    for (int i = 0; i < depth; ++i) n = node(n).children[1];
    return n;
  }
  // Converts a board point to window coordinates the same way the fixture's play() does for left
  // clicks.
  void right_click(int x, int y) { editor.Form_RightMouseDown(x * kBoardWindowCell, y * kBoardWindowCell); }
  // Saves the tree through the record writer and loads it back.
  void save_and_load() {
    // Makes sure the template database exists before the writer runs, so the write does not depend
    // on an earlier test having created it.
    db::ensure_template(program_path(kRecordTemplate), record_database_schema());
    const std::string path = (folder->path() / "edited.orv").string();
    write_record_database(path, 1234);
    // Later checks call record_tree_text() and so see the tree as it came back from the file.
    const RecordLoadResult loaded = load_record_tree(path);
    // An ASSERT inside a void helper returns only from save_and_load. The load error text is
    // printed with the failure.
    ASSERT_TRUE(loaded.loaded) << loaded.error;
  }
};

// The steps share one editor and one tree and run in order, each starting from what the previous
// one left. For example, "the whole line again" stores the 4,4 16,16 line that the step before it
// added.
TEST_F(RecordEditorEditsTest, TreeAndProblemButtonsAnswerWithTheirMessages) {
  struct Step {
    const char* name;
    std::function<void()> act;
    // The message texts expected from this step alone, in the order they are shown.
    std::vector<std::string> shown;
  };
  RecordEditor& e = editor;
  const std::vector<Step> steps = {
      {"加入节点 on an empty board", [&] { e.Command_jiaru_dsk_Click(); }, {"请走个定式！"}},
      {"加入节点 adds a line",
       [&] {
         // play() starts a new game on an empty board. The two clicks reach a position the tree
         // does not yet hold, so 加入节点 stores both moves as a new line of problem 1.
         play({{4, 4}, {16, 16}});
         e.Command_jiaru_dsk_Click();
       },
       {"成功保存2手新定式！"}},
      {"the whole line again, ending on a leaf", [&] { e.Command_jiaru_dsk_Click(); },
       {"当前匹配到第2手！定式前几手已经在棋谱，\r\n\r\n请设计下一手！"}},
      {"a line whose last node goes on",
       [&] {
         // The stored 4,4 node has a continuation, which is why this message differs from the one
         // for a line ending on a leaf.
         play({{4, 4}});
         e.Command_jiaru_dsk_Click();
       },
       {"当前匹配到第1手！定式已经全部在棋谱中，\r\n请设计新定式！"}},
      {"删除节点 on the problem's root",
       [&] {
         // An empty board leaves the current node on the problem's root, -1.
         play({});
         e.Command_del_Click();
       },
       {"根节点无法删除！"}},
      {"删除节点 off the tree",
       [&] {
         // No first move of problem 1 is at 10,10, so the current node is off the tree.
         play({{10, 10}});
         e.Command_del_Click();
       },
       {"节点不存在"}},
      {"删除节点 on a node under the record's root",
       [&] {
         e.current_record_node = first_chain(1, 1);
         node(e.current_record_node).FF = 0;
         e.Command_del_Click();
         node(e.current_record_node).FF = -1;
       },
       {"基节点无法删除！"}},
      {"删除节点 answered No",
       [&] {
         play({{4, 4}, {16, 16}});
         // Answers are taken from this queue one per question. No leaves the node and its subtree
         // in place.
         messages.yes_no_answers = {false};
         e.Command_del_Click();
       },
       {"确实要删除当前节点和全部子孙节点么？"}},
      {"删除节点 answered Yes, then again on the freed node",
       [&] {
         // Yes removes the current node, 16,16, with its subtree. The second click on the same
         // current node then finds it gone.
         messages.yes_no_answers = {true};
         e.Command_del_Click();
         e.Command_del_Click();
       },
       {"确实要删除当前节点和全部子孙节点么？", "节点不存在"}},
      {"前移 on problem 1", [&] { e.Command_qianyi_Click(); }, {"第1题无法前移"}},
      {"上一 on problem 1", [&] { e.Command_pre_Click(); }, {"没有上一题"}},
      {"增加", [&] { e.Command_add_Click(); }, {"题目增加成功"}},
      {"前插", [&] { e.Command_ins_Click(); }, {"题目前插成功"}},
      {"前移", [&] { e.Command_qianyi_Click(); }, {"题目前移成功"}},
      {"删除 answered No",
       [&] {
         // Runs on the problem that 增加, 前插 and 前移 left current. No keeps it.
         messages.yes_no_answers = {false};
         e.Command_del_tm_Click();
       },
       {"确实要删除当前子题目么？"}},
      {"删除 answered Yes",
       [&] {
         messages.yes_no_answers = {true};
         e.Command_del_tm_Click();
       },
       {"确实要删除当前子题目么？", "删除成功"}},
      {"删除 and 加入节点 on the deleted problem",
       [&] {
         // The problem deleted in the step before is still current, so both the delete and the add
         // are refused with the same text.
         e.Command_del_tm_Click();
         play({{3, 3}});
         e.Command_jiaru_dsk_Click();
       },
       {"当前题目已经删除，请选择其它题目！", "当前题目已经删除，请选择其它题目！"}},
      {"新建文件 over the unsaved edits",
       [&] {
         messages.yes_no_answers = {false};
         e.Command_new_js_Click();
       },
       {"棋谱未保存，是否新建文件？"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Clears messages before each step so that only the step's own messages are compared.
    // SCOPED_TRACE names the step that failed.
    messages.shown.clear();
    step.act();
    EXPECT_EQ(messages.texts(), step.shown);
  }
  // After all the edits the record is still marked unsaved, -1, since the last step refused the
  // new file.
  EXPECT_EQ(tree().record_unsaved, -1);
}

TEST_F(RecordEditorEditsTest, AddedLinesJoinTheTreeWithTheCommentsOnTheFirstNewNode) {
  // Pre-stores two nodes, 4,4 with the comment "kept" and 16,16. The play below matches them and
  // goes on with a pass, written (0,0), and 3,3.
  add_line(1, {{4, 4, "kept"}, {16, 16, ""}});
  play({{4, 4}, {16, 16}, {0, 0}, {3, 3}});
  editor.Text_sm = "中文";
  editor.Text_EN = "English";
  messages.shown.clear();
  // Only the two unmatched moves are new, hence "2手". The box texts go onto the first new node,
  // the pass node 3, not onto the last one, and node 1 keeps its own comment.
  editor.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"成功保存2手新定式！"});
  EXPECT_EQ(record_tree_text(),
            "root top=4 problems= FF=-2 children=0\n"
            "-1\n"
            "  1 4,4 SM=\"kept\"\n"
            "    2 16,16\n"
            "      3 0,0 SM=\"中文\" SMEN=\"English\"\n"
            "        4 3,3\n");
  // The current node ends on the last new node, 3,3 (node 4).
  EXPECT_EQ(editor.current_record_node, 4);
  // The comment boxes are emptied after a successful add.
  EXPECT_TRUE(editor.Text_sm.empty() && editor.Text_EN.empty());
  EXPECT_EQ(tree().record_unsaved, -1);

  // A new continuation takes the next letter.
  play({{4, 4}, {10, 10}});
  // Adds 10,10 as the second continuation of node 1.
  editor.Command_jiaru_dsk_Click();
  // Back on 4,4, continuations are lettered in child order: 16,16 is A, so 10,10 is B.
  play({{4, 4}});
  EXPECT_EQ(texts_at(10, 10), (std::vector<test::PointLabel>{{10, 10, "B", rgb(255, 0, 0)}}));
}

TEST_F(RecordEditorEditsTest, AnAddThatCannotCompleteLeavesTheTreeAsItWas) {
  // A node with 30 continuations takes no 31st.
  for (std::int16_t x = 1; x <= 15; ++x)
    for (std::int16_t y = 1; y <= 2; ++y) add_line(1, {{x, y, ""}});
  // Snapshot of problem 1's root with 30 one-move children, 15 columns by 2 rows.
  const std::string thirty = record_tree_text();
  // 10,10 would be a 31st child of the root. The add is refused and the tree text stays identical.
  play({{10, 10}, {11, 11}});
  editor.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"该节点已有30个分支，不能再加入！"});
  EXPECT_EQ(record_tree_text(), thirty);

  // The store runs out after two of the four new nodes: they are freed again, and problem
  // root 10 (the allocator's -10) is never written.
  editor.Command_new_js_Click();
  add_line(1, {{4, 4, ""}});
  for (long n = 2; n <= kLastAllocatedNode; ++n) node(static_cast<std::int16_t>(n)).FF = 0;
  node(100).FF = kFreeRecordNode;
  node(200).FF = kFreeRecordNode;
  tree().first_free_candidate = 2;
  // 4,4 matches node 1. The four moves 5,5 to 8,8 would need four new nodes, so the add fails
  // after taking 100 and 200.
  play({{4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}});
  messages.shown.clear();
  editor.Command_jiaru_dsk_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"存贮区即将不足！"});
  // Node 1 gains no child, and nodes 100 and 200 go back to free with no children.
  EXPECT_EQ(node(1).child_count, 0);
  EXPECT_TRUE(node(100).is_free() && node(200).is_free());
  EXPECT_EQ(node(100).child_count, 0);
  EXPECT_TRUE(node(-10).is_free());
  EXPECT_EQ(node(-10).child_count, 0);
  // A failed add does not set the record to the unsaved state -1.
  EXPECT_NE(tree().record_unsaved, -1);
}

TEST_F(RecordEditorEditsTest, DeletingALargeSubtreeSavesAFileThatLoads) {
  // 1,500 nodes below the first move: a main line with a side move at every step.
  std::vector<test::LineMove> line = {{1, 1, ""}};
  // 750 more moves on row 2. The column cycles from 2 to 18 (2 + i % 17), so the first of them is
  // 2,2.
  for (int i = 0; i < 750; ++i) line.push_back({static_cast<std::int16_t>(2 + i % 17), 2, ""});
  add_line(1, line);
  std::int16_t at = first_chain(1, 1);
  // For each of the 750 main-line nodes below 1,1, links in a hand-built side child at 19,19. That
  // gives 1,500 nodes under the first move.
  for (int i = 0; i < 750; ++i) {
    at = node(at).children[1];
    const std::int16_t side = alloc_tree_node();
    node(side).FF = at;
    node(side).ZX = 19;
    node(side).ZY = 19;
    append_child(at, side);
  }
  // A second line under 1,1: its 3,3 node becomes the second child of the first move.
  add_line(1, {{1, 1, ""}, {3, 3, "stays"}});
  // Reaches the first main-line node, 2,2. Answering Yes deletes it with its 1,499 descendants.
  play({{1, 1}, {2, 2}});
  messages.yes_no_answers = {true};
  editor.Command_del_Click();

  const std::int16_t first = first_chain(1, 1);
  // Only the 3,3 line is left under the first move.
  ASSERT_EQ(node(first).child_count, 1);
  const std::int16_t stays = node(first).children[1];
  // Every freed node up to the highest number has its child count reset to 0.
  for (long n = 1; n <= tree().record_top_node; ++n)
    if (node(static_cast<std::int16_t>(n)).is_free()) {
      EXPECT_EQ(node(static_cast<std::int16_t>(n)).child_count, 0) << n;
    }
  save_and_load();
  // Node numbers survive the save. The 3,3 node keeps the number it had before, and it is the
  // highest one in use.
  EXPECT_EQ(record_tree_text(), "root top=" + std::to_string(stays) +
                                    " problems=-1 FF=-2 children=0\n-1\n  1 1,1\n    " + std::to_string(stays) +
                                    " 3,3 SM=\"stays\"\n");
}

TEST_F(RecordEditorEditsTest, InsertingAProblemShiftsTheLaterOnesIntactThroughASave) {
  // Gives each of problems 1 to 4 one line and a distinct BZ, so that each one can be told apart
  // after the shift.
  for (std::int16_t k = 1; k <= 4; ++k) {
    add_line(k, {{k, k, "line " + std::to_string(k)}});
    node(static_cast<std::int16_t>(-k)).BZ = k;
  }
  tree().current_problem = 2;
  // Inserts an empty problem before problem 2.
  editor.Command_ins_Click();
  EXPECT_EQ(tree().current_problem, 2);
  EXPECT_EQ(editor.Text_tm, "2");
  EXPECT_EQ(editor.current_record_node, -2) << "a new game on the new, empty problem";
  // After the round trip, the old problems 2 to 4 sit at -3 to -5 with their BZ and lines intact.
  // The empty -2 is missing from the problems= list.
  save_and_load();
  EXPECT_EQ(record_tree_text(),
            "root top=4 problems=-1,-3,-4,-5 FF=-2 children=0\n"
            "-1 BZ=1\n  1 1,1 SM=\"line 1\"\n"
            "-2\n"
            "-3 BZ=2\n  2 2,2 SM=\"line 2\"\n"
            "-4 BZ=3\n  3 3,3 SM=\"line 3\"\n"
            "-5 BZ=4\n  4 4,4 SM=\"line 4\"\n");

  // With problem 40 in use nothing may be pushed out.
  add_line(40, {{9, 9, "last"}});
  // Problem 40 now holds a line, so an insertion would push it out. It is refused, and the tree
  // text is unchanged.
  const std::string before = record_tree_text();
  editor.Command_ins_Click();
  EXPECT_EQ(messages.texts().back(), "题目不能超过40题");
  EXPECT_EQ(record_tree_text(), before);
}

TEST_F(RecordEditorEditsTest, MovingAProblemForwardSwapsItWithItsNeighbour) {
  add_line(4, {{4, 4, "four"}});
  add_line(5, {{5, 5, "five"}, {6, 6, ""}});
  // Puts BZ and SM on problem 5's root so that the root's fields can be seen moving with it.
  node(-5).BZ = 1;
  node(-5).SM = "problem five";
  tree().current_problem = 5;
  // Swaps problem 5 with problem 4. The current problem follows it to 4.
  editor.Command_qianyi_Click();
  EXPECT_EQ(tree().current_problem, 4);
  EXPECT_EQ(editor.Text_tm, "4");
  save_and_load();
  // The move nodes keep their numbers: the "five" line (2, 3) now hangs under -4 with problem
  // five's root fields, and node 1 hangs under -5.
  EXPECT_EQ(record_tree_text(),
            "root top=3 problems=-4,-5 FF=-2 children=0\n"
            "-1\n"
            "-4 SM=\"problem five\" BZ=1\n  2 5,5 SM=\"five\"\n    3 6,6\n"
            "-5\n  1 4,4 SM=\"four\"\n");
}

TEST_F(RecordEditorEditsTest, ADeletedProblemShowsEmptyRefusesEditsAndItsNumberIsReused) {
  // Each problem k gets one move at k,k, stored as node k.
  for (std::int16_t k = 1; k <= 5; ++k) add_line(k, {{k, k, ""}});
  tree().current_problem = 3;
  messages.yes_no_answers = {true};
  // Yes frees root -3 and empties its children. The current problem stays 3.
  editor.Command_del_tm_Click();
  EXPECT_TRUE(node(-3).is_free());
  EXPECT_EQ(node(-3).child_count, 0);
  EXPECT_EQ(tree().current_problem, 3);

  // Its old node goes to a line of another problem; the deleted problem does not reach it.
  add_line(1, {{1, 1, ""}, {3, 3, "reused"}});
  // On the deleted problem even the empty board is off the tree, and nothing is drawn.
  play({});
  EXPECT_EQ(editor.current_record_node, kOffTree);
  EXPECT_TRUE(all_texts().empty());
  play({{3, 3}});
  messages.shown.clear();
  // Both commands are refused on the deleted problem, each with its own message.
  editor.Command_bzjs_Click();
  editor.Command_xiug_Click();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"当前题目已经删除，请选择其它题目！", "节点没有保存"}));

  // 下一 skips the deleted problem 3. Two more clicks go 4 to 5 to 1.
  editor.Command_next_Click();
  EXPECT_EQ(tree().current_problem, 4);
  editor.Command_next_Click();
  editor.Command_next_Click();
  EXPECT_EQ(tree().current_problem, 1) << "past the last problem in use";
  // 增加 takes the freed number 3 and sets its root's FF to 0 again. 上一 then goes from 3 to 2.
  editor.Command_add_Click();
  EXPECT_EQ(tree().current_problem, 3);
  EXPECT_EQ(node(-3).FF, 0);
  editor.Command_pre_Click();
  EXPECT_EQ(tree().current_problem, 2);
}

TEST_F(RecordEditorEditsTest, LabelsAreStoredColumnByColumnAndAppendedToTheNodesLabels) {
  // Moves alternate colours, so 3,3, 4,3 and 5,3 are black and form one string.
  add_line(1, {{3, 3, ""}, {10, 10, ""}, {4, 3, ""}, {11, 11, ""}, {5, 3, ""}});
  play({{3, 3}, {10, 10}, {4, 3}, {11, 11}, {5, 3}});
  // The node of the last move, 5,3, on which the labels are stored.
  const std::int16_t reached = editor.current_record_node;

  // Labels are only pending until 保存字符 stores them. They go in by point, as XXYY plus the text
  // plus ':', ordered by x: 3,16 gives "0316a:" and comes before 16,3's "1603△:", although 16,3
  // was clicked first.
  right_click(16, 3);
  editor.popmenu_zfts_Click("△");
  right_click(3, 16);
  editor.popmenu_zfaa_Click("a");
  EXPECT_EQ(texts_at(3, 16), (std::vector<test::PointLabel>{{3, 16, "a", rgb(255, 0, 0)}})) << "drawn at once";
  editor.Command_bczf_Click();
  EXPECT_EQ(node(reached).ZF, "0316a:1603△:");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"成功"});

  // A mark on a stone marks its string: black 3,3 4,3 5,3.
  right_click(4, 3);
  editor.popmenu_zfts_Click("☆");
  editor.Command_bczf_Click();
  EXPECT_EQ(node(reached).ZF, "0316a:1603△:0303☆:0403☆:0503☆:") << "a second store appends";

  // 清除字符 empties the node's label string. A store with nothing pending leaves it empty.
  editor.Command_qxzf_Click();
  EXPECT_TRUE(node(reached).ZF.empty());
  editor.Command_bczf_Click();
  EXPECT_TRUE(node(reached).ZF.empty());
  EXPECT_EQ(tree().record_unsaved, -1);

  // Off the tree and on the record's root the label buttons do nothing.
  play({{10, 10}});
  messages.shown.clear();
  right_click(1, 1);
  editor.popmenu_zfaa_Click("b");
  editor.Command_bczf_Click();
  editor.Command_qxzf_Click();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(editor.pending_labels[1][1], "b") << "kept for the next node stored";
}

TEST_F(RecordEditorEditsTest, NumberingRestartsOnlyOnBranchNodesAndSetupStonesReplay) {
  // The two lines share 3,3 and 4,4. 4,4 has two continuations, while 3,3 has only one.
  add_line(1, {{3, 3, ""}, {4, 4, ""}, {5, 5, ""}});
  add_line(1, {{3, 3, ""}, {4, 4, ""}, {6, 6, ""}});
  play({{3, 3}});
  // On 3,3, a one-child node, the restart is refused with an error icon. On 4,4 it is set, and
  // then cleared by 取消.
  editor.Command_zxss_Click();
  EXPECT_EQ(node(editor.current_record_node).XS, 0);
  play({{3, 3}, {4, 4}});
  editor.Command_zxss_Click();
  EXPECT_EQ(node(editor.current_record_node).XS, 1);
  editor.Command_qxss_Click();
  EXPECT_EQ(node(editor.current_record_node).XS, 0);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"分支节点才能设置", "成功", "成功"}));
  EXPECT_EQ(messages.shown.front().icon, MessageIcon::error);

  // The setup count is what the board holds, whether or not it is a line of the tree.
  messages.shown.clear();
  // The board holds five moves, the last two off the tree. 摆子结束 stores 5 on root -1 anyway.
  play({{3, 3}, {4, 4}, {5, 5}, {1, 1}, {2, 2}});
  editor.Command_bzjs_Click();
  EXPECT_EQ(node(-1).BZ, 5);
  // On the empty board BZ stays 5. Across the calls since the clear, only one reminder is shown.
  play({});
  editor.Command_bzjs_Click();
  editor.Command_bzqx_Click();
  EXPECT_EQ(node(-1).BZ, 5) << "nothing on an empty board";
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"提醒：摆子结束前不应该有分支"});

  // The replay follows first children: 3,3, 4,4 and 5,5 end the chain, so it stops after three of
  // the five. 4,4, the second move, is white.
  editor.Command_dbz_Click();
  EXPECT_EQ(moves(), 3) << "the first-child chain ends after three moves";
  EXPECT_EQ(editor.current_record_node, first_chain(1, 3));
  EXPECT_EQ(board_state().board_cells[editor.editor_slot()][4][4].colour, kWhite);
  // 摆子取消 sets BZ back to 0.
  editor.Command_bzqx_Click();
  EXPECT_EQ(node(-1).BZ, 0);
  EXPECT_EQ(messages.texts().back(), "提醒：摆子标记已经取消");
}

TEST_F(RecordEditorEditsTest, CommentsAreStoredOnTheNodeReachedAndPhrasesGoWhereTheMenuSays) {
  add_line(1, {{4, 4, ""}});
  // With the board empty, 修改节点 writes both boxes onto problem root -1.
  editor.Text_sm = "黑先活";
  editor.Text_EN = "Black to live";
  editor.Command_xiug_Click();
  EXPECT_EQ(node(-1).SM, "黑先活") << "the empty board stores the problem's text";
  EXPECT_EQ(node(-1).SMEN, "Black to live");
  // 16,16 is not a stored continuation, so there is no node to write to.
  play({{16, 16}});
  editor.Command_xiug_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"节点没有保存"});

  struct Case {
    PopupPhrase phrase;
    // Where the popup menu was opened. The written value is the box and text actually inserted,
    // with {} meaning nothing.
    std::int16_t target;
    CommentInsertion written;
  };
  // The target can be overridden or refused: kill goes to the English box even when opened on the
  // Chinese box, kill_help opened on the board still writes to the English box, and right_mistake
  // and white_better on the board insert nothing.
  const std::vector<Case> cases = {
      {PopupPhrase::right_mistake, kPopupChineseBox, {kPopupChineseBox, "A=正确\r\nB=错误\r\n"}},
      {PopupPhrase::right_mistake, kPopupEnglishBox, {kPopupEnglishBox, "A=Right\r\nB=Mistake\r\n"}},
      {PopupPhrase::right_mistake, kPopupBoard, {}},
      {PopupPhrase::black_better, kPopupChineseBox, {kPopupChineseBox, "黑有利\r\n"}},
      {PopupPhrase::white_better, kPopupEnglishBox, {kPopupEnglishBox, "White has the advantage of Black.\r\n"}},
      {PopupPhrase::white_better, kPopupBoard, {}},
      {PopupPhrase::kill, kPopupChineseBox, {kPopupEnglishBox, "kill ☆☆☆\r\n"}},
      {PopupPhrase::kill_help, kPopupBoard, {kPopupEnglishBox, "kill ☆☆☆  help △△△ \r\n"}},
      {PopupPhrase::bad_shape, kPopupEnglishBox, {kPopupEnglishBox, "gukei (bad shape)愚型\r\n"}},
  };
  for (const Case& c : cases) EXPECT_EQ(phrase_insertion(c.phrase, c.target), c.written);

  // With the popup on the English box, the label menus return a text insertion instead of placing
  // a label. A letter is inserted once, while a symbol is tripled.
  editor.popup_target = kPopupEnglishBox;
  EXPECT_EQ(editor.popmenu_zfaa_Click("q"), (CommentInsertion{kPopupEnglishBox, "q"}));
  EXPECT_EQ(editor.popmenu_zfts_Click("◎"), (CommentInsertion{kPopupEnglishBox, "◎◎◎"}));
}

}  // namespace
}  // namespace orv
