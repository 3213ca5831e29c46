/*
 * Tests the analysis board windows of the catalogue by opening each one through the fixture's
 * show_board_window and driving it as a user would: board clicks go to Form_MouseDown in twips,
 * and buttons are clicked directly. The checks read back control geometry, the current-point text
 * boxes, the window's own board slot in board_state(), and the draw operations the window recorded
 * since its board was last drawn. TearDown closes every board window, so each test starts with
 * none open. A window is found by its catalogue name, and showing the same name again returns the
 * window already loaded.
 */
#include "analysis/windows/analysis_board_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position/empty_points.h"
#include "board/board_state.h"
#include "board/board_view.h"
#include "board/move_play.h"
#include "tests/support/board_snapshot.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support_qt/caption_fit.h"

namespace orv {
namespace {

// The cell size in twips that the fixture gives the board. Clicks and expected disc centres are
// whole multiples of it.
constexpr std::int32_t kCell = test::kBoardWindowCell;

class AnalysisBoardWindowTest : public test::BoardWindowFixture {
 protected:
  // Windows are closed before the fixture's own teardown, so no window from one test is still open
  // in the next.
  void TearDown() override {
    close_board_windows();
    test::BoardWindowFixture::TearDown();
  }
  // Besides closing, this delivers pending deferred deletions, so a window that is deleted on
  // close is gone when the call returns. AClosedWindowOpensAgain... relies on its QPointer being
  // null right after.
  static void close(const char* name) {
    if (QPointer<AnalysisBoardWindow> window = open_board_window(name)) {
      window->close();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The number of moves played on the window's own slot, not on the main board.
  static std::int16_t moves(const AnalysisBoardWindow& w) { return board_state().slot_move_count[w.window_slot()]; }
  // Takes cell coordinates, so (10, 10) becomes a mouse-down at (10 * kCell, 10 * kCell) twips.
  static void click(AnalysisBoardWindow& w, int x, int y) { w.Form_MouseDown(x * kCell, y * kCell); }
  // Converts an expected rectangle given in twips through the window's own to_pixels, so it
  // compares with the same rounding the window used to place the control.
  static QRect at(const AnalysisBoardWindow& w, int left, int top, int width, int height) {
    return QRect(w.to_pixels(left), w.to_pixels(top), w.to_pixels(width), w.to_pixels(height));
  }
  static std::string text(const QLineEdit* box) { return box->text().toStdString(); }
  // Blue discs drawn since the board was last drawn.
  static int blue_discs(const AnalysisBoardWindow& w) {
    // Counts only filled circles whose fill is pure blue, which is the colour used to mark clicked
    // stones.
    int discs = 0;
    for (const DrawOp& op : w.operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.fill == rgb(0, 0, 255)) ++discs;
    return discs;
  }
};

// Checks each of the 19 entries in turn: its caption and object name, a slot of 1 or more, and the
// framework controls at the entry's places. Windows with a current-point frame must start with
// "1", "1" in the boxes. Showing the window a second time must keep its slot and the move already
// played on it.
TEST_F(AnalysisBoardWindowTest, EveryWindowOpensWithItsCaptionAndFrameworkPlacesAndComesUpAgainUnchanged) {
  ASSERT_EQ(board_window_catalogue().size(), 19u);
  for (const BoardWindowEntry& entry : board_window_catalogue()) {
    SCOPED_TRACE(entry.name);
    // Reset for every window, because some windows size the board from their own height, which
    // changes this shared value.
    board_view_state().board_size_twips = 19 * kCell;
    AnalysisBoardWindow* w = show_board_window(entry.name);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->loaded());
    EXPECT_EQ(w->windowTitle().toStdString(), entry.caption);
    EXPECT_EQ(w->objectName().toStdString(), entry.name);
    ASSERT_GE(w->window_slot(), 1);
    const FrameworkPlaces& p = entry.places;
    // The two exchange buttons share the top 240 and the size 615 x 375 and stand 1200 twips
    // apart.
    EXPECT_EQ(w->Command_jicheng->geometry(), at(*w, p.exchange_left, 240, 615, 375));
    EXPECT_EQ(w->Command_paste->geometry(), at(*w, p.exchange_left + 1200, 240, 615, 375));
    EXPECT_EQ(w->Frame_dapu->geometry(), at(*w, p.record_left, p.record_top, p.record_width, 735));
    EXPECT_EQ(w->Command_fupan->geometry(), at(*w, p.review_left, 240, 615, 375));
    EXPECT_EQ(w->Frame_debug->y(), w->to_pixels(p.panel_top));
    EXPECT_EQ(w->Frame_dqzxy != nullptr, entry.current_point != CurrentPointFrame::none);
    if (w->Frame_dqzxy != nullptr) {
      EXPECT_EQ(w->Frame_dqzxy->geometry(), at(*w, 120, p.current_point_top, 4575, p.current_point_height));
      EXPECT_EQ(text(w->Text_ZX), "1");
      EXPECT_EQ(text(w->Text_ZY), "1");
    }

    // Choosing it again brings up the same window with its board.
    click(*w, 10, 10);
    const std::int16_t slot = w->window_slot();
    EXPECT_EQ(show_board_window(entry.name), w);
    EXPECT_EQ(w->window_slot(), slot);
    EXPECT_EQ(moves(*w), 1);
  }
  // A name that is not in the catalogue gives no window.
  EXPECT_EQ(show_board_window("Form_AAZ"), nullptr);
}

// Checks the layout rules of every window: a bold window font, no bold control, and no caption cut
// short, control covering another or control past its parent, as found by the test helpers.
TEST_F(AnalysisBoardWindowTest, EveryCaptionOfEveryPanelShowsWholeAndNoControlCoversAnother) {
  for (const BoardWindowEntry& entry : board_window_catalogue()) {
    SCOPED_TRACE(entry.name);
    messages.shown.clear();
    AnalysisBoardWindow* w = show_board_window(entry.name);
    ASSERT_NE(w, nullptr);
    // The board's coordinates are printed in the bold font; the panel keeps the
    // application's font its places were made for, coloured faces included.
    EXPECT_TRUE(w->font().bold());
    for (const QWidget* control : w->Frame_debug->findChildren<QWidget*>())
      EXPECT_FALSE(control->font().bold()) << control->objectName().toStdString();
    EXPECT_EQ(test::captions_cut_short(*w->Frame_debug), std::vector<std::string>{});
    EXPECT_EQ(test::covered_controls(*w->Frame_debug), std::vector<std::string>{});
    EXPECT_EQ(test::controls_past_their_parent(*w->Frame_debug), std::vector<std::string>{});
  }
}

// Clicks every panel button that is not a framework button, not in a Frame_zhuitao frame and not
// in the window's working controls. None of these clicks may change either board, the draw list or
// the X box, and none may show a message.
TEST_F(AnalysisBoardWindowTest, ClickingEveryControlOfTheSectionsWithoutAnActionChangesNothing) {
  const std::int16_t main = board_state().main_slot;
  // A stone on the main board, so that the snapshot of the main board compares a board that is not
  // empty.
  play_move(main, 4, 4, kBlack);
  for (const BoardWindowEntry& entry : board_window_catalogue()) {
    SCOPED_TRACE(entry.name);
    AnalysisBoardWindow* w = show_board_window(entry.name);
    click(*w, 3, 3);
    click(*w, 16, 16);
    messages.shown.clear();  // a window that loads libraries reports the missing ones
    const test::SlotSnapshot own = test::snapshot_slot(w->window_slot());
    const test::SlotSnapshot main_board = test::snapshot_slot(main);
    const std::size_t drawn = w->operations().size();
    const QString zx = w->Text_ZX ? w->Text_ZX->text() : QString();

    const std::vector<QAbstractButton*> framework = {
        w->Command_new,      w->Command_huiqi,      w->Command_pass,       w->Command_jicheng,
        w->Command_copy,     w->Command_paste,      w->Command_dapu_in,    w->Command_dapu_save,
        w->command_dapu_first, w->command_dapu_last, w->Command_dapu_pri, w->Command_dapu_next,
        w->Command_fupan};
    int clicked = 0;
    for (QAbstractButton* button : w->Frame_debug->findChildren<QAbstractButton*>()) {
      if (std::find(framework.begin(), framework.end(), button) != framework.end()) continue;
      if (button->parent()->objectName().startsWith("Frame_zhuitao")) continue;  // the reader's (own tests)
      const auto& working = w->working_controls();
      if (std::find(working.begin(), working.end(), button) != working.end()) continue;
      button->click();
      ++clicked;
    }
    // A section counts as having buttons when its controls text is non-empty and does not begin
    // with "m:". That decides whether any button must have been clicked or registered as working.
    const bool has_buttons = std::any_of(entry.sections.begin(), entry.sections.end(), [](const PanelSection& s) {
      const std::string_view controls = s.controls;
      return !controls.empty() && controls.find("m:") != 0;
    });
    EXPECT_EQ(clicked + w->working_controls().size() > 0, has_buttons);
    EXPECT_TRUE(test::same_slot(own, test::snapshot_slot(w->window_slot())));
    EXPECT_TRUE(test::same_slot(main_board, test::snapshot_slot(main)));
    EXPECT_EQ(w->operations().size(), drawn);
    if (w->Text_ZX) {
      EXPECT_EQ(w->Text_ZX->text(), zx);
    }
    EXPECT_TRUE(messages.shown.empty());
  }
}

// Clicking an empty point plays there and moves the current point. Clicking a stone shows the
// refusal, moves the current point to that stone and draws a blue disc of radius 60 on it without
// playing.
TEST_F(AnalysisBoardWindowTest, TheCurrentPointFollowsClicksAndAStoneClickedIsMarkedBlue) {
  for (const char* name : {"Form_AAB", "Form_AAK"}) {
    SCOPED_TRACE(name);
    messages.shown.clear();
    AnalysisBoardWindow* w = show_board_window(name);
    click(*w, 4, 16);
    EXPECT_EQ(text(w->Text_ZX), "4");
    EXPECT_EQ(text(w->Text_ZY), "16");
    EXPECT_EQ(blue_discs(*w), 0);
    click(*w, 10, 3);
    click(*w, 4, 16);
    // Only the click on (4, 16) has hit a stone so far, so exactly one refusal has been shown.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"这里已经有子！"});
    EXPECT_EQ(text(w->Text_ZX), "4");
    EXPECT_EQ(text(w->Text_ZY), "16");
    click(*w, 10, 3);
    EXPECT_EQ(text(w->Text_ZX), "10");
    EXPECT_EQ(text(w->Text_ZY), "3");
    // Both stone clicks left a disc, and the move count is still 2.
    EXPECT_EQ(blue_discs(*w), 2);
    const DrawOp& disc = w->operations().back();
    EXPECT_EQ(disc.x1, 10 * kCell);
    EXPECT_EQ(disc.y1, 3 * kCell);
    EXPECT_EQ(disc.radius, 60);
    EXPECT_EQ(moves(*w), 2);

    // The boxes change only by clicks.
    w->Command_new->click();
    w->Command_pass->click();
    EXPECT_EQ(text(w->Text_ZX), "10");
    // New game and pass redraw the board, which drops the discs counted since the last draw, but
    // the boxes keep (10, 10).
    EXPECT_EQ(blue_discs(*w), 0);
  }

  // A window without a current point only refuses the click on a stone.
  messages.shown.clear();
  AnalysisBoardWindow* empty_area = show_board_window("Form_AAJ");
  click(*empty_area, 5, 5);
  click(*empty_area, 5, 5);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"这里已经有子！"});
  EXPECT_EQ(text(empty_area->Text_ZX), "1");
  EXPECT_EQ(blue_discs(*empty_area), 0);
}

// The string window runs its analysis for its own slot. use_analysis swaps it for a counter that
// checks the slot. The steps before the cases leave a recorded game of two moves, a third move,
// and a copied board from Form_AAV ready to paste.
TEST_F(AnalysisBoardWindowTest, TheStringWindowReanalysesOnceAfterEachChangeAndTwiceAfterAReplay) {
  AnalysisBoardWindow* w = show_board_window("Form_AAB");
  AnalysisBoardWindow* other = show_board_window("Form_AAV");
  int runs = 0;
  w->use_analysis([&](std::int16_t slot) {
    EXPECT_EQ(slot, w->window_slot());
    ++runs;
  });
  click(*w, 3, 3);
  click(*w, 4, 4);
  w->Command_fupan->click();  // the record: the two moves
  click(*w, 5, 5);
  other->Command_copy->click();
  // With no prepared dialog answers, the save case is cancelled, as its name says.
  dialogs.answers.clear();
  struct Case {
    const char* what;
    std::function<void()> run;
    int runs;
  };
  const std::vector<Case> cases = {
      {"a legal click", [&] { click(*w, 15, 15); }, 1},
      {"a click on a stone", [&] { click(*w, 15, 15); }, 0},
      {"PASS", [&] { w->Command_pass->click(); }, 1},
      {"悔期", [&] { w->Command_huiqi->click(); }, 2},
      {"粘贴", [&] { w->Command_paste->click(); }, 1},
      {"继承", [&] { w->Command_jicheng->click(); }, 1},
      {"复制", [&] { w->Command_copy->click(); }, 0},
      {"最后", [&] { w->command_dapu_last->click(); }, 2},
      {"上一", [&] { w->Command_dapu_pri->click(); }, 2},
      {"下一", [&] { w->Command_dapu_next->click(); }, 1},
      {"第一", [&] { w->command_dapu_first->click(); }, 2},
      {"保存 cancelled", [&] { w->Command_dapu_save->click(); }, 0},
      {"新局", [&] { w->Command_new->click(); }, 1},
  };
  // The cases run in order on one board, so each depends on the one before. For example, the
  // second click on (15, 15) hits the stone the first click played, and so it runs no analysis.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runs = 0;
    c.run();
    EXPECT_EQ(runs, c.runs);
  }
}

