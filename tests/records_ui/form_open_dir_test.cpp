/*
 * Tests the folder-browsing window that lists a folder's SGF files and turns them into a
 * collection. SetUp builds Kifu/Pro with two SGF files spelt in different case, a text file, an
 * empty SGF file and a subfolder, and makes Pro the current folder. The window is then built on
 * that folder with a grid that records the rows written to it. The tests check the listing,
 * opening into the grid, converting into a .orf3 file in the parent folder, changing folder by
 * dialog, and how the folder tree behaves while folders change on disk.
 */
#include "records/windows/form_open_dir.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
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

// Keeps the last text written to each row, so a test can see both filled rows and rows the window
// blanked.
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
    // The subfolder checks that folders are not listed among the files.
    fs::create_directories(games / "Sub");
    write_file_bytes(games / "b.sgf", "(;B[pd])");
    write_file_bytes(games / "A.SGF", "(;B[dd])");
    write_file_bytes(games / "notes.txt", "notes");
    // The empty SGF file is listed and opened but left out of a converted collection.
    write_file_bytes(games / "e.sgf", "");
    set_current_folder(games);
    // The window loads on the current folder, so it is built only after that is set.
    window = std::make_unique<Form_open_dir>(grid);
  }
  // The names in the file list, in the order shown.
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

  // The root has no name to put in the name box, and its parent box shows the root itself.
  window->set_dir_folder("/");
  EXPECT_EQ(current_folder(), fs::path("/"));
  EXPECT_EQ(text("Text_sjk"), "");
  EXPECT_EQ(text("Text_YY"), "/");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FormOpenDirTest, OpenListsTheSgfFilesIntoTheMainWindowsGrid) {
  set_interface_language(kEnglish);
  // The orf3 button writes no rows.
  control<QPushButton>("Command_open_orf3_dir")->click();  // does nothing
  EXPECT_TRUE(grid.rows.empty());

  control<QPushButton>("Command_open")->click();
  // Only the three SGF files count; paths and grid rows start at 1. Row 4 is written empty, which
  // blanks any row left from a longer list.
  EXPECT_EQ(collection_lists().collection_count, 3);
  EXPECT_EQ(collection_lists().collection_paths[1], path_text(games / "A.SGF"));
  EXPECT_EQ(grid.rows[1], " A.SGF");
  EXPECT_EQ(grid.rows[2], " b.sgf");
  EXPECT_EQ(grid.rows[3], " e.sgf");
  EXPECT_EQ(grid.rows[4], "");
  EXPECT_TRUE(messages.shown.empty());
}

// An empty name box stops the conversion with a message and nothing is written.
TEST_F(FormOpenDirTest, ConvertWritesTheCollectionNamedByTheTwoBoxes) {
  control<QLineEdit>("Text_sjk")->clear();
  control<QPushButton>("Command_zhwsjk")->click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"清指定文件名称"});

  control<QLineEdit>("Text_sjk")->setText("pros.");
  control<QPushButton>("Command_zhwsjk")->click();
  EXPECT_EQ(messages.shown.size(), 1u);
  // The box text "pros." gives the file pros.orf3 in the parent folder. It holds the two SGF files
  // with content; record 2 is b.sgf's text.
  EXPECT_EQ(read_collection_names(kifu / "pros.orf3"), (std::vector<std::string>{"A.SGF", "b.sgf"}));
  EXPECT_EQ(read_collection_record(kifu / "pros.orf3", 2), "(;B[pd])");
  EXPECT_EQ(text("Text_sjk"), "b.sgf");  // the progress box shows the last record written
}

TEST_F(FormOpenDirTest, FoldersComeFromTheFolderListAndTheFileDialog) {
  // The dialog answer is queued before the call; the window moves to the folder of the file
  // chosen.
  dialogs.answers.push_back(path_text(kifu / "Other" / "x.sgf"));
  fs::create_directories(kifu / "Other");
  window->open_dir();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].title, "Select SGF. 请选择你要打开的棋谱");
  EXPECT_EQ(dialogs.requests[0].start_folder, path_text(games));
  EXPECT_EQ(dialogs.requests[0].filter, "SGF棋谱文件|*.sgf");
  EXPECT_EQ(current_folder(), kifu / "Other");
  EXPECT_EQ(text("Text_sjk"), "other");

  // With no answer left the dialog counts as cancelled.
  window->open_dir();  // cancelled: nothing changes
  EXPECT_EQ(current_folder(), kifu / "Other");

  // A folder that does not exist brings an error message and leaves the current folder as it was.
  window->set_dir_folder(kifu / "gone");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "此设备目前不可用！");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::error);
  EXPECT_EQ(current_folder(), kifu / "Other");
}

