// The evaluator window's models (analysis/position/evaluator_models.h): each button computes
// its model on the window's board, labels the strongly held points by the two thresholds
// of its combo boxes and shows black's lead.

#include <QComboBox>
#include <array>

#include "analysis/position/evaluator_models.h"
#include "analysis/windows/analysis_board_window.h"
#include "analysis/windows/window_actions.h"
#include "common/typed_number.h"
#include "common/services.h"

namespace orv {
namespace {

// A threshold: the number chosen in the combo box.
std::int16_t threshold(const AnalysisBoardWindow& w, const char* combo) {
  return text_to_int16(w.findChild<QComboBox*>(combo)->currentText().toStdString());
}

}  // namespace

void add_evaluator_actions(AnalysisBoardWindow& w) {
  const std::array<std::pair<const char*, InfluenceModel>, 3> models = {{
      {"绕射模型", InfluenceModel::diffraction},
      {"透射模型", InfluenceModel::transmission},
      {"复合模型", InfluenceModel::composite},
  }};
  for (const auto& [caption, model] : models)
    w.on_click(caption, "Frame_cbpj", [&w, model] {
      const std::int16_t slot = w.window_slot();
      run_influence_model(slot, model);
      label_influence(w, slot, model, threshold(w, "Combo_main_KCD"), threshold(w, "Combo_mini_KCD"));
      show_message(lead_message(black_lead_hundredths(slot)));
    });
}

}  // namespace orv
