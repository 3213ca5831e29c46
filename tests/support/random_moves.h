#pragma once
// Random legal moves for the board tests' random games.

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "board/board_state.h"
#include "board/legality.h"

namespace orv::test {

// A random point of the top-left `extent` x `extent` corner where `colour` may play on the
// slot by check_move, or a pass (0, 0) with probability `pass_chance` or when there is
// none. A small corner fills fast, which brings captures and kos early.
inline PointXY random_legal_point(std::int16_t slot, std::int16_t colour, std::mt19937& rng,
                                  double pass_chance = 0.02, std::int16_t extent = 19) {
  if (std::uniform_real_distribution<double>(0, 1)(rng) < pass_chance) return {};
  std::vector<PointXY> empty;
  for (std::int16_t x = 1; x <= extent; ++x)
    for (std::int16_t y = 1; y <= extent; ++y)
      if (board_state().board_cells[slot][x][y].colour == kEmpty) empty.push_back({x, y});
  std::shuffle(empty.begin(), empty.end(), rng);
  for (const PointXY p : empty)
    if (check_move(slot, p.x, p.y, colour) == kMoveLegal) return p;
  return {};
}

inline std::int16_t side_to_move(std::int16_t move_count) {
  return move_count % 2 == 0 ? kBlack : kWhite;
}

}  // namespace orv::test
