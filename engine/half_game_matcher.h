#pragma once
// The half-game imitator: proposes moves from the half-game runtime library.
//
// A half-game record describes the twelve rows nearest one edge (y = 1 the edge line).
// The matcher looks at the board from each of the four edges in two mirror images (eight
// symmetries); for each it tries the position with the side to move playing black
// (orientation 0) and, only when that gave nothing, playing white (orientation 1). It finds
// the records of that colour to move by the eight-point position key, takes the first
// record that agrees with the view exactly over the 12 (down to 8) rows nearest the edge
// and has a continuation, and proposes that record's continuations with the score 19 x
// rows (228, 209, 190, 171, 152).
//
// Results go into engine_state().half_game_marks (every proposal) and
// half_game_reply_marks (proposals whose leading move is the human's last move); only
// `score` of proposed points is written, nothing is cleared.

#include <cstdint>

#include "board/board_state.h"
#include "common/bounded_array.h"
#include "engine/runtime_library.h"

namespace orv {

// One proposal of one symmetry, all fields 16-bit.
struct HalfGameCandidate {
  std::int16_t assessment = 0;  // the continuation record's TS, negated in orientation 1
  std::int16_t x = 0;           // the continuation
  std::int16_t y = 0;
  std::int16_t score = 0;      // 19 x the matched rows
  std::int16_t leading_x = 0;  // the move that led to the matched record; (0, 0) none
  std::int16_t leading_y = 0;
};

// A symmetry proposes the continuations of one record only, and a record has at most 40
// children, so a symmetry's table holds every candidate it can ever make.
inline constexpr long kHalfGameCandidatesPerSymmetry = kMaxRuntimeChildren;
// The records of one key tried per orientation; a longer run is cut here (the library
// files hold at most 500 per key).
inline constexpr long kHalfGameListCapacity = 2000;

// The half board as the matcher sees it, [x][y] with x 1..19 and y 1..12 used.
using HalfGameView = RuntimePosition;
using HalfGameCandidateTable =
    BoundedArray<BoundedArray<HalfGameCandidate, 1, kHalfGameCandidatesPerSymmetry>, 1, 8>;

struct HalfGameMatcherState {
  // Nonzero while the half-game designer shows its match view: only symmetries 1 and 8
  // (the rows y = 1..12 as drawn, and their mirror image) are matched, for every caller.
  std::int16_t half_game_show_match = 0;

  // Working tables, refilled by every call; entries beyond a symmetry's count are stale.
  PointXY last_human_move;                  // the move answered, (0,0) none
  ColourGrid board_colours;                 // the analysed slot's colours
  HalfGameView half_game_view;              // the view of the current symmetry
  HalfGameView oriented_view;               // the view with the side to move as black or white
  PointXY half_game_view_last_move;         // the human's last move seen in the view; (0, 0) none
  BoundedArray<std::int16_t, 1, 8> half_game_candidate_counts{};
  HalfGameCandidateTable half_game_candidates;        // view coordinates
  HalfGameCandidateTable half_game_board_candidates;  // the same mapped to the board
  // The records of the key run of the current orientation that may match, in trial
  // order (see find_half_game_moves), and how many rows of each
  // record agree with the view (-1 not compared yet; 0 fewer than 8).
  BoundedArray<const RuntimeRecord*, 1, kHalfGameListCapacity> record_list{};
  BoundedArray<std::int8_t, 1, kHalfGameListCapacity> record_rows{};
};

// The matcher's state; the working tables are for reading (tests, the designer's view).
const HalfGameMatcherState& half_game_matcher();
// Switched by the half-game designer's match view.
void set_half_game_show_match(bool on);

// The board point that view point (x, y) shows under symmetry n (1..8), and the view point
// at which a board point is seen.
PointXY half_game_board_point(int n, PointXY view);
PointXY half_game_view_point(int n, PointXY board);

// Proposes the library's continuations for `colour` (1 black, -1 white) to play on the
// slot's board, answering the human's last move of the main game (`last_human_move`, (0,0)
// none). Does
// nothing at all unless use_half_game_library and half_game_runtime_loaded are both
// nonzero; otherwise writes the two mark tables and appends "半局定式推荐数=" and the number
// of proposals (also when 0) to the trace pane.
void find_half_game_moves(std::int16_t slot, std::int16_t colour, PointXY last_human_move);

}  // namespace orv
