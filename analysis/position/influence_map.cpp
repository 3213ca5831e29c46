/*
 * Builds the influence map from the slot's string analysis. for_each_radiating_stone gives each
 * stone its string's weight, and add_diffraction and add_transmission spread that weight into
 * float fields. apply_line_factors then scales the edge lines, and influence_map blends, rounds,
 * clamps and smooths the result into influence_values. influence_map runs analyse_strings before
 * the two adders, which need it current. The working fields are static and cleared on each call.
 */
#include "analysis/position/influence_map.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "analysis/position/ring_search.h"
#include "analysis/position/string_analysis.h"
#include "board/board_view.h"

namespace orv {
namespace {

constexpr float kBaseWeight = 64.0f;
constexpr int kReach = 4;

// 0.5 to the power d, exact in single precision for every distance on the board.
float halving(int d) { return std::ldexp(1.0f, -d); }

// std::nearbyint rounds in the current rounding mode, which by default is to nearest with halves
// to even: 2.5 gives 2 and 3.5 gives 4.
std::int16_t round_half_even(double v) { return static_cast<std::int16_t>(std::nearbyint(v)); }

// Calls radiate(colour * strength * 64, stone) for every stone of every string 1..361 with
// stones and a non-zero strength, strings ascending, stones in list order.
template <typename Radiate>
void for_each_radiating_stone(std::int16_t slot, Radiate radiate) {
  const position::BoardView b = position::slot_view(slot);
  const SlotStringAnalysis& a = string_analysis(slot);
  for (std::int16_t s = 1; s <= kMaxStrings; ++s) {
    if (b.strings[s].stone_count <= 0) continue;
    const float strength = influence_strength(a.string_info[s].liberty_count[1]);
    if (strength == 0.0f) continue;
    // Example: a black string with two liberties weighs 0.5 * 64 = 32. Its stones' own points get
    // 64, a point at distance 1 gets 16, and one at distance 3 gets 4. A white string's weight is
    // negative.
    const float weight = static_cast<float>(b.strings[s].colour) * strength * kBaseWeight;
    position::for_each_stone(b, s, [&](const StoneNode& stone) { radiate(s, weight, stone); });
  }
}

void smoothing_pass(InfluenceGrid& v) {
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) {
      // The pass works in place in x-then-y order, so a point already smoothed feeds the means of
      // the points after it. Example: a value of 2 with neighbours 10, 6, 0 and 0 becomes 16 / 4 =
      // 4; neighbours summing to 10 give 2.5, which rounds to 2.
      if (std::abs(v[x][y]) >= 4) continue;
      const int sum = v[x + 1][y] + v[x - 1][y] + v[x][y + 1] + v[x][y - 1];
      v[x][y] = round_half_even(sum / 4.0);
    }
}

}  // namespace

InfluenceState& influence_state() {
  static InfluenceState state;
  return state;
}

float influence_strength(std::int16_t liberties) {
  static constexpr std::array<float, 5> kStrength = {0.0f, 0.3f, 0.5f, 0.8f, 1.0f};
  // Index 0 of the table is never used: zero or negative counts return before it, and five or more
  // return 1.2.
  if (liberties <= 0) return 0.0f;
  if (liberties >= 5) return 1.2f;
  return kStrength[static_cast<std::size_t>(liberties)];
}

void add_diffraction(std::int16_t slot, InfluenceField& field) {
  const SlotStringAnalysis& a = string_analysis(slot);
  for_each_radiating_stone(slot, [&](std::int16_t s, float weight, const StoneNode& stone) {
    field[stone.x][stone.y] += weight * 2.0f;
    for (long ring = 1; ring <= 4; ++ring)
      for (const LibertyPoint& p : a.liberty_run(s, ring)) {
        const int d = std::abs(p.x - stone.x) + std::abs(p.y - stone.y);
        field[p.x][p.y] += weight * halving(d);
      }
  });
}

void add_transmission(std::int16_t slot, InfluenceField& field) {
  // Each point takes at most one addition per stone, so walking only the points within
  // reach keeps every point's order of additions.
  for_each_radiating_stone(slot, [&](std::int16_t, float weight, const StoneNode& stone) {
    field[stone.x][stone.y] += weight * 2.0f;
    for (int px = std::max(1, stone.x - kReach); px <= std::min(19, stone.x + kReach); ++px)
      for (int py = std::max(1, stone.y - kReach); py <= std::min(19, stone.y + kReach); ++py) {
        const int d = std::abs(px - stone.x) + std::abs(py - stone.y);
        if (d >= 1 && d <= kReach) field[px][py] += weight * halving(d);
      }
  });
}

void apply_line_factors(InfluenceField& field) {
  static constexpr std::array<float, 4> kFactor = {1.0f, 3.0f, 2.5f, 1.5f};
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) {
      const std::int16_t line = line_from_edge(x, y);
      // Lines outside 1..3 keep their value, so kFactor[0] is never read.
      if (line >= 1 && line <= 3) field[x][y] *= kFactor[static_cast<std::size_t>(line)];
    }
}

std::int16_t clamped_influence(double value) {
  const double v = std::nearbyint(value);
  // Rounding comes first, so 100.4 becomes 100, and -100.6 rounds to -101 and is clamped to -100.
  return v >= 100 ? std::int16_t{100} : v <= -100 ? std::int16_t{-100} : static_cast<std::int16_t>(v);
}

void smooth_weak_values(InfluenceGrid& values) {
  smoothing_pass(values);
  smoothing_pass(values);
  // In both callers the ring is 0 during the first two passes. These copies let the last two
  // passes read the edge values there instead.
  for (long i = 1; i <= 19; ++i) {
    values[i][0] = values[i][1];
    values[i][20] = values[i][19];
    values[0][i] = values[1][i];
    values[20][i] = values[19][i];
  }
  smoothing_pass(values);
  smoothing_pass(values);
}

void influence_map(std::int16_t slot) {
  InfluenceGrid& stored = influence_state().influence_values[slot];
  analyse_strings(slot);
  static InfluenceField diffraction;
  static InfluenceField transmission;
  static InfluenceGrid values;
  for (auto* field : {&diffraction, &transmission}) field->fill({});
  values.fill({});
  add_diffraction(slot, diffraction);
  add_transmission(slot, transmission);
  apply_line_factors(diffraction);
  apply_line_factors(transmission);
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) {
      const double blend = 0.3 * static_cast<double>(transmission[x][y]) +
                           0.7 * static_cast<double>(diffraction[x][y]);
      values[x][y] = clamped_influence(blend);
    }
  smooth_weak_values(values);
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) stored[x][y] = values[x][y];
}

}  // namespace orv
