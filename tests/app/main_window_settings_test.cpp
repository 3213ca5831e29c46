// The settings and the language switch on the real main window: the settings file read at
// start-up, the switch's list rewrites in the real list grid, and the settings windows
// acting on the main window's panes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <memory>
#include <set>

#include "common/interface_language.h"
#include "common/caption_table.h"
#include "app/language_switch.h"
#include "game/stone_choices.h"
#include "app/windows/form_aaa.h"
#include "app/windows/form_set_basic.h"
#include "app/windows/form_set_run.h"
#include "board/board_state.h"
#include "board/board_view.h"
#include "game/main_window_state.h"
#include "common/user_settings.h"
#include "engine/candidate_tables.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

// An open collection of `count` records named "k<i>.sgf".
class CollectionSource final : public StudyListSource {
 public:
  // `count` and `offset` are set by each test before the source is installed. `collection_name(i)`
  // gives "k<i>.sgf" for any `i`, so what decides how many rows the grid fills is the page logic
  // that reads these values.
  std::int16_t collection_count() const override { return count; }
  std::int16_t collection_page_offset() const override { return offset; }
  std::string collection_name(std::int16_t i) const override { return "k" + std::to_string(i) + ".sgf"; }
  std::int16_t count = 0;
  std::int16_t offset = 0;
};

class MainWindowSettingsTest : public test::ServicesTest {
 protected:
  // Saves the user settings so TearDown can restore them, then clears slot use, main window state
  // and engine state so no test depends on what an earlier one left behind.
  void SetUp() override {
    ServicesTest::SetUp();
    saved_settings_ = user_settings();
    board_state().slot_in_use.fill(0);
    main_window_state() = MainWindowState{};
    engine_state() = EngineState{};
  }
  void TearDown() override {
    // The window is destroyed first, then the stone choices go back to 1,1, the study list source
    // is cleared and the settings saved in SetUp return.
    window.reset();
    apply_stone_choices(1, 1);
    set_study_list_source(nullptr);
    user_settings() = saved_settings_;
    ServicesTest::TearDown();
  }
  Form_AAA& open(bool english) {
    // Each call replaces any earlier window, so a reference returned by a previous call no longer
    // refers to a live window.
    window = std::make_unique<Form_AAA>(english);
    messages.shown.clear();  // the start-up's "data not exist": no course index here
    return *window;
  }
  QString cell(int grid_row) const {
    // `grid_row` is 1-based and maps to table row `grid_row - 1`, column 1. A cell without an item
    // reads as an empty string, so blank and absent cells compare alike.
    QTableWidgetItem* item = window->findChild<QTableWidget*>("Mg")->item(grid_row - 1, 1);
    return item ? item->text() : QString();
  }
  // The captions of the visible items of a menu.
  std::set<std::string> visible_items(const char* menu) const {
    // A set, so the order of the menu's actions and any repeated caption do not matter to the
    // comparisons.
    std::set<std::string> texts;
    for (QAction* a : window->findChild<QMenu*>(menu)->actions())
      if (a->isVisible()) texts.insert(a->text().toStdString());
    return texts;
  }
  // The text a control of the main window shows.
  std::string shown(const std::string& name) const {
    // Dispatch by name: "Form_AAA" is the window title, and "Mg(0,k…" reads header `k` from the
    // single character at index 5. Otherwise a menu, then an action, then a push button with that
    // object name is looked up. An unknown name returns a "<missing …>" marker, so the failing
    // comparison shows which control was not found.
    const QString n = QString::fromStdString(name);
    if (name == "Form_AAA") return window->windowTitle().toStdString();
    if (name.rfind("Mg(0,", 0) == 0)
      return window->findChild<QTableWidget*>("Mg")->horizontalHeaderItem(n.mid(5, 1).toInt())->text().toStdString();
    if (auto* m = window->findChild<QMenu*>(n)) return m->title().toStdString();
    if (auto* a = window->findChild<QAction*>(n)) return a->text().toStdString();
    if (auto* b = window->findChild<QPushButton*>(n)) return b->text().toStdString();
    return "<missing " + name + ">";
  }
  // The point size of the Text_debug pane, which the settings file and the basic settings window
  // both set.
  int pane_font_size() const { return window->findChild<QTextEdit*>("Text_debug")->font().pointSize(); }

  std::unique_ptr<Form_AAA> window;

 private:
  UserSettings saved_settings_;
};

