// The opening designer window: its controls and their places, the chooser and the library
// buttons with the comment boxes, board clicks through the widget, the transform buttons
// and the close question.

#include "libraries/openings/windows/form_aad_buju2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "tests/openings/opening_fixture.h"
#include "tests/support/board_window_fixture.h"

namespace orv {
namespace {

class FormAadBuju2Test : public test::BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    test::reset_opening_library();
    test::write_nineteen_opening_names();
    test::write_raw_opening_library("lib3.orv2",
                                    {{0, -2, 0, 0, "根", "root"}, {1, 0, 16, 4, "星\r\n二行", "hoshi"}});
    window = Form_AAD_buju2::show_form(nullptr);
  }
  void TearDown() override {
    if (Form_AAD_buju2::loaded()) {
      window->library_modified = 0;
      window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardWindowFixture::TearDown();
  }
  void play(int x, int y) const {
    const QPointF at(window->to_pixels(x * test::kBoardWindowCell), window->to_pixels(y * test::kBoardWindowCell));
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
  }
  long moves() const { return board_state().slot_move_count[window->designer_slot]; }
  QPushButton* transform_button(const char* name) const { return window->Frame_sj16b->findChild<QPushButton*>(name); }

  Form_AAD_buju2* window = nullptr;
};

TEST_F(FormAadBuju2Test, OpensWithTheEntriesAndEveryControlInSight) {
  EXPECT_EQ(window->windowTitle().toStdString(), "翎川布局库设计");
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"0", "16 18", "4 17"}));
  EXPECT_EQ(window->Combo_bujuku->count(), 20);
  EXPECT_EQ(window->Combo_bujuku->currentText().toStdString(), "布局18");
  EXPECT_EQ(window->Combo_bujuku->itemText(4).toStdString(), "布局3");
  EXPECT_TRUE(window->Option_buju->isChecked());
  EXPECT_EQ(window->Combo_back_qian_box->count(), 20);
  EXPECT_EQ(window->Combo_back_qian_box->currentText(), "5");
  EXPECT_EQ(window->Frame_sj16b->title().toStdString(), "四角十六变（变后不能继续走）");
  EXPECT_EQ(window->Frame_sj16b->findChildren<QPushButton*>().size(), 15);
  EXPECT_EQ(transform_button("Command_b7_1")->text().toStdString(), "7-1变");
  // The comment boxes and the transform frame stand apart, one below the other.
  for (const QWidget* box : {static_cast<QWidget*>(window->Text_sm_box), static_cast<QWidget*>(window->Text_EN_box)})
    EXPECT_FALSE(window->Frame_sj16b->geometry().intersects(box->geometry())) << box->objectName().toStdString();
  EXPECT_FALSE(window->Text_sm_box->geometry().intersects(window->Text_EN_box->geometry()));
  EXPECT_EQ(Form_AAD_buju2::show_form(nullptr), window) << "one window at a time";
}

TEST_F(FormAadBuju2Test, ChooseLoadPlayRewriteAndTransformThroughTheControls) {
  window->Combo_bujuku->setCurrentIndex(4);
  messages.shown.clear();
  emit window->Combo_bujuku->activated(4);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"4", "16 3", "4 17"}));
  window->Command_in_dsk->click();
  EXPECT_EQ(messages.last_text(), "定式库加载成功！=1");
  EXPECT_EQ(window->Text_sm_box->toPlainText().toStdString(), "根");

  play(16, 4);
  EXPECT_EQ(moves(), 1);
  EXPECT_EQ(window->Text_dqss_box->text(), "1");
  EXPECT_EQ(window->Text_sm_box->toPlainText().toStdString(), "星\n二行");
  window->Text_sm_box->setPlainText("改\n过");
  window->Command_xiug->click();
  EXPECT_EQ(opening_library().opening_nodes[1].SM, "改\r\n过");

  transform_button("Command_b1_8")->click();
  EXPECT_EQ(board_state().board_cells[window->designer_slot][4][4].colour, 1);
  EXPECT_EQ(window->Text_sm_box->toPlainText().toStdString(), "改\n过") << "a transform leaves the boxes";
  play(10, 10);
  EXPECT_EQ(messages.last_text(), kTransformedBoardMessage);
  window->Command_huiqi->click();
  play(10, 10);
  EXPECT_EQ(moves(), 1);

  messages.yes_no_answers = {false};
  EXPECT_FALSE(window->close());
  EXPECT_EQ(messages.last_text(), "定式库未保存，是否退出？");
  EXPECT_TRUE(window->isVisible());
  messages.yes_no_answers = {true};
  EXPECT_TRUE(window->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Form_AAD_buju2::loaded(), nullptr);
}

}  // namespace
}  // namespace orv
