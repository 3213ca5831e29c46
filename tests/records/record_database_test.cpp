/*
 * Tests the record database by writing files, loading them back and comparing the tree dump from
 * record_tree_text with what each case expects. write_rows builds a file row by row through
 * db::Database with values exactly as given, so a test can store numbers the saver never would;
 * query opens the same file through the SQLite library to read stored numbers or to alter the
 * file. Each test starts from the empty tree and flags that SetUp leaves in record_tree_state().
 * The service doubles (random, dialogs, messages) hand out their queued answers as the save and
 * load buttons ask.
 */
#include "records/record_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/program_folder.h"
#include "records/record_tree.h"
#include "tests/records/record_tree_text.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::add_line;
using test::read_file_bytes;
using test::record_tree_text;

// One row as it stands in the file (already scrambled where the file scrambles).
struct Row {
  // Each field is written by write_rows under the column of the same name; the other columns are
  // filled with empty text or 0.
  std::int16_t II = 0;
  std::int16_t FF = 0;
  std::int16_t ZX = 0;
  std::int16_t ZY = 0;
  std::string SM;
  std::int16_t BZ = 0;
};

// Runs SQL on a file and gives back the rows of the first two columns as integers.
std::vector<std::pair<long, long>> query(const fs::path& path, const std::string& sql) {
  // The file is opened apart from db::Database, so the numbers seen are the ones stored, and
  // UPDATE or ALTER statements can change a file between loads; such statements return no rows.
  sqlite3* db = nullptr;
  sqlite3_open(path_text(path).c_str(), &db);
  sqlite3_stmt* st = nullptr;
  std::vector<std::pair<long, long>> out;
  // If the statement fails to prepare, out stays empty; sqlite3_finalize on a null statement does
  // nothing, so the cleanup below serves both paths.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    // With only one selected column, the second of each pair is 0: "SELECT FF ... WHERE II = 0"
    // yields {(key, 0)}.
    while (sqlite3_step(st) == SQLITE_ROW)
      out.emplace_back(sqlite3_column_int64(st, 0),
                       sqlite3_column_count(st) > 1 ? sqlite3_column_int64(st, 1) : 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// Creates the file from record_database_schema() and stores each row in the given order, without
// applying any key, so callers that need scrambled values pass them already combined (see x and
// stored below).
void write_rows(const fs::path& path, const std::vector<Row>& rows) {
  db::Database database = db::Database::create(path, record_database_schema());
  db::Recordset rs = database.table(kRecordTable);
  for (const Row& r : rows) {
    rs.add_new();
    rs.set("II", r.II);
    rs.set("FF", r.FF);
    rs.set("ZX", r.ZX);
    rs.set("ZY", r.ZY);
    rs.set("SM", r.SM);
    rs.set("SMEN", "");
    rs.set("XS", 0);
    rs.set("ZF", "");
    rs.set("BZ", r.BZ);
    // update stores the row opened by add_new; each Row goes through this pair exactly once.
    rs.update();
  }
}

class RecordDatabaseTest : public test::ServicesTest {
 protected:
  // record_tree_state() gives state that outlives a single test, so the tree, the path, the
  // unsaved and new flags, the current problem and the timer are set to known values before every
  // test.
  void SetUp() override {
    ServicesTest::SetUp();
    empty_record_tree();
    RecordTreeState& s = record_tree_state();
    s.record_file_path.clear();
    s.record_unsaved = 0;
    s.record_is_new = 0;
    s.current_problem = 1;
    s.problem_timer_interval = 0;
  }

  // Paths go to the dialogs double and to load_record_tree as text, so tests build them here from
  // the test folder.
  std::string file(const std::string& name) const { return path_text(folder->path() / name); }

  // Three problems with comments, labels, a numbering restart and setup counts.
  static void build_three_problems() {
    // Problem 1 gets two lines that both begin at 16,4; problems 2 and 3 get one line each.
    add_line(1, {{16, 4, "星"}, {4, 16, ""}, {0, 0, "pass"}});
    add_line(1, {{16, 4, ""}, {3, 3, "点三三"}});
    add_line(2, {{10, 10, "天元"}});
    add_line(3, {{17, 3, ""}, {17, 4, ""}});
    RecordTreeState& s = record_tree_state();
    // Index -1 is the root of problem 1 (see problem_roots below), and node 2 receives every extra
    // field, so the round trip covers more than moves.
    s.record_tree[0].FF = kRecordRootParent;
    s.record_tree[-1].SM = "黑先";
    s.record_tree[-1].BZ = 1;
    s.record_tree[2].SMEN = "star point";
    s.record_tree[2].ZF = "0404A:1616△:";
    s.record_tree[2].XS = 1;
    // problem_count and problem_roots must name the same roots that the lines were added under.
    s.problem_count = 3;
    s.problem_roots[1] = -1;
    s.problem_roots[2] = -2;
    s.problem_roots[3] = -3;
  }

  // A loaded record to check that failures keep it.
  std::string load_former_record() {
    // Writes and reloads a one-line record, so the failure tests compare against a tree that came
    // through a real load.
    add_line(1, {{4, 4, "former"}});
    record_tree_state().record_tree[0].FF = kRecordRootParent;
    write_record_database(file("former.orv"), 77);
    empty_record_tree();
    EXPECT_TRUE(load_record_tree(file("former.orv")).loaded);
    return record_tree_text();
  }
};

TEST_F(RecordDatabaseTest, SaveThenLoadGivesTheSameTreeAndScramblesRowsAboveZero) {
  build_three_problems();
  const std::string before = record_tree_text();
  // The save draws its key from this value, so a fixed value gives the same key on every run.
  random.values = {0.25};
  dialogs.answers = {file("three.orv")};
  save_record_button();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kRecordSavedMessage});
  EXPECT_EQ(record_tree_state().record_file_path, file("three.orv"));

  // The key is the root row's FF; FF, ZX and ZY of rows above 0 are stored combined with it.
  const auto key_rows = query(folder->path() / "three.orv", "SELECT FF FROM qipu WHERE II = 0");
  ASSERT_EQ(key_rows.size(), 1u);
  const long key = key_rows[0].first;
  EXPECT_GT(key, 0);
  const auto& tree = record_tree_state().record_tree;
  // Rows above 0 hold the tree's FF xored with the key, both taken as 16 bits. Row 0 holds the key
  // itself, and negative rows hold FF unchanged. With a key of 0x0100, an FF of 1 is stored as
  // 0x0101, that is 257.
  for (const auto& [ii, ff] : query(folder->path() / "three.orv", "SELECT II, FF FROM qipu")) {
    const long expected = ii > 0 ? static_cast<std::int16_t>(static_cast<std::uint16_t>(tree[ii].FF) ^
                                                             static_cast<std::uint16_t>(key))
                          : ii == 0 ? key
                                    : tree[ii].FF;
    EXPECT_EQ(ff, expected) << "II " << ii;
  }
  // A second xor with the same key undoes the first, which gives back the tree's ZX.
  for (const auto& [ii, zx] : query(folder->path() / "three.orv", "SELECT II, ZX FROM qipu WHERE II > 0"))
    EXPECT_EQ(zx ^ key, tree[ii].ZX) << "II " << ii;

  empty_record_tree();
  const RecordLoadResult r = load_record_tree(file("three.orv"));
  EXPECT_TRUE(r.loaded) << r.error;
  EXPECT_EQ(record_tree_text(), before);
  // Three problems give kProblemTimerInterval back. Among the plain cases below, only the file
  // that lists two problems does.
  EXPECT_EQ(r.problem_timer_interval, kProblemTimerInterval);

  // A second save draws another key: other stored numbers, the same tree.
  random.values = {0.75};
  // Without resetting position, the double would read past the single value already drawn instead
  // of starting over at 0.75.
  random.position = 0;
  dialogs.answers = {file("again.orv")};
  save_record_button();
  EXPECT_NE(query(folder->path() / "again.orv", "SELECT FF FROM qipu WHERE II = 0")[0].first, key);
  empty_record_tree();
  ASSERT_TRUE(load_record_tree(file("again.orv")).loaded);
  EXPECT_EQ(record_tree_text(), before);
}

