/*
 * Runs the centre-pattern designer without any widgets. A board click plays a move and cuts a
 * template around the point. Template edits and the library buttons all work on the shared
 * template tpl and redraw it through show_out_MOD, which normalises the template and repaints the
 * picture. Library records live in centre_pattern_state and are loaded, browsed, searched, added,
 * inserted, modified and deleted here. Every change to a record sets library_unsaved to -1. Each
 * handler returns at once while busy() is set.
 */
#include "libraries/patterns/centre_pattern_designer.h"

#include <cmath>

#include "board/board_view.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/packed_point.h"
#include "common/handler_guard.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"

namespace orv {
namespace {

constexpr Rgb kPictureBackground = 0x80C0FF;
constexpr Rgb kBoxColour = 0xC0C0FF;
constexpr Rgb kStarPoint = 3;
// Radius, in twips, of the disc drawn on the template's centre point.
constexpr int kStarRadius = 70;

bool outer_line(PointXY p) { return p.x <= 4 || p.y <= 4 || p.x >= 16 || p.y >= 16; }

CentrePatternState& library() { return centre_pattern_state(); }

}  // namespace

CentrePatternDesigner::CentrePatternDesigner(DrawingSurface& board, DrawingSurface& picture,
                                             PatternDesignerView& view)
    : BoardWindowModel(board), PatternDesignerFrame(view), picture_(picture) {}

void CentrePatternDesigner::set_up_designer() {
  // The urgency combo and the template's urgency are both set to 3 before the board is set up. The
  // library load then browses to the first pattern.
  view().select_urgency(3);
  tpl.template_urgency = 3;
  set_up_board(kCentreDesignerClass);
  Command_mck_in_Click();
}

void CentrePatternDesigner::Form_MouseDown(double X, double Y) {
  const std::optional<PointXY> p = board_point(X, Y);
  if (!p || busy()) return;
  const std::int16_t slot = pattern_designer_slot();
  // The move-list check comes first, so a pass click is refused as well when the list is full.
  if (board_state().slot_move_count[slot] >= kMaxMoves) {
    show_message(refusal_text(kMoveListFull), MessageIcon::error);
    return;
  }
  if (outer_line(*p)) {
    // A pass of colour 0 at (0,0). show_out_ME is not called, so the template and the picture stay
    // as they were.
    play_move(slot, 0, 0, 0);
    return;
  }
  const std::int16_t colour = colour_to_move();
  const std::int16_t code = check_move(slot, p->x, p->y, colour);
  if (code == kMoveLegal) {
    play_move(slot, p->x, p->y, colour);
    // Remembered so that prepare_template can refuse a template cut from a move that captured
    // stones.
    own_captures_ = board_state().captured_by_last_play;
    show_out_ME(slot, p->x, p->y, colour);
  } else if (code == kMoveOccupied) {
    show_message(refusal_text(code), MessageIcon::error);
    // A click on an occupied point is refused, but the template is still cut around that stone.
    show_out_ME(slot, p->x, p->y, colour);
  } else if (const char* text = refusal_text(code)) {
    show_message(text, MessageIcon::error);
  }
}

void CentrePatternDesigner::new_game() {
  BoardWindowModel::new_game();
  tpl.template_cells = TemplateGrid{};
  own_captures_ = 0;
}

void CentrePatternDesigner::show_out_ME(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour) {
  // A fresh capture discards the backup flag and the marks before the template is cut again.
  backup_present = 0;
  tpl.mark_count = 0;
  draw_board_last_move(board(), slot, x, y, colour);
  // x==0 is a pass: only the board is redrawn.
  if (x == 0) return;
  cut_template(tpl, slot, x, y, to_black, auto_mark);
  show_out_MOD();
}

void CentrePatternDesigner::show_out_MOD() {
  // Order matters: normalise first, then the background and box, then the cells, then the centre
  // point, and the marks last so that they sit on top.
  normalise_template(tpl);
  NEW_BOARD_mod();
  const std::int32_t c = template_cell_twips;
  for (int x = 1; x <= kTemplateSize; ++x)
    for (int y = 1; y <= kTemplateSize; ++y) draw_template_cell(picture_, tpl.template_cells[x][y], x * c, y * c, c);
  draw_template_point(picture_, kTemplateCentre * c, kTemplateCentre * c, c);
  for (int m = 1; m <= tpl.mark_count; ++m) draw_template_mark(picture_, tpl.marks[m].x * c, tpl.marks[m].y * c, c);
}

void CentrePatternDesigner::NEW_BOARD_mod() {
  const std::int32_t c = template_cell_twips;
  picture_.clear();
  picture_.set_fore_colour(kPictureBackground);
  // The background square is 8 cells wide: with the default 482, that is 3856 twips. The grid
  // lines run from c to 7c.
  picture_.filled_box(0, 0, 8 * c, 8 * c);
  picture_.set_fore_colour(kBoxColour);
  picture_.filled_box(tpl.box_sx * c, tpl.box_sy * c, tpl.box_ex * c, tpl.box_ey * c);
  for (int i = 1; i <= kTemplateSize; ++i) picture_.line(c, i * c, 7 * c, i * c, rgb(0, 0, 0));
  for (int i = 1; i <= kTemplateSize; ++i) picture_.line(i * c, c, i * c, 7 * c, rgb(0, 0, 0));
  const Rgb black = board_view_state().black_stone_colour;
  picture_.set_fore_colour(black);
  picture_.set_fill_colour(black);
  template_disc(picture_, kTemplateCentre * c, kTemplateCentre * c, kStarRadius, kStarPoint);
  picture_.set_fore_colour(black);
  picture_.set_fill_colour(black);
  // The label offset is a fifth of a cell: 482/5=96.4, which rounds to 96. Row numbers sit at x=0
  // and column numbers at y=96, both shifted 96 up or left of their line.
  const std::int32_t shift = nearest_twip(c / 5.0);
  for (int i = 1; i <= kTemplateSize; ++i) {
    picture_.set_current_position(0, i * c - shift);
    picture_.print(std::to_string(i));
  }
  for (int i = 1; i <= kTemplateSize; ++i) {
    picture_.set_current_position(i * c - shift, shift);
    picture_.print(std::to_string(i));
  }
}

std::int32_t CentrePatternDesigner::template_cell_at(std::int32_t X, std::int32_t Y) const {
  const double c = template_cell_twips;
  // Rounds p/c to the nearest line. With c=482, X=700 gives floor(0.452+0.5)+1=1, and X=750 gives
  // floor(0.556+0.5)+1=2.
  const auto line = [c](std::int32_t p) { return static_cast<std::int32_t>(std::floor((p - c) / c + 0.5)) + 1; };
  return pack_point(PointXY{static_cast<std::int16_t>(line(X)), static_cast<std::int16_t>(line(Y))});
}

void CentrePatternDesigner::Picture_mod_MouseDown(double X, double Y) {
  if (busy() || manual_mark == ManualMark::none) return;
  const PointXY cell = unpack_point(template_cell_at(nearest_twip(X), nearest_twip(Y)));
  // No result means nothing was edited; a non-empty text is a refusal; an empty text means the
  // cell changed.
  const std::optional<std::string> result = edit_template_cell(tpl, manual_mark, cell.x, cell.y);
  if (!result) return;
  if (!result->empty()) {
    show_message(*result, MessageIcon::error);
    return;
  }
  show_out_MOD();
}

void CentrePatternDesigner::box_button_Click(BoxButton button) {
  if (busy()) return;
  const BoxButtonResult result = press_box_button(tpl, button);
  if (result.moved) show_out_MOD();
  // The button's text is shown whether or not the box moved.
  show_message(result.text);
}

void CentrePatternDesigner::Combo_8b_Click(int index) {
  // Item index 0 takes a backup; index i from 1 applies symmetry i+1, so index 1 applies symmetry
  // 2.
  if (index == 0)
    Command_bak_Click();
  else
    mod_8bian(index + 1);
}

void CentrePatternDesigner::mod_8bian(int k) {
  if (busy()) return;
  apply_template_symmetry(tpl, k);
  show_out_MOD();
}

void CentrePatternDesigner::Command_bak_Click() {
  if (busy()) return;
  template_backup = tpl;
  // -1 marks a backup as present. show_out_ME resets the flag to 0, so a restore after a new
  // capture is refused.
  backup_present = -1;
}

void CentrePatternDesigner::Command_huanyuan_Click() {
  if (busy()) return;
  if (backup_present == 0) {
    show_message("没有备份！");
    return;
  }
  tpl = template_backup;
  show_out_MOD();
}

void CentrePatternDesigner::Command_hbb_Click() {
  if (busy()) return;
  swap_template_colours(tpl);
  show_out_MOD();
}

void CentrePatternDesigner::Command_del_Click() {
  if (busy()) return;
  clear_template_marks(tpl);
  show_out_MOD();
}

void CentrePatternDesigner::Combo_jjd_Click(int index) {
  if (busy()) return;
  tpl.template_urgency = static_cast<std::int16_t>(index + 1);
}

void CentrePatternDesigner::Command_mck_in_Click() {
  if (busy()) return;
  {
    // The busy frame ends before browse, because browse returns at once while busy() is set.
    BusyFrame frame(*this);
    load_pattern_library();
    const CentrePatternState& st = library();
    // A missing file leaves the library in memory as it was: no count is reported then.
    if (st.pattern_design_loaded == -1 && st.pattern_design_count > 0)
      show_message("成功装入模式个数=" + std::to_string(st.pattern_design_count));
    build_pattern_runtime();
    // A runtime that fails to build is reported only when the library holds patterns.
    if (st.pattern_design_count > 0 && engine_state().pattern_runtime_ready != -1) {
      trace_append(kPatternRuntimeFailed);
      show_message(kPatternRuntimeFailed, MessageIcon::error);
    }
  }
  browse(BrowseButton::first);
}

void CentrePatternDesigner::Command_mck_save_Click() {
  if (busy()) return;
  BusyFrame frame(*this);
  save_centre_pattern_library(save_view());
}

void CentrePatternDesigner::browse(BrowseButton button, const std::string& goto_text) {
  if (busy()) return;
  // browse_target works out the target from the button, the current number, the count and the goto
  // text. It either returns a refusal text or says whether to act.
  const BrowseTarget target =
      browse_target(button, pattern_designer_current, library().pattern_design_count, goto_text);
  if (!target.refusal.empty()) {
    show_message(target.refusal);
    return;
  }
  if (target.acts()) show_design_pattern(target.pattern);
}

void CentrePatternDesigner::show_design_pattern(std::int16_t k) {
  // Clears the board and fills the template from record k. The picture, number and urgency then
  // show that record.
  draw_empty_board(board());
  pattern_designer_current = k;
  const PatternRecord& record = library().design_patterns[k];
  show_record_in_template(tpl, record);
  show_out_MOD();
  view().show_pattern_number(k);
  view().show_pattern_urgency(record.jj);
  view().select_urgency(record.jj);
}

bool CentrePatternDesigner::search_library() {
  // The centre is always the own colour before searching, so a pattern and its colour swap match
  // the same way.
  if (tpl.template_cells[kTemplateCentre][kTemplateCentre] == kCellEnemy) swap_template_colours(tpl);
  const std::optional<TemplateMatch> match = find_template_in_runtime(tpl);
  show_out_MOD();
  if (!match) {
    show_message("没有匹配");
    template_duplicate = 0;
    return false;
  }
  // A match in a different box gives false with no message and leaves template_duplicate
  // unchanged.
  if (!match->same_box) return false;
  show_message("有匹配=模式号码=" + std::to_string(match->runtime_number) + "=完全匹配=不必添加！");
  template_duplicate = -1;
  return true;
}

void CentrePatternDesigner::Command_find_pipei_Click() {
  if (busy()) return;
  search_library();
}

// Checks run in this order: room in the library, no capture by the last move, at least two stones.
// Then come the colour swap and the box trim, and last the duplicate search.
bool CentrePatternDesigner::prepare_template() {
  if (library().pattern_design_count >= kMaxDesignPatterns) {
    show_message(kPatternLibraryFull);
    return false;
  }
  if (own_captures_ >= 1) {
    show_message("当前步提子则会导致模式错误!\r\n提子可由吃子器判断！");
    return false;
  }
  if (template_stone_count(tpl) <= 1) {
    show_message("新模式最少应有2个实定子！");
    return false;
  }
  if (tpl.template_cells[kTemplateCentre][kTemplateCentre] == kCellEnemy) swap_template_colours(tpl);
  trim_template_box(tpl);
  template_duplicate = 0;
  search_library();
  // Only a same-box match sets -1, which blocks the store.
  return template_duplicate != -1;
}

void CentrePatternDesigner::store_new_pattern(std::int16_t k) {
  library().design_patterns[k] = record_of_template(tpl);
  pattern_designer_current = k;
  view().show_pattern_number(k);
  show_out_MOD();
  library_unsaved = -1;
  show_message("添加到模式库成功！");
}

void CentrePatternDesigner::Command_mod_add_Click() {
  if (busy() || !prepare_template()) return;
  CentrePatternState& st = library();
  // Adds at the end: with 5 patterns, the new one becomes number 6.
  st.pattern_design_count = static_cast<std::int16_t>(st.pattern_design_count + 1);
  store_new_pattern(st.pattern_design_count);
}

void CentrePatternDesigner::Command_insert_Click() {
  if (busy() || insert_past_library_end(pattern_designer_current) || !prepare_template()) return;
  CentrePatternState& st = library();
  const std::int16_t k = static_cast<std::int16_t>(pattern_designer_current + 1);
  // Shifts from the top down so that no record is overwritten before it is copied. With current 3
  // and count 5, record 5 moves to 6 and 4 moves to 5, and the new pattern is stored at 4.
  for (int i = st.pattern_design_count; i >= k; --i) st.design_patterns[i + 1] = st.design_patterns[i];
  // max makes the count at least the new number k.
  st.pattern_design_count = std::max<std::int16_t>(static_cast<std::int16_t>(st.pattern_design_count + 1), k);
  store_new_pattern(k);
}

void CentrePatternDesigner::Command_mck_xiugai_Click() {
  CentrePatternState& st = library();
  const std::int16_t n = pattern_designer_current;
  // Acts only on a current number inside 1..count.
  if (busy() || st.pattern_design_count <= 0 || n < 1 || n > st.pattern_design_count) return;
  if (!ask_yes_no("确实要修改当前模式么？=" + std::to_string(n))) return;
  // A deleted pattern is left out of the next save: filling it would report a change that
  // is never stored.
  if (st.design_patterns[n].used == 0) {
    show_message(kPatternDeleted);
    return;
  }
  trim_template_box(tpl);
  PatternRecord record = record_of_template(tpl);
  // The stored record keeps its used flag; only the template content is replaced.
  record.used = st.design_patterns[n].used;
  st.design_patterns[n] = record;
  show_out_MOD();
  view().show_pattern_urgency(tpl.template_urgency);
  library_unsaved = -1;
  show_message("模式修改已经保存!");
}

void CentrePatternDesigner::Command_mck_del_Click() {
  CentrePatternState& st = library();
  const std::int16_t n = pattern_designer_current;
  if (busy() || st.pattern_design_count <= 0 || n < 1 || n > st.pattern_design_count) return;
  if (!ask_yes_no("确实要删除当前模式么？=" + std::to_string(n))) return;
  PatternRecord& record = st.design_patterns[n];
  // The record keeps its number with used set to 0, so the patterns after it keep their numbers.
  record.used = 0;
  record.grid = TemplateGrid{};
  tpl.template_cells = TemplateGrid{};
  show_out_MOD();
  view().show_pattern_number(n);
  library_unsaved = -1;
  show_message("模式已经删除!");
}

}  // namespace orv
