/*
 * Tests influence_map, which fills a slot's 21x21 influence grid with values from -100 to 100.
 * Black stones give positive values and white stones negative ones, and the values fade with
 * distance. Points on the first line weigh more, and the outer ring stays 0. The helper map_of
 * rebuilds a position in slot 45 and returns the shared grid. smooth_weak_values is also tested on
 * its own, with hand-made neighbours.
 */
#include "analysis/position/influence_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "board/move_play.h"
#include "board/slots.h"
#include "tests/position/position_fixture.h"
#include "tests/support/random_moves.h"

namespace orv {
namespace {

constexpr std::int16_t kSlot = 45;

// Returns a reference into shared state, so the next call overwrites what an earlier call
// returned.
const InfluenceGrid& map_of(std::initializer_list<std::pair<PointXY, std::int16_t>> stones) {
  clear_board_slot(kSlot);
  for (const auto& [p, colour] : stones) play_move(kSlot, p.x, p.y, colour);
  influence_map(kSlot);
  return influence_state().influence_values[kSlot];
}

TEST(InfluenceMap, AnEmptyBoardIsZeroEverywhere) {
  const InfluenceGrid& v = map_of({});
  for (long x = 0; x <= 20; ++x)
    for (long y = 0; y <= 20; ++y) EXPECT_EQ(v[x][y], 0) << x << "," << y;
}

// The values by Manhattan distance from a lone stone on the centre point, after smoothing.
std::int16_t lone_centre_value(long x, long y) {
  // Manhattan distance from the centre; for (12, 13), d = 5 and the value is 2.
  const long d = std::abs(x - 10) + std::abs(y - 10);
  switch (d) {
    case 0: return 100;
    case 1: return 32;
    case 2: return 16;
    case 3: return 8;
    case 4: return 4;
    case 5: return 2;
    // At distance 6, points on the centre's own row or column get 0 and all others get 1.
    case 6: return x == 10 || y == 10 ? 0 : 1;
    default: return 0;
  }
}

TEST(InfluenceMap, ALoneCentreStoneFadesWithDistanceAndAWhiteOneIsItsNegative) {
  for (const std::int16_t colour : {kBlack, kWhite}) {
    SCOPED_TRACE(colour);
    // Running twice shows the map is rebuilt each time rather than added to.
    for (int run = 1; run <= 2; ++run) {  // a second run gives the same map
      const InfluenceGrid& v = map_of({{{10, 10}, colour}});
      for (long x = 0; x <= 20; ++x)
        for (long y = 0; y <= 20; ++y) {
          // Indices 0 and 20 are the border outside the board and must stay 0.
          const bool ring = x == 0 || x == 20 || y == 0 || y == 20;
          const int expected = ring ? 0 : colour * lone_centre_value(x, y);
          ASSERT_EQ(v[x][y], expected) << x << "," << y;
        }
    }
  }
}

TEST(InfluenceMap, TheFirstLinesWeighMore) {
  const InfluenceGrid& v = map_of({{{1, 10}, kBlack}});
  // On the first line the stone's own 307.2 is clamped to the maximum of 100.
  EXPECT_EQ(v[1][10], 100);  // 307.2 clamped
  EXPECT_EQ(v[1][9], 77);    // 25.6 x 3
  EXPECT_EQ(v[1][11], 77);
  EXPECT_EQ(v[2][10], 64);  // 25.6 x 2.5
  EXPECT_EQ(v[1][8], 38);
  EXPECT_EQ(v[1][12], 38);
}

TEST(InfluenceMap, TwoTouchingStonesOfBothColours) {
  const InfluenceGrid& v = map_of({{{10, 10}, kBlack}, {{10, 11}, kWhite}});
  // Each stone's own point drops from 100 to 95 in the same measure when the opposite colour
  // touches it.
  EXPECT_EQ(v[10][10], 95);
  EXPECT_EQ(v[10][11], -95);
}

TEST(InfluenceMap, AStringWithoutLibertiesRadiatesNothing) {
  // White on (1, 1) without liberties, kept by the plain play of a replayed board. Only the
  // two black stones reach its point: 2 x 16 by transmission, times 3 on the first line,
  // times 0.3 in the blend.
  clear_board_slot(kSlot);
  play_move(kSlot, 2, 1, kBlack);
  play_move(kSlot, 1, 2, kBlack);
  play_move(kSlot, 1, 1, kWhite);
  ASSERT_EQ(board_state().board_cells[kSlot][1][1].colour, kWhite);
  influence_map(kSlot);
  // 2 x 16 = 32, times 3 is 96, and times 0.3 is 28.8, which is stored as 29.
  EXPECT_EQ(influence_state().influence_values[kSlot][1][1], 29);
}

TEST(InfluenceMap, SwappingTheColoursOfAGameNegatesItsMap) {
  constexpr std::int16_t kSwapped = 48;
  // The fixed seed makes the 220 random moves the same on every run.
  std::mt19937 rng(21);
  clear_board_slot(kSlot);
  clear_board_slot(kSwapped);
  for (int move = 1; move <= 220; ++move) {
    const std::int16_t colour = test::side_to_move(board_state().slot_move_count[kSlot]);
    const PointXY p = test::random_legal_point(kSlot, colour, rng);
    play_move(kSlot, p.x, p.y, colour);
    // The second slot gets the same point with the opposite colour.
    play_move(kSwapped, p.x, p.y, static_cast<std::int16_t>(-colour));
  }
  influence_map(kSlot);
  influence_map(kSwapped);
  const InfluenceGrid& v = influence_state().influence_values[kSlot];
  const InfluenceGrid& w = influence_state().influence_values[kSwapped];
  bool some_strong = false;
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) {
      ASSERT_EQ(w[x][y], -v[x][y]) << x << "," << y;
      ASSERT_LE(std::abs(v[x][y]), 100);
      some_strong = some_strong || std::abs(v[x][y]) == 100;
    }
  // At least one point must reach 100 in size, so an all-weak map cannot pass the test.
  EXPECT_TRUE(some_strong);
}

TEST(InfluenceMap, WeakValuesTakeTheRoundedMeanOfTheirNeighbours) {
  struct Case {
    std::int16_t centre;
    std::array<std::int16_t, 4> neighbours;  // left, right, up, down; all strong
    std::int16_t expected;
  };
  // Halves round to even: the mean 1.5 gives 2, 2.5 gives 2, 0.5 and -0.5 give 0, and -4.5 gives
  // -4. The last two cases keep the centre's own value.
  for (const Case& c : {Case{3, {4, 4, 4, -6}, 2},     // 1.5 -> 2
                        Case{3, {5, 5, 4, -4}, 2},     // 2.5 -> 2
                        Case{0, {6, 4, -4, -4}, 0},    // 0.5 -> 0
                        Case{-3, {-6, -4, 4, 4}, 0},   // -0.5 -> 0
                        Case{-1, {-6, -4, -4, -4}, -4},
                        Case{4, {100, 100, 100, 100}, 4},
                        Case{-4, {-100, 100, 100, 100}, -4}}) {
    SCOPED_TRACE(c.centre);
    InfluenceGrid v;
    v[10][10] = c.centre;
    v[9][10] = c.neighbours[0];
    v[11][10] = c.neighbours[1];
    v[10][9] = c.neighbours[2];
    v[10][11] = c.neighbours[3];
    smooth_weak_values(v);
    EXPECT_EQ(v[10][10], c.expected);
  }
}

TEST(InfluenceMap, SlotsOutsideTheTablesAreRefused) {
  // Slot numbers -1 and 101 both throw out_of_range.
  EXPECT_THROW(influence_map(101), std::out_of_range);
  EXPECT_THROW(influence_map(-1), std::out_of_range);
}

}  // namespace
}  // namespace orv
