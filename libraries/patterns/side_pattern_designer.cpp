/*
 * Drives the side-pattern designer. Clicks on the window's board slot are checked and played, and
 * each accepted move redraws the board (show_out_ME) and cuts an edge template around the move
 * into tpl; show_out_MOD normalises that template and draws it in the picture. Picture clicks and
 * the box, mirror and mark buttons edit tpl through side_template.cpp. Add, insert, modify and
 * delete move tpl into or out of the library table and keep mirror_side_patterns in step, so
 * search_library can test both orientations. Rewinds and restore rebuild the position through
 * replay, which sets position_replayed to -1 so that no template is cut. Library load and save run
 * inside a BusyFrame, and while it lasts every handler that checks busy() returns at once.
 */
#include "libraries/patterns/side_pattern_designer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "board/board_view.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/packed_point.h"
#include "board/slot_rebuild.h"
#include "board/slots.h"
#include "common/handler_guard.h"
#include "common/services.h"
#include "engine/side_patterns.h"

namespace orv {
namespace {

// Back colour of both the board and the template picture; kBoxColour shades the template's box in
// the picture.
constexpr Rgb kBackground = 0x80C0FF;
constexpr Rgb kBoxColour = 0xC0C0FF;
constexpr Rgb kLineColour = 3;
// Star-point disc radius, in twips.
constexpr int kStarRadius = 50;
constexpr const char* kNothingToRewind = "局面无棋可退";

SidePatternState& library() { return side_pattern_state(); }

// Row and column labels, padded to two digits: 7 gives "07".
std::string two_digits(int i) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", i);
  return text;
}

void print_at(DrawingSurface& s, std::int32_t x, std::int32_t y, const std::string& text) {
  s.set_current_position(x, y);
  s.print(text);
}

// Moves are numbered from 1, so odd numbers are Black's and even ones White's: move 3 is black,
// move 4 white.
std::int16_t colour_of_move(std::size_t number) { return number % 2 == 1 ? kBlack : kWhite; }

}  // namespace

SidePatternDesigner::SidePatternDesigner(DrawingSurface& board, DrawingSurface& picture, SideDesignerView& view)
    : BoardWindowModel(board), PatternDesignerFrame(view), picture_(picture), side_view_(view) {}

// Urgency 3 is set in both the view and the template before the board is set up; loading the
// library comes last, and the load then browses to the first pattern.
void SidePatternDesigner::set_up_designer() {
  view().select_urgency(3);
  tpl.template_urgency = 3;
  set_up_board(kSideDesignerClass);
  Command_mck_in_Click();
}

void SidePatternDesigner::Form_MouseDown(double X, double Y) {
  const PointXY p = click_to_point(X, Y);
  // Only columns 1..19 and rows 1..10 of the shown board take a click; a click elsewhere, or while
  // a long action runs, does nothing.
  if (busy() || p.x < 1 || p.x > 19 || p.y < 1 || p.y > 10) return;
  const std::int16_t slot = side_designer_slot();
  // A full move list refuses every click, a pass included.
  if (board_state().slot_move_count[slot] >= kMaxMoves) {
    show_message(refusal_text(kMoveListFull), MessageIcon::error);
    return;
  }
  // Rows 7..10 record a pass with colour 0; no template is cut and the board is not redrawn.
  if (p.y >= 7) {
    play_move(slot, 0, 0, 0);
    return;
  }
  // A click clears the replay state so that show_out_ME cuts a template again.
  position_replayed = 0;
  const std::int16_t colour = colour_to_move();
  const std::int16_t code = check_move(slot, p.x, p.y, colour);
  // Read by show_out_ME, which adds the template under 连续设计 only after a legal click.
  last_click_result = code;
  if (code == kMoveLegal) {
    // The position is copied before the move so that, if the move captures, the template is cut
    // from this copy and still shows the taken stones.
    before_last_play_ = board_state().board_cells[slot];
    play_move(slot, p.x, p.y, colour);
    own_captures_ = board_state().captured_by_last_play;
    show_out_ME(slot, p.x, p.y, colour);
  } else if (code == kMoveOccupied) {
    show_message(refusal_text(code), MessageIcon::error);
    show_out_ME(slot, p.x, p.y, colour);
  } else if (const char* text = refusal_text(code)) {
    show_message(text, MessageIcon::error);
  }
}

