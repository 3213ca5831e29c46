/*
 * Tests the half-game designer window by driving its handlers (load, clicks in cell units,
 * buttons, list choices, close) against a recording DrawingSurface. Each test then checks the
 * designer's state and field strings, the message log and the recorded draw operations. SetUp
 * chains a small tree through the fixture and saves it to the library file. The helpers turn board
 * points into pixel clicks, replay lines with (0,0) as a tenuki, and read numbers and last-move
 * dots back out of the draw operations. Board, tree, runtime and messages are shared global state
 * reached through accessors such as board_state(), node() and messages.
 */
#include "libraries/openings/half_game_designer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/board_clipboard.h"
#include "board/board_view.h"
#include "board/move_play.h"
#include "common/program_folder.h"
#include "engine/candidate_tables.h"
#include "engine/half_game_matcher.h"
#include "engine/runtime_library.h"
#include "engine/runtime_loader.h"
#include "libraries/openings/half_game_library.h"
#include "tests/openings/half_game_fixture.h"
#include "tests/support/board_picture.h"

namespace orv {
namespace {

// Pixel size of one board cell: point (x, y) is clicked and drawn at (x * kCell, y * kCell), which
// is what click() and dot_at() rely on.
constexpr std::int32_t kCell = test::kBoardWindowCell;
// Red marks the move numbers and the ordinary last-move dot; blue marks the dot and the situation
// field on a support stone, as the node-display test shows.
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);

using Line = std::vector<PointXY>;

// The library on file: 1 (4,4) - 2 (16,4) - 3 (10,3) with 4 (17,4) under 1, a base move
// 5 (16,3) and the root's pass child 6; node 2 is a support stone.
class HalfGameDesignerTest : public test::HalfGameTreeFixture {
 protected:
  // Node 1 gets a legend, situation 1 and stage 2, and node 2 gets the support flag with situation
  // -1, so the display tests can see each field and colour.
  void SetUp() override {
    HalfGameTreeFixture::SetUp();
    chain(0, {1, 2, 3}, {{4, 4}, {16, 4}, {10, 3}});
    chain(1, {4}, {{17, 4}});
    chain(0, {5}, {{16, 3}});
    chain(0, {6}, {{0, 0}});
    node(1).SM = "星";
    node(1).SMEN = "star point";
    node(1).TS = 1;
    node(1).QQ = 2;
    node(2).PS = 1;
    node(2).TS = -1;
    // A failed save stops the test here, before any case runs against a library file that lacks
    // these nodes.
    ASSERT_TRUE(save_half_game_design_library());
    // The root's legend is blanked only in memory after the save, so the legend seen after
    // Form_Load in the first test is not left over from the in-memory root.
    node(0).SM = "";
    messages.shown.clear();
  }

  // Loads the form and drops its load message, so later texts() checks see only what the test
  // itself triggered.
  void open() {
    designer.Form_Load();
    messages.shown.clear();
  }
  void click(int x, int y) { designer.Form_MouseDown(x * kCell, y * kCell); }
  // A point with x == 0 stands for a tenuki and goes through play_tenuki instead of a click,
  // matching the (0,0) points stored for pass children.
  void play(const Line& moves) {
    for (const PointXY& p : moves) {
      if (p.x == 0)
        designer.play_tenuki();
      else
        click(p.x, p.y);
    }
  }
  std::int16_t slot() const { return designer.state.designer_slot; }
  // Counts moves on the designer's own slot, not on the main board slot.
  long moves() const { return board_state().slot_move_count[slot()]; }

  // The red numbers on the board, by point.
  std::map<std::pair<int, int>, std::string> numbers() const {
    std::map<std::pair<int, int>, std::string> out;
    for (const DrawOp& op : surface.operations())
      if (op.kind == DrawOp::Kind::text && op.colour == kRed)
        out[{(op.x1 + kCell / 2) / kCell, (op.y1 + kCell / 2) / kCell}] = op.text;
    return out;
  }
  // The colour of the last-move dot at (x, y); 0 when there is none.
  Rgb dot_at(int x, int y) const {
    // The last matching circle wins, so a dot drawn twice reports its final colour; radius 60
    // keeps the star-point circles (radius 50 in the first test) out of the search.
    Rgb found = 0;
    for (const DrawOp& op : surface.operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.radius == 60 && op.x1 == x * kCell && op.y1 == y * kCell)
        found = op.fill;
    return found;
  }
  bool any_dot() const {
    for (const DrawOp& op : surface.operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.radius == 60) return true;
    return false;
  }

