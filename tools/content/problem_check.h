#pragma once
// The problems the course menu's collections open, checked and made ready to ship. A
// problem source is an SGF tree: its first node sets the position up (AB, AW) and states
// the problem (C in English, CZ in Chinese, whose first sentences say the task) and may
// name it (GN in English, GNZ in Chinese: "Bent three in the corner"), the name going
// before the task in the collection's list so that problems with the same task differ;
// Black plays first, and each variation below it begins with a comment "Correct ..."
// ("正解 ...") or "Wrong ..." ("失败 ..."), the moves under it belonging to that answer.
// Further properties of the first node say how the answer is checked and are left out of
// the shipped record:
//   TQ[capture] or TQ[escape], TG[point]: a capture of the white string on TG, or the
//     escape of the black one: the string taken off the board for good, or out (joined to a
//     group that lives or to a strong string, living itself, or standing when both sides
//     pass);
//   SS[point]...: with TQ, the strong stones, as a problem book states them: "the marked
//     stones are strong; the reader takes them as such". The string holding each point is
//     strong: the chase takes it as one that cannot be taken, a wall of the fight (the
//     fight zone stops at it, as at a group that lives) and a friend (the target is out
//     once its string joins a strong string of its colour). The word never decides a line:
//     wherever a line the chase reads (any position it reads, not only the answers) leaves
//     a strong string two liberties or fewer, the problem is refused, naming the position
//     asked and the line. SS on an empty point, on a stone of the target's string, or in a
//     source without TQ is refused. Groups that live (below) need no mark. SS is left out
//     of the shipped record, as the other check properties are;
//   RS[dies|lives|ko], TG[point], RG[rectangle]...: the fate of the string on TG when Black
//     plays first, the region (rectangles written "aa:cb", or single points) where the
//     fight is;
//   neither: the lines are replayed for legality only (yose, middle game). The collection
//     (the folder of content/problems/ the source stands in) says which reading its
//     sources need: a tesuji source must carry TQ and TG, a life-and-death source RS, TG
//     and RG, or the build refuses it; an endgame source carries its counts (YR, below),
//     and a middle-game source may be replayed, its wrong lines explained
//     (wrong_line_check.h), or read as a capture or an escape.
// The answers of the first two kinds are read one of two ways:
//   listed (what the build enforces for captures and escapes): a capture or an escape by
//     the tactical reader, each listed first move (a correct one must work, a wrong one
//     fail), and in the build by the chase solver (chase_solver.h) instead, both sides
//     reading every move near the target wherever the chase goes. Black's goal is the target taken
//     (capture) or out (escape); the chase reads
//       - the position with White to play first: the goal not reached (the problem needs
//         Black's move);
//       - every first move: the listed ones, every empty point of the problem's corner (the
//         box of the setup stones grown by two lines, within the board: a loose net, a jump,
//         a ladder breaker) and of the region, and every move the chase reads for Black. One
//         not listed that reaches the goal is a second solution; a listed wrong one must
//         fail it (a wrong try refuted). A first move beyond the fight zone, which touches
//         no black stone and takes none, and leaves each strong string it touches three
//         liberties or more beyond the zone, does no more than a pass (chase_solver.h): it
//         gets the answer with White to play first without a reading of its own;
//       - every position along the correct lines: the goal stands against every reply;
//       - every position after a White reply of a wrong line, Black to play: the goal can
//         no longer be reached (a reply that blunders refutes nothing).
//     A ko Black would have to win counts against Black: it is no capture and no escape. A
//     capture stands only where White cannot at once retake on any point of the target,
//     taking the stones that took it (a ko, a snapback of any size, whichever stone TG
//     names): where White can, the chase reads on after the retake, the target then the
//     string on the retake's point (chase_solver.h, the one rule for the solver and the
//     check). In an escape (Black reads the defender's goal) White's capture stands unless
//     the retake gives the whole target back, a lone stone retaken on its point: losing
//     several stones for one is no escape. The target is out only where its string joins a group of its colour that lives
//     unconditionally or a strong string, lives unconditionally itself, has joined a friend and lives by the
//     life-and-death reading of its eye space with White first (chase_solver.h: a side or
//     corner group living by one big eye), or stands when both sides pass; its liberties
//     prove nothing. What the chase proves depends on where the target stands:
//       - in a small or shut fight zone (chase_solver.h: what the target reaches short of
//         stones that live unconditionally, counted without them and their eyes, forty
//         points or fewer, or walled in with no living friend beside it, up to half the
//         board), every move of both sides is read: the verdict is that of a search of
//         every move;
//       - in open ground, the chase reads the moves near the fight, not every move: a move
//         further out that changes the chase (a breaker played ahead of a ladder, a block far
//         along a way out) is not read once the chase has begun. A target that runs into the
//         open with no group that lives to join is never shown out there.
//     The chase solver agrees with a plain search of every move of pockets beside a group
//     that lives and of small corners on every question the agreement tool asks
//     (bench/chase_agreement/), which the differential test samples. A first move outside
//     the problem's corner and its region, and not one the chase reads, is not tried: a
//     second solution there goes unseen.
//     A question the chase cannot settle within its budget is no verdict: it fails the
//     problem, naming the variant and the position. A question whose target stands in a
//     pocket (a fight zone read in full of sixteen empty points or fewer) has a budget of its
//     own, many times the others: every point of it is read for both sides, and a corner
//     pocket of fifteen empty points needs millions of positions. A chase into open ground, where the
//     target must be shown to join a group that lives against every block, can cost more
//     than any budget: such a problem is built against the edge, beside a group that lives,
//     its ways out short. In the build the tactical reader is not asked: the chase settles
//     every listed first move or the problem is refused, and a heuristic reading (out at four
//     liberties) never overrules what the chase proves.
//     A life-and-death problem by the solver
//     after every move of every variation, the correct answers ending as RS says, the wrong
//     ones worse for Black;
//   exhaustive (what the build enforces for life and death): by the region solver (life_death_solver.h), for both kinds. The region is
//     RG (or the target string) grown until it is closed: every liberty of every string
//     standing on it or next to it, again until nothing is added; in the search both
//     sides also play on the target's liberties and on those of the strings next to it.
//     A capture is read to the target taken (dies), an escape to the target standing
//     when both pass or breaking out of the region (lives). The check then asks:
//       - the statement needs a move: with White to play first (Black passing) the target
//         ends worse for Black than stated;
//       - every legal first move of the region (every empty point of it, and the moves the
//         search itself would play first) is read to its exact result: none does better
//         than stated; each that reaches the stated result is listed correct (or it is a
//         second solution); each listed wrong one ends strictly worse for Black;
//       - along the listed lines, after every move, the correct answers stay at the stated
//         result against every reply (the search reads them all) and the wrong ones worse.
//     A verdict the search cannot settle within its budget is no verdict: the problem fails,
//     naming the region's size, whether it is a chase or a fight.
//   VR[1357]: the board symmetries the problem is shipped under (one problem each); the
//     four corners by default.
//   YR, YW and the answers' YV, YS: the lines are played out and the region counted at
//     their ends (yose_check.h).
// Every problem's texts are checked for words that name a side of the board (text_check.h).

