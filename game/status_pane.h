#pragma once
// The status fields of the game settings window, as the main game writes them: the last
// move's coordinates, the move count, the side to move, the capture counts, the clocks and
// the two status options "本机思考中" (the computer is thinking) and "等待对方落子" (waiting
// for the opponent). The game settings window registers itself while it is open; the
// game writes the fields only then (game_settings_open = -1).

#include <string>

namespace orv {

class StatusPane {
 public:
  virtual ~StatusPane() = default;
  virtual void set_Label_ZX(const std::string& text) = 0;
  virtual void set_Label_zy(const std::string& text) = 0;
  virtual void set_Text_dqdjs(const std::string& text) = 0;  // move count
  virtual void set_Label_HBXZ(const std::string& text) = 0;  // side to move
  virtual void set_Text_hftz(const std::string& text) = 0;   // captured by Black
  virtual void set_Text_bftz(const std::string& text) = 0;   // captured by White
  virtual void set_Text_yshf(const std::string& text) = 0;   // Black's clock
  virtual void set_Text_ysbf(const std::string& text) = 0;   // White's clock
  virtual void select_Option_bjsk() = 0;                     // "本机思考中"
  virtual void select_Option_dfsk() = 0;                     // "等待对方落子"
  virtual bool Option_dfsk_selected() const = 0;
};

// Registers the open status window (nullptr when it closes) and sets game_settings_open.
void set_status_pane(StatusPane* pane);
// The open status window, or nullptr.
StatusPane* open_status_pane();

}  // namespace orv