  // Declared before designer so that, by member initialisation order, the surface already exists
  // when the designer is built with it.
  DrawingSurface surface;
  HalfGameDesigner designer{surface};
};

TEST_F(HalfGameDesignerTest, TheOpeningViewShowsTheRootOnTheHalfGameBoard) {
  designer.Form_Load();
  // The load reports success once and raises no other message.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"定式库加载成功！6"});
  EXPECT_EQ(designer.state.library_modified, 0);
  EXPECT_EQ(designer.state.current_design_node, 0);
  EXPECT_EQ(designer.state.Text_dqss, "0");
  EXPECT_EQ(designer.fields.Text_dqjdh, "0");
  EXPECT_EQ(designer.state.Text_sm, kHalfGameRootLegendChinese);
  EXPECT_EQ(designer.state.Text_EN, kHalfGameRootLegendEnglish);
  // The root's children numbered in stored order; the pass child has no point.
  EXPECT_EQ(numbers(), (std::map<std::pair<int, int>, std::string>{{{4, 4}, "1"}, {{16, 3}, "2"}}));
  EXPECT_FALSE(any_dot());
  bool boundary = false;
  int star_radius = 0;
  for (const DrawOp& op : surface.operations()) {
    boundary = boundary || (op.kind == DrawOp::Kind::line && op.y1 == 12 * kCell + 15 && op.y2 == op.y1 &&
                            op.x1 == kCell && op.x2 == 19 * kCell);
    // The largest circle drawn at (4, 4) is taken, so the check sees the star-point marker even
    // when other circles share that point.
    if (op.kind == DrawOp::Kind::circle && op.x1 == 4 * kCell && op.y1 == 4 * kCell) star_radius = std::max(star_radius, op.radius);
  }
  EXPECT_TRUE(boundary) << "the line under row 12";
  EXPECT_EQ(star_radius, 50);
  // -1 is this code's true value, as with half_game_design_loaded after a load and
  // library_modified after an edit.
  EXPECT_EQ(board_clipboard().board_window_loaded, -1);
  EXPECT_EQ(half_game_matcher().half_game_show_match, 0);
}

TEST_F(HalfGameDesignerTest, TheNodeDisplayFollowsTheGame) {
  open();
  // Node 1 shows its stored stage 2 and situation 1 in red; its two children (16, 4) and (17, 4)
  // are numbered 1 and 2 in stored order.
  click(4, 4);
  EXPECT_EQ(designer.state.current_design_node, 1);
  EXPECT_EQ(designer.fields.Text_dqjdh, "1");
  EXPECT_EQ(designer.fields.Text_dqfq, "2");
  EXPECT_EQ(designer.fields.Text_dqts, "1");
  EXPECT_EQ(designer.fields.dqts_colour, kRed);
  EXPECT_EQ(designer.fields.Text_jjd, "3") << "an urgency of 0 shows as 3";
  EXPECT_EQ(node(1).JJD, 3) << "and is kept as 3";
  EXPECT_EQ(designer.state.Text_sm, "星");
  EXPECT_EQ(designer.state.Text_dqss, "1");
  EXPECT_EQ(numbers(), (std::map<std::pair<int, int>, std::string>{{{16, 4}, "1"}, {{17, 4}, "2"}}));
  EXPECT_EQ(dot_at(4, 4), kRed);

  // Node 2 carries the support flag, so its dot and situation colour turn blue and the support
  // field shows 1.
  click(16, 4);  // the support stone
  EXPECT_EQ(dot_at(16, 4), kBlue);
  EXPECT_EQ(designer.fields.dqts_colour, kBlue);
  EXPECT_EQ(designer.fields.Text_dqps, "1");

  // (10, 10) is no child of node 2, so the node becomes -1 and the numbers vanish, while the move
  // count still counts all three moves.
  click(10, 10);  // no stored continuation
  EXPECT_EQ(designer.state.current_design_node, -1);
  EXPECT_TRUE(numbers().empty());
  EXPECT_EQ(dot_at(10, 10), kRed);
  EXPECT_EQ(designer.fields.Text_dqjdh, "2") << "keeps the id shown before";
  EXPECT_EQ(designer.fields.Text_dqfq, "");
  EXPECT_EQ(designer.state.Text_sm, "");
  EXPECT_EQ(designer.state.Text_dqss, "3");
}

TEST_F(HalfGameDesignerTest, ClicksPlayTenukiOrSetTheSupportPoint) {
  open();
  click(4, 4);
  // Row 13 is below the boundary drawn under row 12: the click is stored as a (0, 0) move 2 with
  // no stone and no message.
  click(4, 13);  // below the half-game area: a silent tenuki
  EXPECT_EQ(moves(), 2);
  EXPECT_EQ(board_state().slot_moves[slot()][2], (PointXY{0, 0}));
  EXPECT_EQ(board_state().board_cells[slot()][4][13].colour, kEmpty);
  EXPECT_TRUE(messages.shown.empty());
  // Move 3 is Black's again, since move 2 was White's tenuki.
  click(4, 12);  // row 12 still plays
  EXPECT_EQ(board_state().board_cells[slot()][4][12].colour, kBlack);

  // Clicking an occupied point is refused with an error, but its coordinates are copied into the
  // support boxes without choosing them (chosen_ps stays 0).
  click(4, 4);  // occupied: refused, the point offered as support point
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"这里已经有子！"});
  EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
  EXPECT_EQ(designer.state.Text_PSDSX, "4");
  EXPECT_EQ(designer.state.Text_PSDSY, "4");
  EXPECT_EQ(designer.state.chosen_ps, 0);
  EXPECT_EQ(moves(), 3);

  // With Check_bfpsd set, clicks choose a support point instead of playing: an empty point is
  // refused and the list resets to 0, a stone is accepted and the move count stays 3.
  designer.Check_bfpsd = true;
  messages.shown.clear();
  click(4, 15);  // 摆配势 on row 15: no stone there
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"配点坐标处没有子！"});
  EXPECT_EQ(designer.state.Combo_psds, 0);
  click(4, 12);
  EXPECT_EQ(designer.state.chosen_ps, 1);
  EXPECT_EQ(designer.state.ps_point, (PointXY{4, 12}));
  EXPECT_EQ(std::make_pair(designer.state.Text_PSDSX, designer.state.Text_PSDSY), std::make_pair(std::string("4"), std::string("12")));
  EXPECT_EQ(moves(), 3) << "nothing played";

  designer.Check_bfpsd = false;
  designer.Command_new_Click();
  // From the empty board a tenuki, here a click on row 15, follows the root's pass child 6, just
  // as the pass button does below.
  click(10, 15);  // a tenuki on the empty board follows the root's pass child
  EXPECT_EQ(designer.state.current_design_node, 6);
  designer.Command_new_Click();
  messages.shown.clear();
  designer.Command_pass_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"黑方pass！"});
  EXPECT_EQ(designer.state.current_design_node, 6);
  EXPECT_EQ(moves(), 1);
}

