#include "app/windows/window_captions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <map>
#include <set>

#include "app/caption_table.h"
#include "common/main_window_state.h"
#include "common/user_settings.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// A main window with the menus, buttons, grid and panes the switch writes, named as the
// real one names them.
class StandInMainWindow : public QMainWindow {
 public:
  StandInMainWindow() {
    setObjectName("Form_AAA");
    setWindowTitle(u("Orvendel_GO （翎川）"));
    QMenu* study = menu(menuBar(), "menu_xuexi", "学习(&X)");
    QMenu* net = menu(study, "menu_xuexi_net", "网络教程");
    for (int i = 0; i <= 2; ++i) item(net, QString("menu_xuexi_net_0(%1)").arg(i), "");
    QMenu* local = menu(study, "menu_xuexi_XUEXI", "本地教程");
    for (int i = 0; i <= 4; ++i) item(local, QString("MENU_POP_JC0(%1)").arg(i), "");
    item(menuBar(), "menu_open_kifu", "棋谱(&O)");
    QMenu* edit = menu(menuBar(), "menu_edit", "编辑(&E)");
    for (const char* n : {"edit_qipu", "edit_qipu_zsjk", "edit_qipu_pcl", "menu_edit_encn"}) item(edit, n, n);
    edit->menuAction()->setVisible(false);
    QMenu* play = menu(menuBar(), "MENU_DUIZHAN", "对战(&P)");
    item(play, "MENU_DUIZHAN_RR", "人人对战");
    item(play, "MENU_DUIZHAN_ORVENDEL", "和翎川程序对战");
    settings = menu(menuBar(), "menu_set", "设置(&S)");
    item(settings, "menu_set_set", "常用设置");
    item(settings, "menu_set_jb", "对局设置");
    item(settings, "menu_set_run", "技术设置");
    help = menu(menuBar(), "menu_help", "帮助(&H)");
    item(help, "menu_help_help", "使用帮助");
    item(help, "MENU_HELP_ZZ", "作者信息");
    item(help, "menu_help_zzjj", "作者简介");
    item(help, "menu_help_rjsj", "软件升级")->setVisible(false);
    item(help, "MENU_HELP_ckwx", "参考文献");
    item(help, "menu_help_guize", "围棋规则");
    item(help, "menu_help_netplay", "网络对战");
    item(help, "menu_odrin", "澜岫助学");
    QMenu* language = menu(menuBar(), "menu_encn", "English(&N)");
    item(language, "menu_Enlish", "English");
    item(language, "MENU_Chinese", "Chinese");
    QMenu* holder = menu(menuBar(), "POP_mmmm", "POP");
    QMenu* board = menu(holder, "menu_POPmenu", "POPmenu");
    item(board, "menu_POP_saveas_BITMAP", "另存为图片");
    item(board, "menu_POP_saveas_qipu", "另存为棋谱");
    item(board, "menu_POP_xssz", "显示数字");
    item(board, "menu_POP_copy_jm", "copy局面");

    auto* central = new QWidget(this);
    setCentralWidget(central);
    for (const char* n : {"Command_new", "Command_huiqi", "Command_pass"}) (new QPushButton(central))->setObjectName(n);
    grid = new QTableWidget(503, 2, central);
    grid->setObjectName("Mg");
    (new QLineEdit(central))->setObjectName("Text_NOW");
    (new QTextEdit(central))->setObjectName("Text_debug");
  }

  // The captions of the visible items of a menu.
  static std::set<QString> visible_items(QMenu* m) {
    std::set<QString> texts;
    for (QAction* a : m->actions())
      if (a->isVisible()) texts.insert(a->text());
    return texts;
  }

  QMenu* settings = nullptr;
  QMenu* help = nullptr;
  QTableWidget* grid = nullptr;

