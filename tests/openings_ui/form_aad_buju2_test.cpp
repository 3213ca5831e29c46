// The opening designer window: its controls and their places, the chooser and the library
// buttons with the comment boxes, board clicks through the widget, the transform buttons
// and the close question.

#include "libraries/openings/windows/form_aad_buju2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeView>
#include <cmath>
#include <filesystem>
#include <functional>

#include "board/board_view.h"
#include "records/windows/folder_lists.h"

#include "tests/openings/opening_fixture.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support_qt/caption_fit.h"

namespace orv {
namespace {

// Tests the opening designer window, opened through show_form over an opening library written
// fresh for each test. That library holds nineteen opening names and a raw file, lib3.orv2, with a
// root and one child at (16,4) whose comment has two lines. The tests choose entries by emitting
// activated, click buttons, send mouse presses straight to the window and queue yes/no answers for
// the close question. A derived fixture adds a folder tree of SGF games for the automatic
// conversion panel. It walks that tree with an event pump that acts once, in the middle of the
// walk. TearDown clears the unsaved flag, closes the window and destroys it before the board
// fixture's teardown.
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
      // Clearing the flag keeps close from asking a question no test answered.
      window->library_modified = 0;
      window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardWindowFixture::TearDown();
  }
  // Converts a board point to pixels through the cell size in twips and sends only a left-button
  // press, which the window's press handler turns into a move.
  void play(int x, int y) const {
    const QPointF at(window->to_pixels(x * test::kBoardWindowCell), window->to_pixels(y * test::kBoardWindowCell));
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
  }
  // The move count of the slot the designer plays on.
  long moves() const { return board_state().slot_move_count[window->designer_slot]; }
  // Looks the button up by object name inside the transform frame only; a misspelt name gives null
  // and the test fails at the call.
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
  // The transform frame holds fifteen buttons, and the next check reads one of them by name.
  EXPECT_EQ(window->Frame_sj16b->findChildren<QPushButton*>().size(), 15);
  EXPECT_EQ(transform_button("Command_b7_1")->text().toStdString(), "7-1变");
  // The comment boxes and the transform frame stand apart, one below the other.
  for (const QWidget* box : {static_cast<QWidget*>(window->Text_sm_box), static_cast<QWidget*>(window->Text_EN_box)})
    EXPECT_FALSE(window->Frame_sj16b->geometry().intersects(box->geometry())) << box->objectName().toStdString();
  EXPECT_FALSE(window->Text_sm_box->geometry().intersects(window->Text_EN_box->geometry()));
  // Every caption shows whole in the window's bold font, the pink buttons included, and no
  // control covers another.
  EXPECT_EQ(test::captions_cut_short(*window), std::vector<std::string>{});
  EXPECT_EQ(test::covered_controls(*window), std::vector<std::string>{});
  EXPECT_EQ(window->Command_save_dsk->font(), window->font());
  // The save button's pink is set on its palette, while the font stays the window's.
  EXPECT_EQ(window->Command_save_dsk->palette().color(QPalette::Button), QColor(255, 192, 192));
  EXPECT_EQ(Form_AAD_buju2::show_form(nullptr), window) << "one window at a time";
}

// The panel is as high as the board: on a tall board the comment boxes keep their full
// height, on a low one (a screen 768 pixels high) they shrink alike to stay inside it.
TEST_F(FormAadBuju2Test, CommentBoxesStayInsideThePanel) {
  // show_form hands back an open window unchanged, so the lambda closes and destroys it first. The
  // cell is the board size over 19, rounded: 13000 gives 684 twips and 8500 gives 447.
  const auto reopen = [this](int board_size) {
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    board_view_state().board_size_twips = board_size;
    board_view_state().board_cell_twips = static_cast<std::int32_t>(std::lround(board_size / 19.0));
    window = Form_AAD_buju2::show_form(nullptr);
  };
  reopen(13000);
  EXPECT_EQ(test::controls_past_their_parent(*window), std::vector<std::string>{});
  // On the tall board the English box keeps its full 1560 twips.
  EXPECT_EQ(window->Text_EN_box->height(), window->to_pixels(1560));
  reopen(8500);
  EXPECT_EQ(test::controls_past_their_parent(*window), std::vector<std::string>{});
  EXPECT_LT(window->Text_EN_box->height(), window->to_pixels(1560));
  // Both boxes shrink by the same amount and still do not overlap.
  EXPECT_EQ(window->Text_sm_box->height(), window->Text_EN_box->height());
  EXPECT_FALSE(window->Text_sm_box->geometry().intersects(window->Text_EN_box->geometry()));
}