TEST_F(HalfGameDesignerTest, TransformsShowTheStonesAloneOnTheHalfGameBoardAndStopPlay) {
  open();
  click(4, 4);
  designer.state.Text_sm = "typed";
  // Each display transform redraws the stones without numbers or a last-move dot but keeps the
  // row-12 boundary.
  for (const DisplayTransform& t : display_transforms()) {
    SCOPED_TRACE(t.caption);
    designer.Command_transform_Click(t);
    EXPECT_TRUE(numbers().empty()) << "the half-game designer numbers nothing";
    EXPECT_FALSE(any_dot());
    bool boundary = false;
    for (const DrawOp& op : surface.operations())
      boundary = boundary || (op.kind == DrawOp::Kind::line && op.y1 == 12 * kCell + 15 && op.y2 == op.y1);
    EXPECT_TRUE(boundary) << "the line under row 12";
  }
  // The typed comment and the current node survive, so the transforms do not run the node display
  // again.
  EXPECT_EQ(designer.state.Text_sm, "typed");
  EXPECT_EQ(designer.state.current_design_node, 1);

  // The fourteen orientations cancel out; the colour exchange stays.
  EXPECT_EQ(board_state().board_cells[slot()][4][4].colour, kWhite);
  // On the transformed board a click, a tenuki click and the pass button are each refused with the
  // same message, three in all, and the game stays at one move.
  messages.shown.clear();
  click(10, 3);
  click(3, 14);  // a tenuki
  designer.Command_pass_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>(3, kTransformedBoardMessage));
  EXPECT_EQ(moves(), 1);
  // Nor is a support point taken from the transformed picture, by 摆配势 or by the list.
  designer.Check_bfpsd = true;
  click(4, 4);
  designer.Check_bfpsd = false;
  designer.state.Text_PSDSX = "4";
  designer.state.Text_PSDSY = "4";
  designer.Combo_psds_Click(1);
  // Two more refusals, from the Check_bfpsd click and from the list, make five messages; the
  // support point stays unset.
  EXPECT_EQ(messages.texts(), std::vector<std::string>(5, kTransformedBoardMessage));
  EXPECT_EQ(designer.state.ps_point, (PointXY{-1, -1}));
  EXPECT_EQ(designer.state.chosen_ps, 0);

  // A new game leaves the transformed picture, so the same click plays again.
  designer.Command_new_Click();
  click(10, 3);
  EXPECT_EQ(moves(), 1);
}

