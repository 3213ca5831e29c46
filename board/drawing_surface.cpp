#include "board/drawing_surface.h"

#include <utility>

namespace orv {

void DrawingSurface::clear() {
  operations_.clear();
  current_x_ = 0;
  current_y_ = 0;
  picture_changed();
}

void DrawingSurface::add(DrawOp op) {
  operations_.push_back(std::move(op));
  picture_changed();
}

void DrawingSurface::line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          Rgb colour) {
  DrawOp op;
  op.kind = DrawOp::Kind::line;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.colour = colour;
  add(std::move(op));
}

void DrawingSurface::filled_box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  DrawOp op;
  op.kind = DrawOp::Kind::box;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.colour = fore_colour_;
  add(std::move(op));
}

void DrawingSurface::circle(std::int32_t cx, std::int32_t cy, std::int32_t radius) {
  circle(cx, cy, radius, fore_colour_);
}

void DrawingSurface::circle(std::int32_t cx, std::int32_t cy, std::int32_t radius, Rgb outline) {
  DrawOp op;
  op.kind = DrawOp::Kind::circle;
  op.x1 = cx;
  op.y1 = cy;
  op.radius = radius;
  op.colour = outline;
  op.fill = fill_colour_;
  op.filled = fill_solid_;
  add(std::move(op));
}

void DrawingSurface::print(const std::string& text) {
  DrawOp op;
  op.kind = DrawOp::Kind::text;
  op.x1 = current_x_;
  op.y1 = current_y_;
  op.colour = fore_colour_;
  op.text = text;
  add(std::move(op));
}

}  // namespace orv
