/*
 * Each drawing call becomes one DrawOp appended to the surface's list, with its colours, fill and
 * text position copied from the drawing state at the moment of the call. picture_changed runs
 * after every append and after a clear, so a window can repaint. Later changes to the state leave
 * operations already recorded as they were.
 */
#include "board/drawing_surface.h"

#include <utility>

namespace orv {

void DrawingSurface::clear() {
  operations_.clear();
  current_x_ = 0;
  current_y_ = 0;
  // A clear also notifies, so an emptied picture is repainted and not left showing the old board.
  picture_changed();
}

void DrawingSurface::add(DrawOp op) {
  operations_.push_back(std::move(op));
  picture_changed();
}

void DrawingSurface::line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          Rgb colour) {
  add(DrawOp{.kind = DrawOp::Kind::line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = colour, .text = {}});
}

void DrawingSurface::filled_box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  add(DrawOp{.kind = DrawOp::Kind::box, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = fore_colour_,
             .text = {}});
}

void DrawingSurface::circle(std::int32_t cx, std::int32_t cy, std::int32_t radius) {
  // Uses the fore colour as it stands now, so changing it later does not recolour this circle.
  circle(cx, cy, radius, fore_colour_);
}

void DrawingSurface::circle(std::int32_t cx, std::int32_t cy, std::int32_t radius, Rgb outline) {
  // The fill colour and solid flag are copied here, so a circle drawn before set_fill_solid(false)
  // stays filled.
  add(DrawOp{.kind = DrawOp::Kind::circle,
             .x1 = cx,
             .y1 = cy,
             .radius = radius,
             .colour = outline,
             .fill = fill_colour_,
             .filled = fill_solid_,
             .text = {}});
}

void DrawingSurface::print(const std::string& text) {
  // The current position is read but not moved, so two prints in a row overlap unless the caller
  // sets a new position.
  add(DrawOp{.kind = DrawOp::Kind::text, .x1 = current_x_, .y1 = current_y_, .colour = fore_colour_, .text = text});
}

}  // namespace orv