TEST_F(RecordDatabaseTest, ChildrenComeBackInAscendingNodeNumber) {
  // Node 3 took a low number after node 4 was made: after a reload it stands first.
  add_line(1, {{16, 4, ""}});
  add_line(1, {{16, 4, ""}, {4, 4, ""}});
  add_line(1, {{16, 4, ""}, {4, 16, ""}});
  // Freeing node 2 and rebuilding node 1's children with node 3 alone frees the number 2. The next
  // add_line then gives 3,3 that number and places it after node 3.
  free_tree_node(2);
  RecordTreeState& s = record_tree_state();
  s.record_tree[1].child_count = 0;
  append_child(1, 3);
  add_line(1, {{16, 4, ""}, {3, 3, ""}});
  // Before the save, node 2 stands after node 3. The expected dump below lists 2 before 3, so the
  // load orders children by number.
  EXPECT_EQ(s.record_tree[1].children[2], 2);
  write_record_database(file("order.orv"), 5);
  const RecordLoadResult r = load_record_tree(file("order.orv"));
  ASSERT_TRUE(r.loaded) << r.error;
  EXPECT_EQ(record_tree_text(),
            "root top=3 problems=-1 FF=-2 children=0\n"
            "-1\n"
            "  1 16,4\n"
            "    2 3,3\n"
            "    3 4,16\n");
}