// On an empty board the corner (1, 1) has the value 16. A stone on (1, 2) makes that point -1 and
// drops the corner to 8. After a new game, the edge point (1, 2) shows 24.
TEST_F(AnalysisBoardWindowTest, TheEmptyAreaWindowKeepsItsTableInStepWithTheBoard) {
  AnalysisBoardWindow* w = show_board_window("Form_AAJ");
  EXPECT_EQ(empty_point_freedom1(w->window_slot(), 1, 1), 16);
  click(*w, 1, 2);
  EXPECT_EQ(empty_point_freedom1(w->window_slot(), 1, 2), -1);
  EXPECT_EQ(empty_point_freedom1(w->window_slot(), 1, 1), 8);
  w->Command_huiqi->click();  // one move: refused, nothing changes
  w->Command_new->click();
  EXPECT_EQ(empty_point_freedom1(w->window_slot(), 1, 2), 24);
}

// Form_AAV sets board_size_twips to its height in twips minus 2000, rounded to the nearest
// integer. It keeps the cell at kCell and puts its panel at kCell + size + 100 twips. Form_AAC
// fills its threshold combos, Form_AAE checks its corner option, and the two Form_AAQ options
// start unchecked and exclude each other.
TEST_F(AnalysisBoardWindowTest, LoadStepsOfTheirOwn) {
  // The windows that size the board from their own height.
  board_view_state().board_size_twips = 19 * kCell;
  AnalysisBoardWindow* chain = show_board_window("Form_AAV");
  const int expected = static_cast<int>(std::lrint(chain->to_twips(chain->height()) - 2000));
  EXPECT_EQ(board_view_state().board_size_twips, expected);
  EXPECT_EQ(board_view_state().board_cell_twips, kCell);
  EXPECT_EQ(chain->Frame_debug->x(), chain->to_pixels(kCell + expected + 100));

  AnalysisBoardWindow* evaluator = show_board_window("Form_AAC");
  auto* main_kcd = evaluator->findChild<QComboBox*>("Combo_main_KCD");
  auto* mini_kcd = evaluator->findChild<QComboBox*>("Combo_mini_KCD");
  ASSERT_TRUE(main_kcd && mini_kcd);
  EXPECT_EQ(main_kcd->count(), 6);
  EXPECT_EQ(main_kcd->currentText().toStdString(), "30");
  EXPECT_EQ(mini_kcd->count(), 3);
  EXPECT_EQ(mini_kcd->currentText().toStdString(), "10");

  AnalysisBoardWindow* recommender = show_board_window("Form_AAE");
  auto* corner = qobject_cast<QRadioButton*>(recommender->control("角定式", "Frame_tjq"));
  ASSERT_NE(corner, nullptr);
  EXPECT_TRUE(corner->isChecked());
  // Its libraries were asked for (none is in the program folder; each loader says so).
  EXPECT_FALSE(messages.shown.empty());

  // Options of one group: choosing one moves the choice.
  AnalysisBoardWindow* blocks = show_board_window("Form_AAQ");
  auto* alive = qobject_cast<QRadioButton*>(blocks->control("活", "Frame_kaqd"));
  auto* dead = qobject_cast<QRadioButton*>(blocks->control("死", "Frame_kaqd"));
  ASSERT_TRUE(alive && dead);
  EXPECT_FALSE(alive->isChecked() || dead->isChecked());
  alive->click();
  dead->click();
  EXPECT_FALSE(alive->isChecked());
  EXPECT_TRUE(dead->isChecked());
}

// Closing deletes the window. Showing it again takes the same slot but starts with no moves on it.
TEST_F(AnalysisBoardWindowTest, AClosedWindowOpensAgainOnItsSlotWithAnEmptyBoard) {
  QPointer<AnalysisBoardWindow> w = show_board_window("Form_AAT");
  click(*w, 3, 3);
  const std::int16_t slot = w->window_slot();
  close("Form_AAT");
  ASSERT_TRUE(w.isNull());
  AnalysisBoardWindow* again = show_board_window("Form_AAT");
  EXPECT_EQ(again->window_slot(), slot);
  EXPECT_EQ(moves(*again), 0);
}

}  // namespace
}  // namespace orv
