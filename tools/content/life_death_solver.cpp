#include "tools/content/life_death_solver.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>

#include "tools/content/unconditional_life.h"

namespace orv::content {
namespace {

constexpr std::int8_t kBorder = 3;
constexpr auto& kSteps = ProblemBoard::kSteps;
constexpr int kCells = ProblemBoard::kCells;
// A string next to the target with this many liberties or fewer can be taken in the
// fight: its liberties are played on wherever they are.
constexpr int kShortOfLiberties = 2;
// A surrounding string with this many liberties or fewer can be reached from outside.
constexpr int kWallShort = 4;

// Fixed random keys for the position hash, one per point and colour.
struct HashKeys {
  std::array<std::uint64_t, kCells * 2> keys{};
  std::uint64_t black_to_move = 0;
  std::uint64_t after_pass = 0;
  std::uint64_t favoured_black = 0;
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
    favoured_black = next();
  }
  std::uint64_t of(int at, std::int8_t colour) const {
    return keys[static_cast<std::size_t>(at) * 2 + (colour == 1 ? 0 : 1)];
  }
};

const HashKeys& hash_keys() {
  static const HashKeys keys;
  return keys;
}

// Marks for one walk over the board at a time: a point is marked when its entry holds the
// walk's number, so nothing is cleared between walks.
class Marks {
 public:
  void next() {
    if (++walk_ == 0) {
      seen_.fill(0);
      walk_ = 1;
    }
  }
  bool test_and_set(int at) {
    std::uint32_t& m = seen_[static_cast<std::size_t>(at)];
    if (m == walk_) return true;
    m = walk_;
    return false;
  }

 private:
  std::array<std::uint32_t, kCells> seen_{};
  std::uint32_t walk_ = 0;
};

Marks& board_marks() {
  thread_local Marks marks;
  return marks;
}

// The liberty counts of the strings already counted on one position, known by its hash,
// kept until another position is asked about: the search asks the count of the same wall
// once for every point next to it.
class LibertyCounts {
 public:
  // The count of the string on `at` of the position with this hash, or -1 when unknown.
  int find(std::uint64_t hash, int at) {
    if (hash != hash_) {
      hash_ = hash;
      if (++position_ == 0) {
        counted_in_.fill(0);
        position_ = 1;
      }
    }
    return counted_in_[static_cast<std::size_t>(at)] == position_ ? count_[static_cast<std::size_t>(at)] : -1;
  }
  void keep(const int* stones, int size, int count) {
    for (int i = 0; i < size; ++i) {
      counted_in_[static_cast<std::size_t>(stones[i])] = position_;
      count_[static_cast<std::size_t>(stones[i])] = static_cast<std::int16_t>(count);
    }
  }

 private:
  std::uint64_t hash_ = 0;
  std::uint32_t position_ = 1;
  std::array<std::uint32_t, kCells> counted_in_{};  // the position (numbered) its string was counted on
  std::array<std::int16_t, kCells> count_{};
};

LibertyCounts& liberty_counts() {
  thread_local LibertyCounts counts;
  return counts;
}

// The results of the positions already decided, by position key: open addressing with
// linear probing, doubled whenever it is half full. A key is a hash of the position; the
// key 0 marks a free slot and is stored as 1.
class DecidedTable {
 public:
  const std::int8_t* find(std::uint64_t key) const {
    if (keys_.empty()) return nullptr;
    key = stored(key);
    for (std::size_t i = key & mask_;; i = (i + 1) & mask_) {
      if (keys_[i] == key) return &values_[i];
      if (keys_[i] == 0) return nullptr;
    }
  }

  // Keeps the first value given for a key.
  void insert(std::uint64_t key, std::int8_t value) {
    if (2 * (count_ + 1) > keys_.size()) grow();
    key = stored(key);
    std::size_t i = key & mask_;
    while (keys_[i] != 0) {
      if (keys_[i] == key) return;
      i = (i + 1) & mask_;
    }
    keys_[i] = key;
    values_[i] = value;
    ++count_;
  }

 private:
  static std::uint64_t stored(std::uint64_t key) { return key == 0 ? 1 : key; }

  void grow() {
    std::vector<std::uint64_t> keys(keys_.empty() ? std::size_t{1} << 12 : 2 * keys_.size(), 0);
    std::vector<std::int8_t> values(keys.size(), 0);
    keys.swap(keys_);
    values.swap(values_);
    mask_ = keys_.size() - 1;
    count_ = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] != 0) insert(keys[i], values[i]);
  }

  std::vector<std::uint64_t> keys_;
  std::vector<std::int8_t> values_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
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
    for (std::int16_t x = 1; x <= 19; ++x) cells_[static_cast<std::size_t>(index({x, y}))] = 0;
}