// Lets the window's events run for a while, as a user's pause would: long enough for a
// tree that followed the file system to take in what changed.
void let_events_run(int milliseconds) {
  // Runs events for at most 20 ms at a time and sleeps 10 ms between, until the time given has
  // passed.
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The names of the rows below a row of the tree.
std::vector<std::string> rows_below(const QTreeView* tree, const QModelIndex& parent) {
  std::vector<std::string> names;
  for (int row = 0; row < tree->model()->rowCount(parent); ++row)
    names.push_back(tree->model()->index(row, 0, parent).data().toString().toStdString());
  return names;
}

TEST_F(FormOpenDirTest, TheFolderTreeHoldsStillWhileFoldersComeAndGoAndConvertsTheFolderClicked) {
  fs::create_directories(kifu / "Zen");
  write_file_bytes(kifu / "Zen" / "z.sgf", "(;B[qq])");
  fs::create_directories(kifu / "Gone");
  // The window is built again so that its tree is built after Zen and Gone exist.
  window = std::make_unique<Form_open_dir>(grid);
  window->show();
  // Lets the tree load its rows and select the current folder.
  let_events_run(800);
  QTreeView* tree = control<QTreeView>("Dir1");
  const QModelIndex pro = tree->currentIndex();
  ASSERT_EQ(pro.data().toString().toStdString(), "Pro");
  const QModelIndex zen = pro.sibling(pro.row() + 1, 0);
  ASSERT_EQ(zen.data().toString().toStdString(), "Zen");
  // The point where a user's pointer rests over Zen's row.
  const QPoint pointer = tree->visualRect(zen).center();

  // Folders come and go above the one under the pointer while the user looks.
  fs::create_directories(kifu / "Aa");
  fs::create_directories(kifu / "Ab");
  fs::create_directories(kifu / "Ac");
  fs::remove(kifu / "Gone");
  let_events_run(3000);
  // After three seconds the rows below Kifu are as first loaded: Gone is still listed and the new
  // folders are not. Zen is still under the pointer, and neither the tree's current row nor the
  // current folder moved.
  EXPECT_EQ(rows_below(tree, pro.parent()), (std::vector<std::string>{"Gone", "Pro", "Zen"}));
  EXPECT_EQ(tree->indexAt(pointer).data().toString().toStdString(), "Zen");
  EXPECT_EQ(tree->currentIndex().data().toString().toStdString(), "Pro");
  EXPECT_EQ(current_folder(), games);

  // The user clicks: the row under the pointer becomes the tree's current row.
  tree->selectionModel()->setCurrentIndex(tree->indexAt(pointer), QItemSelectionModel::ClearAndSelect);
  // Making a row current is what changes the current folder and the name box.
  EXPECT_EQ(current_folder(), kifu / "Zen");
  EXPECT_EQ(text("Text_sjk"), "zen");
  // Converting now writes zen.orf3 beside Zen, from Zen's one file.
  control<QPushButton>("Command_zhwsjk")->click();
  EXPECT_EQ(read_collection_names(kifu / "zen.orf3"), (std::vector<std::string>{"z.sgf"}));
  EXPECT_EQ(tree->currentIndex().data().toString().toStdString(), "Zen");

  // Opening a folder shows what is in it now.
  tree->collapse(tree->currentIndex().parent());
  // Collapsing and expanding the parent reads its folders again, now with the new ones and without
  // Gone.
  tree->expand(tree->currentIndex().parent());
  EXPECT_EQ(rows_below(tree, pro.parent()), (std::vector<std::string>{"Aa", "Ab", "Ac", "Pro", "Zen"}));
}

}  // namespace
}  // namespace orv
