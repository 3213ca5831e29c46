#pragma once
// The computer player's entry point: one move for the main board, chosen by the cascade
// of move sources (opening corners, empty corners, the libraries, empty sides, a random
// legal point), without search. The chosen source is written to the trace pane.

#include <cstdint>
#include <functional>
#include <optional>

#include "board/board_state.h"

namespace orv {

// What the game tells the computer player about the move it asks for.
struct ComputerTurn {
  std::int16_t colour = 0;    // the side to move, 1 black or -1 white
  std::int16_t rule_set = 0;  // the game's rules, for the illegal points
  // The human's last move on the main board, which the library sources answer first and
  // take as urgent; (0,0) none.
  PointXY last_human_move{};
};

// The library sources of the cascade, each called with the slot, the colour to move and the
// human's last move. The cascade calls a source only when its switch is on and its library
// is ready; a source left without a matcher is reported in the trace pane as a failure.
using MoveSource = std::function<void(std::int16_t slot, std::int16_t colour, PointXY last_human_move)>;

struct MoveSources {
  // Writes half_game_marks and half_game_reply_marks; appends its count line.
  MoveSource find_half_game_moves;
  // Writes joseki_marks, urgent_joseki_marks and urgent_joseki_found; appends its count line.
  MoveSource recommend_corner_joseki;
  // Writes side_pattern_results, urgent_side_pattern_results, urgent_side_pattern_found.
  MoveSource match_side_patterns;
  // Writes pattern_results, urgent_pattern_results, urgent_pattern_found.
  MoveSource match_patterns;
};

// The program's own matchers.
MoveSources program_move_sources();

// Chooses the move of the side to move on the main slot. Returns the move packed as
// x | y << 16, (0,0) a pass. Returns nothing, and changes nothing, while a library load or
// build runs; returns nothing when the choice failed (the error text is then in the trace
// pane). engine_busy is -1 while it works and 0 after every call, whatever happens.
std::optional<std::int32_t> choose_computer_move(const ComputerTurn& turn,
                                                 const MoveSources& sources = program_move_sources());

// The cascade: the move-number trace line, the table reset, then the sources in order
// until one decides; the decision is left in candidate_points / candidate_count.
void run_move_sources(std::int16_t slot, const ComputerTurn& turn,
                      const MoveSources& sources = program_move_sources());

}  // namespace orv
