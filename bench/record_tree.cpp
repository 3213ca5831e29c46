// The record database at its largest: saving and loading a record of 32,767 nodes, beside
// a plain SQLite insert and scan of the same rows (goal: a load within 3x the plain scan,
// a save within 3x the plain insert), and the allocator building 32,000 nodes.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "records/record_database.h"
#include "records/record_tree.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// 32,767 is the largest value of std::int16_t, the type node ids have here.
constexpr long kNodes = 32767;

// Four problems; node n hangs under n / 3 (so most nodes have three children), the first
// nodes under the problem roots; every fourth node has a comment and every tenth labels.
void build_large_tree() {
  empty_record_tree();
  RecordTreeState& s = record_tree_state();
  s.record_tree[0].FF = kRecordRootParent;
  for (long k = 1; k <= 4; ++k) {
    s.record_tree[-k].FF = 0;
    s.record_tree[-k].SM = "第" + std::to_string(k) + "题 黑先";
  }
  // Nodes 1 to 12 go round the four problem roots, so n = 1 and n = 5 hang under -1 and n = 12
  // under -4; from n = 13 the parent is n / 3, so 13 and 14 go under 4 and 15 under 5.
  for (long n = 1; n <= kNodes; ++n) {
    const std::int16_t node = alloc_tree_node();
    const std::int16_t parent = n <= 12 ? static_cast<std::int16_t>(-(1 + (n - 1) % 4))
                                        : static_cast<std::int16_t>(n / 3);
    RecordNode& r = s.record_tree[node];
    r.FF = parent;
    // Both coordinates stay in 1..19; for example, n = 20 gives ZX = 2 and ZY = 1 + 1 = 2.
    r.ZX = static_cast<std::int16_t>(1 + n % 19);
    r.ZY = static_cast<std::int16_t>(1 + n / 19 % 19);
    if (n % 4 == 0) r.SM = "这一手是好棋 a good move " + std::to_string(n);
    if (n % 10 == 0) r.ZF = "0404A:1616B:";
    append_child(parent, node);
  }
}

// One row of the qipu table, with every integer column widened to long.
struct RawRow {
  long ii, ff, zx, zy, xs, bz;
  std::string sm, smen, zf;
};

