// One corner-joseki recommendation on a middle-game position of about 120 stones, with a
// synthetic library of 30,000 records loaded; and the same with every corner showing the
// key of the library's longest run and matching no record (every run read in full).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/candidate_tables.h"
#include "engine/corner_joseki_matcher.h"
#include "tests/engine/joseki_library_fixture.h"
#include "tests/support/board_diagram.h"

namespace orv {
namespace {

constexpr std::int32_t kRecords = 30000;

using Stones = std::vector<std::pair<PointXY, std::int16_t>>;

struct Xorshift {
  std::uint32_t state = 2463534242u;
  std::uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

bool occupied(const Stones& stones, PointXY p) {
  for (const auto& [q, c] : stones)
    if (q == p) return true;
  return false;
}

bool any_stone(const Stones& stones, int x0, int x1, int y0, int y1) {
  for (const auto& [q, c] : stones)
    if (q.x >= x0 && q.x <= x1 && q.y >= y0 && q.y <= y1) return true;
  return false;
}

std::string key_of(const Stones& stones) {
  std::string key(9, '0');
  for (const auto& [p, c] : stones)
    if (p.x >= 3 && p.x <= 5 && p.y >= 3 && p.y <= 5)
      key[static_cast<std::size_t>((p.x - 3) * 3 + (p.y - 3))] = c == kBlack ? '1' : '2';
  return key;
}

struct Line {
  std::int32_t id;
  Stones stones;
  int depth;
};

// A joseki-like tree grown breadth-first from the empty corner: many first moves near the
// 3-4 points, fewer replies deeper down, now and then a move beyond the 11 x 11 corner
// (BIG records) or a side move that may shift (XCD/YCD). Every record's move is a child of
// its parent, so the key runs hold lines of real depth.
struct SyntheticLibrary {
  std::vector<Line> sample_lines;  // records of depth 7, for the test positions
  std::string longest_key;         // black to move
};

SyntheticLibrary build_library() {
  RuntimeTables t(kJosekiRuntime);
  t.nodes.reserve(kRecords, kRecords);
  Xorshift rng;
  SyntheticLibrary out;
  std::map<std::pair<int, std::string>, int> run_size;
  test::add_record(t, 0, -2, {0, 0}, kBlack, {});
  run_size[{0, key_of({})}] = 1;
  std::deque<Line> queue{{0, {}, 0}};
  std::int32_t next_id = 1;
  while (!queue.empty() && next_id < kRecords) {
    const Line parent = queue.front();
    queue.pop_front();
    const int children = parent.depth == 0 ? 12 : parent.depth == 1 ? 6 : parent.depth <= 3 ? 4 : 1 + rng.below(3);
    const std::int16_t colour = parent.stones.size() % 2 == 0 ? kBlack : kWhite;
    for (int k = 0; k < children && next_id < kRecords; ++k) {
      PointXY p;
      do {
        if (rng.below(30) == 0)
          p = {static_cast<std::int16_t>(12 + rng.below(4)), static_cast<std::int16_t>(1 + rng.below(11))};
        else
          p = {static_cast<std::int16_t>(2 + rng.below(8)), static_cast<std::int16_t>(2 + rng.below(8))};
      } while (occupied(parent.stones, p));
      Stones stones = parent.stones;
      stones.push_back({p, colour});
      const std::int16_t to_move = stones.size() % 2 == 0 ? kBlack : kWhite;
      int& size = run_size[{to_move == kBlack ? 0 : 1, key_of(stones)}];
      if (size >= kJosekiRuntime.members_per_key) continue;
      ++size;
      const int ts = rng.below(20);
      test::add_record(t, next_id, parent.id, p, to_move, stones, [&](RuntimeNode& n) {
        n.XCD = p.x >= 7 && p.y <= 4 && !any_stone(parent.stones, p.x - 1, p.x + 1, 1, 6) ? 1 : 0;
        n.YCD = !n.XCD && p.y >= 7 && p.x <= 4 && !any_stone(parent.stones, 1, 6, p.y - 1, p.y + 1) ? 1 : 0;
        n.BIG = test::big_flag(n.QPXY);
        n.TS = static_cast<std::int16_t>(ts < 16 ? 0 : ts == 16 ? -1 : ts == 17 ? 1 : 2);
      });
      Line line{next_id++, std::move(stones), parent.depth + 1};
      if (line.depth == 7 && out.sample_lines.size() < 64) out.sample_lines.push_back(line);
      queue.push_back(std::move(line));
    }
  }
  int longest = 0;
  for (const auto& [key, size] : run_size)
    if (key.first == 0 && size > longest) {
      longest = size;
      out.longest_key = key.second;
    }
  test::install_joseki_library(std::move(t));
  return out;
}

const SyntheticLibrary& library() {
  static const SyntheticLibrary lib = build_library();
  return lib;
}

// The four corners (transforms 1, 3, 5, 7) as `corner_stones` says, then random stones
// outside the corners' 7 x 7 regions up to about 120 stones; black to move.
template <typename CornerStones>
void set_up_position(CornerStones corner_stones) {
  test::Diagram rows(19, std::string(19, '.'));
  const auto put = [&](PointXY p, std::int16_t colour) {
    rows[static_cast<std::size_t>(p.y - 1)][static_cast<std::size_t>(p.x - 1)] = colour == kBlack ? 'X' : 'O';
  };
  int placed = 0;
  for (const int t : {1, 3, 5, 7})
    for (const auto& [p, colour] : corner_stones(t)) {
      put(joseki_board_point(t, p), colour);
      ++placed;
    }
  Xorshift rng{12345u};
  const auto in_corner = [](int v) { return v <= 7 || v >= 13; };
  for (std::int16_t colour = kBlack; placed < 120; colour = static_cast<std::int16_t>(-colour)) {
    PointXY p;
    do {
      p = {static_cast<std::int16_t>(1 + rng.below(19)), static_cast<std::int16_t>(1 + rng.below(19))};
    } while ((in_corner(p.x) && in_corner(p.y)) || rows[static_cast<std::size_t>(p.y - 1)][static_cast<std::size_t>(p.x - 1)] != '.');
    put(p, colour);
    ++placed;
  }
  board_state().main_slot = 0;
  test::set_up_slot(0, rows);
}

void run(benchmark::State& state) {
  EngineState& e = engine_state();
  e.use_corner_joseki = -1;
  for (auto _ : state) {
    reset_move_tables();
    reset_computer_game_state();  // every transform searched on every call
    recommend_corner_joseki(0, kBlack, PointXY{});
    benchmark::DoNotOptimize(e.joseki_marks[4][4].score);
  }
  int marked = 0;
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) marked += e.joseki_marks[x][y].score > 0 ? 1 : 0;
  state.counters["marked_points"] = marked;
}

// Each corner shows a library line of seven moves (black to move sees it in orientation 0
// or 1 by the line's colour to move), with random stones around the corners.
void BM_CornerJoseki_MiddleGame(benchmark::State& state) {
  const SyntheticLibrary& lib = library();
  set_up_position([&](int t) {
    const Line& line = lib.sample_lines[static_cast<std::size_t>(t * 7) % lib.sample_lines.size()];
    const std::int16_t sign = line.stones.size() % 2 == 0 ? kBlack : kWhite;  // NEXTHB of the line
    Stones stones;
    for (const auto& [p, c] : line.stones) stones.push_back({p, static_cast<std::int16_t>(c * sign)});
    return stones;
  });
  run(state);
}
BENCHMARK(BM_CornerJoseki_MiddleGame)->Unit(benchmark::kMicrosecond);

// Each corner holds the key of the longest black-to-move run and a stone on the 1-1 point
// that no record has, so every size of every run is tried and nothing matches.
void BM_CornerJoseki_LongestRunsNoMatch(benchmark::State& state) {
  const SyntheticLibrary& lib = library();
  set_up_position([&](int) {
    Stones stones{{{1, 1}, kWhite}};
    for (int k = 0; k < 9; ++k) {
      const char c = lib.longest_key[static_cast<std::size_t>(k)];
      if (c != '0') stones.push_back({kJosekiRuntime.key_points[static_cast<std::size_t>(k)], c == '1' ? kBlack : kWhite});
    }
    return stones;
  });
  run(state);
}
BENCHMARK(BM_CornerJoseki_LongestRunsNoMatch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
