// The Go English help window: the grid it lists, what a grid click shows, the search pane,
// adding and changing entries through its boxes, and the lists outliving the window.

#include "study/windows/form_help_encn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

#include "tests/study/go_english_fixture.h"

namespace orv {
namespace {

// Each test opens the window in SetUp and closes it in TearDown; messages, go_english_state and
// the dictionary rows come from GoEnglishTest.
class GoEnglishWindowTest : public test::GoEnglishTest {
 protected:
  void SetUp() override {
    GoEnglishTest::SetUp();
    window = Form_HELP_ENCN::show_form(nullptr);
  }
  void TearDown() override {
    close_window();
    GoEnglishTest::TearDown();
  }
  // Flushing the deferred deletions makes a window that goes away on close really go, so loaded()
  // and the next show_form see it gone.
  void close_window() {
    if (Form_HELP_ENCN::loaded()) Form_HELP_ENCN::loaded()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  template <typename T>
  T* control(const char* name) const {
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void press(const char* button) const { control<QPushButton>(button)->click(); }
  // Grid row 0 is the header.
  std::string cell(int row, int column) const {
    auto* grid = control<QTableWidget>("Mg");
    return (row == 0 ? grid->horizontalHeaderItem(column) : grid->item(row - 1, column))->text().toStdString();
  }
  std::string pane(const char* name) const { return control<QTextEdit>(name)->toPlainText().toStdString(); }
  std::string box(const char* name) const { return control<QLineEdit>(name)->text().toStdString(); }
  void type(const char* name, const char* text) const { control<QLineEdit>(name)->setText(QString::fromUtf8(text)); }

  Form_HELP_ENCN* window = nullptr;
};

TEST_F(GoEnglishWindowTest, AtLoadTheGridHoldsOnlyItsHeaderAndRowNumbers) {
  EXPECT_EQ(control<QTableWidget>("Mg")->rowCount(), 500);
  EXPECT_EQ(cell(0, 0), "序号");
  EXPECT_EQ(cell(0, 1), "中文");
  EXPECT_EQ(cell(0, 2), "English");
  // Each row number is written with a leading space.
  EXPECT_EQ(cell(1, 0), " 1");
  EXPECT_EQ(cell(500, 0), " 500");
  EXPECT_EQ(cell(1, 1), "");
  EXPECT_EQ(box("Text_find"), "布局");
  EXPECT_TRUE(control<QRadioButton>("Option_cn")->isChecked());
  EXPECT_TRUE(control<QRadioButton>("Option_dic_ff")->isChecked());
  EXPECT_EQ(window->windowTitle().toStdString(), "翎川围棋英语帮助");

  // A click on a row the listing has not filled leaves both boxes empty and selects nothing.
  window->Mg_Click(1);
  EXPECT_EQ(box("Text_endic"), "");
  EXPECT_EQ(pane("TEXT_ENCN"), "");
  EXPECT_EQ(go_english_state().selected_entry, 0);
}

TEST_F(GoEnglishWindowTest, TheDictionaryListingClickAndSearchFillTheBoxes) {
  // The dictionary listing fills rows 1 to 12, with row 12 holding 定式 / joseki and row 13 left
  // empty.
  press("Command_dic");
  EXPECT_EQ(cell(12, 1), "定式");
  EXPECT_EQ(cell(12, 2), "joseki");
  EXPECT_EQ(cell(3, 2), "");
  EXPECT_EQ(cell(13, 2), "");

  window->Mg_Click(1);
  EXPECT_EQ(box("Text_endic"), "atari");
  EXPECT_EQ(box("Text_cndic"), "叫吃");
  EXPECT_EQ(pane("TEXT_ENCN"), "One liberty left.\nCapture next.");
  EXPECT_EQ(pane("TEXT_CN"), "只剩一气。");

  control<QRadioButton>("Option_en")->setChecked(true);
  type("Text_find", "jos");
  press("Command_find");
  // Each hit is written as its row number in angle brackets, then its English line, then its
  // Chinese line.
  EXPECT_EQ(pane("TEXT_ENCN"), "<12>joseki\n<12>定式\n");
  type("Text_find", "");
  press("Command_find");  // an empty search leaves the pane alone
  EXPECT_EQ(pane("TEXT_ENCN"), "<12>joseki\n<12>定式\n");
  type("Text_find", "Jos");
  control<QRadioButton>("Option_cn")->setChecked(true);
  // With Option_cn the search looks at the Chinese column only, so no hit and an empty pane.
  press("Command_find");  // the Chinese words hold no "Jos"
  EXPECT_EQ(pane("TEXT_ENCN"), "");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GoEnglishWindowTest, SentencesShowInTheGridAndATermsClickShowsBothLanguages) {
  press("Command_cyjz");
  EXPECT_EQ(cell(3, 1), "我认输。");
  EXPECT_EQ(cell(3, 2), "I resign.");
  EXPECT_EQ(cell(4, 2), "");

  control<QRadioButton>("Option_shuyu")->setChecked(true);
  // With Option_shuyu a click on a sentence row shows the English sentence above its Chinese one.
  window->Mg_Click(3);
  EXPECT_EQ(pane("TEXT_ENCN"), "I resign.\n我认输。");
  window->Mg_Click(0);  // the header row
  window->Mg_Click(4);  // below the sentences
  EXPECT_EQ(pane("TEXT_ENCN"), "I resign.\n我认输。");

  // 修改 needs the dictionary chosen.
  press("Command_dic");
  // Option_shuyu is still checked from above, so this click on a dictionary row selects no entry
  // and the 修改 press that follows shows no message.
  window->Mg_Click(2);
  EXPECT_EQ(go_english_state().selected_entry, 0);
  press("Command_xg");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GoEnglishWindowTest, ModifyKeepsTheGridUntilTheNextListingAndAddRedrawsIt) {
  press("Command_dic");
  window->Mg_Click(2);
  type("Text_endic", "ko fight");
  control<QTextEdit>("TEXT_ENCN")->setPlainText("line one\nline two");
  press("Command_xg");
  // The edit is saved at once, but the grid keeps showing "ko" until the next listing; in the file
  // the pane's line break is stored as CRLF.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"保存新记录成功"});
  EXPECT_EQ(cell(2, 2), "ko");
  EXPECT_EQ(test::read_dictionary_rows()[1].ENNN, "line one\r\nline two");
  press("Command_dic");
  EXPECT_EQ(cell(2, 2), "ko fight");

  type("Text_endic", "ladder");
  type("Text_cndic", "征子");
  // Adding appends a row numbered 13 and redraws the grid straight away.
  press("Command_save_ADD");
  EXPECT_EQ(cell(13, 2), "ladder");
  EXPECT_EQ(cell(13, 1), "征子");
  EXPECT_EQ(test::read_dictionary_rows().back().II, 13);
}

TEST_F(GoEnglishWindowTest, ClosingTheWindowKeepsTheListsThatWereRead) {
  press("Command_dic");
  press("Command_cyjz");
  close_window();
  ASSERT_EQ(Form_HELP_ENCN::loaded(), nullptr);

  // The reopened grid is empty, yet clicks and searches still find entries from both lists read
  // before the close.
  window = Form_HELP_ENCN::show_form(nullptr);
  EXPECT_EQ(cell(12, 2), "");  // the grid starts afresh
  window->Mg_Click(12);
  EXPECT_EQ(box("Text_endic"), "joseki");
  control<QRadioButton>("Option_en")->setChecked(true);
  type("Text_find", "jos");
  press("Command_find");
  EXPECT_EQ(pane("TEXT_ENCN"), "<12>joseki\n<12>定式\n");
  control<QRadioButton>("Option_shuyu")->setChecked(true);
  window->Mg_Click(1);
  EXPECT_EQ(pane("TEXT_ENCN"), "Good game.\n好棋。");
}

TEST_F(GoEnglishWindowTest, AMissingFileIsReportedAndTheGridStays) {
  press("Command_dic");
  // With the file gone, each of the two later listings reports one message, and the grid keeps the
  // dictionary listing it had.
  std::filesystem::remove(program_path(kGoEnglishFile));
  press("Command_cyjz");
  press("Command_dic");
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(cell(12, 2), "joseki");
}

}  // namespace
}  // namespace orv
