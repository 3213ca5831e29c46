// The side-pattern designer window: its load, the wiring of its controls to the model and
// the closing question.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "board/board_view.h"
#include "engine/side_patterns.h"
#include "libraries/patterns/windows/form_aad_bian.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/pattern_fixtures.h"
#include "tests/support_qt/caption_fit.h"

namespace orv::test {
namespace {

// Fixture for the side-pattern designer window; it resets the pattern engines on both ends so a
// library saved by one test does not reach the next.
class FormAadBianTest : public BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    reset_pattern_engines();
  }
  // Setting library_unsaved to 0 before close() keeps the unsaved-library question from holding
  // the window open. The QPointer turns null when the window is already deleted, so the close is
  // skipped then.
  void TearDown() override {
    if (form) {
      form->designer().library_unsaved = 0;
      form->close();
    }
    reset_pattern_engines();
    BoardWindowFixture::TearDown();
  }
  // Looks up a named child of the form and records a failure naming it when none exists, returning
  // null so the test goes on.
  template <class W>
  W* child(const char* name) {
    W* w = form->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  QPointer<Form_AAD_bian> form;
};

TEST_F(FormAadBianTest, LoadsTheLibraryAndItsControlsDriveTheDesigner) {
  // Two patterns are saved, so the load message reports 2, the current-pattern box starts at 1 and
  // Text_jjd shows the first pattern's 6.
  save_side_patterns({example_side_pattern(6), side_pattern({"O.*..", "....."})});
  form = Form_AAD_bian::show_form(nullptr);
  EXPECT_EQ(form->windowTitle().toStdString(), "翎川边模式设计");
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"成功装入边定式个数=2"}));
  EXPECT_EQ(form->Text_now->text(), "1");
  EXPECT_EQ(form->Text_jjd->text(), "6");
  EXPECT_EQ(form->Combo_back_to->currentText(), "3");
  EXPECT_EQ(form->Combo_back_qian->currentText(), "5");
  EXPECT_EQ(form->Combo_quxiao->currentText(), "3");
  // The board size is the window height in twips minus 2000; a window 8000 twips high gives a
  // 6000-twip board.
  EXPECT_EQ(board_view_state().board_size_twips, static_cast<int>(std::lrint(form->to_twips(form->height()) - 2000)))
      << "the board's size follows the window's height";
  EXPECT_EQ(board_view_state().board_cell_twips, kBoardWindowCell);
  // Every caption shows whole in the window's bold font, and no control of the panel
  // covers another.
  EXPECT_EQ(captions_cut_short(*form), std::vector<std::string>{});
  EXPECT_EQ(covered_controls(*child<QFrame>("Frame_debug")), std::vector<std::string>{});

  // Checking each radio button must change the matching designer field at once, with no separate
  // apply step.
  child<QRadioButton>("Option_lxsj")->setChecked(true);
  child<QRadioButton>("Option_zce")->setChecked(true);
  child<QRadioButton>("Option_zxd")->setChecked(true);
  EXPECT_TRUE(form->designer().continuous);
  EXPECT_TRUE(form->designer().remove_left);
  EXPECT_EQ(form->designer().manual_mark, SideMark::centre);

  // Clearing the messages here lets the last check prove that the two buttons below show none.
  messages.shown.clear();
  child<QPushButton>("Command_mck_next")->click();
  EXPECT_EQ(form->Text_now->text(), "2");
  child<QPushButton>("Command_dcbh")->click();
  EXPECT_EQ(form->designer().tpl.template_cells[2][1], -1);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FormAadBianTest, ClosingWithUnsavedChangesAsksAndNoKeepsTheWindow) {
  form = Form_AAD_bian::show_form(nullptr);
  form->designer().library_unsaved = -1;
  messages.shown.clear();
  // No yes answer is queued, so the question keeps the window: close() returns false and the
  // QPointer still holds it.
  EXPECT_FALSE(form->close());
  EXPECT_EQ(messages.last_text(), "定式库未保存，是否退出？");
  ASSERT_TRUE(form);
  // The queued yes lets the second close through; the deferred delete must be flushed before the
  // QPointer reads null.
  messages.yes_no_answers = {true};
  EXPECT_TRUE(form->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form);
}

}  // namespace
}  // namespace orv::test
