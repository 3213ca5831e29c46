#pragma once
// The centre-pattern engine: the library of up to 1000 7x7 patterns (data/modK.orv2), its
// runtime form (every pattern in its eight orientations, indexed by the four cells next
// to the centre and the number of stones in the 3x3 core, each bucket ordered by
// specificity) and the matcher that the move cascade asks on the computer's turn.
//
// The design table is shared with the centre-pattern designer, which edits it in place;
// its edits reach the matcher only through the next build. A build is made aside and
// swapped in whole when complete, so the matcher (and the designer's search) never sees a
// half-built runtime, even while the build lets window events run.

#include <cstdint>

#include "common/bounded_array.h"
#include "engine/pattern_records.h"

namespace orv {

// [E][W][N][S][core]: the codes right of, left of, above and below the centre, and the
// number of stones (exact 1 or -1) in columns and rows 3..5.
using PatternBucketIndex =
    BoundedArray<BoundedArray<BoundedArray<BoundedArray<BoundedArray<BucketRef, 0, 8>, -1, 1>, -1, 1>, -1, 1>,
                 -1, 1>;

// A runtime record's box as bit masks over the 7x7 window, bit 7(x - 1) + (y - 1) for cell
// (x, y): for each kind of board value, the box cells whose code refuses it. A window
// passes the box when none of its cells holds a value that its cell refuses.
struct PatternRefusals {
  std::uint64_t own = 0;
  std::uint64_t enemy = 0;
  std::uint64_t empty = 0;
  std::uint64_t other = 0;  // the border ring
  // The box reaches column 1 (bit 0), row 1 (bit 1), column 7 (bit 2), row 7 (bit 3).
  std::uint8_t edges = 0;
};
PatternRefusals pattern_refusals(const PatternRecord& pattern);

struct CentrePatternRuntime {
  // Records 1..n are design patterns 1..n (orientation 1); design pattern i in
  // orientation k = 2..8 is record n + 7(i - 1) + (k - 1).
  BoundedTable<PatternRecord, 1, 8000> runtime_patterns;
  std::int16_t pattern_runtime_count = 0;
  PatternBucketIndex pattern_bucket_index;
  BoundedTable<std::int16_t, 1, 8000> pattern_bucket_list;  // runtime numbers, bucket after bucket
  // The refusals of the record at each bucket-list position: the matcher tries a bucket's
  // records reading memory in order.
  BoundedTable<PatternRefusals, 1, 8000> pattern_bucket_refusals;
};

struct CentrePatternState {
  BoundedTable<PatternRecord, 1, 1000> design_patterns;
  std::int16_t pattern_design_count = 0;
  std::int16_t pattern_design_loaded = 0;  // -1 once a load succeeded
  // The last complete build; engine_state().pattern_runtime_ready is -1 while it may be
  // matched.
  CentrePatternRuntime runtime;
};

CentrePatternState& centre_pattern_state();

// The runtime key of a pattern: its codes at (5,4), (3,4), (4,3), (4,5) and its core stone
// count. False when a key cell holds a code other than 1, -1 or 0, or the core holds 9.
struct PatternKey {
  std::int16_t e = 0, w = 0, n = 0, s = 0, core = 0;
};
bool pattern_key(const PatternRecord& pattern, PatternKey& key);

// Orientation k (1..8) of a pattern: cells, marks 1..qs and box moved by the k-th of the
// eight symmetries of the 7x7 square, the box re-ordered.
PatternRecord pattern_variant(const PatternRecord& pattern, int k);

// Reads data/modK.orv2 into design_patterns. A missing file shows "database does not
// exist" and changes nothing; any bad row shows "模式库格式错误！" and leaves the count 0
// (rows read before it stay in the table). Runs as a long action.
void load_pattern_library();

// Compiles design patterns 1..pattern_design_count into the runtime table and its index
// and swaps them in. Deleted records (used 0) keep their numbers but enter no bucket. A
// pattern that cannot be indexed (a key cell other than 1, -1 or 0) or a 201st entry in a
// bucket ends the build with engine_state().pattern_runtime_ready 0. Shows progress every 100 records and
// lets window events run there; runs as a long action.
void build_pattern_runtime();

// What a game against the computer does with this source: loads the library unless it is
// loaded, then builds the runtime unless it is ready.
void prepare_centre_patterns();

// Matches every playable point 3..17 x 3..17 of the slot for colour (1 or -1) and writes
// the centre-pattern result tables of the move cascade; appends "模式推荐数=" n to the
// trace pane. The caller resets the result tables and builds illegal_points for the same
// slot and colour first. Does nothing while the source is off or the runtime not ready.
// A match with a mark on `last_human_move` (the human's last move, (0,0) none) is urgent.
void match_centre_patterns(std::int16_t slot, std::int16_t colour, PointXY last_human_move);
// Matches one point (x, y in 3..17); writes its result when a pattern matches.
void match_pattern_at(std::int16_t slot, std::int16_t colour, std::int16_t x, std::int16_t y);

}  // namespace orv
