// The main window's menus and popups, driven through the real window: the menu bar's
// order, names and visibility, and what the acting items do.

#include "board/board_view.h"
#include "common/interface_language.h"
#include "app/windows/main_menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <fstream>
#include <memory>
#include <set>

#include "analysis/windows/analysis_board_window.h"
#include "app/menu_commands.h"
#include "app/start_options.h"
#include "engine/design_tree.h"
#include "libraries/joseki/windows/form_aad_jiao.h"
#include "libraries/openings/windows/form_aad_buju2.h"
#include "libraries/patterns/windows/form_aad_jmod.h"
#include "app/windows/form_aaa.h"
#include "app/windows/form_aag.h"
#include "board/board_clipboard.h"
#include "board/board_state.h"
#include "board/windows/drawing_surface_widget.h"
#include "game/main_window_state.h"
#include "common/current_folder.h"
#include "common/program_folder.h"
#include "engine/candidate_tables.h"
#include "engine/runtime_file.h"
#include "engine/runtime_library.h"
#include "records/windows/form_open_dir.h"
#include "tests/support/pattern_fixtures.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/board_snapshot.h"
#include "tests/support/service_doubles.h"
#include "study/windows/form_help_encn.h"
#include "study/windows/form_open_sgf.h"
#include "study/windows/form_web.h"
#include "records/windows/form_edii_qipu.h"

namespace orv {
namespace {

// Fixture for the main window's menu tests, built on test::ServicesTest, whose doubles record
// message boxes (messages), addresses handed to the system opener (opener), the clipboard
// (clipboard) and a temporary folder (folder); each test starts with a fresh Chinese main window.
class MainMenusTest : public test::ServicesTest {
 protected:
  // The shared globals are reset before the window is built, so the new window never starts from
  // board slots, window state, clipboard or maker details that an earlier test left behind.
  void SetUp() override {
    ServicesTest::SetUp();
    // Marking every board slot free lets the windows a test opens claim their slots from scratch.
    board_state().slot_in_use.fill(0);
    main_window_state() = MainWindowState{};
    board_clipboard() = BoardClipboard{};
    maker_details() = MakerDetails{};
    // false builds the Chinese interface, which is why the first test expects Chinese menu texts.
    window = std::make_unique<Form_AAA>(false);
    // Cleared after construction so that later checks of messages.shown see only what the test's
    // own actions raised.
    messages.shown.clear();  // the start-up's "data not exist": no course index here
  }
  void TearDown() override {
    // The window is released first, while the service doubles it was built over still exist.
    window.reset();
    board_clipboard() = BoardClipboard{};
    maker_details() = MakerDetails{};
    ServicesTest::TearDown();
  }

