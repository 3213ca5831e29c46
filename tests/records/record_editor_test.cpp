// The record editor's board and node display, driven through its handlers on a plain
// drawing surface.

#include "records/record_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/board_clipboard.h"
#include "board/board_state.h"
#include "records/record_tree.h"
#include "tests/records/record_editor_fixture.h"
#include "tests/records/record_tree_text.h"
#include "tests/support/board_picture.h"

namespace orv {
namespace {

using BoardText = test::PointLabel;
using test::kBoardWindowCell;
using test::RecordEditorTest;

// Label ink colours the tests expect: red on empty points, white ink on black stones, and black
// ink on white stones.
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kWhiteInk = rgb(255, 255, 255);
constexpr Rgb kBlackInk = rgb(0, 0, 0);
// Default-built as (0,0), which play() turns into the PASS button.
constexpr PointXY kPass{};
// The text shown when a take-back would leave nothing to take back.
const std::string kNothingToTakeBack = "局面无棋可悔！按新局！";

TEST_F(RecordEditorTest, OpeningStartsANewEmptyRecordInPlaceOfTheOneHeld) {
  // Gives the record content in problem 2 and marks it unsaved, so the test can see the new editor
  // discard both.
  test::add_line(2, {{4, 4, "old"}, {16, 16, ""}});
  RecordTreeState& s = record_tree_state();
  s.current_problem = 2;
  s.record_unsaved = -1;  // the last editor closed over unsaved edits, after asking

  // A separate surface lets the reopened editor's drawing be checked apart from the fixture's.
  DrawingSurface other_surface;
  RecordEditor reopened(other_surface, [] {});
  reopened.Form_Load();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"新建成功"});
  // Both instances return the same slot, so the reopened editor's board state is the one the
  // checks read.
  EXPECT_EQ(reopened.editor_slot(), editor.editor_slot()) << "the class keeps its slot";
  // The held record is replaced by one empty problem, -1, and the current problem goes back to 1.
  EXPECT_EQ(test::record_tree_text(), "root top=2 problems= FF=-2 children=0\n-1\n");
  EXPECT_EQ(s.current_problem, 1);
  EXPECT_EQ(s.record_is_new, -1);
  EXPECT_EQ(s.record_unsaved, 0);
  EXPECT_EQ(reopened.Text_tm, "1");
  EXPECT_EQ(reopened.Text_dqss, "0");
  EXPECT_EQ(reopened.current_record_node, -1);
  EXPECT_EQ(board_clipboard().board_window_loaded, -1);
  EXPECT_TRUE(test::shows_empty_board(other_surface));
}

TEST_F(RecordEditorTest, ContinuationsAreLetteredOnDiscsAndAPassTakesItsLetterUnseen) {
  // Under problem 1 the continuations are 4,4 (A), a pass (B), and 16,16 (C), which has two
  // continuations of its own. The pass's letter is used but not drawn.
  test::add_line(1, {{4, 4, ""}});
  test::add_line(1, {{0, 0, ""}});
  test::add_line(1, {{16, 16, ""}, {3, 3, ""}});
  test::add_line(1, {{16, 16, ""}, {17, 3, ""}});
  record_tree_state().record_tree[-1].SM = "黑先";
  record_tree_state().record_tree[-1].SMEN = "Black to play";
  // Redraws from the empty board, with the current node on root -1.
  editor.Command_new_Click();

  EXPECT_EQ(editor.current_record_node, -1);
  EXPECT_EQ(all_texts(), (std::vector<BoardText>{{4, 4, "A", kRed}, {16, 16, "C", kRed}}));
  const std::int32_t child_disc = 90;  // 0.3 cell
  // 4,4 ends its line and 16,16 goes on, and the test expects green and yellow discs for them
  // respectively.
  EXPECT_EQ(discs_at(4, 4, child_disc), std::vector<Rgb>{rgb(0, 255, 0)});
  EXPECT_EQ(discs_at(16, 16, child_disc), std::vector<Rgb>{rgb(255, 255, 0)});
  EXPECT_EQ(editor.Text_sm, "黑先") << "the problem's text at the empty board";
  EXPECT_EQ(editor.Text_EN, "Black to play");

  // After 16,16 the counter shows 1, its two continuations are lettered A and B, and the black
  // stone carries a white "1".
  play({{16, 16}});
  EXPECT_EQ(editor.Text_dqss, "1");
  EXPECT_EQ(all_texts(), (std::vector<BoardText>{{3, 3, "A", kRed}, {17, 3, "B", kRed}, {16, 16, "1", kWhiteInk}}));
  EXPECT_EQ(discs_at(16, 16, 60), std::vector<Rgb>{kRed}) << "the last move's dot";

  // Off the tree: the stones and the last move only.
  play({{16, 16}, {10, 10}});
  EXPECT_EQ(editor.current_record_node, kOffTree);
  EXPECT_TRUE(all_texts().empty());
  EXPECT_TRUE(editor.Text_sm.empty() && editor.Text_EN.empty() && editor.current_labels.empty());
  EXPECT_EQ(discs_at(10, 10, 60), std::vector<Rgb>{kRed});
  // Back onto the tree, the display returns.
  editor.Command_huiqi_Click();
  EXPECT_EQ(editor.current_record_node, record_tree_state().record_tree[-1].children[3]);
}

