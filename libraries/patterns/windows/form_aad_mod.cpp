/*
 * Builds the centre-pattern designer window and passes everything the user does to the
 * CentrePatternDesigner held in designer_. The constructor lays out the side panel Frame_debug
 * with the template picture, the template and marking controls and the library frame, and connects
 * mouse presses on the window and on the picture to the model. The option buttons write the
 * model's to_black, manual_mark and auto_mark directly. The model's own setup waits for the first
 * show and runs once. The PatternDesignerView overrides are how the model writes back: record
 * numbers, urgency, and which buttons and frames are enabled.
 */
#include "libraries/patterns/windows/form_aad_mod.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <cmath>

#include "board/windows/board_window.h"
#include "common/caption_table.h"
#include "common/handler_guard.h"
#include "common/windows/fixed_window.h"
#include "libraries/patterns/windows/designer_controls.h"

namespace orv {
namespace {

constexpr CaptionRow kCaptionRows[] = {
    {"Form_AAD_mod", "Form_AAD_mod", "翎川模式设计器", "翎川模式设计器"},
};
// Built at namespace scope, so the caption row is handed to CaptionRegistration before any window
// of this kind exists.
const CaptionRegistration kCaptions{kCaptionRows};

constexpr int kPictureLeft = 480;
constexpr int kPictureTop = 240;
// The picture is square: the constructor gives this value as both width and height. load() divides
// it by 8 for the template cell size: 3855 / 8 = 481.875, which rounds to 482.
constexpr int kPictureWidth = 3855;
constexpr int kButtonHeight = 375;
constexpr int kFrameWidth = 4575;
// The option buttons of 手动标记 and 自动标记任意点 stand in the three-column grid of the
// library buttons, so that their captions show whole in the window's bold font; the
// frames below them move down by what those frames grow.
constexpr int kOptionGridTop = 240;
// Must equal the number of entries in marks, because the loop in build_template_controls indexes
// marks by this count.
constexpr int kManualMarks = 9;
// Sizes the 自动标记任意点 frame for the four entries of autos.
constexpr int kAutoMarks = 4;
// The library frame: fifteen buttons, the box for 转到, and the two boxes 模式号 and 紧急度.
constexpr int kLibraryCells = 18;

// Decodes the literal as UTF-8, so the Chinese label and box texts come out as written in the
// source.
QString q(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// Members initialise in declaration order. Frame_debug and Picture_mod are declared before
// designer_, so the panel exists before the picture is made its child, and the picture exists
// before designer_ receives it with two references to the window.
Form_AAD_mod::Form_AAD_mod(QWidget* parent)
    : DrawingSurfaceWidget(parent),
      Frame_debug(new QFrame(this)),
      Picture_mod(new DrawingSurfaceWidget(Frame_debug)),
      designer_(*this, *Picture_mod, *this) {
  make_designer_window(*this, kCentreDesignerClass, "翎川模式设计器");
  Frame_debug->setObjectName("Frame_debug");
  // Mouse events the panel leaves unhandled are not passed up to the window. Without this, a click
  // on the panel would reach designer_.Form_MouseDown as a click on the board.
  Frame_debug->setAttribute(Qt::WA_NoMousePropagation);
  Picture_mod->setObjectName("Picture_mod");
  place(Picture_mod, kPictureLeft, kPictureTop, kPictureWidth, kPictureWidth);
  build_template_controls();
  build_library_frame();

  // Both connections drop the mouse button, so any button sends the click coordinates to the
  // model.
  connect(this, &DrawingSurfaceWidget::mouse_down, this,
          [this](Qt::MouseButton, double x, double y) { designer_.Form_MouseDown(x, y); });
  connect(Picture_mod, &DrawingSurfaceWidget::mouse_down, this,
          [this](Qt::MouseButton, double x, double y) { designer_.Picture_mod_MouseDown(x, y); });
}

Form_AAD_mod* Form_AAD_mod::show_form(QWidget* main_window) {
  // The QPointer becomes null when the window is deleted, so the next call builds a new window.
  // Until then, the existing window is shown and raised as it is.
  static QPointer<Form_AAD_mod> open;
  if (!open) open = new Form_AAD_mod(main_window);
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

void Form_AAD_mod::place(QWidget* control, int left, int top, int width, int height) const {
  place_control(*this, control, left, top, width, height);
}

QGroupBox* Form_AAD_mod::frame(QWidget* parent, const char* name, const char* caption, int left, int top,
                               int width, int height) {
  return add_frame(*this, parent, name, caption, left, top, width, height);
}

QPushButton* Form_AAD_mod::button(QWidget* parent, const char* name, const char* caption, int left, int top,
                                  int width, const std::function<void()>& click) {
  return add_button(*this, parent, name, caption, left, top, width, click);
}

QRadioButton* Form_AAD_mod::option(QWidget* parent, const char* name, const char* caption, int left, int top,
                                   int width, const std::function<void()>& chosen) {
  return add_option(*this, parent, name, caption, left, top, width, chosen);
}

// Every lambda below captures d by reference. It names designer_, which lives as long as the
// window that owns these controls.
void Form_AAD_mod::build_template_controls() {
  CentrePatternDesigner& d = designer_;

  QGroupBox* Frame_MSJJD = frame(Frame_debug, "Frame_MSJJD", "模式紧急度", 120, 4320, 1305, 660);
  Combo_jjd = new QComboBox(Frame_MSJJD);
  Combo_jjd->setObjectName("Combo_jjd");
  // The items are "1".."9", so index i stands for urgency i + 1; select_urgency uses the same
  // offset.
  for (int i = 1; i <= 9; ++i) Combo_jjd->addItem(QString::number(i));
  place(Combo_jjd, 120, 240, 1065, kButtonHeight);
  // QComboBox::activated fires only on a user's choice, not on setCurrentIndex. So select_urgency
  // does not call back into the model, and the model receives the zero-based index.
  connect(Combo_jjd, &QComboBox::activated, this, [&d](int index) { run_guarded([&d, index] { d.Combo_jjd_Click(index); }); });

  QGroupBox* Frame_dj8b = frame(Frame_debug, "Frame_dj8b", "等价8变黑白变", 1440, 4320, 3255, 660);
  Combo_8b = new QComboBox(Frame_dj8b);
  Combo_8b->setObjectName("Combo_8b");
  for (int i = 1; i <= 8; ++i) Combo_8b->addItem(QString::number(i));
  place(Combo_8b, 120, 240, 660, kButtonHeight);
  connect(Combo_8b, &QComboBox::activated, this, [&d](int index) { run_guarded([&d, index] { d.Combo_8b_Click(index); }); });
  button(Frame_dj8b, "Command_bak", "备份", 840, 240, 660, [&d] { d.Command_bak_Click(); });
  button(Frame_dj8b, "Command_huanyuan", "还原", 1560, 240, 660, [&d] { d.Command_huanyuan_Click(); });
  button(Frame_dj8b, "Command_hbb", "黑白变", 2280, 240, 855, [&d] { d.Command_hbb_Click(); });

  Command_new = button(Frame_debug, "Command_new", "新局", 120, 5040, 600, [&d] { d.Command_new_Click(); });
  Command_huiqi = button(Frame_debug, "Command_huiqi", "悔期", 735, 5040, 600, [&d] { d.Command_huiqi_Click(); });
  Command_jicheng = button(Frame_debug, "Command_jicheng", "继承", 1350, 5040, 600, [&d] { d.Command_jicheng_Click(); });

  QGroupBox* Frame_modzxd = frame(Frame_debug, "Frame_modzxd", "模式中心点", 2160, 5040, 2535, 600);
  QRadioButton* Option_modzxd_bzh =
      option(Frame_modzxd, "Option_modzxd_bzh", "不转换", 120, 210, 1080, [&d] { d.to_black = false; });
  Option_modzxd_zhwh =
      option(Frame_modzxd, "Option_modzxd_zhwh", "转换为黑", 1215, 210, 1275, [&d] { d.to_black = true; });
  Option_modzxd_bzh->setChecked(true);

  QGroupBox* Frame_mddx = frame(Frame_debug, "Frame_mddx", "模板大小", 120, 5640, kFrameWidth, 780);
  struct BoxControl {
    const char* name;
    const char* caption;
    BoxButton which;
  };
  const BoxControl box_buttons[] = {
      {"Command_mbdx_zk", "左扩", BoxButton::widen_left},   {"Command_mbdx_yk", "右扩", BoxButton::widen_right},
      {"Command_mbdx_sk", "上扩", BoxButton::widen_up},     {"Command_mbdx_xk", "下扩", BoxButton::widen_down},
      {"Command_mbdx_zs", "左缩", BoxButton::narrow_left},  {"Command_mbdx_ys", "右缩", BoxButton::narrow_right},
      {"Command_mbdx_ss", "上缩", BoxButton::narrow_up},    {"Command_mbdx_xs", "下缩", BoxButton::narrow_down},
  };
  // Eight buttons 540 wide at a step of 555 from 90. The last one starts at 90 + 7 × 555 = 3975
  // and ends at 4515, inside the frame's width of 4575.
  int left = 90;
  for (const BoxControl& b : box_buttons) {
    // Copied out so the lambda holds the value itself rather than a reference into box_buttons, a
    // local array that ends with this function.
    const BoxButton which = b.which;
    button(Frame_mddx, b.name, b.caption, left, 300, 540, [&d, which] { d.box_button_Click(which); });
    left += 555;
  }

  // The frame's height comes from the same grid helper that places its nine option cells, so the
  // frame grows with the rows the grid needs.
  const int manual_height = button_grid_frame_height(kManualMarks, kOptionGridTop);
  QGroupBox* Frame_bj_sd = frame(Frame_debug, "Frame_bj_sd", "手动标记", 120, 6480, kFrameWidth, manual_height);
  struct MarkControl {
    const char* name;
    const char* caption;
    ManualMark mark;
  };
  const MarkControl marks[] = {
      {"Option_hei", "黑", ManualMark::black},
      {"Option_bai", "白", ManualMark::white},
      {"Option_kong", "空", ManualMark::empty},
      {"Option_no", "不标记", ManualMark::none},
      {"Option_hrk", "黑或空", ManualMark::black_or_empty},
      {"Option_brk", "白或空", ManualMark::white_or_empty},
      {"Option_hrb", "黑或白", ManualMark::stone},
      {"Option_ry", "任意", ManualMark::any},
      {"Option_sys", "上一手", ManualMark::last_move},
  };
  for (int i = 0; i < kManualMarks; ++i) {
    const ManualMark mark = marks[i].mark;
    const QRect cell = button_grid_cell(i, kOptionGridTop);
    QRadioButton* o = option(Frame_bj_sd, marks[i].name, marks[i].caption, cell.left(), cell.top(), cell.width(),
                             [&d, mark] { d.manual_mark = mark; });
    // 不标记 is the mark selected when the window opens.
    if (mark == ManualMark::none) o->setChecked(true);
  }

  // The automatic-mark frame starts 60 below the end of the manual-mark frame.
  const int auto_top = 6480 + manual_height + 60;
  const int auto_height = button_grid_frame_height(kAutoMarks, kOptionGridTop);
  QGroupBox* Frame_bj_zd = frame(Frame_debug, "Frame_bj_zd", "自动标记任意点", 120, auto_top, kFrameWidth, auto_height);
  struct AutoControl {
    const char* name;
    const char* caption;
    AutoMark mark;
  };
  const AutoControl autos[] = {
      {"Option_qdyw", "气点以外", AutoMark::beyond_liberties},
      {"Option_zdbj_qjyw", "气尖以外", AutoMark::beyond_diagonals},
      {"Option_zdbj_kk", "空皆任意", AutoMark::all_empty},
      {"Option_zdbj_no", "不自动", AutoMark::none},
  };
  // Counts from 0 again, because this grid belongs to its own frame.
  int cell_index = 0;
  for (const AutoControl& a : autos) {
    const AutoMark mark = a.mark;
    const QRect cell = button_grid_cell(cell_index++, kOptionGridTop);
    QRadioButton* o = option(Frame_bj_zd, a.name, a.caption, cell.left(), cell.top(), cell.width(),
                             [&d, mark] { d.auto_mark = mark; });
    if (mark == AutoMark::beyond_liberties) o->setChecked(true);
  }
  // enable_editing switches these together with Frame_cz. Frame_bj_zd, Frame_modzxd and the
  // buttons 新局, 悔期 and 继承 are not in the list, so it leaves them as they are.
  editing_frames_ = {Frame_MSJJD, Frame_dj8b, Frame_mddx, Frame_bj_sd, Picture_mod};
}

void Form_AAD_mod::build_library_frame() {
  CentrePatternDesigner& d = designer_;
  // At the foot of the panel, so it moves with the panel beside the board.
  const int library_top = 6480 + button_grid_frame_height(kManualMarks, kOptionGridTop) + 60 +
                          button_grid_frame_height(kAutoMarks, kOptionGridTop) + 60;
  // Eighteen cells: fifteen buttons, then one cell for the 转到 box and one each for 模式号 and 紧急度.
  Frame_cz = frame(Frame_debug, "Frame_cz", "", 120, library_top, kFrameWidth,
                   button_grid_frame_height(kLibraryCells, kOptionGridTop));
  // The inner lambda reads Text_goto only when clicked. Text_goto is created further down this
  // function, so reading it while the buttons are built would find a null pointer.
  const auto browse = [this, &d](BrowseButton b) {
    return [this, &d, b] { d.browse(b, Text_goto->text().toStdString()); };
  };
  const DesignerButton controls[] = {
      {"Command_mck_in", "载入模式库", [&d] { d.Command_mck_in_Click(); }},
      {"Command_mck_save", "保存模式库", [&d] { d.Command_mck_save_Click(); }},
      {"Command_mck_first", "第一", browse(BrowseButton::first)},
      {"Command_mck_last", "最后", browse(BrowseButton::last)},
      {"Command_mck_pri", "上一", browse(BrowseButton::previous)},
      {"Command_mck_next", "下一", browse(BrowseButton::next)},
      {"Command_QIANJIN", "前进", browse(BrowseButton::forward)},
      {"Command_HOUTUI", "后退", browse(BrowseButton::back)},
      {"Command_GOTO", "转到", browse(BrowseButton::go_to)},
      {"Command_mod_add", "添加", [&d] { d.Command_mod_add_Click(); }},
      {"Command_insert", "插入", [&d] { d.Command_insert_Click(); }},
      {"Command_mck_xiugai", "修改", [&d] { d.Command_mck_xiugai_Click(); }},
      {"Command_mck_del", "删除", [&d] { d.Command_mck_del_Click(); }},
      {"Command_find_pipei", "查找匹配", [&d] { d.Command_find_pipei_Click(); }},
      {"Command_del", "取消标记", [&d] { d.Command_del_Click(); }},
  };
  // Taken by position: entry 1 of controls is 保存模式库. Reordering controls would change which button
  // enable_save_button toggles.
  Command_mck_save = add_button_grid(*this, Frame_cz, controls, kOptionGridTop)[1];
  // After the buttons: the box for 转到, then 模式号 and 紧急度 with their boxes.
  int cell_index = static_cast<int>(std::size(controls));
  // Places a control at a horizontal offset inside the current cell, at the cell's top and the
  // button height.
  const auto in_cell = [this, &cell_index](QWidget* control, int offset, int width) {
    const QRect cell = button_grid_cell(cell_index, kOptionGridTop);
    place(control, cell.left() + offset, cell.top(), width, kButtonHeight);
  };
  Text_goto = new QLineEdit(q("10"), Frame_cz);
  Text_goto->setObjectName("Text_goto");
  in_cell(Text_goto, 0, 1410);
  // Advances to the next cell first. It then puts the label at offset 0 (width 750) and a
  // read-only box at offset 780 (width 600) in that same cell.
  const auto text_box = [this, &cell_index, &in_cell](const char* name, const char* label, const char* text) {
    ++cell_index;
    in_cell(new QLabel(q(label), Frame_cz), 0, 750);
    auto* box = new QLineEdit(q(text), Frame_cz);
    box->setObjectName(name);
    box->setReadOnly(true);
    in_cell(box, 780, 600);
    return box;
  };
  // Both boxes are read-only and change only through show_save_progress, show_pattern_number and
  // show_pattern_urgency.
  Text_now = text_box("Text_now", "模式号", "0");
  Text_jjd = text_box("Text_jjd", "紧急度", "3");
}

void Form_AAD_mod::load() {
  // loaded_ is set before the body runs, so later shows never repeat it, whatever the body does.
  if (loaded_) return;
  loaded_ = true;
  run_guarded([this] {
    fill_screen_beside_panel(*this, *Frame_debug);
    QFont bold = Picture_mod->font();
    bold.setPointSize(11);
    bold.setBold(true);
    Picture_mod->setFont(bold);
    // The cell size must be in place before set_up_designer runs. Here it is
    // std::nearbyint(481.875) = 482 under the default rounding mode.
    designer_.template_cell_twips = static_cast<std::int32_t>(std::nearbyint(kPictureWidth / 8.0));
    designer_.set_up_designer();
    scroll_when_cut(*Frame_debug);
  });
}

// Runs on every show but acts only the first time, before the base class handles the event.
void Form_AAD_mod::showEvent(QShowEvent* event) {
  load();
  DrawingSurfaceWidget::showEvent(event);
}

void Form_AAD_mod::closeEvent(QCloseEvent* event) { close_designer(designer_, event); }

void Form_AAD_mod::show_save_progress(int record) {
  Text_now->setText(QString::number(record));
  // repaint() paints at once, so the record number shows even while the caller has not returned to
  // the event loop.
  Text_now->repaint();
}

void Form_AAD_mod::enable_save_button(bool enabled) { Command_mck_save->setEnabled(enabled); }

void Form_AAD_mod::show_pattern_number(int number) { Text_now->setText(QString::number(number)); }

void Form_AAD_mod::show_pattern_urgency(int urgency) { Text_jjd->setText(QString::number(urgency)); }

void Form_AAD_mod::select_urgency(int urgency) {
  // Values outside 1..9 leave the combo as it was. Urgency 3 selects index 2, the item "3".
  if (urgency >= 1 && urgency <= 9) Combo_jjd->setCurrentIndex(urgency - 1);
}

void Form_AAD_mod::enable_editing(bool enabled) {
  // Disabling Frame_cz disables all its children too, including Text_goto and the browse buttons.
  Frame_cz->setEnabled(enabled);
  for (QWidget* w : editing_frames_) w->setEnabled(enabled);
}

}  // namespace orv
