// The half-game designer window: its controls, the board clicks through the widget, the
// edits through the buttons with the lists and boxes, and the close question.

#include "libraries/openings/windows/form_aad_banju.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <cmath>

#include "board/board_view.h"
#include "engine/half_game_matcher.h"
#include "libraries/openings/half_game_library.h"
#include "tests/openings/half_game_fixture.h"
#include "tests/support_qt/caption_fit.h"

namespace orv {
namespace {

// Tests the half-game designer window, opened through show_form on a small library. SetUp builds a
// chain from the root (node 0) through nodes 1, 2 and 3, with moves (4,4), (16,4) and (10,3). It
// gives node 3 a two-line comment joined by \r\n and saves the library before the window opens, so
// each test starts on the root with the opening's own messages logged. The tests act through
// button clicks, mouse presses sent straight to the window, and yes/no answers queued in messages.
// TearDown closes any open window without the unsaved question and destroys it before the
// fixture's own teardown.
class FormAadBanjuTest : public test::HalfGameTreeFixture {
 protected:
  void SetUp() override {
    HalfGameTreeFixture::SetUp();
    chain(0, {1, 2, 3}, {{4, 4}, {16, 4}, {10, 3}});
    node(3).SM = "第一行\r\n第二行";
    // The window's opening shows a load message, which the first test checks, so a failed save
    // would leave every later expectation without its library.
    ASSERT_TRUE(save_half_game_design_library());
    // Cleared just before show_form so the log holds only the messages of the window's opening.
    messages.shown.clear();
    window = Form_AAD_banju::show_form(nullptr);
  }
  void TearDown() override {
    if (Form_AAD_banju::loaded()) {
      // Zeroing the unsaved flag keeps close from asking its yes/no question, which would need an
      // answer no test queued.
      window->state.library_modified = 0;
      window->close();
    }
    // As the last test shows, the window is only gone once the posted DeferredDelete events run;
    // flushing them here destroys it before the fixture resets the state it reads.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HalfGameTreeFixture::TearDown();
  }
  void click(QPushButton* button) const { button->click(); }
  // Turns a board point into window pixels through the cell size in twips, so point (4,4) lands
  // four cells from the origin each way. Only a left-button press is sent, and the window's press
  // handler places the move.
  void play(int x, int y) const {
    const QPointF at(window->to_pixels(x * test::kBoardWindowCell), window->to_pixels(y * test::kBoardWindowCell));
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
  }
  // The move count of the board slot the designer plays on, read from the shared board state.
  long moves() const { return board_state().slot_move_count[window->state.designer_slot]; }

  Form_AAD_banju* window = nullptr;
};

TEST_F(FormAadBanjuTest, OpensOnTheRootWithItsControls) {
  EXPECT_EQ(window->windowTitle().toStdString(), "翎川半局定式设计器");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"定式库加载成功！3"});
  EXPECT_EQ(window->Text_dqjdh->text(), "0");
  EXPECT_EQ(window->Text_dqss->text(), "0");
  EXPECT_EQ(window->Combo_JJD->currentText().toStdString(), "3一般不能脱先=局部未完成");
  EXPECT_EQ(window->Combo_JJD->count(), 7);
  EXPECT_EQ(window->Combo_back_dao_box->currentText(), "5");
  EXPECT_EQ(window->Combo_back_dao_box->count(), 20);
  EXPECT_TRUE(window->Check_jxgsm->isChecked());
  EXPECT_TRUE(window->Option_xsds->isChecked());
  EXPECT_EQ(window->Text_PSDSX->text(), "10");
  EXPECT_EQ(window->Text_PSDSY->text(), "4");
  EXPECT_EQ(Form_AAD_banju::show_form(nullptr), window) << "one window at a time";
  // Every caption shows whole in the window's bold font and no control covers another.
  EXPECT_EQ(test::captions_cut_short(*window), std::vector<std::string>{});
  EXPECT_EQ(test::covered_controls(*window), std::vector<std::string>{});
  EXPECT_EQ(window->Command_save_dsk->font(), window->font());
}

// The panel is as high as the board: on a low one (a screen 768 pixels high) it scrolls at
// its place, holding every frame down to 调试定式库 whole.
TEST_F(FormAadBanjuTest, ThePanelScrollsWhereTheScreenIsTooLowForIt) {
  // show_form returns a window that is already open, so the old one is closed and destroyed first;
  // only a fresh window takes the smaller board sizes below.
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  board_view_state().board_size_twips = 8500;
  board_view_state().board_cell_twips = 447;
  window = Form_AAD_banju::show_form(nullptr);

  // The panel's room lies just right of the board: its left edge is one cell plus the board plus
  // 100 twips, 447 + 8500 + 100 = 9047 twips. It is 4815 twips wide and 447 + 8500 = 8947 twips
  // high.
  const QRect place(window->to_pixels(447 + 8500 + 100), 0, window->to_pixels(4815), window->to_pixels(447 + 8500));
  EXPECT_EQ(test::scrolled_panel_faults(*window->Frame_debug, place), std::vector<std::string>{});
  // The frame reaching past that height proves the content is taller than its room, so the
  // scrolling is really exercised.
  EXPECT_GT(window->Frame_ts->geometry().bottom(), place.height()) << "below the room it had";
}