TEST_F(RecordEditorTest, AProblemWithSetupStonesOpensOnItsPositionWithItsText) {
  // Problem 2 as an import leaves it: black (4,4), white (4,16), black (16,16) set up, the
  // problem's text on its root, then the answer.
  test::add_line(1, {{10, 10, ""}});
  // Both answers share the first three moves, which BZ = 3 below turns into the setup.
  test::add_line(2, {{4, 4, ""}, {4, 16, ""}, {16, 16, ""}, {17, 17, "right"}});
  test::add_line(2, {{4, 4, ""}, {4, 16, ""}, {16, 16, ""}, {3, 3, "wrong"}});
  RecordTreeState& s = record_tree_state();
  s.record_tree[-2].BZ = 3;
  s.record_tree[-2].SM = "白先活";
  s.record_tree[-2].SMEN = "White to live";
  const std::int16_t slot = editor.editor_slot();
  // The setup position: three stones, the answers lettered A and B in child order, and the
  // problem's texts in the boxes.
  const auto expect_setup_shown = [&] {
    EXPECT_EQ(moves(), 3);
    EXPECT_EQ(board_state().board_cells[slot][4][4].colour, kBlack);
    EXPECT_EQ(board_state().board_cells[slot][4][16].colour, kWhite);
    EXPECT_EQ(board_state().board_cells[slot][16][16].colour, kBlack);
    EXPECT_EQ(all_texts(), (std::vector<BoardText>{{17, 17, "A", kRed}, {3, 3, "B", kRed}}))
        << "the answers lettered, the setup stones without numbers";
    EXPECT_EQ(editor.Text_sm, "白先活");
    EXPECT_EQ(editor.Text_EN, "White to live");
  };

  // Moving to problem 2 opens directly on its setup position.
  editor.Command_next_Click();  // to problem 2
  EXPECT_EQ(s.current_problem, 2);
  expect_setup_shown();
  editor.Command_new_Click();  // the take-backs' empty board: the first setup move lettered
  EXPECT_EQ(all_texts(), (std::vector<BoardText>{{4, 4, "A", kRed}}));
  EXPECT_EQ(editor.Text_sm, "白先活");
  editor.show_problem_start();  // 新局
  expect_setup_shown();

  // The answer shows its own text and the first number; back at the setup, the problem's.
  editor.Form_MouseDown(17 * kBoardWindowCell, 17 * kBoardWindowCell);
  EXPECT_EQ(editor.Text_sm, "right");
  EXPECT_EQ(texts_at(17, 17), (std::vector<BoardText>{{17, 17, "1", kBlackInk}}));
  editor.Command_huiqi_Click();
  expect_setup_shown();

  // 修改节点 on the setup position stores the problem's text, not the last setup move's.
  editor.Text_sm = "白先做活";
  editor.Command_xiug_Click();
  EXPECT_EQ(s.record_tree[-2].SM, "白先做活");
  EXPECT_EQ(s.record_tree[-2].SMEN, "White to live");
  // The third setup node's own comment stays empty.
  EXPECT_EQ(s.record_tree[s.record_tree[s.record_tree[-2].children[1]].children[1]].SM, "");

  // Without a setup count the problem opens on the empty board.
  editor.Command_bzqx_Click();
  editor.show_problem_start();
  EXPECT_EQ(moves(), 0);
  EXPECT_EQ(all_texts(), (std::vector<BoardText>{{4, 4, "A", kRed}}));
  EXPECT_EQ(editor.Text_sm, "白先做活");
}