void ProblemBoard::set(int at, std::int8_t colour) {
  std::int8_t& cell = cells_[static_cast<std::size_t>(at)];
  if (cell == 1 || cell == -1) {
    hash_ ^= hash_keys().of(at, cell);
    --stones_[cell == 1 ? 0 : 1];
  }
  cell = colour;
  if (colour == 1 || colour == -1) {
    hash_ ^= hash_keys().of(at, colour);
    ++stones_[colour == 1 ? 0 : 1];
  }
}

void ProblemBoard::put(PointXY p, std::int8_t colour) { set(index(p), colour); }

template <typename Visit>
int ProblemBoard::visit_liberties(int at, Visit visit, int* stones, int* stone_count) const {
  const std::int8_t colour = cells_[static_cast<std::size_t>(at)];
  Marks& marks = board_marks();
  marks.next();
  int stack[kCells];
  int top = 0;
  stack[top++] = at;
  marks.test_and_set(at);
  int size = 0;
  if (stones != nullptr) stones[size++] = at;
  int count = 0;
  while (top > 0) {
    const int p = stack[--top];
    for (const int step : kSteps) {
      const int n = p + step;
      const std::int8_t c = cells_[static_cast<std::size_t>(n)];
      if (c != 0 && c != colour) continue;
      if (marks.test_and_set(n)) continue;
      if (c == 0) {
        ++count;
        if (visit(n)) return count;
      } else {
        stack[top++] = n;
        if (stones != nullptr) stones[size++] = n;
      }
    }
  }
  if (stone_count != nullptr) *stone_count = size;
  return count;
}

int ProblemBoard::liberties(int at, std::vector<int>* out) const {
  if (out == nullptr) return liberty_count(at);
  // Room for the liberties of most strings at once: growing a step at a time costs an
  // allocation for every doubling.
  out->reserve(out->size() + 16);
  return visit_liberties(at, [out](int l) {
    out->push_back(l);
    return false;
  });
}

int ProblemBoard::liberty_count(int at) const {
  LibertyCounts& counts = liberty_counts();
  if (const int known = counts.find(hash_, at); known >= 0) return known;
  int stones[kCells];
  int size = 0;
  const int count = visit_liberties(at, [](int) { return false; }, stones, &size);
  counts.keep(stones, size, count);
  return count;
}

int ProblemBoard::liberties(int at, std::array<int, kCells>& out) const {
  return visit_liberties(at, [&out, next = 0](int l) mutable {
    out[static_cast<std::size_t>(next++)] = l;
    return false;
  });
}

std::vector<int> ProblemBoard::string_at(int at) const {
  const std::int8_t colour = cells_[static_cast<std::size_t>(at)];
  Marks& marks = board_marks();
  marks.next();
  std::vector<int> stones;
  stones.reserve(16);  // most strings at once, as for the liberties
  stones.push_back(at);
  marks.test_and_set(at);
  for (std::size_t k = 0; k < stones.size(); ++k)
    for (const int step : kSteps) {
      const int n = stones[k] + step;
      if (cells_[static_cast<std::size_t>(n)] == colour && !marks.test_and_set(n)) stones.push_back(n);
    }
  return stones;
}

void ProblemBoard::remove_string(int at) {
  // The stones are cleared as they are found: a cleared point is no longer of the string's
  // colour, so no marks are needed.
  const std::int8_t colour = cells_[static_cast<std::size_t>(at)];
  int stack[kCells];
  int top = 0;
  stack[top++] = at;
  set(at, 0);
  while (top > 0) {
    const int p = stack[--top];
    ++last_captures_;
    last_single_capture_ = point(p);
    for (const int step : kSteps)
      if (cells_[static_cast<std::size_t>(p + step)] == colour) {
        set(p + step, 0);
        stack[top++] = p + step;
      }
  }
}

bool ProblemBoard::breathes(int at) const {
  return visit_liberties(at, [](int) { return true; }) > 0;
}

std::vector<PointXY> first_moves(const ProblemBoard& board, std::vector<int> moves, const std::vector<int>& region) {
  // Every empty point of the region is a first move, whether or not the search would
  // play it later in the fight.
  for (const int p : region)
    if (board.at(p) == 0 && std::find(moves.begin(), moves.end(), p) == moves.end()) moves.push_back(p);
  std::sort(moves.begin(), moves.end());
  std::vector<PointXY> out;
  for (const int i : moves) out.push_back(ProblemBoard::point(i));
  return out;
}

