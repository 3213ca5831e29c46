/*
 * Drives the record editor's board and its view of the record tree. Handlers change the moves in
 * the editor's board slot, and each change ends in show_edit_node. That call redraws the board and
 * finds the node the moves reach with reached_node. It then letters that node's children and shows
 * its comments, labels and move numbers. current_record_node and
 * numbering_base/numbering_restarted carry over from one display to the next, so each display
 * depends on the node the previous one left behind. Take-backs copy the kept moves and replay them
 * on a cleared board.
 */
#include "records/record_editor.h"

#include <stdexcept>
#include <vector>

#include "board/board_clipboard.h"
#include "board/board_view.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "common/handler_guard.h"
#include "common/random_source.h"
#include "common/services.h"
#include "common/typed_number.h"
#include "records/record_database.h"
#include "records/record_editing.h"
#include "records/record_labels.h"
#include "records/record_tree.h"

namespace orv {
namespace {

const char* const kNothingToTakeBack = "局面无棋可悔！按新局！";

constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kOnBlackStone = rgb(255, 255, 255);
constexpr Rgb kOnWhiteStone = rgb(0, 0, 0);

using LabelledPoints = BoundedArray<BoundedArray<bool, 1, 19>, 1, 19>;

// Odd move numbers are black and even ones white, e.g. move 3 is black and move 4 is white.
std::int16_t colour_of_move(long number) { return number % 2 == 1 ? kBlack : kWhite; }

}  // namespace

RecordEditor::RecordEditor(DrawingSurface& board, std::function<void()> open_record_import)
    : BoardWindowModel(board), open_record_import_(std::move(open_record_import)) {}

void RecordEditor::Form_Load() {
  const std::int16_t slot = board_slot_of_window_class(kRecordEditorClass);
  use_slot(slot);
  // When no slot is free for this window class, loading fails with the message.
  if (slot < 0) throw std::runtime_error(kNoBoardSlotMessage);
  // Closing the editor before has already asked about the edits it held.
  record_tree_state().record_unsaved = 0;
  // The empty record comes first, so that the new game opens on its problem 1.
  Command_new_js_Click();
  Command_new_Click();
  board_clipboard().board_window_loaded = -1;
}

bool RecordEditor::Form_QueryUnload() {
  // record_unsaved is -1 while edits are unsaved; only then does closing ask.
  return record_tree_state().record_unsaved != -1 || ask_yes_no(kCloseUnsavedRecordQuestion);
}

void RecordEditor::Form_MouseDown(double X, double Y) {
  const std::optional<PointXY> p = board_point(X, Y);
  // Clicks off the board change nothing.
  if (!p) return;
  Text_sm.clear();
  Text_EN.clear();
  Text_sm_bz.clear();
  Text_EN_bz.clear();
  play_or_refuse(*p);
  // The window is told because the comment boxes were emptied.
  fields_changed();
}

bool RecordEditor::Form_RightMouseDown(double X, double Y) {
  const std::optional<PointXY> p = board_point(X, Y);
  if (!p) return false;
  Text_sm.clear();
  Text_EN.clear();
  Text_sm_bz.clear();
  Text_EN_bz.clear();
  right_click_x = p->x;
  right_click_y = p->y;
  popup_target = kPopupBoard;
  fields_changed();
  return true;
}

void RecordEditor::Command_huiqi_Click() {
  run_guarded([this] {
    // For example, 1 move gives keep 0 and so a new game; 5 moves keep 4, replayed on a cleared
    // board without a new game.
    const long keep = board_state().slot_move_count[editor_slot()] - 1;
    if (keep <= 0)
      Command_new_Click();
    else
      take_back_to(keep, false);
  });
}

void RecordEditor::Command_back_dao_Click() {
  run_guarded([this] {
    const std::int16_t n = text_to_int16(Combo_back_dao);
    // Refused when no move would go, e.g. 5 moves on the board and N = 5.
    if (board_state().slot_move_count[editor_slot()] <= n) {
      show_message(kNothingToTakeBack, MessageIcon::error);
      return;
    }
    // A negative N keeps nothing.
    take_back_to(n < 0 ? 0 : n, true);
  });
}

void RecordEditor::Command_back_qian_Click() {
  run_guarded([this] {
    const std::int16_t n = text_to_int16(Combo_back_qian);
    // For example, 8 moves with N = 3 keep 5; N = 8 gives keep 0 and is refused.
    const long keep = board_state().slot_move_count[editor_slot()] - n;
    // Taking back fewer than one move would replay moves beyond the game.
    if (n < 1 || keep <= 0) {
      show_message(kNothingToTakeBack, MessageIcon::error);
      return;
    }
    take_back_to(keep, true);
  });
}

void RecordEditor::Command_paste_Click() {
  paste_board_from_clipboard(editor_slot());
  // Only the board is redrawn; the node display is not run.
  draw_board(board(), editor_slot());
}

void RecordEditor::Command_auto_Click() {
  if (record_tree_state().record_unsaved == -1 && !ask_yes_no(kLoadUnsavedQuestion)) return;
  open_record_import_();
  Command_new_Click();
}

void RecordEditor::Command_in_dsk_Click() {
  // A new game follows only a successful load.
  if (load_record_button()) show_problem_start();
}

void RecordEditor::show_problem_start() {
  Command_new_Click();
  // When the problem has setup moves, they are replayed onto the board.
  if (!setup_moves().empty()) Command_dbz_Click();
}

void RecordEditor::Command_save_dsk_Click() { save_record_button(); }

void RecordEditor::Command_new_js_Click() {
  RecordTreeState& s = record_tree_state();
  if (s.record_unsaved == -1 && !ask_yes_no(kNewFileUnsavedQuestion)) return;
  // The record is marked as new, and the numbering restart is dropped with the old record.
  s.record_is_new = -1;
  numbering_restarted = 0;
  s.record_unsaved = 0;
  make_empty_record();
  s.current_problem = 1;
  Text_tm = "1";
  pending_labels.fill({});
  Command_new_Click();
  // Cleared again after the new game, so the empty record starts unmodified.
  s.record_unsaved = 0;
  show_message(kNewFileMessage);
}

void RecordEditor::new_game() {
  Text_sm.clear();
  Text_EN.clear();
  Text_sm_bz.clear();
  Text_EN_bz.clear();
  BoardWindowModel::new_game();
}

void RecordEditor::board_redrawn() {
  const BoardState& st = board_state();
  const std::int16_t n = st.slot_move_count[editor_slot()];
  // The last move sits at index n because moves are stored from 1; an empty board passes (0, 0)
  // and kEmpty.
  const PointXY last = n > 0 ? st.slot_moves[editor_slot()][n] : PointXY{};
  show_edit_node(editor_slot(), last.x, last.y, n > 0 ? colour_of_move(n) : kEmpty);
}

void RecordEditor::take_back_to(long keep, bool through_new_game) {
  const BoardState& st = board_state();
  const std::int16_t slot = editor_slot();
  // The moves are kept before the board is cleared; any length the slot can hold.
  std::vector<PointXY> kept(&st.slot_moves[slot][1], &st.slot_moves[slot][1] + keep);
  if (through_new_game) {
    Command_new_Click();
  } else {
    clear_board_slot(slot);
    draw_empty_board(board());
  }
  for (std::size_t i = 0; i < kept.size(); ++i)
    play_move(slot, kept[i].x, kept[i].y, colour_of_move(static_cast<long>(i + 1)));
  const PointXY last = kept.empty() ? PointXY{} : kept.back();
  // The mark takes the colour of move number keep, the last one kept.
  const std::int16_t colour = kept.empty() ? kEmpty : colour_of_move(keep);
  draw_move(last.x, last.y, colour);
  show_edit_node(slot, last.x, last.y, colour);
}

void RecordEditor::show_edit_node(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t) {
  run_guarded([&] {
    const RecordTreeState& t = record_tree_state();
    const std::int16_t problem = t.current_problem;
    Text_tm = std::to_string(problem);
    LabelledPoints labelled{};

    // The numbering follows the node left behind: after a node that restarts it, the move
    // just played is number 1; past another branch node it goes back to the problem's base.
    const std::int16_t before = current_record_node;
    // Only positive nodes are tree nodes; problem roots are negative, and kOffTree is negative
    // too.
    if (before > 0) {
      const RecordNode& p = t.record_tree[before];
      const std::int16_t n = board_state().slot_move_count[slot];
      if (p.XS == 1) {
        // For example, with 7 moves on the board, base 6 makes the move just played show as 1.
        numbering_base = static_cast<std::int16_t>(n - 1 < 0 ? 0 : n - 1);
        numbering_restarted = -1;
      } else if (p.child_count >= 2) {
        numbering_restarted = 0;
      }
    }
    // Without a restart, the base is the root's BZ, so setup moves carry no number.
    if (numbering_restarted == 0) numbering_base = t.record_tree[-problem].BZ;

    draw_board(board(), slot);
    Text_dqss = std::to_string(board_state().slot_move_count[slot]);
    // The previous node was needed above, so the new one is looked up only after the numbering is
    // settled.
    current_record_node = reached_node(problem, slot_move_list(slot));
    if (current_record_node != kOffTree) letter_children(current_record_node);
    // Setup stones carry no last-move mark until a move of the problem is played.
    if (x != 0 && !on_setup_stones()) disc(x, y, kRed, 0.2);
    current_labels = current_record_node == kOffTree ? std::string() : t.record_tree[current_record_node].ZF;
    Text_sm.clear();
    Text_EN.clear();
    Text_sm_bz.clear();
    Text_EN_bz.clear();
    setup_comment_shown = false;
    // Node 0 and off-tree positions have no comments to show.
    if (current_record_node != kOffTree && current_record_node != 0) {
      const std::int16_t shown = comment_node();
      const RecordNode& commented = t.record_tree[shown];
      Text_sm = commented.SM;
      Text_EN = commented.SMEN;
      // On the setup position the last setup move's own comments show beside the
      // problem's text, so that nothing stored there is hidden.
      if (shown != current_record_node) {
        setup_comment_shown = true;
        Text_sm_bz = t.record_tree[current_record_node].SM;
        Text_EN_bz = t.record_tree[current_record_node].SMEN;
      }
    }
    if (current_record_node != kOffTree) {
      // Labels go first and mark their points, so that the move numbers skip them.
      show_labels(current_labels, labelled);
      number_moves(labelled);
    }
  });
  fields_changed();
}

void RecordEditor::letter_children(std::int16_t node) {
  const RecordNodeTable& tree = record_tree_state().record_tree;
  const RecordNode& n = tree[node];
  for (long i = 1; i <= n.child_count; ++i) {
    const RecordNode& child = tree[n.children[i]];
    // A pass has no point to show; it still takes its letter.
    if (child.ZX == 0 && child.ZY == 0) continue;
    // The first child is drawn in a colour of its own; the letter is 64 + i, so child 1 is 'A' and
    // child 2 is 'B'.
    print_form_yuan(child.ZX, child.ZY, i == 1 ? kFirstChildColour : kOtherChildColour);
    draw_point_label(board(), child.ZX, child.ZY, std::string(1, static_cast<char>(64 + i)), kRed);
  }
}

void RecordEditor::show_labels(const std::string& zf, LabelledPoints& labelled) {
  const BoardGrid& cells_now = board_state().board_cells[editor_slot()];
  for (const PointLabel& e : record_point_labels(zf)) {
    labelled[e.x][e.y] = true;
    // Each label takes a colour that stands out against the stone under it; an empty point gets a
    // disc under red text.
    const std::int16_t stone = cells_now[e.x][e.y].colour;
    if (stone == kBlack) {
      draw_point_label(board(), e.x, e.y, e.text, kOnBlackStone);
    } else if (stone == kWhite) {
      draw_point_label(board(), e.x, e.y, e.text, kOnWhiteStone);
    } else {
      print_form_XXyuan(e.x, e.y, kEmptyPointLabelDisc);
      draw_point_label(board(), e.x, e.y, e.text, kRed);
    }
  }
}

void RecordEditor::number_moves(const LabelledPoints& labelled) {
  const BoardState& st = board_state();
  const std::int16_t slot = editor_slot();
  long number = 0;
  // Numbering starts at 1 after the base, e.g. base 2 with 5 moves shows moves 3..5 as 1..3.
  for (long i = numbering_base + 1; i <= st.slot_move_count[slot]; ++i) {
    ++number;
    const PointXY p = st.slot_moves[slot][i];
    // Passes and labelled points are skipped but still use up their number.
    if ((p.x == 0 && p.y == 0) || labelled[p.x][p.y]) continue;
    draw_point_label(board(), p.x, p.y, std::to_string(number),
                     st.board_cells[slot][p.x][p.y].colour == kBlack ? kOnBlackStone : kOnWhiteStone);
  }
}

void RecordEditor::show_out_JB_me(std::int16_t slot) { draw_board(board(), slot); }

void RecordEditor::print_form_yuan(std::int16_t zx, std::int16_t zy, Rgb colour) {
  // zx 0 stands for a pass or no move, so nothing is drawn.
  if (zx != 0) disc(zx, zy, colour, 0.3);
}

void RecordEditor::print_form_XXyuan(std::int16_t zx, std::int16_t zy, Rgb colour) {
  if (zx != 0) disc(zx, zy, colour, 0.25);
}

void RecordEditor::disc(std::int16_t x, std::int16_t y, Rgb colour, double radius_in_cells) {
  const std::int32_t cell = board_view_state().board_cell_twips;
  board().set_fill_colour(colour);
  board().set_fill_solid(true);
  // The centre is the point times the cell size in twips; the radius is rounded half to even, e.g.
  // a 300-twip cell and 0.3 give 90.
  board().circle(x * cell, y * cell, static_cast<std::int32_t>(round_half_even(radius_in_cells * cell)), colour);
}

}  // namespace orv
