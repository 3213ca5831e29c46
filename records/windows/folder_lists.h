#pragma once
// The drive, folder and file lists of the folder window and the batch window: a volume list
// (the mounted volumes, "/" and the home folder), a folder list (folders only) and the file
// list of the folder it shows. A change of the folder list's folder runs the window's own
// change handler, which makes the folder the program's current folder
// (common/current_folder.h) through make_folder_current.

#include <QObject>
#include <filesystem>
#include <functional>
#include <string>

class QComboBox;
class QListWidget;
class QTreeView;
class QWidget;

namespace orv {

class FolderTreeModel;

inline constexpr const char* kDeviceUnavailableMessage = "此设备目前不可用！";

class FolderLists : public QObject {
 public:
  // Makes the three lists inside `frame` (the window places them); `changed` is the window's
  // folder change handler.
  FolderLists(QWidget* window, QWidget* frame, std::function<void()> changed);

  QComboBox* Drive1() const { return Drive1_; }
  QTreeView* Dir1() const { return Dir1_; }
  QListWidget* File1() const { return File1_; }

  // The volumes, with the one of the current folder chosen.
  void fill_drive_list();

  // Points the folder list at a folder; the change handler runs when it is another folder,
  // else the file list is read again.
  void set_dir_folder(const std::filesystem::path& folder);
  const std::filesystem::path& dir_folder() const { return dir_folder_; }

  // The change handler's common part: the folder list's folder becomes the current folder
  // and the file list shows it. False after "此设备目前不可用！" when it cannot be read.
  bool make_folder_current();

  // The volume list's choice: the folder list goes to its root.
  void Drive1_Change();

  // Shows a folder in the folder and file lists and nothing else: a walk passing through.
  void show_passing_folder(const std::filesystem::path& folder);

 private:
  void point_folder_list(const std::filesystem::path& folder);
  void refresh_file_list(const std::filesystem::path& folder);

  std::function<void()> changed_;
  std::filesystem::path dir_folder_;
  bool changing_folder_ = false;
  QComboBox* Drive1_ = nullptr;
  QTreeView* Dir1_ = nullptr;
  FolderTreeModel* folders_ = nullptr;
  QListWidget* File1_ = nullptr;
};

// The texts of the name box and the folder box for a folder: its own name, lower-cased, and
// its parent's path as the file system spells it, ending in "/" (the root: "" and "/").
struct FolderBoxes {
  std::string name;
  std::string parent;
};
FolderBoxes folder_boxes(const std::filesystem::path& folder);

void show_device_unavailable();

}  // namespace orv
