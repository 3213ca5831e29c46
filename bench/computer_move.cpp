// One computer move on a middle-game position of 120 moves, every library source off:
// the illegal-point map, the corner and side sources and the random fallback.

#include <benchmark/benchmark.h>

#include <random>

#include "board/board_state.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "engine/candidate_tables.h"
#include "engine/computer_move.h"

namespace {

// 120 legal moves drawn from a fixed seed, so every run measures the same position.
void set_up_middle_game() {
  using namespace orv;
  BoardState& b = board_state();
  b.main_slot = 0;
  clear_board_slot(0);
  std::mt19937 gen(20240611);
  std::uniform_int_distribution<int> coord(1, 19);
  while (b.slot_move_count[0] < 120) {
    const std::int16_t colour = b.slot_move_count[0] % 2 == 0 ? kBlack : kWhite;
    const auto x = static_cast<std::int16_t>(coord(gen));
    const auto y = static_cast<std::int16_t>(coord(gen));
    if (check_move_full(0, x, y, colour, 0) == kMoveLegal) play_move_full(0, x, y, colour);
  }
  EngineState& e = engine_state();
  e.use_half_game_library = e.use_corner_joseki = e.use_side_patterns = e.use_centre_patterns = 0;
}

void BM_ComputerMove_MiddleGame_LibrariesOff(benchmark::State& state) {
  set_up_middle_game();
  const std::int16_t colour = orv::board_state().slot_move_count[0] % 2 == 0 ? orv::kBlack : orv::kWhite;
  for (auto _ : state) {
    orv::reset_computer_game_state();  // the sides and corners are searched every time
    benchmark::DoNotOptimize(orv::choose_computer_move(orv::ComputerTurn{colour}));
  }
}
BENCHMARK(BM_ComputerMove_MiddleGame_LibrariesOff)->Unit(benchmark::kMicrosecond);

}  // namespace
