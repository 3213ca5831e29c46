/*
 * Builds a fixed-size tool window around FolderLists and hands the chosen folder to the SGF
 * listing and conversion routines. The constructor lays out the controls in twips, applies
 * captions, then fills the volume list and points the folder list at the program's current folder.
 * Each folder change from FolderLists calls Dir1_Change, which makes that folder current and fills
 * the name and parent boxes from folder_boxes. 打开 and 转数据库 first repoint the folder list at the
 * current folder, then pass that folder to list_sgf_folder or convert_sgf_folder. show_form keeps
 * one window through a static QPointer.
 */
#include "records/windows/form_open_dir.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <cmath>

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
#include "records/windows/folder_lists.h"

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

}  // namespace

Form_open_dir::Form_open_dir(CollectionGrid& grid, QWidget* main_window)
    : QWidget(main_window, Qt::Window), grid_(grid) {
  setObjectName("Form_open_dir");
  // Deleted on close, which clears show_form's QPointer so the next call builds a new window.
  setAttribute(Qt::WA_DeleteOnClose);
  // Title bar with close and minimise only; the size is fixed in build_controls.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::WindowMinimizeButtonHint) &
                 ~Qt::WindowMaximizeButtonHint);
  take_icon_of(this, main_window);
  build_controls();
  apply_captions(this, interface_language());
  // The lists are filled only after build_controls has made lists_ and the captions are applied.
  run_guarded([this] {
    lists_->fill_drive_list();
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
  // A non-positive logical DPI falls back to 96. Example at 96 dpi: 9435 × 96 / 1440 ≈ 629 pixels
  // wide and 7830 → 522 high.
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const auto px = [dpi](int twips) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); };
  const auto place = place_in_twips;
  setFixedSize(px(kWindowWidth), px(kWindowHeight));

  Frame_zdzh_ = new QGroupBox(this);
  place(Frame_zdzh_, "Frame_zdzh", 120, 120, 9015, 5895);

  // FolderLists calls Dir1_Change back on each folder change.
  lists_ = new FolderLists(this, Frame_zdzh_, [this] { Dir1_Change(); });
  place(lists_->Drive1(), "Drive1", 240, 480, 3975, 300);
  place(lists_->Dir1(), "Dir1", 240, 960, 3975, 4710);
  place(lists_->File1(), "File1", 4440, 240, 4335, 5310);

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

void Form_open_dir::set_dir_folder(const fs::path& folder) { lists_->set_dir_folder(folder); }

const fs::path& Form_open_dir::dir_folder() const { return lists_->dir_folder(); }

void Form_open_dir::Dir1_Change() {
  // When the folder cannot be made current, the two boxes keep their old text.
  if (!lists_->make_folder_current()) return;
  const FolderBoxes boxes = folder_boxes(lists_->dir_folder());
  Text_sjk_->setText(q(boxes.name));
  Text_YY_->setText(q(boxes.parent));
}

void Form_open_dir::Drive1_Change() { lists_->Drive1_Change(); }

void Form_open_dir::Command_OPEN_Click() {
  // Repoints the folder list at the current folder before listing, so the list and the grid show
  // the same folder.
  set_dir_folder(current_folder());
  list_sgf_folder(current_folder(), grid_, interface_language());
}

void Form_open_dir::Command_zhwsjk_Click() {
  set_dir_folder(current_folder());
  // The callback shows each name as the conversion reaches it; repaint draws at once instead of
  // waiting for the event loop.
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
  // A cancelled dialog changes nothing; otherwise the chosen file's folder becomes current and the
  // folder list follows it.
  if (!chosen) return;
  set_current_folder(text_path(*chosen).parent_path());
  set_dir_folder(current_folder());
}

}  // namespace orv
