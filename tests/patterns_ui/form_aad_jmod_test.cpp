// The corner-pattern designer window: moves only in the top-left corner, its own board
// picture with the corner outline, the three framework buttons it has, the inert panel and
// closing without a question.

#include "libraries/patterns/windows/form_aad_jmod.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/board_view.h"
#include "board/move_play.h"
#include "tests/support/board_picture.h"
#include "tests/support/board_snapshot.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/slot_consistency.h"
#include "tests/support_qt/caption_fit.h"

namespace orv {
namespace {

// Grid spacing in twips shared with the fixture; clicks and drawn positions are multiples of it.
constexpr std::int32_t kCell = test::kBoardWindowCell;

// Each test opens a fresh corner designer and deletes it afterwards. Deleting through data() does
// nothing when the window has already deleted itself, because the QPointer is then null.
class FormAadJmodTest : public test::BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    form = Form_AAD_jmod::show_form();
    // The window sets the board size from its height; the grid keeps the fixture's spacing.
    board_view_state().board_size_twips = 19 * kCell;
  }
  void TearDown() override {
    delete form.data();
    BoardWindowFixture::TearDown();
  }
  // Converts board coordinates to twips by multiplying by kCell, so click(9, 9) sends (9*kCell,
  // 9*kCell) to the mouse handler.
  void click(int x, int y) { form->Form_MouseDown(x * kCell, y * kCell); }
  // Moves and colours are read from the slot the window owns, not from the main slot.
  std::int16_t moves() const { return board_state().slot_move_count[form->window_slot()]; }
  std::int16_t colour_at(int x, int y) const { return board_state().board_cells[form->window_slot()][x][y].colour; }
  // The corner outline: the two lines 20 twips outside row line 9 and column line 9.
  bool shows_corner_outline() const {
    int found = 0;
    for (const DrawOp& op : form->operations()) {
      if (op.kind != DrawOp::Kind::line) continue;
      if (op.x1 == kCell && op.y1 == 9 * kCell + 20 && op.x2 == 9 * kCell && op.y2 == 9 * kCell + 20) ++found;
      if (op.x1 == 9 * kCell + 20 && op.y1 == kCell && op.x2 == 9 * kCell + 20 && op.y2 == 9 * kCell) ++found;
    }
    return found == 2;
  }

  QPointer<Form_AAD_jmod> form;
};

TEST_F(FormAadJmodTest, OpensWithItsCornerBoardAndOnlyNewTakeBackAndInherit) {
  ASSERT_TRUE(form->loaded());
  EXPECT_EQ(form->windowTitle().toStdString(), "翎川角模式设计");
  // A second show_form returns the window already open.
  EXPECT_EQ(Form_AAD_jmod::show_form(), form.data());
  EXPECT_TRUE(shows_corner_outline());
  // Returns the largest radius among circles centred on (4, 4), or 0 when there are none.
  const auto star_radius = [&] {
    std::int32_t largest = 0;
    for (const DrawOp& op : form->operations())
      if (op.kind == DrawOp::Kind::circle && op.x1 == 4 * kCell && op.y1 == 4 * kCell) largest = std::max(largest, op.radius);
    return largest;
  };
  EXPECT_EQ(star_radius(), 50);
  // Every name in the first list must be a child of the window, and every name in the second list
  // must be missing from it.
  for (const char* present : {"Command_new", "Command_huiqi", "Command_jicheng", "Command_zdzh", "Command_mck_in",
                              "Option_no", "Text_now", "Combo_jjd"})
    EXPECT_NE(form->findChild<QWidget*>(present), nullptr) << present;
  for (const char* absent : {"Command_pass", "Command_copy", "Command_paste", "Frame_dapu", "Command_dapu_in"})
    EXPECT_EQ(form->findChild<QWidget*>(absent), nullptr) << absent;
  EXPECT_TRUE(messages.shown.empty());
  // Every caption shows whole in the window's bold font, and no control of the panel
  // covers another.
  EXPECT_EQ(test::captions_cut_short(*form), std::vector<std::string>{});
  EXPECT_EQ(test::covered_controls(*form->Frame_debug), std::vector<std::string>{});
}

