#include "records/windows/folder_lists.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QStandardItemModel>
#include <QStorageInfo>
#include <QTreeView>
#include <system_error>
#include <unordered_set>

#include "board/file_helpers.h"
#include "common/current_folder.h"
#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "records/sgf_folder.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// A folder path without a trailing separator (the root stays "/").
fs::path plain_folder(const fs::path& folder) {
  fs::path p = folder.lexically_normal();
  if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
  return p;
}

}  // namespace

// The folder tree. A folder's subfolders are read when the user opens it (or a folder is
// chosen through it), at once and in the window's own thread, and at no other time: a
// tree that followed the file system by itself would move its rows under the pointer
// whenever a folder came or went, and a click meant for one folder would choose its
// neighbour. Each item holds its folder's path; the root item is "/".
class FolderTreeModel final : public QStandardItemModel {
 public:
  explicit FolderTreeModel(QObject* parent) : QStandardItemModel(parent) {
    auto* root = new QStandardItem(QStringLiteral("/"));
    root->setData(QStringLiteral("/"), kPath);
    root->setEditable(false);
    appendRow(root);
  }

  fs::path path_of(const QModelIndex& index) const { return text_path(index.data(kPath).toString().toStdString()); }

  // The item of a folder, its ancestors read on the way; invalid where a folder on the way
  // is not there. A level is read again only where the folder asked for is missing from it.
  QModelIndex index_of(const fs::path& folder) {
    QStandardItem* item = this->item(0);
    for (const fs::path& part : folder.relative_path()) {
      if (part.empty()) continue;
      read(item, false);
      QStandardItem* child = child_named(item, part);
      if (!child) {
        read(item, true);
        child = child_named(item, part);
      }
      if (!child) return {};
      item = child;
    }
    return item->index();
  }

  // Reads the item's folder again: its subfolders that are gone are removed and those that
  // came are put in their place, the others keep their rows and what is open below them.
  // A folder read just now, as the view opened it, is not read a second time.
  void reread(const QModelIndex& index) {
    QStandardItem* item = itemFromIndex(index);
    if (!item) return;
    if (item->data(kFresh).toBool()) return item->setData(false, kFresh);
    read(item, true);
  }

  bool hasChildren(const QModelIndex& parent) const override {
    const QStandardItem* item = itemFromIndex(parent);
    return (item && !item->data(kRead).toBool()) || QStandardItemModel::hasChildren(parent);
  }
  bool canFetchMore(const QModelIndex& parent) const override {
    const QStandardItem* item = itemFromIndex(parent);
    return item && !item->data(kRead).toBool();
  }
  void fetchMore(const QModelIndex& parent) override {
    if (QStandardItem* item = itemFromIndex(parent)) {
      read(item, false);
      item->setData(true, kFresh);
    }
  }

 private:
  static constexpr int kPath = Qt::UserRole + 1;
  static constexpr int kRead = Qt::UserRole + 2;
  static constexpr int kFresh = Qt::UserRole + 3;  // read by fetchMore, the view about to open it

  static QStandardItem* child_named(QStandardItem* item, const fs::path& name) {
    const QString wanted = q(path_text(name));
    for (int row = 0; row < item->rowCount(); ++row)
      if (item->child(row)->text() == wanted) return item->child(row);
    return nullptr;
  }

  // Reads the subfolders of the item's folder unless they were read and `again` is false.
  // A folder that cannot be read shows none.
  void read(QStandardItem* item, bool again) {
    if (item->data(kRead).toBool() && !again) return;
    item->setData(true, kRead);
    const fs::path folder = text_path(item->data(kPath).toString().toStdString());
    std::vector<std::string> names;
    try {
      names = folder_subfolder_names(folder);
    } catch (const fs::filesystem_error&) {
      names.clear();
    }
    const std::unordered_set<std::string> present(names.begin(), names.end());
    const auto gone = [&](int row) { return !present.contains(item->child(row)->text().toStdString()); };
    int row = 0;
    for (const std::string& name : names) {
      const QString text = q(name);
      // The rows are in the order of the names: drop the rows of folders that are gone,
      // keep the one of this name, or put a new one in.
      while (row < item->rowCount() && gone(row)) item->removeRow(row);
      if (row < item->rowCount() && item->child(row)->text() == text) {
        ++row;
        continue;
      }
      auto* child = new QStandardItem(text);
      child->setData(q(path_text(folder / text_path(name))), kPath);
      child->setEditable(false);
      item->insertRow(row++, child);
    }
    if (row < item->rowCount()) item->removeRows(row, item->rowCount() - row);
  }
};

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

  folders_ = new FolderTreeModel(this);
  Dir1_ = new QTreeView(frame);
  Dir1_->setModel(folders_);
  Dir1_->setHeaderHidden(true);
  Dir1_->setUniformRowHeights(true);
  connect(Dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (changing_folder_ || !current.isValid()) return;
            dir_folder_ = plain_folder(folders_->path_of(current));
            run_guarded(changed_);
          });
  // Opening a folder is the user's request to see what is in it now.
  connect(Dir1_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    if (!changing_folder_) folders_->reread(index);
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
  const QModelIndex index = folders_->index_of(folder);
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
