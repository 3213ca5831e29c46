// The joseki designer window: its controls, board clicks through the widget, the popup's
// copy and paste, marks and phrases, the frame 附加条件 shows, the conversion with the
// design frame off, and the close question.

#include "libraries/joseki/windows/form_aad_jiao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTextCursor>

#include "engine/runtime_library.h"
#include "tests/joseki/joseki_fixture.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/reentering_events.h"

namespace orv {
namespace {

using test::add_joseki_node;
using test::joseki_node;

// Each test starts from a three-node tree with the window already open: node 1 at (3,4) carries a
// two-line Chinese comment, node 2 at (5,3) hangs under it, node 3 is a pass under it, and the
// root holds the Chinese legend.
class FormAadJiaoTest : public test::BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    test::reset_joseki_library();
    // The comment is stored with "\r\n", but the Chinese box shows it with a single "\n" (see
    // ClicksPlayAndTheBoxesShowTheNode).
    add_joseki_node(1, 0, 3, 4).SM = "小目\r\n两行";
    add_joseki_node(2, 1, 5, 3);
    // A (0,0) move is a pass, so node 1 has a pass child and the pass button turns red once node 1
    // is reached.
    add_joseki_node(3, 1, 0, 0);
    joseki_node(0).SM = kJosekiRootLegendChinese;
    // Marks the tree as loaded (-1, the value open_joseki_design_library leaves) without reading
    // any file.
    joseki_design_tree().joseki_design_loaded = -1;
    // The opener counts its calls, so tests can check that the automatic-add menu reaches the
    // import window.
    window = Form_AAD_jiao::show_form(nullptr, [this] { ++imports_opened; });
  }
  void TearDown() override {
    if (Form_AAD_jiao::loaded()) {
      // Clearing the unsaved flag first keeps close() from asking the save question, which would
      // need a queued answer.
      joseki_library_state().library_unsaved = 0;
      window->close();
    }
    // The closed window is deleted later; flushing the deferred deletes destroys it before the
    // next test, so loaded() is null again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardWindowFixture::TearDown();
  }
  void press(int x, int y, Qt::MouseButton button = Qt::LeftButton) const {
    // Board points are scaled by the cell size before to_pixels, so press(3, 4) lands on the 3-4
    // point rather than on pixel (3, 4).
    const QPointF at(window->to_pixels(x * test::kBoardWindowCell), window->to_pixels(y * test::kBoardWindowCell));
    QMouseEvent event(QEvent::MouseButtonPress, at, window->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
  }
  // Counts only the moves on the designer's own board slot.
  long moves() const { return board_state().slot_move_count[window->state.designer_slot]; }

  Form_AAD_jiao* window = nullptr;
  int imports_opened = 0;
};

TEST_F(FormAadJiaoTest, OpensOnTheRootWithItsControls) {
  EXPECT_EQ(window->windowTitle().toStdString(), "翎川角定式设计器");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"3"});
  EXPECT_EQ(window->TEXT_CN->toPlainText().toStdString().substr(0, 16), "翎川定式库\n");
  EXPECT_EQ(window->Text_dqjdh->text(), "0");
  EXPECT_EQ(window->Combo_JJD->currentText().toStdString(), "3不能脱先");
  EXPECT_EQ(window->Combo_dsts->count(), 5);
  EXPECT_EQ(window->Combo_MBZXBJYQ_X->count(), 11);
  EXPECT_EQ(window->Combo_back_qian_box->currentText(), "5");
  EXPECT_TRUE(window->Check_jxgsm->isChecked());
  EXPECT_TRUE(window->Option_auto->isChecked());
  EXPECT_EQ(window->template_choice, JosekiTemplate::eleven) << "the 11 template, which the chosen option overrules";
  EXPECT_FALSE(window->Frame_sj16b->isVisible());
  // The coloured buttons keep the panel's font.
  EXPECT_EQ(window->Command_save_dsk->font(), window->Frame_debug->font());
  EXPECT_EQ(window->Command_save_dsk->palette().color(QPalette::Button), QColor(255, 192, 192));
  EXPECT_EQ(window->Command_xiugai->palette().color(QPalette::Button), QColor(192, 255, 192));
  window->menu_fjtj->trigger();
  EXPECT_TRUE(window->Frame_sj16b->isVisible());
  window->menu_fjtj->trigger();
  EXPECT_FALSE(window->Frame_sj16b->isVisible());
  // A second show_form hands back the open window instead of building another one.
  EXPECT_EQ(Form_AAD_jiao::show_form(nullptr), window) << "one window at a time";
  window->menu_auto_add->trigger();
  EXPECT_EQ(imports_opened, 1) << "and it keeps the import window's opener";
}

