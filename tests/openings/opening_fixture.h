#pragma once
// Opening libraries made in code: trees in memory, raw BUJU and bjnm tables written row by
// row (to build files the program's own save never writes), and large trees for the
// benchmarks.

#include <cstdint>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "libraries/openings/opening_library.h"

namespace orv::test {

// Empties the list and the tree (every node free, nothing loaded) and leaves the root used.
inline void reset_opening_library() {
  OpeningLibrary& lib = opening_library();
  for (OpeningName& entry : lib.opening_names) entry = OpeningName{};
  lib.opening_name_count = 0;
  lib.opening_file_name.clear();
  for (OpeningNode& node : lib.opening_nodes) {
    node.FF = -1;
    node.child_count = 0;
  }
  lib.opening_nodes[0].FF = -2;
  lib.opening_nodes[0].SM.clear();
  lib.opening_nodes[0].SMEN.clear();
  lib.opening_top_id = 0;
  lib.opening_loaded = 0;
  lib.opening_loaded_from.clear();
  lib.opening_busy = 0;
}

// A used node appended to its parent's children.
inline OpeningNode& add_opening_node(std::int32_t id, std::int32_t parent, std::int16_t x,
                                     std::int16_t y, const std::string& sm = "",
                                     const std::string& smen = "") {
  auto& nodes = opening_library().opening_nodes;
  OpeningNode& node = nodes[id];
  node.FF = parent;
  node.ZX = x;
  node.ZY = y;
  node.child_count = 0;
  node.SM = sm;
  node.SMEN = smen;
  OpeningNode& up = nodes[parent];
  up.children[up.child_count + 1] = id;
  ++up.child_count;
  return node;
}

// Marks the tree as loaded from data/<file_name> and chosen in the designer, as a
// completed load of that file would leave it.
inline void mark_opening_loaded(const std::string& file_name, std::int32_t top_id) {
  OpeningLibrary& lib = opening_library();
  lib.opening_file_name = file_name;
  lib.opening_loaded_from = file_name;
  lib.opening_loaded = -1;
  lib.opening_top_id = top_id;
}

struct RawOpeningRow {
  std::int64_t II;
  std::int64_t FF;
  std::int64_t ZX;
  std::int64_t ZY;
  std::string SM = "";
  std::string SMEN = "";
};

// A sub-library file holding exactly these rows, stored as given (no scrambling).
inline void write_raw_opening_library(const std::string& file_name,
                                      const std::vector<RawOpeningRow>& rows) {
  db::Database database =
      db::Database::create(program_path("data/" + file_name), opening_library_schema());
  db::Recordset table = database.table("BUJU");
  database.begin();
  for (const RawOpeningRow& r : rows) {
    table.add_new();
    table.set("II", r.II);
    table.set("FF", r.FF);
    table.set("ZX", r.ZX);
    table.set("ZY", r.ZY);
    table.set("SM", r.SM);
    table.set("SMEN", r.SMEN);
    table.update();
  }
  database.commit();
}

// The list file with one row per given II; NAME "lib" & II, titles and points from II.
inline void write_opening_names(const std::vector<std::int64_t>& ii_values) {
  db::Database database =
      db::Database::create(program_path(kOpeningNamesFile), opening_names_schema());
  db::Recordset table = database.table("bjnm");
  for (const std::int64_t ii : ii_values) {
    table.add_new();
    table.set("II", ii);
    table.set("NAME", "lib" + std::to_string(ii));
    table.set("NAMEY", "y" + std::to_string(ii));
    table.set("SM", "布局" + std::to_string(ii));
    table.set("SMEN", "Opening " + std::to_string(ii));
    table.set("DSSX", 16);
    table.set("DSSY", ii);
    table.set("DS3X", 4);
    table.set("DS3Y", 17);
    table.update();
  }
}

// The list of 19 rows with II 0..18: entries 1..19 are lib0..lib18, entry 0 repeats lib18.
inline void write_nineteen_opening_names() {
  std::vector<std::int64_t> ii;
  for (int i = 0; i <= 18; ++i) ii.push_back(i);
  write_opening_names(ii);
}

// A tree of ids 0..nodes-1: node k hangs under node (k - 1) / 25, so every node but the
// last ones has 25 children, with distinct moves among siblings and a comment of its own.
inline void large_opening_tree(std::int32_t nodes) {
  reset_opening_library();
  for (std::int32_t id = 1; id < nodes; ++id) {
    const std::int32_t parent = (id - 1) / 25;
    const std::int32_t place = (id - 1) % 25;
    add_opening_node(id, parent, static_cast<std::int16_t>(3 + place % 5 * 3),
                     static_cast<std::int16_t>(3 + place / 5 * 3), "变化" + std::to_string(id),
                     "line " + std::to_string(id));
  }
}

}  // namespace orv::test