TEST_F(FormAadJmodTest, OnlyTheCornerTakesMoves) {
  // Points past column 9 or row 9 are outside the corner: no move is made and no message is shown.
  click(10, 3);
  click(3, 10);
  click(19, 19);
  EXPECT_EQ(moves(), 0);
  EXPECT_TRUE(messages.shown.empty());
  // (9, 9) is still inside the corner, and the first move is black.
  click(9, 9);
  EXPECT_EQ(colour_at(9, 9), kBlack);
  EXPECT_TRUE(test::last_move_marked(*form, 9, 9, kCell));
  // The mark stands on the designer's own board, outline included.
  EXPECT_TRUE(shows_corner_outline());
  // A second click on an occupied point shows one message and leaves the move count at 1.
  click(9, 9);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"这里已经有子！"});
  EXPECT_EQ(moves(), 1);
}

TEST_F(FormAadJmodTest, TakeBackReplaysAllButTheLastMove) {
  // Take-back on an empty board shows the message. After a single move it shows the message again
  // and keeps the move, so one move alone cannot be taken back.
  form->Command_huiqi->click();
  click(1, 1);
  form->Command_huiqi->click();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"局面无棋可悔！按新局！", "局面无棋可悔！按新局！"}));
  EXPECT_EQ(moves(), 1);
  // With three moves, take-back leaves two, empties (3, 3), marks (2, 2) as the last move and
  // keeps the slot's tables consistent.
  click(2, 2);
  click(3, 3);
  form->Command_huiqi->click();
  EXPECT_EQ(moves(), 2);
  EXPECT_EQ(colour_at(3, 3), kEmpty);
  EXPECT_TRUE(test::last_move_marked(*form, 2, 2, kCell));
  EXPECT_TRUE(shows_corner_outline());
  EXPECT_TRUE(test::slot_consistent(form->window_slot()));
  // A new game empties the slot and redraws the outline.
  form->Command_new->click();
  EXPECT_EQ(moves(), 0);
  EXPECT_TRUE(shows_corner_outline());
}

TEST_F(FormAadJmodTest, InheritShowsTheWholeMainBoardAndTheNextCornerMoveTheOutline) {
  // Three moves are played on the main slot; inherit copies that position into the designer's
  // slot.
  const std::int16_t main = board_state().main_slot;
  play_move(main, 16, 16, kBlack);
  play_move(main, 4, 4, kWhite);
  play_move(main, 16, 4, kBlack);
  form->Command_jicheng->click();
  EXPECT_EQ(colour_at(16, 16), kBlack);
  // After inheriting, no outline is drawn. The next corner move is white because it is the fourth
  // move, and it brings the outline back.
  EXPECT_FALSE(shows_corner_outline());
  click(5, 5);
  EXPECT_EQ(colour_at(5, 5), kWhite);  // move 4
  EXPECT_TRUE(shows_corner_outline());
}

TEST_F(FormAadJmodTest, ThePanelsControlsDoNothingAndTheWindowClosesWithoutAQuestion) {
  click(3, 3);
  click(4, 4);
  // The snapshot and draw count are taken before every panel button except the three framework
  // buttons is clicked.
  const test::SlotSnapshot before = test::snapshot_slot(form->window_slot());
  const std::size_t drawn = form->operations().size();
  const std::vector<QAbstractButton*> framework = {form->Command_new, form->Command_huiqi, form->Command_jicheng};
  int clicked = 0;
  for (QAbstractButton* button : form->Frame_debug->findChildren<QAbstractButton*>()) {
    if (std::find(framework.begin(), framework.end(), button) != framework.end()) continue;
    button->click();
    ++clicked;
  }
  // There are 33 such buttons, and none of them changes the slot or draws anything.
  EXPECT_EQ(clicked, 33);
  EXPECT_TRUE(test::same_slot(before, test::snapshot_slot(form->window_slot())));
  EXPECT_EQ(form->operations().size(), drawn);

  const std::int16_t slot = form->window_slot();
  // The window closes without a question. Reopening it reuses the same slot, now with no moves.
  form->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(messages.shown.empty());
  form = Form_AAD_jmod::show_form();
  EXPECT_EQ(form->window_slot(), slot);
  EXPECT_EQ(moves(), 0);
}

}  // namespace
}  // namespace orv
