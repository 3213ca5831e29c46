#pragma once
// The centre-pattern designer window Form_AAD_mod ("翎川模式设计器"): a full-screen board on
// the window's surface, the panel Frame_debug at its right with the template picture
// Picture_mod and the template controls, and the library frame Frame_cz at the panel's
// foot. Everything it does is the model's (libraries/patterns/centre_pattern_designer.h);
// the window passes its clicks and option buttons in and shows what the model writes.

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "board/windows/drawing_surface_widget.h"
#include "libraries/patterns/centre_pattern_designer.h"

namespace orv {

class Form_AAD_mod : public DrawingSurfaceWidget, public PatternDesignerView {
  Q_OBJECT

 public:
  explicit Form_AAD_mod(QWidget* parent = nullptr);

  // Shows the open designer, or opens a new one (which loads the library).
  static Form_AAD_mod* show_form(QWidget* main_window);

  // Runs the window's load once (showing the window asks for it).
  void load();
  CentrePatternDesigner& designer() { return designer_; }

  // PatternDesignerView.
  void show_save_progress(int record) override;
  void enable_save_button(bool enabled) override;
  void library_saved() override {}
  void show_pattern_number(int number) override;
  void show_pattern_urgency(int urgency) override;
  void select_urgency(int urgency) override;
  void enable_editing(bool enabled) override;

  QFrame* Frame_debug = nullptr;
  DrawingSurfaceWidget* Picture_mod = nullptr;
  QComboBox* Combo_jjd = nullptr;
  QComboBox* Combo_8b = nullptr;
  QPushButton* Command_new = nullptr;
  QPushButton* Command_huiqi = nullptr;
  QPushButton* Command_jicheng = nullptr;
  QRadioButton* Option_modzxd_zhwh = nullptr;
  QGroupBox* Frame_cz = nullptr;
  QPushButton* Command_mck_save = nullptr;
  QLineEdit* Text_now = nullptr;
  QLineEdit* Text_jjd = nullptr;
  QLineEdit* Text_goto = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_template_controls();
  void build_library_frame();
  QGroupBox* frame(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                   int height);
  QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                      const std::function<void()>& click);
  QRadioButton* option(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                       const std::function<void()>& chosen);
  void place(QWidget* control, int left, int top, int width, int height) const;

  CentrePatternDesigner designer_;
  QList<QWidget*> editing_frames_;
  bool loaded_ = false;
};

}  // namespace orv
