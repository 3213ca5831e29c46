// The side-pattern designer without its window: the edge board and the template cut, the
// template editing, the library buttons, the rewinds, restore and the removal of stones.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "common/interface_language.h"
#include "libraries/patterns/side_pattern_designer.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/pattern_fixtures.h"
#include "tests/support/pattern_library_limits.h"
#include "tests/support/slot_consistency.h"

namespace orv::test {
namespace {

constexpr int c = kBoardWindowCell;

class RecordingSideView final : public SideDesignerView {
 public:
  void show_save_progress(int) override {}
  void enable_save_button(bool) override {}
  void library_saved() override {}
  void show_pattern_number(int n) override { number = n; }
  void show_pattern_urgency(int) override {}
  void select_urgency(int) override {}
  void enable_editing(bool) override {}
  void show_status(const std::string& text, Rgb colour) override {
    status = text;
    status_colour = colour;
  }
  void colour_status(Rgb colour) override { status_colour = colour; }
  int number = 0;
  std::string status;
  Rgb status_colour = 0;
};

// A side template drawn as in pattern_fixtures.h, shown in a fresh template.
SideTemplate side_template(const std::vector<std::string>& lines) {
  SideTemplate t;
  show_record_in_side_template(t, side_pattern(lines));
  return t;
}

class SideDesignerTest : public BoardWindowFixture {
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

  void click(int x, int y) { designer.Form_MouseDown(x * c, y * c); }
  // Black on (10,1) with White on both sides, White to play (10,2), which takes it (the
  // clicks on row 9 are passes of colour 0).
  void surround_edge_stone() {
    click(10, 1);
    click(9, 1);
    click(3, 9);
    click(11, 1);
    click(3, 9);
  }
  std::int16_t slot() const { return designer.window_slot(); }
  std::int16_t moves() const { return board_state().slot_move_count[slot()]; }
  std::int16_t cell(int x, int line) const { return designer.tpl.template_cells[x][line]; }
  std::vector<int> box() const { return {designer.tpl.box_sx, designer.tpl.box_ex, designer.tpl.box_ey}; }
  // Plays a game of stones on rows 1..6 at columns 2, 4, 6, ... of row 2 and 4.
  void play_stones(int n) {
    for (int i = 0; i < n; ++i) click(2 + 2 * (i % 9), 2 + 2 * (i / 9));
  }
  std::vector<PointXY> slot_moves() const {
    const auto& all = board_state().slot_moves[slot()];
    return {&all[1], &all[1] + moves()};
  }
  // Patterns 1..n, each with an enemy stone in its own column of line 1.
  static std::vector<SidePatternRecord> distinct_patterns(int n) {
    std::vector<SidePatternRecord> patterns;
    for (int i = 1; i <= n; ++i) {
      std::string edge = std::string(9, '.') + "*" + std::string(9, '.');
      edge[static_cast<std::size_t>(i <= 9 ? i - 1 : i + 1)] = 'O';
      patterns.push_back(side_pattern({edge, std::string(19, '.')}));
    }
    return patterns;
  }

  DrawingSurface board;
  DrawingSurface picture;
  RecordingSideView view;
  SidePatternDesigner designer{board, picture, view};
};

TEST_F(SideDesignerTest, FirstStoneOnTheEdgeAndClicksBelowTheTemplateRows) {
  click(10, 3);
  EXPECT_EQ(cell(0, 3), 1);
  EXPECT_EQ(box(), (std::vector<int>{-1, 1, 4}));
  EXPECT_EQ(designer.tpl.centre_line, 3);
  bool blue_dot = false;
  for (const DrawOp& op : picture.operations())
    blue_dot = blue_dot || (op.kind == DrawOp::Kind::circle && op.x1 == 10 * c && op.y1 == 3 * c && op.fill == 0xFF0000);
  EXPECT_TRUE(blue_dot);

  const std::size_t drawn = board.operations().size();
  click(5, 8);  // a pass of colour 0
  EXPECT_EQ(board.operations().size(), drawn);
  EXPECT_EQ(moves(), 2);
  click(5, 12);  // below the view: nothing
  EXPECT_EQ(moves(), 2);
  EXPECT_TRUE(messages.shown.empty());
  click(9, 3);  // black again, after the pass
  EXPECT_EQ(cell(0, 3), 1);
  EXPECT_EQ(cell(1, 3), 1);
}

TEST_F(SideDesignerTest, ACaptureCutsThePositionBeforeTheMove) {
  surround_edge_stone();
  messages.shown.clear();
  click(10, 2);  // white takes (10,1)
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"有提子!"}));
  EXPECT_EQ(board_state().board_cells[slot()][10][1].colour, kEmpty);
  EXPECT_EQ(cell(0, 1), 1);   // the captured stone
  EXPECT_EQ(cell(-1, 1), -1);
  EXPECT_EQ(cell(1, 1), -1);
  EXPECT_EQ(designer.tpl.centre_line, 2);
  EXPECT_EQ(cell(0, 2), 1);   // the empty point, drawn as the move
  // Another window's capture count does not count as this window's.
  click(14, 2);
  board_state().captured_by_last_play = 4;
  messages.shown.clear();
  click(14, 2);  // occupied: cut again without "有提子!"
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"这里已经有子！"}));
}

