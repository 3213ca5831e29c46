#include "tools/content/life_death_solver.h"

#include <algorithm>
#include <unordered_map>

namespace orv::content {
namespace {

constexpr std::int8_t kBorder = 3;
constexpr int kSteps[4] = {1, -1, 21, -21};

// Fixed random keys for the position hash, one per point and colour.
struct HashKeys {
  std::array<std::uint64_t, 21 * 21 * 2> keys{};
  std::uint64_t black_to_move = 0;
  std::uint64_t after_pass = 0;
  HashKeys() {
    std::uint64_t seed = 0x2545F4914F6CDD1DULL;
    const auto next = [&seed] {
      std::uint64_t z = (seed += 0x9E3779B97F4A7C15ULL);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      return z ^ (z >> 31);
    };
    for (auto& k : keys) k = next();
    black_to_move = next();
    after_pass = next();
  }
};

const HashKeys& hash_keys() {
  static const HashKeys keys;
  return keys;
}

struct Outcome {
  int value;            // a LifeResult
  bool path_dependent;  // a repetition on the way decided it: not kept in the table
};

class Solver {
 public:
  Solver(const LifeQuestion& q, SolverStats* stats) : board_(q.board), stats_(stats) {
    target_ = ProblemBoard::index(q.target);
    defender_ = board_.at(q.target);
    for (const PointXY p : q.region) region_.push_back(p);
    // The points whose colour can change: the region and every string that touches it.
    std::array<bool, 21 * 21> seen{};
    std::vector<int> stack;
    for (const PointXY p : q.region) stack.push_back(ProblemBoard::index(p));
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      if (seen[at]) continue;
      seen[at] = true;
      zone_.push_back(at);
      for (const int step : kSteps) {
        const int n = at + step;
        const std::int8_t c = cells(n);
        if (!seen[n] && (c == 1 || c == -1)) stack.push_back(n);
      }
    }
  }

  LifeResult run(std::int8_t to_move) {
    path_.push_back(position_hash());
    return static_cast<LifeResult>(search(to_move, false).value);
  }

 private:
  std::int8_t cells(int at) const { return board_.at(PointXY{static_cast<std::int16_t>(at % 21), static_cast<std::int16_t>(at / 21)}); }

  std::uint64_t position_hash() const {
    const HashKeys& keys = hash_keys();
    std::uint64_t h = 0;
    for (const int at : zone_) {
      const std::int8_t c = cells(at);
      if (c == 1) h ^= keys.keys[static_cast<std::size_t>(at) * 2];
      if (c == -1) h ^= keys.keys[static_cast<std::size_t>(at) * 2 + 1];
    }
    return h;
  }

  Outcome search(std::int8_t to_move, bool passed) {
    if (cells(target_) != defender_) return {static_cast<int>(LifeResult::dies), false};
    const HashKeys& keys = hash_keys();
    const std::uint64_t key =
        path_.back() ^ (to_move == 1 ? keys.black_to_move : 0) ^ (passed ? keys.after_pass : 0);
    if (const auto found = decided_.find(key); found != decided_.end()) return {found->second, false};
    if (stats_ != nullptr) ++stats_->positions;

    const bool attacker = to_move != defender_;
    const int goal = attacker ? static_cast<int>(LifeResult::dies) : static_cast<int>(LifeResult::lives);
    int best = attacker ? -1 : 3;
    bool dependent = false;
    const auto take = [&](const Outcome& o) {
      dependent = dependent || o.path_dependent;
      best = attacker ? std::max(best, o.value) : std::min(best, o.value);
    };
    for (const PointXY p : region_) {
      if (board_.at(p) != 0) continue;
      const ProblemBoard before = board_;
      if (!board_.play(p, to_move)) continue;
      const std::uint64_t h = position_hash();
      if (std::find(path_.begin(), path_.end(), h) != path_.end()) {
        take({static_cast<int>(LifeResult::ko), true});
      } else {
        path_.push_back(h);
        take(search(static_cast<std::int8_t>(-to_move), false));
        path_.pop_back();
      }
      board_ = before;
      if (best == goal) break;
    }
    if (best != goal) {
      // Two passes in a row end the fight with the target standing.
      take(passed ? Outcome{static_cast<int>(LifeResult::lives), false}
                  : search(static_cast<std::int8_t>(-to_move), true));
    }
    if (!dependent) decided_.emplace(key, static_cast<std::int8_t>(best));
    return {best, dependent};
  }

  ProblemBoard board_;
  SolverStats* stats_;
  int target_ = 0;
  std::int8_t defender_ = 0;
  std::vector<PointXY> region_;
  std::vector<int> zone_;
  std::vector<std::uint64_t> path_;
  std::unordered_map<std::uint64_t, std::int8_t> decided_;
};

}  // namespace

const char* life_result_name(LifeResult result) {
  switch (result) {
    case LifeResult::lives: return "lives";
    case LifeResult::ko: return "ko";
    case LifeResult::dies: return "dies";
  }
  return "?";
}

ProblemBoard::ProblemBoard() {
  cells_.fill(kBorder);
  for (std::int16_t y = 1; y <= 19; ++y)
    for (std::int16_t x = 1; x <= 19; ++x) put({x, y}, 0);
}

int ProblemBoard::liberties_of(int at) const {
  const std::int8_t colour = cells_[static_cast<std::size_t>(at)];
  std::array<bool, 21 * 21> seen{};
  std::vector<int> stack{at};
  seen[static_cast<std::size_t>(at)] = true;
  int liberties = 0;
  while (!stack.empty()) {
    const int p = stack.back();
    stack.pop_back();
    for (const int step : kSteps) {
      const int n = p + step;
      if (seen[static_cast<std::size_t>(n)]) continue;
      const std::int8_t c = cells_[static_cast<std::size_t>(n)];
      if (c == 0) {
        seen[static_cast<std::size_t>(n)] = true;
        ++liberties;
      } else if (c == colour) {
        seen[static_cast<std::size_t>(n)] = true;
        stack.push_back(n);
      }
    }
  }
  return liberties;
}

void ProblemBoard::remove_string(int at) {
  const std::int8_t colour = cells_[static_cast<std::size_t>(at)];
  std::vector<int> stack{at};
  cells_[static_cast<std::size_t>(at)] = 0;
  while (!stack.empty()) {
    const int p = stack.back();
    stack.pop_back();
    ++last_captures_;
    last_single_capture_ = {static_cast<std::int16_t>(p % 21), static_cast<std::int16_t>(p / 21)};
    for (const int step : kSteps) {
      const int n = p + step;
      if (cells_[static_cast<std::size_t>(n)] == colour) {
        cells_[static_cast<std::size_t>(n)] = 0;
        stack.push_back(n);
      }
    }
  }
}

bool ProblemBoard::play(PointXY p, std::int8_t colour) {
  const int at = index(p);
  if (cells_[static_cast<std::size_t>(at)] != 0) return false;
  cells_[static_cast<std::size_t>(at)] = colour;
  last_captures_ = 0;
  for (const int step : kSteps) {
    const int n = at + step;
    if (cells_[static_cast<std::size_t>(n)] == -colour && liberties_of(n) == 0) remove_string(n);
  }
  if (last_captures_ == 0 && liberties_of(at) == 0) {
    cells_[static_cast<std::size_t>(at)] = 0;
    return false;
  }
  return true;
}

LifeResult solve_life(const LifeQuestion& question, std::int8_t to_move, SolverStats* stats) {
  Solver solver(question, stats);
  return solver.run(to_move);
}

}  // namespace orv::content
