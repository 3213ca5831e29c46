// A folder of 10,000 SGF records of about 2 KB converted into one collection database
// (goal: within 1 s wall time, in one transaction, the progress box told by time rather
// than per file), and the listing of the same folder into the collection lists; and a tree
// of 10,000 records in 100 folders walked and collected by the batch collection (goal:
// within 1.5 s wall time, window events let run by time).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "common/program_folder.h"
#include "records/collection_lists.h"
#include "records/sgf_batch.h"
#include "records/sgf_folder.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;

// A game of about 2 KB: the game information and 300 moves.
std::string game_text(int n) {
  std::string text = "(;GM[1]FF[4]SZ[19]PB[Black " + std::to_string(n) + "]PW[White]KM[6.5]RE[B+R]";
  for (int m = 0; m < 300; ++m) {
    text += m % 2 == 0 ? ";B[" : ";W[";
    text += static_cast<char>('a' + (n + m * 7) % 19);
    text += static_cast<char>('a' + (m * 11) % 19);
    text += ']';
  }
  return text + ")";
}

struct LargeFolder {
  test::TempProgramFolder program;
  fs::path games;
  LargeFolder() : games(program.path() / "kifu" / "games") {
    fs::create_directories(games);
    for (int i = 1; i <= kFiles; ++i)
      test::write_file_bytes(games / ("game" + std::to_string(i) + ".sgf"), game_text(i));
  }
};
LargeFolder& large_folder() {
  static LargeFolder folder;
  return folder;
}

class NoGrid final : public CollectionGrid {
 public:
  void set_list_text(int, const std::string&) override {}
};

void BM_ConvertFolderOf10000Records(benchmark::State& state) {
  LargeFolder& folder = large_folder();
  const std::string folder_box = path_text(folder.games.parent_path()) + "/";
  long told = 0;
  for (auto _ : state) {
    const FolderConversion result =
        convert_sgf_folder(folder.games, folder_box, "games", [&](const std::string&) { ++told; });
    if (!result.written || result.rows != kFiles) state.SkipWithError("the conversion failed");
  }
  state.counters["progress_per_run"] = static_cast<double>(told) / static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(fs::file_size(folder.games.parent_path() / "games.orf3")) / 1e6;
}
BENCHMARK(BM_ConvertFolderOf10000Records)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListFolderOf10000Records(benchmark::State& state) {
  LargeFolder& folder = large_folder();
  NoGrid grid;
  for (auto _ : state) list_sgf_folder(folder.games, grid, 1);
  state.counters["entries"] = collection_lists().collection_count;
}
BENCHMARK(BM_ListFolderOf10000Records)->Unit(benchmark::kMillisecond)->UseRealTime();

struct LargeTree {
  test::TempProgramFolder program;
  fs::path root;
  LargeTree() : root(program.path() / "kifu" / "tree") {
    for (int f = 0; f < 100; ++f) {
      const fs::path folder = root / ("folder" + std::to_string(f));
      fs::create_directories(folder);
      for (int i = 0; i < kFiles / 100; ++i)
        test::write_file_bytes(folder / ("game" + std::to_string(i) + ".sgf"), game_text(f * 100 + i));
    }
  }
};

void BM_CollectTreeOf10000RecordsIn100Folders(benchmark::State& state) {
  static LargeTree tree;
  const fs::path target = tree.root.parent_path() / "tree.orf3";
  for (auto _ : state) {
    BatchRun run;
    run.batch_start_folder = tree.root;
    const BatchCollection result = collect_sgf_tree(run, target, {});
    if (!result.written || result.rows != kMaxBatchCollectionEntries) state.SkipWithError("the collection failed");
  }
  state.counters["rows"] = collection_lists().collection_count;
}
BENCHMARK(BM_CollectTreeOf10000RecordsIn100Folders)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orv
