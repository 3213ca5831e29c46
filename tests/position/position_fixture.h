#pragma once
// Shared helpers of the position-analysis tests: point lists that print readably, the
// crowded board, and an independent breadth-first reference of a string's rings.

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "tests/support/board_diagram.h"

namespace orv {

inline void PrintTo(const PointXY& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace test {

using Points = std::vector<PointXY>;

template <typename T>
Points points_of(std::span<const T> run) {
  Points result;
  for (const T& p : run) result.push_back(PointXY{p.x, p.y});
  return result;
}

inline Points sorted(Points p) {
  std::sort(p.begin(), p.end(), [](PointXY a, PointXY b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return p;
}

// Every point holds a stone but for single eyes: the empty points (x + 2y) % 5 == 0 touch
// every other point exactly once on an open plane (plus the edge points that would lose
// theirs past the edge), and the stones alternate colour like a checkerboard, so each
// stone is a string of its own with one liberty. Nearly 300 strings, packed as tight as a
// board allows.
inline Diagram crowded_board() {
  auto eye = [](int x, int y) { return (x + 2 * y) % 5 == 0; };
  Diagram rows;
  for (int y = 1; y <= 19; ++y) {
    std::string row;
    for (int x = 1; x <= 19; ++x) {
      bool liberty = false;
      for (const auto& [dx, dy] : std::array<std::pair<int, int>, 4>{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}}) {
        const int nx = x + dx;
        const int ny = y + dy;
        liberty = liberty || (nx >= 1 && nx <= 19 && ny >= 1 && ny <= 19 && eye(nx, ny));
      }
      if (eye(x, y) || !liberty)
        row += '.';
      else
        row += (x + y) % 2 == 0 ? 'X' : 'O';
    }
    rows.push_back(row);
  }
  return rows;
}

// Distances 1..4 from a string's stones on a board: steps between 4-neighbours on the
// board, never into the string's own stones, and only onto points that `passable` allows.
// Returns the points of each distance, ring 1 first.
template <typename Passable>
std::array<Points, 4> reference_rings(const BoardGrid& cells, std::int16_t string, Passable passable) {
  std::array<std::array<int, 21>, 21> dist{};
  for (auto& column : dist) column.fill(-1);
  std::vector<PointXY> frontier;
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if (cells[x][y].colour != kEmpty && cells[x][y].string == string) {
        dist[x][y] = 0;
        frontier.push_back({x, y});
      }
  std::array<Points, 4> rings;
  for (int d = 1; d <= 4; ++d) {
    std::vector<PointXY> next;
    for (const PointXY p : frontier)
      for (const auto& [dx, dy] : std::array<std::pair<int, int>, 4>{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}}) {
        const int x = p.x + dx;
        const int y = p.y + dy;
        if (x < 1 || x > 19 || y < 1 || y > 19 || dist[x][y] != -1 || !passable(cells[x][y])) continue;
        dist[x][y] = d;
        next.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
      }
    rings[static_cast<std::size_t>(d - 1)] = sorted(next);
    frontier = next;
  }
  return rings;
}

}  // namespace test
}  // namespace orv
