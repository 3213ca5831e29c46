#include "records/windows/form_open_dir.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <cmath>
#include <system_error>

#include "board/file_helpers.h"
#include "common/caption_table.h"
#include "common/current_folder.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "common/windows/fixed_window.h"
#include "common/windows/window_captions.h"
#include "records/sgf_folder.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

// The window shows its captions as they stand, whatever the interface language.
constexpr CaptionRow kCaptionRows[] = {
    {"Form_open_dir", "Form_open_dir", "翎川围棋打开文件目录", "翎川围棋打开文件目录"},
    {"Form_open_dir", "Command_open", "打开", "打开"},
    {"Form_open_dir", "Command_open_orf3_dir", "open_orf3_dir", "open_orf3_dir"},
    {"Form_open_dir", "Command_zhwsjk", "转数据库", "转数据库"},
};
const CaptionRegistration kCaptions{kCaptionRows};

constexpr int kWindowWidth = 9435;  // twips
constexpr int kWindowHeight = 7830;

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string s(const QString& text) { return text.toStdString(); }

// A folder path without a trailing separator (the root stays "/").
fs::path plain_folder(const fs::path& folder) {
  fs::path p = folder.lexically_normal();
  if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
  return p;
}

void show_device_unavailable() { show_message(kDeviceUnavailableMessage, MessageIcon::error); }

template <typename Handler>
void on_click(QPushButton* button, Handler handler) {
  QObject::connect(button, &QPushButton::clicked, button, [handler] { run_guarded(handler); });
}

}  // namespace

Form_open_dir::Form_open_dir(CollectionGrid& grid, QWidget* main_window)
    : QWidget(main_window, Qt::Window), grid_(grid) {
  setObjectName("Form_open_dir");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::WindowMinimizeButtonHint) &
                 ~Qt::WindowMaximizeButtonHint);
  take_icon_of(this, main_window);
  build_controls();
  apply_captions(this, interface_language());
  run_guarded([this] {
    fill_drive_list();
    set_dir_folder(current_folder());
  });
}

Form_open_dir* Form_open_dir::show_form(QWidget* main_window, CollectionGrid& grid) {
  static QPointer<Form_open_dir> loaded;
  if (!loaded) loaded = new Form_open_dir(grid, main_window);
  loaded->show();
  loaded->raise();
  loaded->activateWindow();
  return loaded;
}

void Form_open_dir::build_controls() {
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const auto px = [dpi](int twips) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); };
  const auto place = place_in_twips;
  setFixedSize(px(kWindowWidth), px(kWindowHeight));

  Frame_zdzh_ = new QGroupBox(this);
  place(Frame_zdzh_, "Frame_zdzh", 120, 120, 9015, 5895);

  Drive1_ = new QComboBox(Frame_zdzh_);
  place(Drive1_, "Drive1", 240, 480, 3975, 300);
  connect(Drive1_, &QComboBox::activated, this, [this] { run_guarded([this] { Drive1_Change(); }); });

  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders_->setRootPath(QStringLiteral("/"));
  Dir1_ = new QTreeView(Frame_zdzh_);
  place(Dir1_, "Dir1", 240, 960, 3975, 4710);
  Dir1_->setModel(folders_);
  Dir1_->setHeaderHidden(true);
  for (int column = 1; column < folders_->columnCount(); ++column) Dir1_->hideColumn(column);
  connect(Dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (changing_folder_ || !current.isValid()) return;
            dir_folder_ = plain_folder(text_path(s(folders_->filePath(current))));
            run_guarded([this] { Dir1_Change(); });
          });

  File1_ = new QListWidget(Frame_zdzh_);
  place(File1_, "File1", 4440, 240, 4335, 5310);
  File1_->setUniformItemSizes(true);

  Command_open_ = new QPushButton(this);
  place(Command_open_, "Command_open", 1680, 6240, 975, 375);
  on_click(Command_open_, [this] { Command_OPEN_Click(); });
  Text_YY_ = new QLineEdit(this);
  place(Text_YY_, "Text_YY", 3000, 6240, 6135, 375);
  Text_sjk_ = new QLineEdit(this);
  place(Text_sjk_, "Text_sjk", 360, 6840, 3975, 375);
  Command_open_orf3_dir_ = new QPushButton(this);
  place(Command_open_orf3_dir_, "Command_open_orf3_dir", 4680, 6840, 1815, 375);
  on_click(Command_open_orf3_dir_, [this] { Command_open_orf3_dir_Click(); });
  Command_zhwsjk_ = new QPushButton(this);
  place(Command_zhwsjk_, "Command_zhwsjk", 1560, 7320, 1455, 375);
  on_click(Command_zhwsjk_, [this] { Command_zhwsjk_Click(); });
}

