#pragma once
// Corners for reading the chase solver against a plain search, in the top-left of the board,
// a few random stones in each, the rest of the board walls and groups that live (for certain,
// or by their eye space, which is then read with the corner):
//   - small corners of three by three, four by three or three by four points between two
//     walls;
//   - pockets of five or six by three points on the first three lines, the shape a corner
//     problem is built in: beside them on the first two lines a group that lives (the
//     defender's, so that the target may join it, or the attacker's), below them the
//     attacker's wall.
// The plain search reads every legal move of the corner for both sides and the pass, with
// nothing left out; the chase solver must come to its verdict on every question. The
// differential test and the agreement tool (bench/chase_agreement/) read the same corners.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/content/life_death_solver.h"
#include "tools/content/source_points.h"

namespace orv::test {

// Which side's wall stands where outside the corner.
enum class Walls : std::int8_t {
  attacker_all_round,
  defender_below,  // the defender's wall below the corner, the attacker's beside it
  attacker_below,  // the attacker's wall below the corner, the defender's beside it
  friend_beside,   // a pocket: the defender's group beside it, the attacker's wall below
  attacker_beside, // a pocket: the attacker's group beside it and its wall below
  // Pockets beside a group of the defender's that lives by the eye space games give it, not by
  // one-point eyes: one eye of six points on the first line (its points 11 to 16), or the
  // top-right corner of eight points (two lines of four) beside the pocket's strip. The
  // group's eye space is part of the corner: both sides play there too.
  friend_big_eye,
  friend_corner_eye,
  // The same groups, the attacker's: a wall of the pocket that lives by its eye space alone,
  // where the defender may play too.
  attacker_big_eye,
  attacker_corner_eye,
  // A pocket walled by strong stones of either side (Corner::strong) and the edges, in the
  // corner, on the side or in the centre: the target's side's walls are strong friends.
  strong_pocket,
};

struct Corner {
  content::ProblemBoard board;
  int width = 3;
  int height = 3;
  Walls walls = Walls::attacker_all_round;
  std::vector<int> area;  // the corner's points (and the eye space of a group beside it that lives by one)
  std::vector<int> eye;   // that eye space
  int target = 0;
  std::int8_t reader = 1;  // the side whose goal is read: it may not retake a ko at once
  // Stones named strong: the strings holding them are taken as never taken (below), and
  // stand outside the corner's area.
  std::vector<int> strong;
  // A strong pocket's top-left point (the area is width by height points from there).
  int left = 1;
  int top = 1;
};

// A small corner of seeded random stones, or nothing when a string of it has no liberty.
std::optional<Corner> random_corner(std::mt19937& random);

// A pocket of seeded random stones, a capture or an escape with Black's goal read (as a
// problem is), or nothing when a string of it has no liberty; with `big_eyes`, beside one of
// the groups of either side that live by their eye space (Walls::friend_big_eye,
// friend_corner_eye, attacker_big_eye, attacker_corner_eye).
std::optional<Corner> random_pocket(std::mt19937& random, bool big_eyes = false);

// A pocket of up to sixteen points walled by strong stones (Walls::strong_pocket), with seeded
// random stones in it, a capture or an escape with Black's goal read, or nothing when a
// string of it has no liberty or the target already stands in a strong string. Its walls
// are runs of stones of either side around it, each string of them with three liberties or
// more outside the pocket (stones are added beyond the ring where it has fewer), so that no
// move in the pocket brings one down to two: the strong word is never what a line turns on.
// With `wide`, a corner pocket of fourteen to twenty points holding twelve to sixteen empty
// ones (the largest a problem's pocket is read to the end in).
std::optional<Corner> random_strong_pocket(std::mt19937& random, bool wide = false);

// A strong pocket drawn as rows from the point (left, top) of the board: '.', X, O and the
// target B or W are the pocket's points, x and o strong stones, '-' an empty point beyond the
// pocket.
Corner drawn_strong_pocket(const std::vector<std::string>& rows, int left, int top, std::int8_t reader);

// A corner drawn as rows of X (black), O (white), '.' (empty) and the target B or W; a pocket
// is drawn with its three rows.
Corner drawn_corner(const std::vector<std::string>& rows, Walls walls, std::int8_t reader);

// The corner's rows, the target drawn B or W.
std::vector<std::string> corner_rows(const Corner& c);

// The whole board's nineteen rows, the walls with them: X black, O white, '.' empty.
std::vector<std::string> board_rows(const Corner& c);

// Whether the attacker takes the target, every legal move of the corner read for both sides
// and the pass, to the end of the fight: the target taken off for good, the attacker wins; the
// target's string joined to a stone beyond the corner (a wall or group built to live, which
// no move in the corner can take), or the target standing after two passes in a row, it gets
// out; where that stone is one of a group that lives by its eye space (a pocket beside such a
// group), only once the string so made lives by this search's own life test (below), and
// otherwise the fight goes on. Nothing else ends the fight: not the target's liberties,
// however many. A capture
// stands only where the defender cannot at once play on a point the target stood on and take
// stones of the attacker with it: where it can (a ko, a snapback of any size, on any stone of
// the target), those moves are its choice, the target is then the string on the point it
// played, and the fight goes on; where the defender reads its own goal, only a move that
// makes every point of the target its stone again counts (a lone stone's). Strong stones (Corner::strong) are taken at their word: a
// string holding one is never taken, and the target is out once its string holds one; but
// the search refuses the question (throws StrongShort) as soon as a position it reads, the
// start too, leaves such a string two liberties or fewer, so that the word never decides a
// line. The reader may not retake a simple ko at once, the other side may: a
// ko the defender takes back (where the attacker reads) brings the board back, a
// repetition. A move that repeats a whole-board position of the line read goes against the
// reader (a capture that stands or a join counts first).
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
// the search reads, so the solver's shortcut is put to the test too.
//
// The life test of a string joined to a group that lives by its eye space: every liberty of
// the string outside the group's eye space (the corner's eye points) taken by an attacker's
// stone, then every move of the eye space read for both sides and the pass, the attacker
// first; the string lives where it stands after two passes in a row, and dies where it is
// taken off or a position comes back (a ko retaken, free to both sides at once: a repetition
// counts against life). With its outside liberties gone, no move beyond the eye space can do
// more to the string, so where it lives so it lives in the fight; where not, the fight is
// read on, the eye space with the rest of the corner. Without `keep_results`
// nothing is used again: every line is read to its end (the agreement tool holds the kept
// results to that on the smallest corners).
class PlainSearch {
 public:
  // `limit` caps the positions read over the search's life (0: none); beyond it a question
  // throws OverLimit.
  explicit PlainSearch(const Corner& c, bool keep_results = true, long limit = 0);
  ~PlainSearch();
  PlainSearch(const PlainSearch&) = delete;
  PlainSearch& operator=(const PlainSearch&) = delete;

