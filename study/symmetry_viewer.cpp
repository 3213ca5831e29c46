/*
 * Keeps the symmetry viewer's state in one function-local static and drives its board slot. Load
 * takes the slot and the surface, and the click handlers change only the symmetry and the colour
 * swap. BBhh rebuilds the slot from the main game's moves and draws it through show_viewer_board.
 * Every drawing path returns early while surface is null, so unloading alone stops all drawing.
 */
#include "study/symmetry_viewer.h"

#include <stdexcept>
#include <vector>

#include "board/board_view.h"
#include "board/board_window_model.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "board/symmetry.h"
#include "common/random_source.h"
#include "common/user_settings.h"
#include "game/main_window_state.h"

namespace orv {
namespace {

constexpr Rgb kLastMoveRed = rgb(255, 0, 0);

std::int32_t cells(double factor) {
  // Turns a fraction of a board cell into twips, rounding half to even; 0.2 gives the radius of
  // the last-move disc.
  return static_cast<std::int32_t>(round_half_even(factor * board_view_state().board_cell_twips));
}

}  // namespace

SymmetryViewerState& symmetry_viewer_state() {
  static SymmetryViewerState state;
  return state;
}

PointXY viewer_point(std::int16_t symmetry, PointXY move) {
  // Either coordinate zero counts as a pass and skips the symmetry, so a pass never lands on a
  // board point.
  if (move.x == 0 || move.y == 0) return PointXY{};
  return symmetric_point(symmetry, move);
}

void load_symmetry_viewer(DrawingSurface& surface) {
  SymmetryViewerState& v = symmetry_viewer_state();
  const std::int16_t slot = board_slot_of_window_class("Form_dsbh");
  // The throw comes before any state is written, so a failed load leaves the viewer unloaded.
  if (slot < 0) throw std::runtime_error(kNoViewerSlotMessage);
  v.viewer_slot = slot;
  clear_board_slot(slot);
  v.surface = &surface;
  draw_empty_board(surface);
  // Each load sets symmetry 5 and the colour swap on again, whatever was chosen before.
  v.symmetry = kDefaultViewerSymmetry;
  v.colour_swap = -1;
  main_window_state().variation_window_open = -1;
}

void unload_symmetry_viewer() {
  symmetry_viewer_state().surface = nullptr;
  main_window_state().variation_window_open = 0;
}

void Command_SHOW_ME_Click() {
  user_settings().show_variation_window = 0;
  unload_symmetry_viewer();
}

void Check_hbb_Click() {
  SymmetryViewerState& v = symmetry_viewer_state();
  // Flips between -1 and 1; the board changes only at the next BBhh.
  v.colour_swap = static_cast<std::int16_t>(-v.colour_swap);
}

void Option1_Click(int index) {
  check_symmetry(index + 1);
  // Option k stores symmetry k + 1, after check_symmetry has seen that value.
  symmetry_viewer_state().symmetry = static_cast<std::int16_t>(index + 1);
}

void BBhh() {
  const SymmetryViewerState& v = symmetry_viewer_state();
  if (v.surface == nullptr || v.viewer_slot < 0) return;
  const BoardState& b = board_state();
  const std::int16_t main_count = b.slot_move_count[b.main_slot];
  // With the colours exchanged a pass of Black's comes first, so the main game's black
  // stones are played by White.
  std::vector<PointXY> moves;
  // With the swap on, a main game of B (4,4) becomes [pass, (4,4)]: index 0 is Black's pass, so
  // White plays (4,4).
  if (v.colour_swap == -1) moves.push_back(PointXY{});
  for (long i = 1; i <= main_count; ++i)
    moves.push_back(viewer_point(v.symmetry, b.slot_moves[b.main_slot][i]));
  // The leading pass counts toward the limit, so a main game already at the limit with the swap on
  // is not redrawn.
  if (static_cast<long>(moves.size()) > kMaxMoves) return;

  clear_board_slot(v.viewer_slot);
  PointXY last;
  // Colours alternate by index from Black, passes included; last ends as the final move, and a
  // final pass gives x 0 and no red disc.
  for (std::size_t i = 0; i < moves.size(); ++i) {
    last = moves[i];
    play_move(v.viewer_slot, last.x, last.y, i % 2 == 0 ? kBlack : kWhite);
  }
  show_viewer_board(v.viewer_slot, last.x, last.y);
}

void show_viewer_board(std::int16_t slot, std::int16_t x, std::int16_t y) {
  DrawingSurface* surface = symmetry_viewer_state().surface;
  if (surface == nullptr) return;
  draw_board(*surface, slot);
  if (x == 0) return;
  surface->set_fill_colour(kLastMoveRed);
  surface->set_fore_colour(kLastMoveRed);
  surface->set_fill_solid(true);
  const std::int32_t cell = board_view_state().board_cell_twips;
  // The disc is centred on the point's twip position, x and y cells from the origin, with a radius
  // of 0.2 cell.
  surface->circle(x * cell, y * cell, cells(0.2));
}

void viewer_mouse_down(double X, double Y) {
  const SymmetryViewerState& v = symmetry_viewer_state();
  if (v.surface == nullptr || v.viewer_slot < 0) return;
  const PointXY p = click_to_point(X, Y);
  if (p.x < 1 || p.x > 19 || p.y < 1 || p.y > 19) return;
  const std::int16_t slot = v.viewer_slot;
  const std::int16_t count = board_state().slot_move_count[slot];
  if (count >= kMaxMoves) return;
  // The side to move follows the slot's count alone; a leading pass from the colour swap is
  // counted too, so the colours stay in turn.
  const std::int16_t colour = count % 2 == 0 ? kBlack : kWhite;
  // Any nonzero result rejects the move silently.
  if (check_move(slot, p.x, p.y, colour) != 0) return;
  play_move(slot, p.x, p.y, colour);
  draw_board_last_move(*v.surface, slot, p.x, p.y, colour);
}

}  // namespace orv
