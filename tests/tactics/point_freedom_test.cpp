#include "analysis/tactics/point_freedom.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "board/search_positions.h"
#include "board/slots.h"
#include "tests/support/board_diagram.h"

namespace orv {
namespace {

constexpr std::int16_t kSlot = 30;
constexpr std::int16_t kPosition = 0;

// A diagram with one black stone at (x, y) and nothing else.
test::Diagram lone_black_stone(int x, int y) {
  test::Diagram rows(static_cast<std::size_t>(y), std::string(static_cast<std::size_t>(x), '.'));
  rows.back().back() = 'X';
  return rows;
}

struct FreedomCase {
  const char* what;
  test::Diagram rows;
  PointXY point;
  std::int16_t freedom;
};

// Every case is measured on a slot and on a search position loaded from it.
TEST(PointFreedom, OpenSpaceWeightedByStepsOnSlotsAndPositions) {
  const FreedomCase cases[] = {
      {"centre of an empty board: 4, 8, 12, 16 points", {}, {10, 10}, 104},
      {"3-3 point of an empty board: 4, 8, 10, 10", {}, {3, 3}, 94},
      {"edge point: 3, 5, 7, 9", {}, {1, 10}, 67},
      {"corner: 2, 3, 4, 5", {}, {1, 1}, 41},
      {"a black stone", {"X"}, {1, 1}, -1},
      {"a white stone", {".O"}, {2, 1}, -1},
      {"the border ring", {}, {0, 7}, -1},
      {"all four neighbours hold stones", {".X.", "XAO", ".O."}, {2, 2}, 0},
      {"a closed two-point eye counts its other point only", {"AB X", "XXX"}, {1, 1}, 8},
      // (12, 10) is reached round the stone in four steps: 3, 7, 11, 16 points.
      {"a stone next to the start", lone_black_stone(11, 10), {10, 10}, 90},
  };
  for (const FreedomCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::set_up_slot(kSlot, c.rows);
    load_search_node(kSlot, kPosition);
    EXPECT_EQ(slot_point_freedom(kSlot, c.point.x, c.point.y), c.freedom);
    EXPECT_EQ(point_freedom(kPosition, c.point.x, c.point.y), c.freedom);
  }
}

TEST(PointFreedom, APointOffTheTablesIsAnErrorNotARead) {
  clear_board_slot(kSlot);
  EXPECT_THROW(slot_point_freedom(kSlot, 21, 3), std::out_of_range);
  EXPECT_THROW(point_freedom(kPosition, 3, -1), std::out_of_range);
}

}  // namespace
}  // namespace orv
