#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "engine/candidate_tables.h"
#include "engine/pattern_library_files.h"
#include "engine/side_patterns.h"

namespace orv {

SidePatternState& side_pattern_state() {
  static SidePatternState state;
  return state;
}

void load_side_pattern_library() {
  LongAction busy("边模式库 / side-pattern library");
  SidePatternState& st = side_pattern_state();
  st.side_pattern_design_loaded = 0;
  const auto file = program_path(kSidePatternLibrary);
  if (!pattern_library_present(file)) return;
  for (SidePatternRecord& record : st.design_side_patterns) record.used = 0;
  std::int16_t last_number = 0;
  const bool read = read_pattern_rows(file, "BMOD", [&](const db::Recordset& row) {
    const std::int16_t ii = read_pattern_row_number(row);
    read_side_pattern_row(row, st.design_side_patterns[ii]);
    last_number = ii;
  });
  if (!read) {
    st.side_pattern_design_count = 0;
    return;
  }
  st.side_pattern_design_count = last_number;
  st.side_pattern_design_loaded = -1;
}

void prepare_side_patterns() {
  if (side_pattern_state().side_pattern_design_loaded == 0) load_side_pattern_library();
  if (engine_state().side_pattern_runtime_ready == 0) build_side_pattern_runtime();
}

PointXY edge_strip_point(int side, int position, int line) {
  auto p = [](int x, int y) { return PointXY{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; };
  switch (side) {
    case 1:
      return p(position, line);
    case 2:
      return p(line, position);
    case 3:
      return p(position, 20 - line);
    case 4:
      return p(20 - line, 20 - position);
    default:
      return p(0, 0);
  }
}

}  // namespace orv
