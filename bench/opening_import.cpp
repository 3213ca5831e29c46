// The batch import of a folder tree of 5,000 SGF game records (2 to 30 KB each, a quarter
// of them with GB18030 comments, in 50 folders) into an empty opening tree through the
// designer's walk (goal: at least 5,000 files per second).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "board/drawing_surface.h"
#include "common/text_encoding.h"
#include "libraries/openings/opening_designer.h"
#include "libraries/openings/opening_library.h"
#include "tests/openings/opening_fixture.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 50;
constexpr int kFilesPerFolder = 100;
constexpr int kFiles = kFolders * kFilesPerFolder;

char letter(int n) { return static_cast<char>('a' + n % 19); }

// A game that fits an entry without fixed points (move 1 top right, 2 and 4 in the two
// left-hand corners, 3 bottom right), of 250 moves after game information and a comment
// that bring the file to 2..30 KB. Games share their first moves the way real ones do.
std::string game_text(int n) {
  static const std::string chinese = *utf8_to_gb18030("黑棋布局，白棋应对。");
  std::string text = "(;GM[1]FF[4]SZ[19]PB[Black " + std::to_string(n) + "]PW[White]KM[6.5]RE[B+R]C[";
  const std::size_t comment = 2000 + static_cast<std::size_t>(n % 29) * 1000;
  const std::string piece = n % 4 == 0 ? chinese : std::string("A comment on the game. ");
  while (text.size() < comment) text += piece;
  text += "]";
  const char* opening[] = {"pd", n % 2 ? "dd" : "dp", n % 3 ? "pp" : "qo", n % 2 ? "dp" : "dd"};
  for (int m = 0; m < 250; ++m) {
    text += m % 2 == 0 ? ";B[" : ";W[";
    if (m < 4) {
      text += opening[m];
    } else {
      text += letter(n / 7 + m * 5);
      text += letter(n / 3 + m * 11);
    }
    text += ']';
  }
  return text + ")";
}

struct ImportFolder {
  test::TempProgramFolder program;
  fs::path games;
  ImportFolder() : games(program.path() / "kifu") {
    for (int f = 0; f < kFolders; ++f) {
      const fs::path dir = games / ("folder" + std::to_string(f));
      fs::create_directories(dir);
      for (int i = 0; i < kFilesPerFolder; ++i) {
        const int n = f * kFilesPerFolder + i;
        test::write_file_bytes(dir / ("game" + std::to_string(n) + ".sgf"), game_text(n));
      }
    }
  }
};

void BM_ImportFolderOf5000Games(benchmark::State& state) {
  static ImportFolder folder;
  DrawingSurface surface;
  OpeningDesigner designer(surface);
  designer.designer_slot = 5;
  designer.selected_opening_entry = 5;
  std::int32_t games = 0;
  std::int32_t nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test::reset_opening_library();
    test::mark_opening_loaded("import.orv2", 1);
    state.ResumeTiming();
    designer.Command_st_Click(folder.games);
    games = designer.import_run.import_game_count;
    nodes = designer.import_run.import_node_count;
  }
  if (games != kFiles) state.SkipWithError("not every game was imported");
  state.counters["files_per_second"] =
      benchmark::Counter(static_cast<double>(kFiles) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["nodes_added"] = nodes;
}
BENCHMARK(BM_ImportFolderOf5000Games)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace orv
