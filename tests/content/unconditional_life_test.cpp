// Unconditional life: the shapes a player knows, and random positions against the textbook
// form of the test and against the other side filling every point it can.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/content/problem_check_support.h"
#include "tests/support/board_diagram.h"
#include "tools/content/life_death_solver.h"
#include "tools/content/source_points.h"
#include "tools/content/unconditional_life.h"

namespace orv::test {
namespace {

using content::ProblemBoard;

// Checks content::unconditionally_alive and content::lives_unconditionally against each other and
// against expected answers: first on hand-drawn shapes, then on random corner games. On those
// games the results are compared with textbook_alive, a slow re-derivation that recounts every
// block and region each round. Each stone called alive must also still stand after the other side
// has played every point it legally can. flagged turns the solver's per-cell flags into a set so
// the two answers can be compared directly.
TEST(UnconditionalLifeTest, TheShapesAPlayerKnows) {
  struct Case {
    const char* what;
    Diagram rows;
    const char* stone;  // the stone asked about
    bool alive;
  };
  const Case cases[] = {
      {"two real eyes in the corner",
       {".X.XO",
        "XXXXO",
        "OOOOO"},
       "ba", true},
      {"an eye and a false eye: the stone beside the second one can be taken",
       {".XX.XO",
        "XXXXOO",
        "OOOOO."},
       "ba", false},
      {"the stone that makes the false eye",
       {".XX.XO",
        "XXXXOO",
        "OOOOO."},
       "ea", false},
      {"a seki: two shared liberties and no eye, the inside black string",
       {".X.X",
        "OXOX",
        "OOOX",
        "XXXX"},
       "ba", false},
      {"the same seki, the white string",
       {".X.X",
        "OXOX",
        "OOOX",
        "XXXX"},
       "ab", false},
      {"two strings that live only together: each encloses the two eyes with the other",
       {".X.O",
        "X.XO",
        "XXXO",
        "OOOO"},
       "ba", true},
      {"the other of the two",
       {".X.O",
        "X.XO",
        "XXXO",
        "OOOO"},
       "ab", true},
      {"without the stone on the first line the eyes run out through the gap",
       {"...O",
        "X.XO",
        "XXXO",
        "OOOO"},
       "ab", false},
      {"an eye with a white stone inside counts while every empty point of it is a liberty",
       {"O.X.X",
        "XXXXX",
        "....."},
       "ca", true},
      {"a big eye whose middle point touches no black stone is no vital region",
       {"...X.X",
        "...X.X",
        "XXXXXX",
        "......"},
       "da", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProblemBoard board = problem_board(c.rows);
    // The stone named is only a probe. The board-wide flags and the single-point query must both
    // answer for the string it belongs to.
    const int at = ProblemBoard::index(content::source_point(c.stone));
    const std::int8_t colour = board.at(at);
    // An empty point would make the alive flag meaningless, so the case is stopped rather than
    // compared.
    ASSERT_NE(colour, 0);
    EXPECT_EQ(content::unconditionally_alive(board, colour)[at], c.alive);
    EXPECT_EQ(content::lives_unconditionally(board, at), c.alive);
  }
}

// The textbook form, with no short cuts: every block and every region, the vital regions
// counted afresh each round.
std::set<int> textbook_alive(const ProblemBoard& board, std::int8_t colour) {
  // Breadth-first fill from at over kSteps neighbours that satisfy same. Since seen starts with
  // at, every point is listed once.
  const auto flood = [&](int at, auto same) {
    std::vector<int> points{at};
    std::set<int> seen{at};
    for (std::size_t k = 0; k < points.size(); ++k)
      for (const int step : ProblemBoard::kSteps)
        if (same(points[k] + step) && seen.insert(points[k] + step).second) points.push_back(points[k] + step);
    return points;
  };
  std::vector<std::vector<int>> blocks;
  std::vector<std::vector<int>> regions;
  std::set<int> done;
  for (int at = 0; at < ProblemBoard::kCells; ++at) {
    // Cells holding 3 belong to no block or region. Because the fill predicates also reject 3,
    // such cells bound every flood.
    if (done.count(at) != 0 || board.at(at) == 3) continue;
    const bool own = board.at(at) == colour;
    // A region is a maximal connected set of cells not of colour, so it can hold opponent stones
    // as well as empty points.
    const auto group = flood(at, [&](int n) { return board.at(n) != 3 && (board.at(n) == colour) == own; });
    done.insert(group.begin(), group.end());
    (own ? blocks : regions).push_back(group);
  }
  const auto next_to = [&](int point, const std::vector<int>& block) {
    for (const int step : ProblemBoard::kSteps)
      for (const int s : block)
        if (s == point + step) return true;
    return false;
  };
  std::set<std::size_t> alive;
  for (std::size_t b = 0; b < blocks.size(); ++b) alive.insert(b);
  std::set<std::size_t> live_regions;
  for (std::size_t r = 0; r < regions.size(); ++r) live_regions.insert(r);
  // Repeats until a round drops no block. Each round can only remove blocks and regions, so the
  // loop ends.
  for (;;) {
    std::set<std::size_t> dropped;
    for (const std::size_t b : alive) {
      int vital = 0;
      for (const std::size_t r : live_regions) {
        bool any_empty = false;
        // A region is vital to block b when it has at least one empty point and every one of its
        // empty points is a liberty of b. An all-stone region never counts.
        bool all_liberties = true;
        for (const int p : regions[r])
          if (board.at(p) == 0) {
            any_empty = true;
            all_liberties = all_liberties && next_to(p, blocks[b]);
          }
        if (any_empty && all_liberties) ++vital;
      }
      if (vital < 2) dropped.insert(b);
    }
    if (dropped.empty()) break;
    for (const std::size_t b : dropped) alive.erase(b);
    // A region touching any dropped block stops counting for every block. This can drop further
    // blocks in the next round.
    for (const std::size_t b : dropped)
      for (std::size_t r = 0; r < regions.size(); ++r)
        for (const int p : regions[r])
          if (next_to(p, blocks[b])) live_regions.erase(r);
  }
  std::set<int> stones;
  for (const std::size_t b : alive) stones.insert(blocks[b].begin(), blocks[b].end());
  return stones;
}

std::set<int> flagged(const content::PointFlags& flags) {
  std::set<int> out;
  for (int at = 0; at < ProblemBoard::kCells; ++at)
    if (flags[at]) out.insert(at);
  return out;
}

// Random games in a corner, each in another of the four: the test agrees with the textbook
// form, and the stones it calls alive are all still there after the other side has played
// every point it can.
TEST(UnconditionalLifeTest, RandomCornersAgreeWithTheTextbookAndSurviveEveryFilling) {
  // Fixed seed, so a failing game and move number can be reproduced.
  std::mt19937 rng(20240611);
  const int size = 7;
  std::uniform_int_distribution<int> coordinate(1, size);
  int positions_with_life = 0;
  for (int game = 0; game < 400; ++game) {
    // The corner: the far side of the board on the games with bit 0 or 1 set.
    const auto on_board = [&](int x, int y) {
      // Bit 0 mirrors x and bit 1 mirrors y. For example, game 3 maps (1,1) to (19,19) and (7,7)
      // to (13,13), so the four corners take turns.
      return PointXY{static_cast<std::int16_t>(game & 1 ? 20 - x : x), static_cast<std::int16_t>(game & 2 ? 20 - y : y)};
    };
    ProblemBoard board;
    for (int move = 0; move < 60; ++move) {
      // Black plays twice as often: its groups get room to make eyes.
      const std::int8_t colour = move % 3 == 2 ? -1 : 1;
      // Illegal or occupied picks fail and are simply skipped. Sixty tries therefore place fewer
      // stones.
      board.play(on_board(coordinate(rng), coordinate(rng)), colour);
      // Checks after moves 9, 19, …, 59, which is six positions per game, each for both colours.
      if (move % 10 != 9) continue;
      for (const std::int8_t side : {std::int8_t{1}, std::int8_t{-1}}) {
        const std::set<int> alive = flagged(content::unconditionally_alive(board, side));
        ASSERT_EQ(alive, textbook_alive(board, side)) << "game " << game << " move " << move;
        for (int at = 0; at < ProblemBoard::kCells; ++at) {
          if (board.at(at) != side) continue;
          ASSERT_EQ(content::lives_unconditionally(board, at), alive.count(at) != 0) << "game " << game << " move " << move;
        }
        if (alive.empty()) continue;
        ++positions_with_life;
        ProblemBoard filled = board;
        // Sweeps repeat until a whole pass plays nothing. One sweep's captures can open points for
        // the next. The scan runs to size+1, one line past where the random stones fall.
        for (bool played = true; played;) {
          played = false;
          for (int y = 1; y <= size + 1; ++y)
            for (int x = 1; x <= size + 1; ++x) played = filled.play(on_board(x, y), static_cast<std::int8_t>(-side)) || played;
        }
        for (const int at : alive) ASSERT_EQ(filled.at(at), side) << "game " << game << " move " << move;
      }
    }
  }
  // Guards against a seed or move mix that never makes a living group, which would let the filling
  // check pass vacuously.
  EXPECT_GT(positions_with_life, 60) << "the random games must reach living groups to test anything";
}

}  // namespace
}  // namespace orv::test