TEST_F(FormAadJiaoTest, ClicksPlayAndTheBoxesShowTheNode) {
  press(3, 4);
  EXPECT_EQ(moves(), 1);
  EXPECT_EQ(window->Text_dqjdh->text(), "1");
  EXPECT_EQ(window->Text_sbm->text(), "1");
  EXPECT_EQ(window->TEXT_CN->toPlainText().toStdString(), "小目\n两行");
  EXPECT_EQ(window->Command_pass->palette().color(QPalette::Button), QColor(255, 0, 0)) << "node 1 has a pass child";
  // This is the second move, so the stone is White's.
  press(12, 3);  // "自动" chosen as the window opened: the stone is played
  EXPECT_EQ(board_state().board_cells[window->state.designer_slot][12][3].colour, kWhite);
  window->Command_huiqi->click();
  // After the undo, the 11 template treats (12,3) as out of range: the click turns into a pass and
  // goes to node 3, the pass child, with no message.
  window->Option_1111->click();
  press(12, 3);  // beyond the 11 template: a quiet pass
  EXPECT_EQ(moves(), 2);
  EXPECT_EQ(window->Text_dqjdh->text(), "3");
  EXPECT_NE(window->Command_pass->palette().color(QPalette::Button), QColor(255, 0, 0));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"3"});
  window->Option_1515->click();
  // With the 15 template the click is a real move, and after the pass it is Black's.
  press(12, 3);
  EXPECT_EQ(board_state().board_cells[window->state.designer_slot][12][3].colour, kBlack);
  window->Combo_back_dao_box->setCurrentText("9");
  // Nine moves back with only three on the board brings up the no-moves message.
  window->Command_back_dao->click();
  EXPECT_EQ(messages.last_text(), "局面无棋可悔！按新局！");
  window->Command_huiqi->click();
  EXPECT_EQ(moves(), 2);

  // A right click only opens the popup; it records source 3 (the board) and the clicked point.
  press(6, 6, Qt::RightButton);
  EXPECT_EQ(window->popup_source, 3);
  EXPECT_EQ(std::make_pair(window->clicked_x, window->clicked_y), std::make_pair(6, 6));
  EXPECT_EQ(moves(), 2) << "a right click plays nothing";
  window->pop_menu->hide();
}

TEST_F(FormAadJiaoTest, CopyAndPasteGoThroughTheSystemClipboard) {
  window->TEXT_CN->setPlainText("甲乙丙");
  QTextCursor cursor = window->TEXT_CN->textCursor();
  cursor.setPosition(1);
  cursor.setPosition(3, QTextCursor::KeepAnchor);
  window->TEXT_CN->setTextCursor(cursor);
  // Source 1 is the Chinese box, and copy takes its selection, characters 1 to 3.
  window->open_popup(1, QPoint(10, 10));
  window->pop_menu->hide();
  window->menu_copy->trigger();
  EXPECT_EQ(clipboard.contents, "乙丙");

  window->Text_EN->setPlainText("ab");
  QTextCursor end = window->Text_EN->textCursor();
  end.setPosition(1);
  window->Text_EN->setTextCursor(end);
  // Source 2 is the English box, and paste inserts at the caret between "a" and "b".
  window->open_popup(2, QPoint(10, 10));
  window->pop_menu->hide();
  window->menu_paste->trigger();
  EXPECT_EQ(window->Text_EN->toPlainText().toStdString(), "a乙丙b");

  window->open_popup(3, QPoint(10, 10));
  window->pop_menu->hide();
  window->menu_paste->trigger();
  EXPECT_EQ(window->Text_EN->toPlainText().toStdString(), "a乙丙b") << "from the board paste does nothing";
  window->menu_copy->trigger();
  EXPECT_EQ(clipboard.contents, "") << "from the board copy empties the clipboard";
}

TEST_F(FormAadJiaoTest, TheConversionRunsWithTheDesignFrameOff) {
  bool frame_enabled_meanwhile = true;
  // The callback runs while the conversion processes events, so it sees the frame's state partway
  // through.
  test::ReenteringEvents reentering([this, &frame_enabled_meanwhile] {
    frame_enabled_meanwhile = window->Frame_SJDSK->isEnabled() || window->Command_SJK_TO_YXK->isEnabled();
  });
  services().events = &reentering;
  window->menu_fjtj->trigger();
  window->Command_SJK_TO_YXK->click();
  EXPECT_FALSE(frame_enabled_meanwhile);
  // Once the conversion ends, the frame is enabled again.
  EXPECT_TRUE(window->Frame_SJDSK->isEnabled());
  EXPECT_EQ(messages.last_text(), "角定式运行库转换完毕！3个定式装入！");
  EXPECT_EQ(joseki_runtime().joseki_top_id, 3) << "the computer's library in memory is the new one";
}

