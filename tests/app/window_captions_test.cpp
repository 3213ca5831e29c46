// The caption table against the real windows: every registered row names a control of the
// window as the program builds it, and that control shows the row's text in either
// language; the language switch on the real main window and its menus.

#include "common/windows/window_captions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "common/caption_table.h"
#include "app/windows/form_set_basic.h"
#include "app/windows/form_set_game.h"
#include "app/windows/form_set_run.h"
#include "study/windows/form_dsbh.h"
#include "analysis/windows/analysis_board_window.h"
#include "game/main_window_state.h"
#include "libraries/patterns/windows/form_aad_bian.h"
#include "engine/design_tree.h"
#include "libraries/joseki/windows/form_aad_jiao.h"
#include "libraries/openings/half_game_library.h"
#include "libraries/openings/windows/form_aad_banju.h"
#include "libraries/openings/windows/form_aad_buju2.h"
#include "libraries/patterns/windows/form_aad_jmod.h"
#include "libraries/patterns/windows/form_aad_mod.h"
#include "tests/support/pattern_fixtures.h"
#include "common/user_settings.h"
#include "study/windows/form_help_encn.h"
#include "study/windows/form_web.h"
#include "records/windows/form_edii_qipu.h"
#include "records/windows/form_open_dir.h"
#include "records/windows/form_qipu_pcl.h"
#include "study/windows/form_open_sgf.h"
#include "tests/app/main_window_fixture.h"

