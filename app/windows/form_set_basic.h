#pragma once
// The basic settings window "Basic set 翎川围棋基本设置": the stone pictures of the main
// board, comment languages, the variation window, move numbers in opened records, the start
// language, the stone sound and the font size of the main window's comment pane. An option
// takes effect when clicked; ok applies the font size and the stones; save also writes the
// settings file. It opens showing the settings as they are, so ok straight away changes
// nothing. Every control carries its layout name as its object name.

#include <QWidget>
#include <array>

class QComboBox;
class QRadioButton;

namespace orv {

class Form_SET_BASIC : public QWidget {
  Q_OBJECT

 public:
  // `main_window` (may be null) gives the icon and receives the font size; the window
  // belongs to it and is deleted when closed.
  explicit Form_SET_BASIC(QWidget* main_window);

  // Shows the window, loading it when it is not loaded, and brings it to the front.
  static Form_SET_BASIC* show_form(QWidget* main_window);

  void Command_ok_Click();
  void Command_SAVE_Click();

 private:
  void build_controls();
  void Form_Load();
  // ok without its own guard; false when the font text was refused.
  bool apply_settings();

  QWidget* main_window_;
  std::array<QRadioButton*, 6> Option_hei_{};
  std::array<QRadioButton*, 6> Option_bai_{};
  QRadioButton* Option_both_ = nullptr;
  QRadioButton* Option_one_ = nullptr;
  QRadioButton* Option_poen_dsc_ = nullptr;
  QRadioButton* Option_notpoen_dsc_ = nullptr;
  QRadioButton* Option_kifu_show_ = nullptr;
  QRadioButton* Option_kifu_not_ = nullptr;
  QRadioButton* Option_kifu_auto_ = nullptr;
  QRadioButton* Option_cncn_ = nullptr;
  QRadioButton* Option_enen_ = nullptr;
  QRadioButton* Option_Sound_ = nullptr;
  QRadioButton* Option_noSound_ = nullptr;
  QComboBox* Combo_ztdx_ = nullptr;
};

// Sets the font size of the main window's comment and trace pane (Text_debug) to
// comment_font_size.
void apply_comment_font_size(QWidget* main_window);

}  // namespace orv