  // Looks an action up by object name; a missing name fails the test but still returns nullptr, so
  // callers must check before use.
  QAction* item(const char* name) const {
    auto* action = window->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  void choose(const char* name) const {
    // On a missing name nothing is triggered; the failure has already been reported by item().
    if (QAction* action = item(name)) action->trigger();
  }
  // The main window's debug text pane, which the text popup and the font items act on.
  QTextEdit* pane() const { return window->findChild<QTextEdit*>("Text_debug"); }

  // A main window started in `english` or Chinese, with or without the start option that
  // shows the edit and research menus.
  void open(bool english, bool all_menus) {
    window.reset();
    window = std::make_unique<Form_AAA>(english);
    if (all_menus) window->show_all_menus();
    window->show();
    known = visible_windows();
    messages.shown.clear();
  }
  // A submenu's visibility is read from its menuAction, which is what the menu bar hides; the
  // QMenu widget itself is visible only while popped up.
  bool menu_shown(const char* name) const {
    auto* menu = window->findChild<QMenu*>(name);
    EXPECT_NE(menu, nullptr) << name;
    return menu && menu->menuAction()->isVisible();
  }
  bool item_shown(const char* name) const {
    QAction* action = item(name);
    return action && action->isVisible();
  }
  // Snapshot of every visible top-level widget at the moment of the call.
  static std::set<QWidget*> visible_windows() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shown.insert(w);
    return shown;
  }
  // The windows that became visible since the window was opened.
  std::vector<QWidget*> new_windows() const {
    std::vector<QWidget*> opened;
    for (QWidget* w : visible_windows())
      if (!known.count(w)) opened.push_back(w);
    return opened;
  }
  // Closes each new window, then delivers pending deferred deletions so windows that delete
  // themselves on closing are really gone before the next snapshot.
  void close_new_windows() const {
    for (QWidget* w : new_windows()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A press on the main board at point (x, y).
  void click(int x, int y) const {
    // Board points become twips by multiplying by the cell size: point (4, 4) is sent as (4 *
    // cell, 4 * cell), with button 1, straight to the handler rather than through a widget event.
    const double cell = board_view_state().board_cell_twips;
    window->Form_MouseDown(1, x * cell, y * cell);
  }

  // Rebuilt by SetUp and by open(); reset in TearDown.
  std::unique_ptr<Form_AAA> window;
  // The windows visible when open() last ran; empty for tests that never call it.
  std::set<QWidget*> known;
};

// The popups live in a hidden menu-bar entry, POP_mmmm, so they are found by name like every other
// menu.
TEST_F(MainMenusTest, TheMenuBarHoldsTheMenusInOrderWithEditResearchAndPopupsHidden) {
  std::vector<std::string> names, hidden;
  for (QAction* action : window->menuBar()->actions()) {
    names.push_back(action->objectName().toStdString());
    if (!action->isVisible()) hidden.push_back(action->objectName().toStdString());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"menu_xuexi", "menu_open_kifu", "menu_edit", "MENU_DUIZHAN",
                                             "menu_yanjiu", "menu_set", "menu_help", "menu_encn",
                                             "POP_mmmm"}));
  // Only the hidden top-level entries are collected, in bar order.
  EXPECT_EQ(hidden, (std::vector<std::string>{"menu_edit", "menu_yanjiu", "POP_mmmm"}));
  // Hidden while menu_odrin shows, although both still act when triggered, as the web test shows.
  EXPECT_FALSE(item("menu_help_rjsj")->isVisible());
  EXPECT_TRUE(item("menu_odrin")->isVisible());
  // Chinese texts because SetUp built the window with false; "&X" marks the keyboard mnemonic.
  EXPECT_EQ(item("menu_xuexi")->text().toStdString(), "学习(&X)");
  EXPECT_EQ(item("menu_open_kifu")->text().toStdString(), "棋谱(&O)");
  EXPECT_EQ(item("MENU_DUIZHAN_RR")->text().toStdString(), "人人对战");
  EXPECT_EQ(item("menu_POP_copy_jm")->text().toStdString(), "copy局面");
  EXPECT_EQ(item("menu_pop_txt_font_zise_ADD")->text().toStdString(), "++");
  // Separators carry object names too and are found by item().
  EXPECT_TRUE(item("menu_debug_empty2")->isSeparator());
  // Each submenu and its menu action carry the same name.
  auto* reload = window->findChild<QMenu*>("menu_re_load_dsk");
  ASSERT_NE(reload, nullptr);
  // Shows that a lookup by a submenu's name finds its menu action, so choose() and item() work on
  // submenus.
  EXPECT_EQ(reload->menuAction(), item("menu_re_load_dsk"));
}

// findChildren searches recursively; a count of exactly 1 per name keeps findChild lookups in the
// other tests unambiguous.
TEST_F(MainMenusTest, EveryMenuObjectCarriesItsName) {
  const char* const names[] = {
      "menu_xuexi", "menu_xuexi_net", "menu_xuexi_net_0(0)", "menu_xuexi_XUEXI", "MENU_POP_JC0(0)",
      "menu_open_kifu", "menu_edit", "edit_qipu", "edit_qipu_zsjk", "edit_qipu_pcl", "menu_edit_encn",
      "MENU_DUIZHAN", "MENU_DUIZHAN_RR", "MENU_DUIZHAN_ORVENDEL", "menu_yanjiu", "menu_re_load_dsk",
      "menu_re_load_bujuku", "menu_re_load_banjuku", "menu_re_load_sanjiaoku", "menu_re_load_jdsk",
      "menu_re_load_jmod", "menu_re_load_bmod", "menu_re_load_fmod", "menu_re_load_smod",
      "menu_debug_empty4", "menu_debug_kongchang", "menu_debug_chuan", "menu_debug_lian",
      "menu_debug_YAN", "menu_debug_gj", "menu_debug_zyd", "menu_debug_kuai", "menu_debug_empty3",
      "menu_debug_tjq", "menu_debug_pjq", "menu_debug_empty1", "menu_debug_bujuku",
      "menu_debug_banjuku", "menu_debug_dssjq", "menu_debug_jmodsjq", "menu_debug_bmodsjq",
      "menu_debug_modsjq", "menu_debug_SDSsjq", "menu_debug_empty2", "menu_debug_chizi",
      "menu_debug_ziyaun", "menu_debug_bad", "menu_debug_youhua", "menu_debug_shoujin",
      "menu_debug_duisha", "menu_debug_jiesha", "menu_debug_sr", "menu_debug_wdd", "menu_set",
      "menu_set_set", "menu_set_jb", "menu_set_run", "menu_help", "menu_help_help", "MENU_HELP_ZZ",
      "menu_help_zzjj", "menu_help_rjsj", "MENU_HELP_ckwx", "menu_help_guize", "menu_help_netplay",
      "menu_odrin", "menu_encn", "menu_Enlish", "MENU_Chinese", "POP_mmmm", "menu_POPmenu",
      "menu_POP_empty", "menu_POPmenu_dscx", "menu_POPmenu_zzcx", "menu_POPmenu_shcx",
      "menu_POP_saveas_BITMAP", "menu_POP_saveas_qipu", "menu_POP_xssz", "menu_POP_copy_jm",
      "menu_POPfz", "pop_sel_fz(0)", "pop_sel_fz(10)", "menu_pop_txt", "menu_pop_txt_copy",
      "menu_pop_txt_copyall", "menu_pop_txt_font_zise", "menu_pop_txt_font_zise_SUB",
      "menu_pop_txt_font_zise_ADD"};
  for (const char* name : names) {
    const QList<QAction*> found = window->findChildren<QAction*>(name);
    EXPECT_EQ(found.size(), 1) << name;
  }
}

// One black stone at (4, 4), the computer playing White, display mode 3 and the game timer
// running; the item must clear all three and stop the timer while keeping the stone.
TEST_F(MainMenusTest, ManToManTakesTheComputerOutOfTheGameAndKeepsTheStones) {
  click(4, 4);
  MainWindowState& mw = main_window_state();
  mw.computer_opponent_on = 1;
  mw.display_mode = 3;
  board_state().slot_computer_colour[board_state().main_slot] = kWhite;
  auto* timer = window->findChild<QTimer*>("Timer_duizhan");
  // Started here so the test can see that the item stops it.
  timer->start(500);

  choose("MENU_DUIZHAN_RR");
  EXPECT_EQ(mw.computer_opponent_on, 0);
  EXPECT_EQ(mw.display_mode, 0);
  EXPECT_EQ(board_state().slot_computer_colour[board_state().main_slot], 0);
  EXPECT_FALSE(timer->isActive());
  // The stone played before the switch survives.
  EXPECT_EQ(board_state().slot_move_count[board_state().main_slot], 1);
  click(16, 16);  // White's move, played by the human
  EXPECT_EQ(board_state().board_cells[board_state().main_slot][16][16].colour, kWhite);
  // Switching to man-to-man and the human's White move raise no message box.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainMenusTest, HelpItemsShowTheProgramsHelpPagesInTheHelpBrowser) {
  const auto help = program_folder() / "help";
  std::filesystem::create_directories(help);
  for (const char* page : {"index.htm", "help.htm", "zzjj.htm", "guize.htm"}) std::ofstream(help / page) << "<p>";
  // Reduces the help browser's current source to its bare file name, so the result does not depend
  // on where the temporary program folder lies.
  const auto shown = [] {
    return QFileInfo(Form_WEB::loaded()->browser()->source().toLocalFile()).fileName().toStdString();
  };

  choose("MENU_HELP_ckwx");  // the browser's start page
  EXPECT_EQ(shown(), "index.htm");
  choose("menu_help_guize");
  EXPECT_EQ(shown(), "guize.htm");
  choose("MENU_HELP_ckwx");  // the page it showed last
  EXPECT_EQ(shown(), "guize.htm");
  choose("menu_help_help");
  EXPECT_EQ(shown(), "help.htm");
  choose("menu_help_zzjj");
  EXPECT_EQ(shown(), "zzjj.htm");
  choose("menu_help_netplay");  // no such page in the folder
  // A missing page is still set as the source; the browser then shows a "Page not found" text.
  EXPECT_EQ(shown(), "netplay.htm");
  EXPECT_TRUE(Form_WEB::loaded()->browser()->toPlainText().contains("Page not found"));
  // Help pages never go to the system opener and raise no message box.
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_TRUE(messages.shown.empty());

  // The English-Chinese help window is created only by its item.
  ASSERT_EQ(Form_HELP_ENCN::loaded(), nullptr);
  choose("menu_edit_encn");
  EXPECT_NE(Form_HELP_ENCN::loaded(), nullptr);
}

// Both web items share these cases: an empty address gives a fixed message, a https address is
// handed to the opener once, and file, javascript and bare-path addresses are refused with one
// message whose wording is not checked.
TEST_F(MainMenusTest, WebItemsOpenOnlyWebAddressesAndRefuseAnEmptyOne) {
  struct Case {
    const char* address;
    bool opened;
    const char* message;  // nullptr: none; "" any refusal
  };
  const Case cases[] = {
      {"", false, "地址不能为空！"},
      {"https://example.org/forum", true, nullptr},
      {"file:///etc/passwd", false, ""},
      {"javascript:alert(1)", false, ""},
      {"/bin/sh", false, ""},
  };
  // menu_help_rjsj is hidden on the bar, but trigger() still runs its action.
  for (const char* item_name : {"menu_help_rjsj", "menu_odrin"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(item_name) + " " + c.address);
      // Both addresses are set in every case so that each item reads the address under test.
      maker_details().software_update_address = c.address;
      maker_details().charity_forum_address = c.address;
      // Recorders are cleared per case so the counts below cover this choice only.
      opener.opened.clear();
      messages.shown.clear();
      choose(item_name);
      EXPECT_EQ(opener.opened.size(), c.opened ? 1u : 0u);
      if (c.message == nullptr) {
        EXPECT_TRUE(messages.shown.empty());
      } else {
        ASSERT_EQ(messages.shown.size(), 1u);
        // An empty expected text accepts any single refusal message.
        if (*c.message) {
          EXPECT_EQ(messages.last_text(), c.message);
        }
      }
    }
  }
}

// With blank maker details the box shows only the heading line; given details are added as lines
// ending in "\r\n", the English parts one per line, then an empty line and the Chinese line.
TEST_F(MainMenusTest, TheAuthorBoxShowsOnlyTheDetailsItIsGiven) {
  choose("MENU_HELP_ZZ");
  ASSERT_EQ(messages.shown.size(), 1u);
  // The text ends with "\r\n" even when no details follow.
  EXPECT_EQ(messages.shown[0].text, "Author information:\r\n");
  EXPECT_EQ(messages.shown[0].title, kAppTitle);

  maker_details().author_english = {"Town", "School", "Name"};
  maker_details().author_chinese = "镇 学校 名字";
  choose("MENU_HELP_ZZ");
  EXPECT_EQ(messages.last_text(), "Author information:\r\nTown\r\nSchool\r\nName\r\n\r\n镇 学校 名字\r\n");
  // The author box opens no address.
  EXPECT_TRUE(opener.opened.empty());
}

// Each research item must open its named board window with its caption; after a press on that
// window, choosing the item again must bring up the same window with the same slot and the move
// kept, not build a new one.
TEST_F(MainMenusTest, ResearchItemsShowTheirBoardWindowsAndBringAnOpenOneUp) {
  struct Opened {
    const char* item;
    const char* window;
    const char* caption;
  };
  const Opened items[] = {
      {"menu_debug_kongchang", "Form_AAJ", "翎川空场调试器"},
      {"menu_debug_chuan", "Form_AAB", "翎川棋串信息调试"},
      {"menu_debug_lian", "Form_AAV", "翎川棋链调试器"},
      {"menu_debug_YAN", "Form_AAP", "翎川眼信息调试"},
      {"menu_debug_gj", "Form_AAH", "翎川关节调试器"},
      {"menu_debug_kuai", "Form_AAQ", "翎川块信息调试"},
      {"menu_debug_tjq", "Form_AAE", "翎川推荐器调试"},
      {"menu_debug_pjq", "Form_AAC", "翎川评价器调试"},
      {"menu_debug_SDSsjq", "Form_AAD_shi", "翎川势定式设计器"},
      {"menu_debug_chizi", "Form_AAK", "翎川吃子器调试"},
      {"menu_debug_ziyaun", "Form_AAM", "翎川资源分配器"},
      {"menu_debug_bad", "Form_AAN", "翎川坏着过滤器"},
      {"menu_debug_youhua", "Form_AAO", "翎川着点优化器"},
      {"menu_debug_shoujin", "Form_AAR", "翎川手筋调试器"},
      {"menu_debug_duisha", "Form_AAS", "翎川对杀调试器"},
      {"menu_debug_jiesha", "Form_AAT", "翎川劫杀调试器"},
  };
  for (const Opened& o : items) {
    SCOPED_TRACE(o.item);
    // Each window must be closed before its item is chosen, or the reuse check below proves
    // nothing.
    ASSERT_EQ(open_board_window(o.window), nullptr);
    choose(o.item);
    AnalysisBoardWindow* opened = open_board_window(o.window);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->windowTitle().toStdString(), o.caption);
    // Saved to show the second choice keeps the window's slot.
    const std::int16_t slot = opened->window_slot();
    const double cell = board_view_state().board_cell_twips;
    // A press at point (3, 3) leaves one move in the window's slot, which the second choice must
    // not clear.
    opened->Form_MouseDown(3 * cell, 3 * cell);
    choose(o.item);
    EXPECT_EQ(open_board_window(o.window), opened);
    EXPECT_EQ(opened->window_slot(), slot);
    EXPECT_EQ(board_state().slot_move_count[slot], 1);
  }
  // Items without a window, and the windows no item opens.
  for (const char* name : {"menu_debug_zyd", "menu_debug_sr", "menu_debug_wdd"}) choose(name);
  for (const char* name : {"Form_AAU", "Form_AAX", "Form_AAF"}) EXPECT_EQ(open_board_window(name), nullptr);
  // Closes the remaining board windows so the designer checks and later tests start with none.
  close_board_windows();

