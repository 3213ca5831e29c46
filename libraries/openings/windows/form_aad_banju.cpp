/*
 * Builds the designer window on EditorForm: game buttons, the transform frame, a design frame with
 * library buttons and attribute lists, a debug frame with the current node's fields and take-back
 * lists, and a two-box comment frame under the board. Buttons call HalfGameDesigner handlers
 * through add_handler_button, and lists, radio buttons and mouse presses go through run_handler or
 * run_guarded. read_controls copies what the boxes hold into `state` and a few members of the
 * form, and show_fields writes `state` and `fields` back into the boxes. The comment frame is
 * placed again on construction, before each model load and on every resize, because it follows the
 * board's foot.
 */
#include "libraries/openings/windows/form_aad_banju.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "board/board_view.h"
#include "board/windows/board_window.h"
#include "common/caption_table.h"
#include "common/handler_guard.h"
#include "libraries/openings/windows/designer_panel.h"

namespace orv {
namespace {

constexpr CaptionRow kCaptionRows[] = {
    {"Form_AAD_banju", "Form_AAD_banju", "翎川半局定式设计器", "翎川半局定式设计器"},
};
const CaptionRegistration kCaptions{kCaptionRows};

constexpr int kPanelWidth = 4815;
constexpr int kButtonHeight = 375;
constexpr int kBoxHeight = 315;
// The comment frame below the board: the Chinese comment left, the English one right. Its
// top follows the board's foot, and it is at most as high as designed.
constexpr int kCommentLeft = 360;
constexpr int kCommentGap = 60;
// Split in place_comment_frame: Text_sm gets 9735 / 2 = 4867 twips and Text_EN gets the remaining
// 4868, so the two boxes fill the frame exactly.
constexpr int kCommentWidth = 9735;
constexpr int kCommentHeight = 2175;
// Three lines of comment with the horizontal scroll bar: the least the boxes are given.
constexpr int kCommentLeastHeight = 900;

QString u(const char* text) { return QString::fromUtf8(text); }

// The blocker stops the box from emitting its change signals while its position is set from the
// model, and the colour shows the model's judgement of that choice.
void set_list(QComboBox* combo, int position, Rgb colour) {
  const QSignalBlocker block(combo);
  combo->setCurrentIndex(position);
  set_face_colour(combo, to_qcolor(colour));
}

}  // namespace

Form_AAD_banju::Form_AAD_banju(QWidget* parent)
    : EditorForm({kHalfGameDesignerClass, kCaptionRows[0].chinese, kPanelWidth}, parent) {
  Command_new = add_handler_button(Frame_debug, "Command_new", "新局", &HalfGameDesigner::Command_new_Click);
  Command_huiqi = add_handler_button(Frame_debug, "Command_huiqi", "悔期", &HalfGameDesigner::Command_huiqi_Click);
  Command_pass = add_handler_button(Frame_debug, "Command_pass", "PASS", &HalfGameDesigner::Command_pass_Click);
  place(Command_new, 120, 240, 975, kButtonHeight);
  place(Command_huiqi, 1200, 240, 975, kButtonHeight);
  place(Command_pass, 2280, 240, 975, kButtonHeight);
  Frame_sj16b = add_display_transform_frame(*this, Frame_debug, *this, 240, 720, 4335);
  build_design_frame();
  build_debug_frame();

  // The comment frame is built after both other frames and before place_comment_frame, which sizes
  // Text_sm and Text_EN and needs them to exist; show_model_fields comes last so that every box it
  // fills already exists.
  Frame1 = named(new QFrame(this), "Frame1");
  // Presses on the frame's gaps are not passed up to the window, so they never reach
  // Form_MouseDown through mouse_down.
  Frame1->setAttribute(Qt::WA_NoMousePropagation);
  Text_sm = named(new QTextEdit(Frame1), "Text_sm");
  Text_EN = named(new QTextEdit(Frame1), "Text_EN");
  for (QTextEdit* box : {Text_sm, Text_EN}) {
    // Lines do not wrap and scroll sideways instead, and pasted text stays plain, so toPlainText
    // returns exactly what the box shows.
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setAcceptRichText(false);
  }
  place_comment_frame();

  // The button is ignored, so a press with any mouse button goes to Form_MouseDown with its
  // coordinates.
  connect(this, &DrawingSurfaceWidget::mouse_down, this,
          [this](Qt::MouseButton, double x, double y) { run_handler([this, x, y] { Form_MouseDown(x, y); }); });
  show_model_fields();
}

void Form_AAD_banju::build_design_frame() {
  Frame_SJDSK = named(new QGroupBox(u("设计定式库"), Frame_debug), "Frame_SJDSK");
  place(Frame_SJDSK, 120, 2880, 4575, 3960);
  QWidget* f = Frame_SJDSK;
  Command_in_dsk = add_handler_button(f, "Command_in_dsk", "载入定式库", &HalfGameDesigner::Command_in_dsk_Click);
  Command_save_dsk = add_handler_button(f, "Command_save_dsk", "保存定式库", &HalfGameDesigner::Command_save_dsk_Click);
  Command_jiaru_dsk = add_handler_button(f, "Command_jiaru_dsk", "加入定式库", &HalfGameDesigner::Command_jiaru_dsk_Click);
  Command_del = add_handler_button(f, "Command_del", "删除当前节点", &HalfGameDesigner::Command_del_Click);
  Command_del_kz = add_handler_button(f, "Command_del_kz", "删除当前空子", &HalfGameDesigner::Command_del_kz_Click);
  Command_move_pri = add_handler_button(f, "Command_move_pri", "前移当前节点", &HalfGameDesigner::Command_move_pri_Click);
  Command_xiugai = add_handler_button(f, "Command_xiugai", "修改当前节点", &HalfGameDesigner::Command_xiugai_Click);
  // The save and add buttons get a pink face, which marks the two actions that change the library.
  for (QPushButton* b : {Command_save_dsk, Command_jiaru_dsk}) set_face_colour(b, QColor(255, 192, 192));
  // Three columns wide enough for the six-character captions in the window's bold font.
  constexpr int kColumns[] = {90, 1560, 3030};
  constexpr int kColumnWidth = 1440;
  // Column 2 starts at 3030 and, at width 1440, ends at 4470, which still fits inside the frame's
  // width of 4575.
  const auto in_grid = [this, &kColumns](QWidget* control, int column, int top) {
    place(control, kColumns[column], top, kColumnWidth, kButtonHeight);
  };
  in_grid(Command_in_dsk, 0, 300);
  in_grid(Command_save_dsk, 1, 300);
  in_grid(Command_jiaru_dsk, 2, 300);
  in_grid(Command_del, 0, 780);
  in_grid(Command_del_kz, 1, 780);
  in_grid(Command_move_pri, 2, 780);
  in_grid(Command_xiugai, 0, 1260);
  Check_jxgsm = named(new QCheckBox(u("仅修改说明"), f), "Check_jxgsm");
  Check_jxgsm->setChecked(true);
  place(Check_jxgsm, kColumns[1], 1260, 1800, kButtonHeight);

  const auto label = [f, this](const char* text, int left, int top, int width) {
    place(new QLabel(u(text), f), left, top, width, kBoxHeight);
  };
  // Each label wide enough for its four characters, its list just right of it.
  label("定式分期", 120, 1740, 900);
  Combo_dsfq = add_list(f, "Combo_dsfq", stage_list_texts(), 0);
  place(Combo_dsfq, 1020, 1740, 1140, kBoxHeight);
  label("定式态势", 2280, 1740, 900);
  Combo_dsts = add_list(f, "Combo_dsts", situation_list_texts(), 0);
  place(Combo_dsts, 3180, 1740, 1275, kBoxHeight);
  label("大场等级", 120, 2220, 900);
  Combo_JJD = add_list(f, "Combo_JJD", urgency_list_texts(), 2);
  place(Combo_JJD, 1020, 2220, 3435, kBoxHeight);

  Frame_psds = named(new QGroupBox(u("配势定式"), f), "Frame_psds");
  place(Frame_psds, 120, 2700, 4335, 1095);
  Combo_psds = add_list(Frame_psds, "Combo_psds", support_list_texts(), 0);
  place(Combo_psds, 120, 360, 1200, kBoxHeight);
  Check_bfpsd_box = named(new QCheckBox(u("摆配势"), Frame_psds), "Check_bfpsd");
  place(Check_bfpsd_box, 1440, 360, 1080, kBoxHeight);
  place(new QLabel(u("X="), Frame_psds), 2520, 360, 375, kBoxHeight);
  Text_PSDSX = named(new QLineEdit(Frame_psds), "Text_PSDSX");
  place(Text_PSDSX, 2895, 360, 450, kBoxHeight);
  place(new QLabel(u("Y="), Frame_psds), 3420, 360, 375, kBoxHeight);
  Text_PSDSY = named(new QLineEdit(Frame_psds), "Text_PSDSY");
  place(Text_PSDSY, 3795, 360, 450, kBoxHeight);

  // Choices are connected to `activated`, which fires only on a user's pick, so the
  // setCurrentIndex calls in show_fields never run these functions. The support list goes through
  // the member Combo_psds_Click instead of a state function.
  const auto on_choice = [this](QComboBox* combo, void (*choose)(HalfGameDesignerState&, int)) {
    connect(combo, &QComboBox::activated, this,
            [this, choose](int position) { run_handler([&] { choose(state, position); }); });
  };
  on_choice(Combo_dsfq, &choose_stage);
  on_choice(Combo_dsts, &choose_situation);
  on_choice(Combo_JJD, &choose_urgency);
  connect(Combo_psds, &QComboBox::activated, this,
          [this](int position) { run_handler([this, position] { Combo_psds_Click(position); }); });
}

void Form_AAD_banju::build_debug_frame() {
  Frame_ts = named(new QGroupBox(u("调试定式库"), Frame_debug), "Frame_ts");
  place(Frame_ts, 120, 6960, 4575, 3120);
  QWidget* f = Frame_ts;
  struct Field {
    QLineEdit** box;
    const char* name;
    const char* label;
  };
  const Field boxes[] = {
      {&Text_dqjdh, "Text_dqjdh", "当前节点号"}, {&Text_dqfq, "Text_dqfq", "当前分期"},
      {&Text_dqts, "Text_dqts", "当前态势"},     {&Text_dqps, "Text_dqps", "当前配势"},
      {&Text_jjd, "Text_jjd", "当前紧急度"},     {&Text_dqss, "Text_dqss", "当前手数"},
  };
  // Even indices go in the left column and odd ones in the right, two boxes per row. For example,
  // i = 3 (当前配势) puts the label at (2400, 700) and its box at 3570, 870 wide, ending at 4440.
  for (int i = 0; i < 6; ++i) {
    const int left = 120 + (i % 2) * 2280;
    const int top = 300 + (i / 2) * 400;
    place(new QLabel(u(boxes[i].label), f), left, top, 1140, kBoxHeight);
    *boxes[i].box = named(new QLineEdit(f), boxes[i].name);
    place(*boxes[i].box, left + 1170, top, 870, kBoxHeight);
  }
  Command_back_dao = add_handler_button(f, "Command_back_dao", "回退到", &HalfGameDesigner::Command_back_dao_Click);
  Command_back_qian = add_handler_button(f, "Command_back_qian", "回退前", &HalfGameDesigner::Command_back_qian_Click);
  // The lists are kept in the *_box members; read_controls copies their texts into Combo_back_dao
  // and Combo_back_qian.
  Combo_back_dao_box = add_take_back_list(f, "Combo_back_dao");
  Combo_back_qian_box = add_take_back_list(f, "Combo_back_qian");
  place(Command_back_dao, 120, 1560, 975, kButtonHeight);
  place(Combo_back_dao_box, 1200, 1560, 900, kButtonHeight);
  place(Command_back_qian, 2280, 1560, 975, kButtonHeight);
  place(Combo_back_qian_box, 3360, 1560, 900, kButtonHeight);
  Command_SJK_TO_YXK =
      add_handler_button(f, "Command_SJK_TO_YXK", "设计库转运行库存贮模式", &HalfGameDesigner::Command_SJK_TO_YXK_Click);
  place(Command_SJK_TO_YXK, 120, 2040, 3000, kButtonHeight);
  Option_xsds = named(new QRadioButton(u("显示定式"), f), "Option_xsds");
  Option_xspp = named(new QRadioButton(u("显示匹配"), f), "Option_xspp");
  // Both radio buttons have the same parent, so checking one unchecks the other, and the window
  // opens with 显示定式 chosen.
  Option_xsds->setChecked(true);
  place(Option_xsds, 120, 2580, 1500, kBoxHeight);
  place(Option_xspp, 1800, 2580, 1500, kBoxHeight);
  connect(Option_xsds, &QRadioButton::clicked, this, [this] { run_guarded([this] { Option_xsds_Click(); }); });
  connect(Option_xspp, &QRadioButton::clicked, this, [this] { run_guarded([this] { Option_xspp_Click(); }); });
}

void Form_AAD_banju::place_comment_frame() {
  // On a full-screen board the designed place (7920 twips from the top) lies over rows
  // 12..15; the frame stands below the board instead, in the room the window leaves there,
  // and the boxes scroll their texts.
  const BoardViewState& geometry = board_view_state();
  // For example, with a 500-twip cell and a 9000-twip board the frame's top is 9560; a window
  // 11000 twips high leaves a room of 1440, which lies within 900..2175 and is used as it stands.
  // A room of 600 is raised to 900, and a room of 3000 is cut to 2175.
  const int top = geometry.board_cell_twips + geometry.board_size_twips + kCommentGap;
  const int room = static_cast<int>(std::lrint(to_twips(height()))) - top;
  const int height = std::clamp(room, kCommentLeastHeight, kCommentHeight);
  place(Frame1, kCommentLeft, top, kCommentWidth, height);
  place(Text_sm, 0, 0, kCommentWidth / 2, height);
  place(Text_EN, kCommentWidth / 2, 0, kCommentWidth - kCommentWidth / 2, height);
}

// The frame is placed again from the current board geometry before each load.
void Form_AAD_banju::before_model_load() { place_comment_frame(); }

void Form_AAD_banju::resizeEvent(QResizeEvent* event) {
  // height() already holds the new size inside resizeEvent, so the frame follows the window's new
  // foot.
  EditorForm::resizeEvent(event);
  place_comment_frame();
}

Form_AAD_banju* Form_AAD_banju::show_form(QWidget* main_window) { return show_loaded_form(open_form(), main_window); }

// The attribute lists are not read here, because choose_* already stored their positions in
// `state` when the user picked them. The comments pass through comment_from_box, and the 摆配势 check
// and the take-back texts go to members of the form rather than to `state`.
void Form_AAD_banju::read_controls() {
  state.Text_sm = comment_from_box(Text_sm->toPlainText());
  state.Text_EN = comment_from_box(Text_EN->toPlainText());
  state.Text_PSDSX = Text_PSDSX->text().toStdString();
  state.Text_PSDSY = Text_PSDSY->text().toStdString();
  state.Check_jxgsm = Check_jxgsm->isChecked();
  Check_bfpsd = Check_bfpsd_box->isChecked();
  Combo_back_dao = Combo_back_dao_box->currentText().toStdString();
  Combo_back_qian = Combo_back_qian_box->currentText().toStdString();
}

// The urgency list is set without a colour, and 当前手数 comes from `state` while the other debug
// boxes come from `fields`. An unset dqts_colour gives 当前态势 the control's own face back.
void Form_AAD_banju::show_fields() {
  Text_sm->setPlainText(comment_to_box(state.Text_sm));
  Text_EN->setPlainText(comment_to_box(state.Text_EN));
  Text_PSDSX->setText(QString::fromStdString(state.Text_PSDSX));
  Text_PSDSY->setText(QString::fromStdString(state.Text_PSDSY));
  set_list(Combo_dsfq, state.Combo_dsfq, stage_list_colour(state));
  set_list(Combo_dsts, state.Combo_dsts, situation_list_colour(state));
  set_list(Combo_psds, state.Combo_psds, support_list_colour(state));
  {
    const QSignalBlocker block(Combo_JJD);
    Combo_JJD->setCurrentIndex(state.Combo_JJD);
  }
  Text_dqjdh->setText(QString::fromStdString(fields.Text_dqjdh));
  Text_dqfq->setText(QString::fromStdString(fields.Text_dqfq));
  Text_dqts->setText(QString::fromStdString(fields.Text_dqts));
  Text_dqps->setText(QString::fromStdString(fields.Text_dqps));
  Text_jjd->setText(QString::fromStdString(fields.Text_jjd));
  Text_dqss->setText(QString::fromStdString(state.Text_dqss));
  set_face_colour(Text_dqts, face_colour(fields.dqts_colour));
}

}  // namespace orv
