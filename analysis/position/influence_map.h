#pragma once
// The influence map of a board slot: every point gets a control value from -100 (white)
// to 100 (black). Each string radiates with a strength set by its number of liberties,
// along two models computed side by side:
// - diffraction: from each stone to the empty points of the string's liberty rings 1..4
//   only (the string analysis), halving with every step of Manhattan distance;
// - transmission: from each stone to every point within Manhattan distance 4, whatever
//   stands there, halving likewise.
// A stone's own point receives twice the base weight 64 times the strength. Both models are
// weighted up on the first three lines, blended 0.3 transmission to 0.7 diffraction,
// rounded and clamped to +-100, and the weak values (-3..3) are smoothed from their
// neighbours. The sums are single-precision floats added in string, stone and point order,
// so the order of the additions is part of the result.

#include <cstdint>

#include "board/board_state.h"
#include "common/bounded_array.h"

namespace orv {

using InfluenceGrid = BoundedArray<BoundedArray<std::int16_t, 0, 20>, 0, 20>;  // [x][y]
using InfluenceField = BoundedArray<BoundedArray<float, 0, 20>, 0, 20>;      // [x][y]

struct InfluenceState {
  // The last map of each slot 0..100 on points 1..19; the ring 0 / 20 stays 0.
  BoundedTable<InfluenceGrid, 0, 100> influence_values;
};

InfluenceState& influence_state();

// Runs analyse_strings on the slot, computes the map and stores it in
// influence_values[slot]. A slot outside 0..100 throws std::out_of_range.
void influence_map(std::int16_t slot);

// The pieces of the map, for the models that show one of them alone. The first two add
// to the field and read the slot's string analysis, which must be current.
void add_diffraction(std::int16_t slot, InfluenceField& field);
void add_transmission(std::int16_t slot, InfluenceField& field);
// Times 3, 2.5 and 1.5 on lines 1, 2 and 3.
void apply_line_factors(InfluenceField& field);
// A blended value as the map keeps it: rounded to the nearest integer (a half to the even
// one), then held within -100..100.
std::int16_t clamped_influence(double value);
// Two in-place passes over points 1..19 that replace each value of magnitude below 4 by
// the mean of its four neighbours (rounded half to even), then the border ring copied from
// the edge points, then two more passes.
void smooth_weak_values(InfluenceGrid& values);

// The radiating strength of a string with this many liberties: 0.3, 0.5, 0.8, 1.0, then
// 1.2 for five or more. A string without liberties radiates nothing (0).
float influence_strength(std::int16_t liberties);

}  // namespace orv