  // The corner-pattern designer.
  ASSERT_EQ(Form_AAD_jmod::open_form(), nullptr);
  choose("menu_debug_jmodsjq");
  Form_AAD_jmod* corner = Form_AAD_jmod::open_form();
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->windowTitle().toStdString(), "翎川角模式设计");
  choose("menu_debug_jmodsjq");
  EXPECT_EQ(Form_AAD_jmod::open_form(), corner);
  // Deleted directly so the designer does not outlive this test.
  delete corner;

  // The opening designer.
  ASSERT_EQ(Form_AAD_buju2::loaded(), nullptr);
  choose("menu_debug_bujuku");
  Form_AAD_buju2* opening = Form_AAD_buju2::loaded();
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(opening->windowTitle().toStdString(), "翎川布局库设计");
  choose("menu_debug_bujuku");
  EXPECT_EQ(Form_AAD_buju2::loaded(), opening);
  delete opening;
}

// Before any board window exists, copying the position leaves the clipboard empty even with two
// stones on the main board; once Form_AAG exists, copy and paste carry the three-stone position
// over.
TEST_F(MainMenusTest, CopyPositionActsOnlyOnceABoardWindowHasLoaded) {
  click(4, 4);
  click(16, 4);
  choose("menu_POP_copy_jm");
  EXPECT_EQ(board_clipboard().clip_move_count, 0);
  EXPECT_EQ(board_clipboard().clip_cells[4][4].colour, kEmpty);

  // Constructing this window is what makes the copy item act.
  Form_AAG spare;
  click(10, 10);
  choose("menu_POP_copy_jm");
  paste_board_from_clipboard(spare.slot());
  const std::int16_t main = board_state().main_slot;
  test::SlotSnapshot expected = test::snapshot_slot(main);
  const test::SlotSnapshot pasted = test::snapshot_slot(spare.slot());
  // History, replay data, the in-use mark and the unused move entries are taken from the pasted
  // snapshot, so the comparison covers only the position and the played moves.
  expected.history = pasted.history;
  expected.replay_moves = pasted.replay_moves;
  expected.replay_count = pasted.replay_count;
  expected.in_use = pasted.in_use;
  // With three moves played, entries 4 to kMaxMoves are ignored; the loop ends at kMaxMoves
  // itself, so the array holds kMaxMoves + 1 entries.
  for (long m = expected.move_count + 1; m <= kMaxMoves; ++m) expected.moves[m] = pasted.moves[m];
  EXPECT_TRUE(test::same_slot(expected, pasted));
  // The spare board plays on from the pasted position: White's move 4.
  spare.Form_MouseDown(Qt::LeftButton, 3 * board_view_state().board_cell_twips,
                       3 * board_view_state().board_cell_twips);
  // Black, White, Black were copied, so the spare board's next move is White's.
  EXPECT_EQ(board_state().board_cells[spare.slot()][3][3].colour, kWhite);
}

