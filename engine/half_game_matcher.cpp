#include "engine/half_game_matcher.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/symmetry.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/runtime_codec.h"
#include "engine/runtime_format.h"

namespace orv {
namespace {

constexpr int kLongestBand = 12;
constexpr int kShortestBand = 8;
constexpr std::int16_t kScorePerRow = 19;

using ViewCell = std::remove_cvref_t<decltype(std::declval<HalfGameView>()[0][0])>;

HalfGameMatcherState& state() {
  static const auto matcher = std::make_unique<HalfGameMatcherState>();
  return *matcher;
}

// The symmetries to try: only the rows y = 1..12 as drawn (and mirrored) while the
// designer shows its match view.
bool symmetry_used(int n) { return state().half_game_show_match == 0 || n == 1 || n == 8; }

void copy_board_colours(std::int16_t slot) {
  const BoardGrid& cells = board_state().board_cells[slot];
  ColourGrid& colours = state().board_colours;
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) colours[x][y] = cells[x][y].colour;
}

// The view of symmetry n and the human's last move as seen in it.
void transform_half_board(int n) {
  HalfGameMatcherState& s = state();
  for (std::int16_t x = 1; x <= 19; ++x) {
    for (std::int16_t y = 1; y <= kLongestBand; ++y) {
      const PointXY p = half_game_board_point(n, {x, y});
      s.half_game_view[x][y] = static_cast<ViewCell>(s.board_colours[p.x][p.y]);
    }
  }
  const PointXY last = s.last_human_move;
  s.half_game_view_last_move = last.x == 0 ? PointXY{} : half_game_view_point(n, last);
}

void orient_view(std::int16_t side) {
  HalfGameMatcherState& s = state();
  for (long x = 1; x <= 19; ++x) {
    auto* out = s.oriented_view[x].begin();
    const auto* in = s.half_game_view[x].begin();
    for (int y = 1; y <= kLongestBand; ++y) out[y] = static_cast<ViewCell>(in[y] * side);
  }
}

// The key entry of the oriented view among the keys of colour index `orientation`.
const KeyIndexEntry* find_key(int orientation) {
  const HalfGameRuntimeState& lib = half_game_runtime();
  const std::string key = position_key(state().oriented_view, kHalfGameRuntime);
  const std::int32_t code = key_code(key, kHalfGameRuntime.key_length);
  const std::vector<std::int32_t>& numbers = lib.half_game_match_index.key_numbers[orientation];
  if (code >= 0 && static_cast<std::size_t>(code) < numbers.size() && numbers[static_cast<std::size_t>(code)] > 0)
    return &lib.half_game_key_index(orientation, numbers[static_cast<std::size_t>(code)]);
  // A key count beyond the table's keys fails as a search of every key would.
  const std::int32_t keys = lib.half_game_key_counts[orientation];
  if (keys > lib.half_game_key_index.keys_per_colour()) (void)lib.half_game_key_index(orientation, keys);
  return nullptr;
}

// Puts the key's run into the trial list and returns the list's length. Without a last
// move the list keeps the run order; with one, the records reached by that move come first
// in run order and all others follow in reverse run order. A record that differs from the
// view on the member signature's points (all within the shortest band) agrees on fewer
// than 8 rows: it is left out, read from the signatures without touching the record.
long fill_record_list(const KeyIndexEntry& entry, const PositionMasks& view) {
  HalfGameMatcherState& s = state();
  const HalfGameRuntimeState& lib = half_game_runtime();
  const RuntimeNodeStore& nodes = lib.half_game_runtime_nodes;
  const auto& members = lib.half_game_match_index.members;
  const long length = std::min<long>(entry.SM, kHalfGameListCapacity);
  const PointXY last = s.half_game_view_last_move;
  const MemberSignature seen = corner_signature(view);
  const std::uint64_t band = corner_signature_square(kShortestBand);
  long front = 0;
  long others = 0;  // kept from the end of the list, the last added first
  for (long i = 0; i < length; ++i) {
    const long position = entry.DHS + i;
    // A position outside the member list, or one without a record, fails as the tables'
    // own lookups do.
    if (position < 0 || static_cast<std::size_t>(position) >= members.size())
      (void)lib.half_game_key_members[position];
    const MemberSignature& m = members[static_cast<std::size_t>(position)];
    if (!m.held) (void)nodes[m.id];
    if ((((m.black ^ seen.black) | (m.white ^ seen.white)) & band) != 0) continue;
    const bool reached_by_last = last.x != 0 && m.QX == last.x && m.QY == last.y;
    if (last.x == 0 || reached_by_last)
      s.record_list[++front] = nodes.find(m.id);
    else
      s.record_list[kHalfGameListCapacity - others++] = nodes.find(m.id);
  }
  for (long k = 0; k < others; ++k) s.record_list[front + 1 + k] = s.record_list[kHalfGameListCapacity - others + 1 + k];
  for (long i = 1; i <= front + others; ++i) s.record_rows[i] = -1;
  return front + others;
}

// How many rows from the edge agree with the oriented view at every column: 8..12, or 0
// when fewer than 8 do.
std::int8_t agreeing_rows(const RuntimeRecord& record, const PositionMasks& view) {
  int rows = kLongestBand;
  for (int x = 1; x <= 19; ++x) {
    const PositionMasks::Column& mine = view.column(x);
    const PositionMasks::Column& theirs = record.QPXY.column(x);
    // The rows 1..n agree when the first difference is at n + 1 or beyond.
    const std::uint32_t differ = (mine.black ^ theirs.black) | (mine.white ^ theirs.white);
    rows = std::min(rows, std::countr_zero(differ >> 1));
    if (rows < kShortestBand) return 0;
  }
  return static_cast<std::int8_t>(rows);
}

// The oriented view's rows 1..12 as records hold their positions.
PositionMasks oriented_masks() {
  const HalfGameView& view = state().oriented_view;
  PositionMasks masks;
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= kLongestBand; ++y) masks.set(x, y, view[x][y]);
  return masks;
}