// On the setup position the boxes keep the problem's text, and the last
// setup move's own comment shows, and is edited, in boxes of its own: nothing stored on
// that move is hidden (the study view shows it too).
TEST_F(RecordEditorTest, TheLastSetupMovesOwnCommentShowsBesideTheProblemText) {
  // Comments are on the second and third setup moves, and on the answer.
  test::add_line(1, {{4, 4, ""}, {4, 16, "第二子"}, {16, 16, "黑三"}, {17, 17, "right"}});
  RecordTreeState& s = record_tree_state();
  const std::int16_t first = s.record_tree[-1].children[1];
  const std::int16_t second = s.record_tree[first].children[1];
  const std::int16_t third = s.record_tree[second].children[1];
  s.record_tree[-1].BZ = 3;
  s.record_tree[-1].SM = "白先活";
  s.record_tree[-1].SMEN = "White to live";
  s.record_tree[third].SMEN = "Black three";

  // On the setup position, the third setup move's comments fill the extra _bz boxes, while the
  // main boxes hold the problem's text.
  editor.show_problem_start();
  ASSERT_EQ(moves(), 3);
  EXPECT_TRUE(editor.setup_comment_shown);
  EXPECT_EQ(editor.Text_sm, "白先活");
  EXPECT_EQ(editor.Text_EN, "White to live");
  EXPECT_EQ(editor.Text_sm_bz, "黑三");
  EXPECT_EQ(editor.Text_EN_bz, "Black three");

  // 修改节点 stores both: the problem's text on its root, the move's own on the move.
  editor.Text_sm = "白先做活";
  // Emptying the English box of the setup move stores an empty text on that move.
  editor.Text_sm_bz = "黑三手";
  editor.Text_EN_bz = "";
  editor.Command_xiug_Click();
  EXPECT_EQ(s.record_tree[-1].SM, "白先做活");
  EXPECT_EQ(s.record_tree[-1].SMEN, "White to live");
  EXPECT_EQ(s.record_tree[third].SM, "黑三手");
  EXPECT_EQ(s.record_tree[third].SMEN, "");
  EXPECT_EQ(s.record_unsaved, -1);

  // Elsewhere a node shows its own comments alone, and the boxes of the setup move are
  // gone: an earlier setup move, the answer, the empty board.
  editor.Command_huiqi_Click();
  EXPECT_FALSE(editor.setup_comment_shown);
  EXPECT_EQ(editor.Text_sm, "第二子");
  EXPECT_EQ(editor.Text_sm_bz, "");
  editor.show_problem_start();
  editor.Form_MouseDown(17 * kBoardWindowCell, 17 * kBoardWindowCell);
  EXPECT_FALSE(editor.setup_comment_shown);
  EXPECT_EQ(editor.Text_sm, "right");
  editor.Command_huiqi_Click();
  EXPECT_TRUE(editor.setup_comment_shown);
  EXPECT_EQ(editor.Text_sm_bz, "黑三手");
  // The empty board shows the problem's text without the setup boxes.
  editor.Command_new_Click();
  EXPECT_FALSE(editor.setup_comment_shown);
  EXPECT_EQ(editor.Text_sm, "白先做活");

  // Off the setup position 修改节点 stores the node's own comments, as before.
  editor.show_problem_start();
  editor.Command_huiqi_Click();
  editor.Text_sm = "第二手";
  editor.Command_xiug_Click();
  EXPECT_EQ(s.record_tree[second].SM, "第二手");
  EXPECT_EQ(s.record_tree[third].SM, "黑三手");
  EXPECT_EQ(s.record_tree[-1].SM, "白先做活");
}