TEST_F(RecordDatabaseTest, FilesWithoutKeyAndProblemListing) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    const char* tree;
    std::int32_t timer;
  };
  // Each case writes its rows directly. The names state the rule under test: a root FF of -2, or
  // no row 0 at all, makes every value read as stored.
  const std::vector<Case> cases = {
      {"root FF -2: every row plain",
       {{-1, 0, 0, 0, "", 0}, {0, -2, 0, 0, "", 0}, {1, -1, 16, 4, "a", 0}, {2, 1, 4, 16, "", 0}},
       "root top=2 problems=-1 FF=-2 children=0\n-1\n  1 16,4 SM=\"a\"\n    2 4,16\n", 0},
      {"no root row: key 0",
       {{-1, 0, 0, 0, "", 2}, {1, -1, 16, 4, "", 0}},
       "root top=1 problems=-1 FF=-2 children=0\n-1 BZ=2\n  1 16,4\n", 0},
      {"problems 1 and 3 listed, 2 has no move",
       {{-3, 0, 0, 0, "", 0}, {-2, 0, 0, 0, "empty", 0}, {-1, 0, 0, 0, "", 0}, {0, -2, 0, 0, "", 0},
        {1, -1, 4, 4, "", 0}, {2, -3, 16, 16, "", 0}},
       "root top=2 problems=-1,-3 FF=-2 children=0\n-1\n  1 4,4\n-2 SM=\"empty\"\n-3\n  2 16,16\n",
       kProblemTimerInterval},
      {"problem root hanging elsewhere is not listed",
       {{-2, 1, 0, 0, "", 0}, {-1, 0, 0, 0, "", 0}, {1, -1, 4, 4, "", 0}, {2, -2, 5, 5, "", 0}},
       "root top=2 problems=-1 FF=-2 children=0\n-1\n  1 4,4\n-2\n  2 5,5\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the file first makes each case start from a newly created database and not from the
    // rows of the last case.
    fs::remove(folder->path() / "case.orv");
    write_rows(folder->path() / "case.orv", c.rows);
    empty_record_tree();
    const RecordLoadResult r = load_record_tree(file("case.orv"));
    ASSERT_TRUE(r.loaded) << r.error;
    EXPECT_EQ(record_tree_text(), c.tree);
    EXPECT_EQ(r.problem_timer_interval, c.timer);
    // The interval must match both in the result and in the shared state.
    EXPECT_EQ(record_tree_state().problem_timer_interval, c.timer);
  }
  // None of these files is an error, so no message may have been shown across all the cases.
  EXPECT_TRUE(messages.shown.empty());
}

