#include "engine/opening_corners.h"

#include "board/symmetry.h"
#include "common/random_source.h"
#include "engine/candidate_tables.h"

namespace orv {
namespace {

struct CornerArea {
  std::int16_t x_lo, x_hi, y_lo, y_hi;
};

// Corners 1..4: top left, bottom left, bottom right, top right.
constexpr CornerArea kCornerAreas[5] = {
    {0, 0, 0, 0}, {1, 6, 1, 6}, {1, 6, 14, 19}, {14, 19, 14, 19}, {14, 19, 1, 6}};

// Opening points of corner 1 by the upper end of their range of c = round(r * 100).
// Corners 2..4 are corner 1 turned about the centre by a quarter, a half and three
// quarters of a turn.
struct OpeningRow {
  int c_max;
  std::int16_t a, b;
};
constexpr OpeningRow kOpeningRows[] = {
    {30, 4, 4}, {55, 3, 4}, {80, 4, 3}, {85, 3, 5}, {90, 5, 3},
    {95, 3, 3}, {96, 4, 5}, {98, 5, 4}, {100, 4, 4},
};

// The board symmetries of the turns, by corner; any other corner number turns as corner 4.
constexpr int kCornerTurn[] = {0, 1, 3, 5, 7};

PointXY turned_to_corner(std::int16_t a, std::int16_t b, int k) {
  return symmetric_point(k >= 1 && k <= 4 ? kCornerTurn[k] : kCornerTurn[4], PointXY{a, b});
}

bool corner_has_stone(std::int16_t slot, int k) {
  const CornerArea& area = kCornerAreas[k];
  const BoardGrid& cells = board_state().board_cells[slot];
  for (long x = area.x_lo; x <= area.x_hi; ++x)
    for (long y = area.y_lo; y <= area.y_hi; ++y)
      if (cells[x][y].colour == kBlack || cells[x][y].colour == kWhite) return true;
  return false;
}

// Move 2: the star point diagonally opposite the first corner that is taken.
PointXY answer_first_move() {
  const auto& flags = engine_state().empty_corner_flags;
  if (flags[1] == 0) return {16, 16};
  if (flags[2] == 0) return {16, 4};
  if (flags[3] == 0) return {4, 4};
  if (flags[4] == 0) return {4, 16};
  return {16, 4};
}

}  // namespace

bool corner_is_open(std::int16_t slot, int k) {
  auto& flag = engine_state().empty_corner_flags[k];
  if (flag != -1) return false;
  // Once a stone has been seen the corner stays closed for the game, even when the
  // stones are captured later.
  if (corner_has_stone(slot, k)) {
    flag = 0;
    return false;
  }
  return true;
}

PointXY random_opening_point(int k) {
  random_reseed();
  const long c = round_half_even(random_unit() * 100.0);
  for (const OpeningRow& row : kOpeningRows)
    if (c <= row.c_max) return turned_to_corner(row.a, row.b, k);
  return turned_to_corner(4, 4, k);
}

PointXY pick_empty_corner_move(std::int16_t slot) {
  PointXY points[4];
  long m = 0;
  for (int k = 1; k <= 4; ++k)
    if (corner_is_open(slot, k)) points[m++] = random_opening_point(k);
  if (m == 0) {
    engine_state().empty_corner_flags[0] = 0;
    return {};
  }
  // The first open corner gets one and a half shares, the last one half a share.
  random_reseed();
  long i = round_half_even(random_unit() * static_cast<double>(m));
  if (i < 1) i = 1;
  return points[i - 1];
}

void build_corner_keys(std::int16_t slot) {
  EngineState& e = engine_state();
  bool all_closed = true;
  for (int k = 1; k <= 4; ++k)
    if (corner_is_open(slot, k)) all_closed = false;
  if (all_closed) e.empty_corner_flags[0] = 0;
  e.corner_keys_ready = -1;
}

void choose_opening_corner_move(std::int16_t slot, std::int16_t /*colour*/) {
  EngineState& e = engine_state();
  const int n = board_state().slot_move_count[slot] + 1;
  if (n >= 2)
    for (int k = 1; k <= 4; ++k) corner_is_open(slot, k);

  PointXY move;
  if (n == 1) {
    move = {16, 4};
  } else if (n == 2) {
    move = answer_first_move();
  } else if (n == 3 && e.empty_corner_flags[3] == -1) {
    move = random_opening_point(3);
  } else if (n == 3 && e.empty_corner_flags[1] == -1) {
    move = random_opening_point(1);
  } else {
    move = pick_empty_corner_move(slot);
  }
  e.candidate_points[1] = move;
  e.candidate_count = 1;
}

}  // namespace orv