TEST_F(HalfGameDesignerTest, TakeBacks) {
  open();
  // One take-back case: how many moves of game are played first, the button to press, the text put
  // in both take-back lists, the expected message and the moves left.
  struct Case {
    const char* name;
    int moves;
    void (HalfGameDesigner::*button)();
    std::string list;
    std::string message;  // empty: none
    long kept;
  };
  // Worked rows: taking back 5 from 8 leaves 3; going back to 5 on 5 moves warns and keeps 5;
  // going back to 2.5 on 6 leaves 2; taking back 0 keeps everything silently, while -1 warns.
  const std::vector<Case> cases = {
      {"悔期 on none", 0, &HalfGameDesigner::Command_huiqi_Click, "", "", 0},
      {"悔期 on one", 1, &HalfGameDesigner::Command_huiqi_Click, "", "", 0},
      {"悔期 on two", 2, &HalfGameDesigner::Command_huiqi_Click, "", "", 1},
      {"回退到 5 on 5", 5, &HalfGameDesigner::Command_back_dao_Click, "5", kNothingToTakeBackMessage, 5},
      {"回退到 5 on 6", 6, &HalfGameDesigner::Command_back_dao_Click, "5", "", 5},
      {"回退到 0 on 3", 3, &HalfGameDesigner::Command_back_dao_Click, "0", "", 0},
      {"回退到 0 on none", 0, &HalfGameDesigner::Command_back_dao_Click, "0", kNothingToTakeBackMessage, 0},
      {"回退到 2.5 on 6", 6, &HalfGameDesigner::Command_back_dao_Click, "2.5", "", 2},
      {"回退前 5 on 5", 5, &HalfGameDesigner::Command_back_qian_Click, "5", kNothingToTakeBackMessage, 5},
      {"回退前 5 on 8", 8, &HalfGameDesigner::Command_back_qian_Click, "5", "", 3},
      {"回退前 0 on 5", 5, &HalfGameDesigner::Command_back_qian_Click, "0", "", 5},
      {"回退前 -1 on 4", 4, &HalfGameDesigner::Command_back_qian_Click, "-1", kNothingToTakeBackMessage, 4},
      {"回退前 x on 4", 4, &HalfGameDesigner::Command_back_qian_Click, "x", "Type mismatch: \"x\" is no number", 4},
  };
  // Move 4 is a tenuki by White, so a five-move prefix taken back by one ends on White's pass.
  const Line game{{4, 4}, {16, 4}, {10, 3}, {0, 0}, {16, 10}, {3, 10}, {10, 10}, {4, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    designer.Command_new_Click();
    play(Line(game.begin(), game.begin() + c.moves));
    designer.Combo_back_dao = designer.Combo_back_qian = c.list;
    messages.shown.clear();
    (designer.*c.button)();
    EXPECT_EQ(messages.texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    ASSERT_EQ(moves(), c.kept);
    // The kept moves must equal the start of game, so every take-back removes moves from the end
    // only.
    for (long k = 1; k <= c.kept; ++k) EXPECT_EQ(board_state().slot_moves[slot()][k], game[static_cast<std::size_t>(k - 1)]);
    if (c.kept == 0) {
      EXPECT_FALSE(any_dot());
    }
    EXPECT_EQ(designer.state.Text_dqss, std::to_string(c.kept));
  }
  // Back to a game ending in white's pass: the pass is announced again.
  designer.Command_new_Click();
  play(Line(game.begin(), game.begin() + 5));
  messages.shown.clear();
  // Taking back to the four-move game announces White's pass again; node 3 has no pass child, so
  // the node shown is -1.
  designer.Command_huiqi_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"白方pass！"});
  EXPECT_EQ(designer.state.current_design_node, -1);
}

