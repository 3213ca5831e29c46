#pragma once
// Legality tests. Both tests try the move on the scratch slot -1 (which is left holding
// the trial) and never change the tested slot; captured_by_last_play holds the stones
// the trial captured.

#include <cstdint>

#include "common/bounded_array.h"

namespace orv {

// Result codes of the legality tests.
inline constexpr std::int16_t kMoveLegal = 0;  // also every pass
inline constexpr std::int16_t kMoveOccupied = 1;
inline constexpr std::int16_t kMoveSuicide = 2;
inline constexpr std::int16_t kMoveIngSingleSuicide = 3;  // forbidden under Ing rules
inline constexpr std::int16_t kMoveKo = 4;                // simple ko, or a one-ko cycle
inline constexpr std::int16_t kMoveThreeKoCycle = 5;      // repeats 4 or 6 moves back
inline constexpr std::int16_t kMoveFourKoCycle = 6;       // repeats 8 moves back
inline constexpr std::int16_t kMoveIngBlockSuicide = 10;  // allowed under Ing rules

// The simple test of the analysis, designer and editor windows: 0 legal (x or y <= 0 is a
// pass), 1 occupied, 2 suicide, 4 retaking the slot's ko point.
std::int16_t check_move(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour);

// The main game's test under `rules` (0 Chinese, 1 Japanese, 2 and 3 Ing, 4 computer
// rules): codes 0..6 and 10 above. Under rules 0..3 a ko retake is refused by comparing the
// trial with the slot's position history (moves 1, 3, 5 and 7 back, as far as the game
// goes); under rule 4 by the slot's ko point.
std::int16_t check_move_full(std::int16_t slot, std::int16_t x, std::int16_t y,
                             std::int16_t colour, std::int16_t rules);

// The points where a colour may not play, per slot 0..100: 1 not allowed, 0 allowed.
// The computer player owns the program's instance (`illegal_points`, with its candidate
// tables); the board core only fills it.
using IllegalPointGrid = BoundedArray<BoundedArray<std::int16_t, 1, 19>, 1, 19>;  // [x][y]
using IllegalPointTable = BoundedTable<IllegalPointGrid, 0, 100>;

// Fills illegal_points[slot] for `colour`: 1 wherever check_move_full under `rules` gives
// anything but 0 (a multi-stone suicide under Ing rules included), 0 elsewhere; slot -1 is
// left holding the last trial.
void build_illegal_map(std::int16_t slot, std::int16_t colour, std::int16_t rules,
                       IllegalPointTable& illegal_points);

}  // namespace orv
