#pragma once
// The string analysis of a board slot: for every live string (stone count above 0) its
// surrounding rings 1..4 (the points at distance 1..4 from its stones, whatever they hold,
// never its own stones), its liberty rings 1..4 (the empty points reached through empty
// points in 1..4 steps), the shape kind of every liberty point of rings 2..4, the enemy
// stones on its surrounding rings 1..4, the stones of its own colour (other strings) on
// rings 2..4, and four cumulative freedom weights.
//
// The results of a slot live in string_analysis(slot): one StringInfo per string number
// and one pool per ring and content. In each pool every live string owns one run, and the
// runs follow the string numbers upwards without gaps from position 1; a string whose ring
// is empty has count 0 and the start where its run would stand. A free string record keeps
// the StringInfo of the last analysis in which it was live, so readers pick live strings
// by the stone count of the slot's string records, never by StringInfo alone. Pool
// positions beyond the runs keep points of earlier analyses.
//
// The pools are sized for the most crowded board there can be, so an analysis of a legal
// position always completes: a point lies on ring k of at most 2k(k+1) strings (each needs
// a stone within k steps of it), hence 361 * 2k(k+1) entries per ring-k pool.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "analysis/position/analysis_pool.h"
#include "board/board_state.h"
#include "common/bounded_array.h"

namespace orv {

struct StringInfo {
  BoundedArray<std::int16_t, 1, 4> freedom;
  BoundedArray<std::int16_t, 1, 4> ring_count;
  BoundedArray<std::int16_t, 1, 4> ring_start;
  BoundedArray<std::int16_t, 1, 4> liberty_count;
  BoundedArray<std::int16_t, 1, 4> liberty_start;
  BoundedArray<std::int16_t, 1, 4> enemy_count;
  BoundedArray<std::int16_t, 1, 4> enemy_start;
  BoundedArray<std::int16_t, 2, 4> friend_count;
  BoundedArray<std::int16_t, 2, 4> friend_start;
};

// The shape kind that joins a liberty point to its string.
struct LibertyPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t kind = 0;  // 0..7, see liberty_kind_names; always 0 on liberty ring 1
};

// The string window's legend names of the kinds 0..7.
inline constexpr std::array<std::string_view, 8> liberty_kind_names = {
    "长气点", "尖气点", "关气点", "飞气点", "大关气点", "大飞气点", "超大关", "象步"};

// Capacity of the ring-k pools of a slot.
constexpr long ring_pool_capacity(long k) { return 361 * 2 * k * (k + 1); }

using PointPool = AnalysisPool<PointXY>;
using LibertyPool = AnalysisPool<LibertyPoint>;

struct SlotStringAnalysis {
  BoundedTable<StringInfo, 1, kMaxStrings> string_info;
  PointPool ring_pool_1{ring_pool_capacity(1)};
  PointPool ring_pool_2{ring_pool_capacity(2)};
  PointPool ring_pool_3{ring_pool_capacity(3)};
  PointPool ring_pool_4{ring_pool_capacity(4)};
  LibertyPool liberty_pool_1{ring_pool_capacity(1)};
  LibertyPool liberty_pool_2{ring_pool_capacity(2)};
  LibertyPool liberty_pool_3{ring_pool_capacity(3)};
  LibertyPool liberty_pool_4{ring_pool_capacity(4)};
  PointPool enemy_pool_1{ring_pool_capacity(1)};
  PointPool enemy_pool_2{ring_pool_capacity(2)};
  PointPool enemy_pool_3{ring_pool_capacity(3)};
  PointPool enemy_pool_4{ring_pool_capacity(4)};
  PointPool friend_pool_2{ring_pool_capacity(2)};
  PointPool friend_pool_3{ring_pool_capacity(3)};
  PointPool friend_pool_4{ring_pool_capacity(4)};

  // The pools by ring number (friend pools 2..4); another number throws out_of_range.
  PointPool& ring_pool(long k);
  LibertyPool& liberty_pool(long k);
  PointPool& enemy_pool(long k);
  PointPool& friend_pool(long k);
  const PointPool& ring_pool(long k) const;
  const LibertyPool& liberty_pool(long k) const;
  const PointPool& enemy_pool(long k) const;
  const PointPool& friend_pool(long k) const;

  // A string's run of ring k in each pool.
  std::span<const PointXY> ring_run(std::int16_t string, long k) const;
  std::span<const LibertyPoint> liberty_run(std::int16_t string, long k) const;
  std::span<const PointXY> enemy_run(std::int16_t string, long k) const;
  std::span<const PointXY> friend_run(std::int16_t string, long k) const;
};

struct StringAnalysisState {
  // Allocated at a slot's first analysis (or first read) and kept for the whole run: the
  // string window, the evaluator and the influence map use only a few slots.
  BoundedArray<std::unique_ptr<SlotStringAnalysis>, 0, 100> slot_tables;  // not "slots": a Qt keyword
};

StringAnalysisState& string_analysis_state();

// The analysis tables of a slot 0..100 (all zero before its first analysis); another slot
// throws std::out_of_range.
SlotStringAnalysis& string_analysis(std::int16_t slot);

// Rebuilds every live string's results of the slot from its board, in six steps, each over
// all strings before the next: build_string_rings, collect_liberty_rings,
// classify_liberty_points, collect_enemy_points, collect_friendly_points,
// compute_string_freedom. Allocates nothing once the slot's tables exist.
void analyse_strings(std::int16_t slot);

void build_string_rings(std::int16_t slot);
void collect_liberty_rings(std::int16_t slot);

// Kinds of liberty rings 2..4 by nearest-point chains back to the string (Manhattan
// distance; among equally near points the first of the run or stone list wins):
// ring 2: 2 "关" when the nearest stone shares the point's row or column, else 1 "尖";
// ring 3: through the nearest ring-2 and ring-1 points to a stone, 4 "大关" when it
// shares the row or column, else 3 "飞"; ring 4: likewise through rings 3, 2, 1, 6 "超大关"
// when the stone shares the row or column, 5 "大飞" when it is one line off in x or y,
// else 7 "象步".
void classify_liberty_points(std::int16_t slot);
void classify_ring2_points(std::int16_t slot, std::int16_t string);
void classify_ring3_points(std::int16_t slot, std::int16_t string);
void classify_ring4_points(std::int16_t slot, std::int16_t string);

void collect_enemy_points(std::int16_t slot);
void collect_friendly_points(std::int16_t slot);

// freedom of ring k = 8*L1 + 4*L2 + 2*L3 + L4 summed up to ring k, Lk the liberty count
// of ring k; for every record, free ones too (theirs keep the counts they had).
void compute_string_freedom(std::int16_t slot);

}  // namespace orv
