#pragma once
// The main window's list grid click (Mg_Click): the clicked row is read by what the grid
// holds and by the display mode. In display mode 4 at the empty board rows 1..9 choose the
// corner and colours of the joseki view; in display mode 5 a row plays the half-game
// continuation it lists.

#include "game/main_game.h"
#include "study/study_window.h"

namespace orv {

// A click on grid row `row` (0 the header). True when the click ends with the tool
// refresh (show_tooL_tool), which the main window then runs. A failure ends the click
// silently, keeping what was done.
bool Mg_Click(MainGame& game, StudyWindowPort& window, int row);

}  // namespace orv
