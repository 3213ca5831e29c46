#pragma once
// A database file as a writer killed in the middle of a change leaves it: the file half
// changed and its journal (the old pages) beside it.

#include <filesystem>
#include <functional>

#include "common/table_db.h"

namespace orv::test {

// A child process opens `path` for writing, begins a transaction and runs `change` with
// SQLite's page cache so small that the changed pages reach the file (their old contents
// the journal first) before any commit; then it ends at once, committing nothing and
// closing nothing. True when `change` ran and the file was left changed with its journal
// beside it.
bool leave_interrupted_write(const std::filesystem::path& path,
                             const std::function<void(db::Database&)>& change);

}  // namespace orv::test
