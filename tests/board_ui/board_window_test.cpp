/*
 * Checks the Qt board window. It covers how the framework controls are laid out, how mouse presses
 * play on the window's own slot, how its buttons drive the game handlers, and what happens when
 * the window is opened and closed many times. Presses are built as QMouseEvents at twip positions
 * divided by twips_per_pixel and sent to the widget. Results are read back from board_state()
 * through window_slot(), and the fixture records the messages and sounds the window produces.
 */
#include "board/windows/board_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <string>
#include <vector>

#include "board/board_clipboard.h"
#include "board/board_view.h"
#include "board/slots.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_picture.h"
#include "tests/support/board_window_fixture.h"

namespace orv {
namespace {

// This is the fixture's spacing in twips between board lines, so line n lies at n × kCell.
constexpr std::int32_t kCell = test::kBoardWindowCell;

class BoardWindowTest : public test::BoardWindowFixture {
 protected:
  // A mouse press at (x, y) twips on the window, through the widget.
  static void press_at(BoardWindow& window, double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    // Twips are turned into widget pixels with the window's own ratio, so the window maps the
    // press back to the same twip position.
    const QPointF at(x / window.twips_per_pixel(), y / window.twips_per_pixel());
    QMouseEvent event(QEvent::MouseButtonPress, at, window.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
  }
  static void press(BoardWindow& window, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    // This presses exactly on the intersection (x, y).
    press_at(window, x * kCell, y * kCell, button);
  }
  static std::int16_t colour_at(const BoardWindow& window, int x, int y) {
    return board_state().board_cells[window.window_slot()][x][y].colour;
  }
  static std::int16_t moves(const BoardWindow& window) { return board_state().slot_move_count[window.window_slot()]; }
};

// Nothing is loaded before show(). Showing it loads the window, flips the clipboard's loaded flag
// from 0 to -1, and gives it a slot numbered above the main slot.
TEST_F(BoardWindowTest, LoadingLaysOutTheFrameworkAndShowsAnEmptyBoardOnItsOwnSlot) {
  BoardWindow window("Form_test_layout", "翎川棋链调试器");
  EXPECT_FALSE(window.loaded());
  EXPECT_EQ(board_clipboard().board_window_loaded, 0);
  window.show();
  ASSERT_TRUE(window.loaded());
  EXPECT_EQ(window.windowTitle().toStdString(), "翎川棋链调试器");
  EXPECT_TRUE(window.isWindow());
  EXPECT_EQ(board_clipboard().board_window_loaded, -1);
  EXPECT_GT(window.window_slot(), board_state().main_slot);
  EXPECT_TRUE(test::shows_empty_board(window));
  EXPECT_TRUE(window.font().bold());
  EXPECT_EQ(window.font().pointSize(), 11);

  // The debug frame starts 100 twips past a span of kCell + 5700 twips, takes that same span as
  // its height, and is 4815 twips wide.
  EXPECT_EQ(window.Frame_debug->geometry(),
            QRect(window.to_pixels(kCell + 5700 + 100), 0, window.to_pixels(4815), window.to_pixels(kCell + 5700)));
  struct Control {
    QWidget* widget;
    const char* name;
    const char* caption;
    int left, top, width, height;
  };
  const Control controls[] = {
      {window.Command_new, "Command_new", "新局", 120, 240, 615, 375},
      {window.Command_huiqi, "Command_huiqi", "悔期", 720, 240, 615, 375},
      {window.Command_pass, "Command_pass", "PASS", 1320, 240, 615, 375},
      {window.Command_jicheng, "Command_jicheng", "继承", 2640, 240, 615, 375},
      {window.Command_copy, "Command_copy", "复制", 3240, 240, 615, 375},
      {window.Command_paste, "Command_paste", "粘贴", 3840, 240, 615, 375},
      {window.Frame_dapu, "Frame_dapu", "打谱", 120, 9120, 4575, 735},
  };
  // Each control must be found by its object name and sit under the expected parent at the twip
  // geometry converted to pixels. Frame_dapu's caption is its title, and every other control is a
  // push button.
  const auto check = [&window](const Control& c, QWidget* parent) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(window.findChild<QWidget*>(c.name), c.widget);
    EXPECT_EQ(c.widget->parentWidget(), parent);
    EXPECT_EQ(c.widget->geometry(), QRect(window.to_pixels(c.left), window.to_pixels(c.top),
                                          window.to_pixels(c.width), window.to_pixels(c.height)));
    const QString text = c.widget == window.Frame_dapu ? window.Frame_dapu->title()
                                                       : static_cast<QPushButton*>(c.widget)->text();
    EXPECT_EQ(text.toStdString(), c.caption);
  };
  // The top-level controls, Frame_dapu included, are children of the debug frame.
  for (const Control& c : controls) check(c, window.Frame_debug);
  // The record frame's buttons, inside the frame.
  const Control record_buttons[] = {
      {window.Command_dapu_in, "Command_dapu_in", "载入", 120, 240, 615, 375},
      {window.Command_dapu_save, "Command_dapu_save", "保存", 720, 240, 615, 375},
      {window.command_dapu_first, "command_dapu_first", "第一", 1320, 240, 615, 375},
      {window.command_dapu_last, "command_dapu_last", "最后", 1920, 240, 615, 375},
      {window.Command_dapu_pri, "Command_dapu_pri", "上一", 2520, 240, 615, 375},
      {window.Command_dapu_next, "Command_dapu_next", "下一", 3120, 240, 615, 375},
      {window.Command_fupan, "Command_fupan", "复盘", 3720, 240, 615, 375},
  };
  // The record buttons are children of Frame_dapu, so their twips are measured from that frame's
  // corner.
  for (const Control& c : record_buttons) check(c, window.Frame_dapu);
  EXPECT_TRUE(messages.shown.empty());
}

// A right press at (4,16) plays Black's first move, marks it as the last move, and gives exactly
// one sound or beep.
TEST_F(BoardWindowTest, MousePressesOnTheBoardPlayAndPressesBesideItDoNothing) {
  BoardWindow window("Form_test_mouse", "翎川");
  window.show();
  press(window, 4, 16, Qt::RightButton);
  EXPECT_EQ(colour_at(window, 4, 16), kBlack);
  EXPECT_TRUE(test::last_move_marked(window, 4, 16, kCell));
  EXPECT_EQ(sound.played.size() + static_cast<std::size_t>(sound.beeps), 1u);

  // Half a spacing right of line 19 and below it: nothing.
  press_at(window, 19.5 * kCell, 10 * kCell);
  press_at(window, 10 * kCell, 19.5 * kCell);
  EXPECT_EQ(moves(window), 1);
  EXPECT_TRUE(messages.shown.empty());

  // A press on the occupied (4,16) adds no move and shows exactly this one message, and the middle
  // button then plays White at (16,4).
  press(window, 4, 16);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"这里已经有子！"});
  press(window, 16, 4, Qt::MiddleButton);
  EXPECT_EQ(colour_at(window, 16, 4), kWhite);
}

