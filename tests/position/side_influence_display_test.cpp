// The class of a side stretch's point from the influence met along the side both ways.

#include "analysis/position/side_influence_display.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/position/influence_map.h"

namespace orv {
namespace {

// Each case fills slot 3's influence grid with a few values, zero everywhere else, and compares
// the class string that side_point_class gives for a point, a stretch length and the side to move;
// the case names record which value ends each scan.
TEST(SidePointClassTest, TheEndsMetAlongTheSideAndTheLengthDecide) {
  const std::int16_t slot = 3;
  struct Case {
    const char* what;
    PointXY point;
    // Only the nonzero points are listed, so a case with an empty list scans an all-zero grid.
    std::vector<std::pair<PointXY, std::int16_t>> values;  // the rest 0
    std::int16_t length;
    std::int16_t to_move;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"nothing met, long", {3, 10}, {}, 14, kBlack, "F"},
      {"nothing met, short: 0 is hostile to both", {3, 10}, {}, 6, kWhite, "D"},
      {"strong black both ways", {3, 10}, {{{3, 5}, 20}, {{3, 15}, 12}}, 6, kBlack, "L"},
      {"the same seen by white", {3, 10}, {{{3, 5}, 20}, {{3, 15}, 12}}, 7, kWhite, "F"},
      {"one friendly end, short", {3, 10}, {{{3, 5}, 20}}, 6, kBlack, "CB"},
      {"one friendly end, long", {3, 10}, {{{3, 5}, 20}}, 7, kBlack, "C"},
      {"a weak value on line 2 ends the scan", {3, 10}, {{{3, 2}, 3}, {{3, 18}, 1}}, 6, kBlack, "L"},
      {"the first strong value counts, not a later one", {17, 10}, {{{17, 8}, -15}, {{17, 5}, 30}, {{17, 12}, 40}}, 9, kBlack, "C"},
      {"11 is not strong: the scan goes on", {17, 10}, {{{17, 9}, 11}, {{17, 2}, -1}, {{17, 18}, 2}}, 9, kBlack, "C"},
      {"the first line is never read", {10, 17}, {{{1, 17}, 50}, {{19, 17}, 50}}, 14, kBlack, "F"},
      {"near a corner the row is scanned", {3, 4}, {{{2, 4}, 20}, {{10, 4}, 20}, {{3, 2}, -20}}, 5, kBlack, "L"},
      {"away from a corner the column", {3, 5}, {{{2, 5}, 20}, {{10, 5}, 20}}, 5, kBlack, "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The grid belongs to the shared influence state, not to the test, so it is reset before each
    // case; otherwise one case's values would leak into the next.
    InfluenceGrid& values = influence_state().influence_values[slot];
    values = {};
    for (const auto& [p, v] : c.values) values[p.x][p.y] = v;
    EXPECT_EQ(side_point_class(slot, c.point, c.length, c.to_move), c.expected);
  }
  // Leaves slot 3 all zero for any later test that reads the same shared grid.
  influence_state().influence_values[slot] = {};
}

}  // namespace
}  // namespace orv
