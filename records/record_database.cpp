#include "records/record_database.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "board/file_helpers.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "records/record_tree.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

// Highest II a file may hold: node numbers are 16-bit.
constexpr long kLastStoredNode = 32767;
constexpr std::int16_t kMaxSetupCount = 1000;
constexpr std::int16_t kMaxCoordinate = 20;
// Keys are drawn from 1..30001: positive, so never the plain-file marker -2.
constexpr std::int16_t kKeyRange = 30000;

bool on_board_move(std::int16_t x, std::int16_t y) { return x >= 1 && x <= 19 && y >= 1 && y <= 19; }

std::int16_t scramble(std::int16_t value, std::int16_t key) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value) ^
                                   static_cast<std::uint16_t>(key));
}

class BadRecordFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a load builds before it replaces the tree in memory.
struct LoadedTree {
  RecordNodeTable nodes;
  std::int16_t top = 0;
  std::int16_t problem_count = 0;
  BoundedArray<std::int16_t, 1, kMaxProblems> problem_roots{};
};

void check_range(long value, long lo, long hi, const char* field, long node) {
  if (value < lo || value > hi)
    throw BadRecordFile("record file: " + std::string(field) + " = " + std::to_string(value) +
                        " of node " + std::to_string(node) + " lies outside " +
                        std::to_string(lo) + ".." + std::to_string(hi));
}

// Reads the rows in storage order, each placed by its II (a later row of the same II
// replaces an earlier one). FF, ZX and ZY are kept as stored; `rows` marks the nodes read.
std::int16_t read_rows(db::Recordset& rs, LoadedTree& t, std::vector<bool>& rows) {
  std::int16_t key = 0;
  bool key_found = false;
  for (rs.move_first(); !rs.eof(); rs.move_next()) {
    const std::int16_t i = rs.int16("II");
    check_range(i, kFirstRecordNode, kLastStoredNode, "II", i);
    RecordNode& n = t.nodes[i];
    n.FF = rs.int16("FF");
    n.ZX = rs.int16("ZX");
    n.ZY = rs.int16("ZY");
    n.SM = rs.text("SM");
    n.SMEN = rs.text("SMEN");
    n.XS = rs.int16("XS");
    n.ZF = rs.text("ZF");
    n.BZ = rs.int16("BZ");
    if (i == 0 && !key_found) {
      key = n.FF;
      key_found = true;
    }
    rows[static_cast<std::size_t>(i - kFirstRecordNode)] = true;
    if (i > t.top) t.top = i;
  }
  return key;
}

void decode_and_check(LoadedTree& t, const std::vector<bool>& rows, std::int16_t key) {
  for (long i = kFirstRecordNode; i <= kLastStoredNode; ++i) {
    if (!rows[static_cast<std::size_t>(i - kFirstRecordNode)]) continue;
    RecordNode& n = t.nodes[i];
    if (i > 0 && key != kPlainFileKey) {
      n.FF = scramble(n.FF, key);
      n.ZX = scramble(n.ZX, key);
      n.ZY = scramble(n.ZY, key);
    }
    if (i != 0) check_range(n.FF, kFirstRecordNode, kLastStoredNode, "FF", i);
    check_range(n.ZX, 0, kMaxCoordinate, "ZX", i);
    check_range(n.ZY, 0, kMaxCoordinate, "ZY", i);
    check_range(n.BZ, 0, kMaxSetupCount, "BZ", i);
    // A move on the ring around the board (0 or 20 in either coordinate) is read as the
    // pass, as the SGF import reads "tt" and the design libraries read their moves:
    // whatever plays or shows a node's move takes it as a point of the board.
    if (!on_board_move(n.ZX, n.ZY)) n.ZX = n.ZY = 0;
    n.child_count = 0;
  }
  // Whatever the root row held (the key), the root is in use.
  t.nodes[0].FF = kRecordRootParent;
}

