#pragma once
// The folder window Form_open_dir ("翎川围棋打开文件目录"): a folder of SGF records chosen
// through a volume list (the mounted volumes, "/" and the home folder), a folder list
// (folders only) and the folder's file list; 打开 lists the folder's .sgf files into the
// main window's list grid, 转数据库 converts them into one collection database named by the
// two boxes below the lists. The folder chosen becomes the program's current folder
// (common/current_folder.h). Every control carries its layout name as its object name.

#include <QPointer>
#include <QWidget>
#include <filesystem>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace orv {

class CollectionGrid;
class FolderLists;

inline constexpr const char* kSelectSgfTitle = "Select SGF. 请选择你要打开的棋谱";

class Form_open_dir : public QWidget {
  Q_OBJECT

 public:
  // `grid` is the main window's list grid, which 打开 fills; it must outlive the window.
  Form_open_dir(CollectionGrid& grid, QWidget* main_window = nullptr);

  // Shows the window, loading it when it is not loaded (it stays loaded until closed).
  static Form_open_dir* show_form(QWidget* main_window, CollectionGrid& grid);

  // 打开: lists the current folder's .sgf files into the collection lists and the grid.
  void Command_OPEN_Click();
  // The button "open_orf3_dir" does nothing.
  void Command_open_orf3_dir_Click() {}
  // 转数据库: converts the current folder's .sgf files into a collection; progress in Text_sjk.
  void Command_zhwsjk_Click();
  // Moves the folder list to the folder of a file chosen in a file dialog.
  void open_dir();

  // The folder list's folder becomes the current folder: the file list shows it, Text_sjk
  // its lower-cased name and Text_YY the path of its parent.
  void Dir1_Change();
  // The volume list's choice: the folder list goes to its root.
  void Drive1_Change();

  // Points the folder list at a folder; the folder change runs when it is another folder,
  // else the file list is read again.
  void set_dir_folder(const std::filesystem::path& folder);
  const std::filesystem::path& dir_folder() const;

 private:
  void build_controls();

  CollectionGrid& grid_;

  QGroupBox* Frame_zdzh_ = nullptr;
  FolderLists* lists_ = nullptr;
  QPushButton* Command_open_ = nullptr;
  QLineEdit* Text_YY_ = nullptr;
  QLineEdit* Text_sjk_ = nullptr;
  QPushButton* Command_open_orf3_dir_ = nullptr;
  QPushButton* Command_zhwsjk_ = nullptr;
};

}  // namespace orv
