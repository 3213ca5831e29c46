// The centre-pattern designer without its window: the board click and the template cut,
// the template editing, and the library buttons on a small library.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/board_view.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "common/interface_language.h"
#include "engine/candidate_tables.h"
#include "libraries/patterns/centre_pattern_designer.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/pattern_fixtures.h"
#include "tests/support/pattern_library_limits.h"

namespace orv::test {
namespace {

// Tests the centre-pattern designer with two drawing surfaces and a recording view instead of a
// window. The view keeps the last number, urgency and selection it was sent and every editing
// switch in order; ScriptedEvents runs a test's script at each point where a long action lets
// events run. SetUp resets the pattern engines, selects interface language 0, sets the designer up
// and clears the message log. Helpers turn board points and template cells into twips clicks and
// render the 7×7 template as rows of characters. The tests cover the template a click builds,
// template editing and symmetries, browsing and the library buttons on a small library, and a
// saved pattern used by the engine.
class RecordingDesignerView final : public PatternDesignerView {
 public:
  // These calls are not checked by any test, so they do nothing.
  void show_save_progress(int) override {}
  void enable_save_button(bool) override {}
  void library_saved() override {}
  void show_pattern_number(int n) override { number = n; }
  void show_pattern_urgency(int u) override { urgency = u; }
  void select_urgency(int u) override { selected = u; }
  // Every switch is kept in order, so a test can check the whole sequence of loads and saves.
  void enable_editing(bool on) override { editing.push_back(on); }
  int number = 0, urgency = 0, selected = 0;
  std::vector<bool> editing;
};

// Runs a function of its own wherever a long action lets window events run.
class ScriptedEvents final : public EventPump {
 public:
  void process_events() override {
    // The script runs at every pump call, not only the first; with none set, the call does
    // nothing.
    if (script) script();
  }
  std::function<void()> script;
};

// Compares only cells 1..7 each way; index 0 of either grid is ignored.
bool same_grid(const TemplateGrid& a, const TemplateGrid& b) {
  for (int x = 1; x <= 7; ++x)
    for (int y = 1; y <= 7; ++y)
      if (a[x][y] != b[x][y]) return false;
  return true;
}

class CentreDesignerTest : public BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    reset_pattern_engines();
    set_interface_language(0);
    designer.set_up_designer();
    messages.shown.clear();
  }
  void TearDown() override {
    reset_pattern_engines();
    BoardWindowFixture::TearDown();
  }

  // Board point (10,10) becomes 10 × kBoardWindowCell twips on each axis, given straight to the
  // designer's mouse-down handler.
  void click(int x, int y) { designer.Form_MouseDown(x * kBoardWindowCell, y * kBoardWindowCell); }
  void picture_click(int column, int row) {
    // Template cells use the designer's own cell size, not the board's.
    designer.Picture_mod_MouseDown(column * designer.template_cell_twips, row * designer.template_cell_twips);
  }
  std::int16_t cell(int x, int y) const { return designer.tpl.template_cells[x][y]; }
  std::vector<int> box() const {
    // The order is sx, ex, sy, ey, so {3, 5, 3, 5} means columns 3..5 and rows 3..5.
    return {designer.tpl.box_sx, designer.tpl.box_ex, designer.tpl.box_sy, designer.tpl.box_ey};
  }
  // The template's cells as rows of characters (see pattern_fixtures.h).
  std::vector<std::string> cells() const {
    std::vector<std::string> rows;
    for (int y = 1; y <= 7; ++y) {
      std::string row;
      for (int x = 1; x <= 7; ++x) {
        // Cells are read as [x][y], so rows[y-1][x-1] is cell (x, y); 1 and -1 are stones and 10
        // and -10 their lowercase forms.
        switch (cell(x, y)) {
          case 1: row += 'X'; break;
          case -1: row += 'O'; break;
          case 10: row += 'x'; break;
          case -10: row += 'o'; break;
          case 2: row += '#'; break;
          case 3: row += '?'; break;
          default: row += '.';
        }
      }
      rows.push_back(row);
    }
    return rows;
  }
  // Patterns 1..n with distinct white stones beside the centre, so that none matches another.
  static std::vector<PatternRecord> distinct_patterns(int n) {
    std::vector<PatternRecord> patterns;
    for (int i = 1; i <= n; ++i) {
      PatternRecord p = centre_pattern({".......", ".......", ".......", "...*...", ".......", ".......", "......."});
      // Urgency cycles from 2 to 9 and back to 1: i = 8 gives 9, and i = 9 gives 1.
      p.jj = static_cast<std::int16_t>(1 + i % 9);
      p.sx = p.sy = 1;
      p.ex = p.ey = 7;
      // Pattern i puts its white stone in column 1 + (i-1) % 7, on row 1 for i up to 7 and on row
      // 7 after that. Pattern 8 therefore shares column 1 with pattern 1 but not its row.
      p.grid[1 + (i - 1) % 7][i <= 7 ? 1 : 7] = -1;
      patterns.push_back(p);
    }
    return patterns;
  }

