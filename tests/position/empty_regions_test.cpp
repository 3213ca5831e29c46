/*
 * Tests label_empty_regions, which numbers the connected empty areas of a slot's board, returns
 * how many there are, and writes each point's region and owner into a shared cell table. Points
 * holding stones get region 0. A region touched only by black is owned by 1, one touched only by
 * white by -1, and one touched by both or by neither by 0. Regions are numbered in column-scan
 * order from x = 1, and points touching only diagonally fall into separate regions.
 */
#include "analysis/position/empty_regions.h"

#include <gtest/gtest.h>

#include <set>

#include "board/slots.h"
#include "tests/support/board_diagram.h"

namespace orv {
namespace {

// Board slot used only by the tests in this file.
constexpr std::int16_t kSlot = 47;

// The cell table has no slot index, so it holds the result of the last labelled slot.
const RegionCell& cell(std::int16_t x, std::int16_t y) {
  return empty_region_state().empty_region_cells[x][y];
}

TEST(EmptyRegions, AnEmptyBoardIsOneRegionOfNobody) {
  clear_board_slot(kSlot);
  EXPECT_EQ(label_empty_regions(kSlot), 1);
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) {
      ASSERT_EQ(cell(x, y).region, 1);
      ASSERT_EQ(cell(x, y).owner, 0);
    }
}

TEST(EmptyRegions, OneBlackStoneOwnsTheRestOfTheBoard) {
  test::set_up_slot(kSlot, {"", "", "", "...X"});
  EXPECT_EQ(label_empty_regions(kSlot), 1);
  EXPECT_EQ(cell(4, 4).region, 0);
  int points = 0;
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if (cell(x, y).region == 1) {
        ++points;
        EXPECT_EQ(cell(x, y).owner, 1);
      }
  // 361 points minus the one stone leaves 360, all of them owned by black.
  EXPECT_EQ(points, 360);
}

TEST(EmptyRegions, RegionsAreNumberedColumnByColumnWithTheirOwners) {
  // A black wall on column 4 from edge to edge; left of it only black, right of it a white
  // stone with a one-point eye of white at (17, 2), and two white-enclosed points that
  // touch only diagonally at (10, 10) and (11, 11).
  test::Diagram rows(19, std::string(19, '.'));
  for (auto& row : rows) row[3] = 'X';
  rows[0][16] = 'O';                       // (17, 1)
  rows[1][15] = 'O';                       // (16, 2)
  rows[1][17] = 'O';                       // (18, 2)
  rows[2][16] = 'O';                       // (17, 3)
  for (const auto& [x, y] : {std::pair{10, 9}, {9, 10}, {11, 10}, {10, 11}, {12, 11}, {11, 12}})
    rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = 'O';
  test::set_up_slot(kSlot, rows);

  // The five regions are the strip left of the wall, the large right side, the two diagonal points
  // and the eye at (17, 2).
  EXPECT_EQ(label_empty_regions(kSlot), 5);
  EXPECT_EQ(cell(1, 1).region, 1);
  EXPECT_EQ(cell(3, 19).region, 1);
  EXPECT_EQ(cell(1, 1).owner, 1);
  // The area left of the wall is region 1, so region 2 is the first new area met at column 5,
  // before the white shapes further right.
  EXPECT_EQ(cell(5, 1).region, 2);  // the big right-hand side, touched by both colours
  EXPECT_EQ(cell(19, 19).region, 2);
  EXPECT_EQ(cell(5, 1).owner, 0);
  EXPECT_EQ(cell(10, 10).region, 3);
  EXPECT_EQ(cell(11, 11).region, 4);
  EXPECT_EQ(cell(10, 10).owner, -1);
  EXPECT_EQ(cell(11, 11).owner, -1);
  EXPECT_EQ(cell(17, 2).region, 5);
  EXPECT_EQ(cell(17, 2).owner, -1);
  EXPECT_EQ(cell(4, 7).region, 0);
}

TEST(EmptyRegions, EveryPointOfAOneParityCheckerboardIsItsOwnRegion) {
  test::Diagram rows;
  for (int y = 1; y <= 19; ++y) {
    std::string row;
    // Black stands wherever x + y is odd, so each empty point has only black orthogonal
    // neighbours. That leaves 181 of the 361 points empty and each one isolated.
    for (int x = 1; x <= 19; ++x) row += (x + y) % 2 == 1 ? 'X' : '.';
    rows.push_back(row);
  }
  test::set_up_slot(kSlot, rows);
  EXPECT_EQ(label_empty_regions(kSlot), 181);
  std::set<std::int16_t> ids;
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if ((x + y) % 2 == 0) {
        ids.insert(cell(x, y).region);
        EXPECT_EQ(cell(x, y).owner, 1);
      }
  EXPECT_EQ(ids.size(), 181u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 181);
}

}  // namespace
}  // namespace orv