#include <string>
#include <vector>

#include "tools/content/sgf_source.h"
#include "tools/content/yose_check.h"

namespace orv::content {

struct ProblemFigures {
  int problems = 0;         // shipped problems (variants counted)
  int read_by_reader = 0;   // captures and escapes read as listed: by the tactical reader, or in the build by the chase
  int wrong_refuted = 0;    // wrong first moves read to a failure (by the chase in the build)
  int wrong_unsettled = 0;  // wrong first moves not settled within the budget
  int searched = 0;         // read by the region solver (exhaustive reading)
  int first_moves_read = 0; // first moves it read, every legal one of each region
  int second_solutions = 0; // first moves that reach the goal and are not listed correct
  int region_points = 0;    // the points of the regions read
  int solved = 0;           // checked by the life-and-death solver
  int replayed = 0;         // replayed for legality only
  int chase_first_moves = 0;  // legal first moves the chase reading read (listed or not)
  int chase_settled = 0;    // chase questions settled
  int chase_unsettled = 0;  // those it could not settle within its budget (open)
  long solver_positions = 0;
  double solver_seconds = 0;
  YoseFigures yose;  // endgame problems counted (yose_check.h), also among the replayed
};

// The figures of two sets of sources together: the build reads its sources apart and sums
// their figures in source order. A field added to ProblemFigures is added here too.
inline ProblemFigures& operator+=(ProblemFigures& to, const ProblemFigures& from) {
  to.problems += from.problems;
  to.read_by_reader += from.read_by_reader;
  to.wrong_refuted += from.wrong_refuted;
  to.wrong_unsettled += from.wrong_unsettled;
  to.searched += from.searched;
  to.first_moves_read += from.first_moves_read;
  to.second_solutions += from.second_solutions;
  to.region_points += from.region_points;
  to.solved += from.solved;
  to.replayed += from.replayed;
  to.chase_first_moves += from.chase_first_moves;
  to.chase_settled += from.chase_settled;
  to.chase_unsettled += from.chase_unsettled;
  to.solver_positions += from.solver_positions;
  to.solver_seconds += from.solver_seconds;
  to.yose += from.yose;
  return to;
}

struct ShippedProblem {
  std::string title;  // "Bent three: Black to live / 曲三：黑先活"
  std::string sgf;    // plain SGF: the setup, the statement and the variations with comments
};

enum class AnswerReading {
  listed,             // the listed first moves: the tactical reader, the region solver inside RG
  exhaustive_fights,  // life-and-death problems exhaustively, captures and escapes as listed
  exhaustive,         // both kinds exhaustively
};

// How the build (and `orv_content --audit-problems`) reads the answers: every life-and-death
// problem exhaustively. Captures and escapes keep the listed reading with the chase solver's
// checks, since the region solver counts a chased target that leaves the region as escaped
// and so cannot read a ladder or a net to its end.
inline constexpr AnswerReading kBuildReading = AnswerReading::exhaustive_fights;

// The questions the chase reading of a capture or an escape asks. A test that asserts what
// one kind of question says asks only that kind: a correct line the reading cannot settle
// costs its whole budget at every position.
struct ChaseQuestions {
  bool white_first = true;      // the position with White to play first
  bool unlisted_firsts = true;  // the first moves not listed
  bool wrong_firsts = true;     // the listed wrong first moves
  bool wrong_replies = true;    // the positions after White's replies of the wrong lines
  bool correct_lines = true;    // every position of the correct lines
  // The first moves asked about (listed wrong ones and ones not listed), in the source's
  // letters ("cb"): every one when empty. The lines are asked as the kinds above say.
  std::vector<std::string> first_moves = {};
};

struct CheckOptions {
  AnswerReading reading = AnswerReading::listed;
  // The exhaustive reading's faults, collected here instead of thrown (an audit of every
  // problem); a malformed source still throws.
  std::vector<std::string>* findings = nullptr;
  long budget = 4'000'000;        // positions the region solver may search for one problem
  long chase_budget = 2'000'000;  // the same for a capture or an escape
  // Positions the chase solver may read for one question: after a listed first move and at
  // a position of a correct line (read in full, the wrong block in the corner that takes two
  // stones needs seven million), and after a first move not listed or White's. A question
  // settled costs what it needs; only an open one, which fails the problem, costs the whole
  // budget.
  long chase_listed_budget = 8'000'000;
  long chase_unlisted_budget = 2'000'000;
  // The same for any question whose target stands in a pocket (ChaseSolver::in_pocket): a
  // corner pocket of fourteen empty points or more, every point read for both sides, may need
  // ten or twenty million positions, and a problem there asks few questions (its points).
  long chase_pocket_budget = 32'000'000;
  // The questions the chase reading asks (the build asks them all).
  ChaseQuestions chase_questions = {};
  // A first move beyond the fight zone (ChaseSolver::beyond_fight) does no more than a pass:
  // the build takes the answer with White to play first for it. Set, it is read as any other.
  bool read_moves_beyond_the_fight = false;
};

// The variants of one problem source, each checked; throws std::runtime_error naming the
// source, the variant and the fault when a check fails or the source is malformed. `name`
// is the source's path: the folder it stands in is its collection, and a source of the
// tesuji or life-and-death collection must carry the properties its reading needs (see
// above), or it would only be replayed.
std::vector<ShippedProblem> check_problem(const SourceNode& source, const std::string& name,
                                          ProblemFigures& figures, const CheckOptions& options = {});

// The problem's setup in a form that is the same for all its turned and mirrored copies: two
// sources with the same key are one problem.
std::string setup_key(const SourceNode& source);

}  // namespace orv::content
