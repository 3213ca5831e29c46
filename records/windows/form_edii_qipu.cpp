/*
 * Builds the record editor's panel, its popup menu and the catalogue frame over the board, and
 * moves text between the Qt controls and the model's fields. Board clicks and panel buttons go
 * through run_handler. Popup items return a CommentInsertion, which replace_selection writes into
 * the comment box recorded in popup_target. Catalogue controls go through run_catalogue_handler,
 * which copies the six boxes into `catalogue`, runs the handler and redraws with show_catalogue.
 * read_controls copies boxes into fields, show_fields writes fields back touching only controls
 * whose text differs, and before_model_load finishes the fonts, menu bar place, list items and the
 * 26 letter items.
 */
#include "records/windows/form_edii_qipu.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QTextCursor>
#include <utility>

#include "board/windows/board_window.h"
#include "common/caption_table.h"
#include "common/handler_guard.h"
#include "common/services.h"
#include "common/windows/editor_window.h"
#include "common/windows/fixed_window.h"

namespace orv {
namespace {

// One caption row whose two key columns are both kRecordEditorClass; the constructor hands its
// Chinese caption to EditorForm.
constexpr CaptionRow kCaptionRows[] = {
    {kRecordEditorClass, kRecordEditorClass, "翎川棋谱编辑orv格式", "翎川棋谱编辑orv格式"},
};
const CaptionRegistration kCaptions{kCaptionRows};

// Panel width, in the same twip units as every place() coordinate below.
constexpr int kPanelWidth = 4815;
// Shared height of every panel button and catalogue button.
constexpr int kButtonHeight = 375;
// The save and add buttons' face, &H00C0C0FF&.
const QColor kPinkFace(255, 192, 192);
// Caption of the two separator-like menu actions; they are plain actions with no handler, so
// choosing one does nothing.
const char* const kInertSeparator = "----------------------";

QString u(const char* text) { return QString::fromUtf8(text); }

// Makes an editable take-back list that starts with the text 5 and no items; before_model_load
// fills it.
QComboBox* back_list(QWidget* parent, const char* name) {
  auto* combo = named(new QComboBox(parent), name);
  combo->setEditable(true);
  combo->setEditText(u("5"));
  return combo;
}

// Writes only when the text differs, so a box already showing the model value keeps its cursor,
// selection and undo history.
void set_text(QLineEdit* box, const std::string& text) {
  if (box->text().toStdString() != text) box->setText(QString::fromStdString(text));
}

void set_text(QTextEdit* box, const std::string& text) {
  // Compares in model form, after comment_from_box, so a box whose text converts to the same model
  // string is left untouched.
  if (comment_from_box(box->toPlainText()) != text) box->setPlainText(comment_to_box(text));
}

}  // namespace

Form_EDII_QIPU::Form_EDII_QIPU(std::function<void()> open_record_import, QWidget* parent)
    : EditorForm({kRecordEditorClass, kCaptionRows[0].chinese, kPanelWidth}, parent, std::move(open_record_import)) {
  // build_popup_menu connects the comment boxes that build_panel makes, so the panel must be built
  // first; build_catalogue_frame ends in show_catalogue, which needs all six catalogue boxes.
  build_panel();
  build_popup_menu();
  build_catalogue_frame();

  // Right button: Form_RightMouseDown decides, and the popup opens at the pointer only when it
  // sets open_menu, which is read after run_handler returns. Any other button goes to
  // Form_MouseDown.
  connect(this, &DrawingSurfaceWidget::mouse_down, this, [this](Qt::MouseButton pressed, double x, double y) {
    if (pressed == Qt::RightButton) {
      bool open_menu = false;
      run_handler([&] { open_menu = Form_RightMouseDown(x, y); });
      if (open_menu) popmenu_zf->popup(QCursor::pos());
      return;
    }
    run_handler([&] { Form_MouseDown(x, y); });
  });
  // Fills the controls from the model once every control exists.
  show_model_fields();
}

void Form_EDII_QIPU::build_panel() {
  QWidget* d = Frame_debug;
  // Two rows of file and node buttons at tops 120 and 480.
  Command_in_dsk = button(d, "Command_in_dsk", "载入棋谱", 120, 120, 1095, [this] { Command_in_dsk_Click(); });
  Command_del = button(d, "Command_del", "删除节点", 1200, 120, 975, [this] { Command_del_Click(); });
  Command_new_js = button(d, "Command_new_js", "新建文件", 2520, 120, 975, [this] { Command_new_js_Click(); });
  Command_copy = button(d, "Command_copy", "复制", 3480, 120, 615, [this] { Command_copy_Click(); });
  Command_paste = button(d, "Command_paste", "粘贴", 4080, 120, 615, [this] { Command_paste_Click(); });
  Command_save_dsk = button(d, "Command_save_dsk", "保存棋谱", 120, 480, 1095, [this] { Command_save_dsk_Click(); });
  Command_jiaru_dsk = button(d, "Command_jiaru_dsk", "加入节点", 1200, 480, 975, [this] { Command_jiaru_dsk_Click(); });
  Command_auto = button(d, "Command_auto", "自动转换", 2520, 480, 975, [this] { Command_auto_Click(); });
  // Only the save and add-node buttons take the pink face.
  for (QPushButton* b : {Command_save_dsk, Command_jiaru_dsk}) set_face_colour(b, kPinkFace);

  // Problem frame: the problem number box, then six buttons left to right inside the frame.
  Frame_tm = named(new QGroupBox(u("题目"), d), "Frame_tm");
  place(Frame_tm, 120, 960, 4575, 735);
  Text_tm_box = named(new QLineEdit(u("1"), Frame_tm), "Text_tm");
  place(Text_tm_box, 120, 240, 375, 270);
  Command_next = button(Frame_tm, "Command_next", "下一", 600, 240, 615, [this] { Command_next_Click(); });
  Command_pre = button(Frame_tm, "Command_pre", "上一", 1200, 240, 615, [this] { Command_pre_Click(); });
  Command_add = button(Frame_tm, "Command_add", "增加", 1800, 240, 615, [this] { Command_add_Click(); });
  Command_qianyi = button(Frame_tm, "Command_qianyi", "前移", 2400, 240, 615, [this] { Command_qianyi_Click(); });
  Command_ins = button(Frame_tm, "Command_ins", "前插", 3120, 240, 615, [this] { Command_ins_Click(); });
  Command_del_tm = button(Frame_tm, "Command_del_tm", "删除", 3720, 240, 615, [this] { Command_del_tm_Click(); });

  // Take-back frame: the current move count box, then two buttons, each followed by its list of
  // counts.
  Frame_back = named(new QFrame(d), "Frame_back");
  Frame_back->setFrameShape(QFrame::Box);
  place(Frame_back, 120, 1800, 4575, 735);
  Label_dqss = named(new QLabel(u("当前手数"), Frame_back), "Label_dqss");
  place(Label_dqss, 120, 240, 975, 255);
  Text_dqss_box = named(new QLineEdit(u("0"), Frame_back), "Text_dqss");
  place(Text_dqss_box, 960, 240, 495, 270);
  Command_back_dao =
      button(Frame_back, "Command_back_dao", "回退到", 1560, 240, 975, [this] { Command_back_dao_Click(); });
  Combo_back_dao_box = back_list(Frame_back, "Combo_back_dao");
  place(Combo_back_dao_box, 2520, 240, 495, 300);
  Command_back_qian =
      button(Frame_back, "Command_back_qian", "回退前", 3000, 240, 975, [this] { Command_back_qian_Click(); });
  Combo_back_qian_box = back_list(Frame_back, "Combo_back_qian");
  place(Combo_back_qian_box, 3960, 240, 495, 300);

  Frame_set = named(new QGroupBox(u("棋子设置"), d), "Frame_set");
  place(Frame_set, 120, 2640, 4575, 1095);
  Command_bzjs = button(Frame_set, "Command_bzjs", "摆子结束", 120, 240, 975, [this] { Command_bzjs_Click(); });
  Command_zxss = button(Frame_set, "Command_zxss", "重显手数", 1200, 240, 975, [this] { Command_zxss_Click(); });
  Command_qxzf = button(Frame_set, "Command_qxzf", "取消字符", 2280, 240, 975, [this] { Command_qxzf_Click(); });
  Command_bzqx = button(Frame_set, "Command_bzqx", "摆子取消", 120, 600, 975, [this] { Command_bzqx_Click(); });
  Command_qxss = button(Frame_set, "Command_qxss", "取消手数", 1200, 600, 975, [this] { Command_qxss_Click(); });
  Command_bczf = button(Frame_set, "Command_bczf", "保存字符", 2280, 600, 975, [this] { Command_bczf_Click(); });

  // Bottom row at top 3840, just below the 棋子设置 frame, which ends at 2640 + 1095 = 3735.
  Command_xiug = button(d, "Command_xiug", "修改节点", 120, 3840, 975, [this] { Command_xiug_Click(); });
  // 新局 runs show_problem_start through run_handler like the other buttons.
  Command_new = button(d, "Command_new", "新局", 1080, 3840, 615, [this] { show_problem_start(); });
  Command_huiqi = button(d, "Command_huiqi", "悔期", 1680, 3840, 615, [this] { Command_huiqi_Click(); });
  Command_pass = button(d, "Command_pass", "PASS", 2280, 3840, 735, [this] { Command_pass_Click(); });
  Command_dbz = button(d, "Command_dbz", "到摆子", 3000, 3840, 855, [this] { Command_dbz_Click(); });

  Text_sm_box = named(new QTextEdit(d), "Text_sm");
  Text_EN_box = named(new QTextEdit(d), "Text_EN");
  // Plain text only; their context-menu requests go to the handler connected in build_popup_menu
  // instead of Qt's default menu.
  for (QTextEdit* box : {Text_sm_box, Text_EN_box}) {
    box->setAcceptRichText(false);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
  }
  Label_sm_bz = named(new QLabel(u("摆子最后一手的注释："), d), "Label_sm_bz");
  Text_sm_bz_box = named(new QTextEdit(d), "Text_sm_bz");
  Label_EN_bz = named(new QLabel(u("摆子最后一手的英文注释："), d), "Label_EN_bz");
  Text_EN_bz_box = named(new QTextEdit(d), "Text_EN_bz");
  for (QTextEdit* box : {Text_sm_bz_box, Text_EN_bz_box}) box->setAcceptRichText(false);
  // Starts with the setup-move boxes hidden and the two comment boxes at full height.
  place_comment_boxes(false);
}

void Form_EDII_QIPU::place_comment_boxes(bool setup_comment_shown) {
  // Each setup-move comment's label and box show and hide together.
  for (QWidget* w : {static_cast<QWidget*>(Label_sm_bz), static_cast<QWidget*>(Text_sm_bz_box),
                     static_cast<QWidget*>(Label_EN_bz), static_cast<QWidget*>(Text_EN_bz_box)})
    w->setVisible(setup_comment_shown);
  if (!setup_comment_shown) {
    // Whole layout: Text_sm spans 4440..6975 and Text_EN 7200..9855.
    place(Text_sm_box, 120, 4440, 4575, 2535);
    place(Text_EN_box, 120, 7200, 4575, 2655);
    return;
  }
  // Each box gives its lower part to the last setup move's comment.
  place(Text_sm_box, 120, 4440, 4575, 1455);
  // The split keeps the same outer spans: Text_sm 4440..5895, its label 5940..6195 and box
  // 6200..6975; Text_EN 7200..8775, label 8820..9075, box 9080..9855.
  place(Label_sm_bz, 120, 5940, 4575, 255);
  place(Text_sm_bz_box, 120, 6200, 4575, 775);
  place(Text_EN_box, 120, 7200, 4575, 1575);
  place(Label_EN_bz, 120, 8820, 4575, 255);
  place(Text_EN_bz_box, 120, 9080, 4575, 775);
}

void Form_EDII_QIPU::build_popup_menu() {
  popmenu_zf = named(new QMenu(u("popmenu"), this), "popmenu_zf");
  // The letter submenu starts empty and add_letter_items fills it; findChild looks it up by the
  // object name given here.
  QMenu* letters = named(popmenu_zf->addMenu(u("a")), "popmenu_zfa");
  letters->menuAction()->setObjectName("popmenu_zfa");
  QMenu* marks = named(popmenu_zf->addMenu(u("△")), "popmenu_zfts");
  marks->menuAction()->setObjectName("popmenu_zfts");
  const char* const mark_names[] = {"popmenu_zfts1", "popmenu_zfts2", "popmenu_zfts3", "popmenu_zfts4",
                                    "popmenu_zfts5", "popmenu_zfts6", "popmenu_zfts7"};
  const char* const mark_captions[] = {"△", "□", "◇", "☆", "⊙", "※", "◎"};
  // Each of the seven mark items passes its own caption to popmenu_zfts_Click; `mark` is copied
  // into the lambda so it outlives the loop.
  for (int i = 0; i < 7; ++i) {
    const std::string mark = mark_captions[i];
    item(marks, mark_names[i], mark_captions[i], [this, mark] { return popmenu_zfts_Click(mark); });
  }
  popmenu_zf->addAction(u(kInertSeparator))->setObjectName("popmenu_empty1");
  // Copy, Paste and copyall bypass item(): they work on the clipboard themselves and run under
  // run_guarded instead of run_handler.
  connect(named(popmenu_zf->addAction(u("Copy")), "popmenu_copy"), &QAction::triggered, this,
          [this] { run_guarded([this] { popmenu_copy_Click(); }); });
  connect(named(popmenu_zf->addAction(u("Paste")), "popmenu_paste"), &QAction::triggered, this,
          [this] { run_guarded([this] { popmenu_paste_Click(); }); });
  connect(named(popmenu_zf->addAction(u("copyall")), "popmenu_copyall"), &QAction::triggered, this,
          [this] { run_guarded([this] { popmenu_copyall_Click(); }); });
  popmenu_zf->addAction(u(kInertSeparator))->setObjectName("menu_empty0");
  struct Phrase {
    const char* name;
    const char* caption;
    PopupPhrase phrase;
  };
  const Phrase phrases[] = {
      {"popmenu_Right", "A=Right  B=Mistake", PopupPhrase::right_mistake},
      {"menu_pop_kill", "kill", PopupPhrase::kill},
      {"menu_pop_help", "help", PopupPhrase::help},
      {"menu_pop_kill_help", "kill_help", PopupPhrase::kill_help},
      {"menU_badshape", "gukei (bad shape)", PopupPhrase::bad_shape},
      {"menu_hyl", "Black has the advantage of white.", PopupPhrase::black_better},
      {"menu_byl", "White has the advantage of Black.", PopupPhrase::white_better},
  };
  // popup_target is read through `this` when an item is chosen, so the phrase goes to the box that
  // last opened the menu.
  for (const Phrase& p : phrases)
    item(popmenu_zf, p.name, p.caption, [this, phrase = p.phrase] { return phrase_insertion(phrase, popup_target); });

  // A context-menu request in either comment box records which box it came from before the shared
  // menu opens.
  const std::pair<QTextEdit*, std::int16_t> boxes[] = {{Text_sm_box, kPopupChineseBox},
                                                       {Text_EN_box, kPopupEnglishBox}};
  for (const auto& [box, target] : boxes)
    connect(box, &QWidget::customContextMenuRequested, this,
            [this, box = box, target = target](const QPoint& at) { open_popup_from_box(*box, target, at); });
}

// The 26 letter items are made when the window loads: item 0 stands in the layout, items
// 1..25 join it, and all take the captions "a".."z".
void Form_EDII_QIPU::add_letter_items() {
  QMenu* letters = popmenu_zf->findChild<QMenu*>("popmenu_zfa");
  // Names run popmenu_zfaa(0)..popmenu_zfaa(25) with captions a..z; each item hands its letter to
  // popmenu_zfaa_Click.
  for (int i = 0; i < 26; ++i) {
    const std::string letter(1, static_cast<char>('a' + i));
    const std::string name = "popmenu_zfaa(" + std::to_string(i) + ")";
    item(letters, name.c_str(), letter.c_str(), [this, letter] { return popmenu_zfaa_Click(letter); });
  }
}

void Form_EDII_QIPU::item(QMenu* menu, const char* name, const char* caption,
                          std::function<CommentInsertion()> chosen) {
  QAction* action = named(menu->addAction(u(caption)), name);
  // `insertion` keeps its default value unless chosen() returns; replace_selection runs afterwards
  // either way and does nothing for an empty text or a target other than the two comment boxes.
  connect(action, &QAction::triggered, this, [this, chosen = std::move(chosen)] {
    CommentInsertion insertion;
    run_handler([&] { insertion = chosen(); });
    replace_selection(insertion.box, insertion.text);
  });
}

void Form_EDII_QIPU::open_popup_from_box(QTextEdit& box, std::int16_t target, const QPoint& at) {
  // Kept for the item handlers and for Copy, Paste and copyall, which read it when an item is
  // chosen.
  popup_target = target;
  // At the pointer's column, 1000 twips below the box's top.
  const int x = box.viewport()->mapToGlobal(at).x();
  const int y = box.mapToGlobal(QPoint(0, 0)).y() + to_pixels(1000);
  popmenu_zf->popup(QPoint(x, y));
}

// Any target other than the two box constants gives null, which every caller treats as no box.
QTextEdit* Form_EDII_QIPU::comment_box(std::int16_t target) const {
  if (target == kPopupChineseBox) return Text_sm_box;
  if (target == kPopupEnglishBox) return Text_EN_box;
  return nullptr;
}

void Form_EDII_QIPU::replace_selection(std::int16_t target, const std::string& text) {
  QTextEdit* box = comment_box(target);
  // No box or an empty text leaves the box and the model fields unchanged.
  if (box == nullptr || text.empty()) return;
  QTextCursor cursor = box->textCursor();
  // insertText replaces any selection at the cursor; setting the cursor back leaves the caret
  // after the new text, and read_controls copies the new box text into the model.
  cursor.insertText(comment_to_box(text));
  box->setTextCursor(cursor);
  read_controls();
}

void Form_EDII_QIPU::popmenu_copy_Click() {
  const QTextEdit* box = comment_box(popup_target);
  if (box == nullptr) {
    // With no comment box the clipboard is emptied rather than left holding older text.
    services().clipboard->set_text("");
    return;
  }
  QString selected = box->textCursor().selectedText();
  // selectedText marks line breaks as U+2029; turning them into \n gives comment_from_box the same
  // breaks toPlainText would.
  selected.replace(QChar::ParagraphSeparator, QChar('\n'));
  services().clipboard->set_text(comment_from_box(selected));
}

void Form_EDII_QIPU::popmenu_copyall_Click() {
  // Selecting the whole box first lets the shared copy path take everything; with no box only the
  // clipboard is emptied.
  if (QTextEdit* box = comment_box(popup_target)) box->selectAll();
  popmenu_copy_Click();
}

// An empty clipboard inserts nothing, since replace_selection ignores empty text.
void Form_EDII_QIPU::popmenu_paste_Click() { replace_selection(popup_target, services().clipboard->text()); }

void Form_EDII_QIPU::build_catalogue_frame() {
  menu_bar = named(new QMenuBar(this), "menu_bar");
  MENU_EDIT_DIR = named(menu_bar->addAction(u("EDIT_DIR")), "MENU_EDIT_DIR");
  connect(MENU_EDIT_DIR, &QAction::triggered, this,
          [this] { run_catalogue_handler([this] { catalogue.MENU_EDIT_DIR_Click(); }); });

  Frame_dir = named(new QGroupBox(u("文件目录"), this), "Frame_dir");
  // Mouse presses on the frame stop here instead of reaching the window's board surface below.
  Frame_dir->setAttribute(Qt::WA_NoMousePropagation);
  // It hides the board under it.
  Frame_dir->setAutoFillBackground(true);
  // Stays hidden until show_catalogue finds catalogue.frame_shown set.
  Frame_dir->hide();
  // Table rows 0.. map to catalogue.Mg rows 1..kCatalogueGridRows; catalogue.Mg[0] holds the
  // header labels.
  Mg = named(new QTableWidget(static_cast<int>(kCatalogueGridRows), static_cast<int>(kCatalogueGridColumns), Frame_dir),
             "Mg");
  Mg->verticalHeader()->hide();
  Mg->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Mg->setSelectionBehavior(QAbstractItemView::SelectRows);
  Mg->setSelectionMode(QAbstractItemView::SingleSelection);
  place(Mg, 120, 240, 9855, 6600);
  // The model counts rows from 1, so the first table row, row 0, is passed as 1.
  connect(Mg, &QTableWidget::cellClicked, this,
          [this](int row, int) { run_catalogue_handler([this, row] { catalogue.Mg_Click(row + 1); }); });

  // Six label-and-box pairs in three rows 440 twips apart, at tops 7000, 7440 and 7880.
  Text_NOW = catalogue_box("Text_NOW", "当前", 120, 7000, 735);
  Text_goto = catalogue_box("Text_goto", "目标", 1800, 7000, 735);
  Text_FN = catalogue_box("Text_FN", "FN", 120, 7440, 3735);
  Text_FNEN = catalogue_box("Text_FNEN", "FNEN", 4800, 7440, 4335);
  Text_SGF = catalogue_box("Text_SGF", "SGF", 120, 7880, 3735);
  Text_HTT = catalogue_box("Text_HTT", "HTT", 4800, 7880, 4335);

  struct Button {
    const char* name;
    const char* caption;
    void (CatalogueEditor::*click)();
  };
  const Button buttons[] = {
      {"Command_add_dir", "添加", &CatalogueEditor::Command_add_dir_Click},
      {"Command_xg_dir", "修改", &CatalogueEditor::Command_xg_dir_Click},
      {"Command_del_dir", "删除", &CatalogueEditor::Command_del_dir_Click},
      {"Command_move", "移动", &CatalogueEditor::Command_move_Click},
      {"Command_autoadd", "自动添加", &CatalogueEditor::Command_autoadd_Click},
      {"Command_new_dir", "新建", &CatalogueEditor::Command_new_dir_Click},
      {"Command_save_dir", "保存", &CatalogueEditor::Command_save_dir_Click},
      {"Command_close_dir", "关闭", &CatalogueEditor::Command_close_dir_Click},
  };
  // Eight buttons in one row, 1200 twips apart: lefts 120, 1320, … 8520, each 1095 wide with 105
  // between.
  int left = 120;
  for (const Button& b : buttons) {
    auto* control = named(new QPushButton(u(b.caption), Frame_dir), b.name);
    place(control, left, 8400, 1095, kButtonHeight);
    connect(control, &QPushButton::clicked, this,
            [this, click = b.click] { run_catalogue_handler([this, click] { (catalogue.*click)(); }); });
    left += 1200;
  }
  // Brings the new controls in line with the catalogue's state, frame visibility included.
  show_catalogue();
}

QLineEdit* Form_EDII_QIPU::catalogue_box(const char* name, const char* label, int left, int top, int width) {
  // The label takes the first 720 twips and sits 30 lower to line up with the box text; the box
  // starts right after it.
  auto* caption = new QLabel(u(label), Frame_dir);
  place(caption, left, top + 30, 720, 255);
  auto* box = named(new QLineEdit(Frame_dir), name);
  place(box, left + 720, top, width, 300);
  return box;
}

void Form_EDII_QIPU::run_catalogue_handler(const std::function<void()>& handler) {
  // Only the six boxes are read back; the grid cannot be edited (NoEditTriggers), so the model's
  // Mg is its only source.
  catalogue.Text_NOW = Text_NOW->text().toStdString();
  catalogue.Text_goto = Text_goto->text().toStdString();
  catalogue.Text_FN = Text_FN->text().toStdString();
  catalogue.Text_FNEN = Text_FNEN->text().toStdString();
  catalogue.Text_SGF = Text_SGF->text().toStdString();
  catalogue.Text_HTT = Text_HTT->text().toStdString();
  // Redrawing after each handler keeps boxes, grid and frame visibility in step with the model.
  run_guarded(handler);
  show_catalogue();
}

void Form_EDII_QIPU::show_catalogue() {
  set_text(Text_NOW, catalogue.Text_NOW);
  set_text(Text_goto, catalogue.Text_goto);
  set_text(Text_FN, catalogue.Text_FN);
  set_text(Text_FNEN, catalogue.Text_FNEN);
  set_text(Text_SGF, catalogue.Text_SGF);
  set_text(Text_HTT, catalogue.Text_HTT);
  QStringList header;
  for (const std::string& h : catalogue.Mg[0]) header << QString::fromStdString(h);
  // Header labels come from the model's row 0.
  Mg->setHorizontalHeaderLabels(header);
  for (int r = 1; r <= kCatalogueGridRows; ++r)
    for (int c = 0; c < kCatalogueGridColumns; ++c) {
      const QString text = QString::fromStdString(catalogue.Mg[r][c]);
      // Cells are created on first use and later rewritten only when their text changed.
      QTableWidgetItem* cell = Mg->item(r - 1, c);
      if (cell == nullptr)
        Mg->setItem(r - 1, c, new QTableWidgetItem(text));
      else if (cell->text() != text)
        cell->setText(text);
    }
  Frame_dir->setVisible(catalogue.frame_shown);
  // Raised while shown so it covers the board; the menu bar is raised after it so EDIT_DIR stays
  // clickable above the frame.
  if (catalogue.frame_shown) Frame_dir->raise();
  menu_bar->raise();
}

QPushButton* Form_EDII_QIPU::button(QWidget* parent, const char* name, const char* caption, int left, int top,
                                    int width, std::function<void()> handler) {
  auto* b = named(new QPushButton(u(caption), parent), name);
  place(b, left, top, width, kButtonHeight);
  // A null handler leaves the button unconnected; otherwise each click runs through run_handler.
  if (handler) connect(b, &QPushButton::clicked, this, [this, handler] { run_handler(handler); });
  return b;
}

Form_EDII_QIPU* Form_EDII_QIPU::show_form(QWidget* main_window, std::function<void()> open_record_import) {
  // The slot is a QPointer, null at first and after the form is destroyed, so only then is a form
  // built; an open form keeps the importer callback it was built with.
  QPointer<Form_EDII_QIPU>& form = open_form();
  if (!form) form = new Form_EDII_QIPU(std::move(open_record_import), main_window);
  bring_to_front(form);
  return form;
}

void Form_EDII_QIPU::before_model_load() {
  // The bold board font is for the texts printed on the board; the controls keep theirs.
  Frame_debug->setFont(QApplication::font());
  Frame_dir->setFont(QApplication::font());
  // The window draws its board from its top edge, so the one-item menu bar stands beside
  // the panel instead of above the board; where the screen leaves no room for it there, at
  // the panel's right end under 粘贴, beside 自动转换.
  menu_bar->setFont(QApplication::font());
  const QSize bar = menu_bar->sizeHint();
  const int panel_end = Frame_debug->geometry().right() + 1;
  // Example: the bar goes at panel_end + to_pixels(120), top 0, only if its width still fits
  // inside the window; otherwise its right edge sits to_pixels(120) left of panel_end, at top
  // to_pixels(510).
  if (panel_end + to_pixels(120) + bar.width() <= width())
    menu_bar->setGeometry(panel_end + to_pixels(120), 0, bar.width(), bar.height());
  else
    menu_bar->setGeometry(panel_end - to_pixels(120) - bar.width(), to_pixels(510), bar.width(), bar.height());
  // Anchored at the window's top-left so the frame lies over the board.
  place(Frame_dir, 0, 0, 10095, 10215);
  // Column widths in twips, as the catalogue's grid has always had them.
  const int widths[] = {600, 3000, 3000, 2000, 6000};
  for (int c = 0; c < 5; ++c) Mg->setColumnWidth(c, to_pixels(widths[c]));
  for (QComboBox* list : {Combo_back_dao_box, Combo_back_qian_box}) {
    // Adds 1..40; adding the first item to an empty list makes it current and replaces the edit
    // text, so 5 is set again afterwards.
    for (int i = 1; i <= 40; ++i) list->addItem(QString::number(i));
    list->setEditText(u("5"));
  }
  add_letter_items();
  // The four comment boxes keep their font family at 10 points, set after the panel font reset
  // above.
  for (QTextEdit* box : {Text_sm_box, Text_EN_box, Text_sm_bz_box, Text_EN_bz_box}) {
    QFont font = box->font();
    font.setPointSize(10);
    box->setFont(font);
  }
}

// Copies the four comment boxes through comment_from_box and the two take-back lists' current text
// into the model fields.
void Form_EDII_QIPU::read_controls() {
  Text_sm = comment_from_box(Text_sm_box->toPlainText());
  Text_EN = comment_from_box(Text_EN_box->toPlainText());
  Text_sm_bz = comment_from_box(Text_sm_bz_box->toPlainText());
  Text_EN_bz = comment_from_box(Text_EN_bz_box->toPlainText());
  Combo_back_dao = Combo_back_dao_box->currentText().toStdString();
  Combo_back_qian = Combo_back_qian_box->currentText().toStdString();
}

// Writes the model fields into the boxes; set_text skips boxes already showing the same text.
void Form_EDII_QIPU::show_fields() {
  set_text(Text_sm_box, Text_sm);
  set_text(Text_EN_box, Text_EN);
  set_text(Text_sm_bz_box, Text_sm_bz);
  set_text(Text_EN_bz_box, Text_EN_bz);
  // The layout is redone only when setup_comment_shown differs from the boxes' visibility within
  // the panel; isVisibleTo answers that even while the window is hidden.
  if (Text_sm_bz_box->isVisibleTo(Frame_debug) != setup_comment_shown)
    place_comment_boxes(setup_comment_shown);
  set_text(Text_tm_box, Text_tm);
  set_text(Text_dqss_box, Text_dqss);
}

}  // namespace orv
