#pragma once
// Reading a board window's picture in tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "board/drawing_surface.h"

namespace orv::test {

// The picture ends with the red last-move disc on point (x, y) of a board drawn at `cell`
// twips per line.
testing::AssertionResult last_move_marked(const DrawingSurface& surface, int x, int y, std::int32_t cell);

// The picture holds no stone and no mark: the figures draw_empty_board draws.
testing::AssertionResult shows_empty_board(const DrawingSurface& surface);

// A text printed on a board point with draw_point_label.
struct PointLabel {
  int x = 0;
  int y = 0;
  std::string text;
  Rgb colour = 0;
  bool operator==(const PointLabel&) const = default;
};
void PrintTo(const PointLabel& label, std::ostream* os);

// The texts printed on the picture after its empty board (the board's own coordinates
// left out), in drawing order, each with the point draw_point_label printed it on at
// `cell` twips per line. A text that stands where draw_point_label would not put it gets
// point (0, 0).
std::vector<PointLabel> point_labels(const DrawingSurface& surface, std::int32_t cell);

}  // namespace orv::test
