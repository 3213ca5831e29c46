// The chase reading against a plain search: over many small closed corners, a depth-first
// search that reads every legal move of both sides and the pass, with nothing left out,
// must come to the chase solver's verdict. The solver may read its moves in any order and
// cut what it likes, but never a move that changes the result. Each corner is asked three
// times: told the corner is the problem's area, so the solver reads its every point; with
// the area a problem without one gets, grown from the target (the liberties of the strings
// around it, those in the corner); and with the target alone as its area, so that only the
// solver's own choice of moves reads the corner, and a move it never offers shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/content/chase_solver.h"
#include "tools/content/life_death_solver.h"

namespace orv::test {
namespace {

using content::ProblemBoard;

// A corner of `width` x `height` points, empty but for a few stones; every other point of
// the board is a wall stone, in one string of each colour with at least five one-point eyes
// far from the corner. The walls cannot be taken and are never short of liberties, so the
// only moves that matter are the corner's points.
struct Corner {
  ProblemBoard board;
  std::vector<int> area;  // the corner's points
  int target = 0;
  int escape = 5;
  std::int8_t reader = 1;  // the side whose goal is read: it may not retake a ko at once
  std::string walls;  // which side's wall stands where
};

// The wall's colour at (x, y) outside the corner: the attacker's all round, or the
// defender's below the corner and the attacker's beside it, or the other way round.
std::int8_t wall_colour(int kind, int y, int height, std::int8_t defender) {
  if (kind == 0) return static_cast<std::int8_t>(-defender);
  const bool below = y > height;
  return (below == (kind == 1)) ? defender : static_cast<std::int8_t>(-defender);
}

// The wall's eyes: far from every corner read here, inside the strip beside the corner (rows
// 2 and 3 of columns 9 to 17, apart) and inside the part below it.
bool is_eye(int x, int y, int height) {
  if (y <= height) return y == 2 && x >= 9 && x % 2 == 1;
  return y >= 10 && y <= 16 && y % 3 == 1 && x >= 3 && x <= 17 && x % 3 == 0;
}

std::optional<Corner> random_corner(std::mt19937& random) {
  Corner c;
  constexpr int kSizes[3][2] = {{3, 3}, {4, 3}, {3, 4}};
  const int* const size = kSizes[random() % 3];
  const int width = size[0];
  const int height = size[1];
  const std::int8_t defender = random() % 2 == 0 ? 1 : -1;
  const int kind = static_cast<int>(random() % 3);
  constexpr const char* kWalls[3] = {"the attacker's wall all round", "the defender's wall below, the attacker's beside",
                                     "the attacker's wall below, the defender's beside"};
  c.walls = kWalls[kind];
  c.escape = random() % 3 == 0 ? 4 : 5;
  c.reader = random() % 2 == 0 ? defender : static_cast<std::int8_t>(-defender);
  for (int y = 1; y <= 19; ++y)
    for (int x = 1; x <= 19; ++x) {
      const PointXY p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
      if (x <= width && y <= height)
        c.area.push_back(ProblemBoard::index(p));
      else if (!is_eye(x, y, height))
        c.board.put(p, wall_colour(kind, y, height, defender));
    }
  c.target = c.area[random() % c.area.size()];
  c.board.put(ProblemBoard::point(c.target), defender);
  const int stones = 3 + static_cast<int>(random() % 4);
  for (int s = 0; s < stones; ++s) {
    const int at = c.area[random() % c.area.size()];
    if (c.board.at(at) == 0) c.board.put(ProblemBoard::point(at), random() % 2 == 0 ? 1 : -1);
  }
  // A position with a string out of liberties is no position.
  for (const int at : c.area)
    if (c.board.at(at) != 0 && c.board.liberties(at) == 0) return std::nullopt;
  return c;
}

// Whether the attacker takes the target, every legal move of the corner read for both sides
// and the pass, by the ends the chase solver keeps: the target taken off, the attacker wins;
// the target at `escape` liberties where it reaches beyond the corner (its own wall), or
// standing after two passes in a row, it gets out. A target shut in the corner by the
// attacker's stones is not out by its liberties: the fight is read to its end. The reader
// may not retake a simple ko at once, the other side may; a whole-board repetition on the
// line goes against the reader. A result a repetition decided is not kept, since another
// line would not repeat.
// Unconditional life is not asked: a target that has it is kept by its side passing, which
// the search reads, so the solver's shortcut is put to the test too.
class PlainSearch {
 public:
  explicit PlainSearch(const Corner& c) : c_(c), defender_(c.board.at(c.target)) {
    for (const int at : c.area) in_corner_[static_cast<std::size_t>(at)] = true;
  }

  bool attacker_wins(std::int8_t to_move) {
    path_.assign(1, c_.board.hash());
    bool cycle = false;
    return value(c_.board, to_move, false, 0, cycle);
  }

 private:
  // Whether the target reaches a point beyond the corner through empty points and its own
  // stones.
  bool reaches_out(const ProblemBoard& b) const {
    std::vector<int> reached(1, c_.target);
    std::vector<bool> seen(ProblemBoard::kCells, false);
    seen[static_cast<std::size_t>(c_.target)] = true;
    for (std::size_t k = 0; k < reached.size(); ++k)
      for (const int step : ProblemBoard::kSteps) {
        const int n = reached[k] + step;
        if (seen[static_cast<std::size_t>(n)] || (b.at(n) != 0 && b.at(n) != defender_)) continue;
        if (!in_corner_[static_cast<std::size_t>(n)]) return true;
        seen[static_cast<std::size_t>(n)] = true;
        reached.push_back(n);
      }
    return false;
  }

