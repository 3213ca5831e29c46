/*
 * Writes one design-tree node as a new row of a design library table, committing it with update.
 */
#include "engine/design_library_rows.h"

namespace orv {

void append_design_row(db::Recordset& table, const StoredDesignRow& stored,
                       const DesignNode& node, bool with_marks_and_codes) {
  table.add_new();
  // II, FF, ZX and ZY come from `stored` unchanged, so FF keeps its stored scrambled form; the
  // node's own FF, ZX and ZY are never written.
  table.set("II", stored.II);
  table.set("FF", stored.FF);
  table.set("ZX", stored.ZX);
  table.set("ZY", stored.ZY);
  table.set("QQ", node.QQ);
  table.set("TS", node.TS);
  table.set("PS", node.PS);
  table.set("JJD", node.JJD);
  table.set("SM", node.SM);
  table.set("SMEN", node.SMEN);
  if (with_marks_and_codes) {
    table.set("ZF", node.ZF);
    table.set("SBM", node.SBM);
    table.set("YYM", node.YYM);
  }
  table.update();
}

}  // namespace orv
