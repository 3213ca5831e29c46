#pragma once
// Board slots: handing out a slot to a window, clearing it for a new game, copying one
// slot's game into another, and the enemy strings around a string. The tables themselves
// are in board/board_state.h.

#include <cstdint>

#include "board/board_state.h"

namespace orv {

// The first free slot of 0..100, now marked in use; -1000 when every slot is taken.
// Slots are never given back; slot -1 (the legality scratch board) is never handed out.
std::int16_t allocate_board_slot();

// New game on the slot: move count 0, no ko point, every point empty with the border ring
// set to colour 2, every string record and stone node free. The moves list, the position
// history, the loaded record, the computer's colour and the in-use flag are kept.
void clear_board_slot(std::int16_t slot);

// Copies the move count, ko point, moves 1..count, all points, string records and stone
// nodes of `source` into `target`. The target keeps its position history, computer colour,
// loaded record and in-use flag.
void copy_board_slot(std::int16_t source, std::int16_t target);

// The distinct strings of the opposite colour touching string `string` of the slot, in
// the order their first touching point is met (stones in list order, each stone's
// neighbours left, right, up, down).
StringIdList list_adjacent_enemy_strings(std::int16_t slot, std::int16_t string);

}  // namespace orv
