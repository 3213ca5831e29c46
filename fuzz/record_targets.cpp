// The readers of records: the SGF import, record databases (.orv), collections (.orf3) and
// lesson catalogues with the course names.

#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "records/collection_database.h"
#include "records/course_catalogue.h"
#include "records/record_database.h"
#include "records/record_tree.h"
#include "records/sgf_import.h"

namespace orv::fuzz {

namespace {

void check_record_tree(const char* what) {
  auto& nodes = record_tree_state().record_tree;
  TreeView view;
  view.low = kFirstRecordNode;
  view.high = kLastRecordNode;
  view.max_children = kMaxRecordChildren;
  view.used = [&nodes](long id) { return !nodes[id].is_free(); };
  // The root (0) and the problem roots (-1..-40) stand at the top.
  view.is_root = [](long id) { return id <= 0; };
  view.parent = [&nodes](long id) { return static_cast<long>(nodes[id].FF); };
  view.child_count = [&nodes](long id) { return static_cast<long>(nodes[id].child_count); };
  view.child = [&nodes](long id, long k) { return static_cast<long>(nodes[id].children[k]); };
  check_tree(view, what);
  const RecordTreeState& state = record_tree_state();
  check(state.problem_count >= 0 && state.problem_count <= kMaxProblems, std::string(what) + ": problem count");
  for (long k = 1; k <= state.problem_count; ++k) {
    const long root = state.problem_roots[k];
    check(root >= kFirstRecordNode && root < 0 && !nodes[root].is_free(),
          std::string(what) + ": problem root " + std::to_string(k));
  }
}

std::size_t record_fingerprint() {
  const RecordTreeState& state = record_tree_state();
  std::size_t sum = static_cast<std::size_t>(state.record_top_node) * 131u + static_cast<std::size_t>(state.problem_count);
  for (long id = kFirstRecordNode; id <= kLastRecordNode; ++id) {
    const RecordNode& n = state.record_tree[id];
    sum = sum * 1000003u + static_cast<std::size_t>(n.FF) * 31u + static_cast<std::size_t>(n.child_count);
    sum = sum * 1000003u + static_cast<std::size_t>(n.ZX) * 37u + static_cast<std::size_t>(n.ZY);
    sum = sum * 1000003u + n.SM.size() + n.ZF.size() * 7u;
  }
  return sum;
}

}  // namespace

// The bytes of an SGF file through the whole import: decoding, parsing and the merge into
// the record tree. An import leaves a consistent tree; a failed one (a text that does not
// parse, or a merge that breaks a limit) shows its message and leaves the tree as it was.
void fuzz_sgf_import(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  SgfImportOptions options;
  const std::uint8_t choice = input.byte();
  options.ui_language = static_cast<std::int16_t>(choice & 1);
  options.corner_switch = 1 + (choice >> 1) % 8;
  const auto file = scratch_path("fuzz.sgf");
  write_input_file(file, {}, input);
  const std::size_t before = record_fingerprint();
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

// A record database: a good load gives a consistent tree, a failed one keeps the former
// tree. Loading the same good file twice gives the same tree.
void fuzz_record_database(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const auto file = scratch_path("fuzz.orv");
  write_input_file(file, record_database_schema(), input);
  const std::size_t before = record_fingerprint();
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
  const std::size_t loaded = record_fingerprint();
  check(load_record_tree(path_text(file)).loaded && record_fingerprint() == loaded,
        "a record file loaded twice gave two trees");
}

// A collection: the names are read or db::DbError is thrown, never anything else, and
// never more than the main window holds; each named record is read or refused the same way.
void fuzz_collection(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const auto file = scratch_path("fuzz.orf3");
  write_input_file(file, collection_database_schema(), input);
  std::vector<std::string> names;
  try {
    names = read_collection_names(file);
  } catch (const db::DbError&) {
    return;
  }
  check(names.size() <= static_cast<std::size_t>(kMaxCollectionEntries), "too many collection names");
  for (long n = 1; n <= static_cast<long>(names.size()) && n <= 3; ++n) {
    try {
      read_collection_record(file, n);
    } catch (const db::DbError&) {
    }
  }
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