namespace orv {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// The caption a control shows, as the caption table names it; null when the window has no
// such control.
std::optional<QString> shown_text(QWidget* root, const QString& name) {
  if (name == root->objectName()) return root->windowTitle();
  static const QRegularExpression header(QStringLiteral(R"(^Mg\(0,(\d+)\)$)"));
  if (const QRegularExpressionMatch m = header.match(name); m.hasMatch()) {
    auto* grid = root->findChild<QTableWidget*>("Mg");
    QTableWidgetItem* item = grid ? grid->horizontalHeaderItem(m.captured(1).toInt()) : nullptr;
    if (!item) return std::nullopt;
    return item->text();
  }
  QObject* control = find_control(root, name);
  if (auto* m = qobject_cast<QMenu*>(control)) return m->title();
  if (auto* a = qobject_cast<QAction*>(control)) return a->text();
  if (auto* b = qobject_cast<QAbstractButton*>(control)) return b->text();
  if (auto* f = qobject_cast<QGroupBox*>(control)) return f->title();
  if (auto* l = qobject_cast<QLabel*>(control)) return l->text();
  return std::nullopt;
}

// What a control shows for a caption: a frame's title is one line.
QString expected_text(QWidget* root, const QString& name, const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  return qobject_cast<QGroupBox*>(find_control(root, name)) ? frame_title(text) : text;
}

bool has_chinese(const QString& text) {
  static const QRegularExpression han(QStringLiteral("\\p{Han}"));
  return text.contains(han);
}

// The captions of a menu's visible items, submenus included.
void visible_captions(QMenu* menu, std::vector<QString>& out) {
  for (QAction* a : menu->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    out.push_back(a->text());
    if (QMenu* sub = a->menu()) visible_captions(sub, out);
  }
}

class WindowCaptionsTest : public test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    saved_settings_ = user_settings();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    user_settings() = saved_settings_;
  }

  void switch_to(std::int16_t language, std::int16_t mode = 0) {
    main_window_state().display_mode = mode;
    if (language == 0)
      window->MENU_Chinese_Click();
    else
      window->menu_Enlish_Click();
  }

  // Opens a window that registers caption rows the way the user does, from the main
  // window; null for a window this test does not know how to open.
  QWidget* open_registered_window(const std::string& name) {
    const auto from_menu = [this](const char* item) {
      control<QAction>(item)->trigger();
    };
    const std::map<std::string, std::function<QWidget*()>> openers = {
        {"Form_AAA", [this] { return window.get(); }},
        {"Form_SET_BASIC",
         [&] {
           from_menu("menu_set_set");
           return window->findChild<Form_SET_BASIC*>();
         }},
        {"Form_SET_run",
         [&] {
           from_menu("menu_set_run");
           return window->findChild<Form_SET_run*>();
         }},
        {"Form_SET_game",
         [&] {
           from_menu("menu_set_jb");
           return window->game_settings();
         }},
        {"Form_WEB",
         [&] {
           from_menu("menu_help_help");
           return window->findChild<Form_WEB*>();
         }},
        {"Form_HELP_ENCN",
         [&] {
           from_menu("menu_edit_encn");
           return window->findChild<Form_HELP_ENCN*>();
         }},
        {"Form_open_sgf",
         [&] {
           from_menu("menu_open_kifu");
           return window->findChild<Form_open_sgf*>();
         }},
        {"Form_open_dir",
         [&] {
           from_menu("edit_qipu_zsjk");
           return window->findChild<Form_open_dir*>();
         }},
        {"Form_qipu_pcl",
         [&] {
           from_menu("edit_qipu_pcl");
           return window->findChild<Form_qipu_pcl*>();
         }},
        {"Form_EDII_QIPU",
         [&] {
           from_menu("edit_qipu");  // a new record: "新建成功"
           messages.shown.clear();
           return window->findChild<Form_EDII_QIPU*>();
         }},
        {"Form_AAD_mod",
         [&] {
           test::save_centre_patterns({});  // an empty library: the designer's load says nothing
           from_menu("menu_debug_modsjq");
           return window->findChild<Form_AAD_mod*>();
         }},
        {"Form_AAD_bian",
         [&] {
           test::save_side_patterns({});  // an empty library: the designer's load says nothing
           from_menu("menu_debug_bmodsjq");
           return window->findChild<Form_AAD_bian*>();
         }},
        {"Form_AAD_banju",
         [&] {
           // A library holding the root: the designer's load reports it, and nothing else.
           HalfGameDesignTree& tree = half_game_design_tree();
           tree.half_game_design_nodes[0].FF = kRootParent;
           tree.half_game_design_loaded = -1;
           save_half_game_design_library();
           from_menu("menu_debug_banjuku");
           messages.shown.clear();
           return window->findChild<Form_AAD_banju*>();
         }},
        {"Form_AAD_jiao",
         [&] {
           // The tree in memory (the root alone): the designer's load reports its top id.
           joseki_design_tree().joseki_design_loaded = -1;
           from_menu("menu_debug_dssjq");
           messages.shown.clear();
           joseki_design_tree().joseki_design_loaded = 0;
           return window->findChild<Form_AAD_jiao*>();
         }},
        {"Form_AAD_buju2",
         [&] {
           // The designer's load shows the chosen entry in three boxes.
           from_menu("menu_debug_bujuku");
           messages.shown.clear();
           return window->findChild<Form_AAD_buju2*>();
         }},
        {"Form_AAD_jmod",
         [&] {
           from_menu("menu_debug_jmodsjq");
           return Form_AAD_jmod::open_form();
         }},
        {"Form_dsbh", [&] { return Form_dsbh::show_form(window.get()); }},
    };
    const auto opener = openers.find(name);
    if (opener != openers.end()) return opener->second();
    // The board windows of the research menu (the recommender reports its missing libraries).
    QWidget* board_window = show_board_window(name);
    messages.shown.clear();
    return board_window;
  }

  // Every row of the window names one of its controls, and that control shows the row's
  // caption in `language`.
  static void expect_rows_shown(QWidget* form, std::int16_t language, std::int16_t mode) {
    for (const CaptionRow& row : caption_rows_of(form->objectName().toStdString())) {
      const QString name = u(row.control);
      const std::optional<QString> shown = shown_text(form, name);
      ASSERT_TRUE(shown.has_value()) << row.window << " has no control " << row.control;
      EXPECT_EQ(*shown, expected_text(form, name, caption_text(row, language, mode)))
          << row.window << "." << row.control << " in language " << language << " mode " << mode;
    }
  }

 private:
  UserSettings saved_settings_;
};

TEST_F(WindowCaptionsTest, EveryRegisteredWindowShowsItsRowsWhenItOpensInEitherLanguage) {
  std::set<std::string> windows;
  for (const CaptionRow& row : caption_table()) windows.insert(row.window);
  // The main window and the three settings windows at least; a window whose file is left
  // out of the program would be missing here.
  for (const char* name : {"Form_AAA", "Form_SET_BASIC", "Form_SET_run", "Form_SET_game"})
    EXPECT_EQ(windows.count(name), 1u) << name;

  for (std::int16_t language : {0, 1}) {
    SCOPED_TRACE(language);
    open(language == 1);
    for (const std::string& name : windows) {
      QWidget* form = open_registered_window(name);
      ASSERT_NE(form, nullptr) << "no way to open " << name << " here; add it to the openers";
      expect_rows_shown(form, language, 0);
    }
    close_board_windows();
    delete Form_AAD_jmod::open_form();
    delete Form_EDII_QIPU::loaded();
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Two rows for one control would leave the caption to whichever comes last.
TEST_F(WindowCaptionsTest, NoWindowHasTwoRowsForOneControl) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const CaptionRow& row : caption_table())
    EXPECT_TRUE(seen.emplace(row.window, row.control).second) << row.window << "." << row.control;
}

