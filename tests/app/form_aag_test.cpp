#include "app/windows/form_aag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "board/board_clipboard.h"
#include "board/board_view.h"
#include "board/legality.h"
#include "game/main_window_state.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_picture.h"
#include "tests/support/board_snapshot.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

using test::Diagram;

constexpr std::int32_t kCell = 300;  // board size 5700 twips

class SpareBoardTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    saved_window_state_ = main_window_state();
    saved_in_use_ = board_state().slot_in_use;
    board_view_state().board_size_twips = 5700;
    board_view_state().board_cell_twips = kCell;
    board_clipboard() = BoardClipboard{};
  }
  void TearDown() override {
    board_clipboard() = BoardClipboard{};
    board_state().slot_in_use = saved_in_use_;
    main_window_state() = saved_window_state_;
    ServicesTest::TearDown();
  }

  static void click(Form_AAG& form, int x, int y) {
    form.Form_MouseDown(Qt::LeftButton, x * kCell, y * kCell);
  }
  static void press(Form_AAG& form, int x, int y, Qt::MouseButton button) {
    const QPointF at(x * kCell / form.twips_per_pixel(), y * kCell / form.twips_per_pixel());
    QMouseEvent event(QEvent::MouseButtonPress, at, form.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&form, &event);
  }
  static std::int16_t colour_at(const Form_AAG& form, int x, int y) {
    return board_state().board_cells[form.slot()][x][y].colour;
  }
  static std::int16_t moves(const Form_AAG& form) { return board_state().slot_move_count[form.slot()]; }

 private:
  MainWindowState saved_window_state_;
  BoundedArray<std::int16_t, -1, 100> saved_in_use_;
};

// The picture ends with the red mark of the last move on point (x, y).
testing::AssertionResult last_move_marked(const Form_AAG& form, int x, int y) {
  return test::last_move_marked(form, x, y, kCell);
}

bool same_ops(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1 || a[i].x2 != b[i].x2 ||
        a[i].y2 != b[i].y2 || a[i].radius != b[i].radius || a[i].colour != b[i].colour ||
        a[i].fill != b[i].fill || a[i].filled != b[i].filled || a[i].text != b[i].text)
      return false;
  return true;
}

TEST_F(SpareBoardTest, LoadingTakesItsOwnSlotOpensTheClipboardAndShowsAnEmptyBoard) {
  ASSERT_EQ(board_clipboard().board_window_loaded, 0);
  Form_AAG first;
  Form_AAG second;
  EXPECT_EQ(board_clipboard().board_window_loaded, -1);
  EXPECT_NE(first.slot(), second.slot());
  EXPECT_EQ(board_state().slot_in_use[first.slot()], 1);
  EXPECT_EQ(moves(first), 0);
  EXPECT_EQ(first.windowTitle().toStdString(), "翎川");
  EXPECT_EQ(first.Command_new->text().toStdString(), "新局");
  EXPECT_EQ(first.Command_huiqi->text().toStdString(), "悔期");
  EXPECT_TRUE(first.font().bold());
  EXPECT_EQ(first.font().pointSize(), 11);
  // The button frame stands just right of the board and is as high as the board.
  EXPECT_EQ(first.Frame_debug->x(), first.to_pixels(kCell + 5700 + 100));
  EXPECT_EQ(first.Frame_debug->height(), first.to_pixels(kCell + 5700));
  EXPECT_LT(first.Command_new->x(), first.Command_huiqi->x());
  EXPECT_EQ(first.Command_new->y(), first.Command_huiqi->y());

  DrawingSurface empty;
  draw_empty_board(empty);
  EXPECT_TRUE(same_ops(first.operations(), empty.operations()));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SpareBoardTest, WithoutAFreeSlotTheLoadFailsWithAMessageAndOpensNothing) {
  board_state().slot_in_use.fill(1);
  Form_AAG form;
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(board_clipboard().board_window_loaded, 0);
}