  bool value(const ProblemBoard& b, std::int8_t to_move, bool passed, int ban, bool& cycle) {
    const bool attacker = to_move != defender_;
    const std::uint64_t key = b.hash() * 31 + static_cast<std::uint64_t>(ban) * 4 + (attacker ? 2 : 0) + (passed ? 1 : 0);
    if (const auto known = known_.find(key); known != known_.end()) return known->second;
    bool repeated = false;    // a move lost by a repetition
    bool won_on_cycle = false;  // the move that won, by a repetition
    bool result = !attacker;  // the mover loses unless a move wins
    const auto mover_wins = [&](bool attacker_won, bool on_cycle) {
      if (attacker_won == attacker) {
        won_on_cycle = on_cycle;
        return true;
      }
      repeated = repeated || on_cycle;
      return false;
    };
    bool won = false;
    for (const int m : c_.area) {
      if (won) break;
      if (to_move == c_.reader && m == ban) continue;
      ProblemBoard after = b;
      if (!after.play(ProblemBoard::point(m), to_move)) continue;
      if (after.at(c_.target) != defender_) {
        won = mover_wins(true, false);
      } else if (after.liberties(c_.target) >= c_.escape && reaches_out(after)) {
        won = mover_wins(false, false);
      } else if (std::find(path_.begin(), path_.end(), after.hash()) != path_.end()) {
        won = mover_wins(c_.reader == defender_, true);
      } else {
        bool below = false;
        path_.push_back(after.hash());
        const bool v = value(after, static_cast<std::int8_t>(-to_move), false,
                             to_move == c_.reader ? 0 : after.ko_point_after(m, to_move), below);
        path_.pop_back();
        won = mover_wins(v, below);
      }
    }
    if (!won) {
      if (passed) {
        won = mover_wins(false, false);
      } else {
        bool below = false;
        path_.push_back(b.hash());
        const bool v = value(b, static_cast<std::int8_t>(-to_move), true, 0, below);
        path_.pop_back();
        won = mover_wins(v, below);
      }
    }
    if (won) {
      result = attacker;
      repeated = won_on_cycle;
    }
    cycle = cycle || repeated;
    if (!repeated) known_[key] = result;
    return result;
  }

  const Corner& c_;
  const std::int8_t defender_;
  std::array<bool, ProblemBoard::kCells> in_corner_{};
  std::vector<std::uint64_t> path_;
  std::unordered_map<std::uint64_t, bool> known_;
};

// A thousand seeded random corners, each read with either side to play, the solver told the
// corner, the area grown from the target or the target alone is the problem's; a difference
// shows the corner (the target B or W) and the question.
TEST(ChaseDifferentialTest, TheChaseSolverAgreesWithAPlainSearchOverSmallCorners) {
  std::mt19937 random(20261214);
  int compared = 0;
  int unsettled = 0;
  std::vector<std::string> differences;
  while (compared + unsettled < 6000) {
    const std::optional<Corner> c = random_corner(random);
    if (!c) continue;
    std::vector<PointXY> corner_area;
    for (const int at : c->area) corner_area.push_back(ProblemBoard::point(at));
    const PointXY target = ProblemBoard::point(c->target);
    PlainSearch plain(*c);
    // The region a problem without one gets, grown from the target, within the corner: the
    // walls' eyes far away are no part of any fight.
    std::vector<PointXY> grown;
    for (const PointXY p : content::grown_region(c->board, {target}, target))
      if (std::find(corner_area.begin(), corner_area.end(), p) != corner_area.end()) grown.push_back(p);
    struct Area {
      const char* name;
      std::vector<PointXY> region;
      std::vector<PointXY> seed;
    };
    const Area areas[] = {{"the corner", corner_area, {}},
                          {"grown from the target", grown, {target}},
                          {"the target alone", {target}, {target}}};
    for (const Area& area : areas) {
      content::ChaseSolver solver({c->board, target, c->escape, area.region, area.seed, c->reader});
      for (const std::int8_t to_move : {std::int8_t{1}, std::int8_t{-1}}) {
        const bool expected = plain.attacker_wins(to_move);
        const std::optional<bool> got = solver.takes(c->board, to_move, 2'000'000);
        if (!got) {
          ++unsettled;
          continue;
        }
        ++compared;
        if (*got == expected) continue;
        std::string corner;
        for (const int at : c->area) {
          const PointXY p = ProblemBoard::point(at);
          if (p.x == 1) corner += '\n';
          corner += at == c->target ? (c->board.at(at) == 1 ? 'B' : 'W')
                                    : (c->board.at(at) == 1 ? 'X' : c->board.at(at) == -1 ? 'O' : '.');
        }
        differences.push_back(corner + "\n" + c->walls + ", escape " + std::to_string(c->escape) + ", " +
                              (c->reader == 1 ? "Black" : "White") + " reading for its goal, area " +
                              area.name + ", " + (to_move == 1 ? "Black" : "White") +
                              " to play: the plain search says " + (expected ? "taken" : "out"));
      }
    }
  }
  EXPECT_EQ(unsettled, 0);
  EXPECT_EQ(differences, std::vector<std::string>{}) << "of " << compared << " compared";
  RecordProperty("compared", compared);
}

}  // namespace
}  // namespace orv::test
