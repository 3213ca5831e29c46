#pragma once
// An exhaustive life-and-death solver over a small enclosed region of the board: both
// sides play only on the region's empty points (and may pass), the surrounding wall
// standing as it is. The target, one stone of the defender's group, is dead once it is
// taken off the board; it lives when both sides pass with it still standing (seki counts as
// life). A move that would bring back a position already seen on the way is not played:
// the side that needs it gets a ko, which ranks between life and death for both sides.
// Small regions only: the search is complete (no depth limit), with a table of the
// positions already decided.

#include <array>
#include <cstdint>
#include <vector>

#include "board/board_state.h"

namespace orv::content {

enum class LifeResult : std::int8_t { lives = 0, ko = 1, dies = 2 };  // the attacker prefers higher

const char* life_result_name(LifeResult result);

// A plain 19 x 19 position with a border ring, for the content checks.
class ProblemBoard {
 public:
  ProblemBoard();
  std::int8_t at(PointXY p) const { return cells_[index(p)]; }
  void put(PointXY p, std::int8_t colour) { cells_[index(p)] = colour; }
  // Plays colour (1 black, -1 white) at p: enemy strings left without liberties are
  // taken off. False, leaving the board as it was, for an occupied point or a suicide.
  bool play(PointXY p, std::int8_t colour);
  // The stones the last successful play took off (for the simple-ko test of a replay).
  int last_captures() const { return last_captures_; }
  PointXY last_single_capture() const { return last_single_capture_; }
  bool operator==(const ProblemBoard&) const = default;

  static int index(PointXY p) { return p.y * 21 + p.x; }

 private:
  int liberties_of(int at) const;
  void remove_string(int at);

  std::array<std::int8_t, 21 * 21> cells_{};
  int last_captures_ = 0;
  PointXY last_single_capture_{};
};

struct LifeQuestion {
  ProblemBoard board;
  std::vector<PointXY> region;  // the points either side may play
  PointXY target;               // a stone of the defender's group
};

struct SolverStats {
  long positions = 0;  // positions searched
};

// The result with `to_move` to play, both sides playing their best.
LifeResult solve_life(const LifeQuestion& question, std::int8_t to_move, SolverStats* stats = nullptr);

}  // namespace orv::content
