#pragma once
// Every wrong try of a problem ends in a position its comment explains: the line goes on
// to at least one White reply (the refutation played out; in the endgame a move elsewhere,
// "tt", can be the reply that shows a gote move threatened nothing), and the comment of
// its last node says what went wrong in both languages, beyond the opening word "Wrong" /
// "失败" and its punctuation. A learner who plays the wrong move sees White's answer and
// the reason, not a bare verdict. The content build holds every problem to it; a problem
// whose answers are checked by reading also proves the refutation, this only asks that the
// record shows it.

#include <string>

#include "tools/content/sgf_source.h"

namespace orv::content {

// The first wrong line that does not end so, named by its moves; empty when there is none.
std::string unexplained_wrong_line(const SourceNode& source);

}  // namespace orv::content
