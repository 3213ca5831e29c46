/*
 * Builds the opening designer's side panel and its hidden batch-import panel, and carries texts
 * between those controls and the OpeningDesigner model. The constructor places every control in
 * twips and wires each button to a model handler; board clicks reach Form_MouseDown through
 * run_handler. read_controls copies the comment boxes and the two take-back choices into the
 * model, and show_fields writes the model's fields back and shows or hides the import panel.
 * start_import runs the model's import and then puts the folder list back on a folder.
 * import_running_changed locks most controls for the length of the run.
 */
#include "libraries/openings/windows/form_aad_buju2.h"

#include <algorithm>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeView>

#include "board/windows/board_window.h"
#include "common/caption_table.h"
#include "common/current_folder.h"
#include "common/handler_guard.h"
#include "libraries/openings/windows/designer_panel.h"
#include "records/windows/folder_lists.h"

namespace orv {
namespace {

// kCaptionRows[0].chinese is also the window title handed to EditorForm in the constructor.
constexpr CaptionRow kCaptionRows[] = {
    {"Form_AAD_buju2", "Form_AAD_buju2", "翎川布局库设计", "翎川布局库设计"},
};
const CaptionRegistration kCaptions{kCaptionRows};

// Every position and size in this file is in twips. This is the side panel's width passed to
// EditorForm.
constexpr int kPanelWidth = 4815;
constexpr int kButtonHeight = 375;
constexpr int kFrameWidth = 4455;
// The transform frame and the two comment boxes one below the other, so that none covers
// another; on a low screen the boxes shrink alike to stay inside the panel.
constexpr int kTransformTop = 4440;
// The comment boxes' designed height. place_comment_boxes never makes them taller than this.
constexpr int kCommentHeight = 1560;
constexpr int kChineseCommentTop = 6600;
constexpr int kCommentGap = 120;
// The floor for a comment box's height. It applies even when the panel is too short to hold two
// boxes of this height.
constexpr int kSmallestCommentHeight = 600;
// Three buttons 585 wide, placed at 240, 840 and 1440, leave 15 twips between each pair.
constexpr int kImportButtonWidth = 585;
// The library buttons in three columns, the first narrower, so that the six-character
// captions 删除当前节点 and 修改当前节点 show whole in the window's bold font; the two
// rows a little apart.
constexpr int kLibraryColumns[] = {90, 1395, 2880};
// Each column starts where the previous one ends: 90+1305=1395 and 1395+1485=2880. The last column
// ends at 4365, inside the 4455-wide frame.
constexpr int kLibraryWidths[] = {1305, 1485, 1485};
// With 375-high buttons, the first row ends at 495, which leaves 15 twips above the second row at
// 510.
constexpr int kLibraryRows[] = {120, 510};

// Converts the UTF-8 literals, which are mostly Chinese captions, to QString.
QString u(const char* text) { return QString::fromUtf8(text); }

// A plain-text comment box with no line wrapping and both scroll bars always shown, so long lines
// scroll sideways.
QTextEdit* comment_box(QWidget* parent, const char* name) {
  auto* box = named(new QTextEdit(parent), name);
  box->setLineWrapMode(QTextEdit::NoWrap);
  box->setAcceptRichText(false);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return box;
}

}  // namespace

// A save or an import lets window events run, and the window stays open until it returns.
Form_AAD_buju2::Form_AAD_buju2(QWidget* parent)
    : EditorForm({kOpeningDesignerClass, kCaptionRows[0].chinese, kPanelWidth, CloseWhileBusy::refuse}, parent) {
  Command_new = button(Frame_debug, "Command_new", "新局", 120, 360, 615, &OpeningDesigner::Command_new_Click);
  Command_huiqi = button(Frame_debug, "Command_huiqi", "悔期", 750, 360, 615, &OpeningDesigner::Command_huiqi_Click);
  Command_auto = button(Frame_debug, "Command_auto", "自动转换", 3480, 360, 1095, &OpeningDesigner::Command_auto_Click);
  build_library_frames();
  build_move_number_frame();
  Frame_sj16b = add_display_transform_frame(*this, Frame_debug, *this, 120, kTransformTop, kFrameWidth);
  Text_sm_box = comment_box(Frame_debug, "Text_sm");
  Text_EN_box = comment_box(Frame_debug, "Text_EN");
  // Places the boxes for a panel exactly tall enough for both at full height: 6600+3120+240=9960
  // gives each box 1560. before_model_load places them again using the panel's real height.
  place_comment_boxes(kChineseCommentTop + 2 * kCommentHeight + 2 * kCommentGap);
  // The import panel is built last, as a child of the board surface rather than of Frame_debug.
  build_import_panel();

  // Board clicks go through run_handler like the buttons do, so the model handler runs inside the
  // same framework wrapper.
  connect(this, &DrawingSurfaceWidget::mouse_down, this,
          [this](Qt::MouseButton, double x, double y) { run_handler([this, x, y] { Form_MouseDown(x, y); }); });
  // Fills the controls from the model's initial fields before the window is first shown.
  show_model_fields();
}

void Form_AAD_buju2::build_library_frames() {
  Frame_dslx = named(new QGroupBox(u("定式类型"), Frame_debug), "Frame_dslx");
  place(Frame_dslx, 120, 960, kFrameWidth, 855);
  Option_buju = named(new QRadioButton(u("布局库"), Frame_dslx), "Option_buju");
  Option_buju->setChecked(true);
  // The option a little wider and the list beside it a little narrower than the layout's
  // places, so that the list does not cover the option's caption.
  place(Option_buju, 120, 360, 1080, 315);
  // Clicking the 布局库 option runs the same handler as 载入定式库.
  connect(Option_buju, &QRadioButton::clicked, this, [this] { run_handler([this] { Command_in_dsk_Click(); }); });
  Combo_bujuku = named(new QComboBox(Frame_dslx), "Combo_bujuku");
  place(Combo_bujuku, 1200, 360, 3135, 315);
  // activated fires only on a user choice. The refill in after_model_load is also wrapped in a
  // signal blocker.
  connect(Combo_bujuku, &QComboBox::activated, this,
          [this](int index) { run_handler([this, index] { Combo_bujuku_Click(index); }); });

  Frame_buttons = named(new QGroupBox(Frame_debug), "Frame_buttons");
  place(Frame_buttons, 120, 1830, kFrameWidth, 1095);
  QWidget* f = Frame_buttons;
  const auto library_button = [this, f](const char* name, const char* caption, int row, int column,
                                        void (OpeningDesigner::*handler)()) {
    // Maps a (row, column) pair to the tables above. For example, row 1, column 2 puts 转运行库 at
    // (2880, 510), 1485 wide.
    return button(f, name, caption, kLibraryColumns[column], kLibraryRows[row], kLibraryWidths[column], handler);
  };
  Command_in_dsk = library_button("Command_in_dsk", "载入定式库", 0, 0, &OpeningDesigner::Command_in_dsk_Click);
  Command_del = library_button("Command_del", "删除当前节点", 0, 1, &OpeningDesigner::Command_del_Click);
  Command_xiug = library_button("Command_xiug", "修改当前节点", 0, 2, &OpeningDesigner::Command_xiug_Click);
  Command_save_dsk = library_button("Command_save_dsk", "保存定式库", 1, 0, &OpeningDesigner::Command_save_dsk_Click);
  Command_jiaru_dsk = library_button("Command_jiaru_dsk", "加入定式库", 1, 1, &OpeningDesigner::Command_jiaru_dsk_Click);
  Command_sjktoyxk = library_button("Command_sjktoyxk", "转运行库", 1, 2, &OpeningDesigner::Command_sjktoyxk_Click);
  // The two buttons that change the library on file or in memory get a pink face.
  for (QPushButton* b : {Command_save_dsk, Command_jiaru_dsk})
    set_face_colour(b, QColor(255, 192, 192));
}

void Form_AAD_buju2::build_move_number_frame() {
  Frame_dqss = named(new QGroupBox(Frame_debug), "Frame_dqss");
  place(Frame_dqss, 120, 3000, kFrameWidth, 1095);
  QWidget* f = Frame_dqss;
  Label_dqss = named(new QLabel(u("当前手数"), f), "Label_dqss");
  place(Label_dqss, 120, 160, 1000, 315);
  Text_dqss_box = named(new QLineEdit(u("0"), f), "Text_dqss");
  place(Text_dqss_box, 1200, 120, 900, 315);
  Command_back_dao = button(f, "Command_back_dao", "回退到", 120, 600, 975, &OpeningDesigner::Command_back_dao_Click);
  Combo_back_dao_box = add_take_back_list(f, "Combo_back_dao");
  place(Combo_back_dao_box, 1200, 600, 900, kButtonHeight);
  Command_back_qian = button(f, "Command_back_qian", "回退前", 2280, 600, 975, &OpeningDesigner::Command_back_qian_Click);
  Combo_back_qian_box = add_take_back_list(f, "Combo_back_qian");
  place(Combo_back_qian_box, 3360, 600, 900, kButtonHeight);
}

void Form_AAD_buju2::build_import_panel() {
  Frame_zdzh = named(new QGroupBox(u("自动转换"), this), "Frame_zdzh");
  place(Frame_zdzh, 720, 600, 5055, 5175);
  Frame_zdzh->setAutoFillBackground(true);
  // Stops mouse presses on the panel from reaching the board surface behind it, which would
  // otherwise play a move.
  Frame_zdzh->setAttribute(Qt::WA_NoMousePropagation);
  // The callback makes the folder the lists are showing the current folder.
  import_lists = new FolderLists(this, Frame_zdzh, [this] { import_lists->make_folder_current(); });
  place(named(import_lists->Drive1(), "Drive1"), 240, 480, 4575, 300);
  place(named(import_lists->Dir1(), "Dir1"), 240, 960, 4575, 1350);
  place(named(import_lists->File1(), "File1"), 240, 2400, 4575, 1890);
  // The three buttons a little narrower than 615 twips, so that none covers its neighbour.
  Command_st = named(new QPushButton(u("开始"), Frame_zdzh), "Command_st");
  place(Command_st, 240, 4560, kImportButtonWidth, kButtonHeight);
  connect(Command_st, &QPushButton::clicked, this, [this] { start_import(); });
  Command_end =
      button(Frame_zdzh, "Command_end", "结束", 840, 4560, kImportButtonWidth, &OpeningDesigner::Command_end_Click);
  Command_close = button(Frame_zdzh, "Command_close", "关闭", 1440, 4560, kImportButtonWidth,
                         &OpeningDesigner::Command_close_Click);
  Text_fname_box = named(new QLineEdit(Frame_zdzh), "Text_fname");
  place(Text_fname_box, 2160, 4560, 2655, kButtonHeight);
  // Hidden until the model sets Frame_zdzh_visible; show_fields applies that flag.
  Frame_zdzh->hide();
  // Filling the drive list and opening the current folder go through run_guarded, so a failure
  // there does not stop the window from being built.
  run_guarded([this] {
    import_lists->fill_drive_list();
    import_lists->set_dir_folder(current_folder());
  });
}

void Form_AAD_buju2::place_comment_boxes(int panel_height) {
  // Each box gets half of what remains below 6600 after two gaps. For example, a panel of 8400
  // gives (8400-6600-240)/2=780. A panel of 7000 gives 80, which is clamped up to 600, and 12000
  // gives 2580, which is clamped down to 1560.
  const int room = (panel_height - kChineseCommentTop - 2 * kCommentGap) / 2;
  const int height = std::clamp(room, kSmallestCommentHeight, kCommentHeight);
  place(Text_sm_box, 120, kChineseCommentTop, kFrameWidth, height);
  place(Text_EN_box, 120, kChineseCommentTop + height + kCommentGap, kFrameWidth, height);
}

void Form_AAD_buju2::start_import() {
  // The model's import walks folders from the one the list shows and returns only when the walk
  // ends or is stopped.
  run_handler([this] { Command_st_Click(import_lists->dir_folder()); });
  // A finished walk leaves the folder list on its start folder, a stopped one where the
  // stop was noticed.
  const std::filesystem::path& back =
      import_run.import_stop != 0 && !import_shown_folder_.empty() ? import_shown_folder_
                                                                   : import_run.import_start_folder;
  // When both candidates are empty, the list stays where the walk left it.
  if (!back.empty()) run_guarded([this, &back] { import_lists->set_dir_folder(back); });
}

void Form_AAD_buju2::import_running_changed() {
  const bool idle = !import_running();
  // 结束 and the board are left out of this list, so they stay live during a run.
  for (QWidget* control : std::initializer_list<QWidget*>{
           Command_st, Command_close, Command_auto, Command_in_dsk, Option_buju, Combo_bujuku, Command_save_dsk,
           Command_jiaru_dsk, Command_del, Command_xiug, import_lists->Drive1(), import_lists->Dir1()})
    control->setEnabled(idle);
  // Cleared when a run starts, so a folder left from an earlier run is never used as the return
  // point.
  if (!idle) import_shown_folder_.clear();
}

void Form_AAD_buju2::import_folder_shown(const std::filesystem::path& folder) {
  import_shown_folder_ = folder;
  import_lists->show_passing_folder(folder);
}

void Form_AAD_buju2::import_line_shown() {
  Text_fname_box->setText(QString::fromStdString(Text_fname));
  // repaint paints at once instead of scheduling an update. The import runs inside a handler, so a
  // scheduled update might not appear until the run ends.
  Text_fname_box->repaint();
}

QPushButton* Form_AAD_buju2::button(QWidget* parent, const char* name, const char* caption, int left, int top,
                                    int width, void (OpeningDesigner::*handler)()) {
  // Every button on the panel has the same height. add_handler_button ties the click to the model
  // member function.
  QPushButton* b = add_handler_button(parent, name, caption, handler);
  place(b, left, top, width, kButtonHeight);
  return b;
}

Form_AAD_buju2* Form_AAD_buju2::show_form(QWidget* main_window) { return show_loaded_form(open_form(), main_window); }

// Uses Frame_debug's actual height, converted to twips, so the comment boxes fit the screen the
// window opened on.
void Form_AAD_buju2::before_model_load() { place_comment_boxes(static_cast<int>(to_twips(Frame_debug->height()))); }

void Form_AAD_buju2::after_model_load() {
  // Blocks the combo's signals while it is cleared and refilled, so no handler runs for these
  // programmatic changes.
  const QSignalBlocker block(Combo_bujuku);
  Combo_bujuku->clear();
  for (const std::string& title : entry_titles()) Combo_bujuku->addItem(QString::fromStdString(title));
  Combo_bujuku->setCurrentIndex(0);
}

void Form_AAD_buju2::read_controls() {
  // Only these four controls are read back. The other model fields are written by the model
  // itself.
  Text_sm = comment_from_box(Text_sm_box->toPlainText());
  Text_EN = comment_from_box(Text_EN_box->toPlainText());
  Combo_back_dao = Combo_back_dao_box->currentText().toStdString();
  Combo_back_qian = Combo_back_qian_box->currentText().toStdString();
}

void Form_AAD_buju2::show_fields() {
  Text_sm_box->setPlainText(comment_to_box(Text_sm));
  Text_EN_box->setPlainText(comment_to_box(Text_EN));
  Text_dqss_box->setText(QString::fromStdString(Text_dqss));
  Text_fname_box->setText(QString::fromStdString(Text_fname));
  // The import panel covers the board; beside it the transform frame and the Chinese
  // comment box give way to it.
  Frame_zdzh->setVisible(Frame_zdzh_visible);
  // Raised so that it stays above the board surface's other children.
  if (Frame_zdzh_visible) Frame_zdzh->raise();
  Frame_sj16b->setVisible(!Frame_zdzh_visible);
  Text_sm_box->setVisible(!Frame_zdzh_visible);
}

}  // namespace orv
