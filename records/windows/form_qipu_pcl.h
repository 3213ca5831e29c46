#pragma once
// The batch window Form_qipu_pcl ("翎川棋谱批处理"): from the folder chosen in its folder
// list it walks the whole folder tree below and either renames every .sgf file by the name
// rule chosen (开始) or collects every .sgf file into one collection database named by the
// two boxes at the bottom (转orf3数据库格式); 结束 stops a run. The walk itself is
// records/sgf_batch.h; the window shows the folder being walked and the progress. Every
// control carries its layout name as its object name.

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "records/sgf_batch.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv {

class FolderLists;

class Form_qipu_pcl : public QWidget {
  Q_OBJECT

 public:
  explicit Form_qipu_pcl(QWidget* main_window = nullptr);

  // Shows the window, loading it at its first showing; it stays loaded for the program's run
  // (closing it hides it and stops a run).
  static Form_qipu_pcl* show_form(QWidget* main_window);

  // 开始: the rename run from the folder list's folder.
  void Command_st_Click();
  // 转orf3数据库格式: the collection run into the file the two boxes name when it starts.
  void Command1_Click();
  // 结束: the running walk stops at its next folder or file.
  void Command_end_Click() { batch_.batch_stop_flag = 1; }

  // The folder list's folder becomes the current folder: the file list shows it, Text_sjk
  // its lower-cased name and Text_yy the path of its parent.
  void Dir1_Change();
  void Drive1_Change();
  void set_dir_folder(const std::filesystem::path& folder);
  const std::filesystem::path& dir_folder() const;

  const BatchRun& batch() const { return batch_; }
  bool running() const { return running_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_controls();
  RenameRule chosen_rule() const;
  // A run from the folder list's folder, its progress shown in the box; the start buttons
  // and the folder lists are locked while it runs.
  void run_walk(QLineEdit* progress_box, const std::function<void(const BatchDisplay&)>& walk);
  void lock_for_run(bool locked);

  BatchRun batch_;
  bool running_ = false;

  QGroupBox* Frame_zdzh_ = nullptr;
  FolderLists* lists_ = nullptr;
  QLineEdit* Text_fname_ = nullptr;
  QPushButton* Command_st_ = nullptr;
  QPushButton* Command_end_ = nullptr;
  QGroupBox* Frame_mod_ = nullptr;
  QRadioButton* Option_hmzj_ = nullptr;
  QRadioButton* Option_hmqc_ = nullptr;
  QRadioButton* Option_qmzj_ = nullptr;
  QRadioButton* Option_qmsc_ = nullptr;
  QRadioButton* Option_szph_ = nullptr;
  QRadioButton* Option1_ = nullptr;
  QLineEdit* Text_ffff_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QLineEdit* Text_sjk_ = nullptr;
  QLineEdit* Text_yy_ = nullptr;
};

}  // namespace orv
