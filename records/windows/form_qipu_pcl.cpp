/*
 * Builds a fixed-size window laid out in twips, then starts rename or collection walks over a
 * folder tree and shows their progress. The constructor places every control with its object name
 * before applying captions, then fills the drive list and opens the current folder. Both start
 * buttons check their input first and then hand a walk to run_walk. run_walk resets batch_, locks
 * the start controls and passes the walk a pair of display callbacks. An Unlock guard restores the
 * controls and the folder when the walk returns. batch_.batch_stop_flag is the only stop signal:
 * the stop button and closing the window set it.
 */
#include "records/windows/form_qipu_pcl.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <optional>

#include "common/caption_table.h"
#include "common/current_folder.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/services.h"
#include "common/windows/fixed_window.h"
#include "common/windows/window_captions.h"
#include "records/collection_database.h"
#include "records/sgf_folder.h"
#include "records/windows/folder_lists.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

// The window shows its captions as they stand, whatever the interface language.
constexpr CaptionRow kCaptionRows[] = {
    {"Form_qipu_pcl", "Form_qipu_pcl", "翎川棋谱批处理", "翎川棋谱批处理"},
    {"Form_qipu_pcl", "Command_st", "开始", "开始"},
    {"Form_qipu_pcl", "Command_end", "结束", "结束"},
    {"Form_qipu_pcl", "Frame_mod", "文件名称处理", "文件名称处理"},
    {"Form_qipu_pcl", "Option_hmzj", "后面增加", "后面增加"},
    {"Form_qipu_pcl", "Option_hmqc", "后面切除", "后面切除"},
    {"Form_qipu_pcl", "Option_qmzj", "前面增加", "前面增加"},
    {"Form_qipu_pcl", "Option_qmsc", "前面删除", "前面删除"},
    {"Form_qipu_pcl", "Option_szph", "数字排号", "数字排号"},
    {"Form_qipu_pcl", "Option1", "修改后缀", "修改后缀"},
    {"Form_qipu_pcl", "Command1", "转orf3数据库格式", "转orf3数据库格式"},
};
// A namespace-scope object, so the rows are registered during static initialization, before any
// window is built.
const CaptionRegistration kCaptions{kCaptionRows};

// The outer size handed to make_fixed_window; every place call below also takes twips, as left,
// top, width, height.
constexpr int kWindowWidth = 7515;  // twips
constexpr int kWindowHeight = 8355;

// Conversions between the std::string text of the batch code and QString; fromStdString and
// toStdString both read and write UTF-8.
QString q(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string s(const QString& text) { return text.toStdString(); }

}  // namespace

// Layout and object names come before apply_captions, so every control already exists when its
// caption is applied; only the steps that touch the icon, the drives and the folders run inside
// run_guarded.
Form_qipu_pcl::Form_qipu_pcl(QWidget* main_window) : QWidget(main_window, Qt::Window) {
  setObjectName("Form_qipu_pcl");
  make_fixed_window(this, kWindowWidth, kWindowHeight);
  build_controls();
  apply_captions(this, interface_language());
  run_guarded([this, main_window] {
    take_icon_of(this, main_window);
    lists_->fill_drive_list();
    set_dir_folder(current_folder());
  });
}

Form_qipu_pcl* Form_qipu_pcl::show_form(QWidget* main_window) {
  // QPointer turns null if the window is ever deleted, so a later call never reaches a dead
  // widget.
  static QPointer<Form_qipu_pcl> loaded;
  return show_loaded_form(loaded, main_window);
}

void Form_qipu_pcl::build_controls() {
  const auto place = place_in_twips;
  Frame_zdzh_ = new QGroupBox(this);
  place(Frame_zdzh_, "Frame_zdzh", 240, 120, 4335, 6855);
  // The three folder lists live inside Frame_zdzh_, so their coordinates below are relative to
  // that group box; a change of folder calls back into Dir1_Change.
  lists_ = new FolderLists(this, Frame_zdzh_, [this] { Dir1_Change(); });
  place(lists_->Drive1(), "Drive1", 120, 480, 3975, 300);
  place(lists_->Dir1(), "Dir1", 120, 960, 3975, 2190);
  place(lists_->File1(), "File1", 120, 3480, 3975, 1890);
  Text_fname_ = new QLineEdit(Frame_zdzh_);
  place(Text_fname_, "Text_fname", 120, 5640, 4095, 375);
  Command_st_ = new QPushButton(Frame_zdzh_);
  place(Command_st_, "Command_st", 240, 6240, 615, 375);
  on_click(Command_st_, [this] { Command_st_Click(); });
  Command_end_ = new QPushButton(Frame_zdzh_);
  place(Command_end_, "Command_end", 840, 6240, 615, 375);
  on_click(Command_end_, [this] { Command_end_Click(); });

  Frame_mod_ = new QGroupBox(this);
  place(Frame_mod_, "Frame_mod", 4680, 120, 2655, 4335);
  const auto option = [this, place](const char* name, int top, int width, int height) {
    auto* button = new QRadioButton(Frame_mod_);
    place(button, name, 120, top, width, height);
    return button;
  };
  // The window starts with no rule chosen.
  Option_hmzj_ = option("Option_hmzj", 360, 1935, 255);
  Option_hmqc_ = option("Option_hmqc", 720, 1695, 375);
  Option_qmzj_ = option("Option_qmzj", 1200, 1335, 375);
  Option_qmsc_ = option("Option_qmsc", 1680, 1215, 255);
  Option_szph_ = option("Option_szph", 2040, 1575, 180);
  Option1_ = option("Option1", 2520, 1455, 255);
  Text_ffff_ = new QLineEdit(Frame_mod_);
  place(Text_ffff_, "Text_ffff", 240, 3720, 1935, 375);
  // The starting rule text; rule_text_refusal checks whatever the box holds when 开始 is clicked.
  Text_ffff_->setText(q(kDefaultRuleText));

  Command1_ = new QPushButton(this);
  place(Command1_, "Command1", 4800, 4680, 1935, 375);
  on_click(Command1_, [this] { Command1_Click(); });
  Text_sjk_ = new QLineEdit(this);
  place(Text_sjk_, "Text_sjk", 4800, 6600, 2535, 375);
  Text_yy_ = new QLineEdit(this);
  place(Text_yy_, "Text_yy", 240, 7200, 7095, 495);
}