TEST_F(SpareBoardTest, ClicksPlayBlackThenWhiteWhateverTheButton) {
  Form_AAG form;
  press(form, 4, 4, Qt::RightButton);
  EXPECT_EQ(colour_at(form, 4, 4), kBlack);
  EXPECT_TRUE(last_move_marked(form, 4, 4));
  press(form, 16, 3, Qt::LeftButton);
  EXPECT_EQ(colour_at(form, 16, 3), kWhite);
  press(form, 10, 10, Qt::MiddleButton);
  EXPECT_EQ(colour_at(form, 10, 10), kBlack);
  EXPECT_TRUE(last_move_marked(form, 10, 10));
  EXPECT_EQ(sound.played.size() + static_cast<std::size_t>(sound.beeps), 3u) << "one click sound per move";

  // Off the board (right of column 19, above row 1): nothing.
  press(form, 20, 5, Qt::LeftButton);
  press(form, 5, 0, Qt::LeftButton);
  EXPECT_EQ(moves(form), 3);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SpareBoardTest, IllegalClicksShowTheRuleMessageAndChangeNothing) {
  struct Case {
    const char* name;
    Diagram position;  // the side to move is White in each
    PointXY click;
    const char* message;
  };
  const Case cases[] = {
      {"an occupied point", {"X"}, {1, 1}, "这里已经有子！"},
      {"suicide", {".X.", "X..", "..1"}, {1, 1}, "根据规则\r\n禁止自杀！"},
      {"retaking the ko at once", {".XO..X", "XO1O", ".XO."}, {2, 2},
       "根据规则\r\n禁止1劫循环导致的全局同型再现！\r\n请寻找劫材"},
  };
  Form_AAG form;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::set_up_slot(form.slot(), c.position);
    ASSERT_EQ(moves(form) % 2, 1);
    const test::SlotSnapshot before = test::snapshot_slot(form.slot());
    messages.shown.clear();
    click(form, c.click.x, c.click.y);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(messages.shown.front().icon, MessageIcon::error);
    EXPECT_TRUE(test::same_slot(before, test::snapshot_slot(form.slot())));
  }
}

TEST_F(SpareBoardTest, UndoTakesBackTheLastMoveButNotTheOnlyOne) {
  Form_AAG form;
  form.Command_huiqi_Click();  // an empty board
  EXPECT_EQ(messages.last_text(), "局面无棋可悔！按新局！");
  EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);

  click(form, 3, 3);
  click(form, 17, 17);
  form.Command_huiqi->click();
  EXPECT_EQ(moves(form), 1);
  EXPECT_EQ(colour_at(form, 17, 17), kEmpty);
  EXPECT_EQ(colour_at(form, 3, 3), kBlack);
  EXPECT_TRUE(last_move_marked(form, 3, 3));

  messages.shown.clear();
  form.Command_huiqi->click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"局面无棋可悔！按新局！"});
  EXPECT_EQ(moves(form), 1);
  EXPECT_EQ(colour_at(form, 3, 3), kBlack);

  form.Command_new->click();
  EXPECT_EQ(moves(form), 0);
  EXPECT_EQ(colour_at(form, 3, 3), kEmpty);
  click(form, 9, 9);
  EXPECT_EQ(colour_at(form, 9, 9), kBlack);
}

// Three kos side by side, the first and third for Black to take, the second for White: taking
// them in turn (B ko 1, W ko 2, B ko 3, W ko 1, B ko 2, W ko 3, ...) never repeats a ko point
// at once, so the game goes on for as long as one likes. The stones come first, alternating
// Black and White, so that a replay by move parity rebuilds them.
std::vector<PointXY> three_ko_game(int length) {
  std::vector<PointXY> black, white;
  for (const std::int16_t c : {1, 8, 15}) {
    black.insert(black.end(), {{static_cast<std::int16_t>(c + 1), 1}, {c, 2}, {static_cast<std::int16_t>(c + 1), 3}});
    white.insert(white.end(), {{static_cast<std::int16_t>(c + 2), 1}, {static_cast<std::int16_t>(c + 3), 2},
                               {static_cast<std::int16_t>(c + 2), 3}});
    if (c == 8) black.push_back({static_cast<std::int16_t>(c + 2), 2});  // ko 2: Black's stone to take
    else white.push_back({static_cast<std::int16_t>(c + 1), 2});        // kos 1, 3: White's stone
  }
  black.push_back({10, 10});  // as many black stones as white ones
  std::vector<PointXY> game;
  for (std::size_t i = 0; i < black.size(); ++i) game.insert(game.end(), {black[i], white[i]});
  const PointXY cycle[] = {{3, 2}, {9, 2}, {17, 2}, {2, 2}, {10, 2}, {16, 2}};
  for (int i = 0; static_cast<int>(game.size()) < length; ++i) game.push_back(cycle[i % 6]);
  return game;
}

