#pragma once
// Where the main window puts its board and its panel, in twips, from the window's size:
// the board square at the top left (board size = window height - 2000, grid spacing =
// size / 19), the panel to its right with a row of tool buttons, the list grid over half
// the panel's height, the one-line title pane and the comment and trace pane below.

#include <cstdint>

namespace orv {

struct TwipsRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

struct MainWindowLayout {
  std::int32_t board_size_twips = 0;
  std::int32_t board_cell_twips = 0;
  TwipsRect board;       // (0, 0) to (cell + size, cell + size)
  TwipsRect Frame_set;   // the panel, in the window
  // The rest lie in the panel.
  TwipsRect tool_row;    // the tool buttons
  TwipsRect Mg;
  TwipsRect Text_NOW;
  TwipsRect Text_debug;
  std::int32_t Mg_column0_width = 600;
  std::int32_t Mg_column1_width = 0;
};

inline constexpr std::int32_t kToolRowTop = 100;
inline constexpr std::int32_t kToolRowHeight = 420;
inline constexpr std::int32_t kTitlePaneHeight = 360;

// Every value is a whole number of twips; divisions round to the nearest integer, an
// exact half going to the even one.
MainWindowLayout main_window_layout(std::int32_t window_width_twips,
                                    std::int32_t window_height_twips);

}  // namespace orv
