#pragma once
// The spare board window: a full-screen board on a slot of its own on which two people
// play by clicking, with a new-game and an undo button. It plays no computer moves and
// talks to no other window; loading it opens the board clipboard (board_window_loaded).
// Its board behaves as the analysis board windows' (board/board_window_model.h);
// unlike them it takes a new slot at every load.

#include <QFrame>
#include <QPushButton>
#include <cstdint>

#include "board/board_window_model.h"
#include "board/windows/drawing_surface_widget.h"

namespace orv {

class Form_AAG : public DrawingSurfaceWidget, public BoardWindowModel {
  Q_OBJECT

 public:
  // Builds the controls and runs Form_Load.
  explicit Form_AAG(QWidget* parent = nullptr);

  std::int16_t slot() const { return window_slot(); }

  // The window's handlers; the load and the click throw on a run-time error (the connected
  // signals run them inside the handler guard), the buttons show their own errors.
  void Form_Load();
  using BoardWindowModel::Form_MouseDown;
  void Form_MouseDown(Qt::MouseButton button, double x_twips, double y_twips);

  QFrame* Frame_debug = nullptr;
  QPushButton* Command_new = nullptr;
  QPushButton* Command_huiqi = nullptr;

 private:
  void lay_out_controls();
};

}  // namespace orv