TEST_F(SpareBoardTest, AGameOfAThousandMovesTakesBackAndRefusesAFurtherMove) {
  Form_AAG form;
  test::SlotSnapshot at_999;
  for (const PointXY p : three_ko_game(kMaxMoves)) {
    if (moves(form) == kMaxMoves - 1) at_999 = test::snapshot_slot(form.slot());
    click(form, p.x, p.y);
  }
  ASSERT_EQ(moves(form), kMaxMoves);
  ASSERT_TRUE(messages.shown.empty());

  // Move 1001 does not fit in the slot's move list.
  const test::SlotSnapshot full = test::snapshot_slot(form.slot());
  ASSERT_EQ(check_move(form.slot(), 10, 15, kBlack), kMoveLegal);
  click(form, 10, 15);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"已经下满1000手，不能再落子！"});
  EXPECT_TRUE(test::same_slot(full, test::snapshot_slot(form.slot())));

  form.Command_huiqi->click();
  EXPECT_EQ(messages.shown.size(), 1u) << "the whole game is taken back without an error";
  test::SlotSnapshot after = test::snapshot_slot(form.slot());
  EXPECT_EQ(after.move_count, kMaxMoves - 1);
  after.moves[kMaxMoves] = at_999.moves[kMaxMoves];  // the taken-back move stays beyond the count
  EXPECT_TRUE(test::same_slot(at_999, after));
}

TEST_F(SpareBoardTest, CopyInOneBoardAndPasteInAnotherReproducesThePosition) {
  Form_AAG a;
  Form_AAG b;
  click(b, 10, 10);
  // Black takes a ko on move 9: W(2,2) is captured and the ko point set.
  for (const PointXY p : {PointXY{2, 1}, {2, 2}, {1, 2}, {3, 1}, {2, 3}, {4, 2}, {16, 16}, {3, 3}, {3, 2}})
    click(a, p.x, p.y);
  ASSERT_EQ(colour_at(a, 2, 2), kEmpty);
  ASSERT_NE(board_state().slot_ko_point[a.slot()].x, 0);

  copy_board_to_clipboard(a.slot());
  paste_board_from_clipboard(b.slot());
  draw_board(b, b.slot());

  test::SlotSnapshot expected = test::snapshot_slot(a.slot());
  const test::SlotSnapshot pasted = test::snapshot_slot(b.slot());
  expected.history = pasted.history;
  expected.in_use = pasted.in_use;
  for (long m = expected.move_count + 1; m <= kMaxMoves; ++m) expected.moves[m] = pasted.moves[m];
  EXPECT_TRUE(test::same_slot(expected, pasted));
  draw_board(a, a.slot());
  EXPECT_TRUE(same_ops(b.operations(), a.operations()));

  // Both boards go on alike: the ko retake is refused, other moves play, undo replays the
  // copied move list.
  click(b, 2, 2);
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{"根据规则\r\n禁止1劫循环导致的全局同型再现！\r\n请寻找劫材"});
  for (Form_AAG* form : {&a, &b}) {
    click(*form, 15, 4);
    click(*form, 2, 2);  // White retakes the ko now
    form->Command_huiqi_Click();
    form->Command_huiqi_Click();
  }
  EXPECT_EQ(moves(b), 9);
  EXPECT_EQ(test::slot_diagram(b.slot()), test::slot_diagram(a.slot()));
  EXPECT_TRUE(test::slot_consistent(b.slot()));
  EXPECT_TRUE(last_move_marked(b, 3, 2));
}

TEST_F(SpareBoardTest, APasteBeforeAnyCopyEmptiesTheBoardAndKeepsItsEdge) {
  Form_AAG form;
  click(form, 5, 5);
  paste_board_from_clipboard(form.slot());
  draw_board(form, form.slot());
  EXPECT_EQ(moves(form), 0);
  EXPECT_TRUE(test::slot_consistent(form.slot()));
  // A corner stone has two liberties and is captured by two stones, as on any board.
  for (const PointXY p : {PointXY{1, 1}, {1, 2}, {19, 19}, {2, 1}}) click(form, p.x, p.y);
  EXPECT_EQ(colour_at(form, 1, 1), kEmpty);
  EXPECT_EQ(test::slot_diagram(form.slot(), 3, 3), (Diagram{".O.", "O..", "..."}));
}

}  // namespace
}  // namespace orv