void Form_open_dir::fill_drive_list() {
  QStringList roots = {QStringLiteral("/"), QDir::homePath()};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) roots << volume.rootPath();
  roots.removeDuplicates();
  Drive1_->clear();
  for (const QString& root : roots) Drive1_->addItem(root, root);
  const int here = Drive1_->findData(QStorageInfo(q(path_text(current_folder()))).rootPath());
  if (here >= 0) Drive1_->setCurrentIndex(here);
}

void Form_open_dir::refresh_file_list() {
  QStringList names;
  for (const std::string& name : folder_file_names(dir_folder_)) names << q(name);
  File1_->clear();
  File1_->addItems(names);
}

void Form_open_dir::set_dir_folder(const fs::path& folder) {
  const fs::path wanted = plain_folder(folder);
  if (wanted == dir_folder_) {
    try {
      refresh_file_list();
    } catch (const fs::filesystem_error&) {
      show_device_unavailable();
    }
    return;
  }
  dir_folder_ = wanted;
  changing_folder_ = true;
  const QModelIndex index = folders_->index(q(path_text(wanted)));
  Dir1_->setCurrentIndex(index);
  Dir1_->scrollTo(index);
  changing_folder_ = false;
  Dir1_Change();
}

void Form_open_dir::Dir1_Change() {
  std::error_code ec;
  if (!fs::is_directory(dir_folder_, ec)) return show_device_unavailable();
  set_current_folder(dir_folder_);
  try {
    refresh_file_list();
  } catch (const fs::filesystem_error&) {
    return show_device_unavailable();
  }
  // The name box gets the folder's own name, lower-cased; the folder box keeps the parent's
  // real spelling, since the file system tells names apart by case.
  const bool root = dir_folder_ == dir_folder_.root_path();
  Text_sjk_->setText(q(dir_name(path_text(dir_folder_) + (root ? "" : "/"))));
  std::string parent = path_text(root ? dir_folder_ : dir_folder_.parent_path());
  if (parent.empty() || parent.back() != '/') parent += '/';
  Text_YY_->setText(q(parent));
}

void Form_open_dir::Drive1_Change() {
  const fs::path root = text_path(s(Drive1_->currentData().toString()));
  std::error_code ec;
  if (root.empty() || !fs::is_directory(root, ec)) return show_device_unavailable();
  set_dir_folder(root);
}

void Form_open_dir::Command_OPEN_Click() {
  set_dir_folder(current_folder());
  list_sgf_folder(current_folder(), grid_, interface_language());
}

void Form_open_dir::Command_zhwsjk_Click() {
  set_dir_folder(current_folder());
  convert_sgf_folder(current_folder(), s(Text_YY_->text()), s(Text_sjk_->text()),
                     [this](const std::string& name) {
                       Text_sjk_->setText(q(name));
                       Text_sjk_->repaint();
                     });
}

void Form_open_dir::open_dir() {
  FileDialogRequest request;
  request.title = kSelectSgfTitle;
  request.start_folder = path_text(current_folder());
  request.filter = "SGF棋谱文件|*.sgf";
  request.default_extension = "sgf";
  const std::optional<std::string> chosen = services().file_dialogs->open_file(request);
  if (!chosen) return;
  set_current_folder(text_path(*chosen).parent_path());
  set_dir_folder(current_folder());
}

}  // namespace orv
