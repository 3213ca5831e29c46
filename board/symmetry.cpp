#include "board/symmetry.h"

#include <algorithm>

namespace orv {
namespace {

// A point that no symmetry other than the identity leaves in place, so its image names
// the symmetry.
constexpr PointXY kProbe{1, 2};

int symmetry_taking_probe_to(PointXY image) {
  for (int t = 1; t <= kSymmetryCount; ++t)
    if (symmetric_point(t, kProbe) == image) return t;
  throw_index_error(image.x, 1, kBoardSquare);  // unreachable for a composition of symmetries
}

}  // namespace

int inverse_symmetry(int t) {
  check_symmetry(t);
  return t == 3 ? 7 : t == 7 ? 3 : t;
}

int compose_symmetries(int then, int first) {
  return symmetry_taking_probe_to(symmetric_point(then, symmetric_point(first, kProbe)));
}

PointArea symmetric_area(int t, const PointArea& area, int n) {
  const PointXY a = symmetric_point(t, {static_cast<std::int16_t>(area.x0), static_cast<std::int16_t>(area.y0)}, n);
  const PointXY b = symmetric_point(t, {static_cast<std::int16_t>(area.x1), static_cast<std::int16_t>(area.y1)}, n);
  return PointArea{std::min<int>(a.x, b.x), std::max<int>(a.x, b.x), std::min<int>(a.y, b.y),
                   std::max<int>(a.y, b.y)};
}

}  // namespace orv
