#pragma once
// The corner-joseki matcher: proposes continuations from the corner-joseki runtime library
// (runtime_library.h), whose records all describe the corner at (1, 1).
//
// The board is looked at through eight transforms (four corners, each in two mirror
// images) so that the corner under study lies at window point (1, 1), and in two colour
// orientations: 0 with the side to move as black (black-to-move keys), 1 with the side to
// move as white (white-to-move keys). Per transform the record that agrees exactly with
// the widest, then highest, window between joseki_max_match and joseki_min_match and has a
// usable continuation proposes its children, scored by the window's area; records with
// stones beyond the 11 x 11 corner along its edges (BIG) are matched in a 15 x 15 window.
//
// Results: joseki_marks (every proposal) and urgent_joseki_marks (proposals answering the
// human's last move in a corner whose 7 x 7 region holds both colours or none), the flag
// urgent_joseki_found and the trace line "角定式推荐数=n". Across a game the per-transform
// counters of the engine state choose the orientation tried first and drop a transform
// after four calls in a row without a candidate.

#include <cstdint>

#include "board/board_state.h"

namespace orv {

// Writes the proposals of the slot's position for `colour` to move. Does nothing unless
// use_corner_joseki and joseki_runtime_loaded are both nonzero. `last_human_move` is the
// human's last move on the main board ((0,0) none), whose answers come first and are urgent.
// Allocates nothing but the trace text.
void recommend_corner_joseki(std::int16_t slot, std::int16_t colour, PointXY last_human_move);

// The census of the transform's 7 x 7 corner region on the slot's board: the number of
// `colour`'s stones when only those stand there, minus the number of the other colour's
// when only those do, 0 for both colours or none.
std::int16_t count_corner_stones(std::int16_t colour, std::int16_t slot, int transform);

// Transform 1..8: the board point that window point w shows, and the window point at
// which board point b is seen. (0, 0) stays (0, 0).
PointXY joseki_board_point(int transform, PointXY w);
PointXY joseki_window_point(int transform, PointXY b);

}  // namespace orv
