#pragma once
// The half-game designer Form_AAD_banju ("翎川半局定式设计器"): a full-screen window whose
// surface is the half-game board, with the side panel Frame_debug (the board controls, the
// frame 四角十六变 of the display transforms, the
// frame 设计定式库 with the tree edits and attribute lists, the frame 调试定式库 with the
// node's fields, the take-backs, the compile button and the two views) and the comment
// frame Frame1 below the board. The model is HalfGameDesigner
// (libraries/openings/half_game_designer.h): every handler copies the controls' texts into the model, runs the model's handler and
// shows the model's fields again.
//
// One instance at a time: show_form opens it or brings it to the front. Closing asks when
// the tree holds unsaved edits; the next opening gets the same board slot, emptied.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "board/windows/editor_form.h"
#include "libraries/openings/half_game_designer.h"

namespace orv {

class Form_AAD_banju final : public EditorForm<Form_AAD_banju, HalfGameDesigner> {
  Q_OBJECT

 public:
  explicit Form_AAD_banju(QWidget* parent = nullptr);

  // Shows the open window, or opens a new one (which loads the library).
  static Form_AAD_banju* show_form(QWidget* main_window);

  QPushButton* Command_new = nullptr;
  QPushButton* Command_huiqi = nullptr;
  QPushButton* Command_pass = nullptr;
  QGroupBox* Frame_sj16b = nullptr;  // the display transforms
  QGroupBox* Frame_SJDSK = nullptr;
  QPushButton* Command_in_dsk = nullptr;
  QPushButton* Command_save_dsk = nullptr;
  QPushButton* Command_jiaru_dsk = nullptr;
  QPushButton* Command_del = nullptr;
  QPushButton* Command_del_kz = nullptr;
  QPushButton* Command_move_pri = nullptr;
  QPushButton* Command_xiugai = nullptr;
  QComboBox* Combo_dsfq = nullptr;
  QComboBox* Combo_dsts = nullptr;
  QComboBox* Combo_JJD = nullptr;
  QCheckBox* Check_jxgsm = nullptr;
  QGroupBox* Frame_psds = nullptr;
  QComboBox* Combo_psds = nullptr;
  QCheckBox* Check_bfpsd_box = nullptr;  // 摆配势
  QLineEdit* Text_PSDSX = nullptr;
  QLineEdit* Text_PSDSY = nullptr;
  QGroupBox* Frame_ts = nullptr;
  QLineEdit* Text_dqjdh = nullptr;
  QLineEdit* Text_dqfq = nullptr;
  QLineEdit* Text_dqts = nullptr;
  QLineEdit* Text_dqps = nullptr;
  QLineEdit* Text_jjd = nullptr;
  QLineEdit* Text_dqss = nullptr;
  QPushButton* Command_back_dao = nullptr;
  QComboBox* Combo_back_dao_box = nullptr;
  QPushButton* Command_back_qian = nullptr;
  QComboBox* Combo_back_qian_box = nullptr;
  QPushButton* Command_SJK_TO_YXK = nullptr;
  QRadioButton* Option_xsds = nullptr;
  QRadioButton* Option_xspp = nullptr;
  QFrame* Frame1 = nullptr;
  QTextEdit* Text_sm = nullptr;
  QTextEdit* Text_EN = nullptr;

 protected:
  void read_controls() override;
  void show_fields() override;
  void before_model_load() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build_design_frame();
  void build_debug_frame();
  // Frame1 below the board's foot, as high as the room there allows (at most as designed).
  void place_comment_frame();
};

}  // namespace orv