bool near_the_fight(const ProblemBoard& board, int at, std::int8_t defender) {
  for (const int step : ProblemBoard::kSteps) {
    const std::int8_t c = board.at(at + step);
    if (c == defender) return true;
    if (c == -defender && board.liberties(at + step) <= kWallShort) return true;
  }
  return false;
}

int ProblemBoard::ko_point_after(int at, std::int8_t colour) const {
  if (last_captures_ != 1) return 0;
  // A lone stone's liberties are its empty neighbours.
  int liberty = 0;
  for (const int step : kSteps) {
    const std::int8_t c = cells_[static_cast<std::size_t>(at + step)];
    if (c == colour) return 0;
    if (c == 0) {
      if (liberty != 0) return 0;
      liberty = at + step;
    }
  }
  return liberty;
}

bool ProblemBoard::play(PointXY p, std::int8_t colour) {
  const int at = index(p);
  if (cells_[static_cast<std::size_t>(at)] != 0) return false;
  set(at, colour);
  last_captures_ = 0;
  bool next_to_empty = false;
  for (const int step : kSteps) {
    const int n = at + step;
    const std::int8_t c = cells_[static_cast<std::size_t>(n)];
    next_to_empty = next_to_empty || c == 0;
    if (c == -colour && !breathes(n)) remove_string(n);
  }
  if (last_captures_ == 0 && !next_to_empty && !breathes(at)) {
    set(at, 0);
    return false;
  }
  return true;
}

std::vector<PointXY> grown_region(const ProblemBoard& board, const std::vector<PointXY>& seed, PointXY target) {
  const std::int8_t defender = board.at(target);
  std::array<bool, kCells> in_region{};
  std::array<bool, kCells> string_done{};
  std::vector<int> region;
  std::vector<int> strings;  // stones whose strings still have to give their liberties
  const auto add_point = [&](int at) {
    if (in_region[static_cast<std::size_t>(at)]) return;
    in_region[static_cast<std::size_t>(at)] = true;
    region.push_back(at);
    for (const int step : kSteps) {
      const std::int8_t c = board.at(at + step);
      if ((c == 1 || c == -1) && !string_done[static_cast<std::size_t>(at + step)]) strings.push_back(at + step);
    }
  };
  for (const PointXY p : seed) {
    const int at = ProblemBoard::index(p);
    if (board.at(at) == 0) add_point(at);
    else if (board.at(at) != kBorder) strings.push_back(at);
  }
  if (defender == 1 || defender == -1) strings.push_back(ProblemBoard::index(target));
  while (!strings.empty()) {
    const int s = strings.back();
    strings.pop_back();
    if (string_done[static_cast<std::size_t>(s)]) continue;
    const std::vector<int> stones = board.string_at(s);
    for (const int stone : stones) string_done[static_cast<std::size_t>(stone)] = true;
    // The defender's strings bring the strings that surround them, whose outside
    // liberties count in a race to capture.
    if (board.at(s) == defender)
      for (const int stone : stones)
        for (const int step : kSteps)
          if (board.at(stone + step) == -defender && !string_done[static_cast<std::size_t>(stone + step)])
            strings.push_back(stone + step);
    std::vector<int> liberties;
    board.liberties(s, &liberties);
    for (const int l : liberties) add_point(l);
  }
  std::sort(region.begin(), region.end());
  std::vector<PointXY> out;
  for (const int at : region) out.push_back(ProblemBoard::point(at));
  return out;
}

struct RegionSolver::Search {
  struct Outcome {
    int value;            // a LifeResult
    bool path_dependent;  // a repetition on the way decided it: not kept in the table
  };

  Search(const LifeQuestion& q, long budget_)
      : target(ProblemBoard::index(q.target)), defender(q.board.at(q.target)), escape(q.escape_liberties),
        region_only(q.region_only), budget(budget_) {
    for (const PointXY p : q.region) region.push_back(ProblemBoard::index(p));
    for (const PointXY p : q.seed.empty() ? q.region : q.seed) in_seed[static_cast<std::size_t>(ProblemBoard::index(p))] = true;
    for (const int at : region) {
      near_region[static_cast<std::size_t>(at)] = true;
      for (const int step : kSteps) near_region[static_cast<std::size_t>(at + step)] = true;
    }
  }

