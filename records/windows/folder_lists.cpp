#include "records/windows/folder_lists.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QListWidget>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <system_error>

#include "board/file_helpers.h"
#include "common/current_folder.h"
#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "records/sgf_folder.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

// Longer than the folder model's delay before it sorts rows that came in.
constexpr std::chrono::milliseconds kSortSettleTime{300};

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// A folder path without a trailing separator (the root stays "/").
fs::path plain_folder(const fs::path& folder) {
  fs::path p = folder.lexically_normal();
  if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
  return p;
}

}  // namespace

void show_device_unavailable() { show_message(kDeviceUnavailableMessage, MessageIcon::error); }

FolderBoxes folder_boxes(const fs::path& folder) {
  // The name box gets the folder's own name, lower-cased; the folder box keeps the parent's
  // real spelling, since the file system tells names apart by case.
  const fs::path plain = plain_folder(folder);
  const bool root = plain == plain.root_path();
  FolderBoxes boxes;
  boxes.name = dir_name(path_text(plain) + (root ? "" : "/"));
  boxes.parent = path_text(root ? plain : plain.parent_path());
  if (boxes.parent.empty() || boxes.parent.back() != '/') boxes.parent += '/';
  return boxes;
}

FolderLists::FolderLists(QWidget* window, QWidget* frame, std::function<void()> changed)
    : QObject(window), changed_(std::move(changed)) {
  Drive1_ = new QComboBox(frame);
  connect(Drive1_, &QComboBox::activated, this, [this] { run_guarded([this] { Drive1_Change(); }); });

  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders_->setRootPath(QStringLiteral("/"));
  Dir1_ = new QTreeView(frame);
  Dir1_->setModel(folders_);
  Dir1_->setHeaderHidden(true);
  for (int column = 1; column < folders_->columnCount(); ++column) Dir1_->hideColumn(column);
  connect(Dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (changing_folder_ || !current.isValid()) return;
            dir_folder_ = plain_folder(text_path(folders_->filePath(current).toStdString()));
            run_guarded(changed_);
          });

  // The model reads folders in the background and sorts new rows a little later, which
  // leaves the view where it was: once a folder on the way to the list's folder has come in,
  // the list is pointed at its folder again after the sort, so that it opens and shows it
  // (unless a walk has moved it on meanwhile).
  connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    const std::string folder = path_text(dir_folder_);
    const std::string above = loaded.toStdString();
    if (dir_folder_.empty() || folder.compare(0, above.size(), above) != 0) return;
    QTimer::singleShot(kSortSettleTime, this, [this] {
      if (plain_folder(text_path(folders_->filePath(Dir1_->currentIndex()).toStdString())) == dir_folder_)
        point_folder_list(dir_folder_);
    });
  });

  File1_ = new QListWidget(frame);
  File1_->setUniformItemSizes(true);
}

void FolderLists::fill_drive_list() {
  QStringList roots = {QStringLiteral("/"), QDir::homePath()};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) roots << volume.rootPath();
  roots.removeDuplicates();
  Drive1_->clear();
  for (const QString& root : roots) Drive1_->addItem(root, root);
  const int here = Drive1_->findData(QStorageInfo(q(path_text(current_folder()))).rootPath());
  if (here >= 0) Drive1_->setCurrentIndex(here);
}

void FolderLists::refresh_file_list(const fs::path& folder) {
  QStringList names;
  for (const std::string& name : folder_file_names(folder)) names << q(name);
  File1_->clear();
  File1_->addItems(names);
}

void FolderLists::point_folder_list(const fs::path& folder) {
  changing_folder_ = true;
  const QModelIndex index = folders_->index(q(path_text(folder)));
  for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) Dir1_->expand(above);
  Dir1_->setCurrentIndex(index);
  Dir1_->scrollTo(index);
  changing_folder_ = false;
}

void FolderLists::set_dir_folder(const fs::path& folder) {
  const fs::path wanted = plain_folder(folder);
  if (wanted == dir_folder_) {
    point_folder_list(wanted);  // a walk may have moved the list on
    try {
      refresh_file_list(dir_folder_);
    } catch (const fs::filesystem_error&) {
      show_device_unavailable();
    }
    return;
  }
  dir_folder_ = wanted;
  point_folder_list(wanted);
  changed_();
}

bool FolderLists::make_folder_current() {
  std::error_code ec;
  if (!fs::is_directory(dir_folder_, ec)) {
    show_device_unavailable();
    return false;
  }
  set_current_folder(dir_folder_);
  try {
    refresh_file_list(dir_folder_);
  } catch (const fs::filesystem_error&) {
    show_device_unavailable();
    return false;
  }
  return true;
}

void FolderLists::Drive1_Change() {
  const fs::path root = text_path(Drive1_->currentData().toString().toStdString());
  std::error_code ec;
  if (root.empty() || !fs::is_directory(root, ec)) return show_device_unavailable();
  set_dir_folder(root);
}

void FolderLists::show_passing_folder(const fs::path& folder) {
  point_folder_list(plain_folder(folder));
  try {
    refresh_file_list(folder);
  } catch (const fs::filesystem_error&) {
    File1_->clear();  // the walk reports the folder itself
  }
}

}  // namespace orv
