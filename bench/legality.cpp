// Legality tests: the computer's illegal-point map on a mid-game position.

#include "board/legality.h"

#include <benchmark/benchmark.h>

#include <random>

#include "board/move_play.h"
#include "board/slots.h"
#include "tests/support/random_moves.h"

namespace orv {
namespace {

constexpr std::int16_t kSlot = 51;

// A random game played with the full play until about `stones` stones stand.
void set_up_mid_game(int stones) {
  std::mt19937 rng(11);
  clear_board_slot(kSlot);
  int on_board = 0;
  while (on_board < stones) {
    const std::int16_t colour = test::side_to_move(board_state().slot_move_count[kSlot]);
    const PointXY p = test::random_legal_point(kSlot, colour, rng, 0.0);
    play_move_full(kSlot, p.x, p.y, colour);
    on_board = 0;
    for (std::int16_t x = 1; x <= 19; ++x)
      for (std::int16_t y = 1; y <= 19; ++y)
        on_board += board_state().board_cells[kSlot][x][y].colour != kEmpty ? 1 : 0;
  }
}

void BM_BuildIllegalMap(benchmark::State& state) {
  set_up_mid_game(static_cast<int>(state.range(0)));
  static IllegalPointTable illegal_points;
  const std::int16_t colour = test::side_to_move(board_state().slot_move_count[kSlot]);
  for (auto _ : state) {
    build_illegal_map(kSlot, colour, 0, illegal_points);
    benchmark::DoNotOptimize(illegal_points[kSlot][10][10]);
  }
  state.counters["moves"] = board_state().slot_move_count[kSlot];
}
BENCHMARK(BM_BuildIllegalMap)->Arg(150)->Arg(250)->Unit(benchmark::kMicrosecond);

// One trial of check_move on an empty point of the same position.
void BM_CheckMove(benchmark::State& state) {
  set_up_mid_game(150);
  const std::int16_t colour = test::side_to_move(board_state().slot_move_count[kSlot]);
  std::int16_t x = 1, y = 1;
  for (auto _ : state) {
    do {
      if (++x > 19) x = 1, y = static_cast<std::int16_t>(y % 19 + 1);
    } while (board_state().board_cells[kSlot][x][y].colour != kEmpty);
    benchmark::DoNotOptimize(check_move(kSlot, x, y, colour));
  }
}
BENCHMARK(BM_CheckMove);

}  // namespace
}  // namespace orv