void Form_qipu_pcl::set_dir_folder(const fs::path& folder) { lists_->set_dir_folder(folder); }

const fs::path& Form_qipu_pcl::dir_folder() const { return lists_->dir_folder(); }

// When the folder cannot be made current, both name boxes keep their old text.
void Form_qipu_pcl::Dir1_Change() {
  if (!lists_->make_folder_current()) return;
  const FolderBoxes boxes = folder_boxes(lists_->dir_folder());
  Text_sjk_->setText(q(boxes.name));
  Text_yy_->setText(q(boxes.parent));
}

void Form_qipu_pcl::Drive1_Change() { lists_->Drive1_Change(); }

// Radio buttons that share Frame_mod_ as parent are auto-exclusive, so at most one is checked; the
// first checked one in this list wins, and none gives RenameRule::none.
RenameRule Form_qipu_pcl::chosen_rule() const {
  const std::pair<QRadioButton*, RenameRule> options[] = {
      {Option_hmzj_, RenameRule::Option_hmzj}, {Option_hmqc_, RenameRule::Option_hmqc},
      {Option_qmzj_, RenameRule::Option_qmzj}, {Option_qmsc_, RenameRule::Option_qmsc},
      {Option_szph_, RenameRule::Option_szph}, {Option1_, RenameRule::Option1},
  };
  for (const auto& [button, rule] : options)
    if (button->isChecked()) return rule;
  return RenameRule::none;
}

void Form_qipu_pcl::lock_for_run(bool locked) {
  running_ = locked;
  // Command_end_ stays enabled, so a running walk can still be stopped.
  for (QWidget* control : {static_cast<QWidget*>(Command_st_), static_cast<QWidget*>(Command1_),
                           static_cast<QWidget*>(lists_->Drive1()), static_cast<QWidget*>(lists_->Dir1())})
    control->setEnabled(!locked);
}

void Form_qipu_pcl::run_walk(QLineEdit* progress_box, const std::function<void(const BatchDisplay&)>& walk) {
  // Window events run during a walk: a second start then would walk the same tree again.
  if (running_) return;
  set_current_folder(lists_->dir_folder());
  // The reset also clears a stop flag left by an earlier stop or close.
  batch_ = BatchRun{};
  batch_.batch_start_folder = lists_->dir_folder();
  // The walk is told the start folder through batch_start_folder; passing follows each folder the
  // walk reports.
  fs::path passing = batch_.batch_start_folder;  // after a stop: the folder where it was noticed
  const BatchDisplay display{[this, &passing](const fs::path& folder) {
                               passing = folder;
                               lists_->show_passing_folder(folder);
                             },
                             [progress_box](const std::string& line) {
                               progress_box->setText(q(line));
                               // repaint paints the box at once, so the line shows while the walk
                               // is still running.
                               progress_box->repaint();
                             }};
  lock_for_run(true);
  // The destructor also runs when walk throws, so the controls are never left locked; it is
  // declared after passing and so is destroyed before the path it refers to.
  struct Unlock {
    Form_qipu_pcl* window;
    const fs::path& passing;
    ~Unlock() {
      window->lock_for_run(false);
      // A complete walk ends where it started, so that the next run walks the same tree; a
      // run that stopped early (the stop button, the collection limit, a failed rename)
      // leaves the folder list, the current folder and the name boxes at the folder where
      // it stopped.
      const BatchRun& run = window->batch_;
      window->lists_->set_dir_folder(run.batch_stop_flag != 0 ? passing : run.batch_start_folder);
    }
  } unlock{this, passing};
  walk(display);
}

void Form_qipu_pcl::Command_st_Click() {
  const std::string text = s(Text_ffff_->text());
  // A refused rule text shows its reason and starts nothing, so neither the controls nor the
  // current folder change.
  if (const std::optional<std::string> refusal = rule_text_refusal(text))
    return show_message(*refusal, MessageIcon::error);
  const RenameRule rule = chosen_rule();
  // The lambda captures rule and text by reference, which is sound because run_walk calls it
  // before returning.
  run_walk(Text_fname_, [&](const BatchDisplay& display) { rename_sgf_tree(batch_, rule, text, display); });
}

void Form_qipu_pcl::Command1_Click() {
  // The target is the one the boxes name now: the walk that follows only shows folders.
  const std::optional<fs::path> target = collection_target(s(Text_yy_->text()), s(Text_sjk_->text()));
  if (!target) return show_message(kNoCollectionNameMessage);
  run_walk(Text_sjk_, [&](const BatchDisplay& display) { collect_sgf_tree(batch_, *target, display); });
}

void Form_qipu_pcl::closeEvent(QCloseEvent* event) {
  // When no walk is running, the flag stays set until the next run_walk resets batch_.
  batch_.batch_stop_flag = 1;  // a running walk ends; the window stays loaded
  event->accept();
}

}  // namespace orv
