/*
 * Runs the evaluator's models into the shared influence table and reads that table back for labels
 * and a score. run_influence_model writes influence_values[slot], while label_influence and
 * black_lead_hundredths only read it, so they reflect the last model run on that slot. A single
 * model reuses the influence map's pieces in the same order, then applies the dead zone.
 */
#include "analysis/position/evaluator_models.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analysis/position/influence_map.h"
#include "analysis/position/label_colours.h"
#include "analysis/position/string_analysis.h"
#include "board/board_view.h"
#include "common/number_text.h"

namespace orv {

using namespace label_colour;

namespace {


// The single models' dead zone: values of magnitude below this become 0.
constexpr int kDeadZone = 3;

void run_single_model(std::int16_t slot, InfluenceModel model) {
  InfluenceGrid& stored = influence_state().influence_values[slot];
  analyse_strings(slot);
  static InfluenceField field;
  static InfluenceGrid values;
  // The working grids are static and kept between calls, so they are cleared here before any
  // addition.
  field.fill({});
  values.fill({});
  if (model == InfluenceModel::diffraction)
    add_diffraction(slot, field);
  else
    add_transmission(slot, field);
  apply_line_factors(field);
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) values[x][y] = clamped_influence(static_cast<double>(field[x][y]));
  smooth_weak_values(values);
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) stored[x][y] = std::abs(values[x][y]) < kDeadZone ? std::int16_t{0} : values[x][y];
}

// The label of one value, or no text for a point left unlabelled.
std::pair<std::string, Rgb> value_label(std::int16_t v, InfluenceModel model, std::int16_t main_kcd,
                                        std::int16_t mini_kcd) {
  const bool composite = model == InfluenceModel::composite;
  // The tests run in this order, so with main_kcd 50 and mini_kcd 20 a composite 60 is black, 30
  // is red, and -30 is blue printed as 30. A value between -20 and 20 gets no text.
  if (v > main_kcd) return {number_text(v), composite ? black : red};
  if (composite && v > mini_kcd) return {number_text(v), red};
  if (v < -main_kcd) return {number_text(-v), composite ? white : blue};
  if (composite && v < -mini_kcd) return {number_text(-v), blue};
  return {};
}

}  // namespace

void run_influence_model(std::int16_t slot, InfluenceModel model) {
  if (model == InfluenceModel::composite)
    influence_map(slot);
  else
    run_single_model(slot, model);
}

void label_influence(DrawingSurface& surface, std::int16_t slot, InfluenceModel model, std::int16_t main_kcd,
                     std::int16_t mini_kcd) {
  const InfluenceGrid& values = influence_state().influence_values[slot];
  draw_board(surface, slot);
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) {
      const auto [text, colour] = value_label(values[x][y], model, main_kcd, mini_kcd);
      if (!text.empty()) draw_point_label(surface, x, y, text, colour);
    }
}

std::int32_t black_lead_hundredths(std::int16_t slot) {
  const InfluenceGrid& values = influence_state().influence_values[slot];
  float black_points = 0.0f;
  float white_points = 0.0f;
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) {
      const std::int16_t v = values[x][y];
      // Each addition is made in double and rounded back to single precision, so the sums depend
      // on the scan order. Example: values 50 and -20 give 0.5 and 0.2, a lead of 30 hundredths.
      if (v > 0) black_points = static_cast<float>(static_cast<double>(black_points) + v / 100.0);
      if (v < 0) white_points = static_cast<float>(static_cast<double>(white_points) + std::abs(v) / 100.0);
    }
  const float lead = black_points - white_points;
  return static_cast<std::int32_t>(std::nearbyint(lead * 100.0f));
}

std::string lead_message(std::int32_t hundredths) {
  // The lead as a single-precision number, printed with its seven significant digits and
  // no trailing zeros.
  const float shown = static_cast<float>(hundredths) / 100.0f;
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(shown));
  return std::string("黑领先=") + text + "点!";
}

}  // namespace orv
