#pragma once
// The controls of the main window that the study browser writes besides the board: the
// tool buttons, the list grid and the comment pane. The main window implements it; the
// study browser's model code and its tests work against it.

#include <cstdint>
#include <string>

namespace orv {

enum class ToolButton : std::uint8_t {
  Command_pass,
  Command_huiqi,
  Command_goback_3,
  Command_goback_8,
  Command_pri_fenzhi,
  Command_next_tm,
};

// The back colour of a tool button.
enum class ButtonBack : std::uint8_t {
  pass_normal,  // the colour the Pass button had when the window was built
  button_face,  // the system's button colour
  green,        // (0, 255, 0)
  red,          // (255, 0, 0)
};

class StudyWindowPort {
 public:
  virtual ~StudyWindowPort() = default;
  virtual void set_button_caption(ToolButton button, const std::string& caption) = 0;
  virtual void set_button_enabled(ToolButton button, bool enabled) = 0;
  virtual void set_button_back(ToolButton button, ButtonBack back) = 0;
  virtual void set_button_tooltip(ToolButton button, const std::string& tooltip) = 0;
  // Column 1 of list grid row 1..503 (rows 501..503 are the collection's paging rows).
  virtual void set_grid_text(int row, const std::string& text) = 0;
  virtual std::string grid_text(int row) const = 0;
  // The one-line title pane Text_NOW under the list grid.
  virtual void set_title_text(const std::string& text) = 0;
  // The comment pane Text_debug; lines are separated by CR LF on both sides.
  virtual std::string comment_text() const = 0;
  virtual void set_comment_text(const std::string& text) = 0;
  // The interval of the blink timer Timer_ztm in ms; 0 stops it.
  virtual void set_Timer_ztm_interval(int interval_ms) = 0;
};

}  // namespace orv
