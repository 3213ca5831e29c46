/*
 * Draws the empty-area and eye windows' labels. Each function redraws the slot's board, then
 * writes numbers on empty points taken from the tables that empty_points and empty_regions keep.
 * The freedom labels read values already stored, so they show whatever the last analysis of that
 * slot left there. The region labels relabel the slot first, so they follow its current board.
 */
#include "analysis/position/empty_area_display.h"

#include "analysis/position/empty_points.h"
#include "analysis/position/empty_regions.h"
#include "analysis/position/label_colours.h"
#include "board/board_state.h"
#include "board/board_view.h"
#include "common/number_text.h"
#include "common/services.h"

namespace orv {

using namespace label_colour;

void label_empty_point_freedom(DrawingSurface& surface, std::int16_t slot, EmptyFreedom freedom) {
  const EmptyPointGrid& table = empty_point_state().empty_point_table[slot];
  // The move check comes before the board is drawn, so with no moves the surface keeps its
  // previous picture.
  if (board_state().slot_move_count[slot] == 0) {
    show_message("当前没有落子！", MessageIcon::error);
    return;
  }
  draw_board(surface, slot);
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) {
      const EmptyPointEntry& e = table[x][y];
      const std::int16_t v = freedom == EmptyFreedom::freedom1 ? e.freedom1 : e.freedom4;
      if (v == -1) continue;
      draw_point_label(surface, x, y, signed_number_text(v), x % 2 == 1 ? red : blue);
    }
}

void show_empty_regions(DrawingSurface& surface, std::int16_t slot) {
  label_empty_regions(slot);
  draw_board(surface, slot);
  const RegionGrid& regions = empty_region_state().empty_region_cells;
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) {
      const RegionCell& c = regions[x][y];
      if (c.region <= 0) continue;
      const Rgb colour = c.owner == kBlack ? black : c.owner == kWhite ? blue : red;
      draw_point_label(surface, x, y, number_text(c.region), colour);
    }
}

}  // namespace orv
