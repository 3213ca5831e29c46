#pragma once
// The computer's first four moves and the empty-corner source: fixed and random opening
// points in the four corners (1 top left, 2 bottom left, 3 bottom right, 4 top right,
// each a 6x6 area), tracked by empty_corner_flags for the length of a game.

#include <cstdint>

#include "board/board_state.h"

namespace orv {

// Moves 1..4: stores the chosen point as the only candidate (candidate_count = 1).
void choose_opening_corner_move(std::int16_t slot, std::int16_t colour);

// A random opening point of a random open corner, or (0,0) when no corner is open (which
// also switches the empty-corner source off for the rest of the game).
PointXY pick_empty_corner_move(std::int16_t slot);

// Runs the open test of the four corners once per game; switches the empty-corner source
// off when all four are closed.
void build_corner_keys(std::int16_t slot);

// The open test of corner k (1..4): closes the corner for good when a stone stands in it.
bool corner_is_open(std::int16_t slot, int k);

// A random opening point of corner k (1..4), drawn after reseeding.
PointXY random_opening_point(int k);

}  // namespace orv
