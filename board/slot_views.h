#pragma once
// Views of a slot's position that rewrite only its 19 x 19 points: the position turned or
// mirrored, or with the colours exchanged. The move list, the string records, the stone
// lists and the ko point stay those of the game as played, so such a board is a picture
// to look at, not a position to play on; the caller rebuilds the slot (a new game and a
// replay) before play goes on. The border ring is not touched.

#include <cstdint>

namespace orv {

// The stone (colour and string number) that stood at p now stands at symmetric_point(t, p)
// (board/symmetry.h, t 1..8). The new points are all worked out before any is written, so
// a failure (a bad slot or symmetry) leaves the slot as it was.
void show_slot_in_symmetry(std::int16_t slot, int t);

// Black stones become white and white black; empty points and string numbers stay.
void exchange_slot_colours(std::int16_t slot);

}  // namespace orv