TEST_F(MainWindowSettingsTest, StartUpReadsTheSettingsFile) {
  // The settings file holds entries s5=0 and s6=14, read into `sound_on` and the pane font size.
  test::write_file_bytes(folder->path() / "setB.dll", "\"<<<s5>>>0<<<e>>>\r\n<<<s6>>>14<<<e>>>\r\n\"\r\n");
  open(true);
  EXPECT_EQ(user_settings().sound_on, 0);
  EXPECT_EQ(user_settings().bilingual_comments, -1);
  EXPECT_EQ(pane_font_size(), 14);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowSettingsTest, WithoutAFileTheDefaultsHold) {
  // Non-default settings before start-up. With no settings file, start-up replaces them with
  // `UserSettings{}` and a 10-point pane.
  user_settings() = UserSettings{1, 0, 0, 2, 0, 16};
  open(false);
  EXPECT_EQ(user_settings(), UserSettings{});
  EXPECT_EQ(pane_font_size(), 10);
}

TEST_F(MainWindowSettingsTest, TheProgramsOwnLanguageComesLast) {
  // The file asks for start language 1, yet open(false) ends with interface language 0 and the
  // Chinese title.
  test::write_file_bytes(folder->path() / "setB.dll", "\"<<<s1>>>1<<<e>>>\r\n\"\r\n");
  Form_AAA& w = open(false);
  EXPECT_EQ(user_settings().start_language, 1);
  EXPECT_EQ(interface_language(), 0);
  EXPECT_EQ(w.windowTitle().toStdString(), "Orvendel_GO （翎川围棋汉英双语版）");
}

TEST_F(MainWindowSettingsTest, EveryCaptionRowReachesTheRealWindowInBothLanguages) {
  Form_AAA& w = open(true);
  // The order 0, 1, 0 also checks the switch back to Chinese after English, not only the first
  // switch away from the English start.
  for (std::int16_t language : {0, 1, 0}) {
    if (language == 0)
      w.MENU_Chinese_Click();
    else
      w.menu_Enlish_Click();
    for (const CaptionRow& row : caption_rows_of("Form_AAA"))
      EXPECT_EQ(shown(row.control), caption_text(row, language, 0)) << row.control << " " << language;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowSettingsTest, EnglishHidesTheChineseOnlyItemsAndChineseBringsThemBack) {
  Form_AAA& w = open(true);
  EXPECT_EQ(w.windowTitle().toStdString(), "Orvendel GO (Orvendel)");
  EXPECT_EQ(visible_items("menu_set"), (std::set<std::string>{"Set(Basic)", "Set(Game)"}));
  std::set<std::string> help = visible_items("menu_help");
  EXPECT_EQ(help.count("作者简介"), 0u);
  EXPECT_EQ(help.count("参考文献"), 0u);

  // After the switch the set menu shows three items, "Set(Man to Computer)" among them, where the
  // English window showed two.
  w.MENU_Chinese_Click();
  EXPECT_EQ(visible_items("menu_set"), (std::set<std::string>{"常用设置", "对局设置", "Set(Man to Computer)"}));
  help = visible_items("menu_help");
  EXPECT_EQ(help.count("作者简介"), 1u);
  EXPECT_EQ(help.count("参考文献"), 1u);
  EXPECT_EQ(help.count("软件升级"), 0u);
}

TEST_F(MainWindowSettingsTest, TheSettingsItemsOpenTheirWindows) {
  Form_AAA& w = open(false);
  // Both windows are found as children by object name, so each is opened with the main window as
  // parent.
  w.findChild<QAction*>("menu_set_set")->trigger();
  w.findChild<QAction*>("menu_set_run")->trigger();
  auto* basic = w.findChild<Form_SET_BASIC*>("Form_SET_BASIC");
  auto* run = w.findChild<Form_SET_run*>("Form_SET_run");
  ASSERT_NE(basic, nullptr);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(basic->isVisible());
  EXPECT_TRUE(run->isVisible());
  EXPECT_EQ(run->windowTitle().toStdString(), "技术设置");
}

TEST_F(MainWindowSettingsTest, CollectionPageInTheRealGrid) {
  CollectionSource source;
  // Worked example: with offset 500, grid row 1 shows record 501 and row 230 shows 730. Rows 231
  // to 500 stay blank, row 501 holds "NEXT 500" and row 503 the total.
  source.count = 730;
  source.offset = 500;
  set_study_list_source(&source);
  Form_AAA& w = open(true);
  // The mode is set before the switch because the switch rewrites the list by display mode. Back
  // in mode 0, row 503 is emptied.
  main_window_state().display_mode = 6;
  w.menu_Enlish_Click();
  EXPECT_EQ(cell(1).toStdString(), " k501.sgf");
  EXPECT_EQ(cell(230).toStdString(), " k730.sgf");
  EXPECT_EQ(cell(231).toStdString(), "");
  EXPECT_EQ(cell(500).toStdString(), "");
  EXPECT_EQ(cell(501).toStdString(), "NEXT 500");
  EXPECT_EQ(cell(503).toStdString(), "Total=730");

  w.MENU_Chinese_Click();
  EXPECT_EQ(cell(503).toStdString(), "总题数目=730");
  main_window_state().display_mode = 0;
  w.MENU_Chinese_Click();
  EXPECT_EQ(cell(503).toStdString(), "");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowSettingsTest, AnIndexOutOfBoundsIsShownAndTheWindowGoesOn) {
  Form_AAA& w = open(true);
  main_window_state().display_mode = 2;
  // The grid has 503 rows. The bad index gives one message naming 600, and the switch still
  // completes to Chinese.
  main_window_state().selected_lesson_row = 600;  // beyond the grid
  w.MENU_Chinese_Click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.last_text().find("600"), std::string::npos);
  EXPECT_EQ(interface_language(), 0);
  EXPECT_EQ(w.windowTitle().toStdString(), "Orvendel_GO （翎川围棋汉英双语版）");
}