TEST_F(SideDesignerTest, AfterInheritTheCutTakesTheInheritedBoard) {
  surround_edge_stone();
  click(10, 2);  // white takes (10,1)
  ASSERT_EQ(board_state().board_cells[slot()][10][1].colour, kEmpty);
  const std::int16_t main = board_state().main_slot;
  play_move(main, 5, 1, kBlack);
  play_move(main, 6, 1, kWhite);
  designer.Command_jicheng_Click();
  messages.shown.clear();
  click(5, 1);  // a stone of the inherited board: cut around it, from this board
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"这里已经有子！"}));
  EXPECT_EQ(cell(0, 1), 1);
  EXPECT_EQ(cell(1, 1), -1);
  EXPECT_EQ(cell(5, 1), 0) << "the stone taken before the inherit is not in the template";
}

TEST_F(SideDesignerTest, OpenedAgainTheWindowHasNoGameToRestore) {
  play_stones(3);
  SidePatternDesigner again{board, picture, view};  // the window closed and opened again
  again.set_up_designer();
  EXPECT_EQ(again.side_designer_slot(), slot());
  EXPECT_TRUE(again.kept_moves.empty());
  again.Command_redo_Click();
  EXPECT_EQ(moves(), 0);
}

TEST_F(SideDesignerTest, TemplateEditingRecentresMirrorsAndKeepsTheCentralRegion) {
  // Re-centring on a white stone at offset 2 of line 1.
  SideTemplate t = side_template({"..X.*.O..", "........."});
  t.box_sx = -3;
  t.box_ex = 4;
  ASSERT_EQ(edit_side_cell(t, SideMark::centre, 2, 1), "");
  EXPECT_EQ(t.box_sx, -5);
  EXPECT_EQ(t.box_ex, 2);
  EXPECT_EQ(t.centre_line, 1);
  EXPECT_EQ(t.template_cells[0][1], 1);    // the white stone, now own
  EXPECT_EQ(t.template_cells[-4][1], -1);  // the black stone at -2, now enemy
  t.box_ey = 6;
  EXPECT_EQ(edit_side_cell(t, SideMark::centre, 0, 6), "模式中心点不能在第6路！");

  // The mirror twice gives the template back.
  SideTemplate m = side_template({"?.X*.O.o", "..#....."});
  m.mark_count = 1;
  m.marks[1] = PointXY{2, 1};
  const SideTemplate before = m;
  mirror_side_template(m);
  EXPECT_EQ(m.box_sx, -before.box_ex);
  EXPECT_EQ(m.marks[1], (PointXY{-2, 1}));
  EXPECT_EQ(m.template_cells[1][1], 1);
  mirror_side_template(m);
  EXPECT_TRUE(side_template_matches(before, record_of_side_template(m)));
  EXPECT_EQ(m.marks[1], (PointXY{2, 1}));

  // The central region around a point on line 2 takes stones and empty only.
  SideTemplate r = side_template({".....", "..*..", ".....", ".....", "....."});
  normalise_side_template(r);  // the point shows as a black stone
  struct Case {
    std::int16_t x, line;
    SideMark option;
    std::string answer;
  };
  const Case cases[] = {
      {-1, 1, SideMark::any, "中心区只能是黑白空3种状态！"},
      {1, 2, SideMark::any, "中心区只能是黑白空3种状态！"},
      {0, 3, SideMark::stone, "中心区只能是黑白空3种状态！"},
      {2, 2, SideMark::any, ""},
      {-1, 3, SideMark::any, ""},
      {0, 4, SideMark::black_or_empty, ""},
      {1, 1, SideMark::white, ""},
      {0, 2, SideMark::black, "核心点改变无效！"},
      {-2, 1, SideMark::last_move, "敌人上一手必须为敌色子！"},
      {1, 1, SideMark::last_move, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.line));
    EXPECT_EQ(edit_side_cell(r, k.option, k.x, k.line), k.answer);
  }
  EXPECT_EQ(r.template_cells[2][2], 3);
  EXPECT_EQ(r.template_cells[1][1], -1);
  EXPECT_EQ(r.mark_count, 1);
}