  DrawingSurface board;
  DrawingSurface picture;
  RecordingDesignerView view;
  CentrePatternDesigner designer{board, picture, view};
};

TEST_F(CentreDesignerTest, FirstStoneGivesTheCoreBoxAndTheAutomaticMarksOfEachOption) {
  struct Case {
    AutoMark option;
    std::vector<std::string> core;  // rows 3..5, columns 3..5
  };
  const Case cases[] = {
      {AutoMark::beyond_liberties, {"?.?", ".X.", "?.?"}},
      {AutoMark::beyond_diagonals, {"...", ".X.", "..."}},
      {AutoMark::all_empty, {"?.?", ".X.", "?.?"}},
      {AutoMark::none, {"...", ".X.", "..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.option));
    // Each option starts from a new template, so the marks of the last case do not carry over.
    designer.Command_new_Click();
    designer.auto_mark = c.option;
    click(10, 10);
    // The first stone always sits at the template's centre (4,4), with a core box of one cell on
    // each side.
    EXPECT_EQ(box(), (std::vector<int>{3, 5, 3, 5}));
    const std::vector<std::string> rows = cells();
    // rows[2].substr(2, 3) is row 3, columns 3..5, since both indexes count from zero.
    EXPECT_EQ(rows[2].substr(2, 3), c.core[0]);
    EXPECT_EQ(rows[3].substr(2, 3), c.core[1]);
    EXPECT_EQ(rows[4].substr(2, 3), c.core[2]);
    EXPECT_EQ(rows[0], ".......");  // outside the box
  }
}

TEST_F(CentreDesignerTest, AWhiteMoveTurnedToBlackAndTheOuterLinesOnlyChangeTheColourToMove) {
  designer.to_black = true;
  click(10, 10);                // black
  const std::size_t drawn = board.operations().size();
  click(2, 10);                 // a pass of colour 0: white still to move
  // A click on an outer line draws nothing, which shows it was taken as a pass and not as a stone.
  EXPECT_EQ(board.operations().size(), drawn);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(designer.colour_to_move(), kBlack);
  click(17, 17);                // a pass again: white to move
  click(11, 10);                // white
  // The white move is turned to black, so the mover is 1 at the centre. The earlier black stone at
  // (10,10) is one column left of the move and shows as -1 at (3,4).
  EXPECT_EQ(cell(4, 4), 1);
  EXPECT_EQ(cell(3, 4), -1);    // the black stone at (10,10), now an enemy
  designer.to_black = false;
  click(10, 11);                // black: no turning
  click(9, 10);                 // white
  // Without the turning, the white move at the centre stays -1, and the black stone at (10,10)
  // lies one column right of it, at (5,4).
  EXPECT_EQ(cell(4, 4), -1);
  EXPECT_EQ(cell(5, 4), 1);
}

TEST_F(CentreDesignerTest, AClickOnAStoneCutsAroundItAndACaptureBarsTheAdd) {
  click(10, 10);
  click(12, 12);
  // The click on the occupied point is refused with a message, and the template is recut around
  // the black stone there.
  click(10, 10);  // occupied
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"这里已经有子！"}));
  EXPECT_EQ(cell(4, 4), 1);
  EXPECT_EQ(cell(6, 6), -1);
  // The white stone at (12,12) lies two columns and two rows from the centre, at (6,6), so the box
  // stretches to 7 on both axes.
  EXPECT_EQ(box(), (std::vector<int>{3, 7, 3, 7}));

  // A black stone taken by White's move: the template of that move cannot be added.
  designer.Command_new_Click();
  set_up_slot(designer.window_slot(), {"", "", "", "", "", "", "", "", "..........O", ".........OXO"});
  messages.shown.clear();
  click(2, 2);    // a pass: White to move
  click(11, 11);  // White takes (11,10)
  designer.Command_mod_add_Click();
  EXPECT_EQ(messages.last_text(), "当前步提子则会导致模式错误!\r\n提子可由吃子器判断！");
  EXPECT_EQ(centre_pattern_state().pattern_design_count, 0);
  // Another board's capture is not this window's.
  click(8, 8);
  // The shared capture count is set by hand, yet the add below goes through. The refusal therefore
  // rests on the designer's own move, not on this field.
  board_state().captured_by_last_play = 3;
  messages.shown.clear();
  designer.Command_mod_add_Click();
  EXPECT_EQ(centre_pattern_state().pattern_design_count, 1);
}

