#pragma once
// Appending one design-tree node as a row of a design library's table JDS: the half-game
// library (data/BANJUK.orv2) and the corner-joseki library (data/JDSK.orv2) store the same
// columns, the corner-joseki one with the marks and the two codes besides.

#include <cstdint>

#include "common/table_db.h"
#include "engine/design_tree.h"

namespace orv {

struct StoredDesignRow {
  std::int32_t II;
  std::int32_t FF;  // as stored (scrambled)
  std::int16_t ZX;  // as stored
  std::int16_t ZY;
};

// Appends II, FF, ZX, ZY as given, the node's QQ, TS, PS, JJD, SM and SMEN and, with
// with_marks_and_codes, its ZF, SBM and YYM.
void append_design_row(db::Recordset& table, const StoredDesignRow& stored,
                       const DesignNode& node, bool with_marks_and_codes);

}  // namespace orv
