#pragma once
// The side-pattern designer window Form_AAD_bian ("翎川边模式设计"): the top ten rows of a
// board on the window's surface, below them the status line Text_ts with the two rewind
// lists and the template picture Picture_mod, and at the right the panel Frame_debug with
// the board buttons, the template controls, the library frame, the design mode and the
// removal of stones. Everything it does is the model's
// (libraries/patterns/side_pattern_designer.h).

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "board/windows/drawing_surface_widget.h"
#include "libraries/patterns/side_pattern_designer.h"

namespace orv {

class Form_AAD_bian : public DrawingSurfaceWidget, public SideDesignerView {
  Q_OBJECT

 public:
  explicit Form_AAD_bian(QWidget* parent = nullptr);

  // Shows the open designer, or opens a new one (which loads the library).
  static Form_AAD_bian* show_form(QWidget* main_window);

  void load();
  SidePatternDesigner& designer() { return designer_; }

  // SideDesignerView.
  void show_save_progress(int record) override;
  void enable_save_button(bool enabled) override;
  void library_saved() override {}
  void show_pattern_number(int number) override;
  void show_pattern_urgency(int urgency) override;
  void select_urgency(int urgency) override;
  void enable_editing(bool enabled) override;
  void show_status(const std::string& text, Rgb colour) override;
  void colour_status(Rgb colour) override;

  QFrame* Frame_debug = nullptr;
  DrawingSurfaceWidget* Picture_mod = nullptr;
  QGroupBox* Frame_zdsj = nullptr;
  QLineEdit* Text_ts = nullptr;
  QComboBox* Combo_back_to = nullptr;
  QComboBox* Combo_back_qian = nullptr;
  QComboBox* Combo_jjd = nullptr;
  QComboBox* Combo_quxiao = nullptr;
  QGroupBox* Frame_modcz = nullptr;
  QPushButton* Command_mck_save = nullptr;
  QLineEdit* Text_now = nullptr;
  QLineEdit* Text_jjd = nullptr;
  QLineEdit* Text_goto = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_board_controls();
  void build_template_controls();
  void build_library_frame();
  // The status line and the picture below the board's ten rows, at the board's scale.
  void place_below_board();
  QComboBox* numbers_combo(QWidget* parent, const char* name, std::initializer_list<int> items, int shown);

  SidePatternDesigner designer_;
  QList<QWidget*> editing_frames_;
  bool loaded_ = false;
};

}  // namespace orv
