/*
 * Loads the centre-pattern design table from its library file in the program folder, and ensures
 * the runtime tables exist before matching. prepare_centre_patterns loads only while the loaded
 * flag is 0, and builds the runtime only while its ready flag is 0.
 */
#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "engine/pattern_library_files.h"

namespace orv {

CentrePatternState& centre_pattern_state() {
  static CentrePatternState state;
  return state;
}

void load_pattern_library() {
  LongAction busy("模式库 / pattern library");
  CentrePatternState& st = centre_pattern_state();
  st.pattern_design_loaded = 0;
  const auto file = program_path(kCentrePatternLibrary);
  // A missing library returns with the loaded flag at 0, so the next prepare_centre_patterns tries
  // again.
  if (!pattern_library_present(file)) return;
  // Every record is marked unused first, so a record absent from this load keeps no used mark from
  // an earlier one.
  for (PatternRecord& record : st.design_patterns) record.used = 0;
  std::int16_t last_number = 0;
  const bool read = read_pattern_rows(file, "mod", [&](const db::Recordset& row) {
    const std::int16_t ii = read_pattern_row_number(row);
    read_centre_pattern_row(row, st.design_patterns[ii]);
    last_number = ii;
  });
  if (!read) {
    st.pattern_design_count = 0;
    return;
  }
  // The count is the number of the last row read, not how many rows there were.
  st.pattern_design_count = last_number;
  st.pattern_design_loaded = -1;
}

void prepare_centre_patterns() {
  if (centre_pattern_state().pattern_design_loaded == 0) load_pattern_library();
  if (engine_state().pattern_runtime_ready == 0) build_pattern_runtime();
}

}  // namespace orv