TEST_F(WindowCaptionsTest, TheMainWindowsRowsFollowEverySwitchInEveryMode) {
  open(false);
  for (std::int16_t mode : {0, 6})
    for (std::int16_t language : {1, 0, 1}) {
      switch_to(language, mode);
      expect_rows_shown(window.get(), language, mode);
    }
}

// In English, no visible menu of the menu bar, no tool button, neither the title nor the
// list grid's header shows Chinese (the board and text popups keep their captions).
TEST_F(WindowCaptionsTest, TheEnglishInterfaceShowsNoChineseCaption) {
  open(false);
  switch_to(1);
  std::vector<QString> captions{window->windowTitle()};
  for (QAction* a : window->menuBar()->actions()) {
    if (!a->isVisible()) continue;
    captions.push_back(a->text());
    if (QMenu* menu = a->menu()) visible_captions(menu, captions);
  }
  for (QPushButton* b : window->findChildren<QPushButton*>()) captions.push_back(b->text());
  auto* grid = control<QTableWidget>("Mg");
  for (int column = 0; column < grid->columnCount(); ++column)
    captions.push_back(grid->horizontalHeaderItem(column)->text());
  EXPECT_GT(captions.size(), 20u);
  for (const QString& caption : captions) EXPECT_FALSE(has_chinese(caption)) << caption.toStdString();
}

TEST_F(WindowCaptionsTest, TheEnglishSwitchHidesThreeVisibleItemsAndChineseBringsThemBack) {
  open(false);
  const auto visible_items = [this](const char* menu) {
    std::set<QString> texts;
    for (QAction* a : control<QMenu>(menu)->actions())
      if (a->isVisible()) texts.insert(a->text());
    return texts;
  };
  switch_to(1);
  EXPECT_EQ(window->windowTitle(), u("Orvendel GO (Orvendel)"));
  EXPECT_EQ(visible_items("menu_set"), (std::set<QString>{"Set(Basic)", "Set(Game)"}));
  const std::set<QString> help_english = visible_items("menu_help");
  EXPECT_EQ(help_english.count(u("作者简介")), 0u);
  EXPECT_EQ(help_english.count(u("参考文献")), 0u);
  EXPECT_EQ(help_english.size(), 5u);

  switch_to(0);
  EXPECT_EQ(visible_items("menu_set").size(), 3u);
  const std::set<QString> help_chinese = visible_items("menu_help");
  EXPECT_EQ(help_chinese.count(u("作者简介")), 1u);
  EXPECT_EQ(help_chinese.count(u("参考文献")), 1u);
  // The update item and the edit menu stay hidden in both languages.
  EXPECT_EQ(help_chinese.count(u("软件升级")), 0u);
  EXPECT_FALSE(control<QMenu>("menu_edit")->menuAction()->isVisible());
}

TEST_F(WindowCaptionsTest, CollectionModeButtonsAndGridCellsByName) {
  open(false);
  auto* grid = control<QTableWidget>("Mg");
  switch_to(0, 6);
  EXPECT_EQ(shown_text(window.get(), "Command_pass"), u(">下一"));
  EXPECT_EQ(shown_text(window.get(), "Command_huiqi"), u("<上一"));
  EXPECT_EQ(grid->item(502, 1)->text(), u("总题数目=0"));
  switch_to(1, 6);
  EXPECT_EQ(shown_text(window.get(), "Command_pass"), u(">Next"));
  EXPECT_EQ(grid->item(500, 1)->text(), u("NEXT 500"));

  EXPECT_TRUE(set_control_caption(window.get(), "Mg(3,1)", "third row"));
  EXPECT_EQ(grid->item(2, 1)->text(), "third row");
  EXPECT_FALSE(set_control_caption(window.get(), "Mg(504,1)", "beyond"));
  EXPECT_FALSE(set_control_caption(window.get(), "no_such_control", "x"));
}

