// One computer move with every library source on and large libraries: a corner-joseki
// library of 30,000 (or 320,001) records and a half-game library of 20,000 (or 32,000)
// records, both compiled by the runtime builders from random design trees of legal moves,
// and 1000 centre and 1000 side patterns. Twenty middle-game positions of about 120 stones, each with its four
// corners taken from lines of the joseki tree. Reports the mean and the worst move in wall
// time and in the thread's CPU time (goal: under 20 ms at worst; at full size 2 ms), the
// proposals of each matcher and the sources that decided.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <ctime>

#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "common/random_source.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "engine/computer_move.h"
#include "engine/runtime_builder.h"
#include "engine/runtime_library.h"
#include "engine/side_patterns.h"
#include "tests/support/design_tree_fixture.h"
#include "tests/support/synthetic_patterns.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

constexpr int kPositions = 20;
constexpr std::int16_t kFirstPositionSlot = 60;  // the positions are kept on slots 60..79
void build_libraries(std::int32_t joseki_nodes, std::int32_t half_game_nodes, unsigned half_game_seed) {
  const test::TempProgramFolder folder;
  // Joseki lines within 9 x 9, so that the four corners of a position stay apart.
  test::random_design_tree(test::joseki_design_span(), kJosekiRuntime,
                           test::joseki_tree_shape(joseki_nodes, 9), 31);
  joseki_design_tree().joseki_design_loaded = -1;
  Joseki_load_SJK_TO_YXK();

  test::random_design_tree(test::half_game_design_span(), kHalfGameRuntime,
                           test::half_game_tree_shape(half_game_nodes), half_game_seed);
  half_game_design_tree().half_game_design_loaded = -1;
  banJU_load_SJK_TO_YXK();

  test::fill_centre_library();
  build_pattern_runtime();
  test::fill_side_library();
  build_side_pattern_runtime();
}

// A line of the tree from the root to a random node of depth min_depth..max_depth.
std::vector<PointXY> random_line(test::DesignSpan tree, std::int32_t nodes, std::mt19937& rng,
                                 std::size_t min_depth, std::size_t max_depth) {
  for (;;) {
    const auto id = std::uniform_int_distribution<std::int32_t>(1, nodes - 1)(rng);
    std::vector<PointXY> line = test::design_line(tree, id);
    if (line.size() >= min_depth && line.size() <= max_depth) return line;
  }
}

// Plays the line's stones with their colours (black first) where the point is empty and
// the play legal, each point seen through `to_board`.
template <typename Map>
void put_line(std::int16_t slot, const std::vector<PointXY>& line, Map to_board) {
  std::int16_t colour = kBlack;
  for (const PointXY m : line) {
    if (m.x > 0 && m.y > 0) {
      const PointXY p = to_board(m);
      if (check_move(slot, p.x, p.y, colour) == 0) play_move(slot, p.x, p.y, colour);
    }
    colour = static_cast<std::int16_t>(-colour);
  }
}

// Position k: the four corners from joseki lines (mirrored into each corner, sometimes
// transposed), then random legal stones outside the corners' 7 x 7 regions until about
// 120 moves are on the board; the last of them is the opponent's last move.
void make_position(int k, std::int32_t joseki_nodes) {
  const auto slot = static_cast<std::int16_t>(kFirstPositionSlot + k);
  std::mt19937 rng(static_cast<unsigned>(1000 + k));
  clear_board_slot(slot);
  const test::DesignSpan joseki = test::joseki_design_span();
  for (int corner = 0; corner < 4; ++corner) {
    const bool right = corner & 1;
    const bool bottom = corner & 2;
    const bool transpose = std::uniform_int_distribution<int>(0, 1)(rng) != 0;
    put_line(slot, random_line(joseki, joseki_nodes, rng, 5, 10), [&](PointXY m) {
      PointXY p = transpose ? PointXY{m.y, m.x} : m;
      if (right) p.x = static_cast<std::int16_t>(20 - p.x);
      if (bottom) p.y = static_cast<std::int16_t>(20 - p.y);
      return p;
    });
  }
  BoardState& b = board_state();
  std::uniform_int_distribution<int> coord(1, 19);
  const auto in_corner = [](int v) { return v <= 7 || v >= 13; };
  while (b.slot_move_count[slot] < 120) {
    const std::int16_t colour = b.slot_move_count[slot] % 2 == 0 ? kBlack : kWhite;
    const PointXY p{static_cast<std::int16_t>(coord(rng)), static_cast<std::int16_t>(coord(rng))};
    if (in_corner(p.x) && in_corner(p.y)) continue;
    if (check_move(slot, p.x, p.y, colour) == 0) play_move(slot, p.x, p.y, colour);
  }
}

