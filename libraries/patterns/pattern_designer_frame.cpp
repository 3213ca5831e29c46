/*
 * Implements the designer frame that both designers share: the closing question, the insert limit,
 * the busy guard and the drawing of template stones and dots in the picture. BusyFrame sets busy_
 * and switches editing off in its constructor and undoes both in its destructor. A long action
 * therefore needs only one BusyFrame on its stack to get editing back however it ends.
 */
#include "libraries/patterns/pattern_designer_frame.h"

#include <cmath>

#include "board/board_view.h"
#include "common/services.h"
#include "engine/pattern_records.h"

namespace orv {
namespace {

// Dot colours used by draw_template_cell, draw_template_point and draw_template_mark.
constexpr Rgb kOrEmptyDot = 0x80C0FF;
constexpr Rgb kAnyDot = 0xFF;
constexpr Rgb kPointDot = 0xFF0000;
constexpr Rgb kMarkDot = 0xFF00;

}  // namespace

bool PatternDesignerFrame::QueryUnload() {
  // Any value but -1 means nothing is unsaved, so the window closes without asking.
  if (library_unsaved != -1) return true;
  return ask_yes_no(kLibraryUnsavedQuestion);
}

bool PatternDesignerFrame::insert_past_library_end(std::int16_t current) {
  // Example: current 999 allows the insert as pattern 1000, while current 1000 is refused.
  if (current < kMaxDesignPatterns) return false;
  show_message(kInsertPastLibraryEnd);
  return true;
}

PatternDesignerFrame::BusyFrame::BusyFrame(PatternDesignerFrame& frame) : frame_(frame) {
  frame_.busy_ = true;
  frame_.view_.enable_editing(false);
}

PatternDesignerFrame::BusyFrame::~BusyFrame() {
  frame_.busy_ = false;
  frame_.view_.enable_editing(true);
}

// Rounds to the nearest twip under the default mode, so halves go to the even value.
std::int32_t nearest_twip(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

void template_disc(DrawingSurface& picture, std::int32_t x, std::int32_t y, std::int32_t radius, Rgb colour) {
  // The fill is set before circle so that the disc comes out filled in the same colour.
  picture.set_fill_solid(true);
  picture.set_fill_colour(colour);
  picture.circle(x, y, radius, colour);
}

void draw_template_cell(DrawingSurface& picture, std::int16_t code, std::int32_t x, std::int32_t y, std::int32_t c) {
  // Example: c 300 gives a stone radius of 135 and an inner dot of 75. Each inner dot is drawn
  // after its stone, so it stays visible on top.
  const std::int32_t r1 = nearest_twip(0.45 * c);
  const std::int32_t r2 = nearest_twip(0.25 * c);
  const BoardViewState& colours = board_view_state();
  switch (code) {
    case kCellOwn:
      template_disc(picture, x, y, r1, colours.black_stone_colour);
      break;
    case kCellEnemy:
      template_disc(picture, x, y, r1, colours.white_stone_colour);
      break;
    case kCellOwnOrEmpty:
      template_disc(picture, x, y, r1, colours.black_stone_colour);
      template_disc(picture, x, y, r2, kOrEmptyDot);
      break;
    case kCellEnemyOrEmpty:
      template_disc(picture, x, y, r1, colours.white_stone_colour);
      template_disc(picture, x, y, r2, kOrEmptyDot);
      break;
    case kCellStone:
      template_disc(picture, x, y, r1, colours.black_stone_colour);
      template_disc(picture, x, y, r2, colours.white_stone_colour);
      break;
    case kCellAny:
      template_disc(picture, x, y, r2, kAnyDot);
      break;
    // 0 and any other code draw nothing, leaving the bare grid point.
    default:
      break;
  }
}

void draw_template_point(DrawingSurface& picture, std::int32_t x, std::int32_t y, std::int32_t c) {
  template_disc(picture, x, y, nearest_twip(0.2 * c), kPointDot);
}

void draw_template_mark(DrawingSurface& picture, std::int32_t x, std::int32_t y, std::int32_t c) {
  template_disc(picture, x, y, nearest_twip(0.15 * c), kMarkDot);
}

}  // namespace orv