TEST_F(BoardWindowTest, TheButtonsRunTheFrameworkHandlers) {
  BoardWindow window("Form_test_buttons", "翎川");
  // A second window is needed as the paste target, and it must show the first window's game.
  BoardWindow other("Form_test_buttons_other", "翎川");
  window.show();
  other.show();
  press(window, 3, 3);
  press(window, 17, 17);
  // Two moves are played, and one undo takes the count to 1 and puts the last-move mark back on
  // (3,3).
  window.Command_huiqi->click();
  EXPECT_EQ(moves(window), 1);
  EXPECT_TRUE(test::last_move_marked(window, 3, 3, kCell));

  // The pass counts as a move, which brings the count to 2, and it shows one message.
  window.Command_pass->click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"白方pass！"});
  EXPECT_EQ(moves(window), 2);

  // After Command_fupan the record buttons step through the game: last gives 2, previous 1, and
  // next followed by first still gives 1.
  window.Command_fupan->click();
  window.command_dapu_last->click();
  EXPECT_EQ(moves(window), 2);
  window.Command_dapu_pri->click();
  EXPECT_EQ(moves(window), 1);
  window.Command_dapu_next->click();
  window.command_dapu_first->click();
  EXPECT_EQ(moves(window), 1);
  messages.shown.clear();
  window.command_dapu_last->click();
  // Stepping to the last move again shows the pass message once more.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"白方pass！"});

  window.Command_copy->click();
  other.Command_paste->click();
  EXPECT_EQ(moves(other), 2);
  EXPECT_EQ(colour_at(other, 3, 3), kBlack);

  const std::int16_t main = board_state().main_slot;
  // Command_jicheng on the other window takes the main slot's board, so the main slot is set up
  // first and cleared afterwards.
  test::set_up_slot(main, {"X.O"});
  other.Command_jicheng->click();
  EXPECT_EQ(test::slot_diagram(other.window_slot(), 3, 1), (test::Diagram{"X.O"}));
  clear_board_slot(main);
  window.Command_new->click();
  EXPECT_EQ(moves(window), 0);
  EXPECT_TRUE(test::shows_empty_board(window));
  messages.shown.clear();
  // An undo on a fresh game plays nothing and shows one message.
  window.Command_huiqi->click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"局面无棋可悔！按新局！"});
}

// A window is opened, played on and closed 150 times. Each opening must get back the same slot
// with an empty board, and a window opened after the loop must still play in turn.
TEST_F(BoardWindowTest, OpeningAndClosingAWindow150TimesStillGivesAWorkingBoard) {
  std::int16_t slot = -1000;
  for (int i = 0; i < 150; ++i) {
    QPointer<BoardWindow> window = new BoardWindow("Form_test_reopened", "翎川");
    window->show();
    ASSERT_GE(window->window_slot(), 0) << "opening " << i;
    if (i == 0) slot = window->window_slot();
    EXPECT_EQ(window->window_slot(), slot);
    EXPECT_EQ(moves(*window), 0) << "every opening shows an empty board";
    // The presses walk the board by rows, from (1,1) at i = 0 to (17,8) at i = 149.
    press(*window, 1 + i % 19, 1 + i / 19);
    ASSERT_EQ(moves(*window), 1);
    window->close();
    // Closing is expected to delete the window through a deferred delete, so the posted
    // DeferredDelete events are flushed before the QPointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.isNull()) << "closing unloads the window";
  }
  BoardWindow last("Form_test_reopened", "翎川");
  last.show();
  press(last, 10, 10);
  press(last, 10, 11);
  // The second press on the final window plays White, so turn order started afresh.
  EXPECT_EQ(colour_at(last, 10, 11), kWhite);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace orv