TEST_F(HalfGameDesignerTest, AfterAMoveOrADeleteTheNextEditActsOnTheNodeShown) {
  // Node 3 gets children 7 (3,10) and 9 (10,10), each continued.
  open();
  // Node 3 gets two lines, 7-8 and 9-10; the played line reaches node 9.
  chain(3, {7, 8}, {{3, 10}, {3, 12}});
  chain(3, {9, 10}, {{10, 10}, {10, 12}});
  play({{4, 4}, {16, 4}, {10, 3}, {10, 10}});
  ASSERT_EQ(designer.state.current_design_node, 9);
  // Two Yes answers, one for the move's question and one for the delete's.
  messages.yes_no_answers = {true, true};
  designer.Command_move_pri_Click();
  // Moving forward exchanges the records, so the line shown now sits under id 7 and the display
  // follows it.
  EXPECT_EQ(designer.state.current_design_node, 7) << "the moved node, now under id 7";
  EXPECT_EQ(designer.fields.Text_dqjdh, "7");
  // The delete acts on id 7, freeing it with its child 10, while the other sibling's record (point
  // x 3) stays at id 9.
  designer.Command_del_Click();
  EXPECT_EQ(node(7).FF, kFreeNode);
  EXPECT_EQ(node(10).FF, kFreeNode) << "the node shown was deleted with its child";
  EXPECT_EQ(node(9).ZX, 3) << "the other sibling stays";
  EXPECT_EQ(designer.state.current_design_node, -1) << "the display ran again";
  messages.shown.clear();
  // With the node shown now -1, a second delete is refused as if on the root.
  designer.Command_del_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"根节点无法删除！"});
}

TEST_F(HalfGameDesignerTest, TheMatchViewNeedsTheRuntimeLibraryAndACloseEndsIt) {
  open();
  // Turning on the match view before a runtime library is loaded is refused and leaves the match
  // flag at 0.
  designer.Option_xspp_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"先装入半局定式运行库！"});
  EXPECT_EQ(half_game_matcher().half_game_show_match, 0);

  messages.shown.clear();
  // Compiles the design library into the runtime file, which must then exist and load.
  designer.Command_SJK_TO_YXK_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"半局运行库转换完毕！6个半局装入！"});
  EXPECT_TRUE(std::filesystem::exists(program_path("data/BANJUyxK.orv2")));
  load_half_game_runtime();
  ASSERT_EQ(half_game_runtime().half_game_runtime_loaded, -1) << messages.last_text();

  designer.Option_xspp_Click();
  EXPECT_EQ(half_game_matcher().half_game_show_match, 1);
  // White to move after (4, 4): only (17, 4) is numbered, because (16, 4) is node 2, the support
  // stone.
  click(4, 4);  // white to move: the library's answers to (4, 4), but never a support stone
  EXPECT_EQ(designer.state.current_design_node, -1);
  EXPECT_EQ(numbers(), (std::map<std::pair<int, int>, std::string>{{{17, 4}, "1"}}));
  EXPECT_EQ(designer.state.Text_dqss, "0") << "the match view writes no move count";
  designer.Option_xsds_Click();
  EXPECT_EQ(half_game_matcher().half_game_show_match, 0);

  // A close with nothing unsaved returns true and also turns the match view off.
  designer.Option_xspp_Click();
  EXPECT_TRUE(designer.Form_QueryUnload());
  EXPECT_EQ(half_game_matcher().half_game_show_match, 0) << "a close leaves the main games on all symmetries";
}

