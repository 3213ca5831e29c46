#pragma once
// Reading and writing a whole runtime library file (the tables of runtime_format.h).
//
// The reader checks everything it takes from the file before it uses it as an index or a
// length: key numbers, member positions and run ends, record ids (also those of children
// and key runs, which must name records of the file), moves, points, child counts and
// the number of JDS rows. Empty DH, TBIH, TBIB and JDS tables are a valid (small)
// library; only a missing XX row is an error.

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "engine/runtime_library.h"

namespace orv {

// The file breaks the format.
class RuntimeFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file needs more keys per colour or more records per key than the library holds;
// the loader names the capacity in its failure message.
class RuntimeCapacityError : public RuntimeFileError {
 public:
  using RuntimeFileError::RuntimeFileError;
};

// Called at JDS rows 1, 101, 201, ... with the row number and the number of JDS rows.
using RuntimeReadProgress = std::function<void(std::int32_t row, std::int32_t rows)>;

// Reads the format's file of the program folder. Throws RuntimeFileError (or
// RuntimeCapacityError, RuntimeTextError, db::DbError) on any fault.
RuntimeTables read_runtime_file(const RuntimeFormat& format, const RuntimeReadProgress& progress);

// Writes the tables as the format's file of the program folder, from its empty template,
// all or nothing (the file keeps its old content when the write fails). DH gets every
// position that holds a record id, TBIH and TBIB the keys 1..key_counts, JDS every record
// in increasing id with its QPXY over the format's area.
void write_runtime_file(const RuntimeFormat& format, const RuntimeTables& tables);

}  // namespace orv
