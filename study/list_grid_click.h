#pragma once
// The main window's list grid click (Mg_Click): the clicked row is read by what the grid
// holds and by the display mode. The local course list opens the course of the row; in
// display mode 2 a row opens a net lesson, in 3 an opening library, in 5 it plays the
// half-game continuation it lists, in 6 it opens a collection entry (rows 501 and 502 page
// the collection on by 500 and 2000 entries), in 7 a how-to-play lesson; in display mode 4
// at the empty board rows 1..9 choose the corner and colours of the joseki view.

#include "game/main_game.h"
#include "study/course_entries.h"
#include "study/study_window.h"

namespace orv {

// A click on grid row `row` (0 the header). True when the click ends with the tool
// refresh (show_tooL_tool), which the main window then runs. A failure ends the click
// silently, keeping what was done.
bool Mg_Click(MainGame& game, StudyWindowPort& window, StudyEntryWindow& entries, int row);

}  // namespace orv
