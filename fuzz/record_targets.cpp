// The readers of records: the SGF import, record databases (.orv), collections (.orf3) and
// lesson catalogues with the course names.

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/tree_checks.h"
#include "records/collection_database.h"
#include "records/course_catalogue.h"
#include "records/record_database.h"
#include "records/record_tree.h"
#include "records/sgf_import.h"

namespace orv::fuzz {

// The bytes of an SGF file through the whole import: decoding, parsing and the merge into
// the record tree. An import leaves a consistent tree; a failed one (a text that does not
// parse, or a merge that breaks a limit) shows its message and leaves the tree as it was.
void fuzz_sgf_import(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const SgfImportOptions options = import_options(input.byte());
  const auto file = scratch_path("fuzz.sgf");
  write_input_file(file, {}, input);
  const std::uint64_t before = record_fingerprint();
  record_messages();
  const SgfImportResult result = import_sgf_file(path_text(file), options);
  switch (result.status) {
    case SgfImportStatus::imported:
      check(messages_shown().empty(), "a good import showed a message");
      check_record_tree("imported tree");
      break;
    case SgfImportStatus::parse_failed:
    case SgfImportStatus::merge_failed:
      check(messages_shown().size() == 1, "a failed import without its message");
      check(record_fingerprint() == before, "a failed import changed the tree");
      break;
    case SgfImportStatus::busy:
      check(false, "an import found another one running");
  }
}

// A record database: a good load gives a consistent tree whose every move is on the board
// or the pass, a failed one keeps the former tree. Loading the same good file twice gives
// the same tree.
void fuzz_record_database(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const auto file = scratch_path("fuzz.orv");
  write_input_file(file, record_database_schema(), input);
  const std::uint64_t before = record_fingerprint();
  record_messages();
  const RecordLoadResult result = load_record_tree(path_text(file));
  if (!result.loaded) {
    check(!result.error.empty(), "a failed record load without a reason");
    check(messages_shown().size() == (result.reported ? 1u : 0u), "record load messages");
    check(record_fingerprint() == before, "a failed record load changed the tree");
    return;
  }
  check(messages_shown().empty(), "a good record load showed a message");
  check_record_tree("record tree");
  // The study view and the editor play every move of a line on the board.
  const RecordTreeState& tree = record_tree_state();
  for (long id = 1; id <= tree.record_top_node; ++id)
    if (!tree.record_tree[id].is_free())
      check(on_board_or_pass(tree.record_tree[id].ZX, tree.record_tree[id].ZY),
            "record move of node " + std::to_string(id) + " off the board");
  const std::uint64_t loaded = record_fingerprint();
  check(load_record_tree(path_text(file)).loaded && record_fingerprint() == loaded,
        "a record file loaded twice gave two trees");
  // Written back by the record editor's writer, the tree reads back the same.
  const auto again = scratch_path("fuzz_again.orv");
  write_record_database(path_text(again), static_cast<std::int16_t>(loaded & 0x7fff));
  check(load_record_tree(path_text(again)).loaded && record_fingerprint() == loaded,
        "a record tree written back read as another tree");
}

namespace {

// A collection's rows as SQLite itself gives them, FN and SGF in storage order (a NULL as
// nothing); nothing when the file holds no such table or fields.
std::optional<std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>> raw_collection_rows(
    const std::filesystem::path& path) {
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(handle);
    return std::nullopt;
  }
  sqlite3_stmt* statement = nullptr;
  std::optional<std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>> rows;
  if (sqlite3_prepare_v2(handle, "SELECT FN, SGF FROM QP ORDER BY rowid", -1, &statement, nullptr) == SQLITE_OK) {
    rows.emplace();
    const auto column = [statement](int k) -> std::optional<std::string> {
      if (sqlite3_column_type(statement, k) == SQLITE_NULL) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, k));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, k)));
    };
    while (sqlite3_step(statement) == SQLITE_ROW) rows->emplace_back(column(0), column(1));
  }
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return rows;
}

}  // namespace

// A collection: the names are read or db::DbError is thrown, never anything else, and
// never more than the main window holds; each named record is read or refused the same way,
// and a number past the last row is refused. A collection whose rows the target wrote
// itself is read as SQLite holds it: every name and text byte for byte, and a row without
// a name or text refused.
void fuzz_collection(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const bool own_rows = size > 0 && (data[0] & 1) != 0;
  const auto file = scratch_path("fuzz.orf3");
  write_input_file(file, collection_database_schema(), input);
  const auto raw = own_rows ? raw_collection_rows(file) : std::nullopt;
  std::vector<std::string> names;
  try {
    names = read_collection_names(file);
  } catch (const db::DbError&) {
    if (raw)
      check(std::any_of(raw->begin(), raw->end(), [](const auto& row) { return !row.first; }),
            "a collection refused though every row has a name");
    return;
  }
  check(names.size() <= static_cast<std::size_t>(kMaxCollectionEntries), "too many collection names");
  check(read_collection_names(file) == names, "a collection read twice gave other names");
  if (raw) {
    check(raw->size() == names.size(), "collection names lost or added");
    for (std::size_t k = 0; k < names.size(); ++k)
      check((*raw)[k].first == names[k], "collection name " + std::to_string(k + 1) + " read wrong");
  }
  for (long n = 1; n <= static_cast<long>(names.size()) && n <= 3; ++n) {
    std::optional<std::string> text;
    try {
      text = read_collection_record(file, n);
    } catch (const db::DbError&) {
    }
    if (raw) check(text == (*raw)[static_cast<std::size_t>(n - 1)].second, "collection record " + std::to_string(n) + " read wrong");
  }
  bool refused = false;
  try {
    read_collection_record(file, static_cast<long>(names.size()) + 1);
  } catch (const db::DbError&) {
    refused = true;
  }
  check(refused, "a collection gave a record past its last row");
}

// A lesson catalogue and the course names: a good catalogue fills at most 500 lessons and
// shows nothing; a bad one shows one message and leaves no lessons. The course names load
// silently.
void fuzz_catalogue(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const bool names = (input.byte() & 1) != 0;
  CourseLists& lists = course_lists();
  if (names) {
    write_input_file(program_path(kCourseNamesFile), course_name_schema(), input);
    record_messages();
    load_course_names();
    check(messages_shown().empty(), "the course names showed a message");
    check(lists.course_name_count >= 0 && lists.course_name_count <= kMaxCourses, "course name count");
    return;
  }
  const auto file = scratch_path("fuzz_dir.orv2");
  write_input_file(file, lesson_catalogue_schema(), input);
  record_messages();
  load_course_catalogue(path_text(file));
  if (messages_shown().empty()) {
    check(lists.lesson_count >= 0 && lists.lesson_count <= kMaxLessons, "lesson count");
  } else {
    check(messages_shown().size() == 1, "a bad catalogue showed several messages");
    check(lists.lesson_count == 0, "a bad catalogue left lessons");
  }
}

}  // namespace orv::fuzz
