#include "analysis/position/empty_points.h"

#include <gtest/gtest.h>

#include "board/move_play.h"
#include "board/slots.h"
#include "tests/support/board_diagram.h"

namespace orv {
namespace {

constexpr std::int16_t kSlot = 46;

const EmptyPointEntry& entry(std::int16_t x, std::int16_t y) {
  return empty_point_state().empty_point_table[kSlot][x][y];
}

TEST(EmptyPoints, OpenBoardValuesAtTheReferencePoints) {
  clear_board_slot(kSlot);
  analyse_empty_points(kSlot);
  struct Case {
    PointXY at;
    std::int16_t freedom1;
    std::int16_t freedom4;
  };
  for (const Case& c : {Case{{10, 10}, 32, 104}, Case{{3, 3}, 32, 94}, Case{{1, 10}, 24, 67},
                        Case{{1, 1}, 16, 41}, Case{{19, 19}, 16, 41}}) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(entry(c.at.x, c.at.y).freedom1, c.freedom1);
    EXPECT_EQ(entry(c.at.x, c.at.y).freedom4, c.freedom4);
  }
}

TEST(EmptyPoints, StonesWallsAndEnclosedPoints) {
  // A closed two-point eye in the corner, a lone white stone at (11, 10) and an enclosed
  // one-point eye at (19, 1).
  test::set_up_slot(kSlot, {"..X..............X.",
                            "XX................X"});
  play_move(kSlot, 11, 10, kWhite);
  analyse_empty_points(kSlot);
  EXPECT_EQ(entry(1, 1).freedom1, 8);
  EXPECT_EQ(entry(1, 1).freedom4, 8);
  EXPECT_EQ(entry(19, 1).freedom1, 0);
  EXPECT_EQ(entry(19, 1).freedom4, 0);
  for (const PointXY stone : {PointXY{3, 1}, PointXY{11, 10}, PointXY{19, 2}}) {
    EXPECT_EQ(entry(stone.x, stone.y).freedom1, -1);
    EXPECT_EQ(entry(stone.x, stone.y).freedom4, -1);
  }
  // From (10, 10) the point behind the stone is reached in four steps around it and weighs
  // 1 instead of 4; the stone's point (8) and the points beyond it (2 and 1) are lost.
  EXPECT_EQ(entry(10, 10).freedom1, 24);
  EXPECT_EQ(entry(10, 10).freedom4, 104 - 8 - 4 + 1 - 2 - 1);
}

TEST(EmptyPoints, SlotsOutsideTheTableAreRefused) {
  EXPECT_THROW(analyse_empty_points(-1), std::out_of_range);
  EXPECT_THROW(analyse_empty_points(101), std::out_of_range);
}

}  // namespace
}  // namespace orv
