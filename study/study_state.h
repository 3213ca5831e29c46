#pragma once
// The study browser's own state in the main window: the move numbering of the record
// overlay, the corner switch of the record import and the collection database open in the
// list grid. The display mode and the form variables the browser shares with the game
// (current_library_node, undo_in_progress, ...) are the game's: main_window_state().

#include <cstdint>
#include <string>

namespace orv {

struct StudyState {
  // -1 while the move numbers count from a node that restarts them (XS 1), 0 otherwise.
  std::int16_t move_number_restart = 0;
  // The moves before the first numbered one: the problem's setup moves, or the moves up
  // to a restart node.
  std::int16_t move_number_offset = 0;
  // The corner switch chosen last in the record import window (1..8; 0 before any
  // choice). It outlives the window, and open_sgf_record imports with it too.
  std::int16_t remembered_corner_switch = 0;
  // The collection database whose names the list grid shows (OPEN_qipu_orf3).
  std::string collection_database_path;
  // The blink timer's ticks, 0..1000: the next-problem button is red on odd counts.
  std::int16_t next_button_blink_count = 0;
};

StudyState& study_state();

}  // namespace orv
