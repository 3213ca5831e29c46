#pragma once
// Move play on a board slot: records the move, places the stone, merges it into the
// friendly strings it touches, captures the enemy strings left without liberties,
// recounts the strings the move affects and sets or clears the ko point.
//
// Neither play tests legality: callers make sure by a legality test (board/legality.h) or
// by replaying moves that were legal that the point is empty and the colour is the side
// to move. A slot records at most kMaxMoves moves: a play past that throws
// std::out_of_range before anything is changed.

#include <cstdint>

namespace orv {

// Plays colour (1 or -1) at (x, y) on the slot; x = 0 or y = 0 is a pass. A string of the
// mover left without liberties stays on the board with liberty count 0.
void play_move(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour);

// The main game's play: as play_move, but a string of the mover left without liberties is
// removed (and counted in captured_by_last_play), the position is stored in the slot's
// position history (passes too).
void play_move_full(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour);

// Takes the string off the board: its points become empty (keeping their stale string
// number), its stone nodes and record are freed and its size is added to
// captured_by_last_play. The liberties of other strings are not updated.
void remove_string(std::int16_t slot, std::int16_t string);

// Recounts the string: stone count, liberty count and its first five liberties in
// discovery order. Returns the liberty count.
std::int16_t count_liberties(std::int16_t slot, std::int16_t string);

// Stores the slot's 19 x 19 colours in the history entry of move number `move_number`
// (entry move_number AND 7, entry 8 in place of 0).
void store_position_history(std::int16_t slot, std::int16_t move_number);

}  // namespace orv
