#pragma once
// The record and problem editor Form_EDII_QIPU ("翎川棋谱编辑orv格式"): a full-screen window
// whose surface is the editor's board, with the panel Frame_debug at the right (the file
// and tree buttons, the problem frame 题目, the move count with the two take-back lists,
// the frame 棋子设置, the board buttons and the two comment boxes). The model is
// RecordEditor (records/record_editor.h): every handler copies the boxes into the model,
// runs the model's handler and shows the model's fields again. A right click on the board
// opens the popup menu popmenu_zf.
//
// One instance at a time: show_form opens it or brings it to the front. Closing asks over
// unsaved edits; the next opening gets the same board slot and a new, empty record.

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <functional>

#include "board/windows/editor_form.h"
#include "records/catalogue_editor.h"
#include "records/record_editor.h"

namespace orv {

class Form_EDII_QIPU final : public EditorForm<Form_EDII_QIPU, RecordEditor> {
  Q_OBJECT

 public:
  // `open_record_import` opens the record import window (the button 自动转换).
  explicit Form_EDII_QIPU(std::function<void()> open_record_import, QWidget* parent = nullptr);

  // The Edit menu's 编辑棋谱: shows the open editor, or opens a new one.
  static Form_EDII_QIPU* show_form(QWidget* main_window, std::function<void()> open_record_import);

  QPushButton* Command_in_dsk = nullptr;
  QPushButton* Command_del = nullptr;
  QPushButton* Command_new_js = nullptr;
  QPushButton* Command_copy = nullptr;
  QPushButton* Command_paste = nullptr;
  QPushButton* Command_save_dsk = nullptr;
  QPushButton* Command_jiaru_dsk = nullptr;
  QPushButton* Command_auto = nullptr;
  QGroupBox* Frame_tm = nullptr;
  QLineEdit* Text_tm_box = nullptr;
  QPushButton* Command_next = nullptr;
  QPushButton* Command_pre = nullptr;
  QPushButton* Command_add = nullptr;
  QPushButton* Command_qianyi = nullptr;
  QPushButton* Command_ins = nullptr;
  QPushButton* Command_del_tm = nullptr;
  QFrame* Frame_back = nullptr;
  QLabel* Label_dqss = nullptr;
  QLineEdit* Text_dqss_box = nullptr;
  QPushButton* Command_back_dao = nullptr;
  QComboBox* Combo_back_dao_box = nullptr;
  QPushButton* Command_back_qian = nullptr;
  QComboBox* Combo_back_qian_box = nullptr;
  QGroupBox* Frame_set = nullptr;
  QPushButton* Command_bzjs = nullptr;
  QPushButton* Command_zxss = nullptr;
  QPushButton* Command_qxzf = nullptr;
  QPushButton* Command_bzqx = nullptr;
  QPushButton* Command_qxss = nullptr;
  QPushButton* Command_bczf = nullptr;
  QPushButton* Command_xiug = nullptr;
  QPushButton* Command_new = nullptr;
  QPushButton* Command_huiqi = nullptr;
  QPushButton* Command_pass = nullptr;
  QPushButton* Command_dbz = nullptr;
  QTextEdit* Text_sm_box = nullptr;
  QTextEdit* Text_EN_box = nullptr;
  // The last setup move's own comments, under the two boxes above while these show the
  // problem's text on its setup position.
  QLabel* Label_sm_bz = nullptr;
  QTextEdit* Text_sm_bz_box = nullptr;
  QLabel* Label_EN_bz = nullptr;
  QTextEdit* Text_EN_bz_box = nullptr;
  QMenu* popmenu_zf = nullptr;

  // The lesson catalogue frame 文件目录 (the model: `catalogue`), opened by the menu bar
  // item EDIT_DIR and covering the board while it is shown.
  QMenuBar* menu_bar = nullptr;
  QAction* MENU_EDIT_DIR = nullptr;
  QGroupBox* Frame_dir = nullptr;
  QTableWidget* Mg = nullptr;
  QLineEdit* Text_NOW = nullptr;
  QLineEdit* Text_goto = nullptr;
  QLineEdit* Text_FN = nullptr;
  QLineEdit* Text_FNEN = nullptr;
  QLineEdit* Text_SGF = nullptr;
  QLineEdit* Text_HTT = nullptr;
  CatalogueEditor catalogue;

 protected:
  void read_controls() override;
  void show_fields() override;
  void before_model_load() override;

 private:
  void build_panel();
  // The comment boxes' places: the two boxes whole, or on the setup position each with
  // the last setup move's box under it.
  void place_comment_boxes(bool setup_comment_shown);
  void build_popup_menu();
  void build_catalogue_frame();
  QLineEdit* catalogue_box(const char* name, const char* label, int left, int top, int width);
  // Runs a catalogue handler between copying the frame's boxes into `catalogue` and
  // showing its fields again.
  void run_catalogue_handler(const std::function<void()>& handler);
  void show_catalogue();
  void add_letter_items();
  // A popup item: its handler runs in the model, then what it returns is written into the
  // comment box that opened the menu.
  void item(QMenu* menu, const char* name, const char* caption, std::function<CommentInsertion()> chosen);
  void open_popup_from_box(QTextEdit& box, std::int16_t target, const QPoint& at);
  QTextEdit* comment_box(std::int16_t target) const;
  void replace_selection(std::int16_t target, const std::string& text);
  // Copy / copyall / Paste of the comment boxes through the system clipboard; opened from
  // the board, Copy and copyall empty the clipboard and Paste does nothing.
  void popmenu_copy_Click();
  void popmenu_copyall_Click();
  void popmenu_paste_Click();
  QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                      std::function<void()> handler);
};

}  // namespace orv