// Moves 1..count of the present game go into kept_moves before the slot is cleared, so 恢复 can
// bring the game back. The template is then marked absent and both pictures are drawn empty.
void SidePatternDesigner::new_game() {
  const BoardState& st = board_state();
  const std::int16_t slot = side_designer_slot();
  kept_moves.assign(&st.slot_moves[slot][1], &st.slot_moves[slot][1] + st.slot_move_count[slot]);
  clear_board_slot(slot);
  forget_last_play();
  NEW_BOARD_me();
  tpl.box_sx = kNoSideTemplate;
  NEW_BOARD_mod();
}

void SidePatternDesigner::board_redrawn() { forget_last_play(); }

// After this a cut uses the present board, because no capture by this window's move is pending.
void SidePatternDesigner::forget_last_play() {
  own_captures_ = 0;
  before_last_play_ = board_state().board_cells[side_designer_slot()];
}

void SidePatternDesigner::replay(std::vector<PointXY> moves) {
  // Set first, so that show_out_ME shows the last replayed move without cutting a template.
  position_replayed = -1;
  new_game();
  const std::int16_t slot = side_designer_slot();
  // A reference to the live board, so the occupied test sees each stone just played.
  const BoardGrid& cells = board_state().board_cells[slot];
  std::size_t played = 0;
  for (const PointXY& p : moves) {
    // A move onto a stone would break the board's strings: the replay ends before it.
    if (p.x >= 1 && p.x <= 19 && p.y >= 1 && p.y <= 19 && cells[p.x][p.y].colour != kEmpty) {
      show_message(refusal_text(kMoveOccupied), MessageIcon::error);
      break;
    }
    ++played;
    // Colours follow move numbers, so passes count: if move 3 is a pass, move 4 is still white.
    play_move(slot, p.x, p.y, colour_of_move(played));
  }
  // Only the last played move is shown, with its number's colour: replaying 4 moves shows move 4
  // as white. If that move is a pass, the pass message appears instead.
  if (played > 0) show_out_ME(slot, moves[played - 1].x, moves[played - 1].y, colour_of_move(played));
}

// Takes back one move: with 5 moves the first 4 are replayed; with 1 move or none there is nothing
// to replay.
void SidePatternDesigner::Command_huiqi_Click() {
  run_guarded([this] {
    const BoardState& st = board_state();
    const std::int16_t n = static_cast<std::int16_t>(st.slot_move_count[side_designer_slot()] - 1);
    if (n <= 0) {
      position_replayed = -1;
      show_message("局面无棋可悔！按新局！", MessageIcon::error);
      return;
    }
    replay({&st.slot_moves[side_designer_slot()][1], &st.slot_moves[side_designer_slot()][1] + n});
  });
}

// Index 0 takes back one move. With 10 moves and index 2, the first 7 are replayed; taking back
// every move, or more, is refused.
void SidePatternDesigner::Combo_back_qian_Click(int index) {
  run_guarded([this, index] {
    const BoardState& st = board_state();
    const int n = st.slot_move_count[side_designer_slot()] - (index + 1);
    if (n <= 0) {
      show_message(kNothingToRewind, MessageIcon::error);
      return;
    }
    replay({&st.slot_moves[side_designer_slot()][1], &st.slot_moves[side_designer_slot()][1] + n});
  });
}

// Keeps moves 1..index+1. With 10 moves and index 4, the first 5 are replayed; the game must have
// more moves than that.
void SidePatternDesigner::Combo_back_to_Click(int index) {
  run_guarded([this, index] {
    const BoardState& st = board_state();
    const int k = index + 1;
    if (st.slot_move_count[side_designer_slot()] <= k) {
      show_message(kNothingToRewind, MessageIcon::error);
      return;
    }
    replay({&st.slot_moves[side_designer_slot()][1], &st.slot_moves[side_designer_slot()][1] + k});
  });
}

void SidePatternDesigner::Command_redo_Click() {
  run_guarded([this] {
    // Restore works only once some game has been kept by new_game or by showing a pattern.
    if (kept_moves.empty()) return;
    // The kept game is taken aside first: the new game inside the replay keeps the present
    // one in its place, so two restores alternate.
    std::vector<PointXY> game = kept_moves;
    replay(std::move(game));
  });
}

