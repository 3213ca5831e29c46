/*
 * Shows and edits engine_state's joseki matching sizes and library switches. The three lists write
 * engine_state as soon as the user picks an item. The check boxes reach engine_state only through
 * OK, which also shows a message and closes the window. Default resets the lists and their values
 * but only ticks the boxes. show_form keeps at most one loaded instance in a QPointer, which
 * clears itself when closing deletes the window.
 */
#include "app/windows/form_set_run.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/caption_table.h"
#include "common/windows/fixed_window.h"
#include "common/windows/window_captions.h"
#include "common/interface_language.h"
#include "common/handler_guard.h"
#include "game/main_window_state.h"
#include "engine/candidate_tables.h"

namespace orv {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// The English captions, set when the window loads in English.
constexpr CaptionRow kCaptionRows[] = {
    {"Form_SET_run", "Form_SET_run", "技术设置", "Set(Man to Computer)"},
    {"Form_SET_run", "Command_defalt", "默认设置", "Default"},
    {"Form_SET_run", "Command_ok", "确定", "OK"},
};
const CaptionRegistration kCaptions{kCaptionRows};

// The list position of a match size (first value `lowest`, three values), -1 outside.
int position_of(std::int16_t value, int lowest) {
  const int position = value - lowest;
  return position >= 0 && position <= 2 ? position : -1;
}

}  // namespace

// Controls exist before make_fixed_window and Form_Load, because loading fills them.
Form_SET_run::Form_SET_run(QWidget* main_window) : QWidget(main_window), main_window_(main_window) {
  setObjectName("Form_SET_run");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(u("技术设置"));
  build_controls();
  make_fixed_window(this, 6735, 3645);
  Form_Load();
}

Form_SET_run* Form_SET_run::show_form(QWidget* main_window) {
  static QPointer<Form_SET_run> loaded;
  return show_loaded_form(loaded, main_window);
}

void Form_SET_run::build_controls() {
  auto* grid = new QGridLayout(this);

  auto* Frame_dsmb = new QGroupBox(u("定式模板"), this);
  Frame_dsmb->setObjectName("Frame_dsmb");
  auto* sizes = new QFormLayout(Frame_dsmb);
  // Adds one labelled list to the match-size form and returns the list. The object names match the
  // names used in the layout.
  const auto size_list = [&](const char* label_name, const char* label, const char* combo_name) {
    auto* caption = new QLabel(u(label), Frame_dsmb);
    caption->setObjectName(label_name);
    auto* combo = new QComboBox(Frame_dsmb);
    combo->setObjectName(combo_name);
    sizes->addRow(caption, combo);
    return combo;
  };
  Combo_zdpp_ = size_list("Label_zdpp", "最大匹配", "Combo_zdpp");
  Combo_zxpp_ = size_list("Label_zxpp", "最小匹配", "Combo_zxpp");
  Combo_fjpp_ = size_list("Label_fjpp", "附加匹配", "Combo_fjpp");
  // activated fires only on a user pick, so the setCurrentIndex calls in Form_Load and Default do
  // not write engine_state.
  connect(Combo_zdpp_, &QComboBox::activated, this, [this](int p) { Combo_zdpp_Click(p); });
  connect(Combo_zxpp_, &QComboBox::activated, this, [this](int p) { Combo_zxpp_Click(p); });
  connect(Combo_fjpp_, &QComboBox::activated, this, [this](int p) { Combo_fjpp_Click(p); });

  auto* Frame_renjiduizhan = new QGroupBox(u("人机对战设置使用定式库"), this);
  Frame_renjiduizhan->setObjectName("Frame_renjiduizhan");
  auto* boxes = new QVBoxLayout(Frame_renjiduizhan);
  const auto check = [&](const char* name, const char* caption) {
    auto* box = new QCheckBox(u(caption), Frame_renjiduizhan);
    box->setObjectName(name);
    boxes->addWidget(box);
    return box;
  };
  Check_buju_ = check("Check_buju", "使用布局库");
  Check_banju_ = check("Check_banju", "使用半局库");
  Check_jiao_ = check("Check_jiao", "使用角定式库");
  Check_bian_ = check("Check_bian", "使用边定式库");
  Check_mod_ = check("Check_mod", "使用腹定式库");
  // The opening library box always loads checked and disabled; Form_Load does not read
  // use_opening_library.
  Check_buju_->setChecked(true);
  Check_buju_->setEnabled(false);

  auto* Command_defalt = new QPushButton(u("默认设置"), this);
  Command_defalt->setObjectName("Command_defalt");
  auto* Command_ok = new QPushButton(u("确定"), this);
  Command_ok->setObjectName("Command_ok");
  connect(Command_defalt, &QPushButton::clicked, this, [this] { Command_defalt_Click(); });
  connect(Command_ok, &QPushButton::clicked, this, [this] { Command_ok_Click(); });

  grid->addWidget(Frame_dsmb, 0, 0);
  grid->addWidget(Frame_renjiduizhan, 0, 1);
  grid->addWidget(Command_defalt, 1, 0);
  grid->addWidget(Command_ok, 1, 1);
}

