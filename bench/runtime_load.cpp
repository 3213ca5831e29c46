// Loading (and writing) a corner-joseki runtime library of 50,000 records: load time and
// the peak memory the load adds to the process (goal: a load under 0.5 s).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/startup/probe_run.h"
#include "common/program_folder.h"
#include "common/table_db.h"
#include "engine/runtime_file.h"
#include "engine/runtime_loader.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/process_memory.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

constexpr std::int32_t kRecords = 50000;
constexpr std::int32_t kFullRecords = 320001;  // ids 0..320000, every id the format allows

// Record k has id step * k (step 6: ids sparse up to 299994; step 1: dense), a parent in a
// run of 20 (so most records have one child), black and white to move in turn, and 20
// stones: nine key points from a code of 1500 patterns and eleven more of the 15 x 15
// corner.
RuntimeTables large_library(std::int32_t records = kRecords, std::int32_t step = 6) {
  RuntimeTables t(kJosekiRuntime);
  std::uint32_t hash = 2463534242u;
  for (std::int32_t k = 0; k < records; ++k) {
    const std::int32_t id = step * k;
    const std::int32_t parent = k == 0 ? -2 : step * (k % 20 == 0 ? k / 20 : k - 1);
    std::vector<std::pair<PointXY, std::int16_t>> stones;
    for (int i = 0, code = k % 1500; i < 9; ++i, code /= 3)
      if (code % 3)
        stones.push_back({kJosekiRuntime.key_points[i], code % 3 == 1 ? kBlack : kWhite});
    while (stones.size() < 20) {
      hash ^= hash << 13;
      hash ^= hash >> 17;
      hash ^= hash << 5;
      const PointXY p{static_cast<std::int16_t>(1 + hash % 15),
                      static_cast<std::int16_t>(1 + hash / 15 % 15)};
      if (p.x >= 3 && p.x <= 5 && p.y >= 3 && p.y <= 5) continue;
      stones.push_back({p, stones.size() % 2 ? kWhite : kBlack});
    }
    const PointXY move = k == 0 ? PointXY{0, 0} : stones.back().first;
    test::add_record(t, id, parent, move, k % 2 ? kWhite : kBlack,
                     k == 0 ? decltype(stones){} : stones);
  }
  test::index_by_key(t, kJosekiRuntime);
  return t;
}

// The library file in a program folder of its own, made once.
struct LargeLibraryFile {
  test::TempProgramFolder folder;
  LargeLibraryFile() { write_runtime_file(kJosekiRuntime, large_library()); }
};
// Each benchmark works in the folder of its own file.
LargeLibraryFile& library_file() {
  static LargeLibraryFile file;
  set_program_folder(file.folder.path());
  return file;
}

// The same at full size: 320,001 records.
struct FullLibraryFile {
  test::TempProgramFolder folder;
  FullLibraryFile() { write_runtime_file(kJosekiRuntime, large_library(kFullRecords, 1)); }
};

// The floor for a load: every row and column of JDS stepped through with SQLite's own
// calls, each value read once (numbers as numbers, the rest as text).
std::int64_t scan_once() {
  std::int64_t sum = 0;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path_text(program_path(kJosekiRuntime.file)).c_str(), &db,
                  SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT rowid, * FROM JDS ORDER BY rowid", -1, &s, nullptr);
  const int columns = sqlite3_column_count(s);
  while (sqlite3_step(s) == SQLITE_ROW)
    for (int c = 0; c < columns; ++c)
      sum += sqlite3_column_type(s, c) == SQLITE_INTEGER ? sqlite3_column_int64(s, c)
                                                         : sqlite3_column_bytes(s, c);
  sqlite3_finalize(s);
  sqlite3_close_v2(db);
  return sum;
}

void raw_scan(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(scan_once());
}

double milliseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Each round times the load and, just before it, a raw scan of the same file: on a shared
// machine the ratio of the two is steadier than either time. Reported: the median ratio
// and the median scan time.
void load_and_report(benchmark::State& state) {
  long peak_kb = 0;
  std::vector<double> ratios;
  std::vector<double> scans;
  for (auto _ : state) {
    state.PauseTiming();
    joseki_runtime_ref().clear();
    const auto scan_start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(scan_once());
    scans.push_back(milliseconds_since(scan_start));
    const bool peak_reset = test::reset_peak_memory();
    const long base_kb = test::status_kb("VmRSS");
    const auto load_start = std::chrono::steady_clock::now();
    state.ResumeTiming();

    load_joseki_runtime_library();

    state.PauseTiming();
    ratios.push_back(milliseconds_since(load_start) / scans.back());
    if (joseki_runtime().joseki_runtime_loaded != -1)
      state.SkipWithError("the library did not load");
    peak_kb = peak_reset ? test::status_kb("VmHWM") - base_kb : -1;
    state.ResumeTiming();
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const auto& nodes = joseki_runtime().joseki_runtime_nodes;
  state.counters["records"] = static_cast<double>(nodes.size());
  state.counters["peak_added_MB"] = static_cast<double>(peak_kb) / 1024;
  state.counters["records_MB"] = static_cast<double>(nodes.memory_bytes()) / (1024 * 1024);
  state.counters["scan_ms"] = median(scans);
  state.counters["load_to_scan"] = median(ratios);
}

void BM_LoadJosekiRuntime50k(benchmark::State& state) {
  library_file();
  load_and_report(state);
}
BENCHMARK(BM_LoadJosekiRuntime50k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RawScanJosekiRuntime50k(benchmark::State& state) {
  library_file();
  raw_scan(state);
}
BENCHMARK(BM_RawScanJosekiRuntime50k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Full size: the load beside the raw scan of the same file in the same run (goal: at most
// twice the scan, records at most 64 MB).
FullLibraryFile& full_library_file() {
  static FullLibraryFile file;
  set_program_folder(file.folder.path());
  return file;
}

void BM_LoadJosekiRuntime320k(benchmark::State& state) {
  full_library_file();
  load_and_report(state);
  joseki_runtime_ref().clear();
}
BENCHMARK(BM_LoadJosekiRuntime320k)->Unit(benchmark::kMillisecond)->Iterations(5);

// The full-size load in a fresh process (the start-up probe), as a user's first load runs:
// no freed memory of a former load to reuse. Each round times a raw scan here just
// before; reported: the median ratio of the load to the scan (goal: at most 1.5).
void BM_LoadJosekiRuntime320kFreshProcess(benchmark::State& state) {
  const std::string folder = full_library_file().folder.path().string();
  std::vector<double> ratios, scans, loads, cpus;
  for (auto _ : state) {
    const auto scan_start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(scan_once());
    scans.push_back(milliseconds_since(scan_start));
    const bench::ProbeOutput p = bench::run_probe("load", folder);
    loads.push_back(static_cast<double>(p.first) / 1e6);
    cpus.push_back(static_cast<double>(p.cpu_us) / 1e3);
    ratios.push_back(loads.back() / scans.back());
    state.SetIterationTime(loads.back() / 1e3);
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["scan_ms"] = median(scans);
  state.counters["load_cpu_ms"] = median(cpus);
  state.counters["load_to_scan"] = median(ratios);
}
BENCHMARK(BM_LoadJosekiRuntime320kFreshProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_RawScanJosekiRuntime320k(benchmark::State& state) {
  full_library_file();
  raw_scan(state);
}
BENCHMARK(BM_RawScanJosekiRuntime320k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor for a write: the rows of the full-size file copied into a copy of the empty
// template with SQLite's own calls, one prepared insert per table, in one transaction.
void raw_copy(const std::filesystem::path& from, const std::filesystem::path& to) {
  db::ensure_template(program_path(kJosekiRuntime.template_file), runtime_library_schema());
  std::filesystem::copy_file(program_path(kJosekiRuntime.template_file), to,
                             std::filesystem::copy_options::overwrite_existing);
  sqlite3* source = nullptr;
  sqlite3* target = nullptr;
  sqlite3_open_v2(path_text(from).c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_open_v2(path_text(to).c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(target, "BEGIN", nullptr, nullptr, nullptr);
  for (const db::TableSchema& table : runtime_library_schema().tables) {
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(source, ("SELECT * FROM " + table.name + " ORDER BY rowid").c_str(), -1, &read,
                       nullptr);
    const int columns = sqlite3_column_count(read);
    std::string marks = "?";
    for (int c = 1; c < columns; ++c) marks += ",?";
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(target, ("INSERT INTO " + table.name + " VALUES (" + marks + ")").c_str(), -1,
                       &insert, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) sqlite3_bind_value(insert, c + 1, sqlite3_column_value(read, c));
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(read);
  }
  sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close_v2(target);
  sqlite3_close_v2(source);
}

// The writer beside that floor at full size (goal: at most 1.3 times the copy).
void BM_WriteJosekiRuntime320k(benchmark::State& state) {
  full_library_file();
  load_joseki_runtime_library();
  const RuntimeTables tables = test::copy_library(joseki_runtime_ref());
  joseki_runtime_ref().clear();
  for (auto _ : state) write_runtime_file(kJosekiRuntime, tables);
}
BENCHMARK(BM_WriteJosekiRuntime320k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawCopyJosekiRuntime320k(benchmark::State& state) {
  full_library_file();
  const std::filesystem::path copy = program_path("data/copy.orv2");
  for (auto _ : state) {
    raw_copy(program_path(kJosekiRuntime.file), copy);
    state.PauseTiming();
    std::filesystem::remove(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RawCopyJosekiRuntime320k)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a builder's last step costs: writing the same library from memory.
void BM_WriteJosekiRuntime50k(benchmark::State& state) {
  library_file();
  const RuntimeTables tables = large_library();
  for (auto _ : state) write_runtime_file(kJosekiRuntime, tables);
}
BENCHMARK(BM_WriteJosekiRuntime50k)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace orv