// The setup stones carry no last-move mark until a move is played.
TEST_F(RecordEditorTest, SetupStonesCarryNoLastMarkUntilAMoveIsPlayed) {
  // Three setup moves followed by one answer, 17,17.
  test::add_line(1, {{4, 4, ""}, {4, 16, ""}, {16, 16, ""}, {17, 17, ""}});
  record_tree_state().record_tree[-1].BZ = 3;
  // The last-move mark is a red filled disc of 0.2 cell, rounded to whole twips.
  const std::int32_t mark = static_cast<std::int32_t>(std::lround(0.2 * kBoardWindowCell));
  const auto marked = [&](int x, int y) {
    const std::vector<Rgb> discs = discs_at(x, y, mark);
    return std::count(discs.begin(), discs.end(), kRed) > 0;
  };

  editor.show_problem_start();
  ASSERT_EQ(moves(), 3);
  EXPECT_FALSE(marked(16, 16)) << "a black setup stone with White to play";
  editor.Form_MouseDown(17 * kBoardWindowCell, 17 * kBoardWindowCell);
  EXPECT_TRUE(marked(17, 17));
  editor.Command_huiqi_Click();
  EXPECT_FALSE(marked(16, 16));
  // Two take-backs leave two setup stones, and 4,16 is not marked.
  editor.Command_huiqi_Click();
  EXPECT_FALSE(marked(4, 16));
  editor.Command_dbz_Click();
  EXPECT_FALSE(marked(16, 16));

  // Without a setup count every move is marked, the same stones too.
  editor.Command_bzqx_Click();
  editor.Command_dbz_Click();  // nothing to replay
  editor.show_problem_start();
  // With no setup count, the first move, 4,4, is marked.
  editor.Form_MouseDown(4 * kBoardWindowCell, 4 * kBoardWindowCell);
  EXPECT_TRUE(marked(4, 4));
}

TEST_F(RecordEditorTest, LabelsShowInTheInkThatStandsOutAndKeepMoveNumbersOff) {
  test::add_line(1, {{4, 4, ""}, {5, 5, ""}});
  RecordTreeState& s = record_tree_state();
  const std::int16_t second = s.record_tree[s.record_tree[-1].children[1]].children[1];
  // Four entries, the last one at 9999, which is not a board point. It is dropped with no message.
  s.record_tree[second].ZF = "0404a:0505△:0303b:9999x:";
  play({{4, 4}, {5, 5}});

  EXPECT_EQ(editor.current_labels, "0404a:0505△:0303b:9999x:");
  // A label replaces the move number. It is drawn in white ink on black 4,4 and in black ink on
  // white 5,5. On the empty point 3,3 it is red.
  EXPECT_EQ(texts_at(4, 4), (std::vector<BoardText>{{4, 4, "a", kWhiteInk}})) << "no number under a label";
  EXPECT_EQ(texts_at(5, 5), (std::vector<BoardText>{{5, 5, "△", kBlackInk}}));
  EXPECT_EQ(texts_at(3, 3), (std::vector<BoardText>{{3, 3, "b", kRed}}));
  EXPECT_EQ(discs_at(3, 3, 75), std::vector<Rgb>{rgb(192, 255, 255)}) << "a light disc under it";
  EXPECT_TRUE(messages.shown.empty()) << "a bad entry costs only its own label";
}

