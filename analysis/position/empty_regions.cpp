/*
 * Splits the empty points of a slot into connected regions by flood fill, then decides who
 * encloses each region. label_empty_regions clears the one shared table and floods from each
 * unlabelled empty point in scan order. It then makes two sweeps: the first records which colours
 * border each region id, and the second writes the owner into every point.
 */
#include "analysis/position/empty_regions.h"

#include <array>

#include "board/board_state.h"

namespace orv {
namespace {

constexpr std::array<int, 4> kDx = {-1, 1, 0, 0};
constexpr std::array<int, 4> kDy = {0, 0, -1, 1};

// Labels the empty points connected to (x, y) with `id`, breadth first.
void flood(const BoardGrid& cells, RegionGrid& regions, std::int16_t x, std::int16_t y,
           std::int16_t id) {
  // Each point is marked before it is queued, and a marked point is never queued again, so at most
  // 361 entries are used.
  std::array<PointXY, 361> queue;
  std::size_t head = 0;
  std::size_t tail = 0;
  queue[tail++] = PointXY{x, y};
  regions[x][y].region = id;
  while (head < tail) {
    const PointXY p = queue[head++];
    for (int d = 0; d < 4; ++d) {
      const auto nx = static_cast<std::int16_t>(p.x + kDx[d]);
      const auto ny = static_cast<std::int16_t>(p.y + kDy[d]);
      // The colour test comes first, so the region grid, which covers only 1..19, is read only for
      // a point already found empty.
      if (cells[nx][ny].colour != kEmpty || regions[nx][ny].region != 0) continue;
      regions[nx][ny].region = id;
      queue[tail++] = PointXY{nx, ny};
    }
  }
}

}  // namespace

EmptyRegionState& empty_region_state() {
  static EmptyRegionState state;
  return state;
}

std::int16_t label_empty_regions(std::int16_t slot) {
  const BoardGrid& cells = board_state().board_cells[slot];
  RegionGrid& regions = empty_region_state().empty_region_cells;
  for (auto& column : regions)
    for (RegionCell& cell : column) cell.region = 0;

  std::int16_t last_id = 0;
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if (cells[x][y].colour == kEmpty && regions[x][y].region == 0)
        flood(cells, regions, x, y, ++last_id);

  // Which colours touch each region; the owner needs no more than that.
  BoundedArray<bool, 1, 361> black_touches;
  BoundedArray<bool, 1, 361> white_touches;
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) {
      const std::int16_t id = regions[x][y].region;
      if (id == 0) continue;
      for (int d = 0; d < 4; ++d) {
        const std::int16_t colour = cells[x + kDx[d]][y + kDy[d]].colour;
        if (colour == kBlack) black_touches[id] = true;
        if (colour == kWhite) white_touches[id] = true;
      }
    }
  for (auto& column : regions)
    for (RegionCell& cell : column) {
      if (cell.region == 0) continue;
      const bool black = black_touches[cell.region];
      const bool white = white_touches[cell.region];
      // Example: a region bordered only by black stones gets kBlack, and one bordered by both
      // colours or by no stone gets 0.
      cell.owner = black == white ? std::int16_t{0} : black ? kBlack : kWhite;
    }
  return last_id;
}

}  // namespace orv
