/*
 * Builds the record import window and connects it to record opening. build_controls creates the
 * file-kind options, the corner-switch list, the hidden joseki box and its counter, and the 打开
 * button. Form_Load then sets the captions and restores the remembered corner switch. One window
 * is kept alive across calls. Each show_loaded call sets whether the joseki box is shown and
 * ticked. Command_OPEN_Click asks for a file of the chosen kind, opens it into the main window
 * with the current options and closes the window only when the open succeeds.
 */
#include "study/windows/form_open_sgf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/caption_table.h"
#include "common/current_folder.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/services.h"
#include "common/windows/fixed_window.h"
#include "common/windows/window_captions.h"
#include "study/study_state.h"

namespace orv {
namespace {

// The frame, the kinds and the joseki box read the same in both languages.
constexpr CaptionRow kCaptionRows[] = {
    {"Form_open_sgf", "Form_open_sgf", "打开棋谱", "Open kifu"},
    {"Form_open_sgf", "Label_mbj", "目标角转换", "Corner switch"},
    {"Form_open_sgf", "Command_OPEN", "打开", "Open"},
    {"Form_open_sgf", "Frame_kifu", "kifu type", "kifu type"},
    {"Form_open_sgf", "Option_sgf", "sgf", "sgf"},
    {"Form_open_sgf", "Option_orv", "orv", "orv"},
    {"Form_open_sgf", "Option_orf3", "orf3", "orf3"},
    {"Form_open_sgf", "Option_all", "All", "All"},
    {"Form_open_sgf", "Check_auto_to_joseki", "自动添加到定式库", "自动添加到定式库"},
};
const CaptionRegistration kCaptions{kCaptionRows};

constexpr int kWindowWidth = 4845;  // twips
constexpr int kWindowHeight = 2880;

// The QPointer goes null once a closed window is deleted, so the next show builds a new one.
QPointer<Form_open_sgf>& loaded_window() {
  static QPointer<Form_open_sgf> window;
  return window;
}

}  // namespace

Form_open_sgf::Form_open_sgf(RecordOpenWindow& main, QWidget* main_window)
    : QWidget(main_window, Qt::Window), main_(main) {
  setObjectName("Form_open_sgf");
  setAttribute(Qt::WA_DeleteOnClose);
  take_icon_of(this, main_window);
  // The controls must exist before the window is sized and before Form_Load fills the list and
  // sets the captions.
  build_controls();
  make_fixed_window(this, kWindowWidth, kWindowHeight);
  run_guarded([this] { Form_Load(); });
}

Form_open_sgf* Form_open_sgf::menu_open_kifu(QWidget* main_window, RecordOpenWindow& main) {
  return show_loaded(main_window, main, false);
}

Form_open_sgf* Form_open_sgf::open_for_joseki(QWidget* main_window, RecordOpenWindow& main) {
  return show_loaded(main_window, main, true);
}

Form_open_sgf* Form_open_sgf::show_loaded(QWidget* main_window, RecordOpenWindow& main, bool joseki) {
  QPointer<Form_open_sgf>& window = loaded_window();
  if (!window) window = new Form_open_sgf(main, main_window);
  // Each showing resets the box, so a tick left by the joseki path never carries over to a menu
  // open.
  window->Check_auto_to_joseki_->setChecked(joseki);
  window->Check_auto_to_joseki_->setVisible(joseki);
  window->Text_add_->setVisible(joseki);
  bring_to_front(window);
  return window;
}

Form_open_sgf* Form_open_sgf::loaded() { return loaded_window(); }

void Form_open_sgf::build_controls() {
  const auto place = place_in_twips;
  Frame_kifu_ = new QGroupBox(this);
  place(Frame_kifu_, "Frame_kifu", 240, 240, 4455, 1095);
  Option_sgf_ = new QRadioButton(Frame_kifu_);
  place(Option_sgf_, "Option_sgf", 240, 360, 855, 375);
  Option_orv_ = new QRadioButton(Frame_kifu_);
  place(Option_orv_, "Option_orv", 960, 360, 855, 375);
  Option_orf3_ = new QRadioButton(Frame_kifu_);
  place(Option_orf3_, "Option_orf3", 1800, 360, 975, 375);
  Option_all_ = new QRadioButton(Frame_kifu_);
  place(Option_all_, "Option_all", 2760, 360, 1095, 375);
  // With no other kind chosen, selected_kind falls back to All.
  Option_all_->setChecked(true);

  Label_mbj_ = new QLabel(this);
  place(Label_mbj_, "Label_mbj", 240, 1560, 1095, 495);
  Label_mbj_->setWordWrap(true);  // "Corner switch" takes two lines of the label
  Combo_mbj_ = new QComboBox(this);
  place(Combo_mbj_, "Combo_mbj", 1320, 1560, 975, 300);
  // The list only reports its change; Combo_mbj_Click reads the index itself.
  connect(Combo_mbj_, &QComboBox::currentIndexChanged, this, [this] { run_guarded([this] { Combo_mbj_Click(); }); });

  // The joseki import's node counter; shown only by the joseki designer.
  Text_add_ = new QLineEdit(QStringLiteral("0"), this);
  place(Text_add_, "Text_add", 3240, 1560, 1095, 375);
  Text_add_->hide();

  Command_OPEN_ = new QPushButton(this);
  place(Command_OPEN_, "Command_OPEN", 1440, 2280, 1095, 375);
  connect(Command_OPEN_, &QPushButton::clicked, this, [this] { run_guarded([this] { Command_OPEN_Click(); }); });

  Check_auto_to_joseki_ = new QCheckBox(this);
  place(Check_auto_to_joseki_, "Check_auto_to_joseki", 2760, 2280, 1935, 375);
  Check_auto_to_joseki_->hide();
}

void Form_open_sgf::Form_Load() {
  apply_captions(this, interface_language());
  // Without the blocker, clear and the first addItem would raise currentIndexChanged, and
  // Combo_mbj_Click would overwrite the remembered choice with 1 before it could be read.
  const QSignalBlocker quiet(Combo_mbj_);
  Combo_mbj_->clear();
  for (int item = 1; item <= 8; ++item) Combo_mbj_->addItem(QString::number(item));
  std::int16_t& remembered = study_state().remembered_corner_switch;
  // A remembered value outside 1..8 is reset to 1 and stored back: 0 or 9 becomes 1 and selects
  // index 0.
  if (remembered < 1 || remembered > 8) remembered = 1;
  corner_switch_ = remembered;
  // Items are "1".."8", so switch n sits at index n − 1.
  Combo_mbj_->setCurrentIndex(corner_switch_ - 1);
}

void Form_open_sgf::Combo_mbj_Click() {
  // An emptied list reports index −1; that case is ignored.
  if (Combo_mbj_->currentIndex() < 0) return;
  // Index 2 gives switch 3, which is also remembered for the next load.
  corner_switch_ = Combo_mbj_->currentIndex() + 1;
  study_state().remembered_corner_switch = static_cast<std::int16_t>(corner_switch_);
}

KifuType Form_open_sgf::selected_kind() const {
  // The options are tested in this order; with none of the first three checked, the result is All.
  if (Option_sgf_->isChecked()) return KifuType::sgf;
  if (Option_orv_->isChecked()) return KifuType::orv;
  if (Option_orf3_->isChecked()) return KifuType::orf3;
  return KifuType::all;
}

void Form_open_sgf::Command_OPEN_Click() {
  FileDialogRequest request = kifu_dialog_request(selected_kind());
  request.start_folder = current_folder().string();
  const std::optional<std::string> chosen = services().file_dialogs->open_file(request);
  // A cancelled dialog or an empty path leaves the window open and nothing changes.
  if (!chosen || chosen->empty()) return;

  SgfOpenOptions options;
  options.corner_switch = corner_switch_;
  // Only a box the user can see and has ticked sends the lines into the joseki tree.
  options.joseki_import = Check_auto_to_joseki_->isVisible() && Check_auto_to_joseki_->isChecked();
  // Lets the open report its running node count into the counter field, whether or not the field
  // is shown.
  options.Text_add = [this](const std::string& count) {
    Text_add_->setText(QString::fromStdString(count));
  };
  // Any other outcome keeps the window open for another try.
  if (open_record_file(*chosen, options, main_) == RecordOpenOutcome::opened) close();
}

}  // namespace orv