// Copy takes the selection; copy-all copies the whole text and also leaves all of it selected.
TEST_F(MainMenusTest, TextPopupCopiesTheSelectionOrTheWholePane) {
  QTextEdit* text = pane();
  text->setPlainText("line one\nline two");
  QTextCursor cursor = text->textCursor();
  cursor.setPosition(5);
  // Positions 5 to 13 of "line one\nline two" cover "one", the line break and "line".
  cursor.setPosition(13, QTextCursor::KeepAnchor);  // "one\nline"
  text->setTextCursor(cursor);
  choose("menu_pop_txt_copy");
  EXPECT_EQ(clipboard.contents, "one\nline");

  choose("menu_pop_txt_copyall");
  EXPECT_EQ(clipboard.contents, "line one\nline two");
  EXPECT_EQ(text->textCursor().selectionStart(), 0);
  // The selection end equals the text length, so the whole pane is selected.
  EXPECT_EQ(text->textCursor().selectionEnd(), text->toPlainText().size());
}

// Sizes move by 2 only while the result stays within 8 to 20; a step that would leave the range is
// refused, not clamped: 9 minus 2 would be 7, so 9 stays, and 19 plus 2 would be 21, so 19 stays.
TEST_F(MainMenusTest, FontItemsStepByTwoWithinEightToTwenty) {
  struct Case {
    int start;
    const char* item;
    std::vector<int> sizes;  // after each choice
  };
  const Case cases[] = {
      {18, "menu_pop_txt_font_zise_ADD", {20, 20}},
      {10, "menu_pop_txt_font_zise_SUB", {8, 8}},
      {9, "menu_pop_txt_font_zise_SUB", {9}},
      {9, "menu_pop_txt_font_zise_ADD", {11, 13, 15, 17, 19, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " from " + std::to_string(c.start));
    QFont font = pane()->font();
    // The start size is set on the pane's font directly, not through the items.
    font.setPointSize(c.start);
    pane()->setFont(font);
    // Each entry is the expected size after one more choice of the same item.
    for (const int expected : c.sizes) {
      choose(c.item);
      EXPECT_EQ(pane()->font().pointSize(), expected);
    }
  }
}

// A context-menu event on the pane's viewport, where QTextEdit receives it, shows the text popup;
// one on the Text_NOW line edit shows the course popup.
TEST_F(MainMenusTest, RightClicksShowTheTextAndCoursePopups) {
  auto* text_popup = window->findChild<QMenu*>("menu_pop_txt");
  auto* course_popup = window->findChild<QMenu*>("menu_xuexi_XUEXI");
  // Local point (5, 5) with its global position mapped from the receiving widget.
  QContextMenuEvent on_pane(QContextMenuEvent::Mouse, QPoint(5, 5), pane()->viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(pane()->viewport(), &on_pane);
  EXPECT_TRUE(text_popup->isVisible());
  // Closed so the next check starts with no popup up.
  text_popup->close();

  auto* title = window->findChild<QLineEdit*>("Text_NOW");
  QContextMenuEvent on_title(QContextMenuEvent::Mouse, QPoint(5, 5), title->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(title, &on_title);
  EXPECT_TRUE(course_popup->isVisible());
  course_popup->close();
}

// Both library switches are off, yet each reload item runs its loader: with no file it reports its
// failure, and a file replaces the library in memory, top id following the file.
TEST_F(MainMenusTest, ReloadItemsRunTheirLoaderWhateverTheSwitchesSay) {
  struct Case {
    const char* item;
    // Picks which runtime file is written and read for the case.
    const RuntimeFormat* format;
    std::int16_t* loaded;
    std::int32_t* top_id;
    const char* failure;
  };
  const Case cases[] = {
      {"menu_re_load_jdsk", &kJosekiRuntime, &joseki_runtime().joseki_runtime_loaded,
       &joseki_runtime().joseki_top_id, "角定式运行库加载失败！"},
      {"menu_re_load_banjuku", &kHalfGameRuntime, &half_game_runtime().half_game_runtime_loaded,
       &half_game_runtime().half_game_top_id, "半局运行库加载失败！"},
  };
  engine_state().use_corner_joseki = 0;
  engine_state().use_half_game_library = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Never loaded, no file: the loader runs and reports.
    messages.shown.clear();
    *c.loaded = 0;
    choose(c.item);
    // Exactly one message, the case's failure text.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.failure});
    EXPECT_EQ(*c.loaded, 0);

    // A library in memory is replaced by the file's.
    write_runtime_file(*c.format, test::chain_library(*c.format, 12));
    choose(c.item);
    // A 12-entry chain gives -1 in the loaded flag and top id 11.
    EXPECT_EQ(*c.loaded, -1);
    EXPECT_EQ(*c.top_id, 11);
    write_runtime_file(*c.format, test::chain_library(*c.format, 7));
    choose(c.item);
    EXPECT_EQ(*c.loaded, -1);
    // A 7-entry file replaces the 12-entry library, giving top id 6.
    EXPECT_EQ(*c.top_id, 6);
    // Still only the earlier failure: successful loads raise no message.
    EXPECT_EQ(messages.shown.size(), 1u);
  }
  // Reloading leaves the switches off.
  EXPECT_EQ(engine_state().use_corner_joseki, 0);
  EXPECT_EQ(engine_state().use_half_game_library, 0);
  // Cleared so later tests find no runtime library loaded.
  joseki_runtime_ref().clear();
  half_game_runtime_ref().clear();
}

// Both pattern reload items load and build from the saved patterns whatever the engine flags held.
TEST_F(MainMenusTest, PatternReloadItemsLoadAndBuildWhateverTheFlagsSay) {
  const PatternRecord centre =
      test::centre_pattern({"       ", "       ", "  ...  ", "  .*X  ", "  ...  ", "       ", "       "});
  const SidePatternRecord side = test::side_pattern({"X*.", "..."});
  test::save_centre_patterns({centre});
  test::save_side_patterns({side});
  choose("menu_re_load_fmod");
  choose("menu_re_load_bmod");
  // Both ready flags read -1 after the two reloads.
  EXPECT_EQ(engine_state().pattern_runtime_ready, -1);
  EXPECT_EQ(engine_state().side_pattern_runtime_ready, -1);

  test::save_centre_patterns({centre, centre});
  test::save_side_patterns({side, side, side});
  choose("menu_re_load_fmod");
  choose("menu_re_load_bmod");
  // Two centre records give 16 runtime entries and three side records give 6, that is eight and
  // two per record for these patterns.
  EXPECT_EQ(centre_pattern_state().runtime.pattern_runtime_count, 16);
  EXPECT_EQ(side_pattern_state().runtime.side_pattern_runtime_count, 6);
  EXPECT_TRUE(messages.shown.empty());
  // Resets the pattern engines so later tests do not see these patterns.
  test::reset_pattern_engines();
}

// The folder window lists the current folder's records into the main window's grid Mg, sorted by
// name and each prefixed with a space, with the row after the last file empty.
TEST_F(MainMenusTest, FolderConversionItemOpensTheFolderWindowThatListsIntoTheGrid) {
  const std::filesystem::path games = folder->path() / "games";
  std::filesystem::create_directories(games);
  test::write_file_bytes(games / "b.sgf", "(;B[pd])");
  test::write_file_bytes(games / "a.sgf", "(;B[dd])");
  // Saved so the current folder is restored after the check.
  const std::filesystem::path previous = current_folder();
  set_current_folder(games);

  choose("edit_qipu_zsjk");
  auto* folder_window = window->findChild<Form_open_dir*>("Form_open_dir");
  ASSERT_NE(folder_window, nullptr);
  EXPECT_TRUE(folder_window->isVisible());
  folder_window->findChild<QPushButton*>("Command_open")->click();
  const auto* grid = window->findChild<QTableWidget*>("Mg");
  EXPECT_EQ(grid->item(0, 1)->text().toStdString(), " a.sgf");
  EXPECT_EQ(grid->item(1, 1)->text().toStdString(), " b.sgf");
  EXPECT_EQ(grid->item(2, 1)->text().toStdString(), "");
  set_current_folder(previous);
}

// Opening the editor raises one message; its Command_auto button opens the import window with
// auto-to-joseki unchecked, unlike the joseki designer's path below.
TEST_F(MainMenusTest, RecordEditorItemOpensTheEditorWhoseImportButtonOpensTheImportWindowForRecords) {
  choose("edit_qipu");
  auto* editor = window->findChild<Form_EDII_QIPU*>("Form_EDII_QIPU");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"新建成功"});
  editor->findChild<QPushButton*>("Command_auto")->click();
  Form_open_sgf* import = Form_open_sgf::loaded();
  ASSERT_NE(import, nullptr);
  EXPECT_FALSE(import->findChild<QCheckBox*>("Check_auto_to_joseki")->isChecked());
  // Both windows are deleted here so they do not outlive the test.
  delete import;
  delete editor;
}

