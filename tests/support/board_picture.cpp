/*
 * Reads back the drawing operations a DrawingSurface recorded and compares them with what the
 * board-drawing calls would produce. The empty-board reference is drawn afresh with
 * draw_empty_board on a separate surface each time. last_move_marked looks only at the final
 * operation. point_labels skips as many leading operations as the empty board has, then maps each
 * later text back to a board point and confirms the guess by redrawing it with draw_point_label.
 */
#include "tests/support/board_picture.h"

#include "board/board_view.h"

namespace orv::test {
namespace {

// The same figure at the same place; its fill follows the surface's fill style, which the
// drawings before it leave behind.
bool same_figure(const DrawOp& a, const DrawOp& b) {
  return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.radius == b.radius && a.colour == b.colour && a.text == b.text;
}

}  // namespace

testing::AssertionResult last_move_marked(const DrawingSurface& surface, int x, int y, std::int32_t cell) {
  const auto& ops = surface.operations();
  if (ops.empty()) return testing::AssertionFailure() << "nothing drawn";
  const DrawOp& mark = ops.back();
  // The disc must be the very last operation, and it must be a filled circle in kLastMoveColour.
  if (mark.kind != DrawOp::Kind::circle || !mark.filled || mark.fill != kLastMoveColour)
    return testing::AssertionFailure() << "the last drawing is not the red mark";
  // Its corner is the point times the cell size: with cell 300, point (4,4) needs (1200,1200).
  if (mark.x1 != x * cell || mark.y1 != y * cell)
    return testing::AssertionFailure() << "red mark at " << mark.x1 << "," << mark.y1;
  return testing::AssertionSuccess();
}

testing::AssertionResult shows_empty_board(const DrawingSurface& surface) {
  DrawingSurface empty;
  draw_empty_board(empty);
  const auto& ops = surface.operations();
  // The counts are compared first, so an extra stone or mark fails here before any figure is
  // compared.
  if (ops.size() != empty.operations().size())
    return testing::AssertionFailure() << ops.size() << " drawings, the empty board has " << empty.operations().size();
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (!same_figure(ops[i], empty.operations()[i])) return testing::AssertionFailure() << "drawing " << i << " differs";
  return testing::AssertionSuccess();
}

void PrintTo(const PointLabel& label, std::ostream* os) {
  *os << "\"" << label.text << "\" at (" << label.x << ", " << label.y << ") colour " << label.colour;
}

std::vector<PointLabel> point_labels(const DrawingSurface& surface, std::int32_t cell) {
  DrawingSurface empty;
  draw_empty_board(empty);
  const auto& ops = surface.operations();
  std::vector<PointLabel> labels;
  // Assumes the picture begins with exactly the empty board's operations.
  for (std::size_t i = empty.operations().size(); i < ops.size(); ++i) {
    const DrawOp& op = ops[i];
    if (op.kind != DrawOp::Kind::text) continue;
    // Every label starts less than half a cell left of and above its point.
    PointLabel label{(op.x1 + cell / 2) / cell, (op.y1 + cell / 2) / cell, op.text, op.colour};
    DrawingSurface expected;
    draw_point_label(expected, static_cast<std::int16_t>(label.x), static_cast<std::int16_t>(label.y), op.text,
                     op.colour);
    // If redrawing at the guessed point lands elsewhere, the text was not placed by
    // draw_point_label at any point, and it is reported at (0,0).
    if (expected.operations().empty() || expected.operations().back().x1 != op.x1 ||
        expected.operations().back().y1 != op.y1)
      label.x = label.y = 0;
    labels.push_back(label);
  }
  return labels;
}

}  // namespace orv::test
