#pragma once
// Damaging a database file on purpose: one field of one row overwritten with a value the
// program's own writers never store (a hand-edited or corrupted file).

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/table_db.h"

namespace orv::test {

// Row 0 is the first row in storage order.
inline void overwrite_stored_field(const std::filesystem::path& file, const std::string& table,
                                   long row, const std::string& field, std::int64_t value) {
  db::Database database = db::Database::open(file, db::OpenMode::ReadWrite);
  db::Recordset rows = database.table(table);
  rows.move(row);
  rows.edit();
  rows.set(field, value);
  rows.update();
}

}  // namespace orv::test
