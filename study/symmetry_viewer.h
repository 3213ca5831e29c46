#pragma once
// The symmetry viewer (Form_dsbh) without its widgets: a board slot of its own that shows
// the main game re-drawn under one of the eight board symmetries (board/symmetry.h), with
// or without the colours exchanged, so that a student sees the same sequence in every
// corner and orientation. The opening and half-game overlays refresh it (BBhh) after
// every change of the main board while it is open; the user may play further moves on
// its board until the next refresh rebuilds it from the main game.

#include <cstdint>

#include "board/board_state.h"
#include "board/drawing_surface.h"

namespace orv {

inline constexpr std::int16_t kDefaultViewerSymmetry = 5;
inline constexpr const char* kNoViewerSlotMessage = "没有空余的棋盘！ No free board.";

struct SymmetryViewerState {
  // The viewer's board slot, taken at its first opening and kept for every later one, so
  // that reopening the viewer never uses up the program's slots. -1000 before.
  std::int16_t viewer_slot = -1000;
  std::int16_t symmetry = kDefaultViewerSymmetry;  // 1..8
  std::int16_t colour_swap = -1;                   // -1 colours exchanged, 1 kept
  // The open viewer's board; nullptr while the window is not loaded.
  DrawingSurface* surface = nullptr;
};

SymmetryViewerState& symmetry_viewer_state();

// The point of the main game shown in the viewer under symmetry 1..8: a pass stays a
// pass; a board point goes where board/symmetry.h sends it.
PointXY viewer_point(std::int16_t symmetry, PointXY move);

// The window's load: the slot (taken once; throws std::runtime_error when no slot is left),
// the empty board on `surface`, symmetry 5, the colour swap on and variation_window_open -1.
void load_symmetry_viewer(DrawingSurface& surface);

// The window's unload (its close box, or "不再显示"): variation_window_open 0; the viewer
// no longer draws.
void unload_symmetry_viewer();

// "不再显示": the viewer setting show_variation_window goes off (in memory; the basic
// settings window saves it), and the window unloads.
void Command_SHOW_ME_Click();

// "黑白变" turns the colour swap over; option button k (0..7) chooses symmetry k + 1. Both
// change only the state: the board follows at the next refresh.
void Check_hbb_Click();
void Option1_Click(int index);

// Re-maps the main game into the viewer slot and redraws: with the colour swap on the
// viewer's game starts with a pass of Black's, so every stone shows in the other colour.
// A game that would pass the slot's 1000 moves keeps the previous drawing.
void BBhh();

// The viewer's board: the empty board, every stone of the slot, and a red disc on (x, y)
// unless x is 0. No sound and no pass message.
void show_viewer_board(std::int16_t slot, std::int16_t x, std::int16_t y);

// A mouse-down on the viewer's board at (X, Y) twips: a legal move for the side to move
// there is played and drawn with its click; anything else (off the board, illegal, a full
// slot) is ignored without a message.
void viewer_mouse_down(double X, double Y);

}  // namespace orv
