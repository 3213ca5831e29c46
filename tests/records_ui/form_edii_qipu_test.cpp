/*
 * Tests the record-editing window through the board-window fixture. Each test opens the window
 * with show_form, whose callback counts imports. It then drives the window with mouse presses at
 * board points, button clicks by object name and popup actions. It checks the window's boxes, the
 * shared record tree and board state, and the message, clipboard and dialog doubles. One window is
 * open at a time and is reached through loaded(), so TearDown deletes whatever a test left open.
 */
#include "records/windows/form_edii_qipu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTextCursor>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "records/record_tree.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/course_fixture.h"

namespace orv {
namespace {

// Board cells are measured in twips. press multiplies a board coordinate by this and divides by
// twips_per_pixel, so the point (4,4) lands 4*kCell twips from the window's corner, turned into
// pixels.
constexpr std::int32_t kCell = test::kBoardWindowCell;

class FormEdiiQipuTest : public test::BoardWindowFixture {
 protected:
  void TearDown() override {
    if (Form_EDII_QIPU* open = Form_EDII_QIPU::loaded()) {
      // Marks the record as saved before the window goes. An unsaved flag left by a test, as the
      // close test sets it, would otherwise still be set when the window is deleted.
      record_tree_state().record_unsaved = 0;
      delete open;
    }
    BoardWindowFixture::TearDown();
  }
  Form_EDII_QIPU* open() {
    // The callback is what the import button calls, so a test can count imports without opening
    // another window.
    return Form_EDII_QIPU::show_form(nullptr, [this] { ++imports; });
  }
  static void press(Form_EDII_QIPU& window, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(x * kCell / window.twips_per_pixel(), y * kCell / window.twips_per_pixel());
    // The pressed button is also given as the held-buttons state, and the global position is
    // mapped from the same local point, so the window sees one consistent press.
    QMouseEvent event(QEvent::MouseButtonPress, at, window.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
  }
  static void click(QWidget* window, const char* name) {
    auto* b = window->findChild<QPushButton*>(name);
    // An ASSERT in a void helper returns only from the helper; the calling test goes on after the
    // failure is recorded.
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }
  int imports = 0;
};

TEST_F(FormEdiiQipuTest, OpensFullScreenWithItsPanelAndANewEmptyRecord) {
  record_tree_state().record_tree[-3].FF = 0;  // a record held before
  Form_EDII_QIPU* window = open();
  ASSERT_NE(window, nullptr);
  // Opening gives a new record: the one marked as held before is freed, the node box shows 1 and
  // the move count shows 0.
  EXPECT_EQ(window->windowTitle().toStdString(), "翎川棋谱编辑orv格式");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"新建成功"});
  EXPECT_TRUE(record_tree_state().record_tree[-3].is_free());
  EXPECT_EQ(window->Text_tm_box->text().toStdString(), "1");
  EXPECT_EQ(window->Text_dqss_box->text().toStdString(), "0");
  EXPECT_TRUE(window->font().bold());
  // The panel shows beside the board, as high as the board (scrolling there: the test's
  // board is low for it).
  const QWidget* shown = window->Frame_debug->parentWidget() == window ? window->Frame_debug
                                                                        : window->Frame_debug->parentWidget();
  // The frame may sit in a scrolling holder. The frame's width is checked alongside the holder's
  // height and position, in twips turned into pixels: it starts 100 twips right of the board's
  // kCell + 5700 and is 4815 wide.
  EXPECT_EQ(QRect(shown->mapTo(window, QPoint(0, 0)), QSize(window->Frame_debug->width(), shown->height())),
            QRect(window->to_pixels(kCell + 5700 + 100), 0, window->to_pixels(4815), window->to_pixels(kCell + 5700)));
  EXPECT_FALSE(window->Frame_dir->isVisible());
  // The pink buttons keep the panel's font.
  EXPECT_EQ(window->Command_save_dsk->palette().color(QPalette::Button), QColor(255, 192, 192));
  EXPECT_EQ(window->Command_jiaru_dsk->font(), window->Frame_debug->font());

