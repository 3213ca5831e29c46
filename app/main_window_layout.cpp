/*
 * Computes the main window's rectangles in twips from its width and height, rounding divisions
 * half to even through round_half_even.
 */
#include "app/main_window_layout.h"

#include "common/random_source.h"

namespace orv {

MainWindowLayout main_window_layout(std::int32_t window_width_twips,
                                    std::int32_t window_height_twips) {
  MainWindowLayout l;
  l.board_size_twips = window_height_twips - 2000;
  // With a window 10000 high, the board size is 8000 and the cell is 8000 / 19 = 421.05, rounded
  // to 421, so the board square is 8421 on each side.
  l.board_cell_twips = static_cast<std::int32_t>(round_half_even(l.board_size_twips / 19.0));
  const std::int32_t board_extent = l.board_cell_twips + l.board_size_twips;
  l.board = {0, 0, board_extent, board_extent};

  l.Frame_set.top = 0;
  l.Frame_set.left = board_extent + 100;
  l.Frame_set.height = board_extent;
  l.Frame_set.width = window_width_twips - l.Frame_set.left - 200;

  const std::int32_t inner_width = l.Frame_set.width - 200;
  l.tool_row = {100, kToolRowTop, inner_width, kToolRowHeight};
  l.Mg.left = 100;
  l.Mg.top = kToolRowTop + kToolRowHeight + 50;
  l.Mg.width = inner_width;
  l.Mg.height = static_cast<std::int32_t>(round_half_even(l.Frame_set.height / 2.0));
  l.Text_NOW = {100, l.Mg.height + l.Mg.top + 50, inner_width, kTitlePaneHeight};
  l.Text_debug.left = 100;
  l.Text_debug.top = l.Text_NOW.height + l.Text_NOW.top + 50;
  l.Text_debug.width = inner_width;
  // Text_debug takes what is left of the panel below Text_NOW, less a 100-twip margin.
  l.Text_debug.height = l.Frame_set.height - l.Text_debug.top - 100;
  l.Mg_column1_width = l.Mg.width - l.Mg_column0_width;
  return l;
}

}  // namespace orv
