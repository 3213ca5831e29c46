// The empty-side finder: stretches of free columns on the five lines next to each edge.

#include <gtest/gtest.h>

#include <string>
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
  set_up({
      "",
      "",
      "",
      ".........X",
  });
  EXPECT_EQ(marks_after(3), (Marks{{{3, 10}, 14}, {{6, 3}, 6}, {{10, 17}, 14}, {{14, 3}, 6}, {{17, 10}, 14}}));
  EXPECT_EQ(engine_state().open_side_flags[1], -1);

  // With minimum 7 side 1 has no stretch left and is closed.
  EXPECT_EQ(marks_after(7), (Marks{{{3, 10}, 14}, {{10, 17}, 14}, {{17, 10}, 14}}));
  EXPECT_EQ(engine_state().open_side_flags[1], 0);
  EXPECT_EQ(engine_state().open_side_flags[0], -1);

  // Capturing the stone does not reopen the side.
  as_if_captured(10, 4);
  EXPECT_EQ(marks_after(7).size(), 3u);
}

TEST_F(EmptySidesTest, OnlyTheFiveEdgeLinesAndPositionsThreeToSeventeenCount) {
  // (10,6) is on the sixth line; (2,3) and (18,3) are at the corner ends of side 1 but at
  // position 3 of sides 2 and 4.
  set_up({
      "",
      "",
      ".O...............O",
      "",
      "",
      ".........X",
  });
  const Marks marks = marks_after(7);
  EXPECT_EQ(marks, (Marks{{{3, 10}, 13}, {{10, 3}, 14}, {{10, 17}, 14}, {{17, 10}, 13}}));
}

TEST_F(EmptySidesTest, MidpointsRoundHalfToEven) {
  struct Case {
    std::string line2;  // the second line of side 1
    SideGap gap;        // found by a probe at position 8
  };
  const std::vector<Case> cases = {
      {"..X........X", {7, 8}},  // stretch 4..11: 7.5 goes to 8
      {"..........X", {7, 6}},   // stretch 3..10: 6.5 goes to 6
      {"....X...X", {0, 0}},     // stretch 6..8, three free positions: never a gap
      {".......X", {0, 0}},      // the probed column itself is occupied
  };
  for (const Case& c : cases) {
    set_up({"", c.line2});
    const SideGap gap = find_side_gap(0, 1, 8);
    EXPECT_EQ(gap.length, c.gap.length) << c.line2;
    EXPECT_EQ(gap.midpoint, c.gap.midpoint) << c.line2;
  }
}

TEST_F(EmptySidesTest, AllSidesClosedStopsTheSearch) {
  // Stones on the third line at positions 8 and 12 of every side leave no stretch of 7.
  set_up({
      "",
      "",
      ".......X...X",
      "",
      "",
      "",
      "",
      "..X.............O",
      "",
      "",
      "",
      "..X.............O",
      "",
      "",
      "",
      "",
      ".......O...O",
  });
  EXPECT_TRUE(marks_after(7).empty());
  EXPECT_EQ(engine_state().open_side_flags[0], 0);
  // Once closed, nothing reopens the sides but a new game.
  SetUp();
  engine_state().open_side_flags.fill(0);
  EXPECT_TRUE(marks_after(3).empty());
}

}  // namespace
}  // namespace orv::test
