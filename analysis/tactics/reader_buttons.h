#pragma once
// The reader's buttons of the string and capture windows: each puts one of the reader's
// questions to the string on the window's current point and shows the answer on the
// window's board and in message boxes. Two sets of five buttons: the 2-liberty set counts
// a string that reaches three liberties as alive, the 3-liberty set one that reaches four.
//
// Every question is read on search position 0, loaded afresh from the window's slot, so
// the window's board changes only when a net is found: its stone is then played there for
// the attacker, whichever side the move count gives to move.

#include <cstdint>
#include <functional>
#include <string>

#include "board/drawing_surface.h"

namespace orv {

enum class ReaderButton {
  chase,   // 追点: the attacker's candidates, each read out
  escape,  // 逃点: the defender's candidates, each read out
  net,     // 枷吃: look for a net and play it
  kill,    // 可杀: can the string be killed
  live,    // 可逃: can the string escape
};

// What a button needs of its window.
struct ReaderWindow {
  std::int16_t slot = -1000;
  DrawingSurface* board = nullptr;
  // The texts of the current-point boxes Text_ZX and Text_ZY.
  std::string current_x;
  std::string current_y;
  // The capture window's ways: its chase buttons go on to its 3-liberty net when no
  // candidate works, and its 3-liberty net gives one text for both refusals of the net's
  // shape.
  bool capture_window = false;
  // Runs after a net stone has been played and drawn, before its message (the string
  // window analyses its strings again there).
  std::function<void()> board_changed;
};

// The handler of one button; `liberties` is 2 or 3, the set it belongs to. Errors (a box
// that holds no number, an exhausted pool, a full move list) are thrown to the caller,
// whose handler guard shows them.
void reader_button_click(ReaderButton button, int liberties, const ReaderWindow& window);

}  // namespace orv