// A coordinate of 0 or 20 names the ring around the board, no point of it: such a move is
// read as the pass, in a plain file and in a keyed one alike, and the rest of the line
// stays as stored.
TEST_F(RecordDatabaseTest, AMoveOnTheRingAroundTheBoardReadsAsThePass) {
  // Each pair puts 0 or 20 on at least one axis.
  const std::vector<std::pair<std::int16_t, std::int16_t>> ring = {{20, 4}, {4, 20}, {20, 20}, {0, 7}, {7, 0}, {20, 0}};
  for (const std::int16_t key : {kPlainFileKey, std::int16_t{0x2345}}) {
    SCOPED_TRACE(key);
    // Under key 0x2345, 20 is stored as 0x2351 and read back as 20. Under kPlainFileKey, values
    // stay as they are.
    const auto stored = [&](int v) { return static_cast<std::int16_t>(key == kPlainFileKey ? v : v ^ key); };
    std::vector<Row> rows = {{-1, 0, 0, 0, "", 0}, {0, key, 0, 0, "", 0}};
    // The top node number is ring.size() + 1, which is 7: six ring moves and the closing move.
    std::string expected = "root top=" + std::to_string(ring.size() + 1) + " problems=-1 FF=-2 children=0\n-1\n";
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const auto ii = static_cast<std::int16_t>(k + 1);
      // The first ring row hangs under -1 and each later one under the row before it, so the
      // indent grows by two spaces per row: row 1 at 2, row 6 at 12.
      rows.push_back({ii, stored(static_cast<int>(k) == 0 ? -1 : ii - 1), stored(ring[k].first), stored(ring[k].second), "", 0});
      expected += std::string(2 * (k + 1), ' ') + std::to_string(ii) + " 0,0\n";
    }
    const auto last = static_cast<std::int16_t>(ring.size() + 1);
    // Row 7 continues the chain at 14 spaces (2 * 6 + 2), which shows that a pass in the middle
    // does not end the line.
    rows.push_back({last, stored(last - 1), stored(16), stored(4), "", 0});
    expected += std::string(2 * ring.size() + 2, ' ') + std::to_string(last) + " 16,4\n";

    fs::remove(folder->path() / "ring.orv");
    write_rows(folder->path() / "ring.orv", rows);
    empty_record_tree();
    const RecordLoadResult r = load_record_tree(file("ring.orv"));
    ASSERT_TRUE(r.loaded) << r.error;
    EXPECT_EQ(record_tree_text(), expected);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordDatabaseTest, ScrambledRowsAreReadWithTheRootKey) {
  const std::int16_t key = 0x1234;
  // Worked value: -1 ^ 0x1234 is 0xEDCB, which is -4661 as a 16-bit number; 16 becomes 0x1224.
  const auto x = [&](int v) { return static_cast<std::int16_t>(v ^ key); };
  write_rows(folder->path() / "k.orv",
             {{-1, 0, 0, 0, "", 0}, {0, key, 0, 0, "", 0}, {1, x(-1), x(16), x(4), "", 0}});
  ASSERT_TRUE(load_record_tree(file("k.orv")).loaded);
  EXPECT_EQ(record_tree_text(), "root top=1 problems=-1 FF=-2 children=0\n-1\n  1 16,4\n");
}

