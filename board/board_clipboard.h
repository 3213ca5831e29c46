#pragma once
// The program's own board clipboard: board windows exchange whole positions through it
// (stones, strings, move list, ko point and the computer's colour). It is separate from
// the system clipboard, lives for the run and is never saved.
//
// Copy and paste act only once a board window other than the main window has finished
// loading in this run (`board_window_loaded`); until then both do nothing, so the main
// window's "copy局面" stays inert while none has been opened.

#include <cstdint>

#include "board/board_state.h"

namespace orv {

struct BoardClipboard {
  // Starts as a cleared empty board (border ring set, no moves, no strings), so a paste
  // before any copy still leaves the target with its border ring.
  BoardClipboard();

  std::int16_t clip_computer_colour = 0;
  std::int16_t clip_move_count = 0;
  BoundedArray<PointXY, 1, kMaxMoves> clip_moves;  // 1..clip_move_count are valid
  BoardGrid clip_cells;                            // border ring included
  StringTable clip_strings;
  StoneTable clip_stone_nodes;
  PointXY clip_ko_point;  // x = 0: none

  // -1 once a board window other than the main window (and the symmetry viewer) has
  // loaded; 0 at start. Such windows set it at the end of their load.
  std::int16_t board_window_loaded = 0;
};

BoardClipboard& board_clipboard();

// Stores the slot's computer colour, move count, moves 1..count, all points, string
// records, stone nodes and ko point. Clipboard moves beyond the new count keep what they
// held. Does nothing while board_window_loaded is not -1.
void copy_board_to_clipboard(std::int16_t slot);

// The reverse of the copy, into the slot. The slot's position history, loaded record and
// moves beyond the pasted count are kept; the caller redraws. Same gate as the copy.
void paste_board_from_clipboard(std::int16_t slot);

}  // namespace orv
