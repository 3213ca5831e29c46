// Move play on slots and on search positions.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <utility>
#include <vector>

#include "board/move_play.h"
#include "board/search_positions.h"
#include "board/slots.h"
#include "tests/support/random_moves.h"

namespace orv {
namespace {

constexpr std::int16_t kSlot = 50;

struct RecordedMove {
  PointXY point;
  std::int16_t colour;
};

// Random legal games of `length` moves, recorded once and replayed by the benchmarks.
const std::vector<std::vector<RecordedMove>>& random_games() {
  static const std::vector<std::vector<RecordedMove>> games = [] {
    std::vector<std::vector<RecordedMove>> result;
    std::mt19937 rng(7);
    for (int g = 0; g < 8; ++g) {
      clear_board_slot(kSlot);
      std::vector<RecordedMove> game;
      for (int m = 0; m < 300; ++m) {
        const std::int16_t colour = test::side_to_move(board_state().slot_move_count[kSlot]);
        const PointXY p = test::random_legal_point(kSlot, colour, rng);
        play_move_full(kSlot, p.x, p.y, colour);
        game.push_back({p, colour});
      }
      result.push_back(std::move(game));
    }
    return result;
  }();
  return games;
}

template <void (*Play)(std::int16_t, std::int16_t, std::int16_t, std::int16_t)>
void replay_games(benchmark::State& state) {
  const auto& games = random_games();
  std::int64_t moves = 0;
  for (auto _ : state) {
    for (const auto& game : games) {
      clear_board_slot(kSlot);
      for (const RecordedMove& m : game) Play(kSlot, m.point.x, m.point.y, m.colour);
      moves += static_cast<std::int64_t>(game.size());
    }
    benchmark::DoNotOptimize(board_state().slot_ko_point[kSlot]);
  }
  state.SetItemsProcessed(moves);
}

// Whole random games of 300 moves (clear included); items per second = moves per second.
void BM_PlayMoveFull_RandomGames(benchmark::State& state) { replay_games<play_move_full>(state); }
BENCHMARK(BM_PlayMoveFull_RandomGames)->Unit(benchmark::kMicrosecond);

void BM_PlayMove_RandomGames(benchmark::State& state) { replay_games<play_move>(state); }
BENCHMARK(BM_PlayMove_RandomGames)->Unit(benchmark::kMicrosecond);

// The floor for the figures above: a minimal board replaying the same games. Points on a
// flat 21 x 21 grid, each string a circular list of its points under one root point that
// holds its pseudo-liberty count (empty neighbours counted once per stone touching them);
// no string records, no first liberties, no position history.
class MinimalBoard {
 public:
  void clear() {
    colour_.fill(kBorder);
    for (int x = 1; x <= 19; ++x)
      for (int y = 1; y <= 19; ++y) colour_[static_cast<std::size_t>(x * 21 + y)] = kEmpty;
  }

  void play(int x, int y, std::int16_t colour) {
    if (x < 1 || y < 1) return;
    const int p = x * 21 + y;
    at(colour_, p) = colour;
    at(root_, p) = static_cast<std::int16_t>(p);
    at(next_, p) = static_cast<std::int16_t>(p);
    at(pseudo_, p) = 0;
    for (const int step : kSteps) {
      const int q = p + step;
      if (at(colour_, q) == kEmpty)
        ++at(pseudo_, p);
      else if (at(colour_, q) != kBorder)
        --at(pseudo_, at(root_, q));
    }
    for (const int step : kSteps) {
      const int q = p + step;
      if (at(colour_, q) != colour || at(root_, q) == at(root_, p)) continue;
      // The lone new stone joins the first friendly string; later ones join it.
      if (at(root_, p) == p && at(next_, p) == p)
        join(at(root_, q), static_cast<std::int16_t>(p));
      else
        join(at(root_, p), at(root_, q));
    }
    for (const int step : kSteps) {
      const int q = p + step;
      if (at(colour_, q) == -colour && at(pseudo_, at(root_, q)) == 0) take_off(at(root_, q));
    }
    if (at(pseudo_, at(root_, p)) == 0) take_off(at(root_, p));
  }

 private:
  static constexpr std::array<int, 4> kSteps = {-21, 21, -1, 1};
  template <typename T>
  static T& at(std::array<T, 441>& a, int p) {
    return a[static_cast<std::size_t>(p)];
  }

  // Joins the string of root b into the string of root a.
  void join(std::int16_t a, std::int16_t b) {
    int r = b;
    do {
      at(root_, r) = a;
      r = at(next_, r);
    } while (r != b);
    std::swap(at(next_, a), at(next_, b));
    at(pseudo_, a) = static_cast<std::int16_t>(at(pseudo_, a) + at(pseudo_, b));
  }

  void take_off(std::int16_t root) {
    int r = root;
    do {
      at(colour_, r) = kEmpty;
      r = at(next_, r);
    } while (r != root);
    do {
      for (const int step : kSteps) {
        const int q = r + step;
        if (at(colour_, q) == kBlack || at(colour_, q) == kWhite) ++at(pseudo_, at(root_, q));
      }
      r = at(next_, r);
    } while (r != root);
  }

  std::array<std::int16_t, 441> colour_{};
  std::array<std::int16_t, 441> root_{};
  std::array<std::int16_t, 441> next_{};
  std::array<std::int16_t, 441> pseudo_{};
};

void BM_MinimalBoard_RandomGames(benchmark::State& state) {
  const auto& games = random_games();
  MinimalBoard board;
  std::int64_t moves = 0;
  for (auto _ : state) {
    for (const auto& game : games) {
      board.clear();
      for (const RecordedMove& m : game) board.play(m.point.x, m.point.y, m.colour);
      moves += static_cast<std::int64_t>(game.size());
    }
    benchmark::DoNotOptimize(board);
  }
  state.SetItemsProcessed(moves);
}
BENCHMARK(BM_MinimalBoard_RandomGames)->Unit(benchmark::kMicrosecond);

// The tactical reader's step: copy a parent position into a child and play one stone.
// The parent is a random game after `range(0)` moves; the stones are its legal points.
void BM_CopySearchNodeAndPlay(benchmark::State& state) {
  const auto& game = random_games().front();
  clear_board_slot(kSlot);
  for (int m = 0; m < state.range(0); ++m) {
    const RecordedMove& move = game[static_cast<std::size_t>(m)];
    play_move(kSlot, move.point.x, move.point.y, move.colour);
  }
  load_search_node(kSlot, 0);
  const std::int16_t colour = test::side_to_move(board_state().slot_move_count[kSlot]);
  std::vector<PointXY> legal;
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if (board_state().board_cells[kSlot][x][y].colour == kEmpty &&
          check_move(kSlot, x, y, colour) == kMoveLegal)
        legal.push_back({x, y});
  std::size_t i = 0;
  std::int16_t child = 1;
  for (auto _ : state) {
    const PointXY p = legal[i];
    copy_search_node(0, child);
    play_stone_on_node(child, p.x, p.y, colour);
    benchmark::DoNotOptimize(board_state().node_ko_point[child]);
    i = i + 1 == legal.size() ? 0 : i + 1;
    child = child == 200 ? 1 : static_cast<std::int16_t>(child + 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopySearchNodeAndPlay)->Arg(60)->Arg(150)->Arg(250);

}  // namespace
}  // namespace orv
