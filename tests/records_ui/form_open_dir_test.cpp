#include "records/windows/form_open_dir.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/current_folder.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "records/collection_database.h"
#include "records/collection_lists.h"
#include "tests/records_ui/folder_window_fixture.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::write_file_bytes;

class RecordingGrid final : public CollectionGrid {
 public:
  void set_list_text(int row, const std::string& text) override { rows[row] = text; }
  std::map<int, std::string> rows;
};

class FormOpenDirTest : public test::FolderWindowTest<Form_open_dir> {
 protected:
  void SetUp() override {
    FolderWindowTest::SetUp();
    kifu = folder->path() / "Kifu";
    games = kifu / "Pro";
    fs::create_directories(games / "Sub");
    write_file_bytes(games / "b.sgf", "(;B[pd])");
    write_file_bytes(games / "A.SGF", "(;B[dd])");
    write_file_bytes(games / "notes.txt", "notes");
    write_file_bytes(games / "e.sgf", "");
    set_current_folder(games);
    window = std::make_unique<Form_open_dir>(grid);
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    const QListWidget* list = control<QListWidget>("File1");
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    return names;
  }

  fs::path kifu;
  fs::path games;
  RecordingGrid grid;
};

TEST_F(FormOpenDirTest, LoadsOnTheCurrentFolderWithItsNameAndParent) {
  EXPECT_EQ(window->windowTitle().toStdString(), "翎川围棋打开文件目录");
  EXPECT_EQ(control<QPushButton>("Command_open")->text().toStdString(), "打开");
  EXPECT_EQ(control<QPushButton>("Command_zhwsjk")->text().toStdString(), "转数据库");
  EXPECT_EQ(control<QPushButton>("Command_open_orf3_dir")->text().toStdString(), "open_orf3_dir");
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_GT(control<QComboBox>("Drive1")->count(), 0);
  EXPECT_NE(control<QTreeView>("Dir1"), nullptr);

  EXPECT_EQ(window->dir_folder(), games);
  EXPECT_EQ(files(), (std::vector<std::string>{"A.SGF", "b.sgf", "e.sgf", "notes.txt"}));
  EXPECT_EQ(text("Text_sjk"), "pro");                   // the folder's name, lower-cased
  EXPECT_EQ(text("Text_YY"), path_text(kifu) + "/");     // its parent as the file system spells it

  window->set_dir_folder("/");
  EXPECT_EQ(current_folder(), fs::path("/"));
  EXPECT_EQ(text("Text_sjk"), "");
  EXPECT_EQ(text("Text_YY"), "/");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FormOpenDirTest, OpenListsTheSgfFilesIntoTheMainWindowsGrid) {
  set_interface_language(kEnglish);
  control<QPushButton>("Command_open_orf3_dir")->click();  // does nothing
  EXPECT_TRUE(grid.rows.empty());

  control<QPushButton>("Command_open")->click();
  EXPECT_EQ(collection_lists().collection_count, 3);
  EXPECT_EQ(collection_lists().collection_paths[1], path_text(games / "A.SGF"));
  EXPECT_EQ(grid.rows[1], " A.SGF");
  EXPECT_EQ(grid.rows[2], " b.sgf");
  EXPECT_EQ(grid.rows[3], " e.sgf");
  EXPECT_EQ(grid.rows[4], "");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FormOpenDirTest, ConvertWritesTheCollectionNamedByTheTwoBoxes) {
  control<QLineEdit>("Text_sjk")->clear();
  control<QPushButton>("Command_zhwsjk")->click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"清指定文件名称"});

  control<QLineEdit>("Text_sjk")->setText("pros.");
  control<QPushButton>("Command_zhwsjk")->click();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(read_collection_names(kifu / "pros.orf3"), (std::vector<std::string>{"A.SGF", "b.sgf"}));
  EXPECT_EQ(read_collection_record(kifu / "pros.orf3", 2), "(;B[pd])");
  EXPECT_EQ(text("Text_sjk"), "b.sgf");  // the progress box shows the last record written
}

TEST_F(FormOpenDirTest, FoldersComeFromTheFolderListAndTheFileDialog) {
  dialogs.answers.push_back(path_text(kifu / "Other" / "x.sgf"));
  fs::create_directories(kifu / "Other");
  window->open_dir();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].title, "Select SGF. 请选择你要打开的棋谱");
  EXPECT_EQ(dialogs.requests[0].start_folder, path_text(games));
  EXPECT_EQ(dialogs.requests[0].filter, "SGF棋谱文件|*.sgf");
  EXPECT_EQ(current_folder(), kifu / "Other");
  EXPECT_EQ(text("Text_sjk"), "other");

  window->open_dir();  // cancelled: nothing changes
  EXPECT_EQ(current_folder(), kifu / "Other");

  window->set_dir_folder(kifu / "gone");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "此设备目前不可用！");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::error);
  EXPECT_EQ(current_folder(), kifu / "Other");
}

}  // namespace
}  // namespace orv