TEST_F(CentreDesignerTest, SymmetriesComposeBackAndQuarterTurnMovesCellsMarksAndBox) {
  click(10, 10);
  click(13, 10);
  click(10, 10);  // cut again around the black stone: the white one at (7,4)
  designer.manual_mark = ManualMark::last_move;
  // The white stone at (7,4) becomes marks[1], the mark the symmetry checks follow.
  picture_click(7, 4);
  designer.manual_mark = ManualMark::any;
  picture_click(6, 3);
  ASSERT_EQ(box(), (std::vector<int>{3, 7, 3, 5}));
  const CentreTemplate before = designer.tpl;
  const std::vector<std::string> start = cells();
  // Each sequence pairs transforms that cancel, so cells, box and mark must all come back
  // unchanged.
  for (const std::vector<int>& sequence : std::vector<std::vector<int>>{{3, 7}, {5, 5}, {2, 2}}) {
    for (int k : sequence) designer.mod_8bian(k);
    EXPECT_EQ(cells(), start);
    EXPECT_EQ(box(), (std::vector<int>{3, 7, 3, 5}));
    EXPECT_EQ(designer.tpl.marks[1], (PointXY{7, 4}));
  }
  // Transform 7 alone turns the template a quarter. The white stone moves from (7,4) to (4,7), and
  // the box's columns 3..7 and rows 3..5 become columns 3..5 and rows 3..7.
  designer.mod_8bian(7);
  EXPECT_EQ(cell(4, 7), -1);
  EXPECT_EQ(cell(7, 4), 0);
  EXPECT_EQ(designer.tpl.marks[1], (PointXY{4, 7}));
  EXPECT_EQ(box(), (std::vector<int>{3, 5, 3, 7}));
  EXPECT_EQ(designer.tpl.template_urgency, before.template_urgency);
}

