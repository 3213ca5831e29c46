#include "engine/corner_joseki_matcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "board/symmetry.h"
#include "common/bounded_array.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/runtime_library.h"

namespace orv {
namespace {

constexpr int kCornerWindow = 11;  // board points seen by the corner window
constexpr int kCornerLimit = 15;   // the oriented corner window; 12..15 stay empty
constexpr int kLargeWindow = 15;   // board points seen by the large window
constexpr int kLargeLimit = 19;    // the oriented large window; 16..19 stay empty
constexpr int kLargeSmallest = 11;
constexpr int kKeyLength = 9;
constexpr long kMaxListed = 2000;
constexpr long kMaxSetAside = 500;
constexpr long kMaxCandidates = 150;
constexpr int kShiftDepth = 6;  // rows (or columns) from the edge looked at by the shift test

// A window or board copy, [x][y] with x, y 0..20, colours held as the library's records
// hold them (one byte a point); each use fills the points it reads.
using Grid = std::array<std::array<std::int8_t, 21>, 21>;

struct JosekiCandidate {
  std::int16_t assessment = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t score = 0;
  std::int16_t leading_x = 0;  // the move that led to the matched record, (0, 0) none
  std::int16_t leading_y = 0;
  std::int16_t XCD = 0;
  std::int16_t YCD = 0;
};

using CandidateTable = BoundedArray<BoundedArray<JosekiCandidate, 1, kMaxCandidates>, 1, 8>;

// A record of the list being searched, with the height of the window it agrees with for
// each width: the record matches the W x H window exactly when height[W] >= H.
struct ListedRecord {
  const RuntimeRecord* node = nullptr;
  const MemberSignature* member = nullptr;
  bool big = false;  // the record's BIG flag, read once: the size loop asks it many times
  std::array<std::int8_t, kLargeWindow + 1> height{};
};

// The matcher's working tables, refilled by every call and allocated once.
struct MatcherWork {
  PointXY last_human_move{};  // (0,0) none
  Grid board{};
  Grid corner_window{};
  Grid large_window{};
  Grid oriented{};        // the corner window times the orientation's sign, points 1..15
  Grid oriented_large{};  // the large window times the sign, points 1..19
  PositionMasks oriented_masks;  // the same two as records hold their positions
  PositionMasks oriented_large_masks;
  PointXY window_last_move;

  BoundedArray<std::int16_t, 1, 8> count{};          // candidates of the call per transform
  BoundedArray<std::int16_t, 1, 8> count_same{};     // ... found in orientation 0
  BoundedArray<std::int16_t, 1, 8> count_swapped{};  // ... found in orientation 1
  CandidateTable joseki_candidates;                  // window coordinates
  CandidateTable board_candidates;                   // the same mapped to the board