TEST_F(RecordEditorTest, MoveNumbersFollowTheSetupCountAndTheRestarts) {
  // Problem 1: three setup moves, then a branch node with XS that restarts the numbering.
  const std::vector<test::LineMove> main_line = {{3, 3, ""}, {4, 4, ""}, {5, 5, ""}, {6, 6, ""},
                                                 {7, 7, ""}, {8, 8, ""}, {9, 9, ""}};
  // Three lines share 3,3 to 5,5. The third continues with a pass, then 15,15. 7,7 has two
  // continuations, 8,8 and 12,12.
  test::add_line(1, main_line);
  test::add_line(1, {{3, 3, ""}, {4, 4, ""}, {5, 5, ""}, {6, 6, ""}, {7, 7, ""}, {12, 12, ""}});
  test::add_line(1, {{3, 3, ""}, {4, 4, ""}, {5, 5, ""}, {0, 0, ""}, {15, 15, ""}});
  RecordTreeState& s = record_tree_state();
  s.record_tree[-1].BZ = 3;
  struct Case {
    const char* name;
    std::int16_t xs_node_depth;  // the node at this depth restarts the numbering; 0 none
    std::vector<PointXY> moves;
    std::vector<BoardText> numbers;  // the texts on the move points, in move order
  };
  const std::vector<Case> cases = {
      {"setup moves carry no number", 0,
       {{3, 3}, {4, 4}, {5, 5}, {6, 6}},
       {{6, 6, "1", kBlackInk}}},
      {"a restart counts again from the move after it", 5,
       {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}},
       {{8, 8, "1", kBlackInk}, {9, 9, "2", kWhiteInk}}},
      {"passes count but show nothing", 0,
       {{3, 3}, {4, 4}, {5, 5}, kPass, {15, 15}},
       {{15, 15, "2", kWhiteInk}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears every XS so that each case starts without a restart.
    for (long n = 1; n <= s.record_top_node; ++n) s.record_tree[n].XS = 0;
    std::int16_t node = -1;
    // Follows first children down from -1. Depth 5 reaches 7,7, whose next move, 8,8, is numbered
    // 1.
    for (int depth = 1; depth <= c.xs_node_depth; ++depth) node = s.record_tree[node].children[1];
    if (c.xs_node_depth > 0) s.record_tree[node].XS = 1;
    // Resets the restart flag so that a restart from the previous case does not carry into this
    // one.
    editor.numbering_restarted = 0;
    play(c.moves);
    std::vector<BoardText> shown;
    for (const PointXY& m : c.moves)
      for (const BoardText& t : texts_at(m.x, m.y)) shown.push_back(t);
    // Worked example: with 3 setup moves, 6,6 is White's move 4 and is numbered 1. In the pass
    // case, Black's 15,15 is move 5 and is numbered 2 in white ink.
    EXPECT_EQ(shown, c.numbers);
  }
}

TEST_F(RecordEditorTest, PassingAnotherBranchNodeReturnsToTheProblemsBase) {
  test::add_line(1, {{3, 3, ""}, {4, 4, ""}, {5, 5, ""}, {6, 6, ""}});
  test::add_line(1, {{3, 3, ""}, {4, 4, ""}, {5, 5, ""}, {7, 7, ""}});
  // 3,3 now has two continuations, 4,4 and 10,10, which makes it a branch node for XS.
  test::add_line(1, {{3, 3, ""}, {10, 10, ""}});
  RecordTreeState& s = record_tree_state();
  const std::int16_t first = s.record_tree[-1].children[1];
  s.record_tree[first].XS = 1;  // a branch node: 4,4 and 10,10
  // 4,4 has one child, so the restart holds through 5,5, which is numbered 2.
  play({{3, 3}, {4, 4}, {5, 5}});
  EXPECT_EQ(texts_at(4, 4), (std::vector<BoardText>{{4, 4, "1", kBlackInk}}));
  EXPECT_EQ(texts_at(5, 5), (std::vector<BoardText>{{5, 5, "2", kWhiteInk}})) << "a one-child node keeps the restart";
  EXPECT_EQ(editor.numbering_restarted, -1);
  // 5,5 has two continuations (6,6 and 7,7). Passing it drops the restart, so 6,6 shows its count
  // of 4 from the problem's base.
  play({{3, 3}, {4, 4}, {5, 5}, {6, 6}});
  EXPECT_EQ(texts_at(6, 6), (std::vector<BoardText>{{6, 6, "4", kBlackInk}})) << "5,5 has two continuations";
}

TEST_F(RecordEditorTest, TakeBacksKeepTheRightMovesOrRefuse) {
  const std::vector<PointXY> six = {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}};
  struct Case {
    const char* name;
    std::vector<PointXY> before;
    // Each case picks which take-back handler to run.
    void (RecordEditor::*command)();
    std::string list_text;
    long moves_after;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"悔期 keeps all but the last", six, &RecordEditor::Command_huiqi_Click, "", 5, {}},
      {"悔期 on one move empties the board", {{3, 3}}, &RecordEditor::Command_huiqi_Click, "", 0, {}},
      {"悔期 on an empty board", {}, &RecordEditor::Command_huiqi_Click, "", 0, {}},
      {"回退到 5 of 6", six, &RecordEditor::Command_back_dao_Click, "5", 5, {}},
      {"回退到 5 of 5", {six.begin(), six.begin() + 5}, &RecordEditor::Command_back_dao_Click, "5", 5,
       {kNothingToTakeBack}},
      {"回退到 0 empties the board", six, &RecordEditor::Command_back_dao_Click, "0", 0, {}},
      {"回退到 below 0 empties the board", six, &RecordEditor::Command_back_dao_Click, "-4", 0, {}},
      {"回退前 2 of 6", six, &RecordEditor::Command_back_qian_Click, "2", 4, {}},
      {"回退前 5 of 5 never empties the board", {six.begin(), six.begin() + 5},
       &RecordEditor::Command_back_qian_Click, "5", 5, {kNothingToTakeBack}},
      {"回退前 0", six, &RecordEditor::Command_back_qian_Click, "0", 6, {kNothingToTakeBack}},
      {"回退前 below 0", six, &RecordEditor::Command_back_qian_Click, "-3", 6, {kNothingToTakeBack}},
      {"a list text that is no number", six, &RecordEditor::Command_back_dao_Click, "five", 6,
       {"Type mismatch: \"five\" is no number"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.before);
    messages.shown.clear();
    // Both lists get the same text, so either command reads it.
    editor.Combo_back_dao = editor.Combo_back_qian = c.list_text;
    (editor.*c.command)();
    EXPECT_EQ(messages.texts(), c.shown);
    ASSERT_EQ(moves(), c.moves_after);
    // Every surviving move keeps its colour: even indexes are black, odd ones white.
    for (long i = 0; i < c.moves_after; ++i)
      EXPECT_EQ(board_state().board_cells[editor.editor_slot()][six[i].x][six[i].y].colour,
                i % 2 == 0 ? kBlack : kWhite);
    EXPECT_EQ(editor.Text_dqss, std::to_string(c.moves_after));
    // The last-move dot is checked only when moves remain and no message interrupted the
    // take-back.
    if (c.moves_after > 0 && c.shown.empty()) {
      const PointXY last = six[c.moves_after - 1];
      EXPECT_EQ(discs_at(last.x, last.y, 60), std::vector<Rgb>{kRed});
    }
  }
  // Every "nothing to take back" message carries the error icon.
  for (const test::ShownMessage& m : messages.shown)
    if (m.text == kNothingToTakeBack) {
      EXPECT_EQ(m.icon, MessageIcon::error);
    }
}