TEST_F(RecordDatabaseTest, AFailedLoadKeepsTheFormerTree) {
  const std::string former = load_former_record();
  // The columns run from 2 to 19 and then wrap round to 1 and 2 (1 + i % 19), so all 31 moves land
  // on the board and only the child count is wrong.
  std::vector<Row> children_31 = {{-1, 0, 0, 0, "", 0}, {0, -2, 0, 0, "", 0}};
  for (std::int16_t i = 1; i <= 31; ++i)
    children_31.push_back({i, -1, static_cast<std::int16_t>(1 + i % 19), 1, "", 0});
  struct Case {
    const char* name;
    std::vector<Row> rows;
    // Only the orphan row, whose parent 2 has no row, expects the shown message; every other case
    // fails with no message.
    bool data_message;  // "data does not exist"
  };
  const std::vector<Case> cases = {
      {"orphan row", {{-1, 0, 0, 0, "", 0}, {0, -2, 0, 0, "", 0}, {1, -1, 4, 4, "", 0}, {3, 2, 5, 5, "", 0}}, true},
      {"31 children", children_31, false},
      {"II beyond the problem roots", {{-41, 0, 0, 0, "", 0}}, false},
      {"parent outside the tree", {{0, -2, 0, 0, "", 0}, {1, -41, 4, 4, "", 0}}, false},
      {"free marker as parent", {{0, -2, 0, 0, "", 0}, {1, -1000, 4, 4, "", 0}}, false},
      {"column 25", {{-1, 0, 0, 0, "", 0}, {0, -2, 0, 0, "", 0}, {1, -1, 25, 4, "", 0}}, false},
      {"negative row", {{-1, 0, 0, 0, "", 0}, {0, -2, 0, 0, "", 0}, {1, -1, 4, -3, "", 0}}, false},
      {"setup count", {{-1, 0, 0, 0, "", 1001}, {0, -2, 0, 0, "", 0}, {1, -1, 4, 4, "", 0}}, false},
      {"parents in a cycle",
       {{-1, 0, 0, 0, "", 0}, {0, -2, 0, 0, "", 0}, {1, -1, 4, 4, "", 0}, {2, 3, 5, 5, "", 0},
        {3, 2, 6, 6, "", 0}},
       false},
      {"own parent", {{0, -2, 0, 0, "", 0}, {1, 1, 4, 4, "", 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    fs::remove(folder->path() / "bad.orv");
    write_rows(folder->path() / "bad.orv", c.rows);
    const RecordLoadResult r = load_record_tree(file("bad.orv"));
    EXPECT_FALSE(r.loaded);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(messages.texts(), c.data_message ? std::vector<std::string>{kRecordMissingMessage}
                                               : std::vector<std::string>{});
    // After each failed load, the tree from load_former_record must still be in place.
    EXPECT_EQ(record_tree_text(), former);
  }

  // Files that are no record database, or hold a value too wide or missing.
  const fs::path odd = folder->path() / "odd.orv";
  write_rows(odd, {{0, -2, 0, 0, "", 0}});
  // query only runs the UPDATE here. A NULL text is refused, and so, on the next line, is 70000,
  // which no 16-bit column value can hold.
  query(odd, "UPDATE qipu SET SM = NULL");
  EXPECT_FALSE(load_record_tree(file("odd.orv")).loaded);
  query(odd, "UPDATE qipu SET SM = '', BZ = 70000");
  EXPECT_FALSE(load_record_tree(file("odd.orv")).loaded);
  // Once the table is renamed, no qipu table is left. The text file below is no SQLite database at
  // all.
  query(odd, "ALTER TABLE qipu RENAME TO other");
  EXPECT_FALSE(load_record_tree(file("odd.orv")).loaded);
  test::write_file_bytes(folder->path() / "text.orv", "(;B[pd])");
  EXPECT_FALSE(load_record_tree(file("text.orv")).loaded);
  EXPECT_EQ(record_tree_text(), former);

  messages.shown.clear();
  // A missing file gives the same message as the orphan row.
  EXPECT_FALSE(load_record_tree(file("missing.orv")).loaded);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kRecordMissingMessage});
  EXPECT_EQ(record_tree_text(), former);
}

TEST_F(RecordDatabaseTest, SaveRefusesTheTemplateAndAnOldNameAfterANewFile) {
  build_three_problems();
  // The spellings below reach the template only because program_path places it under the test
  // folder as data/orvqp.orv.
  db::ensure_template(program_path(kRecordTemplate), record_database_schema());
  const fs::path template_file = program_path(kRecordTemplate);
  const std::string template_bytes = read_file_bytes(template_file);
  // The link gives the template one more name, which the save must see through.
  fs::create_symlink(template_file, folder->path() / "link.orv");

  // The template through its own name, a doubled separator, a detour and a link.
  for (const std::string& path :
       {path_text(template_file), path_text(folder->path()) + "/data//orvqp.orv",
        path_text(folder->path()) + "/data/../data/orvqp.orv", file("link.orv")}) {
    dialogs.answers = {path};
    save_record_button();
    EXPECT_EQ(read_file_bytes(template_file), template_bytes) << path;
  }
  EXPECT_TRUE(messages.shown.empty());

  // After a new file an existing name is refused, even before any question.
  write_record_database(file("old.orv"), 9);
  const std::string old_bytes = read_file_bytes(folder->path() / "old.orv");
  // With record_is_new set, the save refuses the existing name before asking anything, so the
  // queued Yes is never used.
  record_tree_state().record_is_new = -1;
  messages.yes_no_answers = {true};
  dialogs.answers = {file("old.orv")};
  save_record_button();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kNewFileNeedsNewName});
  EXPECT_EQ(read_file_bytes(folder->path() / "old.orv"), old_bytes);

  // Otherwise the user is asked; No keeps the file, Yes replaces it.
  record_tree_state().record_is_new = 0;
  messages.shown.clear();
  messages.yes_no_answers = {false};
  dialogs.answers = {file("old.orv")};
  save_record_button();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kReplaceRecordQuestion});
  EXPECT_EQ(read_file_bytes(folder->path() / "old.orv"), old_bytes);

  messages.shown.clear();
  messages.yes_no_answers = {true};
  // A save that succeeds must clear the unsaved flag.
  record_tree_state().record_unsaved = -1;
  dialogs.answers = {file("old.orv")};
  save_record_button();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{kReplaceRecordQuestion, kRecordSavedMessage}));
  EXPECT_NE(read_file_bytes(folder->path() / "old.orv"), old_bytes);
  EXPECT_EQ(record_tree_state().record_unsaved, 0);

  // The dialog as the editor shows it; cancelling says nothing.
  ASSERT_FALSE(dialogs.requests.empty());
  const FileDialogRequest& request = dialogs.requests.back();
  EXPECT_EQ(request.title, "请选择你要保存的棋谱");
  EXPECT_EQ(request.filter, "ORV棋谱文件|*.orv");
  EXPECT_EQ(request.default_extension, "orv");
  // The save above used up dialogs.answers, so this call runs as a cancel.
  messages.shown.clear();
  save_record_button();
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordDatabaseTest, ASaveThatFailsHalfWayLeavesTheOldFile) {
  build_three_problems();
  write_record_database(file("kept.orv"), 3);
  const std::string old_bytes = read_file_bytes(folder->path() / "kept.orv");
  add_line(2, {{10, 10, ""}, {11, 11, ""}});
  // The callback throws when node 3 is reached, so the save stops partway after some rows were
  // written.
  EXPECT_THROW(write_record_database(file("kept.orv"), 4,
                                     [](long node) {
                                       if (node == 3) throw std::runtime_error("disk full");
                                     }),
               std::runtime_error);
  EXPECT_EQ(read_file_bytes(folder->path() / "kept.orv"), old_bytes);
  // A name containing ".writing" would mean a half-written file was left behind next to kept.orv.
  for (const auto& entry : fs::directory_iterator(folder->path()))
    EXPECT_EQ(entry.path().filename().string().find(".writing"), std::string::npos);

  // A folder that cannot be written: the template copy fails before any row.
  dialogs.answers = {file("no/such/folder/x.orv")};
  save_record_button();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kRecordDatabaseError});
  EXPECT_NE(record_tree_state().record_file_path, file("no/such/folder/x.orv"));
}

