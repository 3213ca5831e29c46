#pragma once
// Small closed corners for reading the chase solver against a plain search: a corner of
// three by three, four by three or three by four points in the top-left of the board, a few
// stones in it, the rest of the board two walls that live for certain. The plain search
// reads every legal move of the corner for both sides and the pass, with nothing left out;
// the chase solver must come to its verdict on every question. The differential test and the
// agreement tool (bench/chase_agreement/) read the same corners.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/content/life_death_solver.h"

namespace orv::test {

// Which side's wall stands where outside the corner.
enum class Walls : std::int8_t {
  attacker_all_round,
  defender_below,  // the defender's wall below the corner, the attacker's beside it
  attacker_below,  // the attacker's wall below the corner, the defender's beside it
};

struct Corner {
  content::ProblemBoard board;
  int width = 3;
  int height = 3;
  Walls walls = Walls::attacker_all_round;
  std::vector<int> area;  // the corner's points
  int target = 0;
  int escape = 5;
  std::int8_t reader = 1;  // the side whose goal is read: it may not retake a ko at once
};

// A corner of seeded random stones, or nothing when a string of it has no liberty.
std::optional<Corner> random_corner(std::mt19937& random);

// A corner drawn as rows of X (black), O (white), '.' (empty) and the target B or W.
Corner drawn_corner(const std::vector<std::string>& rows, Walls walls, int escape, std::int8_t reader);

// The corner's rows, the target drawn B or W.
std::vector<std::string> corner_rows(const Corner& c);

// The whole board's nineteen rows, the walls with them: X black, O white, '.' empty.
std::vector<std::string> board_rows(const Corner& c);

// Whether the attacker takes the target, every legal move of the corner read for both sides
// and the pass, by the ends the chase solver keeps: the target taken off, the attacker wins;
// the target at `escape` liberties where it reaches beyond the corner (its own wall), or
// standing after two passes in a row, it gets out. A target shut in the corner by the
// attacker's stones is not out by its liberties: the fight is read to its end. The reader
// may not retake a simple ko at once, the other side may; a move that repeats a whole-board
// position of the line read goes against the reader (a capture or a way out counts first).
//
// What a position is worth may depend on the line to it: a move back to a position of the
// line is a repetition. A result is used again, on another line to the same position (the
// same board, side to move, ko ban and pass), only where that cannot change it:
//   - a win of the side that is not the reader whose proof met no repetition of a position
//     before this one holds on every line: another line can only add repetitions, and each
//     one goes against the reader, taking a move from it or giving the other side a win;
//   - a win of the reader never rests on a repetition, but another line could turn a
//     position of its proof into one (the other side moving back to a position of the
//     line): it is kept with the positions of its proof (the reader's chosen move and every
//     reply, all the way down), and holds on a line that holds none of them. A proof of more
//     positions than kProofKept is not kept.
// Unconditional life is not asked: a target that has it is kept by its side passing, which
// the search reads, so the solver's shortcut is put to the test too. Without `keep_results`
// nothing is used again: every line is read to its end (the agreement tool holds the kept
// results to that on the smallest corners).
class PlainSearch {
 public:
  explicit PlainSearch(const Corner& c, bool keep_results = true);
  ~PlainSearch();
  PlainSearch(const PlainSearch&) = delete;
  PlainSearch& operator=(const PlainSearch&) = delete;

  bool attacker_wins(std::int8_t to_move);
  long positions() const { return positions_; }

 private:
  struct Table;
  struct Value;
  Value value(const content::ProblemBoard& b, std::int8_t to_move, bool passed, int ban);
  bool reaches_out(const content::ProblemBoard& b) const;

  const Corner& c_;
  const std::int8_t defender_;
  std::vector<bool> in_corner_;
  const bool keep_results_;
  std::vector<std::uint64_t> path_;  // the positions of the line, the start first
  long positions_ = 0;
  std::unique_ptr<Table> known_;
};

// One question on which the chase solver and the plain search differ, or which the solver
// left open.
struct Difference {
  std::string area;         // the problem's area the solver was told
  std::int8_t to_move = 1;
  bool plain = false;       // the plain search: the attacker takes the target
  std::optional<bool> solver;
};

// Every question of a corner: the solver told the corner is the problem's area (it reads its
// every point), the area grown from the target (as a problem without one gets it), and the
// target alone (only the solver's own choice of moves reads the corner); each with either
// side to play. `compared` counts the questions asked.
std::vector<Difference> compare_on_corner(const Corner& c, long budget, int& compared);

// The corner and the question as the differential test's table writes them.
std::string difference_text(const Corner& c, const Difference& d);

}  // namespace orv::test
