#pragma once
// The catalogue of the analysis board windows as data: each window's layout name and
// caption, the research-menu item that opens it, whether it keeps a current point, which
// analysis it re-runs after every change of its board, where its framework controls stand
// when they leave their usual places, and the sections of its panel with their rows of
// controls. One window class (analysis_board_window.h) builds every window from its entry.

#include <cstdint>
#include <span>
#include <string_view>

#include "board/windows/panel_sections.h"

namespace orv {

class AnalysisBoardWindow;

// Gives working controls of a window's sections their handlers (AnalysisBoardWindow::on_click).
using SectionActions = void (*)(AnalysisBoardWindow& window);

// The current-point frame Frame_dqzxy: absent, present but read by nothing, or the
// window's current point (the boxes Text_ZX and Text_ZY, written by clicks).
enum class CurrentPointFrame { none, idle, used };

// The analysis a window re-runs on its own board after every change of it.
enum class BoardAnalysis { none, strings, empty_points };

// Where a window's framework controls stand, in twips inside the panel (or inside the
// record frame for 复盘).
struct FrameworkPlaces {
  int panel_top = 0;
  int exchange_left = 2640;  // 继承; 复制 and 粘贴 follow at steps of 600
  int record_left = 120;
  int record_top = 9120;
  int record_width = 4575;
  int review_left = 3720;  // 复盘
  int current_point_top = 720;
  int current_point_height = 855;
  int current_point_label_height = 375;
};

struct BoardWindowEntry {
  const char* name;       // the window's layout name, e.g. "Form_AAB"
  const char* caption;    // its title
  const char* menu_item;  // the research-menu item that opens it; null: nothing opens it
  CurrentPointFrame current_point;
  BoardAnalysis analysis;
  // The window sets the shared board size from its own height when it loads.
  bool board_size_from_height;
  FrameworkPlaces places;
  std::span<const PanelSection> sections;
  // After the set-up, the window loads the corner-joseki runtime library, the side-pattern
  // library and its runtime table, each unless it is loaded already.
  bool loads_recommender_libraries = false;
  // Run in order when the window is made, after its sections are built.
  std::span<const SectionActions> actions = {};
};

// The nineteen windows, in the research menu's order, then the three no item opens.
std::span<const BoardWindowEntry> board_window_catalogue();
// The entry of a layout name; null when there is none.
const BoardWindowEntry* board_window_entry(std::string_view name);

}  // namespace orv
