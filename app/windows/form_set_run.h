#pragma once
// The technical settings window "技术设置": the corner-joseki matcher's window sizes (set
// at once from the three lists) and the five library switches of the computer player
// (set by OK from the check boxes). It opens showing the current sizes and switches, so OK
// straight away changes nothing but the opening-library switch, whose box stays ticked and
// disabled. Every control carries its layout name as its object name.

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace orv {

class Form_SET_run : public QWidget {
  Q_OBJECT

 public:
  // The window belongs to `main_window` (may be null) and is deleted when closed.
  explicit Form_SET_run(QWidget* main_window);

  // Loads the window afresh when it is not open and brings it to the front.
  static Form_SET_run* show_form(QWidget* main_window);

  void Combo_zdpp_Click(int position);
  void Combo_zxpp_Click(int position);
  void Combo_fjpp_Click(int position);
  void Command_defalt_Click();
  void Command_ok_Click();

 private:
  void build_controls();
  void Form_Load();

  QWidget* main_window_;
  QComboBox* Combo_zdpp_ = nullptr;
  QComboBox* Combo_zxpp_ = nullptr;
  QComboBox* Combo_fjpp_ = nullptr;
  QCheckBox* Check_buju_ = nullptr;
  QCheckBox* Check_banju_ = nullptr;
  QCheckBox* Check_jiao_ = nullptr;
  QCheckBox* Check_bian_ = nullptr;
  QCheckBox* Check_mod_ = nullptr;
};

}  // namespace orv