TEST_F(SideDesignerTest, BoxButtonsKeepTheBoxAroundThePoint) {
  click(10, 2);  // box -1..1, depth 3, point on line 2
  struct Step {
    SideBoxButton button;
    std::string message;
  };
  const Step steps[] = {
      {SideBoxButton::narrow_left, "模板边界不能再左缩了！"},  {SideBoxButton::narrow_right, "模板边界不能再右缩了！"},
      {SideBoxButton::narrow_down, "模板边界不能再下缩了！"},  {SideBoxButton::widen_down, "模板边界下扩成功！"},
      {SideBoxButton::narrow_down, "模板边界下缩成功"},        {SideBoxButton::widen_left, "模板边界左扩成功！"},
      {SideBoxButton::widen_right, "模板边界右扩成功！"},      {SideBoxButton::widen_down, "模板边界下扩成功！"},
      {SideBoxButton::widen_down, "模板边界下扩成功！"},       {SideBoxButton::widen_down, "模板边界下扩成功！"},
      {SideBoxButton::widen_down, "模板边界不能再下扩了！"},
  };
  for (const Step& s : steps) {
    messages.shown.clear();
    designer.box_button_Click(s.button);
    EXPECT_EQ(messages.last_text(), s.message);
  }
  EXPECT_EQ(box(), (std::vector<int>{-2, 2, 6}));
  for (int i = 0; i < 8; ++i) designer.box_button_Click(SideBoxButton::widen_left);
  EXPECT_EQ(messages.last_text(), "模板边界不能再左扩了！");
  EXPECT_EQ(designer.tpl.box_sx, -9);
}

TEST_F(SideDesignerTest, LoadShowsPatternOneAndTheSearchFindsMirrors) {
  save_side_patterns(distinct_patterns(12));
  designer.Command_mck_in_Click();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"成功装入边定式个数=12"}));
  EXPECT_EQ(designer.side_pattern_designer_current, 1);
  EXPECT_EQ(cell(-9, 1), -1);

  // The mirror of pattern 1 (its enemy stone at +9) is found and refused by add.
  mirror_side_template(designer.tpl);
  messages.shown.clear();
  designer.Command_mod_add_Click();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"本模式已经在设计库中！"}));
  EXPECT_EQ(view.status, "已经有匹配的模式！");
  EXPECT_EQ(view.status_colour, kStatusRefused);
  EXPECT_EQ(side_pattern_state().side_pattern_design_count, 12);
  // A template equal but for its urgency and marks is found as well.
  mirror_side_template(designer.tpl);
  designer.tpl.template_urgency = 9;
  messages.shown.clear();
  designer.Command_find_pipei_Click();
  EXPECT_EQ(messages.last_text(), "本模式已经在设计库中！");
}

TEST_F(SideDesignerTest, ContinuousDesignAddsOnePatternPerMoveWithoutMessages) {
  designer.continuous = true;
  click(10, 1);
  click(11, 1);  // two stones: added
  click(12, 2);  // added
  click(11, 1);  // on a stone: cut again, not added
  EXPECT_EQ(side_pattern_state().side_pattern_design_count, 2);
  EXPECT_EQ(view.status, "添加到模式库成功！");
  EXPECT_EQ(view.status_colour, kStatusAdded);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"新模式最少应有2个实定子！", "这里已经有子！"}));
  // The white move was stored with its colours turned.
  EXPECT_EQ(side_pattern_state().design_side_patterns[1].grid[0][1], 1);
  EXPECT_EQ(side_pattern_state().design_side_patterns[1].grid[-1][1], -1);
}

TEST_F(SideDesignerTest, DeletedPatternsAreRefusedWhenShownModifiedOrDeletedAgain) {
  save_side_patterns(distinct_patterns(5));
  designer.Command_mck_in_Click();
  designer.browse(BrowseButton::go_to, "3");
  messages.yes_no_answers = {true};
  designer.Command_mck_del_Click();
  EXPECT_EQ(messages.last_text(), "模式已经删除!");
  EXPECT_EQ(designer.mirror_side_patterns[3].used, 0);
  designer.browse(BrowseButton::go_to, "2");
  messages.shown.clear();
  designer.browse(BrowseButton::next);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{kPatternDeleted}));
  EXPECT_EQ(designer.side_pattern_designer_current, 3);
  designer.Command_mck_del_Click();  // refused before the question
  EXPECT_EQ(messages.texts().back(), kPatternDeleted);
  messages.yes_no_answers = {true};
  designer.Command_mck_xiugai_Click();
  EXPECT_EQ(messages.texts().back(), kPatternDeleted);
  EXPECT_EQ(side_pattern_state().side_pattern_design_count, 5);

  // Insert after pattern 2: the later patterns and their mirrors move up together.
  designer.browse(BrowseButton::go_to, "2");
  designer.Command_insert_Click();  // the same template: a duplicate, refused
  EXPECT_EQ(side_pattern_state().side_pattern_design_count, 5);
  designer.manual_mark = SideMark::white;
  designer.Picture_mod_MouseDown(13 * c, 2 * c);  // a white stone at (3,2)
  designer.Command_insert_Click();
  EXPECT_EQ(side_pattern_state().side_pattern_design_count, 6);
  EXPECT_EQ(designer.side_pattern_designer_current, 3);
  EXPECT_EQ(designer.mirror_side_patterns[3].grid[-3][2], -1);
  EXPECT_EQ(designer.mirror_side_patterns[4].used, 0);  // the deleted one, moved up
  EXPECT_EQ(designer.mirror_side_patterns[5].grid[6][1], -1);
}

