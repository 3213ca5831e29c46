#pragma once
// The computer player's shared state: the per-point result tables that every move source
// writes, the votes and the candidate list the move cascade builds from them, the source
// switches and library readiness flags, and the per-game flags of the corner and side
// sources. One struct, reachable through engine_state(); the matchers write their own
// result tables and flags, everything else changes through the operations below.

#include <cstdint>

#include "board/board_state.h"
#include "board/legality.h"
#include "board/packed_point.h"
#include "common/bounded_array.h"

namespace orv {

// The score of the best library continuation recommended at a point; -1 none,
// positive = proposed (corner-joseki and half-game matchers).
struct MarkCell {
  std::int16_t score = -1;
};

// A pattern match at a point. Centre-pattern tables mark a match by jj > 0 and hold the
// marks as template cells 1..7 (cell (4,4) is the point itself); side-pattern tables mark
// a match by specificity > 0 and hold board points; the empty-side table uses only
// specificity, for the length of the empty stretch.
struct MatchResult {
  std::int16_t jj = -1;
  std::int16_t specificity = -1;
  std::int16_t qs = 0;  // number of marks used
  BoundedArray<PointXY, 1, 5> marks;
};

// How many move sources voted for a point in the current move choice.
struct CandidateCell {
  std::int16_t votes = 0;
};

// A per-point table of the board, indexed [x][y] with x, y in 1..19.
template <typename T>
using PointTable = BoundedArray<BoundedArray<T, 1, 19>, 1, 19>;

// Flags hold -1 for true and 0 for false. A source switch counts as on only at exactly -1.
// The values the computer player's switches start with, in every run and after
// restore_default_switches(): every library source on but the opening library, which no
// source reads, and corner windows of 10 and 7 points with a follow-up margin of 2.
struct EngineSwitches {
  std::int16_t use_opening_library;
  std::int16_t use_half_game_library;
  std::int16_t use_corner_joseki;
  std::int16_t use_side_patterns;
  std::int16_t use_centre_patterns;
  std::int16_t joseki_max_match;
  std::int16_t joseki_min_match;
  std::int16_t joseki_extra_match;
};
inline constexpr EngineSwitches kDefaultSwitches{0, -1, -1, -1, -1, 10, 7, 2};

struct EngineState {
  // Rebuilt by every move choice.
  PointTable<CandidateCell> move_votes;
  BoundedArray<PointXY, 0, 361> candidate_points;  // 1..candidate_count used
  std::int16_t candidate_count = 0;
  // Per slot 0..100: 1 where the colour last mapped may not play, 0 where it may; filled
  // by build_illegal_map (the cascade maps the main slot, analysis windows their own).
  IllegalPointTable illegal_points;

  // Results of the library matchers (reset at the start of every move choice).
  PointTable<MarkCell> half_game_reply_marks;  // continuations answering the real last move
  PointTable<MarkCell> half_game_marks;        // every half-game continuation
  PointTable<MarkCell> urgent_joseki_marks;
  PointTable<MarkCell> joseki_marks;
  PointTable<MatchResult> urgent_side_pattern_results;
  PointTable<MatchResult> side_pattern_results;
  PointTable<MatchResult> urgent_pattern_results;  // centre patterns
  PointTable<MatchResult> pattern_results;         // centre patterns, points 3..17
  PointTable<MatchResult> empty_side_results;      // specificity = length of the gap

  // -1 when the matcher's last run wrote at least one entry into its urgent table.
  std::int16_t urgent_joseki_found = 0;
  std::int16_t urgent_side_pattern_found = 0;
  std::int16_t urgent_pattern_found = 0;

  // -1 exactly while choose_computer_move runs.
  std::int16_t engine_busy = 0;

  // Source switches (kept in memory only; the technical settings change them).
  std::int16_t use_opening_library = kDefaultSwitches.use_opening_library;  // read by no source
  std::int16_t use_half_game_library = kDefaultSwitches.use_half_game_library;
  std::int16_t use_corner_joseki = kDefaultSwitches.use_corner_joseki;
  std::int16_t use_side_patterns = kDefaultSwitches.use_side_patterns;
  std::int16_t use_centre_patterns = kDefaultSwitches.use_centre_patterns;

  // Pattern library readiness, -1 = ready; set by the loaders and runtime builds. The
  // runtime libraries' flags live with their tables (runtime_library.h).
  std::int16_t side_pattern_runtime_ready = 0;
  std::int16_t pattern_runtime_ready = 0;

