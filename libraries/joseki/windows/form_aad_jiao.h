#pragma once
// The corner-joseki designer Form_AAD_jiao ("翎川角定式设计器"): a full-screen window whose
// surface is the designer's board, with the side panel Frame_debug: the menu bar (自动添加,
// 备份数据, 附加条件), the row of board and edit buttons, the frame 设计定式库 (load, save,
// the assessment list, delete, clear marks, 仅修改说明, the frame 调试定式库 with the node's
// boxes, the code labels and the take-backs, and the two comment boxes) and the frame
// 四角十六变, hidden until 附加条件 shows it (the display transforms, the conversion button,
// the corner templates, the boundary lists and the other attribute lists). A right click
// on the board or in a comment box opens the popup menu pop_menu: copy, paste, the two mark
// sub-menus and the comment phrases (libraries/joseki/joseki_popup.h).
//
// The model is JosekiDesigner (libraries/joseki/joseki_designer.h): every handler copies
// the controls' texts into the model, runs the model's handler and shows the model's
// fields again. One instance at a time: show_form opens it or brings it to the front.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <functional>

#include "board/windows/editor_form.h"
#include "libraries/joseki/joseki_designer.h"

namespace orv {

class Form_AAD_jiao final : public EditorForm<Form_AAD_jiao, JosekiDesigner> {
  Q_OBJECT

 public:
  explicit Form_AAD_jiao(QWidget* parent = nullptr);

  // Shows the open window, or opens a new one (which loads the library when it is not in
  // memory). `open_joseki_import` opens the record import window for the automatic add
  // (an empty one keeps the window's own).
  static Form_AAD_jiao* show_form(QWidget* main_window, std::function<void()> open_joseki_import = {});

  QMenuBar* menu_bar = nullptr;
  QAction* menu_auto_add = nullptr;
  QAction* menu_bak = nullptr;
  QAction* menu_fjtj = nullptr;
  QPushButton* Command_new = nullptr;
  QPushButton* Command_huiqi = nullptr;
  QPushButton* Command_pass = nullptr;
  QPushButton* Command_move_pri = nullptr;
  QPushButton* Command_xiugai = nullptr;
  QPushButton* Command_jiaru_dsk = nullptr;
  QGroupBox* Frame_SJDSK = nullptr;
  QPushButton* Command_in_dsk = nullptr;
  QPushButton* Command_save_dsk = nullptr;
  QComboBox* Combo_dsts = nullptr;
  QPushButton* Command_del = nullptr;
  QPushButton* Command_CLEAR_FONT = nullptr;
  QCheckBox* Check_jxgsm = nullptr;
  QGroupBox* Frame_ts = nullptr;
  QLineEdit* Text_dqts = nullptr;
  QLineEdit* Text_dqjdh = nullptr;
  QLineEdit* Text_dqss = nullptr;
  QPushButton* Label_SBM = nullptr;
  QLineEdit* Text_sbm = nullptr;
  QPushButton* Label_yym = nullptr;
  QLineEdit* Text_yym = nullptr;
  QPushButton* Command_back_dao = nullptr;
  QComboBox* Combo_back_dao_box = nullptr;
  QPushButton* Command_back_qian = nullptr;
  QComboBox* Combo_back_qian_box = nullptr;
  QTextEdit* Text_EN = nullptr;
  QTextEdit* TEXT_CN = nullptr;
  QGroupBox* Frame_sj16b = nullptr;
  QPushButton* Command_SJK_TO_YXK = nullptr;
  QCheckBox* Check_tspass = nullptr;
  QRadioButton* Option_1111 = nullptr;
  QRadioButton* Option_1515 = nullptr;
  QRadioButton* Option_auto = nullptr;
  QComboBox* Combo_MBZXBJYQ_X = nullptr;
  QComboBox* Combo_MBZXBJYQ_Y = nullptr;
  QPushButton* Command_q0 = nullptr;
  QPushButton* Command_jicheng = nullptr;
  QRadioButton* Option_bbj = nullptr;
  QRadioButton* Option_zzd = nullptr;
  QLineEdit* Text_PSDSX = nullptr;
  QLineEdit* Text_PSDSY = nullptr;
  QComboBox* Combo_JJD = nullptr;
  QComboBox* Combo_dsfq = nullptr;
  QComboBox* Combo_zztj = nullptr;
  QLineEdit* Text_dqfq = nullptr;
  QLineEdit* Text_jjd = nullptr;
  QLineEdit* Text_BJX = nullptr;
  QLineEdit* Text_BJY = nullptr;
  QMenu* pop_menu = nullptr;
  QAction* menu_copy = nullptr;
  QAction* menu_paste = nullptr;

  // The popup items copy and paste: the selection of the comment box that opened the popup
  // onto the system clipboard (from the board: an empty clipboard), and the clipboard's
  // text in place of that box's selection (from the board: nothing).
  void menu_copy_Click();
  void menu_paste_Click();
  // The popup opened from a comment box (1 TEXT_CN, 2 Text_EN), or from the board (3) at
  // a position in the window's pixels.
  void open_popup(std::int16_t source, const QPoint& at);

 protected:
  void read_controls() override;
  void show_fields() override;
  void before_model_load() override;

 private:
  void build_top_row();
  void build_design_frame();
  void build_debug_frame(QWidget* parent);
  void build_extra_frame();
  void build_popup_menu();
  QLineEdit* box(QWidget* parent, const char* name, const char* label, int left, int top, int label_width,
                 int box_width);
  QTextEdit* comment_box(QWidget* parent, const char* name, std::int16_t source);
  // Types the text at the caret of its comment box, in place of the selection.
  void insert_into_box(const std::optional<BoxInsertion>& insertion);
};

}  // namespace orv
