#pragma once
// An exhaustive solver for the fate of one string, the target, inside a region of the
// board: both sides play only on the region's empty points, on the target's liberties and
// on the liberties of the strings next to the target that are short of liberties (two or
// fewer), and may pass; the rest of the board stands as it is. The target is dead once
// it is taken off the board; it lives when both sides pass with it still standing (seki
// counts as life) or once it has run out into the open: on reaching a liberty beyond the
// points next to the region (the region holds the enclosure, so a target outside its ring
// has broken out; inside the ring both sides play on the target's liberties and those of
// its short neighbours) or, when the question says so, a number of liberties. A point of the region away from the seed
// it was grown from is played on only next to a stone of the target's colour or next to a
// surrounding string with four liberties or fewer. A simple ko may not be retaken at once;
// the fight is read once with each side free to retake every ko (as if it had threats
// enough), and when the two readings differ the target gets a ko, which ranks between life
// and death for both sides.
// The search is complete (no depth limit), with a table of the positions already decided
// and a budget of positions: a question bigger than the budget is refused, never guessed.
// A target that lives unconditionally (unconditional_life.h) is read as living at once: no
// sequence of the attacker's moves takes it even while its own side passes, so that is what
// perfect play gives.

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "board/board_state.h"

namespace orv::content {

enum class LifeResult : std::int8_t { lives = 0, ko = 1, dies = 2 };  // the attacker prefers higher

const char* life_result_name(LifeResult result);

// A plain 19 x 19 position with a border ring and a position hash kept as it changes.
class ProblemBoard {
 public:
  // The layout: 21 x 21 points, the board inside a ring of border points.
  static constexpr int kCells = 21 * 21;
  static constexpr int kSteps[4] = {1, -1, 21, -21};  // to the four neighbours

  ProblemBoard();
  std::int8_t at(PointXY p) const { return cells_[static_cast<std::size_t>(index(p))]; }
  std::int8_t at(int i) const { return cells_[static_cast<std::size_t>(i)]; }
  void put(PointXY p, std::int8_t colour);
  // Plays colour (1 black, -1 white) at p: enemy strings left without liberties are
  // taken off. False, leaving the board as it was, for an occupied point or a suicide.
  bool play(PointXY p, std::int8_t colour);
  // The stones the last successful play took off (for the simple-ko test of a replay).
  int last_captures() const { return last_captures_; }
  PointXY last_single_capture() const { return last_single_capture_; }
  // The point a simple ko forbids the other side to retake at once after `colour` played
  // at `at` (one stone taken by a lone stone left with that one liberty), or 0.
  int ko_point_after(int at, std::int8_t colour) const;
  // The hash of the stones alone: equal positions have equal hashes.
  std::uint64_t hash() const { return hash_; }
  // The stones on the board, of both colours or of one.
  int stones() const { return stones_[0] + stones_[1]; }
  int stones(std::int8_t colour) const { return stones_[colour == 1 ? 0 : 1]; }
  // The liberties of the string on `at` (a stone), appended to `out`; returns their count.
  int liberties(int at, std::vector<int>* out = nullptr) const;
  // The same, written to the start of `out`.
  int liberties(int at, std::array<int, kCells>& out) const;
  // The stones of the string on `at`.
  std::vector<int> string_at(int at) const;
  bool operator==(const ProblemBoard& o) const { return cells_ == o.cells_; }

  static int index(PointXY p) { return p.y * 21 + p.x; }
  static PointXY point(int i) { return {static_cast<std::int16_t>(i % 21), static_cast<std::int16_t>(i / 21)}; }

 private:
  void set(int at, std::int8_t colour);
  void remove_string(int at);
  bool breathes(int at) const;  // the string on `at` has a liberty
  // Calls `visit` with each liberty of the string on `at` until it returns true; returns
  // the number of liberties visited. A walk that runs to the end leaves the string's
  // stones in `stones` and their number in `stone_count`, where given.
  template <typename Visit>
  int visit_liberties(int at, Visit visit, int* stones = nullptr, int* stone_count = nullptr) const;
  int liberty_count(int at) const;  // remembered for the position, as the search asks again

  std::array<std::int8_t, kCells> cells_{};
  std::uint64_t hash_ = 0;
  std::array<int, 2> stones_{};  // black, white
  int last_captures_ = 0;
  PointXY last_single_capture_{};
};

// Whether a point of a region away from the seed it was grown from is worth a move: next
// to a stone of the target's colour, or next to a surrounding string with four liberties or
// fewer (the outside liberties of a wall that still has many decide nothing in the fight).
bool near_the_fight(const ProblemBoard& board, int at, std::int8_t defender);

// The first moves a problem's check reads: the moves a search would play on `board` (board
// indexes) and every empty point of `region`, in board order.
std::vector<PointXY> first_moves(const ProblemBoard& board, std::vector<int> moves, const std::vector<int>& region);

struct LifeQuestion {
  ProblemBoard board;
  std::vector<PointXY> region;  // the points either side may play (besides the liberties named above)
  PointXY target;               // a stone of the string whose fate is read
  std::vector<PointXY> seed{};  // the points the region was grown from (none: the region)
  int escape_liberties = 0;     // the target lives once it has this many liberties (0: never)
  bool region_only = false;     // no liberties beyond the region are played (as the listed reading has it)
};

struct SolverStats {
  long positions = 0;  // positions searched
};

// A question bigger than the solver's budget of positions.
struct SolverBudgetExceeded : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The region grown until it is closed: the empty points of the seed, then every liberty of
// every string that stands on the seed or next to a point of the region, of the target's
// string and of the strings that surround a string of the target's colour, again and again
// until no string adds a point. Those are the points from which a move can reach a string
// whose liberties the fight may count.
std::vector<PointXY> grown_region(const ProblemBoard& board, const std::vector<PointXY>& seed, PointXY target);

// One question read from many positions (the start, after each first move, along the
// lines of a problem): the decided positions are shared. `budget` caps the positions
// searched over the solver's life (0: no cap); beyond it solve() throws
// SolverBudgetExceeded.
class RegionSolver {
 public:
  RegionSolver(const LifeQuestion& question, long budget);
  ~RegionSolver();
  RegionSolver(const RegionSolver&) = delete;
  RegionSolver& operator=(const RegionSolver&) = delete;

  // The result on `board` with `to_move` to play, both sides playing their best; `ko_ban`
  // the point a ko just taken forbids `to_move` to retake.
  LifeResult solve(const ProblemBoard& board, std::int8_t to_move, PointXY ko_ban = {});
  // The points the search plays on `board` (legal or not): the first moves a problem's
  // check reads.
  std::vector<PointXY> moves(const ProblemBoard& board) const;
  long positions() const;

 private:
  struct Search;
  std::unique_ptr<Search> search_;
};

// The result with `to_move` to play on the question's own board, with no budget.
LifeResult solve_life(const LifeQuestion& question, std::int8_t to_move, SolverStats* stats = nullptr);

}  // namespace orv::content
