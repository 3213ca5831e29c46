#pragma once
// The drawing surface every board window draws on: a picture in twips (1/1440 inch) from
// the top-left corner, y growing downwards. It keeps the drawing state of the board
// operations (fore colour, fill colour, fill style, current text position) and records
// every drawing operation with its colours resolved; the picture lasts until it is
// cleared. The window class in board/windows paints the recorded picture scaled to
// pixels; model code and tests draw on a plain DrawingSurface and read the operations.

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

// A colour as the program stores it: 32 bits, red in the low byte, then green, then blue.
using Rgb = std::int32_t;

constexpr Rgb rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
constexpr int rgb_red(Rgb c) { return c & 0xFF; }
constexpr int rgb_green(Rgb c) { return (c >> 8) & 0xFF; }
constexpr int rgb_blue(Rgb c) { return (c >> 16) & 0xFF; }

struct DrawOp {
  enum class Kind : std::uint8_t { line, box, circle, text };
  Kind kind = Kind::line;
  // Line: from (x1, y1) to (x2, y2). Box: corners (x1, y1) and (x2, y2), both included.
  // Circle: centre (x1, y1). Text: top-left corner (x1, y1).
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
  std::int32_t radius = 0;
  Rgb colour = 0;  // line, box, circle outline, text
  Rgb fill = 0;    // circle fill, used when filled
  bool filled = false;
  std::string text;  // UTF-8
};

class DrawingSurface {
 public:
  DrawingSurface() = default;
  virtual ~DrawingSurface() = default;
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  // Removes the whole picture; the colours and the fill style stay, the text position
  // goes back to (0, 0).
  void clear();

  void set_fore_colour(Rgb colour) { fore_colour_ = colour; }
  Rgb fore_colour() const { return fore_colour_; }
  void set_fill_colour(Rgb colour) { fill_colour_ = colour; }
  Rgb fill_colour() const { return fill_colour_; }
  // Solid: circles are filled with the fill colour. Off (the start state): outline only.
  void set_fill_solid(bool solid) { fill_solid_ = solid; }
  bool fill_solid() const { return fill_solid_; }

  void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb colour);
  // A box filled in the fore colour.
  void filled_box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  // Outline in the fore colour, or in the given colour.
  void circle(std::int32_t cx, std::int32_t cy, std::int32_t radius);
  void circle(std::int32_t cx, std::int32_t cy, std::int32_t radius, Rgb outline);

  // Text goes out in the fore colour and the surface's own font, its top-left corner at
  // the current position, which the text leaves where it was.
  void set_current_position(std::int32_t x, std::int32_t y) {
    current_x_ = x;
    current_y_ = y;
  }
  std::int32_t current_x() const { return current_x_; }
  std::int32_t current_y() const { return current_y_; }
  void print(const std::string& text);

  // The picture since the last clear, in drawing order.
  const std::vector<DrawOp>& operations() const { return operations_; }

 protected:
  // Called after every change of the picture (a window repaints).
  virtual void picture_changed() {}

 private:
  void add(DrawOp op);

  std::vector<DrawOp> operations_;
  Rgb fore_colour_ = 0;
  Rgb fill_colour_ = 0;
  bool fill_solid_ = false;
  std::int32_t current_x_ = 0;
  std::int32_t current_y_ = 0;
};

}  // namespace orv
