// The centre-pattern designer window: its load, the wiring of its controls to the model
// and the closing question.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "board/board_view.h"
#include "engine/centre_patterns.h"
#include "libraries/patterns/windows/form_aad_mod.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/pattern_fixtures.h"
#include "tests/support_qt/caption_fit.h"

namespace orv::test {
namespace {

class FormAadModTest : public BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    reset_pattern_engines();
  }
  void TearDown() override {
    if (form) {
      form->designer().library_unsaved = 0;
      form->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reset_pattern_engines();
    BoardWindowFixture::TearDown();
  }
  template <class W>
  W* child(const char* name) {
    W* w = form->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  QPointer<Form_AAD_mod> form;
};

// The board's size follows the window's height. On a board too low for the panel (the
// test screen is 600 pixels high) the panel scrolls at its place and holds the library
// frame Frame_cz whole.
TEST_F(FormAadModTest, ThePanelScrollsWhereTheBoardIsTooLowForIt) {
  board_view_state().board_cell_twips = 447;
  form = Form_AAD_mod::show_form(nullptr);
  const int size = board_view_state().board_size_twips;
  EXPECT_EQ(size, static_cast<int>(std::lrint(form->to_twips(form->height()) - 2000)));
  EXPECT_EQ(board_view_state().board_cell_twips, 447) << "the grid keeps the main window's spacing";
  const QRect place(form->to_pixels(447 + size + 100), 0, form->to_pixels(4815), form->to_pixels(447 + size));
  EXPECT_EQ(scrolled_panel_faults(*form->Frame_debug, place), std::vector<std::string>{});
  EXPECT_GT(form->Frame_cz->geometry().bottom(), place.height()) << "below the room it had";
}

TEST_F(FormAadModTest, LoadsTheLibraryAndItsControlsDriveTheTemplate) {
  save_centre_patterns({centre_pattern({"       ",
                                        "       ",
                                        "  ?.?  ",
                                        "  X*O  ",
                                        "  #.o  ",
                                        "  ...  ",
                                        "       "},
                                       {}, 7)});
  form = Form_AAD_mod::show_form(nullptr);
  EXPECT_EQ(form->windowTitle().toStdString(), "翎川模式设计器");
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"成功装入模式个数=1"}));
  EXPECT_EQ(form->Text_now->text(), "1");
  EXPECT_EQ(form->Text_jjd->text(), "7");
  EXPECT_EQ(form->Combo_jjd->currentText(), "7");
  EXPECT_EQ(form->designer().template_cell_twips, 482);
  EXPECT_TRUE(form->Frame_cz->isEnabled());
  EXPECT_TRUE(form->Command_mck_save->isEnabled());
  // Every caption shows whole in the window's bold font, and no control of the panel
  // covers another.
  EXPECT_EQ(captions_cut_short(*form), std::vector<std::string>{});
  EXPECT_EQ(covered_controls(*child<QFrame>("Frame_debug")), std::vector<std::string>{});

  child<QRadioButton>("Option_modzxd_zhwh")->setChecked(true);
  child<QRadioButton>("Option_zdbj_no")->setChecked(true);
  EXPECT_TRUE(form->designer().to_black);
  EXPECT_EQ(form->designer().auto_mark, AutoMark::none);
  messages.shown.clear();
  child<QPushButton>("Command_mbdx_xs")->click();
  EXPECT_EQ(messages.last_text(), "模板边界下缩成功");

  // The picture takes clicks under the chosen option.
  child<QRadioButton>("Option_kong")->setChecked(true);
  form->designer().Picture_mod_MouseDown(3 * 482, 4 * 482);  // the own stone at (3,4)
  EXPECT_EQ(form->designer().tpl.template_cells[3][4], 0);

  Form_AAD_mod* again = Form_AAD_mod::show_form(nullptr);
  EXPECT_EQ(again, form.data());
}

TEST_F(FormAadModTest, ClosingWithUnsavedChangesAsksAndNoKeepsTheWindow) {
  form = Form_AAD_mod::show_form(nullptr);
  form->designer().library_unsaved = -1;
  messages.shown.clear();
  EXPECT_FALSE(form->close());
  EXPECT_EQ(messages.last_text(), "定式库未保存，是否退出？");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  messages.yes_no_answers = {true};
  EXPECT_TRUE(form->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form);
}

}  // namespace
}  // namespace orv::test
