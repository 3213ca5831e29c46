#pragma once
// The recommender window's view: which points two of the computer player's move sources
// recommend for the side to move on the window's own board, numbered on that board. The
// recommenders, their libraries and result tables belong to the computer player
// (engine/); this runs them on the window's slot with the colour to move there.

#include <cstdint>

#include "board/board_state.h"
#include "board/drawing_surface.h"

namespace orv {

enum class Recommender {
  corner_joseki,  // 角定式: the corner-joseki recommender
  sides,          // 边定式: the empty-side finder, then the side-pattern recommender
};

// Form_AAE.MAKE_jzd_list: the slot's row of the computer player's illegal_points for
// `colour`: 1 where check_move refuses the move (occupied, suicide, a ko retake), else 0.
void MAKE_jzd_list(std::int16_t slot, std::int16_t colour);

// The click of 显示全部推荐点: redraws the board and marks the last move (the stone again
// and a red disc; nothing after a pass or on an empty move list), clears the result tables
// and runs the chosen recommender for the side to move, numbering its points 1, 2, ... in
// column order, blue for a proposal that answers `last_human_move` (the human's last move
// on the main board, (0,0) none) and red otherwise; the sides' numbering runs on from the
// empty-side points (always red) into the side-pattern proposals.
//
// The recommenders search every corner and side and append their counts to the trace pane.
// The computer player's per-game state (open corners and sides, the corner-joseki
// counters of each transform) is put back afterwards, so the game in progress on the main
// board goes on as before.
void show_recommendations(DrawingSurface& surface, std::int16_t slot, Recommender recommender,
                          PointXY last_human_move);

}  // namespace orv
