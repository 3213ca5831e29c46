// The editor windows' shared frame: the load that runs once, handlers between reading the
// controls and showing the fields, buttons off while their handler runs, and the close
// question with what a window refuses while one of its handlers runs.

#include "board/windows/editor_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/services.h"
#include "tests/support/board_window_fixture.h"

namespace orv {
namespace {

constexpr const char* kUnsavedQuestion = "笔记未保存，是否退出？";

// A model with the shape of the editors' models: a load, a close question over unsaved
// edits and the hook that reports changed fields.
class NoteModel {
 public:
  explicit NoteModel(DrawingSurface&) {}

  void Form_Load() { ++loads; }
  bool Form_QueryUnload() { return !unsaved || ask_yes_no(kUnsavedQuestion); }
  // A handler that changes the fields and says so.
  void Command_change_Click(const std::string& text) {
    note = text;
    fields_changed();
  }

  std::string note;
  bool unsaved = false;
  int loads = 0;

 protected:
  virtual ~NoteModel() = default;
  virtual void fields_changed() {}
};

class NoteForm final : public EditorForm<NoteForm, NoteModel> {
 public:
  explicit NoteForm(CloseWhileBusy close_while_busy)
      : EditorForm({"Form_note", "笔记", 4815, close_while_busy}, nullptr) {
    Text_note = new QLineEdit(Frame_debug);
    Command_save = add_handler_button(Frame_debug, "Command_save", "保存", [this] {
      button_was_on = Command_save->isEnabled();
      if (during_save) during_save();
    });
  }

  static NoteForm* show_form(CloseWhileBusy close_while_busy) {
    open_form() = new NoteForm(close_while_busy);
    open_form()->show();
    return open_form();
  }
  void run(const std::function<void()>& handler) { run_handler(handler); }

  QLineEdit* Text_note = nullptr;
  QPushButton* Command_save = nullptr;
  std::function<void()> during_save;
  bool button_was_on = true;
  std::vector<std::string> shown_notes;

 protected:
  void read_controls() override { note = Text_note->text().toStdString(); }
  void show_fields() override {
    shown_notes.push_back(note);
    Text_note->setText(QString::fromStdString(note));
    // A control changed while the fields are being shown may make the model report a
    // change: the fields are not shown again inside.
    fields_changed();
  }
};

class EditorFormTest : public test::BoardWindowFixture {
 protected:
  void TearDown() override {
    if (NoteForm* open = NoteForm::loaded()) {
      open->unsaved = false;
      open->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardWindowFixture::TearDown();
  }
  static void delete_closed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(EditorFormTest, LoadsOnceAtTheFirstShowingAndShowsTheFields) {
  NoteForm* window = NoteForm::show_form(CloseWhileBusy::ask);
  EXPECT_EQ(window->loads, 1);
  EXPECT_EQ(window->objectName(), "Form_note");
  EXPECT_EQ(window->windowTitle().toStdString(), "笔记");
  EXPECT_TRUE(window->font().bold()) << "the board font";
  EXPECT_EQ(window->Frame_debug->width(), window->to_pixels(4815));
  EXPECT_EQ(window->shown_notes, std::vector<std::string>{""});
  window->hide();
  window->show();
  window->load();
  EXPECT_EQ(window->loads, 1);
  EXPECT_EQ(NoteForm::loaded(), window);
}

TEST_F(EditorFormTest, AHandlerReadsTheControlsAndShowsTheFieldsOnceAfterwardsEvenWhenItFails) {
  NoteForm* window = NoteForm::show_form(CloseWhileBusy::ask);
  window->shown_notes.clear();
  window->Text_note->setText("typed");
  std::string seen;
  window->run([&] {
    seen = window->note;
    window->Command_change_Click(seen + " and changed");
  });
  EXPECT_EQ(seen, "typed");
  EXPECT_EQ(window->shown_notes, (std::vector<std::string>{"typed and changed", "typed and changed"}))
      << "once for the model's report, once after the handler";
  EXPECT_EQ(window->Text_note->text(), "typed and changed");

  window->shown_notes.clear();
  window->run([&] {
    window->note = "half done";
    throw std::runtime_error("出错了");
  });
  EXPECT_EQ(messages.last_text(), "出错了");
  EXPECT_EQ(window->shown_notes, std::vector<std::string>{"half done"});
  EXPECT_FALSE(window->handler_running());
}

TEST_F(EditorFormTest, AButtonIsOffWhileItsHandlerRuns) {
  NoteForm* window = NoteForm::show_form(CloseWhileBusy::ask);
  bool running = false;
  window->during_save = [&] { running = window->handler_running(); };
  window->Command_save->click();
  EXPECT_FALSE(window->button_was_on);
  EXPECT_TRUE(running);
  EXPECT_TRUE(window->Command_save->isEnabled());
  EXPECT_FALSE(window->handler_running());
}

// Nothing unsaved: it closes without a question; unsaved: No keeps it, Yes closes it.
TEST_F(EditorFormTest, TheCloseQuestionsThreeAnswers) {
  NoteForm* window = NoteForm::show_form(CloseWhileBusy::ask);
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(messages.shown.empty());
  delete_closed();
  EXPECT_EQ(NoteForm::loaded(), nullptr);

  window = NoteForm::show_form(CloseWhileBusy::ask);
  window->unsaved = true;
  messages.yes_no_answers = {false};
  EXPECT_FALSE(window->close());
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kUnsavedQuestion});
  delete_closed();
  ASSERT_EQ(NoteForm::loaded(), window);
  EXPECT_TRUE(window->isVisible());

  messages.yes_no_answers = {true};
  EXPECT_TRUE(window->close());
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{kUnsavedQuestion, kUnsavedQuestion}));
  delete_closed();
  EXPECT_EQ(NoteForm::loaded(), nullptr);
}

// A handler that lets window events run may meet a close: a window that refuses stays
// open without a question until the handler returns; the others ask as always.
TEST_F(EditorFormTest, CloseWhileAHandlerRuns) {
  NoteForm* window = NoteForm::show_form(CloseWhileBusy::refuse);
  bool closed_inside = true;
  window->during_save = [&] { closed_inside = window->close(); };
  window->Command_save->click();
  EXPECT_FALSE(closed_inside);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(window->close()) << "once the handler has returned";
  delete_closed();

  window = NoteForm::show_form(CloseWhileBusy::ask);
  window->unsaved = true;
  messages.yes_no_answers = {false};
  window->during_save = [&] { closed_inside = window->close(); };
  window->Command_save->click();
  EXPECT_FALSE(closed_inside);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kUnsavedQuestion});
}

}  // namespace
}  // namespace orv