  bool attacker_wins(std::int8_t to_move);
  // The same from another position of the corner (after a first move); results are kept
  // from one question to the next.
  // `before` is the position before the move that made `from`, where there is one: a move
  // back to it is a repetition.
  bool attacker_wins(const content::ProblemBoard& from, std::int8_t to_move, const content::ProblemBoard* before = nullptr);
  long positions() const { return positions_; }
  struct OverLimit {};
  struct StrongShort {};

 private:
  struct Table;
  struct Value;
  Value value(const content::ProblemBoard& b, std::int8_t to_move, bool passed, int ban);
  Value after_capture(const content::ProblemBoard& b, const std::vector<int>& captured);
  bool joined(const content::ProblemBoard& b) const;
  bool holds_strong(const content::ProblemBoard& b) const;
  void refuse_short_strong(const content::ProblemBoard& b) const;
  bool lives_in_its_eye(const content::ProblemBoard& b);
  int eye_value(content::ProblemBoard& b, std::int8_t to_move, bool passed, std::vector<std::uint64_t>& line,
                bool& repeated);

  const Corner& c_;
  const std::int8_t defender_;
  int target_;  // a stone of the target's string on the line read (a retake moves it)
  std::vector<bool> in_corner_;
  const bool keep_results_;
  const long limit_;
  std::vector<std::uint64_t> path_;  // the positions of the line, the start first
  long positions_ = 0;
  std::unique_ptr<Table> known_;
  std::unordered_map<std::uint64_t, bool> lives_;              // lives_in_its_eye, by position
  std::unordered_map<std::uint64_t, int> eye_values_;          // eye_value, by position, side and pass
};

// One question on which the chase solver and the plain search differ, or which the solver
// left open.
struct Difference {
  std::string area;         // the problem's area the solver was told
  std::int8_t to_move = 1;
  bool plain = false;       // the plain search: the attacker takes the target
  std::optional<bool> solver;
  bool refused = false;     // the solver refused the question: a line it read left a strong string short
  Corner position;          // the corner with the position asked on it
  std::string first_move;   // Black's first move that made it, in a pocket ("cb"), or empty
};

// Every question of a corner, each asked with every area the solver may be told: the corner
// (a small corner only), the area grown from the target (as a problem without one gets it),
// and the target alone (only the solver's own choice of moves reads the corner). A small
// corner is asked with either side to play; a pocket as a problem's check asks it, with
// White to play first and after every legal first move of Black. `compared` counts the
// questions asked. Nothing when the plain search reads more than `plain_limit` positions (0:
// no limit) on the corner's questions: the corner is not compared. Without `first_moves` a
// pocket is asked with White to play alone. A question the solver refuses for a strong string
// left short is a difference; one the plain search refuses throws PlainSearch::StrongShort.
std::optional<std::vector<Difference>> compare_on_corner(const Corner& c, long budget, int& compared,
                                                         long plain_limit = 0, bool first_moves = true);

// The position and the question as the differential test's table writes them.
std::string difference_text(const Difference& d);

}  // namespace orv::test
