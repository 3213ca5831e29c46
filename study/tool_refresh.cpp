/*
 * Sets the main window's tool buttons and paging rows from the display mode's traits, the
 * interface language, the current problem and the collection count. Each call writes the same
 * controls from its arguments alone, so it can be repeated after any change of mode or language.
 */
#include "study/tool_refresh.h"

#include <string>

#include "game/display_modes.h"

namespace orv {

void show_tooL_tool(StudyWindowPort& window, std::int16_t display_mode, std::int16_t language,
                    std::int16_t current_problem, std::int16_t collection_count) {
  const DisplayModeTraits& mode = display_mode_traits(display_mode);
  const bool english = language != 0;

  // Reset on every refresh, which clears the red a record overlay sets when a node has several
  // continuations, one of them a pass.
  window.set_button_back(ToolButton::Command_pass, ButtonBack::pass_normal);

  // With a collection count of 1234 in English, row 503 reads "Total=1234"; modes without paging
  // rows get the three rows blanked.
  if (mode.paging_rows) {
    const std::string total = std::to_string(collection_count);
    window.set_grid_text(501, english ? "NEXT 500" : "下一500题");
    window.set_grid_text(502, english ? "NEXT 2000" : "下一2000题");
    window.set_grid_text(503, (english ? "Total=" : "总题数目=") + total);
  } else {
    for (int row = 501; row <= 503; ++row) window.set_grid_text(row, "");
  }

  // A collection names Pass and undo as next and previous. The English undo caption is the
  // language switch's and stays.
  if (english) {
    // In English only the Pass caption changes; the undo caption is left as the language switch
    // set it.
    window.set_button_caption(ToolButton::Command_pass, mode.paging_rows ? ">Next" : ">Pass");
  } else {
    window.set_button_caption(ToolButton::Command_pass, mode.paging_rows ? ">下一" : ">Pass");
    window.set_button_caption(ToolButton::Command_huiqi, mode.paging_rows ? "<上一" : "<悔棋");
  }

  window.set_button_enabled(ToolButton::Command_pass, mode.pass_enabled);
  window.set_button_enabled(ToolButton::Command_goback_3, mode.go_back_enabled);
  window.set_button_enabled(ToolButton::Command_goback_8, mode.go_back_enabled);

  if (mode.problem_buttons) {
    const std::string number = std::to_string(current_problem);
    window.set_button_enabled(ToolButton::Command_pri_fenzhi, true);
    // Both problem buttons show the current problem: problem 3 gives "<<3" and ">>3".
    window.set_button_caption(ToolButton::Command_pri_fenzhi, "<<" + number);
    window.set_button_back(ToolButton::Command_pri_fenzhi, ButtonBack::green);
    window.set_button_tooltip(ToolButton::Command_pri_fenzhi, "Previous Problem 上一问题 ");
    window.set_button_enabled(ToolButton::Command_next_tm, true);
    window.set_button_back(ToolButton::Command_next_tm, ButtonBack::green);
    window.set_button_caption(ToolButton::Command_next_tm, ">>" + number);
  } else {
    // Outside the problem modes the previous button goes back to branch paging; the next-problem
    // button keeps its caption but is disabled.
    window.set_button_enabled(ToolButton::Command_pri_fenzhi, false);
    window.set_button_caption(ToolButton::Command_pri_fenzhi, "<<<");
    window.set_button_back(ToolButton::Command_pri_fenzhi, ButtonBack::button_face);
    window.set_button_tooltip(ToolButton::Command_pri_fenzhi, "Previous Branch 上一分支");
    window.set_button_enabled(ToolButton::Command_next_tm, false);
    window.set_button_back(ToolButton::Command_next_tm, ButtonBack::button_face);
  }
}

}  // namespace orv
