/*
 * Owns the single side-pattern state, loads the design library file into it, and prepares the
 * runtime on demand. Loading clears the loaded flag first and sets it to -1 only after every row
 * was read. prepare_side_patterns loads before it builds because the build reads the design count.
 * edge_strip_point maps strip coordinates to board points through the board symmetries.
 */
#include "board/symmetry.h"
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
  // A missing file returns with the flag 0 and leaves the old records and count as they were.
  if (!pattern_library_present(file)) return;
  // Every record is marked unused first, so numbers absent from the file stay out of the build.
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
  // The count is the number of the row read last, not the largest number seen.
  st.side_pattern_design_count = last_number;
  st.side_pattern_design_loaded = -1;
}

void prepare_side_patterns() {
  if (side_pattern_state().side_pattern_design_loaded == 0) load_side_pattern_library();
  if (engine_state().side_pattern_runtime_ready == 0) build_side_pattern_runtime();
}

// Each side's strip is the board symmetry that takes row 1 to that side.
PointXY edge_strip_point(int side, int position, int line) {
  static constexpr int kSideSymmetry[] = {0, 1, 2, 4, 6};
  // Any other side gives a default point; index 0 of the table is never used.
  if (side < 1 || side > 4) return PointXY{};
  return symmetric_point(kSideSymmetry[side],
                         PointXY{static_cast<std::int16_t>(position), static_cast<std::int16_t>(line)});
}

}  // namespace orv
