#pragma once
// The board the runtime library builders replay a design tree on: only the colour of each
// point, as bit masks (PositionMasks), so that a tree node's board is a copy of its
// parent's 152 bytes and one play. A play gives the same stones as play_stone_on_node on
// a search position: no legality test, enemy strings left without liberties next to the
// stone are taken off, the mover's own string stays even without liberties.

#include <cstdint>

#include "engine/runtime_format.h"

namespace orv {

// Puts a stone of colour (1 black, -1 white) on the empty point (x, y), 1..19 each, and
// takes off the enemy strings next to it that have no liberty left.
void play_on_masks(PositionMasks& board, int x, int y, int colour);

// True when no point of x0..x1 x y0..y1 holds a stone; a point off the board (x or y
// 0 or 20) counts as a stone.
bool masks_hold_no_stone(const PositionMasks& board, int x0, int x1, int y0, int y1);

// The board cut down to x 1..width, y 1..height.
PositionMasks masks_within(const PositionMasks& board, int width, int height);

}  // namespace orv