void Form_SET_run::Form_Load() {
  run_guarded([&] {
    take_icon_of(this, main_window_);
    if (interface_language() == 1) apply_captions(this, 1);
    // Items are added in the same order that the Click handlers decode: position p means p+9, p+6
    // or p+1.
    Combo_zdpp_->addItems({"9", "10", "11"});
    Combo_zxpp_->addItems({"6", "7", "8"});
    Combo_fjpp_->addItems({"1", "2", "3"});
    // The lists and boxes show the values in force.
    const EngineState& e = engine_state();
    Combo_zdpp_->setCurrentIndex(position_of(e.joseki_max_match, 9));
    Combo_zxpp_->setCurrentIndex(position_of(e.joseki_min_match, 6));
    Combo_fjpp_->setCurrentIndex(position_of(e.joseki_extra_match, 1));
    Check_banju_->setChecked(switch_on(e.use_half_game_library));
    Check_jiao_->setChecked(switch_on(e.use_corner_joseki));
    Check_bian_->setChecked(switch_on(e.use_side_patterns));
    Check_mod_->setChecked(switch_on(e.use_centre_patterns));
  });
}

void Form_SET_run::Combo_zdpp_Click(int position) {
  // Position 2 stores 11, the last list item.
  run_guarded([&] { engine_state().joseki_max_match = static_cast<std::int16_t>(position + 9); });
}

void Form_SET_run::Combo_zxpp_Click(int position) {
  run_guarded([&] { engine_state().joseki_min_match = static_cast<std::int16_t>(position + 6); });
}

void Form_SET_run::Combo_fjpp_Click(int position) {
  run_guarded([&] { engine_state().joseki_extra_match = static_cast<std::int16_t>(position + 1); });
}

void Form_SET_run::Command_defalt_Click() {
  run_guarded([&] {
    // Index 1 is the middle item of each list ("10", "7", "2"), the same values written to
    // engine_state just below. The state is set directly because setCurrentIndex does not trigger
    // the Click handlers.
    Combo_zdpp_->setCurrentIndex(1);
    Combo_zxpp_->setCurrentIndex(1);
    Combo_fjpp_->setCurrentIndex(1);
    EngineState& e = engine_state();
    e.joseki_max_match = 10;
    e.joseki_min_match = 7;
    e.joseki_extra_match = 2;
    // The switches themselves change only on OK.
    Check_buju_->setChecked(false);
    for (QCheckBox* box : {Check_banju_, Check_jiao_, Check_bian_, Check_mod_}) box->setChecked(true);
  });
}

void Form_SET_run::Command_ok_Click() {
  run_guarded([&] {
    EngineState& e = engine_state();
    // A checked box is stored as -1 and an unchecked one as 0.
    const auto flag = [](const QCheckBox* box) -> std::int16_t { return box->isChecked() ? -1 : 0; };
    e.use_opening_library = flag(Check_buju_);
    e.use_half_game_library = flag(Check_banju_);
    e.use_corner_joseki = flag(Check_jiao_);
    e.use_side_patterns = flag(Check_bian_);
    e.use_centre_patterns = flag(Check_mod_);
    show_message("设置已经生效！");
    // Closing deletes the window (WA_DeleteOnClose), so the next show_form builds a new one that
    // reloads these values.
    close();
  });
}

}  // namespace orv
