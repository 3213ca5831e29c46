#pragma once
// Candidate moves of the tactical reader against (chase) and for (escape) a target string,
// each tried into a new search position that holds the position after the move.
//
// The target is named by any of its stones; its colour c is the defender's, -c the
// attacker's, whatever the side to move. Only the target's first five liberties, in the
// order its string record keeps them, are looked at.

#include <cstdint>

#include "common/bounded_array.h"

namespace orv {

struct CandidateMove {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t child = 0;  // the search position holding the position after the move
};

struct CandidateList {
  std::int16_t count = 0;
  BoundedArray<CandidateMove, 1, 50> entries;
};

// Chase: list 1 rescue moves ("S": the last liberty of an attacker string in atari next
// to the target, at most 5), list 2 liberty attacks ("Z", at most 5), list 3 empty.
// Escape: list 1 captures ("C", at most 5), list 2 ataris ("D", at most 10), list 3
// extensions ("Q", at most 5). A point stands in one list only, the first it qualifies
// for, and once.
struct ReaderCandidates {
  CandidateList list1;
  CandidateList list2;
  CandidateList list3;
};

// The attacker's moves. Liberty attacks come ordered by the liberties the defender would
// get by playing the same point (0 where the defender may not play), most first; a tie
// among the first two or three is broken by the open space around the points.
// Overwrites the scratch position -1.
ReaderCandidates gen_chase_moves(std::int16_t position, std::int16_t x, std::int16_t y);

// The defender's moves: captures and ataris of the attacker strings next to the target,
// larger strings first (ataris only while the target has two liberties or more), and the
// extensions on the target's liberties, ordered by the liberties they give. One extension,
// or two, that leave the target at most one liberty each are no escape and are left out.
ReaderCandidates gen_escape_moves(std::int16_t position, std::int16_t x, std::int16_t y);

// Every candidate tried keeps its search position, also those left out of the record
// (repeated points, lists over their cap): the reader frees the whole pool before its
// next question or search.

}  // namespace orv
