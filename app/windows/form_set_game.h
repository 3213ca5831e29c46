#pragma once
// The game settings window "对局设置": who plays (two people or against the computer), the
// computer's colour, the rules, komi and handicap, and a status panel that the main game
// writes while the window is open. Its choices act at once on the main window's game.
// Closing it unloads it; the next display builds it again, showing the current choices.

#include <QDialog>

#include "game/status_pane.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orv {

class Form_AAA;

class Form_SET_game : public QDialog, public StatusPane {
  Q_OBJECT

 public:
  explicit Form_SET_game(Form_AAA& main_window);
  ~Form_SET_game() override;  // Form_Unload: the status panel is no longer written

  void Option_rrdz_Click();
  void Option_rjdz_Click();
  void Option_bjhb_h_Click();
  void Option_bjhb_b_Click();
  void Option_gzzg_Click();
  void Option_gzrb_Click();
  void Option_gzys_Click();
  void Option_gzdn_Click();
  // An item of the handicap list was chosen.
  void Combo_rangzi_Click(int index);

  // StatusPane
  void set_Label_ZX(const std::string& text) override;
  void set_Label_zy(const std::string& text) override;
  void set_Text_dqdjs(const std::string& text) override;
  void set_Label_HBXZ(const std::string& text) override;
  void set_Text_hftz(const std::string& text) override;
  void set_Text_bftz(const std::string& text) override;
  void set_Text_yshf(const std::string& text) override;
  void set_Text_ysbf(const std::string& text) override;
  void select_Option_bjsk() override;
  void select_Option_dfsk() override;
  bool Option_dfsk_selected() const override;

 protected:
  // Closing the window unloads it.
  void done(int result) override;

 private:
  void build();
  void Form_Load();
  void show_current_choices();
  void show_current_status();
  void set_computer_colour(std::int16_t colour);
  void set_rules(std::int16_t rules);

  Form_AAA& main_;
  QGroupBox *Frame_djz_, *Frame_bjhb_, *Frame_rangzi_, *Frame_gz_, *Frame_zt_;
  QRadioButton *Option_rrdz_, *Option_rjdz_, *Option_bjhb_h_, *Option_bjhb_b_;
  QRadioButton *Option_gzzg_, *Option_gzrb_, *Option_gzys_, *Option_gzdn_;
  QRadioButton *Option_bjsk_, *Option_dfsk_;
  QComboBox *Combo_tiemu_, *Combo_rangzi_;
  QLabel *Label_HBXZ_, *label_zxsj_, *Label_yshf_, *Label_ysbf_, *Label_hftz_, *Label_bftz_,
      *Label_dqdjs_, *Label_ZX_, *Label_zy_;
  QLineEdit *Text_zxsj_, *Text_yshf_, *Text_ysbf_, *Text_hftz_, *Text_bftz_, *Text_dqdjs_;
};

}  // namespace orv
