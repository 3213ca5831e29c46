#pragma once
// The main window's state: the display mode, the game's rules and flags, and the form
// variables the study browser shares with the game. The game owns it; the study browser
// above reads and writes its own fields. The board core and the computer player below never
// read it: the game passes them what they need (the rule set, the human's last move) and
// acts on their results.

#include <cstdint>

#include "board/board_state.h"

namespace orv {

struct MainWindowState {
  // 0 play, 1 record, 2 course lessons, 3 openings, 4 corner joseki, 5 half-game,
  // 6 collection, 7 how-to-play.
  std::int16_t display_mode = 0;
  std::int16_t rule_set = 0;  // 0 Chinese, 1 Japanese, 2 and 3 Ing, 4 computer rules
  // Set by a human move in play mode, and in a game against the computer by handicap
  // stones or a change of the computer's colour; the computer's timer moves only while it
  // is set. Cleared by every legality test and play of the game, and while the computer
  // chooses.
  std::int16_t computer_may_move = 0;
  std::int16_t computer_opponent_on = 0;  // 1 against the computer, 0 two people
  // -1 once the game as it stands was auto-saved; every move played clears it.
  std::int16_t auto_saved_this_turn = 0;
  // The human's last move on the main board ((0,0) none), which the computer's matchers
  // answer: the game hands it to them with every move it asks for.
  std::int16_t last_human_x = 0;
  std::int16_t last_human_y = 0;
  std::int16_t game_settings_open = 0;    // -1 while the game settings window is shown

  // -1 while no game runs (start-up, take-back replays, an opened record): the computer's
  // timer and the clocks stop and a new game asks nothing. The first new game sets 0.
  std::int16_t game_stopped = -1;
  std::int16_t last_computer_x = 0;  // the computer's last move on the main board
  std::int16_t last_computer_y = 0;

  // Form variables of the main window that the study browser reads and writes.
  std::int16_t replay_in_progress = 0;  // -1 while moves are replayed silently
  std::int16_t undo_in_progress = 0;    // -1 while an undo replays
  std::int16_t joseki_corner_shown = 1; // 1..8: the corner the joseki browser shows
  std::int16_t colour_multiplier = 1;   // -1 while the joseki browser swaps the colours
  std::int32_t current_library_node = 0;  // the reached library or record node; -1 none
  // Where the joseki browser drew its tenuki marker "P" (a click there passes); (-1, -1)
  // after a reached node without a tenuki child, and no point at all before the first.
  PointXY tenuki_marker_point{0, -1};
  std::int16_t selected_opening = 0;     // 0..30: the opening library last chosen in the list
  std::int16_t selected_course = 0;      // the course chosen in the course lists
  std::int16_t selected_lesson_row = 0;  // the list grid row of the lesson or problem shown
  std::int16_t list_grid_content = 0;    // 1 while the list grid holds the local course list
  std::int16_t variation_window_open = 0;  // -1 while the symmetry viewer is loaded
};

MainWindowState& main_window_state();

}  // namespace orv
