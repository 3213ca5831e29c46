#include "analysis/position/ring_search.h"

#include <array>

namespace orv::position {
namespace {

constexpr std::array<int, 4> kDx = {-1, 1, 0, 0};
constexpr std::array<int, 4> kDy = {0, 0, -1, 1};

// Visit marks without clearing between searches: a point is marked when its entry equals
// the current stamp. One grid serves all four rings of a search, since a point may be
// taken only when no ring of the same search holds it yet.
struct Marks {
  std::array<std::array<std::uint32_t, 21>, 21> grid{};
  std::uint32_t stamp = 0;

  void start() {
    if (++stamp == 0) {
      for (auto& column : grid) column.fill(0);
      stamp = 1;
    }
  }
  // Marks the point; false when it was marked already.
  bool take(int x, int y) {
    std::uint32_t& m = grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    if (m == stamp) return false;
    m = stamp;
    return true;
  }
};

Marks& marks() {
  static Marks m;
  return m;
}

void append(RingLists& out, long k, int x, int y) {
  const auto n = static_cast<std::int16_t>(out.count[k] + 1);
  out.points[k][n] = PointXY{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  out.count[k] = n;
}

bool on_board(int x, int y) { return x >= 1 && x <= 19 && y >= 1 && y <= 19; }

// Rings 2..levels: each ring from the neighbours of the ring before it.
template <typename Accept>
void grow_rings(RingLists& out, int levels, Marks& m, Accept accept) {
  for (long k = 2; k <= levels; ++k) {
    for (const PointXY p : out.ring(k - 1)) {
      for (int d = 0; d < 4; ++d) {
        const int qx = p.x + kDx[d];
        const int qy = p.y + kDy[d];
        if (on_board(qx, qy) && accept(qx, qy) && m.take(qx, qy)) append(out, k, qx, qy);
      }
    }
  }
}

}  // namespace

BoardView slot_view(std::int16_t slot) {
  const BoardState& st = board_state();
  return {st.board_cells[slot], st.slot_strings[slot], st.slot_stone_nodes[slot]};
}

BoardView node_view(std::int16_t position) {
  const BoardState& st = board_state();
  return {st.node_cells[position], st.node_strings[position], st.node_stone_nodes[position]};
}

void find_surrounding_rings(const BoardView& b, std::int16_t string, int levels, RingLists& out) {
  out.count.fill(0);
  if (levels < 1) return;
  const std::int16_t c = b.strings[string].colour;
  const auto e = static_cast<std::int16_t>(-c);
  Marks& m = marks();
  m.start();
  for_each_stone(b, string, [&](const StoneNode& stone) {
    for (int d = 0; d < 4; ++d) {
      const int qx = stone.x + kDx[d];
      const int qy = stone.y + kDy[d];
      if (!on_board(qx, qy)) continue;
      const std::int16_t colour = b.cells[qx][qy].colour;
      if ((colour == kEmpty || colour == e) && m.take(qx, qy)) append(out, 1, qx, qy);
    }
  });
  // From ring 2 on, stones of other strings of the string's colour are reached too; its
  // own stones never are.
  grow_rings(out, levels, m, [&](int x, int y) {
    const BoardCell& cell = b.cells[x][y];
    return cell.colour == kEmpty || cell.colour == e || (cell.colour == c && cell.string != string);
  });
}

void find_liberty_rings(const BoardView& b, std::span<const PointXY> ring1, int levels,
                        RingLists& out) {
  out.count.fill(0);
  if (levels < 1) return;
  Marks& m = marks();
  m.start();
  for (const PointXY p : ring1)
    if (b.cells[p.x][p.y].colour == kEmpty && m.take(p.x, p.y)) append(out, 1, p.x, p.y);
  grow_rings(out, levels, m, [&](int x, int y) { return b.cells[x][y].colour == kEmpty; });
}

}  // namespace orv::position