void all_sources_on() {
  EngineState& e = engine_state();
  e.use_half_game_library = e.use_corner_joseki = e.use_side_patterns = e.use_centre_patterns = -1;
  joseki_runtime().joseki_runtime_loaded = -1;
  half_game_runtime().half_game_runtime_loaded = -1;
}

// The proposals of each matcher ("角定式推荐数=" n ...) and the sources that decided, from
// the trace lines of the moves.
void count_trace(const std::vector<std::string>& lines, benchmark::State& state) {
  static const std::pair<const char*, const char*> kCounts[] = {
      {"半局定式推荐数=", "half_game_proposals"}, {"角定式推荐数=", "joseki_proposals"},
      {"边模式推荐数=", "side_proposals"}, {"模式推荐数=", "centre_proposals"}};
  static const std::pair<const char*, const char*> kDecisions[] = {
      {"半局模仿器出子", "by_half_game"}, {"走紧急角定式", "by_urgent_joseki"},
      {"走角定式", "by_joseki"}, {"走紧急边模式", "by_urgent_side"}, {"走边定式", "by_side"},
      {"走紧急模式", "by_urgent_centre"}, {"走普通模式", "by_centre"}, {"占空边", "by_empty_side"},
      {"随机出子调试阶段", "by_random"}};
  std::map<std::string, double> counters;
  for (const std::string& line : lines) {
    for (const auto& [prefix, name] : kCounts)
      if (line.rfind(prefix, 0) == 0) {
        counters[name] += std::stod(line.substr(std::string(prefix).size()));
        break;
      }
    for (const auto& [label, name] : kDecisions)
      if (line == label) counters[name] += 1;
    if (line.rfind("choose_computer_move:", 0) == 0) state.SkipWithError(line.c_str());
  }
  for (const auto& [name, value] : counters) state.counters[name] = value;
}

