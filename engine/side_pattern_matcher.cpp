/*
 * Matches side patterns against the four edges of a board slot. For each side, extract_edge_strip
 * copies the 19 x 6 strip into the shared state as values and bit masks. match_side_pattern_at
 * then looks up one bucket per legal strip point and keeps the first record whose line, box and
 * refusal masks pass. match_side_patterns resets the strip results before each side and maps
 * matches and their marks back to board points. It then counts the matches and marks as urgent
 * those with a mark on the human's last move.
 */
#include <bit>
#include <string>

#include "board/board_state.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/side_patterns.h"

namespace orv {
namespace {

// Strip position p sits at bit p + 9, so shifting right by the position puts window column c at
// bit c + 9.
constexpr std::uint64_t kWindowColumns = (std::uint64_t{1} << 19) - 1;  // columns -9..9
// The strip bits of the positions beyond the ends of the side that a window reaches:
// -7..0 and 20..27. They read empty.
constexpr std::uint64_t kBeyondEnds = (((std::uint64_t{1} << 8) - 1) << 2) | (((std::uint64_t{1} << 8) - 1) << 29);

// The strip window around a strip point, seen from the side to move, in the layout of
// SidePatternRefusals.
struct StripKinds {
  SidePatternRefusals::Words own{};
  SidePatternRefusals::Words enemy{};
  SidePatternRefusals::Words empty{};
  SidePatternRefusals::Words other{};
};

// Lines 1..6 of the window at `position`: window column c at bit c + 9.
StripKinds strip_kinds(const EdgeStripMasks& m, std::int16_t colour, int position) {
  StripKinds k;
  for (int line = 1; line <= 6; ++line) {
    const auto l = static_cast<std::size_t>(line);
    const std::uint64_t stones = m.black[l] | m.white[l];
    // The value seen is colour times the point's: 1 own, -1 enemy, 0 empty, other else.
    const std::uint64_t own = colour == 1 ? m.black[l] : colour == -1 ? m.white[l] : 0;
    const std::uint64_t enemy = colour == 1 ? m.white[l] : colour == -1 ? m.black[l] : 0;
    // With colour 0, colour times any value is 0, so every point reads as empty; positions beyond
    // the ends always read empty.
    const std::uint64_t empty = m.empty[l] | kBeyondEnds | (colour == 0 ? stones | m.other[l] : 0);
    // For a colour other than 1, -1 or 0, own and enemy stay empty and the stones read as other.
    const std::uint64_t other = colour == 0 ? 0 : m.other[l] | (stones & ~(own | enemy));
    const auto word = static_cast<std::size_t>((line - 1) / 2);
    const int shift = 32 * ((line - 1) % 2);
    // Example: at position 10, strip bit 19 (position 10) lands on bit 9, which is window column
    // 0.
    k.own[word] |= (own >> position & kWindowColumns) << shift;
    k.enemy[word] |= (enemy >> position & kWindowColumns) << shift;
    k.empty[word] |= (empty >> position & kWindowColumns) << shift;
    k.other[word] |= (other >> position & kWindowColumns) << shift;
  }
  return k;
}

// A box passes only if no window cell of any kind meets a refusal bit of that same kind.
bool box_passes(const SidePatternRefusals& r, const StripKinds& k) {
  std::uint64_t refused = 0;
  for (std::size_t i = 0; i < 3; ++i)
    refused |= (k.own[i] & r.own[i]) | (k.enemy[i] & r.enemy[i]) | (k.empty[i] & r.empty[i]) | (k.other[i] & r.other[i]);
  return refused == 0;
}

// The window's bit of column c on line l.
std::uint64_t cell_bit(int c, int line) {
  return std::uint64_t{1} << (32 * ((line - 1) % 2) + (c + 9));
}

}  // namespace

void extract_edge_strip(std::int16_t slot, std::int16_t side) {
  if (side < 1 || side > 4) return;
  SidePatternState& st = side_pattern_state();
  const BoardGrid& cells = board_state().board_cells[slot];
  const IllegalPointGrid& illegal = engine_state().illegal_points[slot];
  // Cleared because the masks below are only ORed into.
  st.edge_strip_masks = EdgeStripMasks{};
  EdgeStripMasks& masks = st.edge_strip_masks;
  for (int p = 1; p <= 19; ++p)
    for (int l = 1; l <= 6; ++l) {
      const PointXY b = edge_strip_point(side, p, l);
      const std::int16_t colour = cells[b.x][b.y].colour;
      st.edge_strip[p][l] = colour;
      st.edge_strip_illegal[p][l] = illegal[b.x][b.y];
      const auto line = static_cast<std::size_t>(l);
      // Positions 1..19 take bits 10..28, between the beyond-end bits 2..9 and 29..36.
      const std::uint64_t bit = std::uint64_t{1} << (p + 9);
      if (colour == 1) masks.black[line] |= bit;
      else if (colour == -1) masks.white[line] |= bit;
      else if (colour == 0) masks.empty[line] |= bit;
      else masks.other[line] |= bit;
    }
}

void match_side_pattern_at(std::int16_t, std::int16_t colour, std::int16_t position, std::int16_t line) {
  if (position < 2 || position > 18 || line < 1 || line > 5) return;
  SidePatternState& st = side_pattern_state();
  const StripKinds kinds = strip_kinds(st.edge_strip_masks, colour, position);
  // The stones from the edge to the move's line, in the move's column and those beside it.
  int own = 0;
  int enemy = 0;
  for (int l = 1; l <= line; ++l) {
    const auto word = static_cast<std::size_t>((l - 1) / 2);
    const std::uint64_t cells = cell_bit(-1, l) | cell_bit(0, l) | cell_bit(1, l);
    own += std::popcount(kinds.own[word] & cells);
    enemy += std::popcount(kinds.enemy[word] & cells);
  }
  const auto seen = [&](int c, int l) { return static_cast<std::int16_t>(colour * st.edge_strip[position + c][l]); };
  const SidePatternRuntime& rt = st.runtime;
  // One bucket only: the stone counts must equal the pattern's exactly.
  const BucketRef bucket = rt.side_pattern_bucket_index[line][seen(-1, line)][seen(1, line)][seen(0, line + 1)][own][enemy];
  // An empty bucket ends the search with no result written.
  if (bucket.count <= 0) return;
  const SidePatternRefusals* refusals = &rt.side_pattern_bucket_refusals[bucket.start];
  for (int i = 0; i < bucket.count; ++i) {
    const SidePatternRefusals& r = refusals[i];
    // Skips records whose move line differs or whose box ends below the move's line.
    if (r.dy != line || line > r.ey) continue;
    if (position + r.sx <= 0 || position + r.ex >= 20) continue;  // the box would leave the board
    if (!box_passes(r, kinds)) continue;
    // Buckets were ordered by specificity at build time; the first passing record wins and later
    // ones are not tried.
    const SidePatternRecord& p = rt.runtime_side_patterns[rt.side_pattern_bucket_list[bucket.start + i]];
    MatchResult& result = st.edge_strip_results[position][line];
    result.specificity = p.specificity;
    result.jj = p.jj;
    result.qs = p.qs;
    for (int m = 1; m <= p.qs; ++m)
      result.marks[m] = PointXY{static_cast<std::int16_t>(position + p.marks[m].x), p.marks[m].y};
    return;
  }
}

void match_side_patterns(std::int16_t slot, std::int16_t colour, PointXY last_human_move) {
  EngineState& e = engine_state();
  if (!switch_on(e.use_side_patterns) || !switch_on(e.side_pattern_runtime_ready)) return;
  SidePatternState& st = side_pattern_state();
  for (std::int16_t side = 1; side <= 4; ++side) {
    for (int p = 2; p <= 18; ++p)
      for (int l = 1; l <= 5; ++l) {
        // Reset per side so that matches of an earlier side are not mapped again through this
        // side's symmetry.
        st.edge_strip_results[p][l].jj = -1;
        st.edge_strip_results[p][l].specificity = -1;
      }
    extract_edge_strip(slot, side);
    for (std::int16_t p = 2; p <= 18; ++p)
      for (std::int16_t l = 1; l <= 5; ++l)
        if (st.edge_strip_illegal[p][l] == 0) match_side_pattern_at(slot, colour, p, l);
    // A point on lines 1..5 of two sides keeps the later side's match.
    for (int p = 2; p <= 18; ++p)
      for (int l = 1; l <= 5; ++l) {
        MatchResult r = st.edge_strip_results[p][l];
        if (r.specificity <= 0) continue;
        // Marks are mapped on a copy, so the strip result keeps its strip points.
        for (int m = 1; m <= r.qs; ++m) r.marks[m] = edge_strip_point(side, r.marks[m].x, r.marks[m].y);
        const PointXY b = edge_strip_point(side, p, l);
        e.side_pattern_results[b.x][b.y] = r;
      }
  }

  const PointXY last = last_human_move;
  int matches = 0;
  int urgent = 0;
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) {
      const MatchResult& r = e.side_pattern_results[x][y];
      if (r.specificity <= 0) continue;
      // An x of 0 means there is no human move, so nothing becomes urgent.
      if (last.x != 0) {
        for (int m = 1; m <= r.qs; ++m) {
          // A result enters the urgent table at most once, at its first mark on the move.
          if (r.marks[m] == last) {
            e.urgent_side_pattern_results[x][y] = r;
            ++urgent;
            break;
          }
        }
      }
      ++matches;
    }
  e.urgent_side_pattern_found = urgent > 0 ? -1 : 0;
  trace_append("边模式推荐数=" + std::to_string(matches));
}

}  // namespace orv