  // A target with a liberty beyond the points next to the region has broken out of the
  // enclosure the problem shows; a chased one is out as well with enough liberties.
  bool broke_out(const ProblemBoard& b) const {
    if (escape > 0 && b.liberties(target) >= escape) return true;
    if (region_only) return false;
    std::vector<int> libs;
    b.liberties(target, &libs);
    for (const int l : libs)
      if (!near_region[static_cast<std::size_t>(l)]) return true;
    return false;
  }

  // The points the side to move may play, most promising first: the target's liberties,
  // then those of the strings next to it (a capture that frees it, an atari on a wall
  // short of liberties), then the rest of the region.
  void candidates(const ProblemBoard& b, std::vector<int>& out) const {
    out.clear();
    if (region_only) {
      for (const int at : region)
        if (b.at(at) == 0) out.push_back(at);
      return;
    }
    std::vector<int> libs;
    b.liberties(target, &libs);
    std::array<bool, kCells> taken{};
    const auto add = [&](int at) {
      if (!near_region[static_cast<std::size_t>(at)]) return;
      if (!taken[static_cast<std::size_t>(at)]) {
        taken[static_cast<std::size_t>(at)] = true;
        out.push_back(at);
      }
    };
    // Fewest liberties first: a neighbour in atari is the first thing either side reads.
    std::vector<std::pair<int, std::vector<int>>> neighbours;
    std::array<bool, kCells> seen{};
    for (const int stone : b.string_at(target))
      for (const int step : kSteps) {
        const int n = stone + step;
        if (b.at(n) != -defender || seen[static_cast<std::size_t>(n)]) continue;
        for (const int s : b.string_at(n)) seen[static_cast<std::size_t>(s)] = true;
        std::vector<int> l;
        const int count = b.liberties(n, &l);
        if (count <= kShortOfLiberties) neighbours.emplace_back(count, std::move(l));
      }
    std::stable_sort(neighbours.begin(), neighbours.end(),
                     [](const auto& a, const auto& c) { return a.first < c.first; });
    if (!neighbours.empty() && neighbours.front().first == 1)
      for (const int l : neighbours.front().second) add(l);
    for (const int l : libs) add(l);
    for (const auto& [count, l] : neighbours)
      for (const int p : l) add(p);
    for (const int at : region)
      if (b.at(at) == 0 && in_play(b, at)) add(at);
  }

  bool in_play(const ProblemBoard& b, int at) const {
    return in_seed[static_cast<std::size_t>(at)] || near_the_fight(b, at, defender);
  }

  std::uint64_t key(std::int8_t to_move, bool passed) const {
    const HashKeys& keys = hash_keys();
    std::uint64_t k = board.hash() ^ (to_move == 1 ? keys.black_to_move : 0) ^ (passed ? keys.after_pass : 0);
    if (ko_ban != 0) k ^= keys.of(ko_ban, 1) * 3;
    if (favoured == 1) k ^= keys.favoured_black;
    return k;
  }

  // The point a simple ko forbids the other side to retake at once, after `colour` played
  // at `at`: one stone taken by a lone stone left with that one liberty.
  int ko_point(int at, std::int8_t colour) const { return board.ko_point_after(at, colour); }

  // Whether one of `moves` ends the fight at once in the mover's favour: the attacker
  // taking the target off, the defender breaking out. The moves read in order would come
  // to it too and find nothing better (the position it makes is never on the path, since
  // the search stops there), but only after reading every move before it.
  bool wins_at_once(const std::vector<int>& moves, int banned, bool attacker) {
    if (attacker) {
      std::array<int, kCells> libs;
      return board.liberties(target, libs) == 1 && libs[0] != banned &&
             std::find(moves.begin(), moves.end(), libs[0]) != moves.end();
    }
    for (const int m : moves) {
      if (m == banned) continue;
      const ProblemBoard before = board;
      if (!board.play(ProblemBoard::point(m), defender)) continue;
      const bool out = broke_out(board);
      board = before;
      if (out) return true;
    }
    return false;
  }

