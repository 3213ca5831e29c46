#include "libraries/patterns/windows/form_aad_jmod.h"

#include <QPointer>
#include <optional>

#include "board/board_state.h"
#include "board/board_view.h"
#include "board/slots.h"
#include "board/windows/panel_sections.h"
#include "common/caption_table.h"
#include "common/windows/fixed_window.h"
#include "libraries/patterns/windows/designer_controls.h"

namespace orv {
namespace {

constexpr const char* kName = "Form_AAD_jmod";
constexpr const char* kCaption = "翎川角模式设计";
// The last line of the corner in which moves are played.
constexpr std::int16_t kCornerLines = 9;

constexpr CaptionRow kCaptionRows[] = {{kName, kName, kCaption, kCaption}};
const CaptionRegistration kCaptions{kCaptionRows};

// The designer's panel below the framework's buttons; none of these controls acts. The
// option buttons stand three to a row and the five-character buttons three to a row, so
// that their captions show whole in the window's bold font.
constexpr PanelSection kPanel[] = {
    {nullptr, nullptr, 120, 720, 4575, 0, "角定式自动转换为角模式#Command_zdzh"},
    {"Frame_sjfs", "设计方式", 120, 1200, 4575, 735, "o*:手动设计#Option_sjfs_sd|o:自动设计#Option_sjfs_zd"},
    {"Frame_zdsj", "连续自动设计模式", 120, 2040, 4575, 495, ""},
    {"Frame_bj_sd", "手动标记", 120, 2640, 4575, 1380,
     "o:黑#Option_hei|o:白#Option_bai|o:空#Option_kong/"
     "o*:不标记#Option_no|o:黑或空#Option_hrk|o:白或空#Option_brk/"
     "o:黑或白#Option_hrb|o:任意#Option_ry|o:上一手#Option9"},
    {"Frame_bj_zd", "自动标记外围任意点", 120, 4125, 4575, 1020,
     "o*:气点以外#Option_qdyw|o:气尖以外#Option_zdbj_qjyw|o:空皆任意#Option_zdbj_kk/o:不自动#Option_zdbj_no"},
    {"Frame_mod_xx", nullptr, 120, 5250, 4575, 735,
     "l:当前模式号@120,240,1140,340|t:Text_now=0@1290,240,600,340|"
     "l:当前模式紧急度@2010,240,1620,340|t:Text_jjd=3@3660,240,600,340"},
    {"Frame_modcz", nullptr, 120, 6090, 4575, 1455,
     "取消标记#Command_del|载入模式库#Command_mck_in|保存模式库#Command_mck_save/"
     "查找匹配#Command_find_pipei|修改#Command_mck_xiugai|删除#Command_mck_del|添加#Command_mod_add/"
     "第一#Command_mck_first|最后#Command_mck_last|上一#Command_mck_pri|下一#Command_mck_next"},
    {"Frame_mddx", "模板大小", 120, 7650, 4575, 735,
     "右扩#Command_mbdx_yk|下扩#Command_mbdx_xk|右缩#Command_mbdx_ys|下缩#Command_mbdx_xs"},
    {"Frame_modzxd", "模式中心点", 120, 8490, 4575, 735, "o*:不转换#Option_modzxd_bzh|o:转换为黑#Option_modzxd_zhwh"},
    {"Frame_MSJJD", "模式紧急度", 120, 9330, 4575, 735, "e:Combo_jjd=1"},
};

// One pointer shared by show_form and open_form; QPointer turns null once the window is deleted.
QPointer<Form_AAD_jmod>& the_form() {
  static QPointer<Form_AAD_jmod> form;
  return form;
}

}  // namespace

Form_AAD_jmod::Form_AAD_jmod(QWidget* parent) : BoardWindow(kName, kCaption, parent) {
  // The corner designer has neither pass nor position exchange through the clipboard nor
  // a record.
  for (QWidget* absent : {static_cast<QWidget*>(Command_pass), static_cast<QWidget*>(Command_copy),
                          static_cast<QWidget*>(Command_paste), static_cast<QWidget*>(Frame_dapu)})
    delete absent;
  // Each pointer is set to null after its widget goes, so later code that tests these members
  // finds null rather than a deleted widget.
  Command_pass = Command_copy = Command_paste = nullptr;
  Frame_dapu = nullptr;
  Command_dapu_in = Command_dapu_save = command_dapu_first = command_dapu_last = Command_dapu_pri =
      Command_dapu_next = Command_fupan = nullptr;
  // Added after the deletions, into the same panel.
  add_panel_sections(*this, Frame_debug, kPanel);
}

Form_AAD_jmod* Form_AAD_jmod::show_form() {
  QPointer<Form_AAD_jmod>& form = the_form();
  if (!form) form = new Form_AAD_jmod;
  form->show();
  form->raise();
  form->activateWindow();
  return form;
}

Form_AAD_jmod* Form_AAD_jmod::open_form() { return the_form().data(); }

void Form_AAD_jmod::NEW_BOARD_me() {
  draw_empty_board(*this, BoardStyle{.star_radius = 50});
  const std::int32_t cell = board_view_state().board_cell_twips;
  const std::int32_t edge = kCornerLines * cell;
  line(cell, edge + 20, edge, edge + 20, kGridColour);
  line(edge + 20, cell, edge + 20, edge, kGridColour);
}

void Form_AAD_jmod::show_out_ME(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour) {
  // The board first, then the stones from the slot, then the last-move mark on top.
  NEW_BOARD_me();
  draw_stones(*this, slot);
  draw_last_move_mark(*this, x, y, colour);
}

void Form_AAD_jmod::Form_MouseDown(double X, double Y) {
  const std::optional<PointXY> p = board_point(X, Y);
  if (!p || p->x > kCornerLines || p->y > kCornerLines) return;
  play_or_refuse(*p);
}

void Form_AAD_jmod::Form_Load() {
  // The screen and board size come first, then the board's set-up under this window's name, and
  // the panel's scrolling last.
  fill_screen_beside_panel(*this, *Frame_debug);
  set_up_board(kName);
  scroll_when_cut(*Frame_debug);
}

void Form_AAD_jmod::new_game() {
  // The slot is cleared before drawing, so the empty corner matches the position.
  clear_board_slot(window_slot());
  NEW_BOARD_me();
  board_redrawn();
}

void Form_AAD_jmod::draw_move(std::int16_t x, std::int16_t y, std::int16_t colour) {
  // Each move redraws the whole board from the window's slot.
  show_out_ME(window_slot(), x, y, colour);
}

}  // namespace orv
