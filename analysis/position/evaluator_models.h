#pragma once
// The evaluator window's three influence models and its score. Each model fills
// influence_values of the slot (influence_map.h):
// - diffraction: each string's influence over its liberty rings only;
// - transmission: each stone's influence over every point within distance 4;
// - composite: the influence map itself (0.3 transmission, 0.7 diffraction).
// The two single models take one field of the map alone, with the same weights, rounding,
// clamp and smoothing, and then drop the weakest values (magnitude below 3) to 0, which the
// composite model keeps.

#include <cstdint>
#include <string>

#include "board/drawing_surface.h"

namespace orv {

enum class InfluenceModel { diffraction, transmission, composite };

// Runs the string analysis of the slot and stores the model's values in
// influence_values[slot]. A slot outside 0..100 throws std::out_of_range.
void run_influence_model(std::int16_t slot, InfluenceModel model);

// Redraws the slot's board and writes the strongly held points' values on it from
// influence_values[slot]. Single models: v above main_kcd in red, |v| below -main_kcd in
// blue. Composite: above main_kcd black, above mini_kcd red, below -main_kcd white (|v|),
// below -mini_kcd blue (|v|), the first that applies.
void label_influence(DrawingSurface& surface, std::int16_t slot, InfluenceModel model, std::int16_t main_kcd,
                     std::int16_t mini_kcd);

// Black's lead from influence_values[slot] in hundredths of a point: each point counts
// v / 100 for the colour of its sign, summed in single precision, and the difference is
// rounded half to even. Held in 32 bits, so a board one colour fills still fits.
std::int32_t black_lead_hundredths(std::int16_t slot);

// "黑领先=" and the lead in points without trailing zeros ("5.16", "-0.5", "3", "0"),
// then "点!".
std::string lead_message(std::int32_t hundredths);

}  // namespace orv
