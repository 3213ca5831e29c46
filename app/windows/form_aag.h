#pragma once
// The spare board window: a full-screen board on a slot of its own on which two people
// play by clicking, with a new-game and an undo button. It plays no computer moves and
// talks to no other window; loading it opens the board clipboard (board_window_loaded).

#include <QFrame>
#include <QPushButton>
#include <cstdint>

#include "board/windows/drawing_surface_widget.h"

namespace orv {

class Form_AAG : public DrawingSurfaceWidget {
  Q_OBJECT

 public:
  // Builds the controls and runs Form_Load.
  explicit Form_AAG(QWidget* parent = nullptr);

  std::int16_t slot() const { return slot_; }

  // The window's handlers; each throws on a run-time error (the connected signals run them
  // inside the handler guard).
  void Form_Load();
  void Form_MouseDown(Qt::MouseButton button, double x_twips, double y_twips);
  void Command_new_Click();
  void Command_huiqi_Click();

  QFrame* Frame_debug = nullptr;
  QPushButton* Command_new = nullptr;
  QPushButton* Command_huiqi = nullptr;

 private:
  void lay_out_controls();

  std::int16_t slot_ = -1000;  // none until the load takes one
};

}  // namespace orv