TEST_F(RecordEditorTest, TakingBackALongLineReplaysItAndAPassLastShowsItsMessage) {
  // 600 moves: stones on the left half, then passes.
  std::vector<PointXY> line;
  // 8 columns by 19 rows give 152 stones. line.resize pads the line with passes up to 600 moves.
  for (std::int16_t x = 1; x <= 8; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) line.push_back({x, y});
  const std::size_t stones = line.size();
  line.resize(600, kPass);
  play({});
  for (const PointXY& m : line) {
    if (m.x == 0)
      editor.Command_pass_Click();
    else
      editor.Form_MouseDown(m.x * kBoardWindowCell, m.y * kBoardWindowCell);
  }
  ASSERT_EQ(moves(), 600);
  messages.shown.clear();
  // Taking back move 600 leaves move 599, an odd move and so Black's, which is a pass, and the
  // editor announces it.
  editor.Command_huiqi_Click();
  EXPECT_EQ(moves(), 599);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"黑方pass！"}) << "move 599 is Black's pass";
  // The last stone, 8,19, is move 152, an even move, so it is white.
  EXPECT_EQ(board_state().board_cells[editor.editor_slot()][8][19].colour,
            stones % 2 == 0 ? kWhite : kBlack);
}

TEST_F(RecordEditorTest, ARefusedClickEmptiesTheCommentBoxesAndSaysWhy) {
  play({{4, 4}});
  editor.Text_sm = "typed";
  // Clicking an occupied point is refused, and the comment box is emptied.
  editor.Form_MouseDown(4 * kBoardWindowCell, 4 * kBoardWindowCell);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"这里已经有子！"});
  EXPECT_TRUE(editor.Text_sm.empty());
  editor.Text_sm = "kept";
  editor.Form_MouseDown(25 * kBoardWindowCell, 4 * kBoardWindowCell);
  EXPECT_EQ(editor.Text_sm, "kept") << "a click off the points does nothing";
  // y = 0 is off the points, so the right click is rejected.
  EXPECT_FALSE(editor.Form_RightMouseDown(4 * kBoardWindowCell, 0));
  // A right click on an empty point records the point, aims the popup at the board, and empties
  // the box without playing.
  EXPECT_TRUE(editor.Form_RightMouseDown(5 * kBoardWindowCell, 6 * kBoardWindowCell));
  EXPECT_TRUE(editor.Text_sm.empty());
  EXPECT_EQ(editor.right_click_x, 5);
  EXPECT_EQ(editor.right_click_y, 6);
  EXPECT_EQ(editor.popup_target, kPopupBoard);
  EXPECT_EQ(moves(), 1);
}