// The continuations of a record matched over `rows` rows become candidates of symmetry n:
// moves (not passes) at least two rows inside the band whose record may be proposed.
std::int16_t propose_continuations(const RuntimeRecord& record, int rows, int orientation, int n) {
  HalfGameMatcherState& s = state();
  const RuntimeNodeStore& nodes = half_game_runtime().half_game_runtime_nodes;
  const bool has_leading = record.QY < rows;
  std::int16_t count = 0;
  const RuntimeChild* children = nodes.children(record);
  for (long k = 0; k < record.ZS; ++k) {
    const PointXY move = children[k].move;
    if (move.x == 0 || move.y < 1 || move.y > rows - 2) continue;
    const RuntimeRecord& child = nodes[children[k].id];
    if (child.PS == 1) continue;
    HalfGameCandidate& c = s.half_game_candidates[n][++count];
    c.assessment = static_cast<std::int16_t>(orientation == 0 ? child.TS : -child.TS);
    c.x = move.x;
    c.y = move.y;
    c.score = static_cast<std::int16_t>(kScorePerRow * rows);
    c.leading_x = has_leading ? record.QX : std::int16_t{0};
    c.leading_y = has_leading ? record.QY : std::int16_t{0};
  }
  return count;
}

// The candidates of one orientation: the longest band first, and within a band the first
// record in list order that has a continuation.
std::int16_t match_orientation(std::int16_t colour, int orientation, int n) {
  orient_view(static_cast<std::int16_t>(orientation == 0 ? colour : -colour));
  const KeyIndexEntry* entry = find_key(orientation);
  if (!entry) return 0;
  HalfGameMatcherState& s = state();
  const PositionMasks view = oriented_masks();
  const long length = fill_record_list(*entry, view);
  for (int rows = kLongestBand; rows >= kShortestBand; --rows) {
    for (long i = 1; i <= length; ++i) {
      std::int8_t& agreeing = s.record_rows[i];
      if (agreeing < 0) agreeing = agreeing_rows(*s.record_list[i], view);
      if (agreeing < rows) continue;
      const std::int16_t count = propose_continuations(*s.record_list[i], rows, orientation, n);
      if (count > 0) return count;
    }
  }
  return 0;
}

void match_half_game_symmetry(std::int16_t colour, int n) {
  transform_half_board(n);
  std::int16_t count = match_orientation(colour, 0, n);
  if (count == 0) count = match_orientation(colour, 1, n);
  state().half_game_candidate_counts[n] = count;
}

void map_candidates_to_board() {
  HalfGameMatcherState& s = state();
  for (int n = 1; n <= 8; ++n) {
    for (long i = 1; i <= s.half_game_candidate_counts[n]; ++i) {
      const HalfGameCandidate& c = s.half_game_candidates[n][i];
      HalfGameCandidate& b = s.half_game_board_candidates[n][i];
      b = c;
      const PointXY p = half_game_board_point(n, {c.x, c.y});
      b.x = p.x;
      b.y = p.y;
      const PointXY lead =
          c.leading_x == 0 ? PointXY{} : half_game_board_point(n, {c.leading_x, c.leading_y});
      b.leading_x = lead.x;
      b.leading_y = lead.y;
    }
  }
}

// A candidate is proposed when it has a score and does not favour the opponent of the
// side to move.
bool proposed(const HalfGameCandidate& c) { return c.score > 0 && c.assessment >= 0; }

int write_marks() {
  HalfGameMatcherState& s = state();
  EngineState& e = engine_state();
  const PointXY last = s.last_human_move;
  int proposals = 0;
  for (int n = 1; n <= 8; ++n) {
    for (long i = 1; i <= s.half_game_candidate_counts[n]; ++i) {
      const HalfGameCandidate& c = s.half_game_board_candidates[n][i];
      if (!proposed(c)) continue;
      ++proposals;
      e.half_game_marks[c.x][c.y].score = c.score;
    }
  }
  if (last.x == 0) return proposals;
  for (int n = 1; n <= 8; ++n) {
    for (long i = 1; i <= s.half_game_candidate_counts[n]; ++i) {
      const HalfGameCandidate& c = s.half_game_board_candidates[n][i];
      if (proposed(c) && c.leading_x == last.x && c.leading_y == last.y)
        e.half_game_reply_marks[c.x][c.y].score = c.score;
    }
  }
  return proposals;
}

}  // namespace

const HalfGameMatcherState& half_game_matcher() { return state(); }

void set_half_game_show_match(bool on) { state().half_game_show_match = on ? 1 : 0; }

// The symmetries are the board's as numbered in board/symmetry.h.
PointXY half_game_board_point(int n, PointXY v) { return symmetric_point(n, v); }

PointXY half_game_view_point(int n, PointXY b) { return symmetric_point(inverse_symmetry(n), b); }

void find_half_game_moves(std::int16_t slot, std::int16_t colour, PointXY last_human_move) {
  if (engine_state().use_half_game_library == 0 || half_game_runtime().half_game_runtime_loaded == 0)
    return;
  HalfGameMatcherState& s = state();
  s.last_human_move = last_human_move;
  copy_board_colours(slot);
  s.half_game_candidate_counts.fill(0);
  for (int n = 1; n <= 8; ++n)
    if (symmetry_used(n)) match_half_game_symmetry(colour, n);
  map_candidates_to_board();
  const int proposals = write_marks();
  trace_append("半局定式推荐数=" + std::to_string(proposals));
}

}  // namespace orv