  std::array<ListedRecord, kMaxListed> list{};
  long listed = 0;
  std::array<const MemberSignature*, kMaxSetAside> set_aside{};
  long set_aside_count = 0;
  std::array<long, kMaxListed> tested{};  // list positions of the records a search tests
  long tested_count = 0;
};

MatcherWork& work() {
  static const auto w = std::make_unique<MatcherWork>();
  return *w;
}

std::int16_t saturating_add(std::int16_t a, int b) {
  const int sum = a + b;
  return static_cast<std::int16_t>(std::min(sum, static_cast<int>(std::numeric_limits<std::int16_t>::max())));
}

PointXY point(int x, int y) { return PointXY{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// --- Regions of a window ----------------------------------------------------------------

enum class Region { empty, stone, beyond };

// Points x0..x1, y0..y1 of a window whose points run 1..limit.
Region region_state(const Grid& g, int x0, int x1, int y0, int y1, int limit) {
  if (x0 < 1 || y0 < 1 || x1 > limit || y1 > limit) return Region::beyond;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if (g[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] != 0) return Region::stone;
  return Region::empty;
}

// The points of column c where the record and the window differ, bit y for y 1..19.
std::uint32_t differences(const PositionMasks::Column& record, const PositionMasks::Column& seen) {
  return (record.black ^ seen.black) | (record.white ^ seen.white);
}

// The record's position and the window agree on every point of the region; a region
// reaching beyond the window does not agree.
bool agrees(const RuntimeRecord& record, const PositionMasks& g, int x0, int x1, int y0, int y1, int limit) {
  if (x0 < 1 || y0 < 1 || x1 > limit || y1 > limit) return false;
  if (y1 < y0) return true;
  const std::uint32_t rows = ((std::uint32_t{1} << (y1 - y0 + 1)) - 1) << y0;
  for (int x = x0; x <= x1; ++x)
    if (differences(record.QPXY.column(x), g.column(x)) & rows) return false;
  return true;
}

// For each width W of smallest..largest, the largest height H <= largest at which the
// record agrees with the window on 1..W x 1..H (below smallest: no match at that width).
void fit_heights(ListedRecord& entry, const PositionMasks& g, int largest, int smallest) {
  const RuntimeRecord& record = *entry.node;
  int running = largest;
  for (int x = 1; x <= largest; ++x) {
    // The rows 1..h agree when the first difference is at h + 1 or beyond.
    const int h = std::countr_zero(differences(record.QPXY.column(x), g.column(x)) >> 1);
    running = std::min(running, h);
    if (x >= smallest) entry.height[static_cast<std::size_t>(x)] = static_cast<std::int8_t>(running);
    if (running < smallest) {
      for (int w = std::max(x + 1, smallest); w <= largest; ++w)
        entry.height[static_cast<std::size_t>(w)] = static_cast<std::int8_t>(running);
      return;
    }
  }
}

// --- Windows ----------------------------------------------------------------------------

// Fills the corner window (size 11) or the large window (size 15) of transform t from the
// board copy, and the human's last move as the window sees it.
void transform_corner_window(MatcherWork& w, int t, int size) {
  Grid& window = size == kCornerWindow ? w.corner_window : w.large_window;
  for (int i = 1; i <= size; ++i) {
    for (int j = 1; j <= size; ++j) {
      const PointXY b = joseki_board_point(t, point(i, j));
      window[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
          w.board[static_cast<std::size_t>(b.x)][static_cast<std::size_t>(b.y)];
    }
  }
  w.window_last_move = joseki_window_point(t, w.last_human_move);
}

// Points 1..size of the window times sign, the rest of 1..limit empty; the same as masks.
void orient(const Grid& window, int size, int limit, int sign, Grid& oriented, PositionMasks& masks) {
  masks = PositionMasks{};
  for (int x = 1; x <= limit; ++x) {
    const auto ux = static_cast<std::size_t>(x);
    PositionMasks::Column& column = masks.columns[ux - 1];
    for (int y = 1; y <= limit; ++y) {
      const auto uy = static_cast<std::size_t>(y);
      const std::int8_t v = x <= size && y <= size ? static_cast<std::int8_t>(sign * window[ux][uy]) : std::int8_t{0};
      oriented[ux][uy] = v;
      if (v == 1) column.black |= std::uint32_t{1} << y;
      else if (v == -1) column.white |= std::uint32_t{1} << y;
    }
  }
}

// --- Key lookup and the candidate list --------------------------------------------------

// The key entry of the oriented window's key points among the colour index's keys.
const KeyIndexEntry* find_key(const JosekiRuntimeState& lib, const Grid& oriented, int colour_index) {
  std::array<char, kKeyLength> key{};
  std::size_t k = 0;
  for (std::size_t x = 3; x <= 5; ++x)
    for (std::size_t y = 3; y <= 5; ++y)
      key[k++] = oriented[x][y] == -1 ? '2' : oriented[x][y] == 1 ? '1' : '0';
  const std::int32_t code = key_code(std::string_view(key.data(), key.size()), kKeyLength);
  const std::vector<std::int32_t>& numbers = lib.joseki_match_index.key_numbers[colour_index];
  if (code >= 0 && static_cast<std::size_t>(code) < numbers.size() && numbers[static_cast<std::size_t>(code)] > 0)
    return &lib.joseki_key_index(colour_index, numbers[static_cast<std::size_t>(code)]);
  // A key count beyond the table's keys fails as a search of every key would.
  const std::int32_t keys = lib.joseki_key_counts[colour_index];
  if (keys > lib.joseki_key_index.keys_per_colour()) lib.joseki_key_index(colour_index, keys);
  return nullptr;
}

// Puts the records reached by the human's last move (as the window sees it) first, in
// the given order, and the others after them in reverse order. Without a last move the
// order stays. Only records that agree with the window on the signature's points of the
// smallest window tried are listed (and BIG records, set aside for the large window): the
// others would never match, and their places in the list make no difference.
class ListFiller {
 public:
  // `big_aside`: BIG records are listed whatever their points, to be set aside.
  ListFiller(MatcherWork& w, long n, const MemberSignature& seen, int smallest, bool big_aside)
      : w_(w), black_(seen.black), white_(seen.white), region_(corner_signature_square(smallest)),
        big_aside_(big_aside) {
    if (n > kMaxListed) throw_index_error(n, 0, kMaxListed);
    keep_order_ = w.last_human_move.x == 0;
  }
  void add(const RuntimeNodeStore& nodes, const MemberSignature& m) {
    if (!m.held) (void)nodes[m.id];  // fails for a member without a record
    if (!(big_aside_ && m.big) && (((m.black ^ black_) | (m.white ^ white_)) & region_) != 0) return;
    const bool first = keep_order_ || (m.QX == w_.window_last_move.x && m.QY == w_.window_last_move.y);
    const ListedRecord entry{nodes.find(m.id), &m, m.big, {}};
    if (first)
      w_.list[static_cast<std::size_t>(front_++)] = entry;
    else
      w_.list[static_cast<std::size_t>(kMaxListed - 1 - others_++)] = entry;
  }
  // Moves the others after the first ones, the last added first.
  void finish() {
    const auto begin = w_.list.begin() + (kMaxListed - others_);
    std::copy(begin, w_.list.end(), w_.list.begin() + front_);
    w_.listed = front_ + others_;
  }

 private:
  MatcherWork& w_;
  std::uint64_t black_;
  std::uint64_t white_;
  std::uint64_t region_;
  bool big_aside_;
  long front_ = 0;
  long others_ = 0;
  bool keep_order_ = true;
};

void list_key_run(MatcherWork& w, const JosekiRuntimeState& lib, const KeyIndexEntry& entry, int smallest) {
  ListFiller fill(w, entry.SM, corner_signature(w.oriented_masks), smallest, true);
  const auto& members = lib.joseki_match_index.members;
  for (long k = 0; k < entry.SM; ++k) {
    const long position = entry.DHS + k;
    // A position outside the member list fails as the list's own lookup does.
    if (position < 0 || static_cast<std::size_t>(position) >= members.size()) (void)lib.joseki_key_members[position];
    fill.add(lib.joseki_runtime_nodes, members[static_cast<std::size_t>(position)]);
  }
  fill.finish();
}

void list_set_aside(MatcherWork& w) {
  ListFiller fill(w, w.set_aside_count, corner_signature(w.oriented_large_masks), kLargeSmallest, false);
  for (long k = 0; k < w.set_aside_count; ++k)
    fill.add(joseki_runtime().joseki_runtime_nodes, *w.set_aside[static_cast<std::size_t>(k)]);
  fill.finish();
}

// --- Proposing the children of a matched record -----------------------------------------

struct SearchRules {
  const PositionMasks* oriented;
  int limit;     // the oriented window's points run 1..limit
  bool large;    // the large window: strict edges, margin 1, its own assessment rule
  int extra;     // the corner window's margin (joseki_extra_match)
  int orientation;
};

std::int16_t assessment_of(const RuntimeRecord& child, const SearchRules& rules) {
  if (rules.large) return child.TS == 1 || child.TS == -1 ? std::int16_t{-1} : child.TS;
  return rules.orientation == 0 ? child.TS : static_cast<std::int16_t>(-child.TS);
}

// Whether the continuation (cx, cy) of a record matched on W x H may be proposed: not a
// pass, not at or beyond the far corner of the window, and where it lies outside the
// window along one edge, the record must agree with the board on a margin around it.
bool continuation_fits(const RuntimeRecord& record, int cx, int cy, int W, int H, const SearchRules& r) {
  if (cx == 0 || cy == 0) return false;  // a pass, or no board point
  const PositionMasks& g = *r.oriented;
  if (r.large) {
    if (cx > W && cy > H) return false;
    if (cx > W) return agrees(record, g, W + 1, cx + 1, 1, cy + 2, r.limit);
    if (cy > H) return agrees(record, g, 1, cx + 2, H + 1, cy + 1, r.limit);
    return true;
  }
  if (cx >= W && cy >= H) return false;
  if (cx >= W) return agrees(record, g, W + 1, cx + r.extra, 1, cy + 2, r.limit);
  if (cy >= H) return agrees(record, g, 1, cx + 2, H + 1, cy + r.extra, r.limit);
  return true;
}

// Appends the usable continuations of a record matched on W x H to transform t's
// candidates; returns how many it added.
int propose_children(MatcherWork& w, const JosekiRuntimeState& lib, const RuntimeRecord& record, int t, int W,
                     int H, const SearchRules& rules) {
  const bool leads = record.QX <= W && record.QY <= H;
  int added = 0;
  const RuntimeChild* children = lib.joseki_runtime_nodes.children(record);
  for (long k = 0; k < record.ZS; ++k) {
    const PointXY move = children[k].move;
    if (!continuation_fits(record, move.x, move.y, W, H, rules)) continue;
    const RuntimeRecord& child = lib.joseki_runtime_nodes[children[k].id];
    if (child.PS == 1) continue;
    const long index = w.count[t] + 1;
    w.joseki_candidates[t][index] = JosekiCandidate{
        assessment_of(child, rules),
        move.x,
        move.y,
        static_cast<std::int16_t>(W * H),
        leads ? record.QX : std::int16_t{0},
        leads ? record.QY : std::int16_t{0},
        child.XCD,
        child.YCD,
    };
    w.count[t] = static_cast<std::int16_t>(index);
    ++added;
  }
  return added;
}

// The first record of the tested entries, in list order, that matches the W x H window
// and proposes at least one continuation; its list position, or -1. `stop` is a list
// position the search may not pass (see search_list), -1 none.
long first_proposing(MatcherWork& w, const JosekiRuntimeState& lib, int t, int W, int H, const SearchRules& rules,
                     long stop) {
  for (long i = 0; i < w.tested_count; ++i) {
    const long k = w.tested[static_cast<std::size_t>(i)];
    if (stop >= 0 && k > stop) throw_index_error(kMaxSetAside + 1, 1, kMaxSetAside);
    const ListedRecord& entry = w.list[static_cast<std::size_t>(k)];
    if (entry.height[static_cast<std::size_t>(W)] < H) continue;
    if (propose_children(w, lib, *entry.node, t, W, H, rules) > 0) return k;
  }
  if (stop >= 0) throw_index_error(kMaxSetAside + 1, 1, kMaxSetAside);
  return -1;
}

// Searches the list, widest then highest window first, for the first record that matches
// and proposes at least one continuation. With `set_big_aside`, BIG records are set aside
// for the large window instead of being tested: those before the record found, or all of
// them when none is, as a search that set them aside entry by entry at every size would
// leave them. More than kMaxSetAside of them fail that search at the first size unless a
// record before the one over the limit proposes there; the failure stays the same. Sizes
// whose height no tested record reaches propose nothing and are passed over.
void search_list(MatcherWork& w, const JosekiRuntimeState& lib, int t, int largest, int smallest,
                 const SearchRules& rules, bool set_big_aside) {
  w.tested_count = 0;
  if (set_big_aside) w.set_aside_count = 0;
  long over_limit = -1;  // the list position of the BIG record past kMaxSetAside
  std::array<int, kLargeWindow + 1> tallest{};
  for (long k = 0; k < w.listed; ++k) {
    ListedRecord& entry = w.list[static_cast<std::size_t>(k)];
    if (set_big_aside && entry.big) {
      if (w.set_aside_count < kMaxSetAside)
        w.set_aside[static_cast<std::size_t>(w.set_aside_count++)] = entry.member;
      else if (over_limit < 0)
        over_limit = k;
      continue;
    }
    fit_heights(entry, *rules.oriented, largest, smallest);
    w.tested[static_cast<std::size_t>(w.tested_count++)] = k;
    for (int W = smallest; W <= largest; ++W)
      tallest[static_cast<std::size_t>(W)] =
          std::max<int>(tallest[static_cast<std::size_t>(W)], entry.height[static_cast<std::size_t>(W)]);
  }
  long found = -1;
  if (over_limit >= 0) {
    found = first_proposing(w, lib, t, largest, largest, rules, over_limit);
  } else {
    for (int W = largest; W >= smallest && found < 0; --W)
      for (int H = std::min(largest, tallest[static_cast<std::size_t>(W)]); H >= smallest && found < 0; --H)
        found = first_proposing(w, lib, t, W, H, rules, -1);
  }
  if (set_big_aside && found >= 0) {
    w.set_aside_count = 0;
    for (long k = 0; k < found; ++k)
      if (w.list[static_cast<std::size_t>(k)].big) ++w.set_aside_count;
  }
}

void record_orientation_count(MatcherWork& w, int t, int o) {
  (o == 0 ? w.count_same : w.count_swapped)[t] = w.count[t];
}

// The set-aside BIG records in the large window of transform t, orientation o; their
// candidates follow those of the corner window.
void match_big_corner_joseki(MatcherWork& w, const JosekiRuntimeState& lib, std::int16_t colour, int t, int o) {
  transform_corner_window(w, t, kLargeWindow);
  const int sign = o == 0 ? colour : -colour;
  orient(w.large_window, kLargeWindow, kLargeLimit, sign, w.oriented_large, w.oriented_large_masks);
  list_set_aside(w);
  const std::int16_t before = w.count[t];
  const SearchRules rules{&w.oriented_large_masks, kLargeLimit, true, 0, o};
  search_list(w, lib, t, kLargeWindow, kLargeSmallest, rules, false);
  if (w.count[t] > before) record_orientation_count(w, t, o);
}

// Moves a side continuation along its edge away from a stone next to it, or drops it
// (score -1) when the point beside the shifted one is taken as well. `along` is the
// coordinate along the edge; the test looks at the six lines nearest the edge.
void shift_along_edge(const Grid& g, JosekiCandidate& c, bool along_x) {
  const auto state = [&](int a0, int a1) {
    return along_x ? region_state(g, a0, a1, 1, kShiftDepth, kCornerLimit)
                   : region_state(g, 1, kShiftDepth, a0, a1, kCornerLimit);
  };
  std::int16_t& coordinate = along_x ? c.x : c.y;
  const int p0 = coordinate;
  const Region near = state(p0, p0 + 1);
  if (near == Region::beyond) {
    c.score = -1;
    return;
  }
  const int p1 = near == Region::stone ? p0 - 1 : p0;
  if (state(p1 - 1, p1) != Region::empty) {
    c.score = -1;
    return;
  }
  coordinate = static_cast<std::int16_t>(p1);
}

void match_corner_joseki(MatcherWork& w, const JosekiRuntimeState& lib, std::int16_t colour, int t, int largest,
                         int smallest) {
  const EngineState& e = engine_state();
  transform_corner_window(w, t, kCornerWindow);
  const bool swapped_first = e.joseki_hits_same_colour[t] < e.joseki_hits_swapped_colour[t];
  const std::array<int, 2> order = swapped_first ? std::array<int, 2>{1, 0} : std::array<int, 2>{0, 1};
  for (const int o : order) {
    const int sign = o == 0 ? colour : -colour;
    orient(w.corner_window, kCornerWindow, kCornerLimit, sign, w.oriented, w.oriented_masks);
    w.count[t] = 0;
    const KeyIndexEntry* entry = find_key(lib, w.oriented, o);
    if (!entry) continue;
    list_key_run(w, lib, *entry, smallest);
    w.set_aside_count = 0;
    const SearchRules rules{&w.oriented_masks, kCornerLimit, false, e.joseki_extra_match, o};
    search_list(w, lib, t, largest, smallest, rules, true);
    if (w.count[t] > 0) record_orientation_count(w, t, o);
    if (w.set_aside_count > 0) match_big_corner_joseki(w, lib, colour, t, o);
    if (w.count[t] > 0) break;
  }
  for (long k = 1; k <= w.count[t]; ++k) {
    JosekiCandidate& c = w.joseki_candidates[t][k];
    if (c.XCD == 1)
      shift_along_edge(w.oriented, c, true);
    else if (c.YCD == 1)
      shift_along_edge(w.oriented, c, false);
  }
}

// --- Results ----------------------------------------------------------------------------

void update_counters(const MatcherWork& w) {
  EngineState& e = engine_state();
  for (long t = 1; t <= 8; ++t) {
    e.joseki_hits_total[t] = saturating_add(e.joseki_hits_total[t], w.count[t]);
    e.joseki_hits_same_colour[t] = saturating_add(e.joseki_hits_same_colour[t], w.count_same[t]);
    e.joseki_hits_swapped_colour[t] = saturating_add(e.joseki_hits_swapped_colour[t], w.count_swapped[t]);
    e.joseki_transform_misses[t] = w.count[t] != 0 ? std::int16_t{0} : saturating_add(e.joseki_transform_misses[t], 1);
  }
}

void map_to_board(MatcherWork& w) {
  for (int t = 1; t <= 8; ++t) {
    for (long k = 1; k <= w.count[t]; ++k) {
      JosekiCandidate c = w.joseki_candidates[t][k];
      const PointXY at = joseki_board_point(t, point(c.x, c.y));
      const PointXY lead = joseki_board_point(t, point(c.leading_x, c.leading_y));
      c.x = at.x;
      c.y = at.y;
      c.leading_x = lead.x;
      c.leading_y = lead.y;
      w.board_candidates[t][k] = c;
    }
  }
}

bool proposed(const JosekiCandidate& c) { return c.score >= 0 && c.assessment >= 0; }

// An equal score does not replace: the first of equal candidates keeps the point.
void mark(PointTable<MarkCell>& table, const JosekiCandidate& c) {
  MarkCell& cell = table[c.x][c.y];
  if (c.score > cell.score) cell.score = c.score;
}

}  // namespace

// The transforms are the board symmetries as numbered in board/symmetry.h.
PointXY joseki_board_point(int transform, PointXY w) {
  if (w.x == 0) return PointXY{};
  return symmetric_point(transform, w);
}

PointXY joseki_window_point(int transform, PointXY b) {
  if (b.x == 0) return PointXY{};
  return symmetric_point(inverse_symmetry(transform), b);
}

std::int16_t count_corner_stones(std::int16_t colour, std::int16_t slot, int transform) {
  const PointArea region = symmetric_area(transform, PointArea{1, 7, 1, 7});
  const BoardGrid& cells = board_state().board_cells[slot];
  int own = 0;
  int other = 0;
  for (int x = region.x0; x <= region.x1; ++x) {
    for (int y = region.y0; y <= region.y1; ++y) {
      const std::int16_t c = cells[x][y].colour;
      if (c == 0 || c == kBorder) continue;
      if (c == colour) ++own;
      else if (c == -colour) ++other;
    }
  }
  if ((own > 0) == (other > 0)) return 0;
  return static_cast<std::int16_t>(own > 0 ? own : -other);
}

void recommend_corner_joseki(std::int16_t slot, std::int16_t colour, PointXY last_human_move) {
  EngineState& e = engine_state();
  const JosekiRuntimeState& lib = joseki_runtime();
  if (e.use_corner_joseki == 0 || lib.joseki_runtime_loaded == 0) return;

  MatcherWork& w = work();
  w.last_human_move = last_human_move;
  const BoardGrid& cells = board_state().board_cells[slot];
  for (std::size_t x = 1; x <= 19; ++x)
    for (std::size_t y = 1; y <= 19; ++y)
      w.board[x][y] = static_cast<std::int8_t>(cells[static_cast<long>(x)][static_cast<long>(y)].colour);
  w.count.fill(0);
  w.count_same.fill(0);
  w.count_swapped.fill(0);

  // The settings window keeps these in 9..11, 6..8 and 1..3; the clamps only keep a bad
  // value inside the windows' tables.
  const int largest = std::clamp<int>(e.joseki_max_match, 1, kCornerLimit);
  const int smallest = std::clamp<int>(e.joseki_min_match, 1, largest);
  for (int t = 1; t <= 8; ++t)
    if (e.joseki_transform_misses[t] <= 3) match_corner_joseki(w, lib, colour, t, largest, smallest);

  update_counters(w);
  if (std::all_of(w.count.begin(), w.count.end(), [](std::int16_t n) { return n == 0; })) return;
  map_to_board(w);

  int proposals = 0;
  for (int t = 1; t <= 8; ++t) {
    for (long k = 1; k <= w.count[t]; ++k) {
      const JosekiCandidate& c = w.board_candidates[t][k];
      if (!proposed(c)) continue;
      ++proposals;
      mark(e.joseki_marks, c);
    }
  }

  int urgent = 0;
  const PointXY last = last_human_move;
  if (last.x != 0) {
    for (int t = 1; t <= 8; ++t) {
      int corner_census = -1;  // computed on the first entry that needs it
      for (long k = 1; k <= w.count[t]; ++k) {
        const JosekiCandidate& c = w.board_candidates[t][k];
        if (!proposed(c) || c.leading_x == 0) continue;
        if (c.leading_x != last.x || c.leading_y != last.y) continue;
        if (corner_census == -1) corner_census = count_corner_stones(colour, slot, t) == 0 ? 1 : 0;
        if (corner_census == 0) continue;
        ++urgent;
        mark(e.urgent_joseki_marks, c);
      }
    }
  }
  e.urgent_joseki_found = urgent > 0 ? std::int16_t{-1} : std::int16_t{0};
  trace_append("角定式推荐数=" + std::to_string(proposals));
}

}  // namespace orv