TEST_F(MainMenusTest, JosekiDesignerItemOpensTheDesignerWhoseAutomaticAddOpensTheImportWindowForTheTree) {
  // The loaded flag is set to -1 only while the item runs and put back to 0 right after.
  joseki_design_tree().joseki_design_loaded = -1;
  choose("menu_debug_dssjq");
  joseki_design_tree().joseki_design_loaded = 0;
  auto* designer = window->findChild<Form_AAD_jiao*>("Form_AAD_jiao");
  ASSERT_NE(designer, nullptr);
  EXPECT_TRUE(designer->isVisible());
  // The designer's automatic add opens the same import window with auto-to-joseki checked.
  designer->menu_auto_add->trigger();
  Form_open_sgf* import = Form_open_sgf::loaded();
  ASSERT_NE(import, nullptr);
  EXPECT_TRUE(import->findChild<QCheckBox*>("Check_auto_to_joseki")->isChecked());
  // Exactly these two messages, in this order, across opening the designer and the automatic add.
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"0", "请重新装入"}));
  delete import;
  delete designer;
}

// Only an exact, case-sensitive "--all-menus" counts, anywhere among the arguments; "--all", upper
// case and "--all-menus=1" do not.
TEST_F(MainMenusTest, TheStartOptionIsReadAmongOtherArguments) {
  struct Case {
    std::vector<std::string> arguments;
    bool all_menus;
  };
  const Case cases[] = {
      {{}, false},
      {{"--all-menus"}, true},
      {{"--all", "--all-menus", "x.sgf"}, true},
      {{"--ALL-MENUS", "--all-menus=1"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(read_start_options(c.arguments).all_menus, c.all_menus);
}

// The option alone decides the edit and research menus; the language decides edit_qipu_pcl and
// menu_edit_encn, shown only in Chinese; POP_mmmm and menu_help_rjsj stay hidden throughout.
TEST_F(MainMenusTest, EditAndResearchMenusShowOnlyWithTheOptionAndTheirChineseOnlyItemsFollowTheLanguage) {
  for (const bool all_menus : {false, true}) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(std::string(all_menus ? "option" : "no option") + (english ? ", English" : ", Chinese"));
      // Replaces the fixture's window for each option and language pair.
      open(english, all_menus);
      for (int step = 0; step < 3; ++step) {
        // Step 0 is the start language, step 1 the other and step 2 the start again: a Chinese
        // start with step 1 gives english false and step % 2 == 0 false, so in_english is true.
        const bool in_english = english == (step % 2 == 0);
        EXPECT_EQ(menu_shown("menu_edit"), all_menus);
        EXPECT_EQ(menu_shown("menu_yanjiu"), all_menus);
        EXPECT_FALSE(menu_shown("POP_mmmm"));
        EXPECT_FALSE(item_shown("menu_help_rjsj"));
        EXPECT_TRUE(item_shown("edit_qipu"));
        EXPECT_TRUE(item_shown("edit_qipu_zsjk"));
        EXPECT_EQ(item_shown("edit_qipu_pcl"), !in_english);
        EXPECT_EQ(item_shown("menu_edit_encn"), !in_english);
        EXPECT_TRUE(item_shown("menu_debug_modsjq"));
        // The language is switched by calling the handlers directly, once per step.
        if (in_english)
          window->MENU_Chinese_Click();
        else
          window->menu_Enlish_Click();
      }
      // Three switches leave the opposite of the start language, so a Chinese start ends with the
      // English title.
      EXPECT_EQ(window->findChild<QMenu*>("menu_edit")->title().toStdString(), english ? "编辑(&E)" : "Edit(&E)");
      // Released before the next open() builds the next window.
      window.reset();
    }
  }
}

// Every item of both menus must be listed in menu order; each item must open exactly one window of
// the expected name with a non-empty title, or none, and that window must close again without a
// message.
TEST_F(MainMenusTest, EveryItemOfTheEditAndResearchMenusOpensItsWindowWhichClosesAgain) {
  // The window each item shows; nullptr: the item shows none.
  struct Expected {
    const char* item;
    const char* window;
  };
  const Expected expected[] = {
      {"edit_qipu", "Form_EDII_QIPU"},        {"edit_qipu_zsjk", "Form_open_dir"},
      {"edit_qipu_pcl", "Form_qipu_pcl"},     {"menu_edit_encn", "Form_HELP_ENCN"},
      {"menu_re_load_bujuku", nullptr},       {"menu_re_load_banjuku", nullptr},
      {"menu_re_load_sanjiaoku", nullptr},    {"menu_re_load_jdsk", nullptr},
      {"menu_re_load_jmod", nullptr},         {"menu_re_load_bmod", nullptr},
      {"menu_re_load_fmod", nullptr},         {"menu_re_load_smod", nullptr},
      {"menu_debug_kongchang", "Form_AAJ"},   {"menu_debug_chuan", "Form_AAB"},
      {"menu_debug_lian", "Form_AAV"},        {"menu_debug_YAN", "Form_AAP"},
      {"menu_debug_gj", "Form_AAH"},          {"menu_debug_zyd", nullptr},
      {"menu_debug_kuai", "Form_AAQ"},        {"menu_debug_tjq", "Form_AAE"},
      {"menu_debug_pjq", "Form_AAC"},         {"menu_debug_bujuku", "Form_AAD_buju2"},
      {"menu_debug_banjuku", "Form_AAD_banju"}, {"menu_debug_dssjq", "Form_AAD_jiao"},
      {"menu_debug_jmodsjq", "Form_AAD_jmod"}, {"menu_debug_bmodsjq", "Form_AAD_bian"},
      {"menu_debug_modsjq", "Form_AAD_mod"},  {"menu_debug_SDSsjq", "Form_AAD_shi"},
      {"menu_debug_chizi", "Form_AAK"},       {"menu_debug_ziyaun", "Form_AAM"},
      {"menu_debug_bad", "Form_AAN"},         {"menu_debug_youhua", "Form_AAO"},
      {"menu_debug_shoujin", "Form_AAR"},     {"menu_debug_duisha", "Form_AAS"},
      {"menu_debug_jiesha", "Form_AAT"},      {"menu_debug_sr", nullptr},
      {"menu_debug_wdd", nullptr},
  };
  // Chinese with the option, so the Chinese-only edit items are shown too.
  open(false, true);

  // Every item of both menus, submenus included, is in the table.
  std::vector<std::string> items;
  // Walks the menus depth first, skipping separators and listing submenu items rather than submenu
  // actions; the lambda passes itself as self because a lambda cannot name itself.
  const auto list = [&items](QMenu* menu, const auto& self) -> void {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu())
        self(a->menu(), self);
      else
        items.push_back(a->objectName().toStdString());
    }
  };
  list(window->findChild<QMenu*>("menu_edit"), list);
  list(window->findChild<QMenu*>("menu_yanjiu"), list);
  std::vector<std::string> listed;
  for (const Expected& e : expected) listed.push_back(e.item);
  // Compares in order, so the table must follow the menus' order.
  EXPECT_EQ(items, listed);

  for (const Expected& e : expected) {
    SCOPED_TRACE(e.item);
    window->findChild<QAction*>(e.item)->trigger();
    // Compared against the windows known since open(); closing each window keeps that baseline
    // valid for the next item.
    const std::vector<QWidget*> opened = new_windows();
    if (!e.window) {
      EXPECT_TRUE(opened.empty());
      continue;
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->objectName().toStdString(), e.window);
    EXPECT_FALSE(opened[0]->windowTitle().isEmpty());
    // Cleared before closing so only messages raised by closing are checked.
    messages.shown.clear();
    close_new_windows();
    // The window really closed; otherwise the next item would see it as newly opened.
    EXPECT_TRUE(new_windows().empty());
    EXPECT_TRUE(messages.shown.empty()) << messages.last_text();
  }
}

// The English item sets interface_language to 1 and the Chinese item sets it back to 0.
TEST_F(MainMenusTest, LanguageItemsSwitchTheInterface) {
  choose("menu_Enlish");
  EXPECT_EQ(interface_language(), 1);
  choose("MENU_Chinese");
  EXPECT_EQ(interface_language(), 0);
}

}  // namespace
}  // namespace orv