TEST_F(CentreDesignerTest, BoxButtonsAndCoreRulesAnswerWithTheirMessages) {
  click(10, 10);  // box 3..5 both ways
  struct Step {
    std::function<void()> action;
    std::string message;
  };
  // Starting from box 3..5 both ways, the steps take the left edge to 1, the right edge to 6 and
  // back to 5, the top edge to 2 and back to 3, and the bottom edge to 7 and back to 6. The rest
  // test the core rules, and each step expects exactly the message given.
  const std::vector<Step> steps = {
      {[&] { designer.box_button_Click(BoxButton::narrow_left); }, "模板边界不能再左缩了！"},
      {[&] { designer.box_button_Click(BoxButton::widen_left); }, "模板边界左扩成功！"},
      {[&] { designer.box_button_Click(BoxButton::widen_left); }, "模板边界左扩成功！"},
      {[&] { designer.box_button_Click(BoxButton::widen_left); }, "模板边界不能再左扩了！"},
      {[&] { designer.box_button_Click(BoxButton::widen_right); }, "模板边界右扩成功！"},
      {[&] { designer.box_button_Click(BoxButton::narrow_right); }, "模板边界右缩成功！"},
      {[&] { designer.box_button_Click(BoxButton::narrow_right); }, "模板边界不能再右缩了！"},
      {[&] { designer.box_button_Click(BoxButton::widen_up); }, "模板边界上扩成功！"},
      {[&] { designer.box_button_Click(BoxButton::narrow_up); }, "模板边界上缩成功！"},
      {[&] { designer.box_button_Click(BoxButton::narrow_up); }, "模板边界不能再上缩了！"},
      {[&] { designer.box_button_Click(BoxButton::widen_down); }, "模板边界下扩成功！"},
      {[&] { designer.box_button_Click(BoxButton::widen_down); }, "模板边界下扩成功！"},
      {[&] { designer.box_button_Click(BoxButton::widen_down); }, "模板边界不能再下扩了！"},
      {[&] { designer.box_button_Click(BoxButton::narrow_down); }, "模板边界下缩成功"},
      {[&] { designer.manual_mark = ManualMark::black; picture_click(4, 4); }, "核心区改变无效！"},
      {[&] { designer.manual_mark = ManualMark::any; picture_click(4, 3); }, "核心区周围4点只能是黑白空3种状态！"},
      {[&] { designer.manual_mark = ManualMark::stone; picture_click(5, 4); }, "核心区周围4点只能是黑白空3种状态！"},
      {[&] { designer.manual_mark = ManualMark::last_move; picture_click(3, 3); }, "敌人上一手必须为敌色子！"},
      {[&] { designer.manual_mark = ManualMark::last_move; picture_click(4, 4); }, "核心区改变无效！"},
      {[&] { designer.Command_huanyuan_Click(); }, "没有备份！"},
  };
  for (const Step& step : steps) {
    messages.shown.clear();
    step.action();
    EXPECT_EQ(messages.last_text(), step.message);
  }
  EXPECT_EQ(box(), (std::vector<int>{1, 5, 3, 6}));

  // Marks need an enemy stone and stop at five; a click outside the box does nothing.
  messages.shown.clear();
  designer.manual_mark = ManualMark::white;
  picture_click(2, 4);
  designer.manual_mark = ManualMark::last_move;
  // Repeated last-move marks on the white stone at (2,4) are taken five times; the sixth click is
  // refused with the one message.
  for (int i = 0; i < 6; ++i) picture_click(2, 4);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"敌人上一手最多可标记5个！"}));
  EXPECT_EQ(designer.tpl.mark_count, 5);
  designer.manual_mark = ManualMark::black;
  // Column 7 lies outside the box's columns 1..5, so the click leaves the cell empty.
  picture_click(7, 7);
  EXPECT_EQ(cell(7, 7), 0);
  // Backup and restore; 取消标记 keeps only stones; 黑白变 leaves 2 and 3.
  designer.Command_bak_Click();
  designer.manual_mark = ManualMark::stone;
  picture_click(2, 3);
  designer.manual_mark = ManualMark::black_or_empty;
  picture_click(3, 3);
  designer.Command_hbb_Click();
  EXPECT_EQ(cell(2, 3), 2);
  EXPECT_EQ(cell(3, 3), -10);
  // The swap turns the black-or-empty mark and the centre stone but leaves the stone-only mark at
  // 2.
  EXPECT_EQ(cell(4, 4), -1);
  designer.Command_del_Click();
  EXPECT_EQ(cell(2, 3), 0);
  EXPECT_EQ(cell(3, 3), 0);
  EXPECT_EQ(designer.tpl.mark_count, 0);
  designer.Command_huanyuan_Click();
  EXPECT_EQ(cell(4, 4), 1);
  EXPECT_EQ(designer.tpl.mark_count, 5);
  designer.Combo_jjd_Click(3);
  // The urgency combo's index 3 is stored as urgency 4.
  EXPECT_EQ(designer.tpl.template_urgency, 4);
}

