/*
 * Builds, for every occupied string of a slot's position, its surrounding rings at levels 1..4 and
 * the liberty rings grown from its first ring. It packs them into per-level pools held in the
 * slot's tables, which are created on first use. Each string's run in a pool is a start and a
 * count in its StringInfo, so the runs of all strings lie end to end in string-number order.
 * analyse_strings fixes the order of the passes, and collect_liberty_rings reads the level-1 runs
 * that build_string_rings has just stored.
 */
#include <array>

#include "analysis/position/ring_search.h"
#include "analysis/position/string_analysis.h"

namespace orv {
namespace {

// The pool of ring k out of the pools of rings 1..4 (nullptr where a ring has none).
template <typename Pool>
Pool& pool_of_ring(long k, long first, const std::array<Pool*, 4>& pools) {
  // The friend pools start at ring 2, so their null first entry is never dereferenced; a k outside
  // first..4 reaches throw_index_error before the array is indexed.
  if (k < first || k > 4) throw_index_error(k, first, 4);
  return *pools[static_cast<std::size_t>(k - 1)];
}

// Stores a string's ring into its pool after the runs of the earlier strings.
template <typename Pool, typename Store>
void store_run(Pool& pool, std::span<const PointXY> ring, std::int16_t& total,
               std::int16_t& count, std::int16_t& start, Store store) {
  // total is the last pool index used at this ring level. If the first string stored has a ring of
  // 3 points, it gets start 1 and count 3, and total becomes 3; a next string with 2 points gets
  // start 4 and count 2, and total becomes 5.
  start = static_cast<std::int16_t>(total + 1);
  count = static_cast<std::int16_t>(ring.size());
  for (const PointXY p : ring) {
    ++total;
    store(pool[total], p);
  }
}

}  // namespace

PointPool& SlotStringAnalysis::ring_pool(long k) {
  return pool_of_ring<PointPool>(k, 1, {&ring_pool_1, &ring_pool_2, &ring_pool_3, &ring_pool_4});
}
LibertyPool& SlotStringAnalysis::liberty_pool(long k) {
  return pool_of_ring<LibertyPool>(k, 1,
                                   {&liberty_pool_1, &liberty_pool_2, &liberty_pool_3, &liberty_pool_4});
}
PointPool& SlotStringAnalysis::enemy_pool(long k) {
  return pool_of_ring<PointPool>(k, 1, {&enemy_pool_1, &enemy_pool_2, &enemy_pool_3, &enemy_pool_4});
}
PointPool& SlotStringAnalysis::friend_pool(long k) {
  return pool_of_ring<PointPool>(k, 2, {nullptr, &friend_pool_2, &friend_pool_3, &friend_pool_4});
}
const PointPool& SlotStringAnalysis::ring_pool(long k) const {
  return const_cast<SlotStringAnalysis*>(this)->ring_pool(k);
}
const LibertyPool& SlotStringAnalysis::liberty_pool(long k) const {
  return const_cast<SlotStringAnalysis*>(this)->liberty_pool(k);
}
const PointPool& SlotStringAnalysis::enemy_pool(long k) const {
  return const_cast<SlotStringAnalysis*>(this)->enemy_pool(k);
}
const PointPool& SlotStringAnalysis::friend_pool(long k) const {
  return const_cast<SlotStringAnalysis*>(this)->friend_pool(k);
}

std::span<const PointXY> SlotStringAnalysis::ring_run(std::int16_t string, long k) const {
  const StringInfo& info = string_info[string];
  // The run is whatever the last stored analysis of this string left; a string skipped as free
  // keeps its older start and count.
  return ring_pool(k).run(info.ring_start[k], info.ring_count[k]);
}
std::span<const LibertyPoint> SlotStringAnalysis::liberty_run(std::int16_t string, long k) const {
  const StringInfo& info = string_info[string];
  return liberty_pool(k).run(info.liberty_start[k], info.liberty_count[k]);
}
std::span<const PointXY> SlotStringAnalysis::enemy_run(std::int16_t string, long k) const {
  const StringInfo& info = string_info[string];
  return enemy_pool(k).run(info.enemy_start[k], info.enemy_count[k]);
}
std::span<const PointXY> SlotStringAnalysis::friend_run(std::int16_t string, long k) const {
  const StringInfo& info = string_info[string];
  return friend_pool(k).run(info.friend_start[k], info.friend_count[k]);
}

StringAnalysisState& string_analysis_state() {
  // One state serves the whole program and is built on first use.
  static StringAnalysisState state;
  return state;
}

SlotStringAnalysis& string_analysis(std::int16_t slot) {
  std::unique_ptr<SlotStringAnalysis>& tables = string_analysis_state().slot_tables[slot];
  // A slot's tables are allocated the first time the slot is asked for and are kept afterwards, so
  // later calls return the same object.
  if (!tables) tables = std::make_unique<SlotStringAnalysis>();
  return *tables;
}

void analyse_strings(std::int16_t slot) {
  // build_string_rings must come first, because collect_liberty_rings starts from the level-1 runs
  // it stores.
  build_string_rings(slot);
  collect_liberty_rings(slot);
  classify_liberty_points(slot);
  collect_enemy_points(slot);
  collect_friendly_points(slot);
  compute_string_freedom(slot);
}

void build_string_rings(std::int16_t slot) {
  SlotStringAnalysis& a = string_analysis(slot);
  const position::BoardView b = position::slot_view(slot);
  // find_surrounding_rings is called on this list for each string before its four rings are copied
  // into the pools.
  static position::RingLists rings;
  BoundedArray<std::int16_t, 1, 4> total;
  for (std::int16_t s = 1; s <= kMaxStrings; ++s) {
    // A free string record (no stones) is skipped and keeps its old runs.
    if (b.strings[s].stone_count <= 0) continue;
    position::find_surrounding_rings(b, s, 4, rings);
    StringInfo& info = a.string_info[s];
    for (long k = 1; k <= 4; ++k)
      store_run(a.ring_pool(k), rings.ring(k), total[k], info.ring_count[k], info.ring_start[k],
                [](PointXY& to, PointXY p) { to = p; });
  }
}

void collect_liberty_rings(std::int16_t slot) {
  SlotStringAnalysis& a = string_analysis(slot);
  const position::BoardView b = position::slot_view(slot);
  static position::RingLists rings;
  BoundedArray<std::int16_t, 1, 4> total;
  for (std::int16_t s = 1; s <= kMaxStrings; ++s) {
    if (b.strings[s].stone_count <= 0) continue;
    // The liberty rings grow from the string's first surrounding ring, read back from the pool
    // that was just stored.
    position::find_liberty_rings(b, a.ring_run(s, 1), 4, rings);
    StringInfo& info = a.string_info[s];
    for (long k = 1; k <= 4; ++k)
      store_run(a.liberty_pool(k), rings.ring(k), total[k], info.liberty_count[k],
                info.liberty_start[k], [](LibertyPoint& to, PointXY p) {
                  to.x = p.x;
                  to.y = p.y;
                });
  }
}

}  // namespace orv