TEST_F(FormAadJiaoTest, AutomaticAddAndTheCloseQuestion) {
  window->menu_auto_add->trigger();
  // A highest id below 10000 brings up the reload message, yet the import window still opens.
  EXPECT_EQ(messages.last_text(), kJosekiReloadFirstMessage) << "a highest id below 10000";
  EXPECT_EQ(imports_opened, 1);

  press(3, 4);
  window->Command_CLEAR_FONT->click();
  // Setting node 2's marks string and then clearing them on that node leaves the library unsaved.
  joseki_node(2).ZF = "0503A";
  press(5, 3);
  window->Command_CLEAR_FONT->click();
  EXPECT_EQ(joseki_library_state().library_unsaved, -1);
  messages.yes_no_answers = {false};
  // A "no" answer to the close question keeps the window open; the "yes" below closes it.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(messages.last_text(), kJosekiCloseQuestion);
  messages.yes_no_answers = {true};
  EXPECT_TRUE(window->close());
  // Deletion is deferred, so the loaded window is only null after the posted deletes run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Form_AAD_jiao::loaded(), nullptr);
}

TEST_F(FormAadJiaoTest, EveryPhraseGoesIntoTheBoxThatOpenedThePopupInItsLanguage) {
  int phrases = 0;
  for (const CommentPhrase& phrase : comment_phrases()) {
    SCOPED_TRACE(phrase.name);
    // Each popup item is looked up by its object name and must show the table's caption.
    QAction* item = window->pop_menu->findChild<QAction*>(phrase.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), phrase.caption);
    if (phrase.kind == PhraseKind::submenu) {
      ASSERT_NE(item->menu(), nullptr);
      continue;
    }
    // Only plain phrases and author items are counted; the 43 below counts both kinds together.
    phrases += phrase.kind == PhraseKind::phrase || phrase.kind == PhraseKind::author;
    std::string chinese_expected;
    std::string english_expected;
    if (phrase.kind == PhraseKind::phrase) {
      chinese_expected = phrase.chinese;
      english_expected = phrase.caption;
    }
    const std::string author = phrase.kind == PhraseKind::author ? phrase.chinese : "";
    // Each item is tried from all three popup sources on empty boxes, so the results can be
    // compared case by case.
    for (const std::int16_t source : {kPopupFromChineseBox, kPopupFromEnglishBox, kPopupFromBoard}) {
      window->TEXT_CN->setPlainText("");
      window->Text_EN->setPlainText("");
      window->open_popup(source, QPoint(5, 5));
      window->pop_menu->hide();
      item->trigger();
      window->Command_CLEAR_FONT->click();  // any handler: the boxes go into the model
      // "作者自创" goes into the Chinese box wherever the popup was opened.
      const std::string cn = !author.empty() ? author : source == kPopupFromChineseBox ? chinese_expected : "";
      const std::string en = source == kPopupFromEnglishBox ? english_expected : "";
      EXPECT_EQ(window->state.TEXT_CN, cn) << source;
      EXPECT_EQ(window->state.Text_EN, en) << source;
    }
  }
  EXPECT_EQ(phrases, 43);
}

TEST_F(FormAadJiaoTest, MarkAndPhraseItemsTypeAtTheCaretReplacingTheSelection) {
  window->TEXT_CN->setPlainText("甲乙丙");
  QTextCursor cursor = window->TEXT_CN->textCursor();
  cursor.setPosition(1);
  cursor.setPosition(2, QTextCursor::KeepAnchor);
  window->TEXT_CN->setTextCursor(cursor);
  // "乙" is selected, so the first typed item replaces it and the next ones follow at the caret.
  window->open_popup(kPopupFromChineseBox, QPoint(5, 5));
  window->pop_menu->hide();
  window->pop_menu->findChild<QAction*>("pop_tszf4")->trigger();  // ◎
  window->pop_menu->findChild<QAction*>("pop_menu1")->trigger();  // Right
  window->pop_menu->findChild<QAction*>("pop_menu16")->trigger();  // Ko
  EXPECT_EQ(window->TEXT_CN->toPlainText().toStdString(), "甲◎正确劫丙");

  // This plays node 1, so the right click below opens on the board at its stone.
  press(3, 4);
  const QString cn = window->TEXT_CN->toPlainText();
  press(3, 4, Qt::RightButton);
  window->pop_menu->hide();
  window->pop_menu->findChild<QAction*>("pop_tszf1")->trigger();  // △ on the board
  window->pop_menu->findChild<QAction*>("pop_menu2")->trigger();  // a phrase from the board: nothing
  EXPECT_EQ(window->TEXT_CN->toPlainText(), cn);
  EXPECT_EQ(window->Text_EN->toPlainText(), "");
  // A mark placed from the board is stored as two-digit x and y followed by the mark, here
  // "0304△", while both text boxes stay unchanged.
  EXPECT_EQ(window->state.current_marks, "0304△");
  EXPECT_EQ(window->pop_menu->findChild<QMenu*>("pop_tszf")->title().toStdString(), "△△△");
  EXPECT_EQ(window->pop_menu->findChild<QMenu*>("pop_tszfd")->title().toStdString(), "☆");
}

}  // namespace
}  // namespace orv
