#pragma once
// The symmetry viewer window Form_dsbh: the main game on a board of its own, re-drawn under
// one of the eight symmetries ("1-1".."1-8") with or without the colours exchanged
// ("黑白变"). Its model is study/symmetry_viewer.h; the opening and half-game overlays
// refresh it while it is open. Loaded at its first showing and kept until it is closed.

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QFrame;
class QPushButton;
class QRadioButton;

namespace orv {

class DrawingSurfaceWidget;

class Form_dsbh : public QWidget {
  Q_OBJECT

 public:
  explicit Form_dsbh(QWidget* main_window);
  ~Form_dsbh() override;

  // Shows the loaded viewer, loading it first when it is not.
  static Form_dsbh* show_form(QWidget* main_window);
  // The loaded viewer, or nullptr.
  static Form_dsbh* loaded();

  // The four captions in the interface language.
  void show_encn();

  void Check_hbb_Click();
  void Option1_Click(int index);
  // "不再显示": the viewer setting goes off and the window closes.
  void Command_SHOW_ME_Click();

  DrawingSurfaceWidget* board() const { return board_; }

 private:
  void Form_Load(QWidget* main_window);

  DrawingSurfaceWidget* board_ = nullptr;
  QFrame* Frame_set_ = nullptr;
  QGroupBox* Frame_dsbh_ = nullptr;
  QCheckBox* Check_hbb_ = nullptr;
  QPushButton* Command_SHOW_ME_ = nullptr;
  QButtonGroup* Option1_ = nullptr;
};

}  // namespace orv