std::vector<RawRow> raw_rows() {
  const RecordTreeState& s = record_tree_state();
  std::vector<RawRow> rows;
  // Only nodes in use become rows, so the raw benchmarks handle the rows of the tree that
  // build_large_tree made.
  for (long i = kFirstRecordNode; i <= kLastAllocatedNode; ++i) {
    const RecordNode& n = s.record_tree[i];
    if (!n.is_free())
      rows.push_back({i, n.FF, n.ZX, n.ZY, n.XS, n.BZ, n.SM, n.SMEN, n.ZF});
  }
  return rows;
}

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void raw_insert(const fs::path& path, const std::vector<RawRow>& rows) {
  // Without the removal, CREATE TABLE would meet the table of the last round and the inserts would
  // pile onto its rows.
  fs::remove(path);
  sqlite3* db = nullptr;
  sqlite3_open(path_text(path).c_str(), &db);
  exec(db,
       "CREATE TABLE qipu (II SMALLINT, FF SMALLINT, ZX SMALLINT, ZY SMALLINT, SM LONGTEXT, "
       "SMEN LONGTEXT, XS SMALLINT, ZF LONGTEXT, BZ SMALLINT)");
  // All inserts share one transaction, so the commit happens once rather than once per row.
  exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  // The insert is prepared once and then, for each row, bound, stepped and reset for reuse.
  sqlite3_prepare_v2(db, "INSERT INTO qipu VALUES (?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
  for (const RawRow& r : rows) {
    sqlite3_bind_int64(st, 1, r.ii);
    sqlite3_bind_int64(st, 2, r.ff);
    sqlite3_bind_int64(st, 3, r.zx);
    sqlite3_bind_int64(st, 4, r.zy);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text before the bind returns.
    sqlite3_bind_text(st, 5, r.sm.data(), static_cast<int>(r.sm.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 6, r.smen.data(), static_cast<int>(r.smen.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 7, r.xs);
    sqlite3_bind_text(st, 8, r.zf.data(), static_cast<int>(r.zf.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 9, r.bz);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  exec(db, "COMMIT");
  sqlite3_close(db);
}

std::vector<RawRow> raw_scan(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path_text(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT II, FF, ZX, ZY, SM, SMEN, XS, ZF, BZ FROM qipu ORDER BY rowid", -1,
                     &st, nullptr);
  std::vector<RawRow> rows;
  // A NULL column gives a null pointer, which becomes an empty string; the length comes from
  // sqlite3_column_bytes, called after the text as SQLite requires.
  const auto text = [&](int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
  };
  while (sqlite3_step(st) == SQLITE_ROW)
    rows.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                    sqlite3_column_int(st, 3), sqlite3_column_int(st, 6), sqlite3_column_int(st, 8),
                    text(4), text(5), text(7)});
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

struct LargeRecord {
  test::TempProgramFolder folder;
  std::string path;
  // The tree is built and written once to large.orv, which the load and raw-scan benchmarks then
  // read.
  LargeRecord() : path(path_text(folder.path() / "large.orv")) {
    build_large_tree();
    write_record_database(path, 1234);
  }
};
LargeRecord& large_record() {
  static LargeRecord record;
  return record;
}

void BM_RecordSave32767(benchmark::State& state) {
  LargeRecord& record = large_record();
  // Rebuilt so the saved tree is the one build_large_tree makes, whatever an earlier benchmark
  // left in the record tree state.
  build_large_tree();
  const std::string target = path_text(record.folder.path() / "saved.orv");
  // Writes to saved.orv, so large.orv stays as the load benchmarks expect it.
  for (auto _ : state) write_record_database(target, 4321);
}
BENCHMARK(BM_RecordSave32767)->Unit(benchmark::kMillisecond);

void BM_RecordRawInsert32767(benchmark::State& state) {
  LargeRecord& record = large_record();
  build_large_tree();
  const std::vector<RawRow> rows = raw_rows();
  const fs::path target = record.folder.path() / "raw.orv";
  // Each round removes and recreates raw.orv, so the removal is part of the timed work.
  for (auto _ : state) raw_insert(target, rows);
}
BENCHMARK(BM_RecordRawInsert32767)->Unit(benchmark::kMillisecond);

void BM_RecordLoad32767(benchmark::State& state) {
  LargeRecord& record = large_record();
  for (auto _ : state) {
    const RecordLoadResult r = load_record_tree(record.path);
    // A failed load ends the run and reports the loader's own error text.
    if (!r.loaded) state.SkipWithError(r.error.c_str());
  }
  // The top node after the last load.
  state.counters["nodes"] = record_tree_state().record_top_node;
}
BENCHMARK(BM_RecordLoad32767)->Unit(benchmark::kMillisecond);

void BM_RecordRawScan32767(benchmark::State& state) {
  LargeRecord& record = large_record();
  for (auto _ : state) benchmark::DoNotOptimize(raw_scan(record.path));
}
BENCHMARK(BM_RecordRawScan32767)->Unit(benchmark::kMillisecond);

// An import's worth of nodes: 32,000 allocations, each linked before the next.
void BM_RecordAllocate32000(benchmark::State& state) {
  for (auto _ : state) {
    empty_record_tree();
    RecordTreeState& s = record_tree_state();
    s.record_tree[-1].FF = 0;
    std::int16_t parent = -1;
    // A line of 2000 nodes ends at each multiple of 2000, so 32,000 nodes give the lines counted
    // below.
    for (long n = 1; n <= 32000; ++n) {
      const std::int16_t node = alloc_tree_node();
      s.record_tree[node].FF = parent;
      append_child(parent, node);
      parent = n % 2000 == 0 ? -1 : node;  // sixteen long lines
    }
  }
}
BENCHMARK(BM_RecordAllocate32000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