 private:
  static QMenu* menu(QWidget* parent, const char* name, const char* title) {
    auto* m = new QMenu(u(title), parent);
    m->setObjectName(name);
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
      bar->addMenu(m);
    else
      qobject_cast<QMenu*>(parent)->addMenu(m);
    return m;
  }
  static QAction* item(QWidget* parent, const QString& name, const char* text) {
    auto* a = new QAction(u(text), parent);
    a->setObjectName(name);
    parent->addAction(a);
    return a;
  }
};

// The text a control shows, whatever kind of control it is.
QString shown_text(QWidget* root, const QString& name) {
  if (name == root->objectName()) return root->windowTitle();
  if (name.startsWith("Mg(0,")) {
    auto* grid = root->findChild<QTableWidget*>("Mg");
    QTableWidgetItem* header = grid->horizontalHeaderItem(name.mid(5, 1).toInt());
    return header ? header->text() : QString();
  }
  QObject* control = find_control(root, name);
  if (auto* m = qobject_cast<QMenu*>(control)) return m->title();
  if (auto* a = qobject_cast<QAction*>(control)) return a->text();
  if (auto* b = qobject_cast<QPushButton*>(control)) return b->text();
  return "<missing " + name + ">";
}

class WindowCaptionsTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    saved_window_ = main_window_state();
    saved_settings_ = user_settings();
  }
  void TearDown() override {
    main_window_state() = saved_window_;
    user_settings() = saved_settings_;
    ServicesTest::TearDown();
  }
  void switch_to(std::int16_t language, std::int16_t mode = 0) {
    main_window_state().display_mode = mode;
    MainWindowSwitchView view(&window);
    run_language_switch(language, study_list_source(), view);
  }

  StandInMainWindow window;

 private:
  MainWindowState saved_window_;
  UserSettings saved_settings_;
};

struct Expected {
  const char* control;
  const char* chinese;
  const char* english;
};

// The main window's captions after each switch (display mode 0).
const Expected kMainWindowCaptions[] = {
    {"Form_AAA", "Orvendel_GO （翎川围棋汉英双语版）", "Orvendel GO (Orvendel)"},
    {"menu_encn", "English(&N)", "Chinese(&N)"},
    {"menu_xuexi", "学习(&X)", "Study(&X)"},
    {"menu_xuexi_net", "网络教程", "Net   Course"},
    {"menu_xuexi_XUEXI", "本地教程", "Local Course"},
    {"menu_open_kifu", "棋谱(&O)", "Kifu(&O)"},
    {"menu_edit", "编辑(&E)", "Edit(&E)"},
    {"edit_qipu", "编辑棋谱", "Edit Kifu"},
    {"MENU_DUIZHAN", "对战(&P)", "Play(&P)"},
    {"MENU_DUIZHAN_RR", "人人对战", "Man to man"},
    {"MENU_DUIZHAN_ORVENDEL", "和翎川程序对战", "Play with Orvendel(Orvendel_GO)"},
    {"menu_set", "设置(&S)", "Setting(&S)"},
    {"menu_set_set", "常用设置", "Set(Basic)"},
    {"menu_set_jb", "对局设置", "Set(Game)"},
    {"menu_set_run", "Set(Man to Computer)", "Set(Man to Computer)"},
    {"menu_help", "帮助(&H)", "Help(&H)"},
    {"menu_help_help", "使用帮助", "Using help"},
    {"MENU_HELP_ZZ", "作者信息", "Author information"},
    {"menu_help_rjsj", "软件升级", "Updata"},
    {"menu_help_guize", "围棋规则", "GO Game Rules"},
    {"menu_help_netplay", "网络对战", "Network for go game"},
    {"menu_odrin", "澜岫助学", "Love students"},
    {"menu_POP_saveas_BITMAP", "另存为位图", "SaveAs bitmap"},
    {"menu_POP_saveas_qipu", "另存为棋谱", "SaveAs SGF kifu"},
    {"menu_POP_xssz", "显示数字", "Show number"},
    {"Command_new", "新局", "New"},
    {"Command_huiqi", "<悔棋", "<Back"},
    {"Command_pass", ">Pass", ">Pass"},
    {"Mg(0,0)", "序号", "No."},
    {"Mg(0,1)", "课程名称", "Course Name"},
};

