#include "engine/replay_board.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/search_positions.h"
#include "tests/support/board_diagram.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

using ReplayBoardTest = test::ServicesTest;

test::Diagram masks_diagram(const PositionMasks& board) {
  test::Diagram rows;
  for (int y = 1; y <= 19; ++y) {
    std::string row;
    for (int x = 1; x <= 19; ++x) {
      const int c = board.at(x, y);
      row += c == kBlack ? 'X' : c == kWhite ? 'O' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// Random games of any empty point (suicides and ko recaptures included, as a design tree
// may hold them) in corners of several sizes, played on the masks and with the play
// engine on the builders' search position: the same stones after every move.
TEST_F(ReplayBoardTest, PlaysLikeTheSearchPositionOnRandomGames) {
  constexpr std::int16_t kPosition = -2;
  std::mt19937 rng(20261213);
  int captures = 0;
  int suicides = 0;
  for (int game = 0; game < 120; ++game) {
    const int extent = 3 + game % 17;
    clear_search_node(kPosition);
    PositionMasks masks;
    for (int move = 0; move < 250; ++move) {
      const std::int16_t colour = move % 2 == 0 ? kBlack : kWhite;
      std::vector<PointXY> empty;
      for (std::int16_t x = 1; x <= extent; ++x)
        for (std::int16_t y = 1; y <= extent; ++y)
          if (masks.at(x, y) == kEmpty) empty.push_back({x, y});
      if (empty.empty() || rng() % 50 == 0) {
        play_stone_on_node(kPosition, 0, 0, colour);
        continue;
      }
      const PointXY p = empty[rng() % empty.size()];
      const int stones_before = static_cast<int>(empty.size());
      play_stone_on_node(kPosition, p.x, p.y, colour);
      play_on_masks(masks, p.x, p.y, colour);
      ASSERT_EQ(masks_diagram(masks), test::node_diagram(kPosition))
          << "game " << game << " move " << move << " at (" << p.x << ", " << p.y << ")";

      int empty_after = 0;
      bool liberty = false;
      for (std::int16_t x = 1; x <= extent; ++x)
        for (std::int16_t y = 1; y <= extent; ++y) empty_after += masks.at(x, y) == kEmpty;
      captures += empty_after >= stones_before ? 1 : 0;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        liberty = liberty || (p.x + dx >= 1 && p.x + dx <= 19 && p.y + dy >= 1 &&
                              p.y + dy <= 19 && masks.at(p.x + dx, p.y + dy) != -colour);
      suicides += liberty ? 0 : 1;
    }
  }
  EXPECT_GT(captures, 1000);
  EXPECT_GT(suicides, 100);
}

// The area tests the builders make of the edge-shift flags and the large-window mark:
// a point off the board counts as a stone.
TEST_F(ReplayBoardTest, StoneTestsCountPointsOffTheBoard) {
  PositionMasks board;
  board.set(18, 6, kBlack);
  EXPECT_TRUE(masks_hold_no_stone(board, 17, 19, 1, 5));
  EXPECT_FALSE(masks_hold_no_stone(board, 17, 19, 1, 6));
  EXPECT_FALSE(masks_hold_no_stone(board, 18, 20, 1, 5));
  EXPECT_FALSE(masks_hold_no_stone(board, 1, 6, 0, 1));
  EXPECT_TRUE(masks_hold_no_stone(board, 1, 6, 1, 19));

  board.set(15, 12, kWhite);
  const PositionMasks corner = masks_within(board, 15, 12);
  EXPECT_EQ(corner.at(15, 12), kWhite);
  EXPECT_EQ(corner.at(18, 6), kEmpty);
  EXPECT_EQ(masks_within(board, 19, 11).at(15, 12), kEmpty);
}

}  // namespace
}  // namespace orv
