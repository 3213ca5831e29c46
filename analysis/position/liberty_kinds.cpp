#include <array>
#include <cstdlib>

#include "analysis/position/ring_search.h"
#include "analysis/position/string_analysis.h"

namespace orv {
namespace {

// The first offered point at the smallest Manhattan distance from (x, y): a later point
// replaces the best only when strictly nearer.
class Nearest {
 public:
  explicit Nearest(PointXY to) : x_(to.x), y_(to.y) {}

  void offer(std::int16_t px, std::int16_t py) {
    const int d = std::abs(px - x_) + std::abs(py - y_);
    if (d < best_) {
      best_ = d;
      found_ = PointXY{px, py};
    }
  }
  PointXY found() const { return found_; }

 private:
  int x_;
  int y_;
  int best_ = 1000;
  PointXY found_;
};

template <typename Points>
PointXY nearest(const Points& points, PointXY to) {
  Nearest n(to);
  for (const auto& p : points) n.offer(p.x, p.y);
  return n.found();
}

PointXY nearest_stone(const position::BoardView& b, std::int16_t string, PointXY to) {
  Nearest n(to);
  position::for_each_stone(b, string, [&](const StoneNode& stone) { n.offer(stone.x, stone.y); });
  return n.found();
}

bool shares_line(PointXY stone, const LibertyPoint& p) { return stone.x == p.x || stone.y == p.y; }

// Writes a kind into each entry of the string's run of liberty ring k.
template <typename KindOf>
void classify_run(std::int16_t slot, std::int16_t string, long k, KindOf kind_of) {
  SlotStringAnalysis& a = string_analysis(slot);
  const StringInfo& info = a.string_info[string];
  LibertyPool& pool = a.liberty_pool(k);
  for (long i = 0; i < info.liberty_count[k]; ++i) {
    LibertyPoint& p = pool[info.liberty_start[k] + i];
    p.kind = kind_of(a, p);
  }
}

// For every live string in ascending order and each ring first..4, appends the points of
// its surrounding ring whose colour is side * (the string's colour) to the pool of that
// ring after the earlier strings' runs, and sets the string's count and start.
template <typename Counts>
void collect_stones_on_rings(std::int16_t slot, long first, int side,
                             PointPool& (SlotStringAnalysis::*pool_of)(long),
                             Counts StringInfo::*count_of, Counts StringInfo::*start_of) {
  SlotStringAnalysis& a = string_analysis(slot);
  const position::BoardView b = position::slot_view(slot);
  BoundedArray<std::int16_t, 1, 4> total;
  for (std::int16_t s = 1; s <= kMaxStrings; ++s) {
    if (b.strings[s].stone_count <= 0) continue;
    const int wanted = side * b.strings[s].colour;
    StringInfo& info = a.string_info[s];
    for (long k = first; k <= 4; ++k) {
      PointPool& pool = (a.*pool_of)(k);
      const auto start = static_cast<std::int16_t>(total[k] + 1);
      for (const PointXY p : a.ring_run(s, k)) {
        if (b.cells[p.x][p.y].colour != wanted) continue;
        total[k] = static_cast<std::int16_t>(total[k] + 1);
        pool[total[k]] = p;
      }
      (info.*start_of)[k] = start;
      (info.*count_of)[k] = static_cast<std::int16_t>(total[k] + 1 - start);
    }
  }
}

}  // namespace

void classify_ring2_points(std::int16_t slot, std::int16_t string) {
  const position::BoardView b = position::slot_view(slot);
  classify_run(slot, string, 2, [&](const SlotStringAnalysis&, const LibertyPoint& p) {
    return static_cast<std::int16_t>(shares_line(nearest_stone(b, string, {p.x, p.y}), p) ? 2 : 1);
  });
}

void classify_ring3_points(std::int16_t slot, std::int16_t string) {
  const position::BoardView b = position::slot_view(slot);
  classify_run(slot, string, 3, [&](const SlotStringAnalysis& a, const LibertyPoint& p) {
    const PointXY q = nearest(a.liberty_run(string, 2), {p.x, p.y});
    const PointXY r = nearest(a.liberty_run(string, 1), q);
    const PointXY s = nearest_stone(b, string, r);
    return static_cast<std::int16_t>(shares_line(s, p) ? 4 : 3);
  });
}

void classify_ring4_points(std::int16_t slot, std::int16_t string) {
  const position::BoardView b = position::slot_view(slot);
  classify_run(slot, string, 4, [&](const SlotStringAnalysis& a, const LibertyPoint& p) {
    const PointXY q3 = nearest(a.liberty_run(string, 3), {p.x, p.y});
    const PointXY q2 = nearest(a.liberty_run(string, 2), q3);
    const PointXY q1 = nearest(a.liberty_run(string, 1), q2);
    const PointXY s = nearest_stone(b, string, q1);
    if (shares_line(s, p)) return std::int16_t{6};
    if (std::abs(s.x - p.x) == 1 || std::abs(s.y - p.y) == 1) return std::int16_t{5};
    return std::int16_t{7};
  });
}

void classify_liberty_points(std::int16_t slot) {
  const SlotStringAnalysis& a = string_analysis(slot);
  const StringTable& strings = board_state().slot_strings[slot];
  for (std::int16_t s = 1; s <= kMaxStrings; ++s) {
    if (strings[s].stone_count <= 0) continue;
    const StringInfo& info = a.string_info[s];
    if (info.liberty_count[2] > 0) classify_ring2_points(slot, s);
    if (info.liberty_count[3] > 0) classify_ring3_points(slot, s);
    if (info.liberty_count[4] > 0) classify_ring4_points(slot, s);
  }
}

void collect_enemy_points(std::int16_t slot) {
  collect_stones_on_rings(slot, 1, -1, &SlotStringAnalysis::enemy_pool, &StringInfo::enemy_count,
                          &StringInfo::enemy_start);
}

// Stones of the string's colour on its rings belong to other strings: its own stones lie on
// no ring, and none of another string of its colour can touch it.
void collect_friendly_points(std::int16_t slot) {
  collect_stones_on_rings(slot, 2, 1, &SlotStringAnalysis::friend_pool, &StringInfo::friend_count,
                          &StringInfo::friend_start);
}

void compute_string_freedom(std::int16_t slot) {
  SlotStringAnalysis& a = string_analysis(slot);
  for (StringInfo& info : a.string_info) {
    constexpr std::array<int, 5> kWeight = {0, 8, 4, 2, 1};
    int sum = 0;
    for (long k = 1; k <= 4; ++k) {
      sum += kWeight[static_cast<std::size_t>(k)] * info.liberty_count[k];
      info.freedom[k] = static_cast<std::int16_t>(sum);
    }
  }
}

}  // namespace orv