TEST_F(FormAadBuju2Test, ChooseLoadPlayRewriteAndTransformThroughTheControls) {
  window->Combo_bujuku->setCurrentIndex(4);
  messages.shown.clear();
  // Emitted by hand because setCurrentIndex does not send activated; the handler then shows the
  // chosen entry's messages.
  emit window->Combo_bujuku->activated(4);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"4", "16 3", "4 17"}));
  // Loading puts the designer on the root, whose comment fills the box.
  window->Command_in_dsk->click();
  EXPECT_EQ(messages.last_text(), "定式库加载成功！=1");
  EXPECT_EQ(window->Text_sm_box->toPlainText().toStdString(), "根");

  play(16, 4);
  EXPECT_EQ(moves(), 1);
  EXPECT_EQ(window->Text_dqss_box->text(), "1");
  EXPECT_EQ(window->Text_sm_box->toPlainText().toStdString(), "星\n二行");
  window->Text_sm_box->setPlainText("改\n过");
  // The rewrite stores the box's text on the current node, turning \n back into \r\n.
  window->Command_xiug->click();
  EXPECT_EQ(opening_library().opening_nodes[1].SM, "改\r\n过");

  transform_button("Command_b1_8")->click();
  // After the transform, point (4,4) holds colour 1. The box keeps the comment of the node shown
  // before.
  EXPECT_EQ(board_state().board_cells[window->designer_slot][4][4].colour, 1);
  EXPECT_EQ(window->Text_sm_box->toPlainText().toStdString(), "改\n过") << "a transform leaves the boxes";
  play(10, 10);
  // A transformed board refuses further moves with this message, as the frame's title warns.
  EXPECT_EQ(messages.last_text(), kTransformedBoardMessage);
  // After a take-back the board accepts a move again, so the count ends at one.
  window->Command_huiqi->click();
  play(10, 10);
  EXPECT_EQ(moves(), 1);

  messages.yes_no_answers = {false};
  // With "no" queued, the unsaved library keeps the window open; "yes" then lets it close and be
  // destroyed.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(messages.last_text(), "定式库未保存，是否退出？");
  EXPECT_TRUE(window->isVisible());
  messages.yes_no_answers = {true};
  EXPECT_TRUE(window->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Form_AAD_buju2::loaded(), nullptr);
}

// Window events that run an action the first time.
class EventsOnce final : public EventPump {
 public:
  // Takes the action by move, so the pump owns the only copy it calls.
  explicit EventsOnce(std::function<void()> action) : action_(std::move(action)) {}
  void process_events() override {
    if (done_) return;
    // done_ is set before the action runs, so a pump that is called again from inside the action
    // returns at once instead of running it twice.
    done_ = true;
    action_();
  }

 private:
  std::function<void()> action_;
  bool done_ = false;
};

class FormAadBuju2ImportTest : public FormAadBuju2Test {
 protected:
  void SetUp() override {
    FormAadBuju2Test::SetUp();
    // The games go under the fixture's temporary folder, so each test gets its own tree.
    tree = folder->path() / "games";
    // Games that fit entry 4's rule: move 1 at (16, 3), move 3 at (4, 17), moves 2 and 4
    // in the two left-hand corners.
    const std::pair<const char*, const char*> games[] = {{"a/1.sgf", "ej"}, {"a/2.sgf", "fj"}, {"b/3.sgf", "gj"}};
    for (const auto& [name, move5] : games) {
      std::filesystem::create_directories((tree / name).parent_path());
      // Every game shares its first four moves and differs at the fifth, so each file is a
      // distinct game that fits the entry's rule.
      test::write_file_bytes(tree / name, std::string("(;B[pc];W[dd];B[dq];W[cp];B[") + move5 + "];W[kk];B[ll])");
    }
    // The automatic conversion works on the chosen entry's loaded library, so entry 4 is chosen
    // and loaded before the folder lists are pointed at the tree.
    window->Combo_bujuku->setCurrentIndex(4);
    emit window->Combo_bujuku->activated(4);
    window->Command_in_dsk->click();
    // Clearing after the load leaves the log holding only the messages of the test's own actions.
    messages.shown.clear();
    window->import_lists->set_dir_folder(tree);
  }
  std::filesystem::path tree;
};