// The comment boxes stand below the board, whatever its size: on a screen 1024 pixels high
// the main window's board reaches down to row 19 near the foot of the window.
TEST_F(FormAadBanjuTest, TheCommentBoxesStandBelowTheBoard) {
  // A height of 0 keeps the test screen's own geometry; any other height is set on the window
  // first.
  struct Case {
    const char* name;
    int window_height;  // pixels
  };
  for (const Case& c : {Case{"the test screen", 0}, Case{"a screen 1024 pixels high", 1024}}) {
    SCOPED_TRACE(c.name);
    if (c.window_height > 0) {
      // The geometry the main window sets for a window of that height.
      const int size = static_cast<int>(std::lrint(window->to_twips(c.window_height))) - 2000;
      board_view_state().board_size_twips = static_cast<std::int16_t>(size);
      board_view_state().board_cell_twips = size / 19;
      window->resize(window->width(), c.window_height);
    }
    const BoardViewState& g = board_view_state();
    const QRect frame = window->Frame1->geometry();
    // The frame's top must clear the board's foot, which lies one cell below the board's top
    // margin plus the board size.
    EXPECT_GE(frame.top(), window->to_pixels(g.board_cell_twips + g.board_size_twips)) << "below the board";
    EXPECT_LE(frame.bottom(), window->height()) << "inside the window";
    EXPECT_EQ(window->Text_sm->height(), frame.height());
    EXPECT_GE(window->Text_sm->height(), window->to_pixels(900)) << "three lines at least";
  }
}

TEST_F(FormAadBanjuTest, ClicksOnTheBoardPlayAndTheDisplayShowsTheNode) {
  play(4, 4);
  play(16, 4);
  play(10, 3);
  EXPECT_EQ(moves(), 3);
  EXPECT_EQ(window->Text_dqjdh->text(), "3");
  EXPECT_EQ(window->Text_dqss->text(), "3");
  // The stored \r\n break shows in the box as a plain \n.
  EXPECT_EQ(window->Text_sm->toPlainText().toStdString(), "第一行\n第二行");
  play(3, 14);  // a tenuki
  EXPECT_EQ(moves(), 4);
  // The tenuki is still played, and it shows exactly one message, whose text is printed on
  // failure.
  EXPECT_TRUE(messages.shown.size() == 1) << messages.last_text();
  // The take-back button removes the tenuki, so the count falls from 4 to 3.
  click(window->Command_huiqi);
  EXPECT_EQ(moves(), 3);
  // A take-back count of -1 is refused with its message, and the board keeps its three moves.
  window->Combo_back_qian_box->setCurrentText("-1");
  click(window->Command_back_qian);
  EXPECT_EQ(messages.last_text(), "局面无棋可悔！按新局！");
  EXPECT_EQ(moves(), 3);
}

TEST_F(FormAadBanjuTest, TheAddTakesTheListsAndCommentBoxesAndTheCloseAsks) {
  play(4, 4);
  play(16, 4);
  play(10, 3);
  play(3, 10);
  window->Combo_dsts->setCurrentIndex(1);
  // setCurrentIndex alone never emits activated, a signal Qt sends only for user choices, so it is
  // emitted here to run the window's handler.
  emit window->Combo_dsts->activated(1);
  EXPECT_EQ(window->state.chosen_situation, 1);
  EXPECT_EQ(window->Combo_dsts->palette().color(QPalette::Button), QColor(0, 0, 255));
  window->Text_sm->setPlainText("新手\n两行");
  // Adding after the fourth move stores it as node 4 under node 3. The box's text is kept with
  // \r\n breaks and TS takes the chosen entry. The box is then cleared and the chooser goes back
  // to entry 0.
  click(window->Command_jiaru_dsk);
  EXPECT_EQ(messages.last_text(), "成功保存1手新定式！");
  EXPECT_EQ(node(4).SM, "新手\r\n两行");
  EXPECT_EQ(node(4).TS, 1);
  EXPECT_EQ(window->Text_sm->toPlainText(), "");
  EXPECT_EQ(window->Combo_dsts->currentIndex(), 0);

  // A "no" answer refuses the close while the library is unsaved, and the window stays visible.
  messages.yes_no_answers = {false};
  EXPECT_FALSE(window->close());
  EXPECT_EQ(messages.last_text(), "定式库未保存，是否退出？");
  EXPECT_TRUE(window->isVisible());
  messages.yes_no_answers = {true};
  EXPECT_TRUE(window->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Form_AAD_banju::loaded(), nullptr);
  // The close also clears the matcher's half-game display flag.
  EXPECT_EQ(half_game_matcher().half_game_show_match, 0);
}

}  // namespace
}  // namespace orv