// Rebuilds the child lists in ascending node number. Returns false for a node whose
// parent is not in the file.
bool link_children(LoadedTree& t) {
  for (long i = 1; i <= kLastStoredNode; ++i) {
    const RecordNode& n = t.nodes[i];
    if (n.is_free()) continue;
    RecordNode& p = t.nodes[n.FF];
    if (p.is_free()) return false;
    check_range(p.child_count + 1, 0, kMaxRecordChildren, "child count", n.FF);
    ++p.child_count;
    p.children[p.child_count] = static_cast<std::int16_t>(i);
  }
  return true;
}

// Every node of 1 and above must hang, through its parents, from the root or a problem
// root; a cycle of parents would send any walk up the tree round for ever.
void check_reachable(const LoadedTree& t) {
  std::vector<bool> reached(static_cast<std::size_t>(kLastStoredNode + 1), false);
  std::vector<std::int16_t> pending;
  for (long r = kFirstRecordNode; r <= 0; ++r)
    if (!t.nodes[r].is_free()) pending.push_back(static_cast<std::int16_t>(r));
  while (!pending.empty()) {
    const RecordNode& n = t.nodes[pending.back()];
    pending.pop_back();
    for (long c = 1; c <= n.child_count; ++c) {
      const std::int16_t child = n.children[c];
      if (child < 1 || reached[static_cast<std::size_t>(child)]) continue;
      reached[static_cast<std::size_t>(child)] = true;
      pending.push_back(child);
    }
  }
  for (long i = 1; i <= kLastStoredNode; ++i)
    if (!t.nodes[i].is_free() && !reached[static_cast<std::size_t>(i)])
      throw BadRecordFile("record file: node " + std::to_string(i) +
                          " does not hang from the root or a problem");
}

void list_problems(LoadedTree& t) {
  t.problem_count = 0;
  for (long k = 1; k <= kMaxProblems; ++k) {
    const RecordNode& root = t.nodes[-k];
    if (root.FF == 0 && root.child_count > 0)
      t.problem_roots[++t.problem_count] = static_cast<std::int16_t>(-k);
  }
}

RecordLoadResult refuse(const std::string& error, bool report) {
  if (report) show_message(kRecordMissingMessage);
  RecordLoadResult r;
  r.error = error;
  r.reported = report;
  return r;
}

FileDialogRequest record_dialog(const char* title, const std::string& file_name) {
  FileDialogRequest request;
  request.title = title;
  request.filter = kRecordFilter;
  request.default_extension = kRecordExtension;
  request.file_name = file_name;
  return request;
}

}  // namespace

const db::DatabaseSchema& record_database_schema() {
  using db::FieldType;
  static const db::DatabaseSchema schema{{{kRecordTable,
                                           {{"II", FieldType::Int16},
                                            {"FF", FieldType::Int16},
                                            {"ZX", FieldType::Int16},
                                            {"ZY", FieldType::Int16},
                                            {"SM", FieldType::Memo},
                                            {"SMEN", FieldType::Memo},
                                            {"XS", FieldType::Int16},
                                            {"ZF", FieldType::Memo},
                                            {"BZ", FieldType::Int16}}}}};
  return schema;
}

RecordLoadResult load_record_tree(const std::string& path) {
  if (!file_exists(path)) return refuse(kRecordMissingMessage + std::string(": ") + path, true);

  auto tree = std::make_unique<LoadedTree>();
  try {
    std::vector<bool> rows(static_cast<std::size_t>(kLastStoredNode - kFirstRecordNode + 1), false);
    std::int16_t key = 0;
    {
      db::Database database = db::Database::open(text_path(path), db::OpenMode::ReadOnly);
      db::Recordset rs = database.table(kRecordTable);
      key = read_rows(rs, *tree, rows);
    }
    decode_and_check(*tree, rows, key);
    if (!link_children(*tree))
      return refuse(kRecordMissingMessage + std::string(": a node's parent is missing in ") + path,
                    true);
    check_reachable(*tree);
  } catch (const std::exception& e) {
    return refuse(e.what(), false);
  }
  list_problems(*tree);

  RecordTreeState& s = record_tree_state();
  s.record_tree = std::move(tree->nodes);
  s.record_top_node = tree->top;
  s.problem_count = tree->problem_count;
  s.problem_roots = tree->problem_roots;
  s.problem_timer_interval = s.problem_count < 2 ? 0 : kProblemTimerInterval;
  s.first_free_candidate = 1;

  RecordLoadResult r;
  r.loaded = true;
  r.problem_timer_interval = s.problem_timer_interval;
  return r;
}

