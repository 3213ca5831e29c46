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
//   TQ[capture] or TQ[escape], TG[point]: the tactical reader reads the first moves: the
//     correct one must capture the white string on TG (or save the black one), every wrong
//     one must fail: read to a failure, or left unsettled within the reader's limits (the
//     string got out to more liberties than it reads); the figures count the two apart;
//   RS[dies|lives|ko], TG[point], RG[rectangle]...: the life-and-death solver reads the
//     region (the points of the rectangles, written "aa:cb" or as single points) after
//     every move of every variation: the string on TG must end as RS says along the
//     correct answers and worse for Black along the wrong ones;
//   neither: the lines are replayed for legality only (yose, middle game).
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
  int read_by_reader = 0;   // their first moves checked by the tactical reader
  int wrong_refuted = 0;    // wrong first moves the reader reads to a failure
  int wrong_unsettled = 0;  // wrong first moves it cannot settle within its limits
  int solved = 0;           // checked by the life-and-death solver
  int replayed = 0;         // replayed for legality only
  long solver_positions = 0;
  double solver_seconds = 0;
  YoseFigures yose;  // endgame problems counted (yose_check.h), also among the replayed
};

struct ShippedProblem {
  std::string title;  // "Bent three: Black to live / 曲三：黑先活"
  std::string sgf;    // plain SGF: the setup, the statement and the variations with comments
};

// The variants of one problem source, each checked; throws std::runtime_error naming the
// source, the variant and the fault when a check fails or the source is malformed.
std::vector<ShippedProblem> check_problem(const SourceNode& source, const std::string& name,
                                          ProblemFigures& figures);

// The problem's setup in a form that is the same for all its turned and mirrored copies: two
// sources with the same key are one problem.
std::string setup_key(const SourceNode& source);

}  // namespace orv::content