TEST_F(HalfGameDesignerTest, TheComputerAnswersFromTheCompiledEdits) {
  open();
  // (3, 10) is new under node 3, so the add stores one move and the compile includes it.
  play({{4, 4}, {16, 4}, {10, 3}, {3, 10}});
  designer.Command_jiaru_dsk_Click();
  ASSERT_EQ(messages.last_text(), "成功保存1手新定式！");
  designer.Command_SJK_TO_YXK_Click();
  load_half_game_runtime();
  ASSERT_EQ(half_game_runtime().half_game_runtime_loaded, -1) << messages.last_text();

  // A game on the main board reaching the position after three moves: the half-game
  // source proposes the added move for White.
  const std::int16_t main = board_state().main_slot;
  test::play_line_on_slot(main, {{4, 4}, {16, 4}, {10, 3}});
  // Every mark is set to -1 first, so a positive score at (3, 10) can only come from
  // find_half_game_moves.
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) engine_state().half_game_marks[x][y].score = -1;
  find_half_game_moves(main, kWhite, {});
  EXPECT_GT(engine_state().half_game_marks[3][10].score, 0);
}

TEST_F(HalfGameDesignerTest, UnsavedEditsAskBeforeReloadAndClose) {
  open();
  // The add sets library_modified; a close answered No then returns false after one question.
  play({{4, 4}, {16, 4}, {10, 3}, {3, 10}});
  designer.Command_jiaru_dsk_Click();
  ASSERT_EQ(designer.state.library_modified, -1);
  messages.shown.clear();
  messages.yes_no_answers = {false};
  EXPECT_FALSE(designer.Form_QueryUnload());
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"定式库未保存，是否退出？"});
  messages.yes_no_answers = {false};
  // A reload answered No leaves the edits: node 3 keeps its new child and the game keeps its four
  // moves.
  designer.Command_in_dsk_Click();
  EXPECT_EQ(node(3).child_count, 1) << "No keeps the edits";
  EXPECT_EQ(moves(), 4);

  // After a save the flag is 0 and a close proceeds without asking.
  designer.Command_save_dsk_Click();
  EXPECT_EQ(designer.state.library_modified, 0);
  messages.shown.clear();
  EXPECT_TRUE(designer.Form_QueryUnload());
  EXPECT_TRUE(messages.shown.empty());
}