// Removes every stone on rows 8 and below, plus the stones at least `columns` away from centre_x
// on the chosen side. With centre_x 10 and 3 columns, left removes columns 1..7 and right removes
// columns 13..19. The option values are copied into the predicate first.
void SidePatternDesigner::Combo_quxiao_Click(int columns) {
  const int cx = centre_x;
  const bool left = remove_left;
  remove_stones(side_designer_slot(), [cx, left, columns](int x, int y) {
    if (y >= 8) return true;
    return left ? x <= cx - columns : x >= cx + columns;
  });
}

void SidePatternDesigner::show_out_ME(std::int16_t slot, std::int16_t zx, std::int16_t zy, std::int16_t colour) {
  // The point is recorded even for a pass, where it is 0; any template marks are dropped because
  // the template is about to be recut.
  centre_x = zx;
  centre_y = zy;
  tpl.mark_count = 0;
  NEW_BOARD_me();
  const BoardViewState& geometry = board_view_state();
  const std::int32_t c = geometry.board_cell_twips;
  const BoardGrid& cells = board_state().board_cells[slot];
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) {
      const std::int16_t stone = cells[x][y].colour;
      if (stone == kBlack || stone == kWhite)
        template_disc(board(), x * c, y * c, nearest_twip(0.45 * c),
                      stone == kBlack ? geometry.black_stone_colour : geometry.white_stone_colour);
    }
  // The last move gets a smaller disc, 0.2 of a cell against 0.45 for stones, plus a click sound.
  // A pass shows its message only when it carries a colour.
  if (zx != 0) {
    template_disc(board(), zx * c, zy * c, nearest_twip(0.2 * c), kLastMoveColour);
    play_click_sound();
  } else if (colour == kBlack || colour == kWhite) {
    show_message(colour == kBlack ? "黑方pass！" : "白方pass！");
  }
  // After a replay only the status colour changes; no template is cut.
  if (position_replayed == -1) {
    side_view_.colour_status(kStatusReplayed);
    return;
  }
  if (zx == 0) return;
  const BoardGrid* source = &cells;
  // When this window's last move captured, the cut uses the position before that move.
  if (own_captures_ >= 1) {
    show_message("有提子!");
    source = &before_last_play_;
  }
  cut_side_template(tpl, *source, zx, zy, to_black);
  show_out_MOD();
  // A move on line 6 keeps the former pattern line: its template's point is not the move.
  if (last_click_result != kMoveLegal || !continuous || zy > 5) return;
  Command_mod_add_Click();
}

// Draws 10 rows by 19 columns, c twips per cell, with row 1 at the top edge. Rows are labelled
// 01..10 on the left and a..j on the right (96 + i gives 'a' for row 1); columns are labelled
// 01..19 along the top. Every label is raised and shifted left by a fifth of a cell.
void SidePatternDesigner::NEW_BOARD_me() {
  DrawingSurface& s = board();
  const BoardViewState& geometry = board_view_state();
  const std::int32_t c = geometry.board_cell_twips;
  s.clear();
  s.set_fore_colour(kBackground);
  s.filled_box(0, 0, c + geometry.board_size_twips, 10 * c);
  s.set_fore_colour(geometry.black_stone_colour);
  s.set_fill_colour(geometry.black_stone_colour);
  for (int i = 1; i <= 10; ++i) s.line(c, i * c, 19 * c, i * c, kLineColour);
  for (int i = 1; i <= 19; ++i) s.line(i * c, c, i * c, 10 * c, kLineColour);
  // The depth of the edge template, just below row 6.
  s.line(c, 6 * c + 10, 19 * c, 6 * c + 10, kLineColour);
  for (int x : {4, 10, 16})
    for (int y : {4, 10}) template_disc(s, x * c, y * c, kStarRadius, kLineColour);
  s.set_fore_colour(geometry.black_stone_colour);
  const std::int32_t shift = nearest_twip(c / 5.0);
  for (int i = 1; i <= 10; ++i) {
    print_at(s, 0, i * c - shift, two_digits(i));
    print_at(s, 19 * c + nearest_twip(0.6 * c), i * c - shift, std::string(1, static_cast<char>(96 + i)));
  }
  for (int i = 1; i <= 19; ++i) print_at(s, i * c - shift, shift, two_digits(i));
}