TEST_F(CentreDesignerTest, BrowsingWrapsAndRefusesTargetsOutsideTheLibrary) {
  set_centre_design(distinct_patterns(8));
  struct Case {
    std::int16_t from;
    BrowseButton button;
    std::string goto_text;
    std::int16_t shown;  // 0: refused
    std::string message;
  };
  // With eight patterns, next from 8 wraps to 1 and previous from 1 wraps to 8. Forward 2 from 6
  // reaches 8, while forward 3 would reach 9 and is refused. Back 5 from 6 reaches 1, while back 6
  // would reach 0 and is refused.
  const Case cases[] = {
      {8, BrowseButton::next, "10", 1, ""},
      {1, BrowseButton::previous, "10", 8, ""},
      {3, BrowseButton::first, "10", 1, ""},
      {3, BrowseButton::last, "10", 8, ""},
      {3, BrowseButton::go_to, "10", 0, "超出范围！"},
      {3, BrowseButton::go_to, "8", 8, ""},
      {6, BrowseButton::forward, "2", 8, ""},
      {6, BrowseButton::forward, "3", 0, "超出范围！"},
      {6, BrowseButton::back, "5", 1, ""},
      {6, BrowseButton::back, "6", 0, "超出范围！"},
      {6, BrowseButton::go_to, "abc", 0, "“abc”不是有效的模式号码！"},
      {6, BrowseButton::forward, "99999", 0, "“99999”不是有效的模式号码！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goto_text + " from " + std::to_string(c.from));
    designer.pattern_designer_current = c.from;
    messages.shown.clear();
    designer.browse(c.button, c.goto_text);
    // A refused browse leaves the current pattern where it was.
    EXPECT_EQ(designer.pattern_designer_current, c.shown ? c.shown : c.from);
    EXPECT_EQ(messages.last_text(), c.message);
    if (c.shown) {
      EXPECT_EQ(view.number, c.shown);
      // The urgency shown matches the 1 + i % 9 that distinct_patterns gives each pattern.
      EXPECT_EQ(designer.tpl.template_urgency, 1 + c.shown % 9);
      EXPECT_EQ(cell(4, 4), 1);  // the stored empty centre shows as the move
    }
  }
}

TEST_F(CentreDesignerTest, InsertAndAddNeverWritePastPatternThousand) {
  // A black and a white move give the template a move to add before the limit is tested.
  click(10, 10);
  click(11, 10);
  expect_nothing_written_past_pattern_1000({centre_pattern_state().pattern_design_count,
                                            designer.pattern_designer_current, designer.library_unsaved,
                                            [&] { designer.Command_mod_add_Click(); },
                                            [&] { designer.Command_insert_Click(); }},
                                           messages);
}

TEST_F(CentreDesignerTest, InsertShiftsTheLaterPatternsAndADeletedOneIsLeftOutOfTheSave) {
  const std::vector<PatternRecord> five = distinct_patterns(5);
  set_centre_design(five);
  click(10, 10);
  click(11, 10);
  designer.pattern_designer_current = 3;
  designer.Command_insert_Click();
  const CentrePatternState& st = centre_pattern_state();
  EXPECT_EQ(st.pattern_design_count, 6);
  // Inserting at pattern 3 places the new one at 4 and shifts the old 4 and 5 to 5 and 6.
  EXPECT_EQ(designer.pattern_designer_current, 4);
  EXPECT_EQ(view.number, 4);
  // The template centres on the white move at (11,10), with colours turned so the mover is 1. The
  // black stone one column left therefore shows as -1 at (3,4).
  EXPECT_EQ(st.design_patterns[4].grid[3][4], -1);  // the black stone, turned
  EXPECT_TRUE(same_grid(st.design_patterns[5].grid, five[3].grid));
  EXPECT_TRUE(same_grid(st.design_patterns[6].grid, five[4].grid));
  EXPECT_EQ(messages.last_text(), "添加到模式库成功！");

  set_centre_design(five);
  designer.pattern_designer_current = 3;
  messages.yes_no_answers = {true};
  designer.Command_mck_del_Click();
  EXPECT_EQ(messages.last_text(), "模式已经删除!");
  // A deletion keeps the count at 5 and only marks the pattern unused.
  EXPECT_EQ(st.pattern_design_count, 5);
  messages.yes_no_answers = {true};
  // Modifying the deleted pattern is refused with its own message.
  designer.Command_mck_xiugai_Click();
  EXPECT_EQ(messages.last_text(), kPatternDeleted);
  EXPECT_EQ(st.design_patterns[3].used, 0);
  designer.Command_mck_save_Click();
  EXPECT_EQ(designer.library_unsaved, 0);
  EXPECT_EQ(view.editing, (std::vector<bool>{false, true, false, true}));  // the set-up's load, the save
  reset_pattern_engines();
  load_pattern_library();
  // The save leaves out the unused pattern, so the reload finds four.
  EXPECT_EQ(st.pattern_design_count, 4);
}

TEST_F(CentreDesignerTest, AddStoresBlackCentredTrimmedPatternsAndTheSearchFindsLoadedOnes) {
  // A white move with a black neighbour; the box widened to the whole window, all "任意"
  // outside the core.
  click(10, 12);
  click(10, 10);  // white centre
  designer.manual_mark = ManualMark::white_or_empty;
  picture_click(3, 3);
  for (BoxButton b : {BoxButton::widen_left, BoxButton::widen_left, BoxButton::widen_right, BoxButton::widen_right,
                      BoxButton::widen_up, BoxButton::widen_up})
    designer.box_button_Click(b);
  designer.manual_mark = ManualMark::any;
  for (int x = 1; x <= 7; ++x)
    for (int y = 1; y <= 7; ++y)
      if (x <= 2 || x >= 6 || y <= 2) picture_click(x, y);
  ASSERT_EQ(box(), (std::vector<int>{1, 7, 1, 7}));
  messages.shown.clear();
  designer.Command_mod_add_Click();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"没有匹配", "添加到模式库成功！"}));
  const PatternRecord& stored = centre_pattern_state().design_patterns[1];
  EXPECT_EQ(stored.grid[4][4], 1);
  // The black stone two rows below the centre at (10,10) lands at (4,6) as an enemy.
  EXPECT_EQ(stored.grid[4][6], -1);   // the black stone, now an enemy
  EXPECT_EQ(stored.grid[3][3], 10);   // white-or-empty turned
  // The stored box, columns 2..6 and rows 2..7, is smaller than the 1..7 box of the template on
  // show.
  EXPECT_EQ(stored.sx, 2);
  EXPECT_EQ(stored.ex, 6);
  EXPECT_EQ(stored.sy, 2);
  EXPECT_EQ(stored.ey, 7);
  EXPECT_EQ(designer.library_unsaved, -1);

  // A saved and loaded pattern on show is found, and adding it again stores nothing.
  save_centre_patterns(distinct_patterns(1));
  designer.Command_mck_in_Click();
  EXPECT_EQ(messages.texts().back(), "成功装入模式个数=1");
  ASSERT_EQ(engine_state().pattern_runtime_ready, -1);
  messages.shown.clear();
  designer.Command_find_pipei_Click();
  EXPECT_EQ(messages.last_text(), "有匹配=模式号码=1=完全匹配=不必添加！");
  EXPECT_EQ(designer.template_duplicate, -1);
  designer.Command_mod_add_Click();
  // The duplicate flag makes the add store nothing, so the count stays at 1.
  EXPECT_EQ(centre_pattern_state().pattern_design_count, 1);

  // A template with the centre alone is refused.
  designer.Command_new_Click();
  click(10, 10);
  messages.shown.clear();
  designer.Command_mod_add_Click();
  EXPECT_EQ(messages.last_text(), "新模式最少应有2个实定子！");
}