// A library file that the designer could not read, at its opening or at a reload, is never
// grown nor written over: the add and the silent add refuse as the save does (a line they
// kept only in memory would be lost), and none of them touches the tree or the file.
TEST_F(HalfGameDesignerTest, ALibraryThatFailedToLoadIsNeitherGrownNorOverwritten) {
  // One path for every case: each case damages this file or the loaded tree in its own way.
  const auto library = program_path(kHalfGameDesignFile);
  struct Case {
    const char* what;
    std::function<void()> fail_a_load;
    const char* load_message;
  };
  const Case cases[] = {
      {"no database at all",
       [&] {
         test::write_file_bytes(library, "a library damaged on the disk");
         designer.Form_Load();
       },
       kHalfGameFormatMessage},
      {"a library without its root, read in part",
       [this] {
         // Freeing the root before the save yields a file with no root.
         node(0).FF = kFreeNode;  // the save leaves a free node out
         ASSERT_TRUE(save_half_game_design_library());
         designer.Form_Load();
       },
       kHalfGameNoRootMessage},
      {"a reload after the file was damaged",
       [&] {
         // The first load must succeed, so only the reload meets the damaged file.
         designer.Form_Load();
         ASSERT_EQ(half_game_design_tree().half_game_design_loaded, -1);
         test::write_file_bytes(library, "a library damaged on the disk");
         designer.Command_in_dsk_Click();
       },
       kHalfGameFormatMessage},
  };
  // What the tree holds: its used nodes and its highest id.
  const auto tree_now = [] {
    std::vector<std::string> used = test::used_design_nodes(test::half_game_design_span(), 20);
    used.push_back("top " + std::to_string(half_game_design_tree().half_game_design_top_id));
    return used;
  };
  // The intact file is read once and written back at the start of each case, together with the
  // loaded flag and the root's parent mark, because each case damages them.
  const std::string sound_library = test::read_file_bytes(library);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::write_file_bytes(library, sound_library);
    // The flag starts at -1, so its 0 after the failure shows the failing load cleared it.
    half_game_design_tree().half_game_design_loaded = -1;
    node(0).FF = kRootParent;
    messages.shown.clear();
    c.fail_a_load();
    const std::vector<std::string> shown = messages.texts();
    ASSERT_NE(std::find(shown.begin(), shown.end(), c.load_message), shown.end());
    ASSERT_EQ(half_game_design_tree().half_game_design_loaded, 0);
    const std::string library_before = test::read_file_bytes(library);
    designer.Command_new_Click();
    // Two moves not in the tree, so an add that went ahead would have to create nodes.
    play({{10, 10}, {11, 11}});
    designer.state.Text_sm = "新变化";
    const std::vector<std::string> tree_before = tree_now();
    messages.shown.clear();
    designer.Command_jiaru_dsk_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kLibraryNotLoadedMessage});
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
    EXPECT_EQ(tree_now(), tree_before);
    EXPECT_EQ(designer.state.Text_sm, "新变化") << "the comment stays in its box";
    EXPECT_EQ(designer.state.library_modified, 0);
    messages.shown.clear();
    // The silent add is refused with the same message and counts no game.
    auto_add(designer.state);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kLibraryNotLoadedMessage});
    EXPECT_EQ(tree_now(), tree_before);
    EXPECT_EQ(designer.state.auto_added_games, 0);
    EXPECT_EQ(designer.state.library_modified, 0);
    messages.shown.clear();
    designer.Command_save_dsk_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kLibraryNotLoadedMessage});
    // The file must stay byte for byte as the failed load left it.
    EXPECT_TRUE(test::read_file_bytes(library) == library_before) << "the library was written over";
  }
}

// Without a library file there is nothing to lose: the designer starts a library from the
// bare root, and a saved library counts as loaded, so it is saved again over itself.
TEST_F(HalfGameDesignerTest, WithoutALibraryFileTheDesignerStartsOneAndKeepsSavingIt) {
  // No file, a reset tree, a cleared loaded flag and top id 0 give the designer nothing to lose.
  std::filesystem::remove(program_path(kHalfGameDesignFile));
  test::reset_design_tree(test::half_game_design_span());
  half_game_design_tree().half_game_design_loaded = 0;
  half_game_design_tree().half_game_design_top_id = 0;
  designer.Form_Load();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kMissingDatabaseMessage});
  // Each pass adds one new first move, at (3, 4) and then (4, 4), which takes id last_id; the save
  // message ends in that number.
  for (const std::int32_t last_id : {1, 2}) {
    SCOPED_TRACE(last_id);
    designer.Command_new_Click();
    click(last_id + 2, 4);
    messages.shown.clear();
    designer.Command_jiaru_dsk_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"成功保存1手新定式！"});
    messages.shown.clear();
    designer.Command_save_dsk_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kLibrarySavedMessage + std::to_string(last_id)});
    EXPECT_EQ(designer.state.library_modified, 0);
  }
  // Reloading from the file written by the designer yields both children under the root and the
  // root legend.
  test::reset_design_tree(test::half_game_design_span());
  load_half_game_design_library(0);
  ASSERT_EQ(half_game_design_tree().half_game_design_loaded, -1);
  EXPECT_EQ(children_of(0), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(node(0).SM, kHalfGameRootLegendChinese);
}

TEST_F(HalfGameDesignerTest, TheWindowClassKeepsItsSlotAcrossOpenings) {
  open();
  const std::int16_t first = slot();
  // 120 more designers, each loaded, must all land on the first one's slot, so an opening reuses
  // the slot rather than taking a new one.
  for (int k = 0; k < 120; ++k) {
    DrawingSurface other_surface;
    HalfGameDesigner other(other_surface);
    other.Form_Load();
    ASSERT_EQ(other.state.designer_slot, first);
  }
}

}  // namespace
}  // namespace orv
