/*
 * Tests the batch window that renames SGF files through a whole folder tree by a chosen rule, or
 * gathers them into a .orf3 collection. SetUp builds Kifu/Pro with a file in Pro/Sub, a file spelt
 * in capitals and an empty SGF file, and makes Pro the current folder. A test double for the event
 * pump clicks the stop button from inside a running walk, so stopping can be tested without a real
 * event loop.
 */
#include "records/windows/form_qipu_pcl.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/current_folder.h"
#include "common/program_folder.h"
#include "records/collection_database.h"
#include "records/collection_lists.h"
#include "tests/records_ui/folder_window_fixture.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::read_file_bytes;
using test::write_file_bytes;

// Presses a button from inside a walk, the first time window events run.
class PressingEvents final : public EventPump {
 public:
  explicit PressingEvents(QPushButton* button) : button_(button) {}
  void process_events() override {
    // Clicks only on the first call, so the button is pressed once however often the walk lets
    // events run.
    if (calls++ == 0) button_->click();
  }
  int calls = 0;

 private:
  QPushButton* button_;
};

class FormQipuPclTest : public test::FolderWindowTest<Form_qipu_pcl> {
 protected:
  void SetUp() override {
    FolderWindowTest::SetUp();
    kifu = folder->path() / "Kifu";
    fs::create_directories(kifu / "Pro" / "Sub");
    write_file_bytes(kifu / "Pro" / "Sub" / "7.sgf", "(;B[aa])");
    write_file_bytes(kifu / "Pro" / "Game.SGF", "(;B[bb])");
    write_file_bytes(kifu / "Pro" / "e.sgf", "");
    set_current_folder(kifu / "Pro");
    window = std::make_unique<Form_qipu_pcl>();
  }
  void click(const char* button) { control<QPushButton>(button)->click(); }

  fs::path kifu;
};

TEST_F(FormQipuPclTest, LoadsOnTheCurrentFolderWithNoRuleChosen) {
  EXPECT_EQ(window->windowTitle().toStdString(), "翎川棋谱批处理");
  EXPECT_EQ(control<QGroupBox>("Frame_mod")->title().toStdString(), "文件名称处理");
  EXPECT_EQ(control<QPushButton>("Command1")->text().toStdString(), "转orf3数据库格式");
  EXPECT_EQ(control<QRadioButton>("Option_szph")->text().toStdString(), "数字排号");
  for (QRadioButton* option : window->findChildren<QRadioButton*>()) EXPECT_FALSE(option->isChecked());
  EXPECT_EQ(text("Text_ffff"), "翎川收藏");
  EXPECT_EQ(window->dir_folder(), kifu / "Pro");
  EXPECT_EQ(text("Text_sjk"), "pro");
  EXPECT_EQ(text("Text_yy"), path_text(kifu) + "/");
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(FormQipuPclTest, RenameRunRenamesTheWholeTreeByTheChosenRule) {
  // An empty text and a text holding "/" are each refused with a message, and no file is renamed.
  set_text("Text_ffff", "");
  click("Command_st");
  set_text("Text_ffff", "a/b");
  click("Command_st");
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "文字不能位空");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::error);
  EXPECT_NE(messages.shown[1].text.find("\"/\""), std::string::npos);
  EXPECT_TRUE(fs::exists(kifu / "Pro" / "Sub" / "7.sgf"));

  set_text("Text_ffff", "x");
  control<QRadioButton>("Option_szph")->setChecked(true);
  // Numbering pads each lower-cased name to five characters with leading zeros: 7 gives 00007,
  // Game gives 0game and e gives 0000e.
  click("Command_st");
  EXPECT_EQ(read_file_bytes(kifu / "Pro" / "Sub" / "00007.sgf"), "(;B[aa])");
  EXPECT_EQ(read_file_bytes(kifu / "Pro" / "0game.sgf"), "(;B[bb])");
  EXPECT_TRUE(fs::exists(kifu / "Pro" / "0000e.sgf"));
  EXPECT_EQ(text("Text_fname"), "game  0");  // the start folder's own files come last
  EXPECT_EQ(window->dir_folder(), kifu / "Pro");
  EXPECT_FALSE(window->running());
  EXPECT_TRUE(control<QPushButton>("Command_st")->isEnabled());
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(FormQipuPclTest, CollectionRunWritesTheFileNamedWhenItStarted) {
  set_text("Text_sjk", "");
  // An empty name box stops the run with a message.
  click("Command1");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"清指定文件名称"});

  set_text("Text_sjk", "mine");
  click("Command1");
  const fs::path target = kifu / "mine.orf3";
  // Only files with content are written, from Sub and from Pro, though the count shows all three
  // SGF files.
  EXPECT_EQ(read_collection_names(target), (std::vector<std::string>{"7.sgf", "Game.SGF"}));
  EXPECT_EQ(collection_lists().collection_count, 3);
  EXPECT_EQ(messages.texts().back(), " 3");
  // The file is named from the box as it was when the run started, not from the folder's own name.
  EXPECT_FALSE(fs::exists(kifu / "pro.orf3"));
  EXPECT_EQ(text("Text_sjk"), "Game.SGF");  // the last record written
}

TEST_F(FormQipuPclTest, TheStopButtonEndsARunningWalk) {
  PressingEvents pressing(control<QPushButton>("Command_end"));
  // The walk's calls to run events now go to the double, which presses stop on the first one.
  services().events = &pressing;
  control<QRadioButton>("Option_hmzj")->setChecked(true);
  click("Command_st");
  EXPECT_EQ(pressing.calls, 1);
  // The walk had entered Sub when it stopped, so no file was renamed and no message was shown.
  EXPECT_EQ(window->batch().batch_stop_flag, 1);
  EXPECT_TRUE(fs::exists(kifu / "Pro" / "Sub" / "7.sgf"));
  EXPECT_TRUE(fs::exists(kifu / "Pro" / "Game.SGF"));
  EXPECT_TRUE(messages.shown.empty());
  // The lists, the current folder and the name boxes stay where the walk stopped.
  EXPECT_EQ(window->dir_folder(), kifu / "Pro" / "Sub");
  EXPECT_EQ(current_folder(), kifu / "Pro" / "Sub");
  EXPECT_EQ(text("Text_sjk"), "sub");
  EXPECT_EQ(text("Text_yy"), path_text(kifu / "Pro") + "/");
}

}  // namespace
}  // namespace orv
