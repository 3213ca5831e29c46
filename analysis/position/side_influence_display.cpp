#include "analysis/position/side_influence_display.h"

#include <cstdlib>

#include "analysis/position/influence_map.h"
#include "analysis/position/label_colours.h"
#include "board/board_view.h"
#include "common/number_text.h"
#include "engine/candidate_tables.h"
#include "engine/empty_sides.h"

namespace orv {

using namespace label_colour;

namespace {

// Influence beyond this, either way, holds a point strongly.
constexpr int kStrong = 11;
// The displays show stretches of this length and more; shorter than kLong is short.
constexpr std::int16_t kShortestStretch = 3;
constexpr std::int16_t kLong = 7;

// The label colour of an influence value; the numbers change colour at 5 and -5.
Rgb influence_colour(std::int16_t v) {
  if (v >= 5) return black;
  if (v >= 1) return red;
  if (v == 0) return no_label;
  return v >= -4 ? blue : white;
}

// Searches every side afresh for stretches of 3 or more.
void find_stretches(std::int16_t slot) {
  EngineState& e = engine_state();
  e.open_side_flags.fill(-1);
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) e.empty_side_results[x][y].specificity = 0;
  find_empty_sides(slot, kShortestStretch);
}

// Calls `show` with the point and length of every stretch, in column order.
template <typename Show>
void for_each_stretch(Show show) {
  const EngineState& e = engine_state();
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if (const std::int16_t length = e.empty_side_results[x][y].specificity; length > 0)
        show(PointXY{x, y}, length);
}

// The value a scan from line `from` in direction `step` (-1 or 1) ends on: the first
// strong one, or the one on line 2 or 18, where the scan stops. `at(i)` is the value on
// line i of the scan.
template <typename At>
std::int16_t scan_end(long from, long step, At at) {
  const long last = step < 0 ? 2 : 18;
  for (long i = from; step < 0 ? i >= last : i <= last; i += step)
    if (std::abs(at(i)) > kStrong) return at(i);
  return at(last);
}

}  // namespace

void print_form_yuan(DrawingSurface& surface, std::int16_t x, std::int16_t y, Rgb colour) {
  if (x == 0) return;
  draw_point_disc(surface, x, y, kMarkRadius, colour);
}

void show_side_influence(DrawingSurface& surface, std::int16_t slot) {
  influence_map(slot);
  const InfluenceGrid& values = influence_state().influence_values[slot];
  draw_board(surface, slot);
  for (std::int16_t x = 2; x <= 18; ++x)
    for (std::int16_t y = 2; y <= 18; ++y) {
      if (values[x][y] > kStrong) print_form_yuan(surface, x, y, red);
      if (values[x][y] < -kStrong) print_form_yuan(surface, x, y, blue);
    }
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if (const std::int16_t v = values[x][y]; v != 0)
        draw_point_label(surface, x, y, number_text(std::abs(v)), influence_colour(v));
}

void show_side_stretches(DrawingSurface& surface, std::int16_t slot) {
  draw_board(surface, slot);
  find_stretches(slot);
  int counter = 0;
  for_each_stretch([&](PointXY p, std::int16_t length) {
    const char letter = static_cast<char>('A' + counter++);
    draw_point_label(surface, p.x, p.y, letter + number_text(length), red);
  });
}

std::string side_point_class(std::int16_t slot, PointXY p, std::int16_t length, std::int16_t to_move) {
  const InfluenceGrid& values = influence_state().influence_values[slot];
  const bool along_row = p.y <= 4 || p.y >= 16;
  const auto at = [&](long i) { return along_row ? values[i][p.y] : values[p.x][i]; };
  const long start = along_row ? p.x : p.y;
  const std::int16_t ends[] = {scan_end(start - 1, -1, at), scan_end(start + 1, 1, at)};
  int friendly = 0;
  for (const std::int16_t end : ends)
    if (to_move * end > 0) ++friendly;
  const bool short_stretch = length < kLong;
  if (friendly == 2) return "L";
  if (friendly == 0) return short_stretch ? "D" : "F";
  return short_stretch ? "CB" : "C";
}

void show_side_point_classes(DrawingSurface& surface, std::int16_t slot) {
  influence_map(slot);
  draw_board(surface, slot);
  find_stretches(slot);
  const std::int16_t to_move = board_state().slot_move_count[slot] % 2 == 0 ? kBlack : kWhite;
  for_each_stretch([&](PointXY p, std::int16_t length) {
    draw_point_label(surface, p.x, p.y, side_point_class(slot, p, length, to_move), red);
  });
}

}  // namespace orv
