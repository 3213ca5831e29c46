#pragma once
// The corner-joseki design tree and library files made in code for the tests and
// benchmarks: a blank tree, nodes added by hand, raw JDS tables written row by row (to
// build files the program's own save never writes), and a generated library.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "engine/design_tree.h"
#include "engine/storage_scramble.h"
#include "libraries/joseki/joseki_design_library.h"

namespace orv::test {

// Every node free and blank, every code free, the root alone, nothing loaded or unsaved.
inline void reset_joseki_library() {
  JosekiDesignTree& tree = joseki_design_tree();
  for (DesignNode& node : tree.joseki_design_nodes) node = DesignNode{};
  for (std::int16_t& code : tree.joseki_code_in_use) code = 0;
  tree.joseki_design_nodes[0].FF = kRootParent;
  tree.joseki_design_top_id = 0;
  tree.joseki_design_loaded = 0;
  tree.joseki_design_busy = 0;
  tree.joseki_first_free_hint = 1;
  joseki_library_state() = JosekiLibraryState{};
  joseki_library_settings() = JosekiLibrarySettings{};
}

inline DesignNode& joseki_node(std::int32_t id) { return joseki_design_tree().joseki_design_nodes[id]; }

// A used node appended to its parent's children, carrying its id as its code (taken).
inline DesignNode& add_joseki_node(std::int32_t id, std::int32_t parent, std::int16_t x,
                                   std::int16_t y) {
  JosekiDesignTree& tree = joseki_design_tree();
  DesignNode& node = joseki_node(id);
  node = DesignNode{};
  node.FF = parent;
  node.ZX = x;
  node.ZY = y;
  node.SBM = id;
  tree.joseki_code_in_use[id] = -1;
  DesignNode& up = joseki_node(parent);
  up.children[++up.child_count] = id;
  if (id > tree.joseki_design_top_id) tree.joseki_design_top_id = id;
  return node;
}

inline std::vector<std::int32_t> joseki_children(std::int32_t id) {
  std::vector<std::int32_t> out;
  for (long k = 1; k <= joseki_node(id).child_count; ++k) out.push_back(joseki_node(id).children[k]);
  return out;
}

// One row of table JDS, its parent and move given plainly.
struct JosekiRowSpec {
  std::int64_t II;
  std::int64_t FF;
  std::int64_t ZX = 4;
  std::int64_t ZY = 4;
  std::int64_t QQ = 0;
  std::int64_t TS = 0;
  std::int64_t PS = 0;
  std::int64_t JJD = 3;
  std::int64_t SBM = 0;
  std::int64_t YYM = 0;
  std::string SM = "";
  std::string SMEN = "";
  std::string ZF = "";
};

// data/JDSK.orv2 holding exactly these rows, scrambled as the save scrambles them.
inline void write_joseki_rows(const std::vector<JosekiRowSpec>& rows) {
  const IdScramble& scramble = storage_scramble_settings().joseki_library;
  std::error_code ec;
  std::filesystem::remove(program_path(kJosekiDesignFile), ec);
  db::Database database =
      db::Database::create(program_path(kJosekiDesignFile), joseki_design_schema());
  db::Recordset table = database.table("JDS");
  database.begin();
  for (const JosekiRowSpec& r : rows) {
    const auto id = static_cast<std::int32_t>(r.II);
    table.add_new();
    table.set("II", r.II);
    table.set("FF", scramble.stored_parent(id, static_cast<std::int32_t>(r.FF)));
    table.set("ZX", scramble.stored_zx(static_cast<std::int16_t>(r.ZX)));
    table.set("ZY", scramble.stored_zy(static_cast<std::int16_t>(r.ZY)));
    table.set("QQ", r.QQ);
    table.set("TS", r.TS);
    table.set("PS", r.PS);
    table.set("JJD", r.JJD);
    table.set("SM", r.SM);
    table.set("SMEN", r.SMEN);
    table.set("ZF", r.ZF);
    table.set("SBM", r.SBM);
    table.set("YYM", r.YYM);
    table.update();
  }
  database.commit();
}

// The root and the nodes first_id..first_id+count-1: node k (counting from 1) hangs under
// the root for k <= 5, else under node first_id + (k - 1) / 5 - 1, so each parent has up to
// five children with distinct moves; every fifteenth node is a pass. Every attribute, both
// comments, marks and a reference are set somewhere; a node with TS 3 has PS 1, and so
// has every thirteenth node whatever its TS.
inline void generate_joseki_tree(std::int32_t first_id, std::int32_t count) {
  reset_joseki_library();
  for (std::int32_t k = 1; k <= count; ++k) {
    const std::int32_t id = first_id + k - 1;
    const std::int32_t parent = k <= 5 ? 0 : first_id + (k - 1) / 5 - 1;
    const bool pass = k % 15 == 0;
    DesignNode& n = add_joseki_node(id, parent, pass ? 0 : static_cast<std::int16_t>(3 + k % 5 * 3),
                                    pass ? 0 : static_cast<std::int16_t>(1 + k % 19));
    n.QQ = static_cast<std::int16_t>(k % 3);
    n.TS = static_cast<std::int16_t>(k % 5);
    n.PS = static_cast<std::int16_t>(n.TS == 3 || k % 13 == 0);  // saved with TS 3
    n.JJD = static_cast<std::int16_t>(1 + k % 5);
    n.SM = "定式" + std::to_string(k);
    if (k % 2 == 0) n.SMEN = "line " + std::to_string(k);
    if (k % 7 == 0) n.ZF = "0404A:1616B:";
    if (k % 11 == 0) n.YYM = first_id;
  }
}

}  // namespace orv::test