// The picture is 6 lines deep. Offset x is drawn at picture column x + 10, so offset 0, the
// point's column, sits at column 10 and the top labels read -9..9. The box is shaded only when
// box_sx is at least -9.
void SidePatternDesigner::NEW_BOARD_mod() {
  const BoardViewState& geometry = board_view_state();
  const std::int32_t c = geometry.board_cell_twips;
  picture_.clear();
  picture_.set_fore_colour(kBackground);
  picture_.filled_box(0, 0, c + geometry.board_size_twips, 7 * c);
  if (tpl.box_sx >= -9) {
    picture_.set_fore_colour(kBoxColour);
    picture_.filled_box((tpl.box_sx + 10) * c, c, (tpl.box_ex + 10) * c, tpl.box_ey * c);
  }
  picture_.set_fore_colour(geometry.black_stone_colour);
  picture_.set_fill_colour(geometry.black_stone_colour);
  for (int i = 1; i <= 6; ++i) picture_.line(c, i * c, 19 * c, i * c, kLineColour);
  for (int i = 1; i <= 19; ++i) picture_.line(i * c, c, i * c, 6 * c, kLineColour);
  for (int x : {4, 10, 16}) template_disc(picture_, x * c, 4 * c, kStarRadius, kLineColour);
  picture_.set_fore_colour(geometry.black_stone_colour);
  const std::int32_t shift = nearest_twip(c / 5.0);
  for (int i = 1; i <= 6; ++i) print_at(picture_, 0, i * c - shift, two_digits(i));
  for (int i = 1; i <= 19; ++i) print_at(picture_, i * c - shift, shift, std::to_string(i - 10));
  picture_.set_fore_colour(kBackground);
}

void SidePatternDesigner::show_out_MOD() {
  // With no template the picture is left empty. Otherwise normalising before drawing drops cells
  // outside the box and gives an empty point the own code, so the picture shows what a store would
  // write.
  if (!has_side_template(tpl)) {
    NEW_BOARD_mod();
    return;
  }
  normalise_side_template(tpl);
  NEW_BOARD_mod();
  const std::int32_t c = board_view_state().board_cell_twips;
  for (int x = -9; x <= 9; ++x)
    for (int l = 1; l <= 6; ++l) draw_template_cell(picture_, tpl.template_cells[x][l], (x + 10) * c, l * c, c);
  draw_template_point(picture_, 10 * c, tpl.centre_line * c, c);
  for (int m = 1; m <= tpl.mark_count; ++m)
    draw_template_mark(picture_, (tpl.marks[m].x + 10) * c, tpl.marks[m].y * c, c);
}

std::int32_t SidePatternDesigner::side_template_cell_at(std::int32_t X, std::int32_t Y) { return pixel_to_point(X, Y); }

void SidePatternDesigner::Picture_mod_MouseDown(double X, double Y) {
  if (busy() || manual_mark == SideMark::none) return;
  // The picture column becomes an offset by subtracting 10, the inverse of NEW_BOARD_mod's layout:
  // column 12 is offset 2.
  const PointXY cell = unpack_point(side_template_cell_at(nearest_twip(X), nearest_twip(Y)));
  const std::optional<std::string> result =
      edit_side_cell(tpl, manual_mark, static_cast<std::int16_t>(cell.x - 10), cell.y);
  // nullopt means the click did nothing (no option chosen, no template, or a point outside the
  // box); an empty string means the template changed and must be redrawn.
  if (!result) return;
  if (!result->empty()) {
    show_message(*result, MessageIcon::error);
    return;
  }
  show_out_MOD();
}

void SidePatternDesigner::box_button_Click(SideBoxButton button) {
  if (busy() || !has_side_template(tpl)) return;
  const SideBoxResult result = press_side_box_button(tpl, button);
  // The template is redrawn only when the box moved; the button's message is shown either way.
  if (result.moved) show_out_MOD();
  show_message(result.text);
}

void SidePatternDesigner::Command_dcbh_Click() {
  if (busy() || !has_side_template(tpl)) return;
  mirror_side_template(tpl);
  show_out_MOD();
}

void SidePatternDesigner::Command_del_Click() {
  if (busy() || !has_side_template(tpl)) return;
  clear_side_marks(tpl);
  show_out_MOD();
}

void SidePatternDesigner::Combo_jjd_Click(int index) {
  if (busy()) return;
  // The list index is zero-based: index 0 gives urgency 1.
  tpl.template_urgency = static_cast<std::int16_t>(index + 1);
}

void SidePatternDesigner::rebuild_mirrors() {
  const SidePatternState& st = library();
  // Mirrors are numbered like the library records, so mirror k always belongs to record k.
  for (std::int16_t k = 1; k <= st.side_pattern_design_count; ++k) write_mirror(k);
}

