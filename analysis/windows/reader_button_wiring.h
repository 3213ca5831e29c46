#pragma once
// Gives the reader's ten buttons of the string window (Form_AAB) and the capture window
// (Form_AAK) their handlers (analysis/tactics/reader_buttons.h): each click reads the
// current point from Text_ZX / Text_ZY and runs inside the handler guard.

#include <functional>

namespace orv {

class AnalysisBoardWindow;

// Connects the buttons when `window` is one of the two; other windows are left alone.
// `board_changed` runs after a net stone has been played on the window's board.
void connect_reader_buttons(AnalysisBoardWindow& window, std::function<void()> board_changed);

}  // namespace orv
