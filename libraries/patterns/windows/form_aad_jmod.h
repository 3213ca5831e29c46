#pragma once
// The corner-pattern designer Form_AAD_jmod ("翎川角模式设计"): a board window on which a
// position is set up in the 9 x 9 corner at the top left (columns and rows 1..9, outlined
// on the board; clicks elsewhere are ignored), with 新局, 悔期 and 继承 and no PASS, copy,
// paste or record frame. Its panel carries the controls of a pattern designer (marks,
// template size, centre conversion, urgency, library buttons), none of which acts: there
// is no corner-pattern library. It closes without a question.

#include <cstdint>

#include "board/windows/board_window.h"

namespace orv {

class Form_AAD_jmod : public BoardWindow {
  Q_OBJECT

 public:
  explicit Form_AAD_jmod(QWidget* parent = nullptr);

  // Opens the designer modeless, or brings the open one up as it is.
  static Form_AAD_jmod* show_form();
  // The open designer; null when it is not open.
  static Form_AAD_jmod* open_form();

  // The window's empty board: the shared empty board with the corner outline (a second
  // line 20 twips outside row line 9 and column line 9) and star points of 50 twips.
  void NEW_BOARD_me();
  // The board after a move on the window's own empty board: the slot's stones, then the
  // last-move mark and the click sound, or the pass message for x = 0.
  void show_out_ME(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour);

  // A click plays only inside the corner: points with x or y of 10 or more are ignored.
  void Form_MouseDown(double X, double Y) override;

 protected:
  void Form_Load() override;
  void new_game() override;
  void draw_move(std::int16_t x, std::int16_t y, std::int16_t colour) override;
};

}  // namespace orv