void SidePatternDesigner::write_mirror(std::int16_t k) {
  mirror_side_patterns[k] = side_pattern_mirror(library().design_side_patterns[k]);
}

void SidePatternDesigner::Command_mck_in_Click() {
  if (busy()) return;
  {
    BusyFrame frame(*this);
    load_side_pattern_library();
    // The search needs the mirrors even when the runtime could not be built.
    std::string failure;
    try {
      build_side_pattern_runtime();
    } catch (const std::exception& e) {
      failure = e.what();
    }
    rebuild_mirrors();
    if (!failure.empty()) show_message(failure);
  }
  browse(BrowseButton::first);
  const SidePatternState& st = library();
  // The count is announced only when the last load succeeded and found patterns.
  if (st.side_pattern_design_loaded == -1 && st.side_pattern_design_count > 0)
    show_message("成功装入边定式个数=" + std::to_string(st.side_pattern_design_count));
}

void SidePatternDesigner::Command_mck_save_Click() {
  if (busy()) return;
  // The save runs inside a BusyFrame, so handlers that check busy() return until it ends.
  BusyFrame frame(*this);
  save_side_pattern_library(save_view());
}

void SidePatternDesigner::browse(BrowseButton button, const std::string& goto_text) {
  if (busy()) return;
  // browse_target picks the pattern from the button, the current number, the count and the goto
  // text; a refusal is shown and nothing moves.
  const BrowseTarget target =
      browse_target(button, side_pattern_designer_current, library().side_pattern_design_count, goto_text);
  if (!target.refusal.empty()) {
    show_message(target.refusal);
    return;
  }
  if (target.acts()) show_side_pattern(target.pattern);
}

void SidePatternDesigner::show_side_pattern(std::int16_t k) {
  NEW_BOARD_me();
  // The current number moves even to a deleted record; in that case the template and the picture
  // keep what they held.
  side_pattern_designer_current = k;
  const SidePatternRecord& record = library().design_side_patterns[k];
  if (record.used == 0) {
    show_message(kPatternDeleted);
    return;
  }
  show_record_in_side_template(tpl, record);
  show_out_MOD();
  view().show_pattern_number(k);
  view().show_pattern_urgency(record.jj);
  view().select_urgency(record.jj);
  const BoardState& st = board_state();
  const std::int16_t slot = side_designer_slot();
  // The board's game is kept and the board cleared, so 恢复 brings that game back after browsing.
  kept_moves.assign(&st.slot_moves[slot][1], &st.slot_moves[slot][1] + st.slot_move_count[slot]);
  clear_board_slot(slot);
  forget_last_play();
}

void SidePatternDesigner::announce(const char* text, Rgb status_colour) {
  // Under 连续设计 no message box interrupts play; the status line shows the text in every mode.
  if (!continuous) show_message(text);
  side_view_.show_status(text, status_colour);
}

bool SidePatternDesigner::search_library() {
  template_duplicate = 0;
  const SidePatternState& st = library();
  bool any_used = false;
  // Pass 1 tests the library records and pass 2 their mirrors, so a template matching a pattern's
  // mirror image also counts as a duplicate. The first match sets template_duplicate to -1 and
  // ends the search.
  for (int pass = 1; pass <= 2; ++pass)
    for (std::int16_t i = 1; i <= st.side_pattern_design_count; ++i) {
      const SidePatternRecord& p = pass == 1 ? st.design_side_patterns[i] : mirror_side_patterns[i];
      any_used = any_used || p.used != 0;
      if (!side_template_matches(tpl, p)) continue;
      if (!continuous) show_message("本模式已经在设计库中！");
      template_duplicate = -1;
      return true;
    }
  // "No match" is reported only when at least one record was in use.
  if (any_used && !continuous) show_message("没有发现匹配！");
  return false;
}

void SidePatternDesigner::Command_find_pipei_Click() {
  if (busy()) return;
  search_library();
}

bool SidePatternDesigner::template_storable() {
  if (!has_side_template(tpl)) {
    show_message("没有模板！", MessageIcon::error);
    return false;
  }
  // The runtime indexes points on lines 1..5 only.
  if (tpl.centre_line > 5) {
    show_message("模式中心点不能在第6路！", MessageIcon::error);
    return false;
  }
  return true;
}

