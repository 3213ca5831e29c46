// The record import window: its controls and captions in both languages, the file dialog
// of each kind, an open that closes it, a failed one that keeps it, the corner switch kept
// across loads, and the joseki box that a record-menu open clears.

#include "study/windows/form_open_sgf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/interface_language.h"
#include "study/study_state.h"
#include "tests/joseki/joseki_fixture.h"
#include "tests/study/record_open_fixture.h"

namespace orv {
namespace {

using test::kVariations;
using test::tree_rows;

// Each test starts from the record-open fixture. TearDown closes any window the test left loaded
// before the fixture's own teardown, because Form_open_sgf::loaded() outlives a single test and
// would otherwise hand a stale form to the next one.
class RecordImportWindowTest : public test::RecordOpenTest {
 protected:
  void TearDown() override {
    close_window();
    RecordOpenTest::TearDown();
  }
  static void close_window() {
    // Closing first and then flushing deferred deletions lets a window that goes away on close be
    // destroyed here, so later checks of loaded() see it gone.
    if (Form_open_sgf::loaded()) Form_open_sgf::loaded()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Opens the window the way the record menu does: no parent, and the fixture's recording main
  // window.
  Form_open_sgf* open_from_menu() { return Form_open_sgf::menu_open_kifu(nullptr, window); }

  template <typename T>
  T* control(const char* name) const {
    // Needs a loaded form, since loaded() is dereferenced. A missing control fails the test with
    // its object name, but the null is still returned to the caller.
    T* found = Form_open_sgf::loaded()->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Chooses `path` in the file dialog of 打开 and lets a closed window go.
  void open_file(const std::string& path) {
    // The answer is queued before the click because the click is what asks the dialog for a path.
    dialogs.answers.push_back(path);
    control<QPushButton>("Command_OPEN")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// Only the title, the corner-switch label and the open button follow the language. Every other
// caption checked here is the same in both cases.
TEST_F(RecordImportWindowTest, ShowsItsControlsInTheInterfaceLanguage) {
  struct Case {
    std::int16_t language;
    QString title, label, button;
  };
  const Case cases[] = {
      {0, "打开棋谱", "目标角转换", "打开"},
      {1, "Open kifu", "Corner switch", "Open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    set_interface_language(c.language);
    // A fresh form is built on each pass because the previous case's window is closed at the end
    // of the loop.
    Form_open_sgf* form = open_from_menu();
    EXPECT_EQ(form->windowTitle(), c.title);
    EXPECT_EQ(control<QLabel>("Label_mbj")->text(), c.label);
    EXPECT_EQ(control<QPushButton>("Command_OPEN")->text(), c.button);
    EXPECT_EQ(control<QGroupBox>("Frame_kifu")->title(), "kifu type");
    EXPECT_EQ(control<QRadioButton>("Option_all")->text(), "All");
    EXPECT_TRUE(control<QRadioButton>("Option_all")->isChecked());
    EXPECT_EQ(control<QCheckBox>("Check_auto_to_joseki")->text(), "自动添加到定式库");
    EXPECT_FALSE(control<QCheckBox>("Check_auto_to_joseki")->isVisible());
    EXPECT_FALSE(control<QLineEdit>("Text_add")->isVisible());
    EXPECT_EQ(control<QLineEdit>("Text_add")->text(), "0");
    auto* combo = control<QComboBox>("Combo_mbj");
    // The corner switch offers eight entries, "1" through "8", and starts on "1". The case stops
    // here if the count differs.
    ASSERT_EQ(combo->count(), 8);
    EXPECT_EQ(combo->itemText(0), "1");
    EXPECT_EQ(combo->itemText(7), "8");
    EXPECT_EQ(combo->currentText(), "1");
    close_window();
  }
}

TEST_F(RecordImportWindowTest, TheDialogOffersTheSelectedKind) {
  struct Case {
    const char* option;
    std::string filter, extension;
  };
  const Case cases[] = {
      {"Option_all", "*.orv;*.sgf;*orf3|*.orv;*.sgf;*orf3", "sgf"},
      {"Option_sgf", "*.sgf|*.sgf", "sgf"},
      {"Option_orv", "*.orv|*.orv", "orv"},
      {"Option_orf3", "*.orf3|*.orf3", "orf3"},
  };
  // One form serves every case. No answer is queued, so each dialog is cancelled and the window
  // stays open.
  open_from_menu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    control<QRadioButton>(c.option)->setChecked(true);
    control<QPushButton>("Command_OPEN")->click();  // cancelled: nothing happens
    // The request is recorded even though the dialog is cancelled.
    ASSERT_FALSE(dialogs.requests.empty());
    EXPECT_EQ(dialogs.requests.back().title, kOpenKifuTitle);
    EXPECT_EQ(dialogs.requests.back().filter, c.filter);
    EXPECT_EQ(dialogs.requests.back().default_extension, c.extension);
  }
  // A cancelled dialog leaves the window loaded, shows no message and calls nothing on the main
  // window.
  EXPECT_NE(Form_open_sgf::loaded(), nullptr);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(RecordImportWindowTest, AnOpenedRecordClosesTheWindowAndAFailedOneKeepsIt) {
  load_former_record();
  main_window_state().display_mode = 0;
  open_from_menu();
  // An empty file fails to parse. The window stays, the display mode keeps 0, and the record tree
  // still matches the former record.
  open_file(file("broken.sgf", ""));
  ASSERT_NE(Form_open_sgf::loaded(), nullptr);
  EXPECT_EQ(main_window_state().display_mode, 0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kSgfFormatError});
  EXPECT_EQ(tree_rows(), former);

  // Cleared so the next check sees only the messages of the successful open.
  messages.shown.clear();
  open_file(file("game.sgf", kVariations));
  EXPECT_EQ(Form_open_sgf::loaded(), nullptr);
  EXPECT_EQ(main_window_state().display_mode, 1);
  // A successful open makes these main-window calls in this order.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"set_Timer_ztm_interval 0", "show_tooL_tool",
                                                    "Command_new_Click"}));
  // The only message after success is the new record's top node number.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{std::to_string(record_tree_state().record_top_node)});
}

TEST_F(RecordImportWindowTest, TheCornerSwitchChosenIsSelectedInTheNextLoadAndUsed) {
  open_from_menu();
  // Index 2 holds the text "3". Closing the window stores the choice in the study state.
  control<QComboBox>("Combo_mbj")->setCurrentIndex(2);  // corner switch 3
  close_window();
  EXPECT_EQ(study_state().remembered_corner_switch, 3);

  Form_open_sgf* form = open_from_menu();
  // The reopened window shows the remembered switch and reports it through corner_switch().
  EXPECT_EQ(control<QComboBox>("Combo_mbj")->currentText(), "3");
  EXPECT_EQ(form->corner_switch(), 3);
  open_file(file("game.sgf", kVariations));
  // Corner switch 3 maps the first move (16,4) to (16,16).
  const RecordTreeState& t = record_tree_state();
  const RecordNode& first = t.record_tree[t.record_tree[-1].children[1]];
  EXPECT_EQ(first.ZX, 16);
  EXPECT_EQ(first.ZY, 16);
}

TEST_F(RecordImportWindowTest, TheRecordMenuNeverImportsIntoTheJosekiTree) {
  test::reset_joseki_library();
  load_former_record();
  Form_open_sgf::open_for_joseki(nullptr, window);
  // In joseki mode the auto-add box starts checked, and the number field is shown.
  EXPECT_TRUE(control<QCheckBox>("Check_auto_to_joseki")->isChecked());
  EXPECT_TRUE(control<QLineEdit>("Text_add")->isVisible());
  // The good file is written once here and opened twice below, once through each mode.
  const std::string path = file("game.sgf", kVariations);
  open_file(file("bad.sgf", ")(B[pd])"));  // a failed joseki import keeps the window
  ASSERT_NE(Form_open_sgf::loaded(), nullptr);
  // The failed import leaves the record tree as it was and makes no main-window call.
  EXPECT_EQ(tree_rows(), former);
  EXPECT_TRUE(window.calls.empty());

  // Reopening from the record menu reuses the loaded window but unchecks and hides the joseki box,
  // so the next open goes into the record tree.
  open_from_menu();  // the same window, still loaded
  EXPECT_FALSE(control<QCheckBox>("Check_auto_to_joseki")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("Check_auto_to_joseki")->isVisible());
  messages.shown.clear();
  open_file(path);
  EXPECT_EQ(Form_open_sgf::loaded(), nullptr);
  EXPECT_NE(tree_rows(), former);
  EXPECT_EQ(main_window_state().display_mode, 1);
  EXPECT_EQ(messages.shown.size(), 1u);  // the top node only

  // The joseki import goes into the design tree, touches no record and closes the window.
  load_former_record();
  Form_open_sgf::open_for_joseki(nullptr, window);
  messages.shown.clear();
  open_file(path);
  EXPECT_EQ(Form_open_sgf::loaded(), nullptr);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"新加到定式库5"});
  EXPECT_EQ(tree_rows(), former);
  // The top id matches the number at the end of the message above.
  EXPECT_EQ(joseki_design_tree().joseki_design_top_id, 5);
  // Reset again so the joseki entries added here do not reach later tests.
  test::reset_joseki_library();
}

}  // namespace
}  // namespace orv
