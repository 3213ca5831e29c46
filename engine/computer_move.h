#pragma once
// The computer player's entry point: one move for the main board, chosen by the cascade
// of move sources (opening corners, empty corners, the libraries, empty sides, a random
// legal point), without search. The chosen source is written to the trace pane.

#include <cstdint>
#include <functional>
#include <optional>

namespace orv {

// The main window's computer-move timer, seen from the engine: the move choice stops it
// (interval 0) while it works and sets it back to 500 ms afterwards, whatever happens.
// The window installs a setter for its timer's interval; none is installed by default.
using TimerIntervalSetter = std::function<void(int interval_ms)>;
void set_computer_timer_control(TimerIntervalSetter setter);

inline constexpr int kComputerTimerIntervalMs = 500;

// Chooses the move of `colour` (the side to move) on the main slot. Returns the move
// packed as x | y << 16, (0,0) a pass. Returns nothing, and changes nothing, while a
// library load or build runs; returns nothing when the choice failed (the error text is
// then in the trace pane). engine_busy is 0 and the timer runs again after every call.
std::optional<std::int32_t> choose_computer_move(std::int16_t colour);

// The cascade: the move-number trace line, the table reset, then the sources in order
// until one decides; the decision is left in candidate_points / candidate_count.
void run_move_sources(std::int16_t slot, std::int16_t colour);

}  // namespace orv