TEST_F(WindowCaptionsTest, PanesAndTheSymmetryViewerByName) {
  open(false);
  Form_dsbh* viewer = Form_dsbh::show_form(window.get());
  const auto viewer_caption = [viewer](const char* name) {
    QObject* c = find_control(viewer, name);
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
    if (auto* f = qobject_cast<QGroupBox*>(c)) return f->title();
    return QString();
  };
  EXPECT_EQ(viewer->windowTitle(), u("Orvendel_GO 定式4角8变16化"));
  EXPECT_EQ(viewer_caption("Check_hbb"), u("黑白变"));
  user_settings().show_variation_window = -1;
  main_window_state().display_mode = 2;
  set_control_caption(window.get(), "Mg(1,1)", " lesson");
  window->menu_Enlish_Click();
  EXPECT_EQ(control<QLineEdit>("Text_NOW")->text(), " lesson");
  EXPECT_EQ(control<QTextEdit>("Text_debug")->toPlainText(), "");
  EXPECT_EQ(viewer->windowTitle(), "4-8-16 of corner variable(Orvendel_GO)");
  EXPECT_EQ(viewer_caption("Frame_dsbh"), "corner variable");
  EXPECT_EQ(viewer_caption("Check_hbb"), "Black White");
  EXPECT_EQ(viewer_caption("Command_SHOW_ME"), "Not Show");
  EXPECT_EQ(viewer_caption("Option1(4)"), "1-5");
  // With the setting off the switch leaves the viewer alone; "不再显示" closes it.
  user_settings().show_variation_window = 0;
  window->MENU_Chinese_Click();
  EXPECT_EQ(viewer_caption("Check_hbb"), "Black White");
  user_settings().show_variation_window = -1;
  viewer->Command_SHOW_ME_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Form_dsbh::loaded(), nullptr);
  EXPECT_EQ(user_settings().show_variation_window, 0);
  EXPECT_EQ(main_window_state().variation_window_open, 0);
}

// The tool row's captions and tooltips are the form's own; the language switch leaves the
// ones without a caption row alone.
TEST_F(WindowCaptionsTest, TheToolRowKeepsItsOwnCaptionsAndTooltips) {
  struct Button {
    const char* name;
    const char* caption;
    const char* tooltip;
  };
  const Button buttons[] = {
      {"Command_huiqi", nullptr, "Goback/Regret/withdraw/Afterwards/pull back/Previous MOVE"},
      {"Command_goback_3", "3<<", "goback 3 回退3手"},
      {"Command_goback_8", "8<<", "goback 8 回退8手"},
      {"Command_pri_fenzhi", "<<<", ""},
      {"Command_next_tm", ">>>", ""},
  };
  open(false);
  for (std::int16_t language : {1, 0}) {
    switch_to(language);
    for (const Button& b : buttons) {
      auto* button = control<QPushButton>(b.name);
      if (b.caption) {
        EXPECT_EQ(button->text(), u(b.caption)) << b.name;
      }
      EXPECT_EQ(button->toolTip(), u(b.tooltip)) << b.name;
    }
  }
}

// Cell names are read by hand: a grid of letters, digits and '_' and two runs of digits;
// anything else is no cell, and a name of nothing but a grid reaches no cell either.
TEST(CellCaptionNames, OnlyWellFormedNamesReachACell) {
  QWidget root;
  auto* grid = new QTableWidget(3, 2, &root);
  grid->setObjectName("Grid_1");
  struct Case {
    const char* name;
    bool set;
    int row;  // grid row (0 the header)
    int column;
  };
  const Case cases[] = {
      {"Grid_1(2,1)", true, 2, 1},   {"Grid_1(0,0)", true, 0, 0},
      {"Grid_1(03,1)\n", true, 3, 1}, {"Grid_1(4,1)", false, 0, 0},
      {"Grid_1(1,2)", false, 0, 0},  {"Grid_1(1,)", false, 0, 0},
      {"Grid_1(,1)", false, 0, 0},   {"Grid_1(1,1)x", false, 0, 0},
      {"Grid_1(1;1)", false, 0, 0},  {"Grid_1(1,1,1)", false, 0, 0},
      {"(1,1)", false, 0, 0},        {"Grid-1(1,1)", false, 0, 0},
      {"Grid_1(-1,1)", false, 0, 0}, {"Grid_1( 1,1)", false, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(set_control_caption(&root, QString::fromUtf8(c.name), "text"), c.set) << c.name;
    if (!c.set) continue;
    const QTableWidgetItem* item =
        c.row == 0 ? grid->horizontalHeaderItem(c.column) : grid->item(c.row - 1, c.column);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->text(), "text") << c.name;
  }
}

TEST(FrameTitles, EveryRunOfLineBreaksShowsAsOneBlank) {
  const std::pair<const char*, const char*> cases[] = {
      {"one line", "one line"},  {"two\r\nlines", "two lines"}, {"a\n\n\r\nb", "a b"},
      {"\r\nlead\n", " lead "}, {"", ""},                       {"c\rd\ne", "c d e"},
  };
  for (const auto& [caption, title] : cases)
    EXPECT_EQ(frame_title(QString::fromUtf8(caption)), QString::fromUtf8(title)) << caption;
}

}  // namespace
}  // namespace orv
