#pragma once
// The two breadth-first searches around a string that the string analysis of a board slot
// and the point classes of a search position share:
// - surrounding rings: the points at distance 1..4 from the string, stepping between
//   4-neighbours and never entering one of the string's own stones (enemy stones and
//   other strings of its colour pass the search on like empty points);
// - liberty rings: the empty points at distance 1..4 from the string over empty points
//   only, ring 1 being the empty points of surrounding ring 1 in their order.
// Within a ring the points stand in discovery order: the string's stones in list order,
// then the points of the ring before in their order, each point's neighbours tried
// (x-1, y), (x+1, y), (x, y-1), (x, y+1). Callers rely on that order.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "board/board_state.h"

namespace orv::position {

// The three tables of one board: a slot's or a search position's.
struct BoardView {
  const BoardGrid& cells;
  const StringTable& strings;
  const StoneTable& stones;
};

BoardView slot_view(std::int16_t slot);
BoardView node_view(std::int16_t position);

// Rings 1..4 of one search. A ring holds distinct board points, so 361 always suffice.
struct RingLists {
  BoundedArray<BoundedArray<PointXY, 1, 361>, 1, 4> points;
  BoundedArray<std::int16_t, 1, 4> count;

  std::span<const PointXY> ring(long k) const {
    return {points[k].begin(), static_cast<std::size_t>(count[k])};
  }
};

// Calls visit(stone) for each stone of the string in stone-list order. A list longer than
// the board is a damaged board and throws instead of looping.
template <typename Visit>
void for_each_stone(const BoardView& b, std::int16_t string, Visit visit) {
  int walked = 0;
  for (std::int16_t n = b.strings[string].first_node; n != 0; n = b.stones[n].next) {
    if (++walked > 361) throw std::runtime_error("Damaged stone list of string " + std::to_string(string));
    visit(b.stones[n]);
  }
}

// Surrounding rings 1..levels of the string (levels 0..4); rings above levels get count 0.
void find_surrounding_rings(const BoardView& b, std::int16_t string, int levels, RingLists& out);

// Liberty rings 1..levels from the string's surrounding ring 1.
void find_liberty_rings(const BoardView& b, std::span<const PointXY> ring1, int levels,
                        RingLists& out);

}  // namespace orv::position
