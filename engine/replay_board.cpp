/*
 * Keeps a board as a pair of black and white bit masks per column, with bit y standing for row y
 * of column x. play_on_masks sets the stone, then runs capture_if_dead on each of the four
 * neighbours that hold the other colour. capture_if_dead floods that string through the column
 * masks and clears it when the flood never touches an empty point. masks_hold_no_stone tests a
 * rectangle and masks_within cuts the board to one, both using a row mask from rows_mask.
 */
#include "engine/replay_board.h"

#include <array>

namespace orv {
namespace {

constexpr int kColumns = 19;
// Masking with this drops bit 0 and every bit above 19, so shifts in grown_column never reach
// off-board rows.
constexpr std::uint32_t kOnBoard = 0xFFFFEu;  // bits 1..19

using ColumnMasks = std::array<std::uint32_t, kColumns>;

std::uint32_t rows_mask(int y0, int y1) {
  // For example, rows_mask(1, 6) is (1 << 7) - 1 = 0x7F with bit 0 cleared, so 0x7E, bits 1..6.
  return ((std::uint32_t{1} << (y1 + 1)) - 1) & ~((std::uint32_t{1} << y0) - 1);
}

// The points next to the set, on the board (the set itself included).
std::uint32_t grown_column(const ColumnMasks& set, int i) {
  std::uint32_t out = set[static_cast<std::size_t>(i)];
  // The shifts add rows y-1 and y+1 in the same column, and the two neighbouring columns add x-1
  // and x+1 at the same rows.
  out |= out << 1 | out >> 1;
  if (i > 0) out |= set[static_cast<std::size_t>(i - 1)];
  if (i < kColumns - 1) out |= set[static_cast<std::size_t>(i + 1)];
  return out & kOnBoard;
}

// Takes the string of colour `stones` through (x, y) off the board when it has no
// liberty; the walk stops at the first liberty found.
void capture_if_dead(PositionMasks& board, int x, int y, bool black) {
  ColumnMasks stones{};
  ColumnMasks empty{};
  for (int i = 0; i < kColumns; ++i) {
    const PositionMasks::Column& c = board.columns[static_cast<std::size_t>(i)];
    stones[static_cast<std::size_t>(i)] = black ? c.black : c.white;
    empty[static_cast<std::size_t>(i)] = ~(c.black | c.white) & kOnBoard;
  }
  ColumnMasks string{};
  string[static_cast<std::size_t>(x - 1)] = std::uint32_t{1} << y;
  for (bool grew = true; grew;) {
    grew = false;
    ColumnMasks next{};
    for (int i = 0; i < kColumns; ++i) {
      const std::uint32_t around = grown_column(string, i);
      // Growing covers the neighbours of every stone found so far, so one empty point next to any
      // of them proves the string alive.
      if (around & empty[static_cast<std::size_t>(i)]) return;  // a liberty
      next[static_cast<std::size_t>(i)] = around & stones[static_cast<std::size_t>(i)];
      // When a pass adds no stone, the whole string is known and has no liberty, so it is cleared
      // below.
      grew = grew || next[static_cast<std::size_t>(i)] != string[static_cast<std::size_t>(i)];
    }
    string = next;
  }
  for (int i = 0; i < kColumns; ++i) {
    PositionMasks::Column& c = board.columns[static_cast<std::size_t>(i)];
    (black ? c.black : c.white) &= ~string[static_cast<std::size_t>(i)];
  }
}

}  // namespace

void play_on_masks(PositionMasks& board, int x, int y, int colour) {
  board.set(x, y, colour);
  constexpr int kDx[4] = {1, -1, 0, 0};
  constexpr int kDy[4] = {0, 0, 1, -1};
  for (int d = 0; d < 4; ++d) {
    const int nx = x + kDx[d];
    const int ny = y + kDy[d];
    // The flag is true when the mover is white, so the string tested is always the enemy's; the
    // mover's own string is never checked.
    if (board.at(nx, ny) == -colour) capture_if_dead(board, nx, ny, colour != kBlack);
  }
}

bool masks_hold_no_stone(const PositionMasks& board, int x0, int x1, int y0, int y1) {
  // An edge of 0 or 20 returns false, which is how off-board points count as stones.
  if (x0 < 1 || x1 > kColumns || y0 < 1 || y1 > kColumns) return false;
  const std::uint32_t rows = rows_mask(y0, y1);
  for (int x = x0; x <= x1; ++x) {
    const PositionMasks::Column& c = board.column(x);
    if ((c.black | c.white) & rows) return false;
  }
  return true;
}

PositionMasks masks_within(const PositionMasks& board, int width, int height) {
  PositionMasks out;
  const std::uint32_t rows = rows_mask(1, height);
  for (int x = 1; x <= width; ++x) {
    const PositionMasks::Column& c = board.column(x);
    out.columns[static_cast<std::size_t>(x - 1)] = {c.black & rows, c.white & rows};
  }
  return out;
}

}  // namespace orv
