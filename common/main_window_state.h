#pragma once
// The main window's state that other subsystems read: the display mode, the interface
// language, the board geometry and the game flags. The game window owns and sets it; it
// lives here, below the board core and the computer player, so that they can read it
// (and the board core clear `computer_may_move`) without depending on the window.

#include <cstdint>

namespace orv {

struct MainWindowState {
  // 0 play, 1 record, 2 course lessons, 3 openings, 4 corner joseki, 5 half-game,
  // 6 collection, 7 how-to-play.
  std::int16_t display_mode = 0;
  std::int16_t ui_language = 0;  // 0 Chinese, 1 English
  std::int32_t board_cell_twips = 0;
  std::int32_t board_size_twips = 0;
  // Set by a human move in play mode; the computer's timer moves only while it is set.
  // Cleared by the full play and legality operations of the board core.
  std::int16_t computer_may_move = 0;
  std::int16_t computer_opponent_on = 0;  // 1 against the computer, 0 two people
  // -1 once the game was auto-saved during the human's turn; the computer's move clears it.
  std::int16_t auto_saved_this_turn = 0;
  // The human's last move on the main board ((0,0) none), which the matchers answer.
  std::int16_t last_human_x = 0;
  std::int16_t last_human_y = 0;
  std::int16_t game_settings_open = 0;    // -1 while the game settings window is shown
};

MainWindowState& main_window_state();

}  // namespace orv
