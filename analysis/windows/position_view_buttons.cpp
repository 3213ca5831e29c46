// The working buttons of the empty-area, eye, recommender and influence designer windows:
// each reads what it needs of its window and calls the display of analysis/position.

#include <QRadioButton>
#include <array>
#include <utility>

#include "analysis/position/empty_area_display.h"
#include "analysis/position/recommender_view.h"
#include "analysis/position/side_influence_display.h"
#include "analysis/windows/analysis_board_window.h"
#include "analysis/windows/window_actions.h"
#include "game/main_window_state.h"

namespace orv {

// Both buttons sit in Frame_kdzyd and differ only in the EmptyFreedom they pass; each click reads
// the window's slot at the moment it runs.
void add_empty_area_actions(AnalysisBoardWindow& w) {
  const std::array<std::pair<const char*, EmptyFreedom>, 2> buttons = {{
      {"全部空点自由度1", EmptyFreedom::freedom1},
      {"全部空点自由度4", EmptyFreedom::freedom4},
  }};
  for (const auto& [caption, freedom] : buttons)
    w.on_click(caption, "Frame_kdzyd", [&w, freedom] { label_empty_point_freedom(w, w.window_slot(), freedom); });
}

void add_empty_region_actions(AnalysisBoardWindow& w) {
  w.on_click("显示空串", "Frame_kc", [&w] { show_empty_regions(w, w.window_slot()); });
}

void add_recommender_actions(AnalysisBoardWindow& w) {
  w.on_click("显示全部推荐点", "Frame_tjq", [&w] {
    const auto* sides = w.findChild<QRadioButton*>("Option_tjq_bds");
    const MainWindowState& main = main_window_state();
    // The point passed is the last human move from the main window state, not this window's own
    // current point; an unchecked side option means corner joseki.
    show_recommendations(w, w.window_slot(),
                         sides->isChecked() ? Recommender::sides : Recommender::corner_joseki,
                         PointXY{main.last_human_x, main.last_human_y});
  });
}

void add_influence_designer_actions(AnalysisBoardWindow& w) {
  using Display = void (*)(DrawingSurface&, std::int16_t);
  // All three displays share one signature, so a single loop connects them, with the window itself
  // passed as the drawing surface.
  const std::array<std::pair<const char*, Display>, 3> buttons = {{
      {"显示棋势", show_side_influence},
      {"显示点位", show_side_stretches},
      {"显示点类", show_side_point_classes},
  }};
  for (const auto& [caption, display] : buttons)
    w.on_click(caption, "Frame_sds", [&w, display] { display(w, w.window_slot()); });
}

}  // namespace orv
