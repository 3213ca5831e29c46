/*
 * Builds the non-modal game settings dialog, fills it from the main window, board and game states,
 * and forwards each user choice to main_.game() at once. While open it registers itself as the
 * status pane. The main game then writes move, capture and clock fields through the set_* and
 * select_* overrides. The constructor runs build() before Form_Load(), because loading fills
 * widgets that build() creates. Both the destructor and done() drop the registration, so status
 * writes stop once the window is dismissed.
 */
#include "app/windows/form_set_game.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/caption_table.h"
#include "game/game_texts.h"
#include "game/main_game.h"
#include "app/windows/form_aaa.h"
#include "common/windows/window_captions.h"
#include "board/board_state.h"
#include "common/interface_language.h"
#include "common/handler_guard.h"
#include "game/main_window_state.h"
#include "common/services.h"
#include "engine/candidate_tables.h"

namespace orv {
namespace {

// Converts with the string's explicit size, so the whole UTF-8 buffer is read without relying on a
// terminating zero.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString u(const char* s) { return QString::fromUtf8(s); }

// The English captions, set when the window loads in English (the X/Y labels, the lists
// and the tooltips keep theirs).
constexpr CaptionRow kCaptionRows[] = {
    {"Form_SET_game", "Form_SET_game", "对局设置", "Set(GAME)"},
    {"Form_SET_game", "Frame_djz", "对局者(PLayer)", "PLayer"},
    {"Form_SET_game", "Option_rrdz", "人人", "Man to Man"},
    {"Form_SET_game", "Option_rjdz", "人机", "Man to Computer"},
    {"Form_SET_game", "Frame_bjhb", "本机黑白", "Computer Black or White"},
    {"Form_SET_game", "Option_bjhb_h", "黑", "Black"},
    {"Form_SET_game", "Option_bjhb_b", "白", "White"},
    {"Form_SET_game", "Frame_rangzi", "贴目     让子", "Komi     Handicap"},
    {"Form_SET_game", "Frame_gz", "规则(Rules)", "Rules"},
    {"Form_SET_game", "Option_gzzg", "中国C", "Chinese"},
    {"Form_SET_game", "Option_gzrb", "日本J", "Japanese"},
    {"Form_SET_game", "Option_gzys", "应氏I", "Ing"},
    {"Form_SET_game", "Option_gzdn", "电脑PC", "Computer"},
    {"Form_SET_game", "Frame_zt", "状态", "State"},
    {"Form_SET_game", "Option_bjsk", "本机思考中", "Comuter"},
    {"Form_SET_game", "Option_dfsk", "等待对方落子", "Opponent"},
    {"Form_SET_game", "Label_HBXZ", "轮到黑方下子", "Balck"},
    {"Form_SET_game", "label_zxsj", "总限时间", "Total time"},
    {"Form_SET_game", "Label_yshf", "黑方用时", "Black time"},
    {"Form_SET_game", "Label_ysbf", "白方用时", "White time"},
    {"Form_SET_game", "Label_hftz", "黑方提白", "Black kill"},
    {"Form_SET_game", "Label_bftz", "白方提黑", "White kill"},
    {"Form_SET_game", "Label_dqdjs", "当前第几手", "Now"},
};
const CaptionRegistration kCaptions{kCaptionRows};

// Gives a control the object name that kCaptionRows uses in its second column, plus an optional
// tooltip; a null tooltip leaves none. It returns the same pointer, so a control can be created,
// named and stored in one expression.
template <typename W>
W* named(W* widget, const char* name, const char* tooltip = nullptr) {
  widget->setObjectName(name);
  if (tooltip) widget->setToolTip(u(tooltip));
  return widget;
}

// Status counters start at "0" and are read-only. Only the status pane setters change them, not
// the user.
QLineEdit* counter(const char* name, const char* tooltip = nullptr) {
  auto* box = named(new QLineEdit(u("0")), name, tooltip);
  box->setReadOnly(true);
  return box;
}

}  // namespace

// Closing deletes the dialog (WA_DeleteOnClose), so each later display builds a fresh one with
// current choices. It is non-modal, so the main window keeps playing and updating the panel.
Form_SET_game::Form_SET_game(Form_AAA& main_window)
    : QDialog(&main_window, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      main_(main_window) {
  setObjectName("Form_SET_game");
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(u("对局设置"));
  build();
  Form_Load();
}

// Clears the registration only when this window is still the registered pane, so it never
// unregisters a different window.
Form_SET_game::~Form_SET_game() {
  if (open_status_pane() == this) set_status_pane(nullptr);
}

// Unregisters before the base class hides the dialog, so the game stops writing to it as soon as
// it is dismissed, not only when it is deleted.
void Form_SET_game::done(int result) {
  if (open_status_pane() == this) set_status_pane(nullptr);
  QDialog::done(result);
}

void Form_SET_game::build() {
  Frame_djz_ = named(new QGroupBox(u("对局者(PLayer)")), "Frame_djz", "PLayer");
  Option_rrdz_ = named(new QRadioButton(u("人人")), "Option_rrdz", "man to man");
  Option_rjdz_ = named(new QRadioButton(u("人机")), "Option_rjdz", "man to computer");
  auto* players = new QHBoxLayout(Frame_djz_);
  players->addWidget(Option_rrdz_);
  players->addWidget(Option_rjdz_);

  Frame_bjhb_ = named(new QGroupBox(u("本机黑白")), "Frame_bjhb", "Computer black or white");
  Option_bjhb_h_ = named(new QRadioButton(u("黑")), "Option_bjhb_h", "Computer Black First");
  Option_bjhb_b_ = named(new QRadioButton(u("白")), "Option_bjhb_b", "Computer White Later");
  auto* colours = new QHBoxLayout(Frame_bjhb_);
  colours->addWidget(Option_bjhb_h_);
  colours->addWidget(Option_bjhb_b_);

  Frame_rangzi_ = named(new QGroupBox(u("贴目     让子")), "Frame_rangzi", "Komi/Handicap Go");
  Combo_tiemu_ = named(new QComboBox, "Combo_tiemu", "Komi/Subsidy\n\n point");
  Combo_rangzi_ = named(new QComboBox, "Combo_rangzi", "Handicap Go");
  auto* komi = new QHBoxLayout(Frame_rangzi_);
  komi->addWidget(Combo_tiemu_);
  komi->addWidget(Combo_rangzi_);

  Frame_gz_ = named(new QGroupBox(u("规则(Rules)")), "Frame_gz", "Rules");
  Option_gzzg_ = named(new QRadioButton(u("中国C")), "Option_gzzg", "Chinese Rules");
  Option_gzrb_ = named(new QRadioButton(u("日本J")), "Option_gzrb", "Japanese Rules");
  Option_gzys_ = named(new QRadioButton(u("应氏I")), "Option_gzys", "Ing Rules \n");
  Option_gzdn_ = named(new QRadioButton(u("电脑PC")), "Option_gzdn", "Computer Rules \n");
  auto* rules = new QHBoxLayout(Frame_gz_);
  for (QRadioButton* r : {Option_gzzg_, Option_gzrb_, Option_gzys_, Option_gzdn_}) rules->addWidget(r);

  Frame_zt_ = named(new QGroupBox(u("状态")), "Frame_zt");
  Option_bjsk_ = named(new QRadioButton(u("本机思考中")), "Option_bjsk", "coputer move");
  Option_dfsk_ = named(new QRadioButton(u("等待对方落子")), "Option_dfsk", "man move");
  // The status options show the game's state; the user does not choose them.
  Option_bjsk_->setAttribute(Qt::WA_TransparentForMouseEvents);
  Option_dfsk_->setAttribute(Qt::WA_TransparentForMouseEvents);
  Label_HBXZ_ = named(new QLabel(u("轮到黑方下子")), "Label_HBXZ", "black or white move");
  label_zxsj_ = named(new QLabel(u("总限时间")), "label_zxsj");
  Text_zxsj_ = counter("Text_zxsj", "Total\n\n time");
  Label_yshf_ = named(new QLabel(u("黑方用时")), "Label_yshf");
  Text_yshf_ = counter("Text_yshf", "black escape\n\n time");
  Label_ysbf_ = named(new QLabel(u("白方用时")), "Label_ysbf");
  Text_ysbf_ = counter("Text_ysbf", "white escape\n\n time");
  Label_hftz_ = named(new QLabel(u("黑方提白")), "Label_hftz");
  Text_hftz_ = counter("Text_hftz", "black kill white");
  Label_bftz_ = named(new QLabel(u("白方提黑")), "Label_bftz");
  Text_bftz_ = counter("Text_bftz", "white kill black");
  Label_dqdjs_ = named(new QLabel(u("当前第几手")), "Label_dqdjs");
  Text_dqdjs_ = counter("Text_dqdjs", "moves now");
  Label_ZX_ = named(new QLabel(u("X=0")), "Label_ZX");
  Label_zy_ = named(new QLabel(u("Y=0")), "Label_zy");
  // The coordinate labels are enlarged by 4 points and bolded, for example 9 pt becomes 13 pt
  // bold.
  QFont large = Label_ZX_->font();
  large.setPointSize(large.pointSize() + 4);
  large.setBold(true);
  Label_ZX_->setFont(large);
  Label_zy_->setFont(large);
  auto* status = new QGridLayout(Frame_zt_);
  status->addWidget(Option_bjsk_, 0, 0);
  status->addWidget(Option_dfsk_, 0, 1);
  status->addWidget(Label_HBXZ_, 0, 2, 1, 2);
  const std::pair<QLabel*, QLineEdit*> fields[] = {
      {label_zxsj_, Text_zxsj_}, {Label_dqdjs_, Text_dqdjs_}, {Label_yshf_, Text_yshf_},
      {Label_ysbf_, Text_ysbf_}, {Label_hftz_, Text_hftz_},   {Label_bftz_, Text_bftz_}};
  // Places two label and box pairs per row: one pair in columns 0–1, the next in columns 2–3, then
  // a new row. The six pairs fill rows 1 to 3, and the loop leaves row at 4 for the X and Y
  // labels, each spanning two columns.
  int row = 1, column = 0;
  for (const auto& [label, box] : fields) {
    status->addWidget(label, row, column);
    status->addWidget(box, row, column + 1);
    column = column == 0 ? 2 : 0;
    if (column == 0) ++row;
  }
  status->addWidget(Label_ZX_, row, 0, 1, 2);
  status->addWidget(Label_zy_, row, 2, 1, 2);

  auto* middle = new QHBoxLayout;
  middle->addWidget(Frame_bjhb_);
  middle->addWidget(Frame_rangzi_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame_djz_);
  layout->addLayout(middle);
  layout->addWidget(Frame_gz_);
  layout->addWidget(Frame_zt_);

  // The three choices are separate groups; the status options a fourth.
  for (auto group_members : {std::vector<QRadioButton*>{Option_rrdz_, Option_rjdz_},
                             std::vector<QRadioButton*>{Option_bjhb_h_, Option_bjhb_b_},
                             std::vector<QRadioButton*>{Option_gzzg_, Option_gzrb_, Option_gzys_,
                                                        Option_gzdn_},
                             std::vector<QRadioButton*>{Option_bjsk_, Option_dfsk_}}) {
    // A QButtonGroup is exclusive by default, so checking one button unchecks only the others in
    // its own group.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* r : group_members) group->addButton(r);
  }

  // Adapts a member handler to the clicked signal and drops its bool argument.
  const auto on_click = [this](QRadioButton* button, void (Form_SET_game::*handler)()) {
    connect(button, &QRadioButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  on_click(Option_rrdz_, &Form_SET_game::Option_rrdz_Click);
  on_click(Option_rjdz_, &Form_SET_game::Option_rjdz_Click);
  on_click(Option_bjhb_h_, &Form_SET_game::Option_bjhb_h_Click);
  on_click(Option_bjhb_b_, &Form_SET_game::Option_bjhb_b_Click);
  on_click(Option_gzzg_, &Form_SET_game::Option_gzzg_Click);
  on_click(Option_gzrb_, &Form_SET_game::Option_gzrb_Click);
  on_click(Option_gzys_, &Form_SET_game::Option_gzys_Click);
  on_click(Option_gzdn_, &Form_SET_game::Option_gzdn_Click);
  // activated fires only on a user choice, not on setCurrentIndex, so Form_Load's selection never
  // triggers choose_handicap.
  connect(Combo_rangzi_, &QComboBox::activated, this,
          [this](int index) { Combo_rangzi_Click(index); });

  // 5490 x 5520 twips, not resizable.
  const double pixels_per_twip = logicalDpiX() > 0 ? logicalDpiX() / 1440.0 : 1.0 / 15;
  setFixedSize(static_cast<int>(5490 * pixels_per_twip), static_cast<int>(5520 * pixels_per_twip));
}

void Form_SET_game::Form_Load() {
  run_guarded([&] {
    setWindowIcon(main_.windowIcon());
    // Registers before show_current_status, so later game updates reach this window while it is
    // open.
    set_status_pane(this);
    for (const char* komi : {"0.0", "0.5", "1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5", "8.0",
                             "8.5", "9.5", "-0.5", "-1.5", "-2.5", "-3.5", "-4.5", "-5.5"})
      Combo_tiemu_->addItem(u(komi));
    Combo_tiemu_->setCurrentIndex(7);  // "6.5"
    for (const char* stones : {"2", "3", "4", "5", "6", "7", "8", "9", "13", "17", "21"})
      Combo_rangzi_->addItem(u(stones));
    Combo_rangzi_->setPlaceholderText(u("0"));
    // The handicap list has no 0 entry. With no item current, the placeholder "0" shows instead.
    Combo_rangzi_->setCurrentIndex(-1);
    // The window shows the game's current choices and state, not a fixed start state.
    show_current_choices();
    // Captions go on before show_current_status, so a side-to-move text written there replaces the
    // table's caption for Label_HBXZ instead of being overwritten by it.
    if (interface_language() == 1) apply_captions(this, 1);
    show_current_status();
  });
}

// Only computer_opponent_on == 1 selects "man to computer", and only a computer colour of -1
// selects white. Anything else shows the other option.
void Form_SET_game::show_current_choices() {
  const MainWindowState& mw = main_window_state();
  const BoardState& b = board_state();
  (mw.computer_opponent_on == 1 ? Option_rjdz_ : Option_rrdz_)->setChecked(true);
  (b.slot_computer_colour[b.main_slot] == -1 ? Option_bjhb_b_ : Option_bjhb_h_)->setChecked(true);
  // Rule sets 2 and 3 both show as Ing, and any value other than 1 to 4 shows as Chinese.
  switch (main_window_state().rule_set) {
    case 1: Option_gzrb_->setChecked(true); break;
    case 2:
    case 3: Option_gzys_->setChecked(true); break;
    case 4: Option_gzdn_->setChecked(true); break;
    default: Option_gzzg_->setChecked(true); break;
  }
}

void Form_SET_game::show_current_status() {
  const BoardState& b = board_state();
  const GameWindowState& g = game_window_state();
  const std::int16_t count = b.slot_move_count[b.main_slot];
  if (count > 0) {
    // Reads the move at index count, so move slots are numbered from 1 and index 0 is not the
    // first move. With no moves, the X=0/Y=0 labels and the side caption stay as built.
    const PointXY last = b.slot_moves[b.main_slot][count];
    set_Label_ZX(coordinate_label("X=", last.x));
    set_Label_zy(coordinate_label("Y=", last.y));
    // An odd count passes kBlack and an even one kWhite; after 3 moves, for example, kBlack.
    set_Label_HBXZ(side_to_move_text(count % 2 == 1 ? kBlack : kWhite,
                                     interface_language()));
  }
  set_Text_dqdjs(number_text(count));
  set_Text_hftz(number_text(g.black_captures));
  set_Text_bftz(number_text(g.white_captures));
  // A clock at zero or below leaves its counter at "0".
  if (g.black_clock_seconds > 0) set_Text_yshf(tm_zhuanhuan(g.black_clock_seconds));
  if (g.white_clock_seconds > 0) set_Text_ysbf(tm_zhuanhuan(g.white_clock_seconds));
}

void Form_SET_game::Option_rrdz_Click() {
  run_guarded([&] {
    Option_rrdz_->setChecked(true);
    main_.game().choose_man_to_man();
  });
}

void Form_SET_game::Option_rjdz_Click() {
  run_guarded([&] {
    // The computer takes the colour currently checked in the colour group; with "white" checked it
    // passes kWhite.
    main_.game().choose_computer_opponent(Option_bjhb_h_->isChecked() ? kBlack : kWhite);
  });
}

void Form_SET_game::set_computer_colour(std::int16_t colour) {
  run_guarded([&] { main_.game().choose_computer_colour(colour); });
}

void Form_SET_game::Option_bjhb_h_Click() { set_computer_colour(kBlack); }
void Form_SET_game::Option_bjhb_b_Click() { set_computer_colour(kWhite); }

// Sends 0, 1, 2 or 4, the same numbers show_current_choices maps back to the four options; 3 is
// never sent from here.
void Form_SET_game::set_rules(std::int16_t rules) { main_.game().choose_rule_set(rules); }

void Form_SET_game::Option_gzzg_Click() { set_rules(0); }
void Form_SET_game::Option_gzrb_Click() { set_rules(1); }
void Form_SET_game::Option_gzys_Click() { set_rules(2); }
void Form_SET_game::Option_gzdn_Click() { set_rules(4); }

void Form_SET_game::Combo_rangzi_Click(int index) {
  run_guarded([&] {
    // Reads the number from the item text, not the index: index 8 is "13" and gives 13. With no
    // item current the text is empty, and toInt gives 0.
    if (index >= 0) Combo_rangzi_->setCurrentIndex(index);
    main_.game().choose_handicap(Combo_rangzi_->currentText().toInt());
  });
}

// The status pane setters take UTF-8 text from the game and convert it for the widgets.
void Form_SET_game::set_Label_ZX(const std::string& text) { Label_ZX_->setText(q(text)); }
void Form_SET_game::set_Label_zy(const std::string& text) { Label_zy_->setText(q(text)); }
void Form_SET_game::set_Text_dqdjs(const std::string& text) { Text_dqdjs_->setText(q(text)); }
void Form_SET_game::set_Label_HBXZ(const std::string& text) { Label_HBXZ_->setText(q(text)); }
void Form_SET_game::set_Text_hftz(const std::string& text) { Text_hftz_->setText(q(text)); }
void Form_SET_game::set_Text_bftz(const std::string& text) { Text_bftz_->setText(q(text)); }
void Form_SET_game::set_Text_yshf(const std::string& text) { Text_yshf_->setText(q(text)); }
void Form_SET_game::set_Text_ysbf(const std::string& text) { Text_ysbf_->setText(q(text)); }
void Form_SET_game::select_Option_bjsk() { Option_bjsk_->setChecked(true); }
void Form_SET_game::select_Option_dfsk() { Option_dfsk_->setChecked(true); }
// Lets the game ask whether the panel currently shows that it is waiting for the opponent.
bool Form_SET_game::Option_dfsk_selected() const { return Option_dfsk_->isChecked(); }

}  // namespace orv