void write_record_database(const std::string& path, std::int16_t key,
                           const RecordRowHook& after_row) {
  const RecordTreeState& s = record_tree_state();
  db::write_whole_database(
      text_path(path), program_path(kRecordTemplate), record_database_schema(),
      [&](db::Database& database) {
        db::Recordset rs = database.table(kRecordTable);
        for (long i = kFirstRecordNode; i <= kLastRecordNode; ++i) {
          const RecordNode& n = s.record_tree[i];
          // The root row is written even for a tree without a root yet: it carries the
          // key, without which the other rows could not be read back.
          if (n.is_free() && i != 0) continue;
          const bool scrambled = i > 0;
          rs.add_new();
          rs.set("II", static_cast<std::int64_t>(i));
          rs.set("FF", i == 0 ? key : scrambled ? scramble(n.FF, key) : n.FF);
          rs.set("ZX", scrambled ? scramble(n.ZX, key) : n.ZX);
          rs.set("ZY", scrambled ? scramble(n.ZY, key) : n.ZY);
          rs.set("SM", n.SM);
          rs.set("SMEN", n.SMEN);
          rs.set("XS", n.XS);
          rs.set("ZF", n.ZF);
          rs.set("BZ", n.BZ);
          rs.update();
          if (after_row) after_row(i);
        }
        rs.close();
      });
}

bool is_record_template(const std::string& path) {
  return is_program_file(path, kRecordTemplate);
}

void save_record_button() {
  RecordTreeState& s = record_tree_state();
  const auto chosen =
      services().file_dialogs->save_file(record_dialog(kSaveRecordTitle, s.record_file_path));
  if (!chosen || chosen->empty()) return;
  const std::string& path = *chosen;
  if (is_record_template(path)) return;
  if (file_exists(path)) {
    if (s.record_is_new == -1) {
      show_message(kNewFileNeedsNewName);
      return;
    }
    if (!ask_yes_no(kReplaceRecordQuestion)) return;
  }

  const std::int16_t key = random_int(kKeyRange);
  bool rows_started = false;
  try {
    write_record_database(path, key, [&](long) { rows_started = true; });
  } catch (const std::exception& e) {
    // Nothing of the former file has changed: the rows went to a temporary file.
    show_message(rows_started ? std::string(e.what()) : std::string(kRecordDatabaseError));
    return;
  }
  s.record_file_path = path;
  s.record_is_new = 0;
  show_message(kRecordSavedMessage);
  s.record_unsaved = 0;
}

bool load_record_button() {
  RecordTreeState& s = record_tree_state();
  if (s.record_unsaved == -1 && !ask_yes_no(kLoadUnsavedQuestion)) return false;
  const auto chosen = services().file_dialogs->open_file(record_dialog(kOpenRecordTitle, {}));
  if (!chosen || chosen->empty()) return false;
  if (is_record_template(*chosen)) return false;

  const RecordLoadResult result = load_record_tree(*chosen);
  if (!result.loaded) {
    if (!result.reported) show_message(result.error);
    return false;
  }
  s.record_file_path = *chosen;
  s.current_problem = 1;
  s.record_is_new = 0;
  s.record_unsaved = 0;
  return true;
}

}  // namespace orv
