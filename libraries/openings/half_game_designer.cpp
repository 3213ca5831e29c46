/*
 * Drives the half-game designer's board and its node display. Every change of the game reaches
 * board_redrawn, which takes the slot's last move and calls show_design_node. That call clears the
 * node fields and redraws the bare board. It then either follows the game through the design tree
 * and numbers the continuations (show_tree_node), or asks the half-game matcher for proposals
 * (show_match). Buttons route the tree edits to half_game_editing.h on the shared state and report
 * back through fields_changed. A library_modified value of -1 marks unsaved edits and brings up
 * the question before a load or a close.
 */
#include "libraries/openings/half_game_designer.h"

#include <stdexcept>
#include <vector>

#include "board/board_clipboard.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/random_source.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/design_tree.h"
#include "engine/half_game_matcher.h"
#include "engine/runtime_library.h"
#include "game/main_window_state.h"
#include "libraries/openings/half_game_library.h"

namespace orv {
namespace {

constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);

auto& nodes() { return half_game_design_tree().half_game_design_nodes; }

std::int32_t cell() { return board_view_state().board_cell_twips; }

std::int16_t colour_of_move(long number) { return number % 2 == 1 ? kBlack : kWhite; }

}  // namespace

void HalfGameDesigner::Form_Load() {
  state.designer_slot = board_slot_of_window_class(kHalfGameDesignerClass);
  use_slot(state.designer_slot);
  // List position 2 is the item 3一般不能脱先. chosen_urgency is then set to 3 directly, which is the
  // same urgency.
  choose_urgency(state, 2);
  state.chosen_urgency = 3;
  state.chosen_stage = 0;
  state.chosen_situation = 0;
  state.chosen_ps = 0;
  state.ps_point = {-1, -1};
  set_half_game_show_match(false);
  Command_in_dsk_Click();
  state.library_modified = 0;
  board_clipboard().board_window_loaded = -1;
  fields_changed();
}

void HalfGameDesigner::Command_in_dsk_Click() {
  // -1 marks unsaved edits; answering No keeps the tree as it is.
  if (state.library_modified == -1 && !ask_yes_no(kLoadUnsavedQuestion)) return;
  run_guarded([] { load_half_game_design_library(interface_language()); });
  // Runs even when the load failed, so the board and the node display match whatever tree is in
  // memory.
  Command_new_Click();
  const HalfGameDesignTree& tree = half_game_design_tree();
  if (tree.half_game_design_loaded == -1)
    show_message("定式库加载成功！" + std::to_string(tree.half_game_design_top_id));
  state.library_modified = 0;
}

void HalfGameDesigner::Command_save_dsk_Click() {
  // The callback fires for each id the save passes, refreshing Text_dqjdh while the save runs.
  const auto saved = save_half_game_design_library([this](std::int32_t id) {
    fields.Text_dqjdh = std::to_string(id);
    fields_changed();
  });
  // Only a complete save clears the flag; after a failed one the unsaved questions still come up.
  if (saved) state.library_modified = 0;
  fields_changed();
}

void HalfGameDesigner::Form_MouseDown(double X, double Y) {
  const std::optional<PointXY> p = board_point(X, Y);
  // A transformed picture is no position of the game: neither a move nor a support point
  // is taken from it.
  if (!p || refuse_play_on_transformed_board()) return;
  // With 摆配势 checked, the click fills the boxes X= and Y= and then checks them through
  // choose_support. That call turns the support off again when the point holds no stone.
  if (Check_bfpsd) {
    state.Text_PSDSX = std::to_string(p->x);
    state.Text_PSDSY = std::to_string(p->y);
    state.ps_point = *p;
    choose_support(state, 1);
    fields_changed();
    return;
  }
  // Rows 13..19 lie outside the working area, so any click there is a pass.
  if (p->y > kHalfGameLastRow) {
    play_tenuki();
    return;
  }
  // An occupied point's coordinates go into X= and Y= without selecting 有配, so the list 配势定式 can
  // take them next.
  if (play_or_refuse(*p) == kMoveOccupied) {
    state.Text_PSDSX = std::to_string(p->x);
    state.Text_PSDSY = std::to_string(p->y);
    fields_changed();
  }
}

void HalfGameDesigner::Combo_psds_Click(int position) {
  // The support point must hold a stone of the game, which a transformed picture does not
  // show.
  if (position == 1 && refuse_play_on_transformed_board()) return;
  choose_support(state, position);
}

void HalfGameDesigner::play_tenuki() {
  if (refuse_play_on_transformed_board()) return;
  run_guarded([this] {
    // The pass is an entry in the move list too, so a full list refuses it.
    if (board_state().slot_move_count[state.designer_slot] >= kMaxMoves)
      throw std::out_of_range(refusal_text(kMoveListFull));
    // Point (0, 0) is the pass; delete_pass_child finds such children by ZX == 0.
    play_move(state.designer_slot, 0, 0, colour_to_move());
    board_redrawn();
  });
}

void HalfGameDesigner::Command_jiaru_dsk_Click() {
  run_guarded([this] { add_game_to_library(state); });
  fields_changed();
}

void HalfGameDesigner::Command_del_Click() {
  run_guarded([this] {
    if (delete_current_node(state)) refresh_display();
  });
}

void HalfGameDesigner::Command_del_kz_Click() {
  run_guarded([this] {
    if (delete_pass_child(state)) refresh_display();
  });
}

void HalfGameDesigner::Command_move_pri_Click() {
  run_guarded([this] {
    if (move_current_node_forward(state)) refresh_display();
  });
}

void HalfGameDesigner::Command_xiugai_Click() {
  run_guarded([this] { modify_current_node(state); });
  fields_changed();
}