TEST_F(CentreDesignerTest, TheSearchReadsOnlyAReadyRuntimeAndAFailedBuildIsReported) {
  set_centre_design(distinct_patterns(2));
  build_pattern_runtime();
  designer.browse(BrowseButton::first);
  // Setting the ready flag to 0 by hand makes the search report no match, though the pattern on
  // show is in the library.
  engine_state().pattern_runtime_ready = 0;  // a build that stopped half-way
  messages.shown.clear();
  designer.Command_find_pipei_Click();
  EXPECT_EQ(messages.last_text(), "没有匹配");

  // A pattern the runtime cannot index ("任意" beside the centre) fails the build.
  PatternRecord bad = distinct_patterns(1)[0];
  // kCellAny beside the centre: the load still counts one pattern, but the runtime build then
  // fails. Its message is shown and also appended to the trace.
  bad.grid[5][4] = kCellAny;
  save_centre_patterns({bad});
  messages.shown.clear();
  designer.Command_mck_in_Click();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"成功装入模式个数=1", kPatternRuntimeFailed}));
  EXPECT_EQ(trace.appended.back(), kPatternRuntimeFailed);
}

TEST_F(CentreDesignerTest, EditsWaitWhileTheLoadLetsEventsRunAndClosingAsksWhenUnsaved) {
  set_centre_design(distinct_patterns(3));
  // The save leaves the library unsaved-free, so the later close check starts clean.
  designer.Command_mck_save_Click();
  ScriptedEvents pump;
  int tries = 0;
  pump.script = [&] {
    ++tries;
    designer.Command_mod_add_Click();
    designer.box_button_Click(BoxButton::widen_left);
  };
  services().events = &pump;
  designer.Command_mck_in_Click();
  // The fixture's own pump is put back so later actions do not run the script.
  services().events = &events;
  EXPECT_GT(tries, 0);
  // The pump ran, yet the add and the box change tried during the load had no effect: the count
  // stays 3 and the box is pattern 1's.
  EXPECT_EQ(centre_pattern_state().pattern_design_count, 3);
  EXPECT_EQ(box(), (std::vector<int>{1, 7, 1, 7}));  // pattern 1 as shown after the load

  EXPECT_TRUE(designer.QueryUnload());
  designer.pattern_designer_current = 1;
  messages.yes_no_answers = {true};
  // The "yes" answers the delete's confirmation, and the deletion makes the library unsaved.
  designer.Command_mck_del_Click();
  messages.shown.clear();
  // With no answer queued, the close check asks its question and refuses.
  EXPECT_FALSE(designer.QueryUnload());
  EXPECT_EQ(messages.last_text(), kLibraryUnsavedQuestion);
  messages.yes_no_answers = {true};
  EXPECT_TRUE(designer.QueryUnload());
}