  Outcome search(std::int8_t to_move, bool passed) {
    if (board.at(target) != defender) return {static_cast<int>(LifeResult::dies), false};
    if (broke_out(board)) return {static_cast<int>(LifeResult::lives), false};
    const std::uint64_t k = key(to_move, passed);
    if (const std::int8_t* found = decided.find(k)) return {*found, false};
    if (budget > 0 && positions >= budget)
      throw SolverBudgetExceeded("more than " + std::to_string(budget) + " positions");
    ++positions;
    // A target that keeps two eyes whatever the attacker plays lives: no need to read on.
    if (lives_unconditionally(board, target)) {
      decided.insert(k, static_cast<std::int8_t>(LifeResult::lives));
      return {static_cast<int>(LifeResult::lives), false};
    }

    const bool attacker = to_move != defender;
    const int goal = attacker ? static_cast<int>(LifeResult::dies) : static_cast<int>(LifeResult::lives);
    int best = attacker ? -1 : 3;
    bool dependent = false;
    const auto take = [&](const Outcome& o) {
      dependent = dependent || o.path_dependent;
      best = attacker ? std::max(best, o.value) : std::min(best, o.value);
    };
    // One list of moves for each depth of the search, kept from position to position.
    if (move_lists.size() <= static_cast<std::size_t>(depth)) move_lists.emplace_back();
    std::vector<int>& moves = move_lists[static_cast<std::size_t>(depth)];
    candidates(board, moves);
    const int banned = to_move == favoured ? 0 : ko_ban;
    if (wins_at_once(moves, banned, attacker)) {
      decided.insert(k, static_cast<std::int8_t>(goal));
      return {goal, false};
    }
    for (const int m : moves) {
      if (m == banned) continue;
      const ProblemBoard before = board;
      const int ban_before = ko_ban;
      if (!board.play(ProblemBoard::point(m), to_move)) continue;
      ko_ban = ko_point(m, to_move);
      const std::uint64_t h = board.hash();
      if (std::find(path.begin(), path.end(), h) != path.end()) {
        // A cycle of several kos: nobody gives way, and the target stands.
        take({static_cast<int>(LifeResult::ko), true});
      } else {
        path.push_back(h);
        ++depth;
        take(search(static_cast<std::int8_t>(-to_move), false));
        --depth;
        path.pop_back();
      }
      board = before;
      ko_ban = ban_before;
      if (best == goal) break;
    }
    if (best != goal) {
      // Two passes in a row end the fight with the target standing.
      if (passed) {
        take(Outcome{static_cast<int>(LifeResult::lives), false});
      } else {
        const int ban_before = ko_ban;
        ko_ban = 0;
        ++depth;
        take(search(static_cast<std::int8_t>(-to_move), true));
        --depth;
        ko_ban = ban_before;
      }
    }
    if (!dependent) decided.insert(k, static_cast<std::int8_t>(best));
    return {best, dependent};
  }

  // The fight read twice: once with the attacker free to retake any ko at once (as if it
  // had threats without end), once with the defender free to. When the two differ the
  // target's fate hangs on a ko.
  LifeResult run(const ProblemBoard& start, std::int8_t to_move, int start_ban) {
    LifeResult result[2];
    for (int k = 0; k < 2; ++k) {
      favoured = k == 0 ? static_cast<std::int8_t>(-defender) : defender;
      board = start;
      ko_ban = start_ban;
      path.assign(1, board.hash());
      depth = 0;
      result[k] = static_cast<LifeResult>(search(to_move, false).value);
    }
    return result[0] == result[1] ? result[0] : LifeResult::ko;
  }

  const int target;
  const std::int8_t defender;
  const int escape;
  const bool region_only;
  const long budget;
  long positions = 0;
  std::vector<int> region;
  std::array<bool, kCells> near_region{};  // the region and the points next to it
  std::array<bool, kCells> in_seed{};
  ProblemBoard board;
  std::vector<std::uint64_t> path;
  std::deque<std::vector<int>> move_lists;  // a deque: a list stays where it is while deeper ones are added
  int depth = 0;
  int ko_ban = 0;               // the point the side to move may not retake
  std::int8_t favoured = 0;     // the side that may retake a ko at once
  DecidedTable decided;
};

RegionSolver::RegionSolver(const LifeQuestion& question, long budget)
    : search_(std::make_unique<Search>(question, budget)) {}

RegionSolver::~RegionSolver() = default;

LifeResult RegionSolver::solve(const ProblemBoard& board, std::int8_t to_move, PointXY ko_ban) {
  return search_->run(board, to_move, ko_ban.x == 0 ? 0 : ProblemBoard::index(ko_ban));
}

std::vector<PointXY> RegionSolver::moves(const ProblemBoard& board) const {
  std::vector<int> at;
  if (board.at(search_->target) != search_->defender) return {};
  search_->candidates(board, at);
  return first_moves(board, std::move(at), search_->region);
}

long RegionSolver::positions() const { return search_->positions; }

LifeResult solve_life(const LifeQuestion& question, std::int8_t to_move, SolverStats* stats) {
  RegionSolver solver(question, 0);
  const LifeResult r = solver.solve(question.board, to_move);
  if (stats != nullptr) stats->positions += solver.positions();
  return r;
}

}  // namespace orv::content
