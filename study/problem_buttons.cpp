/*
 * Steps between the problems of a loaded record and blinks the next-problem button. Both buttons
 * share step_problem, which clears replay_in_progress, checks that there are problems to step
 * through, stops the blink timer, wraps the problem number into 1..problem_count, starts a new
 * game and writes the number into both captions. Timer_ztm_Timer sets the button's colour from the
 * blink counter in study_state. Each entry catches std::exception on its own.
 */
#include "study/problem_buttons.h"

#include <exception>
#include <string>

#include "common/services.h"
#include "game/display_modes.h"
#include "game/main_window_state.h"
#include "records/record_tree.h"
#include "study/study_state.h"

namespace orv {
namespace {

bool problems_to_step() {
  const RecordTreeState& tree = record_tree_state();
  // It needs a record mode, a loaded tree and at least two problems; with one problem there is
  // nothing to step to.
  return is_record_mode(main_window_state().display_mode) && tree.record_top_node > 0 &&
         tree.problem_count >= 2;
}

// Steps by +1 or -1 with wrap-around at both ends.
void step_problem(MainGame& game, StudyWindowPort& window, int step) {
  // Cleared even when no step follows.
  main_window_state().replay_in_progress = 0;
  if (!problems_to_step()) return;
  window.set_Timer_ztm_interval(0);
  RecordTreeState& tree = record_tree_state();
  int problem = tree.current_problem + step;
  // With 5 problems, +1 from problem 5 gives 1 and -1 from problem 1 gives 5.
  if (problem > tree.problem_count) problem = 1;
  if (problem < 1) problem = tree.problem_count;
  tree.current_problem = static_cast<std::int16_t>(problem);
  // The number is stored before the new game, so the game opens on the new problem.
  game.Command_new_Click();
  const std::string number = std::to_string(tree.current_problem);
  window.set_button_caption(ToolButton::Command_pri_fenzhi, "<<" + number);
  window.set_button_back(ToolButton::Command_pri_fenzhi, ButtonBack::green);
  window.set_button_caption(ToolButton::Command_next_tm, ">>" + number);
  window.set_button_back(ToolButton::Command_next_tm, ButtonBack::green);
}

}  // namespace

void Command_next_tm_Click(MainGame& game, StudyWindowPort& window) {
  try {
    step_problem(game, window, +1);
  } catch (const std::exception&) {
    show_message(kNextProblemError);
  }
}

void Command_pri_fenzhi_Click(MainGame& game, StudyWindowPort& window) {
  try {
    step_problem(game, window, -1);
  } catch (const std::exception&) {
    show_message(kPreviousProblemError);
  }
}

void Timer_ztm_Timer(StudyWindowPort& window) {
  try {
    const RecordTreeState& tree = record_tree_state();
    if (tree.record_top_node <= 0 || tree.problem_count <= 0) return;
    if (!is_record_mode(main_window_state().display_mode)) return;
    std::int16_t& count = study_state().next_button_blink_count;
    // The counter goes from 1000 back to 0, and both are even, so the button stays green for two
    // ticks in a row.
    count = count >= kLastBlinkCount ? 0 : static_cast<std::int16_t>(count + 1);
    window.set_button_back(ToolButton::Command_next_tm,
                           count % 2 == 1 ? ButtonBack::red : ButtonBack::green);
  } catch (const std::exception&) {
    // The blink is decoration: a failure leaves the button as it was.
  }
}

}  // namespace orv
