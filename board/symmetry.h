#pragma once
// The eight symmetries of a square: of the board, of a window in a corner of it, and of a
// pattern square such as the 7 x 7 centre patterns. Every matcher, overlay and designer
// that looks at the board turned or mirrored goes through here.
//
// For a square whose points run 1..n on each axis, with x' = n + 1 - x and y' = n + 1 - y:
//   1 (x, y)    the square as it stands         2 (y, x)    mirrored in the main diagonal
//   3 (y, x')   a quarter turn                  4 (x, y')   mirrored top to bottom
//   5 (x', y')  a half turn                     6 (y', x')  mirrored in the other diagonal
//   7 (y', x)   three quarters of a turn        8 (x', y)   mirrored left to right
// The odd symmetries are the turns, the even ones the mirror images. Points off the
// square map too: the board's border ring 0 / 20 stays on the ring.
//
// A window in the corner at (1, 1) of the board (window points 1..w, w <= 19) is seen on
// the board at the board symmetry of its points: symmetry t shows the window at the
// corner that point (1, 1) goes to.

#include <cstdint>

#include "board/board_state.h"

namespace orv {

inline constexpr int kSymmetryCount = 8;
inline constexpr int kBoardSquare = 19;

namespace symmetry_detail {
// Each symmetry as: exchange x and y, then reflect x, then reflect y.
struct Form {
  bool swap;
  bool flip_x;
  bool flip_y;
};
inline constexpr Form kForms[kSymmetryCount + 1] = {
    {false, false, false},                                                            // unused
    {false, false, false}, {true, false, false}, {true, false, true}, {false, false, true},
    {false, true, true},   {true, true, true},   {true, true, false}, {false, true, false},
};
}  // namespace symmetry_detail

// Throws std::out_of_range unless t is 1..8.
inline void check_symmetry(int t) {
  if (t < 1 || t > kSymmetryCount) throw_index_error(t, 1, kSymmetryCount);
}

// The point that p of an n x n square (points 1..n) goes to under symmetry t.
inline PointXY symmetric_point(int t, PointXY p, int n = kBoardSquare) {
  check_symmetry(t);
  const symmetry_detail::Form f = symmetry_detail::kForms[t];
  const int mirror = n + 1;
  const int x = f.swap ? p.y : p.x;
  const int y = f.swap ? p.x : p.y;
  return PointXY{static_cast<std::int16_t>(f.flip_x ? mirror - x : x),
                 static_cast<std::int16_t>(f.flip_y ? mirror - y : y)};
}

// The symmetry that undoes t: each is its own inverse but the quarter turns 3 and 7.
int inverse_symmetry(int t);

// The symmetry that does `first`, then `then`.
int compose_symmetries(int then, int first);

// A rectangle of points x0..x1, y0..y1 (x0 <= x1, y0 <= y1).
struct PointArea {
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  friend bool operator==(const PointArea&, const PointArea&) = default;
};

// The rectangle that `area` of an n x n square covers under symmetry t.
PointArea symmetric_area(int t, const PointArea& area, int n = kBoardSquare);

}  // namespace orv
