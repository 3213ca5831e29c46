// The position analyses of a board slot on crowded positions (random games of 250 moves).
// Goals: the string analysis, run by the string window after every board change, at most
// 200 us per call with no allocation per call once the slot's tables exist (the
// allocs_per_call counter); the influence map at most 300 us per call.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "analysis/position/empty_points.h"
#include "analysis/position/influence_map.h"
#include "analysis/position/string_analysis.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "tests/support/random_moves.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every allocation of the benchmark program. GCC takes free() on memory from this
// operator new for a mismatch, though both sides are malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace orv {
namespace {

constexpr std::int16_t kSlot = 60;

// A random game of `moves` moves without passes on the slot.
void play_random_game(int moves, unsigned seed) {
  std::mt19937 rng(seed);
  clear_board_slot(kSlot);
  for (int m = 0; m < moves; ++m) {
    const std::int16_t colour = test::side_to_move(board_state().slot_move_count[kSlot]);
    const PointXY p = test::random_legal_point(kSlot, colour, rng, 0.0);
    play_move(kSlot, p.x, p.y, colour);
  }
}

// Runs the analysis on the slot after a random game of `moves` moves; the first run,
// outside the timing, makes the slot's tables.
template <void (*Analyse)(std::int16_t)>
void run_after_random_game(benchmark::State& state, int moves) {
  play_random_game(moves, 3);
  Analyse(kSlot);
  long strings = 0;
  for (std::int16_t s = 1; s <= kMaxStrings; ++s)
    strings += board_state().slot_strings[kSlot][s].stone_count > 0 ? 1 : 0;
  const long before = g_allocations.load();
  for (auto _ : state) {
    Analyse(kSlot);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_call"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["strings"] = static_cast<double>(strings);
}

void BM_AnalyseStrings(benchmark::State& state) {
  run_after_random_game<analyse_strings>(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_AnalyseStrings)->Arg(250)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_InfluenceMap(benchmark::State& state) { run_after_random_game<influence_map>(state, 250); }
BENCHMARK(BM_InfluenceMap)->Unit(benchmark::kMicrosecond);

void BM_AnalyseEmptyPoints(benchmark::State& state) { run_after_random_game<analyse_empty_points>(state, 250); }
BENCHMARK(BM_AnalyseEmptyPoints)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
