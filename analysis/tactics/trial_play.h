#pragma once
// Trying a stone on a search position: the reader's legality test (on the scratch
// position -1) and the trial of a move into a new position of the pool.
//
// Codes of both: 0 legal (a pass included), 1 the point is not empty, 2 suicide (after
// its captures the stone's string has no liberty), 4 a forbidden ko retake (the point is
// the tested position's ko point and the stone, alone with one liberty, captured exactly
// one stone).

#include <cstdint>

namespace orv {

inline constexpr std::int16_t kTrialLegal = 0;
inline constexpr std::int16_t kTrialOccupied = 1;
inline constexpr std::int16_t kTrialSuicide = 2;
inline constexpr std::int16_t kTrialKo = 4;

// A pass (x < 1 or y < 1) gives 0 and an occupied point 1, leaving position -1 as it was.
// Otherwise the position's board (not its move count or ko point) is copied to -1 and the
// stone played there; -1 keeps the trial whatever the code, so a caller may read the new
// string right after a legal test.
std::int16_t test_move_legal(std::int16_t position, std::int16_t x, std::int16_t y,
                             std::int16_t colour);

// Plays the stone into a new position: the parent copied into a record handed out by
// alloc_search_node, the stone played there (move count + 1, ko point set as a play sets
// it). A refused move gives its record back at once. The result packs the code in the
// low and the child position (0 unless legal) in the high 16 bits. An occupied point
// takes no record. Throws std::runtime_error when no record is free.
std::int32_t try_move(std::int16_t position, std::int16_t x, std::int16_t y, std::int16_t colour);

inline std::int16_t trial_code(std::int32_t packed) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(packed) & 0xFFFFu);
}
inline std::int16_t trial_child(std::int32_t packed) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(packed) >> 16);
}

// Liberties of the string on (x, y): 0 when no stone stands there.
std::int16_t string_liberties_at(std::int16_t position, std::int16_t x, std::int16_t y);

}  // namespace orv