// The CPU time of this thread in milliseconds: unlike the wall clock it leaves out the
// time other programs of a loaded machine take from the move.
double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_ComputerMove_AllSources_20Positions(benchmark::State& state) {
  const auto joseki_nodes = static_cast<std::int32_t>(state.range(0));
  const auto half_game_nodes = static_cast<std::int32_t>(state.range(1));
  build_libraries(joseki_nodes, half_game_nodes, static_cast<unsigned>(state.range(2)));
  // A refused build keeps the library before it: the sizes tell.
  if (joseki_runtime().joseki_runtime_nodes.size() != static_cast<std::size_t>(joseki_nodes) ||
      half_game_runtime().half_game_runtime_nodes.size() != static_cast<std::size_t>(half_game_nodes) ||
      engine_state().pattern_runtime_ready != -1 || engine_state().side_pattern_runtime_ready != -1) {
    const std::string sizes = "a library did not build: " +
                              std::to_string(joseki_runtime().joseki_runtime_nodes.size()) + " / " +
                              std::to_string(half_game_runtime().half_game_runtime_nodes.size());
    state.SkipWithError(sizes.c_str());
    return;
  }
  for (int k = 0; k < kPositions; ++k) make_position(k, joseki_nodes);
  all_sources_on();
  BoardState& b = board_state();
  b.main_slot = 0;

  test::RecordingTrace trace;
  services().trace = &trace;
  // Pinned draws: every round makes the same choices, so that the moves can be compared.
  test::PinnedRandom pinned({0.37, 0.81, 0.12, 0.55, 0.93, 0.26});
  set_random_source(&pinned);
  bool counted = false;
  double worst_ms = 0;
  double total_ms = 0;
  long moves = 0;
  long passes = 0;
  // The moves of the first round folded into one number: equal before and after a change
  // of the matchers' inner workings when they choose the same moves.
  std::uint64_t chosen = 0;
  std::vector<std::vector<double>> cpu_ms(kPositions);  // per position, one per round
  trace.appended.reserve(1000);
  for (auto _ : state) {
    // Only the first round's lines are read: later rounds start the list again, so that
    // no move pays for moving the lines of all moves before it when the list grows.
    if (counted) trace.appended.clear();
    double iteration_ms = 0;
    for (int k = 0; k < kPositions; ++k) {
      const auto slot = static_cast<std::int16_t>(kFirstPositionSlot + k);
      copy_board_slot(slot, 0);
      const PointXY last = b.slot_moves[slot][b.slot_move_count[slot]];
      reset_computer_game_state();  // every corner and side searched on every call
      pinned.position = 0;
      const std::int16_t colour = b.slot_move_count[0] % 2 == 0 ? kBlack : kWhite;

      const double cpu_start = thread_cpu_ms();
      const auto start = std::chrono::steady_clock::now();
      const std::optional<std::int32_t> move = choose_computer_move(ComputerTurn{colour, 0, last});
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      cpu_ms[static_cast<std::size_t>(k)].push_back(thread_cpu_ms() - cpu_start);

      if (!move) state.SkipWithError("no move chosen");
      passes += move && *move == 0 ? 1 : 0;
      if (!counted && move)
        chosen = (chosen * 401 + static_cast<std::uint64_t>((*move & 0xffff) + 20 * (*move >> 16))) % 1000000007;
      worst_ms = std::max(worst_ms, ms);
      iteration_ms += ms;
      ++moves;
    }
    total_ms += iteration_ms;
    state.SetIterationTime(iteration_ms / 1000.0);
    if (!counted) {  // the first round's lines: one move per position
      count_trace(trace.appended, state);
      counted = true;
    }
  }
  set_random_source(nullptr);
  reset_services();
  state.counters["mean_ms"] = total_ms / static_cast<double>(std::max(1L, moves));
  state.counters["worst_ms"] = worst_ms;
  // CPU time: the mean move, the slowest single move, and the position whose median move
  // is slowest (with its number), the figure the load of the machine disturbs least.
  double cpu_total = 0;
  double cpu_worst = 0;
  double worst_median = 0;
  int worst_position = 0;
  for (int k = 0; k < kPositions; ++k) {
    std::vector<double> times = cpu_ms[static_cast<std::size_t>(k)];
    if (times.empty()) continue;
    for (const double t : times) cpu_total += t;
    std::sort(times.begin(), times.end());
    cpu_worst = std::max(cpu_worst, times.back());
    const double median = times[times.size() / 2];
    if (median > worst_median) {
      worst_median = median;
      worst_position = k;
    }
  }
  state.counters["cpu_mean_ms"] = cpu_total / static_cast<double>(std::max(1L, moves));
  state.counters["cpu_worst_ms"] = cpu_worst;
  state.counters["cpu_worst_position_ms"] = worst_median;
  state.counters["worst_position"] = worst_position;
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["chosen_moves"] = static_cast<double>(chosen);
  state.counters["joseki_records"] = static_cast<double>(joseki_runtime().joseki_runtime_nodes.size());
  state.counters["half_game_records"] = static_cast<double>(half_game_runtime().half_game_runtime_nodes.size());
}
// The 30,000 / 20,000 libraries, and the full sizes the formats allow: every corner-joseki
// id 0..320000, and 32,000 half-game records (its member list holds at most 32,000
// positions; the third number seeds the half-game tree, one that the builder accepts at that
// size). Goal at full size: the worst move in at most 2 ms.
BENCHMARK(BM_ComputerMove_AllSources_20Positions)
    ->Args({30000, 20000, 32})
    ->Args({320001, 32000, 2025})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace orv
