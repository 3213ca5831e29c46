// The empty-side finder: stretches of free columns on the five lines next to each edge.

#include <gtest/gtest.h>

#include <vector>

#include "engine/empty_sides.h"
#include "engine_fixture.h"

namespace orv::test {
namespace {

class EmptySidesTest : public EngineTest {
 protected:
  // The marks written by one search, as (point, length).
  static std::vector<std::pair<PointXY, int>> marks_after(std::int16_t minimum) {
    EngineState& e = engine_state();
    for (auto& column : e.empty_side_results)
      for (auto& r : column) r.specificity = 0;
    find_empty_sides(0, minimum);
    std::vector<std::pair<PointXY, int>> marks;
    for (std::int16_t x = 1; x <= 19; ++x)
      for (std::int16_t y = 1; y <= 19; ++y)
        if (e.empty_side_results[x][y].specificity != 0)
          marks.push_back({PointXY{x, y}, e.empty_side_results[x][y].specificity});
    return marks;
  }
};

using Marks = std::vector<std::pair<PointXY, int>>;

TEST_F(EmptySidesTest, EmptyBoardMarksTheMiddleOfEverySide) {
  EXPECT_EQ(marks_after(7), (Marks{{{3, 10}, 14}, {{10, 3}, 14}, {{10, 17}, 14}, {{17, 10}, 14}}));
  EXPECT_EQ(engine_state().open_side_flags[0], -1);
}

TEST_F(EmptySidesTest, AStoneSplitsTheSide) {
  put(10, 4, kBlack);
  EXPECT_EQ(marks_after(3), (Marks{{{3, 10}, 14}, {{6, 3}, 6}, {{10, 17}, 14}, {{14, 3}, 6}, {{17, 10}, 14}}));
  EXPECT_EQ(engine_state().open_side_flags[1], -1);

  // With minimum 7 side 1 has no stretch left and is closed.
  EXPECT_EQ(marks_after(7), (Marks{{{3, 10}, 14}, {{10, 17}, 14}, {{17, 10}, 14}}));
  EXPECT_EQ(engine_state().open_side_flags[1], 0);
  EXPECT_EQ(engine_state().open_side_flags[0], -1);

  // Capturing the stone does not reopen the side.
  put(10, 4, kEmpty);
  EXPECT_EQ(marks_after(7).size(), 3u);
}

TEST_F(EmptySidesTest, OnlyTheFiveEdgeLinesAndPositionsThreeToSeventeenCount) {
  put(10, 6, kBlack);  // sixth line: not on side 1's strip
  put(2, 3, kWhite);   // position 2 of side 1, position 3 of side 2
  put(18, 3, kWhite);  // position 18 of side 1, position 3 of side 4
  const Marks marks = marks_after(7);
  EXPECT_EQ(marks, (Marks{{{3, 10}, 13}, {{10, 3}, 14}, {{10, 17}, 14}, {{17, 10}, 13}}));
}

TEST_F(EmptySidesTest, MidpointsRoundHalfToEven) {
  struct Case {
    std::vector<std::int16_t> stones;  // columns of side 1 holding a stone on line 2
    SideGap gap;                       // found by a probe at position 8
  };
  const std::vector<Case> cases = {
      {{3, 12}, {7, 8}},   // stretch 4..11: 7.5 goes to 8
      {{11}, {7, 6}},      // stretch 3..10: 6.5 goes to 6
      {{5, 9}, {0, 0}},    // stretch 6..8 has three free positions: never a gap
      {{8}, {0, 0}},       // the probed column itself is occupied
  };
  for (const Case& c : cases) {
    SetUp();
    for (std::int16_t x : c.stones) put(x, 2, kBlack);
    const SideGap gap = find_side_gap(0, 1, 8);
    EXPECT_EQ(gap.length, c.gap.length) << "stones at " << c.stones.front();
    EXPECT_EQ(gap.midpoint, c.gap.midpoint) << "stones at " << c.stones.front();
  }
}

TEST_F(EmptySidesTest, AllSidesClosedStopsTheSearch) {
  for (std::int16_t p : {std::int16_t{8}, std::int16_t{12}}) {
    put(p, 3, kBlack);
    put(3, p, kBlack);
    put(p, 17, kWhite);
    put(17, p, kWhite);
  }
  EXPECT_TRUE(marks_after(7).empty());
  EXPECT_EQ(engine_state().open_side_flags[0], 0);
  // Once closed, nothing reopens the sides but a new game.
  SetUp();
  engine_state().open_side_flags.fill(0);
  EXPECT_TRUE(marks_after(3).empty());
}

}  // namespace
}  // namespace orv::test
