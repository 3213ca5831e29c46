#pragma once
// Records of the two pattern libraries: the 7x7 centre patterns and the edge (side)
// patterns. The computer player's loaders, runtime builders and matchers use them, and the
// pattern designers edit the design tables made of them.

#include <cstdint>

#include "board/board_state.h"
#include "common/bounded_array.h"

namespace orv {

// Cell codes of a pattern template. "Own" is the side to move when matching; in the
// library files each code is stored as one digit ("0".."6" in the order below).
inline constexpr std::int16_t kCellEmpty = 0;
inline constexpr std::int16_t kCellOwn = 1;
inline constexpr std::int16_t kCellEnemy = -1;
inline constexpr std::int16_t kCellOwnOrEmpty = 10;
inline constexpr std::int16_t kCellEnemyOrEmpty = -10;
inline constexpr std::int16_t kCellStone = 2;
inline constexpr std::int16_t kCellAny = 3;

// Whether a board value seen from the side to move (1 own stone, -1 enemy stone, 0 empty,
// +-2 the border ring) passes a cell code. Unknown codes pass anything, like code 3.
inline bool cell_code_passes(std::int16_t code, std::int16_t value) {
  switch (code) {
    case kCellOwn:
      return value == 1;
    case kCellEnemy:
      return value == -1;
    case kCellEmpty:
      return value == 0;
    case kCellOwnOrEmpty:
      return value != -1;
    case kCellEnemyOrEmpty:
      return value != 1;
    case kCellStone:
      return value != 0;
    default:
      return true;
  }
}

// A code that fixes the cell exactly (and so may serve as a bucket key).
inline bool is_exact_cell_code(std::int16_t code) { return code == 1 || code == -1 || code == 0; }

using PatternMarks = BoundedArray<PointXY, 1, 5>;

// One centre pattern: a 7x7 template around the empty centre (4,4), the move it proposes.
struct PatternRecord {
  std::int16_t jj = 0;  // urgency; a match votes only when jj > 0
  std::int16_t sx = 0;  // the box: columns sx..ex, rows sy..ey, each 1..7
  std::int16_t ex = 0;
  std::int16_t sy = 0;
  std::int16_t ey = 0;
  BoundedArray<BoundedArray<std::int16_t, 1, 7>, 1, 7> grid;  // [x][y]
  std::int16_t used = 0;         // 1 while the record holds a pattern
  std::int16_t specificity = 0;  // set by the runtime build
  std::int16_t qs = 0;           // number of marks, 0..5
  PatternMarks marks;            // template cells where the opponent's last move is expected
};

// One edge pattern: columns -9..9 relative to the move, lines 1..6 from the edge (line 1
// is the edge line). The move is cell (0, dy).
struct SidePatternRecord {
  std::int16_t jj = 0;
  std::int16_t sx = 0;  // the box: columns sx..ex, lines 1..ey
  std::int16_t ex = 0;
  std::int16_t dy = 0;  // line of the move
  std::int16_t ey = 0;
  BoundedArray<BoundedArray<std::int16_t, 1, 6>, -9, 9> grid;  // [column][line]
  std::int16_t used = 0;
  std::int16_t specificity = 0;  // ey * (ex - sx), set by the runtime build
  std::int16_t qs = 0;
  PatternMarks marks;  // (column relative to the move, line)
};

// One bucket of a runtime index: its entries are bucket-list positions
// start .. start + count - 1.
struct BucketRef {
  std::int16_t count = 0;
  std::int16_t start = 0;
};

}  // namespace orv