void HalfGameDesigner::Option_xsds_Click() { set_half_game_show_match(false); }

void HalfGameDesigner::Option_xspp_Click() {
  if (half_game_runtime().half_game_runtime_loaded != 0)
    set_half_game_show_match(true);
  else
    show_message(kNoRuntimeLibraryMessage);
}

void HalfGameDesigner::Command_SJK_TO_YXK_Click() {
  run_guarded([] { compile_half_game_design_tree(); });
}

bool HalfGameDesigner::Form_QueryUnload() {
  if (state.library_modified == -1 && !ask_yes_no(kCloseUnsavedQuestion)) return false;
  // The match view limits the computer's matcher in the main window's games too.
  set_half_game_show_match(false);
  return true;
}

void HalfGameDesigner::board_redrawn() {
  const BoardState& st = board_state();
  const long count = st.slot_move_count[state.designer_slot];
  // An empty game shows the view for no move, with no dot.
  if (count == 0) {
    show_design_node(0, 0, 0);
    return;
  }
  const PointXY last = st.slot_moves[state.designer_slot][count];
  // Odd move numbers are Black's: move 7 gives kBlack and move 8 gives kWhite.
  show_design_node(last.x, last.y, colour_of_move(count));
}

void HalfGameDesigner::refresh_display() { board_redrawn(); }

void HalfGameDesigner::show_design_node(std::int16_t x, std::int16_t y, std::int16_t colour) {
  fields.Text_dqfq.clear();
  fields.Text_dqts.clear();
  fields.Text_dqps.clear();
  fields.Text_jjd.clear();
  fields.dqts_colour.reset();
  state.Text_sm.clear();
  state.Text_EN.clear();
  // Stays -1 unless show_tree_node finds the node, so the edits see no current node while the
  // match view is on or after the game has left the tree.
  state.current_design_node = -1;
  show_out_JB_me();
  if (half_game_matcher().half_game_show_match == 0) {
    show_tree_node();
    const std::int32_t c = state.current_design_node;
    // The dot is blue when the reached node is a support-point move; it is red otherwise, and also
    // when the game is off the tree.
    if (x != 0) draw_move_dot(x, y, c != -1 && nodes()[c].PS == 1);
  } else {
    if (x != 0) draw_move_dot(x, y, nodes()[0].PS == 1);
    show_match(colour);
  }
  fields_changed();
}

// The normal view: the node the game reaches, its numbered continuations and its fields.
void HalfGameDesigner::show_tree_node() {
  const std::span<const PointXY> game = designer_game(state);
  state.Text_dqss = std::to_string(game.size());
  const HalfGameLineMatch match = match_half_game_line(game);
  // When fewer moves match than were played, the game has left the tree. The node stays -1 and the
  // boxes stay empty, but Text_dqss still shows the move count.
  if (match.moves != std::ssize(game)) return;
  state.current_design_node = static_cast<std::int16_t>(match.node);
  DesignNode& node = nodes()[match.node];
  // Children are labelled 1..child_count in their stored order, so moving a node forward changes
  // its number.
  for (long j = 1; j <= node.child_count; ++j) {
    const DesignNode& child = nodes()[node.children[j]];
    draw_point_label(board(), child.ZX, child.ZY, std::to_string(j), kRed);
  }
  // A zero urgency is written back into the tree itself as 3, the default for new nodes.
  if (node.JJD == 0) node.JJD = 3;
  fields.Text_dqjdh = std::to_string(match.node);
  fields.Text_dqfq = std::to_string(node.QQ);
  fields.Text_dqts = std::to_string(node.TS);
  fields.Text_dqps = std::to_string(node.PS);
  fields.Text_jjd = std::to_string(node.JJD);
  // TS 1 shows red and -1 blue; TS 0 leaves dqts_colour reset, which means the window's
  // background.
  if (node.TS > 0) fields.dqts_colour = kRed;
  if (node.TS < 0) fields.dqts_colour = kBlue;
  state.Text_sm = node.SM;
  state.Text_EN = node.SMEN;
}

// The match view: the points the half-game matcher proposes for the side to move next,
// numbered column by column.
void HalfGameDesigner::show_match(std::int16_t colour) {
  EngineState& e = engine_state();
  for (int px = 1; px <= 19; ++px)
    for (int py = 1; py <= 19; ++py) e.half_game_marks[px][py].score = -1;
  const MainWindowState& main = main_window_state();
  find_half_game_moves(state.designer_slot, static_cast<std::int16_t>(-colour),
                       {main.last_human_x, main.last_human_y});
  int count = 0;
  // The outer loop is the column, so numbering goes (1,1), (1,2) … (1,19), then (2,1), running
  // down each column.
  for (std::int16_t px = 1; px <= 19; ++px)
    for (std::int16_t py = 1; py <= 19; ++py)
      if (e.half_game_marks[px][py].score > 0)
        draw_point_label(board(), px, py, std::to_string(++count), kRed);
}

void HalfGameDesigner::draw_move_dot(std::int16_t x, std::int16_t y, bool support) {
  DrawingSurface& surface = board();
  const Rgb colour = support ? kBlue : kRed;
  surface.set_fill_colour(colour);
  surface.set_fore_colour(colour);
  surface.set_fill_solid(true);
  // The radius is 0.2 of a cell, rounded half to even: a 300-twip cell gives 60.
  surface.circle(x * cell(), y * cell(), static_cast<std::int32_t>(round_half_even(0.2 * cell())));
}

void HalfGameDesigner::show_out_JB_me() { draw_board(board(), state.designer_slot, kHalfGameBoardStyle); }

}  // namespace orv
