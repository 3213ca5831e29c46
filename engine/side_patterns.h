#pragma once
// The side-pattern engine: the library of up to 1000 edge patterns (data/BmodK.orv2), its
// runtime form (every pattern as drawn and as its left-right mirror, indexed by the move's
// line, the cells beside and inward of the move and the stones between the move and the
// edge, each bucket ordered by specificity), and the matcher that cuts the four sides of
// the board into strips of 19 positions x 6 lines.
//
// Strip point (p, l) of each side is the board point:
//   side 1, row 1: (p, l)         side 3, row 19:    (p, 20 - l)
//   side 2, column 1: (l, p)      side 4, column 19: (20 - l, 20 - p)
// The four sides, each in two mirror forms, give the eight orientations of an edge.
//
// As for the centre patterns, a build is made aside and swapped in whole when complete.

#include <array>
#include <cstdint>

#include "common/bounded_array.h"
#include "engine/candidate_tables.h"
#include "engine/pattern_records.h"

namespace orv {

// [line 1..5][left][right][inward][own 0..18][enemy 0..18]
using SidePatternBucketIndex =
    BoundedTable<BoundedArray<BoundedArray<BoundedArray<BoundedArray<BoundedArray<BucketRef, 0, 18>, 0, 18>, -1, 1>,
                                           -1, 1>,
                              -1, 1>,
                 1, 5>;

// A runtime record's box as bit masks over the strip window, cell (c, l) at bit
// 32((l - 1) % 2) + (c + 9) of word (l - 1) / 2: for each kind of board value, the box
// cells whose code refuses it; with the box and the move's line the matcher tests first.
struct SidePatternRefusals {
  using Words = std::array<std::uint64_t, 3>;
  Words own{};
  Words enemy{};
  Words empty{};
  Words other{};  // a value other than a stone or an empty point
  std::int16_t sx = 0;
  std::int16_t ex = 0;
  std::int16_t dy = 0;
  std::int16_t ey = 0;
};
SidePatternRefusals side_pattern_refusals(const SidePatternRecord& pattern);

struct SidePatternRuntime {
  // Records 1..n are the design patterns as drawn, n + 1..2n their mirrors.
  BoundedTable<SidePatternRecord, 1, 8000> runtime_side_patterns;
  std::int16_t side_pattern_runtime_count = 0;
  SidePatternBucketIndex side_pattern_bucket_index;
  BoundedTable<std::int16_t, 1, 8000> side_pattern_bucket_list;
  // The refusals of the record at each bucket-list position.
  BoundedTable<SidePatternRefusals, 1, 8000> side_pattern_bucket_refusals;
};

// The strip's lines 1..6 as bit masks, position p at bit p + 9: the points holding black,
// white, nothing, or another value.
struct EdgeStripMasks {
  std::array<std::uint64_t, 7> black{};
  std::array<std::uint64_t, 7> white{};
  std::array<std::uint64_t, 7> empty{};
  std::array<std::uint64_t, 7> other{};
};

using EdgeStrip = BoundedArray<BoundedArray<std::int16_t, 1, 6>, 1, 19>;  // [position][line]

struct SidePatternState {
  BoundedTable<SidePatternRecord, 1, 1000> design_side_patterns;
  std::int16_t side_pattern_design_count = 0;
  std::int16_t side_pattern_design_loaded = 0;  // -1 once a load succeeded
  // The last complete build; engine_state().side_pattern_runtime_ready is -1 while it may
  // be matched.
  SidePatternRuntime runtime;

  // The side being matched: board colours and illegal_points values of its strip.
  EdgeStrip edge_strip;
  EdgeStrip edge_strip_illegal;
  EdgeStripMasks edge_strip_masks;  // edge_strip as masks, for the matcher
  // Matches of the side being matched, in strip coordinates (positions 2..18, lines 1..5
  // used); their marks are strip points.
  PointTable<MatchResult> edge_strip_results;
};

SidePatternState& side_pattern_state();

// The runtime key of a pattern. False when dy lies outside 1..5 or a key cell holds a code
// other than 1, -1 or 0.
struct SidePatternKey {
  std::int16_t line = 0, left = 0, right = 0, inward = 0, own = 0, enemy = 0;
};
bool side_pattern_key(const SidePatternRecord& pattern, SidePatternKey& key);

// The left-right mirror of a pattern: columns negated, the box and marks with them.
SidePatternRecord side_pattern_mirror(const SidePatternRecord& pattern);

// The board point of strip point (position, line) of side 1..4 (table above).
PointXY edge_strip_point(int side, int position, int line);

// Reads data/BmodK.orv2 into design_side_patterns, with the messages of the centre loader
// ("database does not exist", "模式库格式错误！"). Runs as a long action.
void load_side_pattern_library();

// Compiles design patterns 1..side_pattern_design_count and their mirrors and swaps them
// in. Deleted records (used 0) and their mirrors keep their numbers but enter no bucket.
// A pattern the runtime cannot hold (move line outside 1..5, a key cell other than 1, -1
// or 0, a box outside the grid, or a 101st entry in a bucket) is left out, pattern and
// mirror, with one trace line; the others still build. Runs as a long action.
void build_side_pattern_runtime();

// Loads the library unless it is loaded, then builds the runtime unless it is ready.
void prepare_side_patterns();

// Fills edge_strip, edge_strip_masks and edge_strip_illegal from the slot; any side but
// 1..4 changes nothing.
void extract_edge_strip(std::int16_t slot, std::int16_t side);
// Matches strip point (position 2..18, line 1..5) of the current strip.
void match_side_pattern_at(std::int16_t slot, std::int16_t colour, std::int16_t position, std::int16_t line);
// Matches the playable points on lines 1..5 of the four sides and writes the side-pattern
// result tables of the move cascade; appends "边模式推荐数=" n to the trace pane. The
// caller builds illegal_points for the same slot and colour and resets the result tables
// first. Does nothing while the source is off or the runtime not ready. A match with a
// mark on `last_human_move` (the human's last move, (0,0) none) is urgent.
void match_side_patterns(std::int16_t slot, std::int16_t colour, PointXY last_human_move);

}  // namespace orv
