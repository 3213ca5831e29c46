// One half-game matcher call on a middle-game position of 120 moves with a library of
// 20,000 records.
//
// The library is built against the position so that the matcher has real work: for each
// of the 16 views (8 symmetries x 2 colour orientations) a run of 480 records with the
// view's key that agree with the view on fewer than 8 rows (near misses, compared in
// full); in the orientation-1 runs of symmetries 1..4 the last record agrees on 9 rows and
// has a continuation. The other records fill about 1900 keys per colour to move, a few
// records each, so that every key search walks a full index.

#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <string>
#include <utility>

#include "board/board_state.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "engine/candidate_tables.h"
#include "engine/half_game_matcher.h"
#include "engine/runtime_codec.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/random_moves.h"

namespace orv {
namespace {

constexpr std::int32_t kRecords = 20000;
constexpr int kRunLength = 480;
constexpr int kFillerKeys = 1900;

void set_up_middle_game() {
  BoardState& b = board_state();
  b.main_slot = 0;
  clear_board_slot(0);
  std::mt19937 rng(20240611);
  while (b.slot_move_count[0] < 120) {
    const std::int16_t colour = test::side_to_move(b.slot_move_count[0]);
    const PointXY p = test::random_legal_point(0, colour, rng, 0.0);
    play_move(0, p.x, p.y, colour);
  }
}

bool is_key_point(PointXY p) {
  for (int k = 0; k < kHalfGameRuntime.key_length; ++k)
    if (kHalfGameRuntime.key_points[static_cast<std::size_t>(k)] == p) return true;
  return false;
}

// The board as symmetry n shows it, with the side to move as black (orientation 0) or
// as white (orientation 1).
RuntimePosition oriented_view(int n, int orientation, std::int16_t colour) {
  RuntimePosition view{};
  const std::int16_t side = orientation == 0 ? colour : static_cast<std::int16_t>(-colour);
  for (std::int16_t x = 1; x <= 19; ++x) {
    for (std::int16_t y = 1; y <= 12; ++y) {
      const PointXY p = half_game_board_point(n, {x, y});
      view[x][y] = static_cast<std::int8_t>(board_state().board_cells[0][p.x][p.y].colour * side);
    }
  }
  return view;
}

RuntimeNode record_of(const RuntimePosition& position, std::int16_t to_move) {
  RuntimeNode node;
  node.FF = -2;
  node.QPXY = position;
  node.NEXTHB = to_move;
  return node;
}

// A cell off the key points in rows `lo`..`hi`, changed to another colour.
void change_one_cell(RuntimePosition& position, std::mt19937& rng, int lo, int hi) {
  std::uniform_int_distribution<int> column(1, 19);
  std::uniform_int_distribution<int> row(lo, hi);
  for (;;) {
    const PointXY p{static_cast<std::int16_t>(column(rng)), static_cast<std::int16_t>(row(rng))};
    if (is_key_point(p)) continue;
    std::int8_t& cell = position[p.x][p.y];
    cell = static_cast<std::int8_t>(cell == 0 ? 1 : cell == 1 ? -1 : 0);
    return;
  }
}

// An empty point of the view in rows 1..7: a continuation of a 9-row match.
PointXY empty_point(const RuntimePosition& view) {
  for (std::int16_t y = 1; y <= 7; ++y)
    for (std::int16_t x = 1; x <= 19; ++x)
      if (view[x][y] == 0 && !is_key_point({x, y})) return {x, y};
  return {};
}

void build_library(std::int16_t colour) {
  RuntimeTables t(kHalfGameRuntime);
  std::mt19937 rng(7);
  std::int32_t id = 0;
  std::set<std::pair<int, std::string>> runs;
  for (int n = 1; n <= 8; ++n) {
    for (int orientation = 0; orientation <= 1; ++orientation) {
      const RuntimePosition view = oriented_view(n, orientation, colour);
      // Two views with one key share one run; keep runs within the library's limit.
      if (!runs.insert({orientation, position_key(view, kHalfGameRuntime)}).second) continue;
      const std::int16_t to_move = orientation == 0 ? kBlack : kWhite;
      for (int i = 0; i < kRunLength; ++i) {
        RuntimePosition near = view;
        const bool last_matches = orientation == 1 && n <= 4 && i == kRunLength - 1;
        if (last_matches)
          change_one_cell(near, rng, 10, 10);
        else
          change_one_cell(near, rng, 1, 8);
        RuntimeNode record = record_of(near, to_move);
        const PointXY move = empty_point(view);
        const bool continued = last_matches && move.x != 0;
        if (continued) {
          record.ZS = 1;
          record.ZZ[1] = move;
          record.ZZCC[1] = id + 1;
        }
        t.nodes.put(id++, record);
        if (continued) {
          RuntimePosition after = near;
          after[move.x][move.y] = static_cast<std::int8_t>(to_move);
          t.nodes.put(id++, record_of(after, static_cast<std::int16_t>(-to_move)));
        }
      }
    }
  }
  std::uniform_int_distribution<int> cell(0, 19 * 12 - 1);
  for (int k = 0; id < kRecords; ++k) {
    RuntimePosition position{};
    for (int i = 0, code = k % kFillerKeys; i < kHalfGameRuntime.key_length; ++i, code /= 3) {
      const PointXY p = kHalfGameRuntime.key_points[static_cast<std::size_t>(i)];
      position[p.x][p.y] = static_cast<std::int8_t>(code % 3 == 2 ? -1 : code % 3);
    }
    for (int stones = 0; stones < 24;) {
      const int c = cell(rng);
      const PointXY p{static_cast<std::int16_t>(1 + c / 12), static_cast<std::int16_t>(1 + c % 12)};
      if (is_key_point(p) || position[p.x][p.y] != 0) continue;
      position[p.x][p.y] = static_cast<std::int8_t>(stones++ % 2 ? -1 : 1);
    }
    t.nodes.put(id++, record_of(position, k / kFillerKeys % 2 ? kWhite : kBlack));
  }
  t.top_id = id - 1;
  test::index_by_key(t, kHalfGameRuntime);
  half_game_runtime_ref().install(std::move(t));
  half_game_runtime().half_game_runtime_loaded = -1;
}

void BM_HalfGame_MiddleGame_20000Records(benchmark::State& state) {
  set_up_middle_game();
  const std::int16_t colour = test::side_to_move(board_state().slot_move_count[0]);
  build_library(colour);
  engine_state().use_half_game_library = -1;
  int proposals = 0;
  for (auto _ : state) {
    reset_move_tables();
    find_half_game_moves(0, colour, PointXY{});
    benchmark::DoNotOptimize(engine_state().half_game_marks);
  }
  for (int n = 1; n <= 8; ++n) proposals += half_game_matcher().half_game_candidate_counts[n];
  state.counters["candidates"] = proposals;
  half_game_runtime_ref().clear();
}
BENCHMARK(BM_HalfGame_MiddleGame_20000Records)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
