#pragma once
// A reading of a ladder, for the plain search's check of a capture drawn in open ground, where
// no pocket closes the fight and a full-width search cannot read it. It reads only what a
// ladder is: the attacker's moves are the target's liberties while it has two (an atari) or
// one (the capture); the defender's, while the target is in atari, are its liberty and the
// captures of every attacker string next to it that is itself in atari. Any other defender
// move (the pass too) leaves the target in atari, and the attacker takes it at once; that
// capture is counted only where no retake on a point of the target can take the capturing
// stones back whatever that other move was: the few moves that could make a retake work (on
// the one outside liberty of an attacker string next to the target that the capture leaves
// one liberty on the target's points) are read, each with the capture after it, and the
// pass. A capture actually read stands only where no retake on any point of the target takes
// stones back. Everything else the reading gives up
// as not proven: a target with three liberties or more on the attacker's turn, a target not
// in atari on the defender's turn, a return to a position of the line, a line too long, a
// target joined to a strong stone (out). The attacker may not retake a ko at once.
//
// So a capture it finds holds against every defence; where it finds none, nothing is said.
// ladder_reading_test.cpp holds it to that against the full-width plain search of
// chase_corners.h on generated closed pockets.

#include <cstdint>
#include <vector>

#include "tools/content/life_death_solver.h"

namespace orv::test {

class LadderReading {
 public:
  // `strong`: stones of strings taken as never taken (a join to one is out); the reading
  // throws StrongShort as soon as a position it reads leaves one of them two liberties or
  // fewer.
  explicit LadderReading(std::vector<int> strong);

  // Whether the attacker takes the string holding `target` on `b`, `to_move` to play.
  bool takes(const content::ProblemBoard& b, int target, std::int8_t to_move);
  long positions() const { return positions_; }

  struct StrongShort {};
  struct OverLimit {};

 private:
  bool attacker_turn(const content::ProblemBoard& b, int ban);
  bool defender_turn(const content::ProblemBoard& b);
  bool capture_stands(const content::ProblemBoard& after, const std::vector<int>& taken) const;
  bool capture_stands_whatever_else(const content::ProblemBoard& b, int last_liberty) const;
  bool holds_strong(const content::ProblemBoard& b) const;
  void refuse_short_strong(const content::ProblemBoard& b) const;

  std::vector<int> strong_;
  int target_ = 0;
  std::int8_t defender_ = 0;
  std::vector<std::uint64_t> line_;
  long positions_ = 0;
};

}  // namespace orv::test
