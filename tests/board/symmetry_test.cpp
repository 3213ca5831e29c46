// The eight symmetries of the board and of smaller squares: their numbering, inverses,
// composition and the mapping of rectangles (windows and pattern boxes).

#include "board/symmetry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace orv {
namespace {

PointXY pt(int x, int y) { return PointXY{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

std::string text(PointXY p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// The matchers' stored results and counters depend on this numbering: it must not move.
TEST(BoardSymmetry, EachNumberNamesItsTurnOrMirror) {
  struct Case {
    int t;
    PointXY on_board;   // where (2, 5) of the 19 x 19 board goes
    PointXY in_square;  // where (2, 5) of a 7 x 7 square goes
    PointXY corner;     // where the corner (1, 1) of the board goes
  };
  const std::vector<Case> cases = {
      {1, {2, 5}, {2, 5}, {1, 1}},      {2, {5, 2}, {5, 2}, {1, 1}},     {3, {5, 18}, {5, 6}, {1, 19}},
      {4, {2, 15}, {2, 3}, {1, 19}},    {5, {18, 15}, {6, 3}, {19, 19}}, {6, {15, 18}, {3, 6}, {19, 19}},
      {7, {15, 2}, {3, 2}, {19, 1}},    {8, {18, 5}, {6, 5}, {19, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("symmetry " + std::to_string(c.t));
    EXPECT_EQ(text(symmetric_point(c.t, {2, 5})), text(c.on_board));
    EXPECT_EQ(text(symmetric_point(c.t, {2, 5}, 7)), text(c.in_square));
    EXPECT_EQ(text(symmetric_point(c.t, {1, 1})), text(c.corner));
  }
  // 3 is the quarter turn that 5 and 7 repeat: top left to bottom left to bottom right.
  EXPECT_EQ(compose_symmetries(3, 3), 5);
  EXPECT_EQ(compose_symmetries(3, 5), 7);
  EXPECT_EQ(compose_symmetries(3, 7), 1);
}

TEST(BoardSymmetry, InversesUndoEveryPointOfSquaresOfEverySizeAndKeepTheRing) {
  for (const int n : {7, 11, 15, 19}) {
    for (int t = 1; t <= kSymmetryCount; ++t) {
      SCOPED_TRACE("symmetry " + std::to_string(t) + " of the " + std::to_string(n) + " square");
      const int back = inverse_symmetry(t);
      for (int x = 0; x <= n + 1; ++x) {
        for (int y = 0; y <= n + 1; ++y) {
          const PointXY p = pt(x, y);
          const PointXY q = symmetric_point(t, p, n);
          ASSERT_EQ(symmetric_point(back, q, n), p) << text(p);
          const auto on_ring = [n](PointXY a) { return a.x == 0 || a.y == 0 || a.x == n + 1 || a.y == n + 1; };
          ASSERT_EQ(on_ring(q), on_ring(p)) << text(p) << " goes to " << text(q);
          ASSERT_TRUE(q.x >= 0 && q.x <= n + 1 && q.y >= 0 && q.y <= n + 1) << text(p);
        }
      }
    }
  }
  // Only the quarter turns are not their own inverses.
  for (int t = 1; t <= kSymmetryCount; ++t) EXPECT_EQ(inverse_symmetry(t), t == 3 ? 7 : t == 7 ? 3 : t);
}

TEST(BoardSymmetry, CompositionAgreesWithDoingOneAfterTheOther) {
  for (int then = 1; then <= kSymmetryCount; ++then) {
    for (int first = 1; first <= kSymmetryCount; ++first) {
      SCOPED_TRACE(std::to_string(then) + " after " + std::to_string(first));
      const int both = compose_symmetries(then, first);
      for (int x = 1; x <= 19; ++x)
        for (int y = 1; y <= 19; ++y)
          ASSERT_EQ(symmetric_point(both, pt(x, y)), symmetric_point(then, symmetric_point(first, pt(x, y))));
      // Two mirrors make a turn, a turn and a mirror a mirror: the odd numbers are the turns.
      EXPECT_EQ(both % 2, (then % 2 == first % 2) ? 1 : 0);
    }
    EXPECT_EQ(compose_symmetries(then, 1), then);
    EXPECT_EQ(compose_symmetries(1, then), then);
    EXPECT_EQ(compose_symmetries(inverse_symmetry(then), then), 1);
  }
}

TEST(BoardSymmetry, AreasCoverExactlyTheImagesOfTheirPoints) {
  struct Case {
    int n;
    PointArea area;
  };
  const std::vector<Case> cases = {
      {19, {1, 7, 1, 7}},    // the corner region of the corner joseki census
      {19, {1, 11, 1, 11}},  // the corner window
      {19, {1, 15, 1, 15}},  // the large corner window
      {19, {3, 17, 1, 5}},   // a band along the top edge
      {7, {2, 4, 3, 7}},     // a centre pattern's box
      {7, {4, 4, 4, 4}},     // a box of the move's cell only
  };
  for (const Case& c : cases) {
    for (int t = 1; t <= kSymmetryCount; ++t) {
      SCOPED_TRACE("symmetry " + std::to_string(t) + " of " + std::to_string(c.area.x0) + ".." +
                   std::to_string(c.area.x1) + " x " + std::to_string(c.area.y0) + ".." + std::to_string(c.area.y1));
      PointArea box{c.n + 1, 0, c.n + 1, 0};
      for (int x = c.area.x0; x <= c.area.x1; ++x) {
        for (int y = c.area.y0; y <= c.area.y1; ++y) {
          const PointXY q = symmetric_point(t, pt(x, y), c.n);
          box = {std::min<int>(box.x0, q.x), std::max<int>(box.x1, q.x), std::min<int>(box.y0, q.y),
                 std::max<int>(box.y1, q.y)};
        }
      }
      const PointArea image = symmetric_area(t, c.area, c.n);
      EXPECT_EQ(image, box);
      // A square or rectangle keeps its point count.
      EXPECT_EQ((image.x1 - image.x0 + 1) * (image.y1 - image.y0 + 1),
                (c.area.x1 - c.area.x0 + 1) * (c.area.y1 - c.area.y0 + 1));
    }
  }
  // The corner region lies in the corner the symmetry takes (1, 1) to.
  EXPECT_EQ(symmetric_area(3, {1, 7, 1, 7}), (PointArea{1, 7, 13, 19}));
  EXPECT_EQ(symmetric_area(7, {1, 7, 1, 7}), (PointArea{13, 19, 1, 7}));
}

TEST(BoardSymmetry, NumbersOutsideOneToEightAreRefused) {
  for (const int t : {0, 9, -1}) {
    SCOPED_TRACE(t);
    EXPECT_THROW(symmetric_point(t, {4, 4}), std::out_of_range);
    EXPECT_THROW(inverse_symmetry(t), std::out_of_range);
    EXPECT_THROW(compose_symmetries(t, 1), std::out_of_range);
    EXPECT_THROW(compose_symmetries(1, t), std::out_of_range);
    EXPECT_THROW(symmetric_area(t, {1, 7, 1, 7}), std::out_of_range);
  }
}

}  // namespace
}  // namespace orv
