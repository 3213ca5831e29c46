// The tactical reader's trial moves and candidate generators on a crowded middle-game
// position: a random legal game of 150 moves.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "analysis/tactics/move_generators.h"
#include "analysis/tactics/search_nodes.h"
#include "analysis/tactics/trial_play.h"
#include "board/move_play.h"
#include "board/search_positions.h"
#include "board/slots.h"
#include "tests/support/random_moves.h"

namespace orv {
namespace {

constexpr std::int16_t kSlot = 51;

// Loads the middle-game position into search position 0 and returns one stone of every
// string with two or three liberties (the strings the reader is asked about).
std::vector<PointXY> load_middle_game() {
  std::mt19937 rng(11);
  clear_board_slot(kSlot);
  for (int m = 0; m < 150; ++m) {
    const std::int16_t colour = test::side_to_move(board_state().slot_move_count[kSlot]);
    const PointXY p = test::random_legal_point(kSlot, colour, rng, 0.0);
    play_move_full(kSlot, p.x, p.y, colour);
  }
  load_search_node(kSlot, 0);
  std::vector<PointXY> targets;
  std::vector<bool> seen(kMaxStrings + 1, false);
  const BoardState& st = board_state();
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) {
      const BoardCell& cell = st.node_cells[0][x][y];
      if (cell.colour != kBlack && cell.colour != kWhite) continue;
      if (seen[static_cast<std::size_t>(cell.string)]) continue;
      seen[static_cast<std::size_t>(cell.string)] = true;
      const std::int16_t liberties = st.node_strings[0][cell.string].liberty_count;
      if (liberties == 2 || liberties == 3) targets.push_back({x, y});
    }
  return targets;
}

// try_move on every empty point for the side to move, then free the pool; items are trials.
void BM_TryMoveAndFree(benchmark::State& state) {
  load_middle_game();
  std::vector<PointXY> empty;
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if (board_state().node_cells[0][x][y].colour == kEmpty) empty.push_back({x, y});
  const std::int16_t colour = test::side_to_move(board_state().node_move_count[0]);
  free_search_nodes();
  for (auto _ : state) {
    for (const PointXY p : empty) benchmark::DoNotOptimize(try_move(0, p.x, p.y, colour));
    free_search_nodes();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(empty.size()));
  state.counters["points"] = static_cast<double>(empty.size());
}
BENCHMARK(BM_TryMoveAndFree)->Unit(benchmark::kMicrosecond);

template <ReaderCandidates (*Generate)(std::int16_t, std::int16_t, std::int16_t)>
void generate_for_every_target(benchmark::State& state) {
  const std::vector<PointXY> targets = load_middle_game();
  free_search_nodes();
  for (auto _ : state) {
    for (const PointXY t : targets) benchmark::DoNotOptimize(Generate(0, t.x, t.y));
    free_search_nodes();  // the reader frees the pool before every question and search
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(targets.size()));
  state.counters["targets"] = static_cast<double>(targets.size());
}

// One call per string of two or three liberties; items are calls.
void BM_GenChaseMoves(benchmark::State& state) { generate_for_every_target<gen_chase_moves>(state); }
BENCHMARK(BM_GenChaseMoves)->Unit(benchmark::kMicrosecond);

void BM_GenEscapeMoves(benchmark::State& state) { generate_for_every_target<gen_escape_moves>(state); }
BENCHMARK(BM_GenEscapeMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
