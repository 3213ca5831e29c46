/*
 * Holds the computer player's shared state and the vote-and-pick steps of a move choice. The state
 * is one function-local static. reset_move_tables clears the result tables, the matchers fill
 * them, and each vote operation adds one vote per point holding a result. collect_candidates then
 * turns voted legal points into the candidate list, and pick_candidate draws one. The per-game
 * flags and counters can be reset, or copied out and put back around runs on another board.
 */
#include "engine/candidate_tables.h"

#include "common/random_source.h"

namespace orv {
namespace {

// Scans the square lo..hi on both axes, so a point proposed by several sources gains one vote from
// each.
template <typename T, typename Test>
void vote_where(const PointTable<T>& table, long lo, long hi, Test test) {
  auto& votes = engine_state().move_votes;
  for (long x = lo; x <= hi; ++x)
    for (long y = lo; y <= hi; ++y)
      if (test(table[x][y])) ++votes[x][y].votes;
}

// These tests treat the reset values (-1) and 0 as no result.
bool has_score(const MarkCell& c) { return c.score > 0; }
bool has_specificity(const MatchResult& r) { return r.specificity > 0; }
bool has_class(const MatchResult& r) { return r.jj > 0; }

}  // namespace

// Both flag arrays start at -1 (true), so every corner and side is open even before the first
// reset_computer_game_state.
EngineState::EngineState() {
  empty_corner_flags.fill(-1);
  open_side_flags.fill(-1);
}

EngineState& engine_state() {
  // Built on first use; every caller shares this one instance.
  static EngineState state;
  return state;
}

void restore_default_switches() {
  EngineState& e = engine_state();
  const EngineSwitches& d = kDefaultSwitches;
  e.use_opening_library = d.use_opening_library;
  e.use_half_game_library = d.use_half_game_library;
  e.use_corner_joseki = d.use_corner_joseki;
  e.use_side_patterns = d.use_side_patterns;
  e.use_centre_patterns = d.use_centre_patterns;
  e.joseki_max_match = d.joseki_max_match;
  e.joseki_min_match = d.joseki_min_match;
  e.joseki_extra_match = d.joseki_extra_match;
}

void reset_computer_game_state() {
  EngineState& e = engine_state();
  e.empty_corner_flags.fill(-1);
  e.open_side_flags.fill(-1);
  // Under the -1 = true convention, this marks the corner keys not ready while the flags above
  // reopen every corner and side.
  e.corner_keys_ready = 0;
  e.joseki_hits_total.fill(0);
  e.joseki_hits_same_colour.fill(0);
  e.joseki_hits_swapped_colour.fill(0);
  e.joseki_transform_misses.fill(0);
}

ComputerGameState save_computer_game_state() {
  const EngineState& e = engine_state();
  return {e.empty_corner_flags,      e.corner_keys_ready,          e.open_side_flags,        e.joseki_hits_total,
          e.joseki_hits_same_colour, e.joseki_hits_swapped_colour, e.joseki_transform_misses};
}

void restore_computer_game_state(const ComputerGameState& saved) {
  EngineState& e = engine_state();
  e.empty_corner_flags = saved.empty_corner_flags;
  e.corner_keys_ready = saved.corner_keys_ready;
  e.open_side_flags = saved.open_side_flags;
  e.joseki_hits_total = saved.joseki_hits_total;
  e.joseki_hits_same_colour = saved.joseki_hits_same_colour;
  e.joseki_hits_swapped_colour = saved.joseki_hits_swapped_colour;
  e.joseki_transform_misses = saved.joseki_transform_misses;
}

void reset_move_tables() {
  EngineState& e = engine_state();
  // The centre-pattern tables are cleared over the whole board, though only 3..17 of them are
  // voted.
  for (long x = 1; x <= 19; ++x) {
    for (long y = 1; y <= 19; ++y) {
      e.move_votes[x][y].votes = 0;
      e.half_game_reply_marks[x][y].score = -1;
      e.half_game_marks[x][y].score = -1;
      e.urgent_joseki_marks[x][y].score = -1;
      e.joseki_marks[x][y].score = -1;
      e.urgent_side_pattern_results[x][y].specificity = -1;
      e.side_pattern_results[x][y].specificity = -1;
      e.urgent_pattern_results[x][y].jj = -1;
      e.urgent_pattern_results[x][y].specificity = -1;
      e.pattern_results[x][y].jj = -1;
      e.pattern_results[x][y].specificity = -1;
      e.empty_side_results[x][y].specificity = -1;
    }
  }
}

void vote_half_game_replies() { vote_where(engine_state().half_game_reply_marks, 1, 19, has_score); }
void mark_urgent_corner_candidates() { vote_where(engine_state().urgent_joseki_marks, 1, 19, has_score); }
void add_urgent_side_pattern_candidates() {
  vote_where(engine_state().urgent_side_pattern_results, 1, 19, has_specificity);
}
// Centre-pattern tables are scanned only over 3..17, the range the centre matcher writes.
void add_urgent_pattern_candidates() { vote_where(engine_state().urgent_pattern_results, 3, 17, has_class); }
void vote_half_game_moves() { vote_where(engine_state().half_game_marks, 1, 19, has_score); }
void vote_joseki_points() { vote_where(engine_state().joseki_marks, 1, 19, has_score); }
void add_empty_side_candidates() { vote_where(engine_state().empty_side_results, 1, 19, has_specificity); }
void add_side_pattern_candidates() { vote_where(engine_state().side_pattern_results, 1, 19, has_specificity); }
void add_pattern_candidates() { vote_where(engine_state().pattern_results, 3, 17, has_class); }

}  // namespace orv

