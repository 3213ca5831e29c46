/*
 * Menu actions that work on shared program state. The maker details live in a function-local
 * static that is created on the first call and then shared. Man-to-man play clears the computer's
 * part of the main game, and the author box is built from those details.
 */
#include "app/menu_commands.h"

#include "board/board_state.h"
#include "game/main_window_state.h"
#include "common/services.h"

namespace orv {

MakerDetails& maker_details() {
  static MakerDetails details;
  return details;
}

void start_man_to_man() {
  MainWindowState& mw = main_window_state();
  mw.computer_opponent_on = 0;
  board_state().slot_computer_colour[board_state().main_slot] = 0;
  mw.display_mode = 0;
}

std::string author_box_text() {
  const MakerDetails& details = maker_details();
  std::string text = "Author information:\r\n";
  for (const std::string& line : details.author_english) text += line + "\r\n";
  if (!details.author_chinese.empty()) text += "\r\n" + details.author_chinese + "\r\n";
  return text;
}

void show_author_box() { show_message(author_box_text()); }

// Both steps stop at their thresholds. 18 becomes 20, but 19 stays 19. On the way down, 10 becomes
// 8 and 9 stays 9.
int larger_trace_font(int size) { return size <= 18 ? size + 2 : size; }

int smaller_trace_font(int size) { return size >= 10 ? size - 2 : size; }

}  // namespace orv
