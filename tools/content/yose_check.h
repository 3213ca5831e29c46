#pragma once
// The counts of an endgame (yose) problem, checked by playing its lines out and counting
// the region where they are played. Properties of the source (none is shipped):
//
//   first node  YR[aa:jb]...  the region counted: points or rectangles, holding every point
//                             the lines decide. An empty point outside it says nothing of
//                             who owns its empty neighbours inside: the region is drawn so
//                             that what lies beyond it is the same after every line.
//               YW[..][..]... the reference, where the problem has one: the line White
//                             would play here first, moves alternating from White ("tt" a
//                             move elsewhere), played to the end as the answers are. Without
//                             it the answers count from the correct one (a problem of order,
//                             where the lines play several places).
//               YWD[..]       stones dead at the end of the reference (see YD).
//               YE[n]         a move elsewhere gains at most n points; without it, any
//                             number. The statement says so in words.
//   each answer YV[n]         the count of the answer's line less the reference's, in points
//                             for Black (territory and prisoners, a dead stone a prisoner
//                             and a point).
//               YS[sente]     the moves Black spent here beyond White's along the line: 0
//                             "sente" (Black plays first elsewhere), 1 "gote", 2 "gote
//                             twice", -1 "sente twice"; a move elsewhere ("tt") is not one.
//   any leaf    YD[..]        stones left standing at the end of the line that are dead;
//                             they are taken off as prisoners before the count.
//
// A line is an answer's first move with the first continuation of every node to a leaf
// (its main line), or any other of its leaves, or the reference. At the end of every line
// the region must be closed: every empty point of the region, in a group of empty points
// of the region, is territory when the group touches stones of one colour only, or dame
// when every point of the group touches both colours; no string in or beside the region
// is left in atari; and every stone marked dead is proven dead by the life-and-death
// solver with its owner to play, in the empty points of the region it reaches, the empty
// points just beyond them standing as the other side's.
//
// One line leaves Black worse off than another when it counts no more for Black and spends
// no fewer of Black's moves, and is not the same; with YE[n], when Black's points less n
// (or 0) for each move spent are no more at both ends of the range and fewer at one. The
// check then holds:
// - each answer's YV and YS are what its main line gives;
// - every wrong answer leaves Black worse off than the correct one, and correct answers
//   count alike;
// - along a correct answer, no White reply other than the main line's leaves Black worse
//   off than the main line;
// - with a reference, the correct answer's texts (its comments along the main line) state
//   its value in both languages, "N points" and "N目", and its kind: double sente, sente,
//   reverse sente or gote (双先, 先手, 逆收, 后手), from the moves Black spends when Black
//   plays first and White spends when White does; each wrong answer's texts state the
//   points it loses against the correct one in both languages, and "gote"/"后手" where it
//   spends more moves.
// "A point" counts as one point; numbers up to twenty are written out or in digits.
//
// The count is kept here rather than taken from the program's empty-region labelling,
// which numbers the empty regions of the whole board: a problem is a corner of an
// otherwise empty board, and only its region can be closed.

#include <string>

#include "tools/content/sgf_source.h"

namespace orv::content {

struct YoseFigures {
  int problems = 0;  // counted problems
  int answers = 0;   // their first moves
  int lines = 0;     // lines played out and counted, the references among them
  double seconds = 0;
};

inline YoseFigures& operator+=(YoseFigures& to, const YoseFigures& from) {
  to.problems += from.problems;
  to.answers += from.answers;
  to.lines += from.lines;
  to.seconds += from.seconds;
  return to;
}

// True when the source carries endgame counts (a region YR).
bool has_yose_counts(const SourceNode& source);

// The first fault of the problem's counts, or empty when they hold (or it carries none).
std::string yose_count_fault(const SourceNode& source, YoseFigures& figures);

// Every line's count, for an author: the reference and each leaf, with its moves, its
// count and the first player elsewhere. Throws std::runtime_error where a line cannot be
// counted.
std::string yose_count_report(const SourceNode& source);

}  // namespace orv::content
