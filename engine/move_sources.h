#pragma once
// The library move sources of the cascade, one hook each. The cascade calls a hook only
// when its source is switched on and its library is ready; an empty hook counts as a
// library that is not ready. default_move_sources() wires the program's matchers (one line
// each); tests replace the hooks to drive the cascade with fakes.

#include <cstdint>
#include <functional>

namespace orv {

using MoveSourceHook = std::function<void(std::int16_t slot, std::int16_t colour)>;

struct MoveSources {
  // Writes half_game_marks and half_game_reply_marks; appends its count line.
  MoveSourceHook find_half_game_moves;
  // Writes joseki_marks, urgent_joseki_marks and urgent_joseki_found; appends its count line.
  MoveSourceHook recommend_corner_joseki;
  // Writes side_pattern_results, urgent_side_pattern_results, urgent_side_pattern_found.
  MoveSourceHook match_side_patterns;
  // Writes pattern_results, urgent_pattern_results, urgent_pattern_found.
  MoveSourceHook match_patterns;
};

// The sources built into the program.
MoveSources default_move_sources();

// The hooks the cascade calls; default_move_sources() until replaced.
MoveSources& move_sources();
void reset_move_sources();

}  // namespace orv