TEST_F(RecordEditorTest, PasteShowsThePositionButNotTheNodeUntilTheNextChange) {
  test::add_line(1, {{4, 4, ""}, {5, 5, "reached"}});
  play({{4, 4}, {5, 5}});
  editor.Command_copy_Click();
  play({});
  // Pasting sets two stones but leaves the node, counter and comment at the empty board.
  editor.Command_paste_Click();
  EXPECT_EQ(moves(), 2);
  EXPECT_EQ(editor.current_record_node, -1);
  EXPECT_EQ(editor.Text_dqss, "0");
  EXPECT_TRUE(editor.Text_sm.empty());
  // A pass followed by a take-back redraws the position, and the node reached by 5,5 now shows.
  editor.Command_pass_Click();
  editor.Command_huiqi_Click();
  EXPECT_EQ(editor.Text_sm, "reached");
}

TEST_F(RecordEditorTest, ImportAndCloseAskBeforeUnsavedEditsAreLost) {
  RecordTreeState& s = record_tree_state();
  play({{4, 4}});
  // Nothing is unsaved, so the import opens without a question and the callback counts 1.
  editor.Command_auto_Click();
  EXPECT_EQ(imports, 1);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(moves(), 0) << "a new game after the import window opens";
  EXPECT_TRUE(editor.Form_QueryUnload());

  s.record_unsaved = -1;
  // The first No cancels the first import. The second import's Yes lets it run, so the count is 2.
  messages.yes_no_answers = {false, true};
  editor.Command_auto_Click();
  editor.Command_auto_Click();
  EXPECT_EQ(imports, 2);
  // For closing, No keeps the window open and Yes allows the close.
  messages.yes_no_answers = {false, true};
  EXPECT_FALSE(editor.Form_QueryUnload());
  EXPECT_TRUE(editor.Form_QueryUnload());
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"棋谱未保存，是否载入？", "棋谱未保存，是否载入？",
                                                         "棋谱未保存，是否退出？", "棋谱未保存，是否退出？"}));
}

TEST_F(RecordEditorTest, ANewFileAsksOverUnsavedEditsAndOnYesEmptiesTheRecord) {
  test::add_line(1, {{4, 4, ""}});
  RecordTreeState& s = record_tree_state();
  s.record_unsaved = -1;
  s.current_problem = 1;
  // No keeps problem 1's line in place.
  messages.yes_no_answers = {false};
  editor.Command_new_js_Click();
  EXPECT_EQ(s.record_tree[-1].child_count, 1);
  messages.yes_no_answers = {true};
  // A pending label, so the test can check that Yes clears pending labels too.
  editor.pending_labels[3][3] = "a";
  editor.Command_new_js_Click();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"棋谱未保存，是否新建文件？", "棋谱未保存，是否新建文件？",
                                                         "新建成功"}));
  EXPECT_EQ(s.record_tree[-1].child_count, 0);
  EXPECT_EQ(s.record_unsaved, 0);
  EXPECT_EQ(s.record_is_new, -1);
  EXPECT_TRUE(editor.pending_labels[3][3].empty());
}

}  // namespace
}  // namespace orv