TEST_F(CentreDesignerTest, ADesignedPatternSavedAndLoadedForAGameMakesTheComputerAnswerWithIt) {
  click(10, 10);
  click(2, 2);    // a pass: Black again
  // A black move beside its own black stone after a pass becomes the pattern that is added and
  // saved.
  click(11, 10);  // the pattern: play beside an own stone
  designer.Command_mod_add_Click();
  designer.Command_mck_save_Click();
  ASSERT_EQ(messages.last_text(), "定式库保存成功！");

  reset_pattern_engines();
  engine_state().use_centre_patterns = -1;
  // The engine is reset so that only the saved file, loaded the way a game against the computer
  // loads it, supplies the pattern.
  prepare_centre_patterns();  // what starting a game against the computer does
  const std::int16_t main = board_state().main_slot;
  // One black stone stands in row 15, column 6.
  set_up_slot(main, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", ".....X"});
  build_illegal_map(main, kBlack, 0, engine_state().illegal_points);
  reset_move_tables();
  match_centre_patterns(main, kBlack, PointXY{});
  // Two points beside that stone get a positive urgency from the pattern, while the distant
  // (10,10) does not.
  EXPECT_GT(engine_state().pattern_results[7][15].jj, 0);
  EXPECT_GT(engine_state().pattern_results[6][14].jj, 0);
  EXPECT_LE(engine_state().pattern_results[10][10].jj, 0);
}

}  // namespace
}  // namespace orv::test