  // Corner-joseki window sizes and follow-up margin.
  std::int16_t joseki_max_match = kDefaultSwitches.joseki_max_match;      // 9..11
  std::int16_t joseki_min_match = kDefaultSwitches.joseki_min_match;      // 6..8
  std::int16_t joseki_extra_match = kDefaultSwitches.joseki_extra_match;  // 1..3

  // Per-game state, reset by reset_computer_game_state().
  // Entry k (1..4): corner k still open; entry 0: the empty-corner source still active.
  BoundedArray<std::int16_t, 0, 4> empty_corner_flags{};
  std::int16_t corner_keys_ready = 0;
  // Entry k (1..4): side k still searched; entry 0: some side still searched.
  BoundedArray<std::int16_t, 0, 4> open_side_flags{};
  // The corner-joseki matcher's counters per transform 1..8.
  BoundedArray<std::int16_t, 1, 8> joseki_hits_total;
  BoundedArray<std::int16_t, 1, 8> joseki_hits_same_colour;
  BoundedArray<std::int16_t, 1, 8> joseki_hits_swapped_colour;
  BoundedArray<std::int16_t, 1, 8> joseki_transform_misses;

  EngineState();
};

// The one engine state of the program.
EngineState& engine_state();

// Puts the source switches and the corner-joseki match sizes back to the values every run
// starts with (the main window does this as it loads).
void restore_default_switches();

inline bool switch_on(std::int16_t flag) { return flag == -1; }

// Per-game reset of the computer player, called by the game preparation: reopens the
// four corners and sides and clears the corner-joseki counters.
void reset_computer_game_state();

// The per-game part of the engine state (what reset_computer_game_state resets), copied
// out and put back by views that run the sources on a board of their own, so that the
// game in progress carries on as if they had never run.
struct ComputerGameState {
  BoundedArray<std::int16_t, 0, 4> empty_corner_flags{};
  std::int16_t corner_keys_ready = 0;
  BoundedArray<std::int16_t, 0, 4> open_side_flags{};
  BoundedArray<std::int16_t, 1, 8> joseki_hits_total{};
  BoundedArray<std::int16_t, 1, 8> joseki_hits_same_colour{};
  BoundedArray<std::int16_t, 1, 8> joseki_hits_swapped_colour{};
  BoundedArray<std::int16_t, 1, 8> joseki_transform_misses{};
};
ComputerGameState save_computer_game_state();
void restore_computer_game_state(const ComputerGameState& saved);

// Writes the reset values of the move choice into every point of every table:
// votes 0, score -1, specificity -1 (and jj -1 in the centre-pattern tables).
void reset_move_tables();

// Vote operations: each adds one vote at every point of its table that holds a result.
void vote_half_game_replies();              // half_game_reply_marks, score > 0
void mark_urgent_corner_candidates();       // urgent_joseki_marks, score > 0
void add_urgent_side_pattern_candidates();  // urgent_side_pattern_results, specificity > 0
void add_urgent_pattern_candidates();       // urgent_pattern_results, jj > 0, x,y 3..17
void vote_half_game_moves();                // half_game_marks, score > 0
void vote_joseki_points();                  // joseki_marks, score > 0
void add_empty_side_candidates();           // empty_side_results, specificity > 0
void add_side_pattern_candidates();         // side_pattern_results, specificity > 0
void add_pattern_candidates();              // pattern_results, jj > 0, x,y 3..17

// Appends every voted point that is legal on the slot's illegal-point map to the
// candidate list, by x then y. Does not clear the list first.
void collect_candidates(std::int16_t slot);

// Draws one candidate: the first 1/(2n), each middle one 1/n, the last 3/(2n).
// Packed as x | y << 16; 0 when there is none.
std::int32_t pick_candidate();

// Stores one random legal point of the slot as the only candidate ((0,0) when none):
// the first legal point 3/(2m), each middle one 1/m, the last 1/(2m).
void pick_random_legal_point(std::int16_t slot);

// The computer's move packed as the board packs points: x in the low 16 bits, y in the
// high 16 bits; (0,0) is a pass.
inline std::int32_t pack_move(PointXY p) { return pack_point(p); }
inline PointXY unpack_move(std::int32_t move) { return unpack_point(move); }

}  // namespace orv