TEST_F(RecordDatabaseTest, LoadButton) {
  build_three_problems();
  write_record_database(file("three.orv"), 11);
  const std::string three = record_tree_text();
  empty_record_tree();
  RecordTreeState& s = record_tree_state();

  // Unsaved edits: No keeps everything and asks for no file.
  s.record_unsaved = -1;
  s.current_problem = 2;
  // The unsaved question comes before the dialog, so No stops before any file request.
  messages.yes_no_answers = {false};
  dialogs.answers = {file("three.orv")};
  EXPECT_FALSE(load_record_button());
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kLoadUnsavedQuestion});
  EXPECT_TRUE(dialogs.requests.empty());

  messages.yes_no_answers = {true};
  EXPECT_TRUE(load_record_button());
  EXPECT_EQ(record_tree_text(), three);
  EXPECT_EQ(s.record_file_path, file("three.orv"));
  // A successful load resets the current problem to 1 and clears the unsaved flag.
  EXPECT_EQ(s.current_problem, 1);
  EXPECT_EQ(s.record_unsaved, 0);
  EXPECT_EQ(dialogs.requests.back().title, "请选择你要打开的棋谱");

  // A failed load keeps the tree, the path and the flags, and says why.
  write_rows(folder->path() / "bad.orv", {{0, -2, 0, 0, "", 0}, {1, -1, 30, 4, "", 0}});
  s.record_unsaved = -1;
  s.current_problem = 3;
  messages.shown.clear();
  messages.yes_no_answers = {true};
  dialogs.answers = {file("bad.orv")};
  EXPECT_FALSE(load_record_button());
  EXPECT_EQ(record_tree_text(), three);
  EXPECT_EQ(s.record_file_path, file("three.orv"));
  EXPECT_EQ(s.record_unsaved, -1);
  EXPECT_EQ(s.current_problem, 3);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_NE(messages.shown[1].text.find("ZX"), std::string::npos);

  // The template loads nothing.
  db::ensure_template(program_path(kRecordTemplate), record_database_schema());
  s.record_unsaved = 0;
  messages.shown.clear();
  dialogs.answers = {path_text(program_path(kRecordTemplate))};
  EXPECT_FALSE(load_record_button());
  EXPECT_EQ(record_tree_text(), three);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace orv