  struct Control {
    const char* name;
    const char* caption;
    int left, top, width, height;
  };
  // Positions and sizes are in twips, as the window lays them out; each is passed through
  // to_pixels before being compared with the button's geometry.
  const Control controls[] = {
      {"Command_in_dsk", "载入棋谱", 120, 120, 1095, 375}, {"Command_del", "删除节点", 1200, 120, 975, 375},
      {"Command_new_js", "新建文件", 2520, 120, 975, 375}, {"Command_copy", "复制", 3480, 120, 615, 375},
      {"Command_paste", "粘贴", 4080, 120, 615, 375},      {"Command_save_dsk", "保存棋谱", 120, 480, 1095, 375},
      {"Command_jiaru_dsk", "加入节点", 1200, 480, 975, 375}, {"Command_auto", "自动转换", 2520, 480, 975, 375},
      {"Command_next", "下一", 600, 240, 615, 375},        {"Command_del_tm", "删除", 3720, 240, 615, 375},
      {"Command_back_dao", "回退到", 1560, 240, 975, 375}, {"Command_back_qian", "回退前", 3000, 240, 975, 375},
      {"Command_bzjs", "摆子结束", 120, 240, 975, 375},     {"Command_bczf", "保存字符", 2280, 600, 975, 375},
      {"Command_xiug", "修改节点", 120, 3840, 975, 375},    {"Command_new", "新局", 1080, 3840, 615, 375},
      {"Command_huiqi", "悔期", 1680, 3840, 615, 375},      {"Command_pass", "PASS", 2280, 3840, 735, 375},
      {"Command_dbz", "到摆子", 3000, 3840, 855, 375},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    const auto* b = window->findChild<QPushButton*>(c.name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text().toStdString(), c.caption);
    EXPECT_EQ(b->geometry(), QRect(window->to_pixels(c.left), window->to_pixels(c.top), window->to_pixels(c.width),
                                   window->to_pixels(c.height)));
  }
  // Both go-back lists offer move counts 1 to 40 and start on 5.
  for (const QComboBox* list : {window->Combo_back_dao_box, window->Combo_back_qian_box}) {
    ASSERT_EQ(list->count(), 40);
    EXPECT_EQ(list->itemText(0), "1");
    EXPECT_EQ(list->itemText(39), "40");
    EXPECT_EQ(list->currentText(), "5");
  }
  // The letters submenu holds one action per letter, a to z in order.
  const QMenu* letters = window->popmenu_zf->findChild<QMenu*>("popmenu_zfa");
  ASSERT_NE(letters, nullptr);
  ASSERT_EQ(letters->actions().size(), 26);
  EXPECT_EQ(letters->actions().front()->text(), "a");
  EXPECT_EQ(letters->actions().back()->text(), "z");
  EXPECT_EQ(window->Text_sm_box->font().pointSize(), 10);
}

TEST_F(FormEdiiQipuTest, ClicksPlayAndRefreshTheBoxesARightClickOpensThePopup) {
  Form_EDII_QIPU* window = open();
  window->Text_sm_box->setPlainText("typed");
  // A left press on an empty point plays black there. It raises the move count to 1 and empties
  // the comment box of what was typed.
  press(*window, 4, 4);
  EXPECT_EQ(board_state().board_cells[window->editor_slot()][4][4].colour, kBlack);
  EXPECT_EQ(window->Text_dqss_box->text(), "1");
  EXPECT_TRUE(window->Text_sm_box->toPlainText().isEmpty());

  // Going back to move 0 undoes the stone played above.
  window->Combo_back_dao_box->setEditText("0");
  click(window, "Command_back_dao");
  EXPECT_EQ(window->Text_dqss_box->text(), "0");

  // A right press does not play; it opens the popup and remembers the board point it was made on.
  press(*window, 7, 8, Qt::RightButton);
  EXPECT_TRUE(window->popmenu_zf->isVisible());
  EXPECT_EQ(window->right_click_x, 7);
  EXPECT_EQ(window->right_click_y, 8);
  window->popmenu_zf->hide();
}

TEST_F(FormEdiiQipuTest, ImportButtonAndCloseAskOverUnsavedEdits) {
  // A QPointer turns null when the window is deleted, so the test can see whether closing
  // destroyed it.
  QPointer<Form_EDII_QIPU> window = open();
  click(window, "Command_auto");
  EXPECT_EQ(imports, 1);

  // A non-zero record_unsaved makes closing ask first. The answer "no" keeps the window open and
  // shown; "yes" lets it close.
  record_tree_state().record_unsaved = -1;
  messages.yes_no_answers = {false};
  window->close();
  ASSERT_FALSE(window.isNull());
  EXPECT_TRUE(window->isVisible());
  messages.yes_no_answers = {true};
  window->close();
  // The closed window is deleted later, so the deferred deletions are run before checking that the
  // pointer is null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"新建成功", "棋谱未保存，是否退出？", "棋谱未保存，是否退出？"}));
}

TEST_F(FormEdiiQipuTest, PopupItemsWriteIntoTheBoxThatOpenedTheMenuOrLabelTheBoard) {
  Form_EDII_QIPU* window = open();
  // The ASSERT inside the lambda returns only from the lambda when an action is missing.
  const auto choose = [&](const char* name) {
    auto* action = window->popmenu_zf->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  };
  QTextEdit* english = window->Text_EN_box;
  english->setPlainText("Start ");
  english->moveCursor(QTextCursor::End);
  // Emitting the box's own context-menu signal stands for a right click on it. It records the box
  // as the popup's target, so later items write into it.
  emit english->customContextMenuRequested(QPoint(4, 4));
  EXPECT_TRUE(window->popmenu_zf->isVisible());
  window->popmenu_zf->hide();
  EXPECT_EQ(window->popup_target, kPopupEnglishBox);
  choose("menu_hyl");
  choose("popmenu_zfts4");
  // The letter items count from zero: item 25 writes "z", as item 0 writes "a" on the board below.
  choose("popmenu_zfaa(25)");
  EXPECT_EQ(english->toPlainText().toStdString(), "Start Black has the advantage of white.\n☆☆☆z");
  // The box shows line breaks as "\n", while the window's stored English text keeps them as
  // "\r\n".
  EXPECT_EQ(window->Text_EN, "Start Black has the advantage of white.\r\n☆☆☆z");

  // Copy-all copies the stored text, with its "\r\n" line ends.
  choose("popmenu_copyall");
  EXPECT_EQ(clipboard.contents, "Start Black has the advantage of white.\r\n☆☆☆z");
  emit window->Text_sm_box->customContextMenuRequested(QPoint(4, 4));
  window->popmenu_zf->hide();
  // Pasting into the comment box turns the copied line ends back into "\n"; popmenu_Right then
  // adds its two lines after it.
  choose("popmenu_paste");
  choose("popmenu_Right");
  EXPECT_EQ(window->Text_sm_box->toPlainText().toStdString(),
            "Start Black has the advantage of white.\n☆☆☆zA=正确\nB=错误\n");

  // From the board: labels, and the clipboard emptied by Copy.
  press(*window, 3, 16, Qt::RightButton);
  window->popmenu_zf->hide();
  // Chosen after a right press on the board, a letter becomes a pending label on that point rather
  // than text in a box.
  choose("popmenu_zfaa(0)");
  // Copy with the board as target has no text to copy and leaves the clipboard empty.
  choose("popmenu_copy");
  EXPECT_EQ(window->pending_labels[3][16], "a");
  EXPECT_EQ(clipboard.contents, "");
  // Saving the labels writes each one into the root node's ZF: the point (3,16) labelled "a" is
  // written as the two-digit coordinates, the label and a colon, "0316a:".
  click(window, "Command_bczf");
  EXPECT_EQ(record_tree_state().record_tree[-1].ZF, "0316a:");
}

TEST_F(FormEdiiQipuTest, TreeButtonsEditTheRecordAndShowTheProblem) {
  Form_EDII_QIPU* window = open();
  press(*window, 4, 4);
  window->Text_sm_box->setPlainText("第一手");
  // Adding the node stores the move just played with its comment, reports one new move and empties
  // the comment box.
  click(window, "Command_jiaru_dsk");
  EXPECT_EQ(messages.last_text(), "成功保存1手新定式！");
  EXPECT_TRUE(window->Text_sm_box->toPlainText().isEmpty());
  // The add and previous buttons step the node box, 1 to 2 and back to 1. Going back also resets
  // the move count to 0.
  click(window, "Command_add");
  EXPECT_EQ(window->Text_tm_box->text(), "2");
  click(window, "Command_pre");
  EXPECT_EQ(window->Text_tm_box->text(), "1");
  EXPECT_EQ(window->Text_dqss_box->text(), "0");
  // Playing the same point again follows the stored node and shows its saved comment.
  press(*window, 4, 4);
  EXPECT_EQ(window->Text_sm_box->toPlainText().toStdString(), "第一手");
  window->Text_EN_box->setPlainText("First move");
  // The edit button stores the English box into the node reached by that move, the root's child 1.
  click(window, "Command_xiug");
  const RecordTreeState& s = record_tree_state();
  EXPECT_EQ(s.record_tree[s.record_tree[-1].children[1]].SMEN, "First move");
}

// On the setup position the problem's text fills the two boxes as
// before, and the last setup move's own comments stand in two boxes under them, shown
// only there; 修改节点 stores what is typed into all four.
TEST_F(FormEdiiQipuTest, TheSetupPositionShowsTheLastSetupMovesCommentInBoxesOfItsOwn) {
  Form_EDII_QIPU* window = open();
  press(*window, 4, 4);
  press(*window, 16, 16);
  click(window, "Command_jiaru_dsk");
  // After this the two stones are the problem's setup; the last setup move is the child 1 of the
  // root's child 1.
  click(window, "Command_bzjs");  // the two stones are the problem's setup
  RecordTreeState& s = record_tree_state();
  const std::int16_t last_setup_move = s.record_tree[s.record_tree[-1].children[1]].children[1];
  s.record_tree[-1].SM = "黑先";
  s.record_tree[last_setup_move].SM = "白棋刚下的一手";
  const auto shown = [&](const QWidget* w) { return w->isVisibleTo(window); };

  // This goes to the setup position, which shows move count 2 because both setup stones are on the
  // board.
  click(window, "Command_new");
  EXPECT_EQ(window->Text_dqss_box->text(), "2");
  EXPECT_EQ(window->Text_sm_box->toPlainText().toStdString(), "黑先");
  EXPECT_TRUE(shown(window->Text_sm_bz_box));
  EXPECT_TRUE(shown(window->Text_EN_bz_box));
  EXPECT_TRUE(shown(window->Label_sm_bz));
  EXPECT_EQ(window->Text_sm_bz_box->toPlainText().toStdString(), "白棋刚下的一手");
  // Each box gives room to the one under it, which lies inside the panel.
  EXPECT_LE(window->Text_sm_box->geometry().bottom(), window->Label_sm_bz->geometry().top());
  EXPECT_LE(window->Text_sm_bz_box->geometry().bottom(), window->Text_EN_box->geometry().top());
  EXPECT_LE(window->Text_EN_bz_box->geometry().bottom(), window->to_pixels(7200 + 2655));

  window->Text_EN_box->setPlainText("Black to play");
  window->Text_EN_bz_box->setPlainText("White's last stone");
  click(window, "Command_xiug");
  EXPECT_EQ(s.record_tree[-1].SMEN, "Black to play");
  // The Chinese box under the problem's text was shown but not edited, so editing stores its shown
  // text back unchanged.
  EXPECT_EQ(s.record_tree[last_setup_move].SM, "白棋刚下的一手");
  EXPECT_EQ(s.record_tree[last_setup_move].SMEN, "White's last stone");

  // Off the setup position the two boxes are whole again and show the node's own text.
  click(window, "Command_huiqi");
  EXPECT_FALSE(shown(window->Text_sm_bz_box));
  EXPECT_FALSE(shown(window->Label_EN_bz));
  EXPECT_EQ(window->Text_sm_box->geometry().height(), window->to_pixels(2535));
  EXPECT_TRUE(window->Text_sm_box->toPlainText().isEmpty());
}

TEST_F(FormEdiiQipuTest, TheCatalogueFrameOpensFromItsMenuItemOverTheBoard) {
  Form_EDII_QIPU* window = open();
  const std::filesystem::path file = folder->path() / "lessons.orv2";
  // Writes a catalogue with one entry: number 1, a Chinese name, an English name and the SGF file
  // name.
  test::write_catalogue(file, {{1, "规则", "Rules", "rules.orv", ""}});
  EXPECT_EQ(window->MENU_EDIT_DIR->text(), "EDIT_DIR");
  // Inside the window even where there is no room beside the panel (the test's screen is
  // narrow for it), covering none of the panel's buttons.
  const QRect bar = window->menu_bar->geometry();
  // The menu bar must end inside the window and cover none of the panel's buttons, even on the
  // test's narrow screen.
  EXPECT_LE(bar.right(), window->width() - 1);
  for (const QPushButton* b : window->Frame_debug->findChildren<QPushButton*>())
    EXPECT_FALSE(bar.intersects(QRect(b->mapTo(window, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
  // The queued dialog answer is the catalogue file the menu item asks for.
  dialogs.answers = {file.string()};
  window->MENU_EDIT_DIR->trigger();
  ASSERT_TRUE(window->Frame_dir->isVisible());
  EXPECT_EQ(window->Frame_dir->title(), "文件目录");
  EXPECT_EQ(window->Frame_dir->geometry(), QRect(0, 0, window->to_pixels(10095), window->to_pixels(10215)));
  EXPECT_EQ(window->Mg->columnWidth(4), window->to_pixels(6000));
  EXPECT_EQ(window->Mg->rowCount(), 500);
  EXPECT_EQ(window->Mg->horizontalHeaderItem(3)->text(), "SGF");
  // The grid holds 500 rows whether or not they are filled; the file name column shows the name
  // after a leading space.
  EXPECT_EQ(window->Mg->item(0, 3)->text(), " rules.orv");
  emit window->Mg->cellClicked(0, 1);
  EXPECT_EQ(window->Text_FN->text(), "规则");
  // Clicking row 0 puts its name in the edit box and shows its number one-based, as 1.
  EXPECT_EQ(window->Text_NOW->text(), "1");
  window->Text_FN->setText("新规则");
  click(window->Frame_dir, "Command_xg_dir");
  // The edit button writes the changed name back into the row clicked.
  EXPECT_EQ(window->Mg->item(0, 1)->text(), "新规则");
  click(window->Frame_dir, "Command_close_dir");
  EXPECT_FALSE(window->Frame_dir->isVisible());
}

}  // namespace
}  // namespace orv