TEST_F(MainWindowSettingsTest, BasicSettingsOkSetsTheCommentPaneFont) {
  Form_AAA& w = open(true);
  Form_SET_BASIC* form = Form_SET_BASIC::show_form(&w);
  // A second call while the form is open returns the same instance.
  EXPECT_EQ(Form_SET_BASIC::show_form(&w), form);  // shown again, not loaded again
  EXPECT_EQ(form->windowTitle().toStdString(), "Set(Basic)");
  form->findChild<QComboBox*>("Combo_ztdx")->setEditText("12");
  form->Command_ok_Click();
  EXPECT_EQ(pane_font_size(), 12);
}

// The stones chosen in the basic settings are the ones the main board paints; the other
// board windows keep their own stone colours.
TEST_F(MainWindowSettingsTest, BasicSettingsStonesPaintTheMainBoard) {
  Form_AAA& w = open(true);
  // Snapshot taken so the test can show the chosen stones leave `board_view_state`'s own colours
  // untouched.
  const BoardViewState others = board_view_state();
  Form_SET_BASIC* form = Form_SET_BASIC::show_form(&w);
  // Option_hei3 maps to `kBlackStoneChoices[2]` and Option_bai4 to `kWhiteStoneChoices[3]`: the
  // option number is one more than the table index.
  form->findChild<QAbstractButton*>("Option_hei3")->click();
  form->findChild<QAbstractButton*>("Option_bai4")->click();
  form->Command_ok_Click();
  const std::int32_t cell = board_view_state().board_cell_twips;
  // Points lie at multiples of the cell size, so these clicks play Black at (4,4) and then White
  // at (16,16).
  w.Form_MouseDown(1, 4 * cell, 4 * cell);
  w.Form_MouseDown(1, 16 * cell, 16 * cell);

  const auto stone_fill = [&](int x, int y) {
    // Stays -1 when no stone is found. The last matching filled circle wins, and the radius test
    // above cell/3 skips smaller marks drawn at the same centre.
    Rgb fill = -1;
    for (const DrawOp& op : w.board_surface().operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.x1 == x * cell && op.y1 == y * cell &&
          op.radius > cell / 3)
        fill = op.fill;
    return fill;
  };
  EXPECT_EQ(stone_fill(4, 4), kBlackStoneChoices[2]);
  EXPECT_EQ(stone_fill(16, 16), kWhiteStoneChoices[3]);
  EXPECT_EQ(board_view_state().black_stone_colour, others.black_stone_colour);
  EXPECT_EQ(board_view_state().white_stone_colour, others.white_stone_colour);

  // Opened again, the window shows the stones in use.
  form->close();
  // Delivers deferred deletions so a form deleted on close is gone, and `show_form` must build a
  // new one that reads the choices in use.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  form = Form_SET_BASIC::show_form(&w);
  EXPECT_TRUE(form->findChild<QAbstractButton*>("Option_hei3")->isChecked());
  EXPECT_TRUE(form->findChild<QAbstractButton*>("Option_bai4")->isChecked());
}

}  // namespace
}  // namespace orv
