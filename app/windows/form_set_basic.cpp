/*
 * Builds the basic-settings window and keeps its controls in step with the user settings. Each
 * option button writes its setting the moment it is clicked. Form_Load first checks the option
 * that matches each current setting, and it switches to the English captions when the interface
 * language is 1. The stone choices and the font size are only taken when ok or save is pressed,
 * through apply_settings. Save writes the settings file too, but only once the font size is
 * accepted. show_form holds the window in a static QPointer, which goes null when the window is
 * deleted on close.
 */
#include "app/windows/form_set_basic.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/caption_table.h"
#include "app/settings_file.h"
#include "game/stone_choices.h"
#include "common/windows/fixed_window.h"
#include "app/windows/stone_pictures.h"
#include "common/windows/window_captions.h"
#include "common/interface_language.h"
#include "common/handler_guard.h"
#include "game/main_window_state.h"
#include "common/user_settings.h"

namespace orv {
namespace {

// Side of each stone picture in pixels, used for both colours.
constexpr int kStonePixels = 28;

// The English captions, set when the window loads in English.
constexpr CaptionRow kCaptionRows[] = {
    {"Form_SET_BASIC", "Form_SET_BASIC", "Basic set 翎川围棋基本设置", "Set(Basic)"},
    {"Form_SET_BASIC", "Frame_QIZI", "Stone 棋子设置", "Stone"},
    {"Form_SET_BASIC", "Frame_heizi", "Black 黑子", "Black"},
    {"Form_SET_BASIC", "Frame_baizi", "White 白子", "White"},
    {"Form_SET_BASIC", "Frame_encn", "English Chinese  中文英文", "English Chinese"},
    {"Form_SET_BASIC", "Option_both", "Both 双语", "Both"},
    {"Form_SET_BASIC", "Option_one", "Only one 单语", "Only one"},
    {"Form_SET_BASIC", "Frame_dsl", "4-8-16 of corner variable 学习定式类型的时候（打开变化窗口）",
     "4-8-16 of corner variable"},
    {"Form_SET_BASIC", "Option_poen_dsc", "打开", "OPEN"},
    {"Form_SET_BASIC", "Option_notpoen_dsc", "不打开", "NOT OPEN"},
    {"Form_SET_BASIC", "Frame_KIFU", "When open kifu（打开棋谱的时候）", "When open kifu"},
    {"Form_SET_BASIC", "Option_kifu_show", "显示数字", "SHOW number"},
    {"Form_SET_BASIC", "Option_kifu_not", "不显数字", "NOT SHOW"},
    {"Form_SET_BASIC", "Option_kifu_auto", "自动显示", "AUTO"},
    {"Form_SET_BASIC", "Frame_sound", "When a stone down\r\n\r\n(当棋子落下的时候)", "When a stone down"},
    {"Form_SET_BASIC", "Option_Sound", "play Sound(播放声音)", "play Sound"},
    {"Form_SET_BASIC", "Option_noSound", "no Sound(不放声音)", "no Sound"},
    {"Form_SET_BASIC", "Command_SAVE", "save 保存", "Save"},
};
// Form_Load calls apply_captions(this, 1) only when the interface language is 1. Frame_IN,
// Option_cncn, Option_enen, Frame_ZTDX and Command_ok have no row in this table.
const CaptionRegistration kCaptions{kCaptionRows};

QString u(const char* text) { return QString::fromUtf8(text); }

// A titled group box; its caption passes through frame_title, and its object name lets it be found
// by name.
QGroupBox* frame(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QGroupBox(frame_title(u(caption)), parent);
  box->setObjectName(name);
  return box;
}

// An option of a frame: a click sets its setting at once.
QRadioButton* option(QGroupBox* frame, const char* name, const char* caption,
                     std::function<void()> effect) {
  auto* button = new QRadioButton(u(caption), frame);
  button->setObjectName(name);
  frame->layout()->addWidget(button);
  // The effect is moved into the lambda and runs under run_guarded. The frame is the connection's
  // context, so the connection ends when the frame is destroyed.
  QObject::connect(button, &QRadioButton::clicked, frame, [effect = std::move(effect)] { run_guarded(effect); });
  return button;
}

QGroupBox* option_frame(QWidget* parent, const char* name, const char* caption) {
  QGroupBox* box = frame(parent, name, caption);
  // The QVBoxLayout(QWidget*) constructor installs itself as the box's layout. option relies on
  // this through frame->layout(), so option must only be given frames that already have a layout.
  new QVBoxLayout(box);
  return box;
}

// Six stones of one colour, each picture with its option button.
void stone_row(QGroupBox* box, bool black, std::array<QRadioButton*, 6>& options) {
  auto* row = new QHBoxLayout(box);
  const auto& colours = black ? kBlackStoneChoices : kWhiteStoneChoices;
  // i runs 1..6 for the object names (Option_hei1 to Option_hei6), but i - 1 indexes the colour
  // list and the options array, so colours[0] is pictured beside button 1.
  for (int i = 1; i <= 6; ++i) {
    const QString n = QString::number(i);
    auto* button = new QRadioButton(box);
    button->setObjectName((black ? "Option_hei" : "Option_bai") + n);
    auto* picture = new QLabel(box);
    picture->setObjectName((black ? "Picture_hei" : "Picture_bai") + n);
    picture->setPixmap(stone_picture(colours[static_cast<std::size_t>(i - 1)], black, kStonePixels));
    row->addWidget(button);
    row->addWidget(picture);
    row->addSpacing(6);
    options[static_cast<std::size_t>(i - 1)] = button;
  }
}

// The first selected option (1..6), or 1 when none is selected.
int chosen(const std::array<QRadioButton*, 6>& options) {
  // If only the third button is checked, i = 2 and the result is 3; the fallback of 1 keeps the
  // result in 1..6 even when nothing is checked.
  for (std::size_t i = 0; i < options.size(); ++i)
    if (options[i]->isChecked()) return static_cast<int>(i) + 1;
  return 1;
}

}  // namespace

Form_SET_BASIC::Form_SET_BASIC(QWidget* main_window) : QWidget(main_window), main_window_(main_window) {
  setObjectName("Form_SET_BASIC");
  // Closing deletes the widget, which clears the static QPointer in show_form.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(u("Basic set 翎川围棋基本设置"));
  build_controls();
  make_fixed_window(this, 11175, 7560);
  // Form_Load must follow build_controls: it fills Combo_ztdx_ and checks option buttons that
  // build_controls creates.
  Form_Load();
}

Form_SET_BASIC* Form_SET_BASIC::show_form(QWidget* main_window) {
  static QPointer<Form_SET_BASIC> loaded;
  return show_loaded_form(loaded, main_window);
}

void Form_SET_BASIC::build_controls() {
  // The lambdas below capture this reference, so each click writes straight into the object
  // user_settings() returns.
  UserSettings& s = user_settings();
  auto* grid = new QGridLayout(this);

  QGroupBox* Frame_QIZI = frame(this, "Frame_QIZI", "Stone 棋子设置");
  auto* stones = new QHBoxLayout(Frame_QIZI);
  QGroupBox* Frame_heizi = frame(Frame_QIZI, "Frame_heizi", "Black 黑子");
  QGroupBox* Frame_baizi = frame(Frame_QIZI, "Frame_baizi", "White 白子");
  stone_row(Frame_heizi, true, Option_hei_);
  stone_row(Frame_baizi, false, Option_bai_);
  stones->addWidget(Frame_heizi);
  stones->addWidget(Frame_baizi);
  grid->addWidget(Frame_QIZI, 0, 0, 1, 2);

  QGroupBox* Frame_encn = option_frame(this, "Frame_encn", "English Chinese  中文英文");
  // Here -1 means on and 0 off, as for show_variation_window and sound_on. Form_Load checks
  // Option_both only for exactly -1.
  Option_both_ = option(Frame_encn, "Option_both", "Both 双语", [&s] { s.bilingual_comments = -1; });
  Option_one_ = option(Frame_encn, "Option_one", "Only one 单语", [&s] { s.bilingual_comments = 0; });
  QGroupBox* Frame_dsl =
      option_frame(this, "Frame_dsl", "4-8-16 of corner variable 学习定式类型的时候（打开变化窗口）");
  Option_poen_dsc_ = option(Frame_dsl, "Option_poen_dsc", "打开", [&s] { s.show_variation_window = -1; });
  Option_notpoen_dsc_ = option(Frame_dsl, "Option_notpoen_dsc", "不打开", [&s] { s.show_variation_window = 0; });
  grid->addWidget(Frame_encn, 1, 0);
  grid->addWidget(Frame_dsl, 1, 1);

  QGroupBox* Frame_KIFU = option_frame(this, "Frame_KIFU", "When open kifu（打开棋谱的时候）");
  // kifu_numbers_mode is 1 to show numbers, 2 to hide them and 0 for auto, even though auto is the
  // last button listed.
  Option_kifu_show_ = option(Frame_KIFU, "Option_kifu_show", "显示数字", [&s] { s.kifu_numbers_mode = 1; });
  Option_kifu_not_ = option(Frame_KIFU, "Option_kifu_not", "不显数字", [&s] { s.kifu_numbers_mode = 2; });
  Option_kifu_auto_ = option(Frame_KIFU, "Option_kifu_auto", "自动显示", [&s] { s.kifu_numbers_mode = 0; });
  QGroupBox* Frame_IN = option_frame(this, "Frame_IN", "When start Orvendel go（当程序启动的时候）");
  // start_language 0 is Chinese and 1 is English. Form_Load checks Option_enen only for exactly 1,
  // so any other value shows Chinese.
  Option_cncn_ = option(Frame_IN, "Option_cncn", "chinese（中文版）", [&s] { s.start_language = 0; });
  Option_enen_ = option(Frame_IN, "Option_enen", "english（英文版）", [&s] { s.start_language = 1; });
  grid->addWidget(Frame_KIFU, 2, 0);
  grid->addWidget(Frame_IN, 2, 1);

  QGroupBox* Frame_sound = option_frame(this, "Frame_sound", "When a stone down\r\n\r\n(当棋子落下的时候)");
  Option_Sound_ = option(Frame_sound, "Option_Sound", "play Sound(播放声音)", [&s] { s.sound_on = -1; });
  Option_noSound_ = option(Frame_sound, "Option_noSound", "no Sound(不放声音)", [&s] { s.sound_on = 0; });
  QGroupBox* Frame_ZTDX = option_frame(this, "Frame_ZTDX", "Fontzise(字体大小）");
  Combo_ztdx_ = new QComboBox(Frame_ZTDX);
  Combo_ztdx_->setObjectName("Combo_ztdx");
  // Editable, so the user may type a size that is not in the list; the text is only parsed when
  // apply_settings runs.
  Combo_ztdx_->setEditable(true);
  Frame_ZTDX->layout()->addWidget(Combo_ztdx_);
  grid->addWidget(Frame_sound, 3, 0);
  grid->addWidget(Frame_ZTDX, 3, 1);

  auto* Command_ok = new QPushButton(u("ok"), this);
  Command_ok->setObjectName("Command_ok");
  auto* Command_SAVE = new QPushButton(u("save 保存"), this);
  Command_SAVE->setObjectName("Command_SAVE");
  grid->addWidget(Command_ok, 4, 0);
  grid->addWidget(Command_SAVE, 4, 1);
  connect(Command_ok, &QPushButton::clicked, this, [this] { Command_ok_Click(); });
  connect(Command_SAVE, &QPushButton::clicked, this, [this] { Command_SAVE_Click(); });
}

void Form_SET_BASIC::Form_Load() {
  run_guarded([&] {
    take_icon_of(this, main_window_);
    const UserSettings& s = user_settings();
    Combo_ztdx_->clear();
    // clear() keeps the list at five items if Form_Load runs again. setEditText shows the stored
    // size even when it is not in the list, for example 11.
    Combo_ztdx_->addItems({"8", "10", "12", "14", "16"});
    Combo_ztdx_->setEditText(QString::number(s.comment_font_size));
    if (interface_language() == 1) apply_captions(this, 1);
    // Every option shows the setting as it is now.
    Option_hei_[static_cast<std::size_t>(current_black_stone_choice() - 1)]->setChecked(true);
    Option_bai_[static_cast<std::size_t>(current_white_stone_choice() - 1)]->setChecked(true);
    (s.start_language == 1 ? Option_enen_ : Option_cncn_)->setChecked(true);
    (s.bilingual_comments == -1 ? Option_both_ : Option_one_)->setChecked(true);
    (s.show_variation_window == -1 ? Option_poen_dsc_ : Option_notpoen_dsc_)->setChecked(true);
    // A kifu_numbers_mode outside 0..2 leaves none of the three options checked.
    if (s.kifu_numbers_mode == 0) Option_kifu_auto_->setChecked(true);
    if (s.kifu_numbers_mode == 1) Option_kifu_show_->setChecked(true);
    if (s.kifu_numbers_mode == 2) Option_kifu_not_->setChecked(true);
    (s.sound_on == -1 ? Option_Sound_ : Option_noSound_)->setChecked(true);
  });
}

bool Form_SET_BASIC::apply_settings() {
  // The font size is parsed first. The stone choices are applied whatever the result, but the main
  // window's comment pane only gets the new size when the text was taken.
  const bool font_taken = take_comment_font_size(Combo_ztdx_->currentText().toStdString());
  apply_stone_choices(chosen(Option_hei_), chosen(Option_bai_));
  if (font_taken) apply_comment_font_size(main_window_);
  return font_taken;
}

void Form_SET_BASIC::Command_ok_Click() {
  run_guarded([&] { apply_settings(); });
}

void Form_SET_BASIC::Command_SAVE_Click() {
  run_guarded([&] {
    // A font size that is not taken stops Save before the settings file is written.
    if (!apply_settings()) return;
    const std::string failure = save_settings_file();
    // save_settings_file reports a failure as a non-empty string; an empty string means the file
    // was saved.
    show_message(failure.empty() ? "Saved!" : failure);
  });
}

// Sets the control named Text_debug in the main window to the stored comment_font_size. It returns
// quietly when no such control is found or the control is not a QWidget.
void apply_comment_font_size(QWidget* main_window) {
  auto* pane = qobject_cast<QWidget*>(find_control(main_window, QStringLiteral("Text_debug")));
  if (!pane) return;
  QFont font = pane->font();
  font.setPointSize(user_settings().comment_font_size);
  pane->setFont(font);
}

}  // namespace orv