bool SidePatternDesigner::prepare_template() {
  // The checks run in order: library full, storable, at least two stones in the box, point colour,
  // duplicate.
  if (library().side_pattern_design_count >= kMaxDesignPatterns) {
    show_message(kPatternLibraryFull);
    return false;
  }
  if (!template_storable()) return false;
  if (side_stones_in_box(tpl) < 2) {
    show_message("新模式最少应有2个实定子！");
    return false;
  }
  // A point holding an enemy stone is colour-swapped before the search, so the point is own both
  // in the search and in the stored record.
  if (tpl.template_cells[0][tpl.centre_line] == kCellEnemy) swap_side_colours(tpl);
  if (search_library()) {
    side_view_.show_status("已经有匹配的模式！", kStatusRefused);
    return false;
  }
  return true;
}

void SidePatternDesigner::store_new_pattern(std::int16_t n) {
  library().design_side_patterns[n] = record_of_side_template(tpl);
  side_pattern_designer_current = n;
  view().show_pattern_number(n);
  write_mirror(n);
  show_out_MOD();
  // Marks the library as changed since its last save.
  library_unsaved = -1;
  announce("添加到模式库成功！", kStatusAdded);
}

void SidePatternDesigner::Command_mod_add_Click() {
  if (busy() || !prepare_template()) return;
  SidePatternState& st = library();
  // The count grows first, so the new pattern takes the number just past the end.
  st.side_pattern_design_count = static_cast<std::int16_t>(st.side_pattern_design_count + 1);
  store_new_pattern(st.side_pattern_design_count);
}

void SidePatternDesigner::Command_insert_Click() {
  if (busy() || insert_past_library_end(side_pattern_designer_current) || !prepare_template()) return;
  SidePatternState& st = library();
  const std::int16_t n = static_cast<std::int16_t>(side_pattern_designer_current + 1);
  // Records from n to the count move up by one, top down, so none is overwritten before it moves;
  // mirrors move with them. With 5 records and current 2, records 3..5 go to 4..6, the new pattern
  // becomes 3 and the count becomes 6.
  for (int i = st.side_pattern_design_count; i >= n; --i) {
    st.design_side_patterns[i + 1] = st.design_side_patterns[i];
    mirror_side_patterns[i + 1] = mirror_side_patterns[i];
  }
  st.side_pattern_design_count = std::max<std::int16_t>(static_cast<std::int16_t>(st.side_pattern_design_count + 1), n);
  store_new_pattern(n);
}

void SidePatternDesigner::Command_mck_xiugai_Click() {
  SidePatternState& st = library();
  const std::int16_t n = side_pattern_designer_current;
  // Modify keeps the number and the record's used value; unlike add, it neither searches for
  // duplicates nor requires two stones.
  if (busy() || n < 1 || n > st.side_pattern_design_count) return;
  if (!ask_yes_no("确实要修改当前模式么？=" + std::to_string(n))) return;
  if (st.design_side_patterns[n].used == 0) {
    show_message(kPatternDeleted);
    return;
  }
  if (!template_storable()) return;
  normalise_side_template(tpl);
  SidePatternRecord record = record_of_side_template(tpl);
  record.used = st.design_side_patterns[n].used;
  st.design_side_patterns[n] = record;
  write_mirror(n);
  show_out_MOD();
  view().show_pattern_urgency(tpl.template_urgency);
  library_unsaved = -1;
  show_message("模式修改已经保存!");
}

void SidePatternDesigner::Command_mck_del_Click() {
  SidePatternState& st = library();
  const std::int16_t n = side_pattern_designer_current;
  // Deleting keeps the number and the count, so later numbers do not shift. The record is marked
  // unused and its grid cleared, and its mirror is marked unused so the search skips it.
  if (busy() || st.side_pattern_design_count <= 0 || n < 1 || n > st.side_pattern_design_count) return;
  if (st.design_side_patterns[n].used == 0) {
    show_message(kPatternDeleted);
    return;
  }
  if (!ask_yes_no("确实要删除当前模式么？=" + std::to_string(n))) return;
  SidePatternRecord& record = st.design_side_patterns[n];
  record.used = 0;
  record.grid = SideGrid{};
  mirror_side_patterns[n].used = 0;
  tpl.template_cells = SideGrid{};
  show_out_MOD();
  view().show_pattern_number(n);
  library_unsaved = -1;
  show_message("模式已经删除!");
}

}  // namespace orv
