// The string window's display buttons: labels of what the string analysis knows about the
// window's board (analysis/position/string_display.h). The window keeps the analysis in
// step with its board, so the buttons only read and draw.

#include <array>
#include <string>

#include "analysis/position/string_display.h"
#include "analysis/windows/analysis_board_window.h"
#include "analysis/windows/window_actions.h"
#include "board/board_state.h"
#include "board/board_view.h"
#include "common/services.h"

namespace orv {
namespace {

// The string of the current stone after the board is redrawn, or 0 when the current point
// holds none (the message is shown and nothing is drawn).
std::int16_t current_string(AnalysisBoardWindow& w) {
  const std::optional<PointXY> p = w.current_stone();
  if (!p) return 0;
  draw_board(w, w.window_slot());
  return board_state().board_cells[w.window_slot()][p->x][p->y].string;
}

struct RingFrame {
  const char* frame;
  const char* caption;  // the caption without its ring number
  StringPointSet set;
  int first_ring;
};

constexpr std::array<RingFrame, 4> kRingFrames = {{
    {"Frame_cld", "显示串临点", StringPointSet::surrounding, 1},
    {"Frame_cqd", "显示串气点", StringPointSet::liberty, 1},
    {"Frame_cdwd", "显示串敌围点", StringPointSet::enemy, 1},
    // 显示串友点2..4 do nothing; only the frame's "全" button shows the friendly points.
    {"Frame_cyd", "显示串友点", StringPointSet::friendly, 5},
}};

}  // namespace

void add_string_display_actions(AnalysisBoardWindow& w) {
  for (const RingFrame& f : kRingFrames) {
    for (int ring = f.first_ring; ring <= 4; ++ring)
      w.on_click((f.caption + std::to_string(ring)).c_str(), f.frame, [&w, f, ring] {
        if (const std::int16_t s = current_string(w)) label_string_ring(w, w.window_slot(), s, f.set, ring);
      });
    w.on_click((std::string(f.caption) + "全").c_str(), f.frame, [&w, f] {
      if (const std::int16_t s = current_string(w)) label_all_string_rings(w, w.window_slot(), s, f.set);
    });
  }
  w.on_click("气点位置", nullptr, [&w] {
    const std::int16_t s = current_string(w);
    if (s == 0) return;
    label_liberty_kinds(w, w.window_slot(), s);
    show_message(std::string(kLibertyKindLegend));
  });
  for (int k = 1; k <= 4; ++k)
    w.on_click(("串自由度" + std::to_string(k)).c_str(), nullptr,
               [&w, k] { label_string_freedom(w, w.window_slot(), k); });
  const std::array<std::pair<const char*, PointValue>, 3> whole_board = {{
      {"显示棋子", PointValue::colour},
      {"显示串号", PointValue::string_number},
      {"显示串气", PointValue::liberties},
  }};
  for (const auto& [caption, value] : whole_board)
    w.on_click(caption, nullptr, [&w, value] { label_every_point(w, w.window_slot(), value); });
}

}  // namespace orv