namespace orv {

void collect_candidates(std::int16_t slot) {
  EngineState& e = engine_state();
  // Points that hold votes but are marked 1 on this slot's map are left out.
  const IllegalPointGrid& illegal = e.illegal_points[slot];
  for (std::int16_t x = 1; x <= 19; ++x) {
    for (std::int16_t y = 1; y <= 19; ++y) {
      if (e.move_votes[x][y].votes > 0 && illegal[x][y] == 0) {
        // Appends after any existing entries, in x-then-y order, which fixes which points get
        // pick_candidate's smaller and larger weights.
        ++e.candidate_count;
        e.candidate_points[e.candidate_count] = PointXY{x, y};
      }
    }
  }
}

std::int32_t pick_candidate() {
  const EngineState& e = engine_state();
  const long n = e.candidate_count;
  // With no candidates the result is 0, the packed pass (0,0).
  if (n <= 0) return 0;
  if (n == 1) return pack_move(e.candidate_points[1]);
  // Rounding r * n and adding one gives the first candidate half the weight of the
  // middle ones and the last one and a half times theirs; the program has always
  // picked this way.
  random_reseed();
  // With n = 4 and r spread over 0..1, r*4 up to 0.5 rounds to 0, so k = 1 gets 1/8. Values from
  // 3.5 up round to 4, so k = 5 is clamped to 4, which with its own 1/4 gets 3/8.
  long k = round_half_even(random_unit() * static_cast<double>(n)) + 1;
  if (k < 1) k = 1;
  if (k > n) k = n;
  return pack_move(e.candidate_points[k]);
}

void pick_random_legal_point(std::int16_t slot) {
  EngineState& e = engine_state();
  const IllegalPointGrid& illegal = e.illegal_points[slot];
  BoundedArray<PointXY, 1, 361> legal;
  long m = 0;
  // m counts the legal points, and legal is filled at 1..m in x-then-y order.
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if (illegal[x][y] == 0) legal[++m] = PointXY{x, y};
  // No reseeding here; index 0 counts as the first point, so the first point is drawn
  // one and a half times as often as a middle one and the last half as often.
  long k = round_half_even(random_unit() * static_cast<double>(m));
  // k = 0 is folded into the first point: with m = 4, a draw rounding to 0 (1/8) or to 1 (1/4)
  // gives the first point 3/8, while 4 gives the last only 1/8.
  if (k == 0) k = 1;
  // With no legal point, legal is not read; the single candidate is (0,0), which packs as a pass.
  e.candidate_points[1] = m == 0 ? PointXY{} : legal[k];
  e.candidate_count = 1;
}

}  // namespace orv
