/*
 * Builds the side-pattern designer window around a SidePatternDesigner, which receives every
 * button, list and mouse press and reports back through the view methods at the end. The
 * constructor makes the panel, the template picture and the designer, then three builders fill the
 * panel; what depends on the board's size waits for load, which runs once on the first show. All
 * positions are in twips; the mark frame and the library frame are taller than their base sizes,
 * and every frame below them is moved down by those growths. show_form keeps one window alive
 * through a guarded pointer.
 */
#include "libraries/patterns/windows/form_aad_bian.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

#include "board/board_view.h"
#include "board/windows/board_window.h"
#include "common/caption_table.h"
#include "common/handler_guard.h"
#include "common/windows/fixed_window.h"
#include "libraries/patterns/windows/designer_controls.h"

namespace orv {
namespace {

constexpr CaptionRow kCaptionRows[] = {
    {"Form_AAD_bian", "Form_AAD_bian", "翎川边模式设计", "翎川边模式设计"},
};
const CaptionRegistration kCaptions{kCaptionRows};

constexpr int kHeight = 375;
constexpr int kFrameWidth = 4575;
// The option buttons of 手动标记 four to a row and the library buttons three to a row, so
// that their captions show whole in the window's bold font; the frames below them move
// down by what those two frames grow.
constexpr int kMarkColumns = 4;
constexpr int kMarkColumnStep = 1110;
constexpr int kMarkWidth = 1080;
constexpr int kMarkRowStep = 375;
// Ten options at four to a row make three rows (tops 240, 615, 990), so the mark frame grows from
// 960 to 1440.
constexpr int kMarkFrameGrowth = 480;
// The library frame: fifteen buttons and the box for 转到.
constexpr int kLibraryCells = 16;
constexpr int kLibraryGridTop = 240;
constexpr int kLibraryFrameHeight = 1935;

int library_frame_growth() {
  // With 16 cells from 240 the grid needs 2675 twips, so the frame grows by 2675 - 1935 = 740.
  return button_grid_frame_height(kLibraryCells, kLibraryGridTop) - kLibraryFrameHeight;
}

QString q(const char* utf8) { return QString::fromUtf8(utf8); }


}  // namespace

// Frame_debug and Picture_mod are declared before designer_, so both exist when designer_ is built
// from them; declaring designer_ first would hand it a null picture.
Form_AAD_bian::Form_AAD_bian(QWidget* parent)
    : DrawingSurfaceWidget(parent),
      Frame_debug(new QFrame(this)),
      Picture_mod(new DrawingSurfaceWidget(this)),
      designer_(*this, *Picture_mod, *this) {
  make_designer_window(*this, kSideDesignerClass, "翎川边模式设计");
  Frame_debug->setObjectName("Frame_debug");
  // Presses on the panel stop here, so they do not reach this window's mouse_down and are never
  // taken as board clicks; the picture and the status frame do the same.
  Frame_debug->setAttribute(Qt::WA_NoMousePropagation);
  Picture_mod->setObjectName("Picture_mod");
  Picture_mod->setAttribute(Qt::WA_NoMousePropagation);
  build_board_controls();
  build_template_controls();
  build_library_frame();

  // The window's presses go to Form_MouseDown and the picture's to Picture_mod_MouseDown, in the
  // widget's own coordinates; which mouse button was pressed is ignored.
  connect(this, &DrawingSurfaceWidget::mouse_down, this,
          [this](Qt::MouseButton, double x, double y) { designer_.Form_MouseDown(x, y); });
  connect(Picture_mod, &DrawingSurfaceWidget::mouse_down, this,
          [this](Qt::MouseButton, double x, double y) { designer_.Picture_mod_MouseDown(x, y); });
}

Form_AAD_bian* Form_AAD_bian::show_form(QWidget* main_window) {
  // QPointer turns null when the window is deleted on closing, so the next call builds a fresh
  // window instead of showing a freed one.
  static QPointer<Form_AAD_bian> open;
  if (!open) open = new Form_AAD_bian(main_window);
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

QComboBox* Form_AAD_bian::numbers_combo(QWidget* parent, const char* name, std::initializer_list<int> items,
                                        int shown) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  for (int i : items) combo->addItem(QString::number(i));
  // Selects by text, so `shown` has to be one of `items` for it to show.
  combo->setCurrentText(QString::number(shown));
  return combo;
}

void Form_AAD_bian::build_board_controls() {
  SidePatternDesigner& d = designer_;
  Frame_zdsj = new QGroupBox(this);
  Frame_zdsj->setObjectName("Frame_zdsj");
  Frame_zdsj->setAttribute(Qt::WA_NoMousePropagation);
  Text_ts = new QLineEdit(Frame_zdsj);
  Text_ts->setObjectName("Text_ts");
  Text_ts->setReadOnly(true);
  place_control(*this, Text_ts, 480, 360, 5055, 615);
  auto* back_to = new QLabel(q("回退到"), Frame_zdsj);
  place_control(*this, back_to, 5760, 480, 720, kHeight);
  Combo_back_to = numbers_combo(Frame_zdsj, "Combo_back_to", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3);
  place_control(*this, Combo_back_to, 6480, 480, 1200, kHeight);
  // activated is emitted only on the user's choice, and the designer gets the index, 0 for the
  // item 1.
  connect(Combo_back_to, &QComboBox::activated, this, [&d](int index) { d.Combo_back_to_Click(index); });
  auto* back_by = new QLabel(q("回退前"), Frame_zdsj);
  place_control(*this, back_by, 7920, 480, 720, kHeight);
  Combo_back_qian = numbers_combo(Frame_zdsj, "Combo_back_qian", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5);
  place_control(*this, Combo_back_qian, 8640, 480, 1200, kHeight);
  connect(Combo_back_qian, &QComboBox::activated, this, [&d](int index) { d.Combo_back_qian_Click(index); });

  add_button(*this, Frame_debug, "Command_new", "新局", 120, 240, 615, [&d] { d.Command_new_Click(); });
  add_button(*this, Frame_debug, "Command_huiqi", "悔期", 720, 240, 615, [&d] { d.Command_huiqi_Click(); });
  add_button(*this, Frame_debug, "Command_redo", "恢复", 1320, 240, 615, [&d] { d.Command_redo_Click(); });
  add_button(*this, Frame_debug, "Command_dcbh", "对称变换", 2940, 240, 1035, [&d] { d.Command_dcbh_Click(); });
  add_button(*this, Frame_debug, "Command_jicheng", "继承", 3990, 240, 615, [&d] { d.Command_jicheng_Click(); });

  // 480 + 740 = 1220, so the design-mode frame sits at 7200 + 1220 = 8420 and the removal frame at
  // 9260.
  const int lower_frames_shift = kMarkFrameGrowth + library_frame_growth();
  QGroupBox* Frame_sjfssj =
      add_frame(*this, Frame_debug, "Frame_sjfssj", "设计方式", 120, 7200 + lower_frames_shift, kFrameWidth, 660);
  // Checking after connect runs the callback, so the designer's continuous starts false from the
  // window itself; the other default options set their fields the same way.
  add_option(*this, Frame_sjfssj, "Option_dandu", "单独设计", 840, 240, 1500, [&d] { d.continuous = false; })
      ->setChecked(true);
  add_option(*this, Frame_sjfssj, "Option_lxsj", "连续设计", 2520, 240, 1500, [&d] { d.continuous = true; });

  QGroupBox* Frame_quxiao =
      add_frame(*this, Frame_debug, "Frame_quxiao", "取消棋子", 120, 8040 + lower_frames_shift, kFrameWidth, 660);
  add_option(*this, Frame_quxiao, "Option_zce", "左侧", 120, 240, 900, [&d] { d.remove_left = true; });
  add_option(*this, Frame_quxiao, "Option_yce", "右侧", 1080, 240, 900, [&d] { d.remove_left = false; })
      ->setChecked(true);
  Combo_quxiao = numbers_combo(Frame_quxiao, "Combo_quxiao", {3, 5, 8}, 3);
  place_control(*this, Combo_quxiao, 2160, 240, 900, kHeight);
  // The number in the text is passed, not the index: the items are 3, 5 and 8, so index 1 gives 5.
  connect(Combo_quxiao, &QComboBox::activated, this, [this, &d](int) {
    run_guarded([this, &d] { d.Combo_quxiao_Click(Combo_quxiao->currentText().toInt()); });
  });
  place_control(*this, new QLabel(q("路外侧"), Frame_quxiao), 3120, 240, 900, kHeight);
}

void Form_AAD_bian::build_template_controls() {
  SidePatternDesigner& d = designer_;
  QGroupBox* Frame_mddx = add_frame(*this, Frame_debug, "Frame_mddx", "模板大小", 120, 1200, kFrameWidth, 780);
  struct BoxControl {
    const char* name;
    const char* caption;
    SideBoxButton which;
  };
  // Listed in the order of SideBoxButton, left to right across the frame.
  const BoxControl box_buttons[] = {
      {"Command_mbdx_zk", "左扩", SideBoxButton::widen_left},  {"Command_mbdx_yk", "右扩", SideBoxButton::widen_right},
      {"Command_mbdx_xk", "下扩", SideBoxButton::widen_down},  {"Command_mbdx_zs", "左缩", SideBoxButton::narrow_left},
      {"Command_mbdx_ys", "右缩", SideBoxButton::narrow_right}, {"Command_mbdx_xs", "下缩", SideBoxButton::narrow_down},
  };
  // Six buttons 690 wide every 720 from 120 end at 120 + 5 × 720 + 690 = 4410, inside the 4575
  // frame.
  int left = 120;
  for (const BoxControl& b : box_buttons) {
    // Copied so each button's lambda keeps its own button kind.
    const SideBoxButton which = b.which;
    add_button(*this, Frame_mddx, b.name, b.caption, left, 300, 690, [&d, which] { d.box_button_Click(which); });
    left += 720;
  }

  QGroupBox* Frame_bj_sd =
      add_frame(*this, Frame_debug, "Frame_bj_sd", "手动标记", 120, 2160, kFrameWidth, 960 + kMarkFrameGrowth);
  struct MarkControl {
    const char* name;
    const char* caption;
    SideMark mark;
  };
  const MarkControl marks[] = {
      {"Option_hei", "黑", SideMark::black},          {"Option_bai", "白", SideMark::white},
      {"Option_kong", "空", SideMark::empty},         {"Option_no", "不标记", SideMark::none},
      {"Option_zxd", "中心点", SideMark::centre},     {"Option_hrk", "黑或空", SideMark::black_or_empty},
      {"Option_brk", "白或空", SideMark::white_or_empty}, {"Option_hrb", "黑或白", SideMark::stone},
      {"Option_ry", "任意", SideMark::any},           {"Option_sys", "上一手", SideMark::last_move},
  };
  // Column is i % 4 and row i / 4: entry 5 (黑或空) stands at left 120 + 1110 = 1230, top 240 + 375 =
  // 615.
  for (int i = 0; i < 10; ++i) {
    const SideMark mark = marks[i].mark;
    QRadioButton* o =
        add_option(*this, Frame_bj_sd, marks[i].name, marks[i].caption, 120 + (i % kMarkColumns) * kMarkColumnStep,
                   240 + (i / kMarkColumns) * kMarkRowStep, kMarkWidth, [&d, mark] { d.manual_mark = mark; });
    // Checking 不标记 after connect sets the designer's manual_mark to none at construction.
    if (mark == SideMark::none) o->setChecked(true);
  }

  // 3240 + 480 = 3720, below the grown mark frame.
  constexpr int kMiddleTop = 3240 + kMarkFrameGrowth;
  QGroupBox* Frame_modzxd = add_frame(*this, Frame_debug, "Frame_modzxd", "模式中心点", 120, kMiddleTop, 2700, 660);
  add_option(*this, Frame_modzxd, "Option_modzxd_bzh", "不转换", 240, 240, 1080, [&d] { d.to_black = false; })
      ->setChecked(true);
  add_option(*this, Frame_modzxd, "Option_modzxd_zhwh", "转换为黑", 1350, 240, 1275, [&d] { d.to_black = true; });

  QGroupBox* Frame_MSJJD =
      add_frame(*this, Frame_debug, "Frame_MSJJD", "设计模式紧急度", 2940, kMiddleTop, 1755, 660);
  Combo_jjd = numbers_combo(Frame_MSJJD, "Combo_jjd", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 3);
  place_control(*this, Combo_jjd, 480, 240, 900, kHeight);
  // The designer gets the index 0..8, one less than the urgency shown, the same mapping
  // select_urgency uses in reverse.
  connect(Combo_jjd, &QComboBox::activated, this, [&d](int index) { run_guarded([&d, index] { d.Combo_jjd_Click(index); }); });

  QGroupBox* Frame_mod_xx =
      add_frame(*this, Frame_debug, "Frame_mod_xx", "", 120, 4080 + kMarkFrameGrowth, kFrameWidth, 900);
  // The label fills the space from `left` up to the box, and each box is 600 wide and read-only.
  const auto text_box = [this, Frame_mod_xx](const char* name, const char* label, const char* text, int left,
                                             int box_left) {
    place_control(*this, new QLabel(q(label), Frame_mod_xx), left, 360, box_left - left, kHeight);
    auto* box = new QLineEdit(q(text), Frame_mod_xx);
    box->setObjectName(name);
    box->setReadOnly(true);
    place_control(*this, box, box_left, 360, 600, kHeight);
    return box;
  };
  Text_now = text_box("Text_now", "当前模式号", "0", 120, 1260);
  Text_jjd = text_box("Text_jjd", "当前模式紧急度", "3", 2040, 3660);
  // Frame_modcz is built later, so enable_editing switches it on its own beside this list.
  editing_frames_ = {Frame_mddx, Frame_bj_sd, Frame_MSJJD, Picture_mod};
}

void Form_AAD_bian::build_library_frame() {
  SidePatternDesigner& d = designer_;
  // At 5160 + 480 = 5640 and 2675 high, the height coming from the same grid that places the
  // buttons.
  Frame_modcz = add_frame(*this, Frame_debug, "Frame_modcz", "", 120, 5160 + kMarkFrameGrowth, kFrameWidth,
                          button_grid_frame_height(kLibraryCells, kLibraryGridTop));
  const auto browse = [this, &d](BrowseButton b) {
    // Text_goto is read when the button is clicked, not when it is built, so the number typed last
    // is used.
    return [this, &d, b] { d.browse(b, Text_goto->text().toStdString()); };
  };
  const DesignerButton controls[] = {
      {"Command_del", "取消标记", [&d] { d.Command_del_Click(); }},
      {"Command_mck_in", "载入模式库", [&d] { d.Command_mck_in_Click(); }},
      {"Command_mck_save", "保存模式库", [&d] { d.Command_mck_save_Click(); }},
      {"Command_mod_add", "添加", [&d] { d.Command_mod_add_Click(); }},
      {"Command_insert", "插入", [&d] { d.Command_insert_Click(); }},
      {"Command_mck_xiugai", "修改", [&d] { d.Command_mck_xiugai_Click(); }},
      {"Command_mck_del", "删除", [&d] { d.Command_mck_del_Click(); }},
      {"Command_find_pipei", "查找匹配", [&d] { d.Command_find_pipei_Click(); }},
      {"Command_mck_first", "第一", browse(BrowseButton::first)},
      {"Command_mck_last", "最后", browse(BrowseButton::last)},
      {"Command_mck_pri", "上一", browse(BrowseButton::previous)},
      {"Command_mck_next", "下一", browse(BrowseButton::next)},
      {"Command_GOTO", "转到", browse(BrowseButton::go_to)},
      {"Command_QIANJIN", "前进", browse(BrowseButton::forward)},
      {"Command_HOUTUI", "后退", browse(BrowseButton::back)},
  };
  // Index 2 is 保存模式库, the third entry; reordering `controls` would change which button
  // enable_save_button switches.
  Command_mck_save = add_button_grid(*this, Frame_modcz, controls, kLibraryGridTop)[2];
  Text_goto = new QLineEdit(q("10"), Frame_modcz);
  Text_goto->setObjectName("Text_goto");
  // The box for 转到 in the cell after the last button.
  const QRect goto_cell = button_grid_cell(std::size(controls), kLibraryGridTop);
  place_control(*this, Text_goto, goto_cell.left(), goto_cell.top(), goto_cell.width(), kHeight);
}

void Form_AAD_bian::place_below_board() {
  // Below the board's ten rows, at the board's own scale, so that nothing covers the rows.
  const BoardViewState& geometry = board_view_state();
  const int c = geometry.board_cell_twips;
  const int width = c + geometry.board_size_twips;
  // Ten and a half cells down: with a 400-twip cell the status frame starts at 4200, the picture
  // 1320 lower at 5520 and seven cells (2800) tall.
  const int top = 10 * c + c / 2;
  place_control(*this, Frame_zdsj, 0, top, std::max(width, 10095), 1215);
  place_control(*this, Picture_mod, 0, top + 1320, width, 7 * c);
}

void Form_AAD_bian::load() {
  // showEvent calls this on every show; the flag keeps the layout and the designer's set-up to the
  // first one.
  if (loaded_) return;
  loaded_ = true;
  run_guarded([this] {
    fill_screen_beside_panel(*this, *Frame_debug);
    place_below_board();
    // The picture's font is made bold at 11 points before the designer is set up.
    QFont bold = Picture_mod->font();
    bold.setPointSize(11);
    bold.setBold(true);
    Picture_mod->setFont(bold);
    designer_.set_up_designer();
    // Last, after every control of the panel has been placed.
    scroll_when_cut(*Frame_debug);
  });
}

void Form_AAD_bian::showEvent(QShowEvent* event) {
  load();
  DrawingSurfaceWidget::showEvent(event);
}

void Form_AAD_bian::closeEvent(QCloseEvent* event) { close_designer(designer_, event); }

// The record number goes to the status line on white.
void Form_AAD_bian::show_save_progress(int record) { show_status(std::to_string(record), rgb(255, 255, 255)); }

void Form_AAD_bian::enable_save_button(bool enabled) { Command_mck_save->setEnabled(enabled); }

void Form_AAD_bian::show_pattern_number(int number) { Text_now->setText(QString::number(number)); }

void Form_AAD_bian::show_pattern_urgency(int urgency) { Text_jjd->setText(QString::number(urgency)); }

void Form_AAD_bian::select_urgency(int urgency) {
  // Urgencies outside 1..9 leave the list as it is; setCurrentIndex does not emit activated, so
  // the designer's Combo_jjd_Click is not called back.
  if (urgency >= 1 && urgency <= 9) Combo_jjd->setCurrentIndex(urgency - 1);
}

void Form_AAD_bian::enable_editing(bool enabled) {
  // The library frame is not in editing_frames_, so it is switched here with them.
  Frame_modcz->setEnabled(enabled);
  for (QWidget* w : editing_frames_) w->setEnabled(enabled);
}

void Form_AAD_bian::show_status(const std::string& text, Rgb colour) {
  Text_ts->setText(QString::fromStdString(text));
  colour_status(colour);
  // Paints at once, so the text shows while the designer is still busy.
  Text_ts->repaint();
}

void Form_AAD_bian::colour_status(Rgb colour) { set_face_colour(Text_ts, to_qcolor(colour)); }

}  // namespace orv
