#pragma once
// The study browser's own state in the main window: the move numbering of the record
// overlay. The display mode and the form variables the browser shares with the game
// (current_library_node, undo_in_progress, ...) are the game's: main_window_state().

#include <cstdint>

namespace orv {

struct StudyState {
  // -1 while the move numbers count from a node that restarts them (XS 1), 0 otherwise.
  std::int16_t move_number_restart = 0;
  // The moves before the first numbered one: the problem's setup moves, or the moves up
  // to a restart node.
  std::int16_t move_number_offset = 0;
};

StudyState& study_state();

}  // namespace orv