TEST_F(WindowCaptionsTest, EveryMainWindowRowInBothDirections) {
  std::set<std::string> table_controls;
  for (const CaptionRow& row : caption_rows_of("Form_AAA")) table_controls.insert(row.control);
  std::set<std::string> expected_controls;
  for (const Expected& e : kMainWindowCaptions) expected_controls.insert(e.control);
  EXPECT_EQ(table_controls, expected_controls);

  for (std::int16_t language : {1, 0, 1}) {
    switch_to(language);
    for (const Expected& e : kMainWindowCaptions)
      EXPECT_EQ(shown_text(&window, e.control), u(language == 0 ? e.chinese : e.english))
          << e.control << " in language " << language;
  }
}

TEST_F(WindowCaptionsTest, TheEnglishSwitchHidesThreeVisibleItemsAndChineseBringsThemBack) {
  switch_to(1);
  EXPECT_EQ(window.windowTitle(), u("Orvendel GO (Orvendel)"));
  EXPECT_EQ(StandInMainWindow::visible_items(window.settings), (std::set<QString>{"Set(Basic)", "Set(Game)"}));
  const std::set<QString> help_english = StandInMainWindow::visible_items(window.help);
  EXPECT_EQ(help_english.count(u("作者简介")), 0u);
  EXPECT_EQ(help_english.count(u("参考文献")), 0u);
  EXPECT_EQ(help_english.size(), 5u);

  switch_to(0);
  EXPECT_EQ(StandInMainWindow::visible_items(window.settings).size(), 3u);
  const std::set<QString> help_chinese = StandInMainWindow::visible_items(window.help);
  EXPECT_EQ(help_chinese.count(u("作者简介")), 1u);
  EXPECT_EQ(help_chinese.count(u("参考文献")), 1u);
  // The update item and the edit menu stay hidden in both languages.
  EXPECT_EQ(help_chinese.count(u("软件升级")), 0u);
  EXPECT_FALSE(window.findChild<QMenu*>("menu_edit")->menuAction()->isVisible());
}

TEST_F(WindowCaptionsTest, CollectionModeButtonsAndGridCellsByName) {
  switch_to(0, 6);
  EXPECT_EQ(shown_text(&window, "Command_pass"), u(">下一"));
  EXPECT_EQ(shown_text(&window, "Command_huiqi"), u("<上一"));
  EXPECT_EQ(window.grid->item(502, 1)->text(), u("总题数目=0"));
  switch_to(1, 6);
  EXPECT_EQ(shown_text(&window, "Command_pass"), u(">Next"));
  EXPECT_EQ(window.grid->item(500, 1)->text(), u("NEXT 500"));

  EXPECT_TRUE(set_control_caption(&window, "Mg(3,1)", "third row"));
  EXPECT_EQ(window.grid->item(2, 1)->text(), "third row");
  EXPECT_FALSE(set_control_caption(&window, "Mg(504,1)", "beyond"));
  EXPECT_FALSE(set_control_caption(&window, "no_such_control", "x"));
}

TEST_F(WindowCaptionsTest, PanesAndTheSymmetryViewerByName) {
  QWidget viewer;
  viewer.setObjectName("Form_dsbh");
  viewer.setWindowTitle("before");
  user_settings().show_variation_window = -1;
  main_window_state().variation_window_open = -1;
  main_window_state().display_mode = 2;
  set_control_caption(&window, "Mg(1,1)", " lesson");
  MainWindowSwitchView view(&window);
  run_language_switch(1, study_list_source(), view);
  EXPECT_EQ(window.findChild<QLineEdit*>("Text_NOW")->text(), " lesson");
  EXPECT_EQ(window.findChild<QTextEdit*>("Text_debug")->toPlainText(), "");
  // The viewer's rows land with the viewer; until then its captions stay.
  EXPECT_EQ(viewer.windowTitle(), "before");
}

}  // namespace
}  // namespace orv