TEST_F(SideDesignerTest, InsertAndAddNeverWritePastPatternThousand) {
  click(10, 1);
  click(11, 1);
  expect_nothing_written_past_pattern_1000({side_pattern_state().side_pattern_design_count,
                                            designer.side_pattern_designer_current, designer.library_unsaved,
                                            [&] { designer.Command_mod_add_Click(); },
                                            [&] { designer.Command_insert_Click(); }},
                                           messages);
}

TEST_F(SideDesignerTest, RewindsAndRestoresReplayTheGameTheyKept) {
  struct Case {
    std::function<void()> action;
    int moves_left;  // -1: refused
  };
  const Case cases[] = {
      {[&] { designer.Combo_back_qian_Click(2); }, 2},
      {[&] { designer.Combo_back_qian_Click(4); }, -1},
      {[&] { designer.Combo_back_to_Click(2); }, 3},
      {[&] { designer.Combo_back_to_Click(4); }, -1},
  };
  for (const Case& k : cases) {
    designer.Command_new_Click();
    play_stones(5);
    messages.shown.clear();
    k.action();
    if (k.moves_left < 0) {
      EXPECT_EQ(messages.last_text(), "局面无棋可退");
      EXPECT_EQ(moves(), 5);
    } else {
      EXPECT_EQ(moves(), k.moves_left);
      EXPECT_EQ(designer.position_replayed, -1);
      EXPECT_EQ(view.status_colour, kStatusReplayed);
      EXPECT_FALSE(has_side_template(designer.tpl));
    }
    EXPECT_TRUE(slot_consistent(slot()));
  }

  // Two restores alternate between the game before the take back and after it.
  designer.Command_new_Click();
  play_stones(6);
  const std::vector<PointXY> six = slot_moves();
  designer.Command_huiqi_Click();
  EXPECT_EQ(moves(), 5);
  designer.Command_redo_Click();
  EXPECT_EQ(slot_moves(), six);
  designer.Command_redo_Click();
  EXPECT_EQ(moves(), 5);

  // After a stored pattern emptied the board and new moves were played, restore brings
  // back exactly the game that stood before the pattern was shown.
  set_side_design(distinct_patterns(2));
  designer.Command_redo_Click();
  EXPECT_EQ(slot_moves(), six);
  designer.browse(BrowseButton::first);
  EXPECT_EQ(moves(), 0);
  click(3, 1);
  click(5, 1);
  designer.Command_redo_Click();
  EXPECT_EQ(slot_moves(), six);
  EXPECT_TRUE(slot_consistent(slot()));
}

TEST_F(SideDesignerTest, RemovedStonesLeaveASoundBoard) {
  // Stones below row 7 come only from another board, as 继承 brings them.
  set_up_slot(slot(), {"",
                       ".........X...O",
                       "........O...X",
                       "",
                       "...............X",
                       "", "", "", "", "", "",
                       ".....O"});
  click(10, 2);  // on the first stone: the centre column is 10
  designer.remove_left = false;
  designer.Combo_quxiao_Click(3);
  const BoardGrid& cells = board_state().board_cells[slot()];
  EXPECT_EQ(cells[14][2].colour, kEmpty);
  EXPECT_EQ(cells[13][3].colour, kEmpty);
  EXPECT_EQ(cells[16][5].colour, kEmpty);
  EXPECT_EQ(cells[9][3].colour, kWhite);
  EXPECT_EQ(cells[10][2].colour, kBlack);
  EXPECT_EQ(cells[6][12].colour, kEmpty);
  EXPECT_EQ(moves(), 6);
  EXPECT_TRUE(slot_consistent(slot()));

  // The legality test sees the thinned position as a board built from its stones.
  const std::int16_t fresh = allocate_board_slot();
  set_up_slot(fresh, slot_diagram(slot()));
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 6; ++y)
      for (std::int16_t colour : {kBlack, kWhite})
        ASSERT_EQ(check_move(slot(), x, y, colour), check_move(fresh, x, y, colour)) << x << "," << y;
}

}  // namespace
}  // namespace orv::test
