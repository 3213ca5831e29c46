/*
 * Builds the hook table from the program's matchers once, on first use; tests may overwrite the
 * shared table through move_sources(), and reset_move_sources() puts the built-in matchers back.
 */
#include "engine/move_sources.h"

#include "engine/centre_patterns.h"
#include "engine/corner_joseki_matcher.h"
#include "engine/half_game_matcher.h"
#include "engine/side_patterns.h"

namespace orv {

MoveSources default_move_sources() {
  MoveSources sources;
  // Each library matcher is wired here, one line per source.
  sources.find_half_game_moves = find_half_game_moves;
  sources.recommend_corner_joseki = recommend_corner_joseki;
  sources.match_side_patterns = match_side_patterns;
  sources.match_patterns = match_centre_patterns;
  return sources;
}

MoveSources& move_sources() {
  // Initialised on the first call only.
  static MoveSources sources = default_move_sources();
  return sources;
}

void reset_move_sources() { move_sources() = default_move_sources(); }

}  // namespace orv