TEST_F(FormAadBuju2ImportTest, ThePanelComesOverTheBoardInPlaceOfTheTransformsAndTheChineseBox) {
  EXPECT_FALSE(window->Frame_zdzh->isVisible());
  EXPECT_EQ(window->Command_auto->text().toStdString(), "自动转换");
  window->Command_auto->click();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(window->Frame_zdzh->isVisible());
  EXPECT_EQ(window->Frame_zdzh->title().toStdString(), "自动转换");
  EXPECT_FALSE(window->Frame_sj16b->isVisible());
  EXPECT_FALSE(window->Text_sm_box->isVisible());
  EXPECT_TRUE(window->Text_EN_box->isVisible());
  // Over the board, clear of the panel at the right; its controls inside it, apart.
  EXPECT_LT(window->Frame_zdzh->geometry().right(), window->Frame_debug->mapTo(window, QPoint(0, 0)).x());
  const std::vector<QWidget*> controls = {window->import_lists->Drive1(), window->import_lists->Dir1(),
                                          window->import_lists->File1(), window->Command_st, window->Command_end,
                                          window->Command_close, window->Text_fname_box};
  // Each control must lie inside the frame and must not overlap any later one; failures print the
  // indexes involved.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_TRUE(window->Frame_zdzh->rect().contains(controls[i]->geometry())) << i;
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry())) << i << " " << j;
  }
  window->Command_close->click();
  EXPECT_FALSE(window->Frame_zdzh->isVisible());
  EXPECT_TRUE(window->Frame_sj16b->isVisible());
  EXPECT_TRUE(window->Text_sm_box->isVisible());

  window->Combo_bujuku->setCurrentIndex(0);
  emit window->Combo_bujuku->activated(0);
  messages.shown.clear();
  window->Command_auto->click();
  // Entry 0 refuses conversion with a message, and the panel stays hidden.
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"本库无法自动转换！"}));
  EXPECT_FALSE(window->Frame_zdzh->isVisible());
}

TEST_F(FormAadBuju2ImportTest, OnlyTheStopButtonStaysLiveWhileAWalkRuns) {
  window->Command_auto->click();
  std::vector<bool> enabled;
  // Starts as true so that an action that never ran would fail the check below, just as an empty
  // enabled list would.
  bool closed = true;
  EventsOnce events_once([&] {
    for (QWidget* w : std::initializer_list<QWidget*>{window->Command_st, window->Command_in_dsk,
                                                     window->Command_save_dsk, window->Command_close,
                                                     window->Combo_bujuku, window->import_lists->Dir1(),
                                                     window->Command_end})
      enabled.push_back(w->isEnabled());
    // The close is tried while the walk is still running.
    closed = window->close();
  });
  // The walk lets window events run through this pump, so the action runs once, at the first such
  // point.
  services().events = &events_once;
  window->Command_st->click();
  // The seven states follow the list above: only the stop button, Command_end, is live during the
  // walk.
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, false, false, true}));
  EXPECT_FALSE(closed);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->Command_st->isEnabled());
  EXPECT_TRUE(window->Command_save_dsk->isEnabled());
  EXPECT_EQ(window->import_run.import_node_count, 13);
  EXPECT_EQ(window->Text_fname_box->text().toStdString(), "3    2");
  // -1 marks the library as changed and unsaved after the walk.
  EXPECT_EQ(window->library_modified, -1);
  EXPECT_EQ(window->import_lists->dir_folder(), tree) << "a finished walk ends on its start folder";
}

TEST_F(FormAadBuju2ImportTest, AStoppedWalkLeavesTheFolderListWhereItStopped) {
  window->Command_auto->click();
  // Stopping at the first event point ends the walk before any game is read.
  EventsOnce events_once([&] { window->Command_end->click(); });
  services().events = &events_once;
  window->Command_st->click();
  EXPECT_EQ(opening_library().opening_nodes[0].child_count, 1) << "stopped before anything was imported";
  // The stopped walk leaves the folder list in the subfolder where it stopped, not back on the
  // start folder.
  EXPECT_EQ(window->import_lists->dir_folder(), tree / "a");
}

}  // namespace
}  // namespace orv
