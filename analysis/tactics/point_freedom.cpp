/*
 * Scores an empty point's open space by a breadth-first walk over empty neighbours, at most four
 * steps out, where each newly reached point adds a weight that halves with every step. The
 * wrappers pass the grid of a search position or of a board slot.
 */
#include "analysis/tactics/point_freedom.h"

#include <array>

namespace orv {

std::int16_t point_freedom(const BoardGrid& cells, std::int16_t x, std::int16_t y) {
  if (cells[x][y].colour != kEmpty) return -1;
  // Steps from the start per point (0: not reached); the start itself is never counted.
  std::array<std::array<std::int8_t, 21>, 21> steps{};
  // A nonzero mark flags the start as visited, so the walk never re-enters it; its own distance is
  // then read as 0 instead.
  steps[x][y] = -1;
  // Every point within four steps lies within Manhattan distance 4: at most 40 points.
  std::array<PointXY, 41> queue{};
  int head = 0;
  int tail = 0;
  queue[tail++] = PointXY{x, y};
  constexpr std::array<int, 4> kDx = {1, -1, 0, 0};
  constexpr std::array<int, 4> kDy = {0, 0, 1, -1};
  constexpr std::array<int, 5> kWeight = {0, 8, 4, 2, 1};
  int freedom = 0;
  while (head < tail) {
    const PointXY p = queue[head++];
    const int here = p.x == x && p.y == y ? 0 : steps[p.x][p.y];
    if (here == 4) continue;
    for (int d = 0; d < 4; ++d) {
      const auto nx = static_cast<std::int16_t>(p.x + kDx[d]);
      const auto ny = static_cast<std::int16_t>(p.y + kDy[d]);
      if (cells[nx][ny].colour != kEmpty || steps[nx][ny] != 0) continue;
      steps[nx][ny] = static_cast<std::int8_t>(here + 1);
      // Each point counts once, at its shortest distance. For example, a point whose four empty
      // neighbours are walled in beyond scores 4 × 8 = 32.
      freedom += kWeight[here + 1];
      queue[tail++] = PointXY{nx, ny};
    }
  }
  return static_cast<std::int16_t>(freedom);
}

std::int16_t point_freedom(std::int16_t position, std::int16_t x, std::int16_t y) {
  return point_freedom(board_state().node_cells[position], x, y);
}

std::int16_t slot_point_freedom(std::int16_t slot, std::int16_t x, std::int16_t y) {
  return point_freedom(board_state().board_cells[slot], x, y);
}

}  // namespace orv
