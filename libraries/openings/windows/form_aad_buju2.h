#pragma once
// The opening designer Form_AAD_buju2 ("翎川布局库设计"): a full-screen window whose surface
// is its board, with the side panel Frame_debug: 新局 and 悔期, the frame 定式类型 with the
// option button 布局库 and the chooser of the sub-library, the six library buttons, the
// move number with 回退到 and 回退前, the frame 四角十六变 of the display transforms and the
// two comment boxes. The model is OpeningDesigner (libraries/openings/opening_designer.h):
// every handler copies the controls' texts into the model, runs the model's handler and
// shows the model's fields again.
//
// The button 自动转换 opens the batch-import panel Frame_zdzh over the board: the drive,
// folder and file lists shared with the record tools (records/windows/folder_lists.h),
// 开始, 结束, 关闭 and the line of the file being imported. While an import runs only 结束
// and the board stay live.
//
// One instance at a time: show_form opens it or brings it to the front. Closing asks when
// the tree holds unsaved edits, and waits while one of the window's own handlers (a save,
// an import) still runs; the next opening gets the same board slot.

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "board/windows/editor_form.h"
#include "libraries/openings/opening_designer.h"

namespace orv {

class FolderLists;

class Form_AAD_buju2 final : public EditorForm<Form_AAD_buju2, OpeningDesigner> {
  Q_OBJECT

 public:
  explicit Form_AAD_buju2(QWidget* parent = nullptr);

  // Shows the open window, or opens a new one (which runs the load).
  static Form_AAD_buju2* show_form(QWidget* main_window);

  QPushButton* Command_new = nullptr;
  QPushButton* Command_huiqi = nullptr;
  QGroupBox* Frame_dslx = nullptr;
  QRadioButton* Option_buju = nullptr;
  QComboBox* Combo_bujuku = nullptr;
  QGroupBox* Frame_buttons = nullptr;
  QPushButton* Command_in_dsk = nullptr;
  QPushButton* Command_del = nullptr;
  QPushButton* Command_xiug = nullptr;
  QPushButton* Command_save_dsk = nullptr;
  QPushButton* Command_jiaru_dsk = nullptr;
  QPushButton* Command_sjktoyxk = nullptr;
  QGroupBox* Frame_dqss = nullptr;
  QLabel* Label_dqss = nullptr;
  QLineEdit* Text_dqss_box = nullptr;
  QPushButton* Command_back_dao = nullptr;
  QComboBox* Combo_back_dao_box = nullptr;
  QPushButton* Command_back_qian = nullptr;
  QComboBox* Combo_back_qian_box = nullptr;
  QGroupBox* Frame_sj16b = nullptr;
  QTextEdit* Text_sm_box = nullptr;
  QTextEdit* Text_EN_box = nullptr;
  QPushButton* Command_auto = nullptr;
  QGroupBox* Frame_zdzh = nullptr;
  FolderLists* import_lists = nullptr;  // Drive1, Dir1 and File1 of the panel
  QPushButton* Command_st = nullptr;
  QPushButton* Command_end = nullptr;
  QPushButton* Command_close = nullptr;
  QLineEdit* Text_fname_box = nullptr;

  // 开始 from the folder the panel's folder list shows.
  void start_import();

 protected:
  void read_controls() override;
  void show_fields() override;
  void before_model_load() override;
  void after_model_load() override;
  void import_running_changed() override;
  void import_folder_shown(const std::filesystem::path& folder) override;
  void import_line_shown() override;

 private:
  void build_library_frames();
  void build_move_number_frame();
  void build_import_panel();
  // The two comment boxes below the transform frame, as tall as the panel of that height
  // (in twips) leaves room for, and never taller than the layout gives them.
  void place_comment_boxes(int panel_height);
  QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                      void (OpeningDesigner::*handler)());

  std::filesystem::path import_shown_folder_;
};

}  // namespace orv
