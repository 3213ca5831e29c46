/*
 * Builds the joseki designer window from Qt widgets placed with place(), and wires each control to
 * its click or choice handler. Widgets and the model are kept in step by read_controls, which
 * copies widget contents into state, fields and the take-back strings, and by show_fields, which
 * does the reverse. A right click on the board or on either comment box records popup_source and
 * then opens pop_menu. The copy, paste, mark and phrase handlers read that value later to choose
 * their target. Most handlers run through run_handler, and popup items run through run_guarded.
 */
#include "libraries/joseki/windows/form_aad_jiao.h"

#include <QApplication>
#include <QTextCursor>
#include <map>

#include "common/caption_table.h"
#include "common/handler_guard.h"
#include "common/services.h"
#include "common/windows/editor_window.h"
#include "common/windows/fixed_window.h"
#include "board/windows/board_window.h"
#include "libraries/openings/windows/designer_panel.h"

namespace orv {
namespace {

constexpr CaptionRow kCaptionRows[] = {
    {"Form_AAD_jiao", "Form_AAD_jiao", kJosekiDesignerCaption, kJosekiDesignerCaption},
};
const CaptionRegistration kCaptions{kCaptionRows};

// Layout sizes in the units place() takes. kPanelWidth is also passed to EditorForm as the panel
// width.
constexpr int kPanelWidth = 5400;
constexpr int kButtonHeight = 375;
constexpr int kBoxHeight = 315;
constexpr int kMenuHeight = 330;
// Frame_sj16b: the transform buttons first, then the designer's further controls.
constexpr int kExtraFrameTop = 7300;
constexpr int kExtraFrameHeight = 5750;
constexpr int kPopupBelowBoxTop = 1000;  // twips

// The captions in this file are UTF-8 literals, so they go through fromUtf8.
QString u(const char* text) { return QString::fromUtf8(text); }

// Skips setText when the text is unchanged. setText would otherwise move the caret and drop the
// selection, and show_fields calls this for every box on each refresh.
void set_box(QLineEdit* box, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (box->text() != shown) box->setText(shown);
}

// Compares after comment_to_box, so an unchanged comment keeps its caret, selection and undo
// history instead of being reset by setPlainText.
void set_comment(QTextEdit* box, const std::string& text) {
  const QString shown = comment_to_box(text);
  if (box->toPlainText() != shown) box->setPlainText(shown);
}

}  // namespace

// Every builder runs before show_model_fields, which needs all the widgets to exist.
// build_popup_menu must also run before any right click can open pop_menu.
Form_AAD_jiao::Form_AAD_jiao(QWidget* parent)
    : EditorForm({kJosekiDesignerClass, kJosekiDesignerCaption, kPanelWidth}, parent) {
  build_top_row();
  build_design_frame();
  build_extra_frame();
  build_popup_menu();

  // Left and middle presses go to Form_MouseDown. A right press opens the board popup only when
  // right_click accepts the point, and the point is converted with to_pixels.
  connect(this, &DrawingSurfaceWidget::mouse_down, this, [this](Qt::MouseButton button, double x, double y) {
    run_handler([this, button, x, y] {
      if (button != Qt::RightButton) return Form_MouseDown(x, y);
      if (right_click(x, y)) open_popup(kPopupFromBoard, QPoint(to_pixels(x), to_pixels(y)));
    });
  });
  show_model_fields();
}

void Form_AAD_jiao::build_top_row() {
  menu_bar = named(new QMenuBar(Frame_debug), "menu_bar");
  place(menu_bar, 0, 0, kPanelWidth, kMenuHeight);
  menu_auto_add = menu_bar->addAction(u("自动添加"));
  menu_auto_add->setObjectName("menu_auto_add");
  menu_bak = menu_bar->addAction(u("备份数据"));
  menu_bak->setObjectName("menu_bak");
  menu_fjtj = menu_bar->addAction(u("附加条件"));
  menu_fjtj->setObjectName("menu_fjtj");
  connect(menu_auto_add, &QAction::triggered, this, [this] { run_handler([this] { menu_auto_add_Click(); }); });
  connect(menu_bak, &QAction::triggered, this, [this] { run_handler([this] { menu_bak_Click(); }); });
  connect(menu_fjtj, &QAction::triggered, this, [this] {
    // Toggles the extra frame, which starts hidden, and then lets scroll_when_cut adjust
    // Frame_debug to the changed extent. This handler is not wrapped in run_handler.
    Frame_sj16b->setVisible(Frame_sj16b->isHidden());
    scroll_when_cut(*Frame_debug);
  });

  Command_new = add_handler_button(Frame_debug, "Command_new", "新局", [this] { Command_new_Click(); });
  Command_huiqi = add_handler_button(Frame_debug, "Command_huiqi", "悔期", [this] { Command_huiqi_Click(); });
  Command_pass = add_handler_button(Frame_debug, "Command_pass", "PASS", [this] { Command_pass_Click(); });
  Command_move_pri = add_handler_button(Frame_debug, "Command_move_pri", "前移", [this] { Command_move_pri_Click(); });
  Command_xiugai = add_handler_button(Frame_debug, "Command_xiugai", "修改", [this] { Command_xiugai_Click(); });
  Command_jiaru_dsk = add_handler_button(Frame_debug, "Command_jiaru_dsk", "加入", [this] { Command_jiaru_dsk_Click(); });
  set_face_colour(Command_xiugai, QColor(192, 255, 192));
  set_face_colour(Command_jiaru_dsk, QColor(255, 192, 192));
  // Six buttons in one row: each is 840 wide and starts 860 after the last. The sixth spans
  // 4360..5200, inside kPanelWidth.
  int left = 60;
  for (QPushButton* b : {Command_new, Command_huiqi, Command_pass, Command_move_pri, Command_xiugai, Command_jiaru_dsk}) {
    place(b, left, 420, 840, kButtonHeight);
    left += 860;
  }
}

void Form_AAD_jiao::build_design_frame() {
  Frame_SJDSK = named(new QGroupBox(u("设计定式库"), Frame_debug), "Frame_SJDSK");
  place(Frame_SJDSK, 60, 900, 5280, 6300);
  QWidget* f = Frame_SJDSK;
  Command_in_dsk = add_handler_button(f, "Command_in_dsk", "载入", [this] { Command_in_dsk_Click(); });
  Command_save_dsk = add_handler_button(f, "Command_save_dsk", "保存", [this] { Command_save_dsk_Click(); });
  set_face_colour(Command_save_dsk, QColor(255, 192, 192));
  place(Command_in_dsk, 120, 300, 900, kButtonHeight);
  place(Command_save_dsk, 1080, 300, 900, kButtonHeight);
  place(new QLabel(u("定式态势"), f), 2100, 330, 900, kBoxHeight);
  Combo_dsts = add_list(f, "Combo_dsts", joseki_assessment_texts(), 0);
  place(Combo_dsts, 3000, 300, 2160, kButtonHeight);
  Command_del = add_handler_button(f, "Command_del", "删除当前节点", [this] { Command_del_Click(); });
  Command_CLEAR_FONT = add_handler_button(f, "Command_CLEAR_FONT", "清除字符", [this] { Command_CLEAR_FONT_Click(); });
  place(Command_del, 120, 720, 1500, kButtonHeight);
  place(Command_CLEAR_FONT, 1700, 720, 1100, kButtonHeight);
  Check_jxgsm = named(new QCheckBox(u("仅修改说明"), f), "Check_jxgsm");
  // Starts checked. read_controls copies the check into state, and show_fields sets it back from
  // state.
  Check_jxgsm->setChecked(true);
  place(Check_jxgsm, 2920, 720, 2000, kButtonHeight);
  build_debug_frame(f);
  // The source value binds each box to its popup_source, which later decides where copy, paste and
  // phrases act.
  Text_EN = comment_box(f, "Text_EN", kPopupFromEnglishBox);
  TEXT_CN = comment_box(f, "TEXT_CN", kPopupFromChineseBox);
  place(Text_EN, 120, 2800, 5040, 1650);
  place(TEXT_CN, 120, 4550, 5040, 1650);

  // activated fires only on a user choice, so show_fields setting the index does not call
  // choose_joseki_assessment again.
  connect(Combo_dsts, &QComboBox::activated, this,
          [this](int position) { run_handler([this, position] { choose_joseki_assessment(state, position); }); });
}

void Form_AAD_jiao::build_debug_frame(QWidget* parent) {
  Frame_ts = named(new QGroupBox(u("调试定式库"), parent), "Frame_ts");
  place(Frame_ts, 120, 1140, 5040, 1560);
  QWidget* f = Frame_ts;
  // Each call places a label of label_width and then its box to the right. For Text_dqts the label
  // spans 120..570 and the box spans 570..1270.
  Text_dqts = box(f, "Text_dqts", "态势", 120, 300, 450, 700);
  Text_dqjdh = box(f, "Text_dqjdh", "节点号", 1400, 300, 650, 1000);
  Text_dqss = box(f, "Text_dqss", "手数", 3200, 300, 500, 800);
  // The labels 识别码 and 引用码 answer clicks: flat buttons beside their boxes.
  Label_SBM = add_handler_button(f, "Label_SBM", "识别码", [this] { Label_SBM_Click(); });
  Label_yym = add_handler_button(f, "Label_yym", "引用码", [this] { Label_yym_Click(); });
  for (QPushButton* label : {Label_SBM, Label_yym}) label->setFlat(true);
  place(Label_SBM, 120, 700, 650, kBoxHeight);
  place(Label_yym, 2050, 700, 650, kBoxHeight);
  // Built directly because their labels are the flat buttons above rather than QLabels.
  Text_sbm = named(new QLineEdit(u("0"), f), "Text_sbm");
  Text_yym = named(new QLineEdit(u("0"), f), "Text_yym");
  place(Text_sbm, 770, 700, 1100, kBoxHeight);
  place(Text_yym, 2700, 700, 1100, kBoxHeight);
  Command_back_dao = add_handler_button(f, "Command_back_dao", "回退到", [this] { Command_back_dao_Click(); });
  Command_back_qian = add_handler_button(f, "Command_back_qian", "回退前", [this] { Command_back_qian_Click(); });
  // The widgets are the *_box members. read_controls copies their current texts into the
  // Combo_back_dao and Combo_back_qian strings.
  Combo_back_dao_box = add_take_back_list(f, "Combo_back_dao");
  Combo_back_qian_box = add_take_back_list(f, "Combo_back_qian");
  place(Command_back_dao, 120, 1100, 900, kButtonHeight);
  place(Combo_back_dao_box, 1080, 1100, 800, kButtonHeight);
  place(Command_back_qian, 2050, 1100, 900, kButtonHeight);
  place(Combo_back_qian_box, 3010, 1100, 800, kButtonHeight);
}

void Form_AAD_jiao::build_extra_frame() {
  // add_display_transform_frame creates the frame with its transform buttons at the top. The
  // controls added below start at 1950 so they sit under those buttons.
  Frame_sj16b = add_display_transform_frame(*this, Frame_debug, *this, 60, kExtraFrameTop, 5280);
  place(Frame_sj16b, 60, kExtraFrameTop, 5280, kExtraFrameHeight);
  QWidget* f = Frame_sj16b;
  Command_SJK_TO_YXK = named(new QPushButton(u("设计库转运行库存贮模式"), f), "Command_SJK_TO_YXK");
  place(Command_SJK_TO_YXK, 120, 1950, 2900, kButtonHeight);
  connect(Command_SJK_TO_YXK, &QPushButton::clicked, this, [this] {
    // The conversion lets window events run: the design frame stays off meanwhile.
    Frame_SJDSK->setEnabled(false);
    Command_SJK_TO_YXK->setEnabled(false);
    run_handler([this] { Command_SJK_TO_YXK_Click(); });
    Frame_SJDSK->setEnabled(true);
    Command_SJK_TO_YXK->setEnabled(true);
  });
  Check_tspass = named(new QCheckBox(u("提示下着有PASS的定式"), f), "Check_tspass");
  place(Check_tspass, 120, 2370, 3500, kButtonHeight);

  auto* templates = named(new QGroupBox(u("定式模板"), f), "Frame_dsmb");
  place(templates, 120, 2800, 2500, 700);
  Option_1111 = named(new QRadioButton(u("11"), templates), "Option_1111");
  Option_1515 = named(new QRadioButton(u("15"), templates), "Option_1515");
  Option_auto = named(new QRadioButton(u("自动"), templates), "Option_auto");
  place(Option_1111, 120, 300, 600, kBoxHeight);
  place(Option_1515, 780, 300, 600, kBoxHeight);
  place(Option_auto, 1440, 300, 900, kBoxHeight);
  // Shown chosen as designed; the board starts on the 11 template all the same.
  Option_auto->setChecked(true);
  // Each radio button captures its template by value and calls choose_template directly, without
  // run_handler.
  for (auto [option, choice] : {std::pair{Option_1111, JosekiTemplate::eleven}, std::pair{Option_1515, JosekiTemplate::fifteen},
                                std::pair{Option_auto, JosekiTemplate::automatic}})
    connect(option, &QRadioButton::clicked, this, [this, choice] { choose_template(choice); });

  auto* boundary = named(new QGroupBox(u("模板最小边界要求"), f), "Frame_mbzxbj");
  place(boundary, 2700, 2800, 2460, 1150);
  place(new QLabel(u("X>="), boundary), 120, 330, 450, kBoxHeight);
  place(new QLabel(u("Y>="), boundary), 1300, 330, 450, kBoxHeight);
  Combo_MBZXBJYQ_X = add_list(boundary, "Combo_MBZXBJYQ_X", joseki_boundary_texts(), 0);
  Combo_MBZXBJYQ_Y = add_list(boundary, "Combo_MBZXBJYQ_Y", joseki_boundary_texts(), 0);
  // Editable, so the user can type a value outside the list, and textActivated passes that typed
  // text on.
  for (QComboBox* combo : {Combo_MBZXBJYQ_X, Combo_MBZXBJYQ_Y}) combo->setEditable(true);
  place(Combo_MBZXBJYQ_X, 570, 300, 650, kButtonHeight);
  place(Combo_MBZXBJYQ_Y, 1750, 300, 600, kButtonHeight);
  // The text is copied into a std::string before the deferred handler runs, so the handler does
  // not depend on the signal's QString.
  connect(Combo_MBZXBJYQ_X, &QComboBox::textActivated, this, [this](const QString& text) {
    run_handler([this, t = text.toStdString()] { choose_joseki_boundary_x(state, t); });
  });
  connect(Combo_MBZXBJYQ_Y, &QComboBox::textActivated, this, [this](const QString& text) {
    run_handler([this, t = text.toStdString()] { choose_joseki_boundary_y(state, t); });
  });
  Command_q0 = add_handler_button(boundary, "Command_q0", "清0", [this] { Command_q0_Click(); });
  Command_jicheng = add_handler_button(boundary, "Command_jicheng", "继承", [] {});
  place(Command_q0, 120, 700, 900, kButtonHeight);
  place(Command_jicheng, 1100, 700, 900, kButtonHeight);

  auto* marks = named(new QGroupBox(u("位置标记"), f), "Frame_psds");
  place(marks, 120, 3550, 2500, 1100);
  Option_bbj = named(new QRadioButton(u("不标记"), marks), "Option_bbj");
  Option_zzd = named(new QRadioButton(u("征子点"), marks), "Option_zzd");
  Option_bbj->setChecked(true);
  place(Option_bbj, 120, 300, 1100, kBoxHeight);
  place(Option_zzd, 1300, 300, 1100, kBoxHeight);
  Text_PSDSX = box(marks, "Text_PSDSX", "X=", 120, 700, 300, 600);
  Text_PSDSY = box(marks, "Text_PSDSY", "Y=", 1200, 700, 300, 600);

  place(new QLabel(u("紧急度"), f), 2700, 4100, 700, kBoxHeight);
  // Urgency starts at list position 2, and the other lists start at 0.
  Combo_JJD = add_list(f, "Combo_JJD", joseki_urgency_texts(), 2);
  place(Combo_JJD, 3400, 4060, 1760, kButtonHeight);
  place(new QLabel(u("定式分期"), f), 2700, 4500, 900, kBoxHeight);
  Combo_dsfq = add_list(f, "Combo_dsfq", joseki_period_texts(), 0);
  place(Combo_dsfq, 3600, 4460, 1560, kButtonHeight);
  place(new QLabel(u("征子条件"), f), 120, 4840, 900, kBoxHeight);
  static constexpr const char* kLadderTexts[] = {"0征子无关", "1黑有利", "-1白有利"};
  // Ladder condition choices: irrelevant, black favoured and white favoured, first shown as
  // irrelevant.
  Combo_zztj = add_list(f, "Combo_zztj", kLadderTexts, 0);
  place(Combo_zztj, 1020, 4800, 1500, kButtonHeight);
  connect(Combo_JJD, &QComboBox::activated, this,
          [this](int position) { run_handler([this, position] { choose_joseki_urgency(state, position); }); });
  connect(Combo_dsfq, &QComboBox::activated, this,
          [this](int position) { run_handler([this, position] { choose_joseki_period(state, position); }); });

  Text_dqfq = box(f, "Text_dqfq", "分期", 120, 5250, 450, 550);
  Text_jjd = box(f, "Text_jjd", "紧急", 1250, 5250, 450, 550);
  Text_BJX = box(f, "Text_BJX", "边界X", 2400, 5250, 650, 550);
  Text_BJY = box(f, "Text_BJY", "边界Y", 3750, 5250, 650, 550);
  // Hidden until the 附加条件 menu item toggles it.
  Frame_sj16b->hide();
}

void Form_AAD_jiao::build_popup_menu() {
  pop_menu = named(new QMenu(u("pop_menu"), this), "pop_menu");
  menu_copy = pop_menu->addAction(u("copy"));
  menu_copy->setObjectName("menu_copy");
  menu_paste = pop_menu->addAction(u("paste"));
  menu_paste->setObjectName("menu_paste");
  connect(menu_copy, &QAction::triggered, this, [this] { run_guarded([this] { menu_copy_Click(); }); });
  connect(menu_paste, &QAction::triggered, this, [this] { run_guarded([this] { menu_paste_Click(); }); });

  // The mark sub-menus. Their items type into a comment box or mark the board directly:
  // the boxes keep their caret and selection, and the model's copy of them is read by the
  // next handler.
  QMenu* marks = named(pop_menu->addMenu(u(kMarkMenuCaption)), "pop_tszf");
  marks->menuAction()->setObjectName("pop_tszf");
  // &item refers into the static table behind mark_items(), so the captured reference outlives the
  // menu.
  for (const MarkItem& item : mark_items()) {
    QAction* action = marks->addAction(u(item.symbol));
    action->setObjectName(item.name);
    connect(action, &QAction::triggered, this,
            [this, &item] { run_guarded([this, &item] { insert_into_box(pop_tszf_Click(item.symbol)); }); });
  }
  QMenu* single = named(pop_menu->addMenu(u(kSinglePointMarkMenuCaption)), "pop_tszfd");
  single->menuAction()->setObjectName("pop_tszfd");
  for (const MarkItem& item : single_point_mark_items()) {
    QAction* action = single->addAction(u(item.symbol));
    action->setObjectName(item.name);
    // A single-point mark always acts on the board, so nothing is inserted into a box.
    connect(action, &QAction::triggered, this, [this, &item] { run_guarded([this, &item] { pop_tszfd_Click(item.symbol); }); });
  }

  // The comment phrases, from their table; the sub-menus come before their items.
  std::map<std::string, QMenu*> submenus;
  for (const CommentPhrase& phrase : comment_phrases()) {
    // at() throws std::out_of_range if an item names a sub-menu whose header has not appeared
    // earlier in the table.
    QMenu* parent = phrase.menu ? submenus.at(phrase.menu) : pop_menu;
    if (phrase.kind == PhraseKind::submenu) {
      QMenu* submenu = named(parent->addMenu(u(phrase.caption)), phrase.name);
      submenu->menuAction()->setObjectName(phrase.name);
      submenus[phrase.name] = submenu;
      continue;
    }
    // Inert hyphen lines become ordinary actions too, and phrase_Click decides they do nothing.
    QAction* action = parent->addAction(u(phrase.caption));
    action->setObjectName(phrase.name);
    connect(action, &QAction::triggered, this,
            [this, &phrase] { run_guarded([this, &phrase] { insert_into_box(phrase_Click(phrase)); }); });
  }
}

void Form_AAD_jiao::insert_into_box(const std::optional<BoxInsertion>& insertion) {
  if (!insertion) return;
  // Box 1 selects TEXT_CN, and any other value selects Text_EN.
  QTextEdit* box = insertion->box == kPopupFromChineseBox ? TEXT_CN : Text_EN;
  QTextCursor cursor = box->textCursor();
  // insertText replaces the selection, or inserts at the caret, in the box's own format through
  // comment_to_box.
  cursor.insertText(comment_to_box(insertion->text));
  // Writing the cursor back leaves the caret just after the inserted text.
  box->setTextCursor(cursor);
}

QTextEdit* Form_AAD_jiao::comment_box(QWidget* parent, const char* name, std::int16_t source) {
  auto* edit = named(new QTextEdit(parent), name);
  edit->setAcceptRichText(false);
  // Replaces QTextEdit's built-in context menu with pop_menu.
  edit->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edit, &QTextEdit::customContextMenuRequested, this, [this, edit, source](const QPoint& at) {
    // Across at the pointer, down at the box's top plus 1000 twips, in the window.
    const QPoint pointer = edit->mapTo(this, at);
    open_popup(source, QPoint(pointer.x(), edit->y() + to_pixels(kPopupBelowBoxTop)));
  });
  return edit;
}

void Form_AAD_jiao::open_popup(std::int16_t source, const QPoint& at) {
  // popup() returns at once, and the item handlers run later, so popup_source must be set first.
  // Each later click reads the source of the most recent popup.
  popup_source = source;
  pop_menu->popup(mapToGlobal(at));
}

void Form_AAD_jiao::menu_copy_Click() {
  // A board popup has no source box, so copying from it puts an empty string on the clipboard.
  QTextEdit* source = popup_source == kPopupFromChineseBox   ? TEXT_CN
                      : popup_source == kPopupFromEnglishBox ? Text_EN
                                                             : nullptr;
  // selectedText marks line breaks with U+2029, which is turned back into '\n' before conversion
  // to the model's comment form.
  const std::string text = source ? comment_from_box(source->textCursor().selectedText().replace(QChar(0x2029), '\n')) : "";
  services().clipboard->set_text(text);
}

void Form_AAD_jiao::menu_paste_Click() {
  // Paste acts only in a comment box, replacing its selection through insert_into_box. A board
  // popup pastes nothing.
  if (popup_source == kPopupFromChineseBox || popup_source == kPopupFromEnglishBox)
    insert_into_box(BoxInsertion{popup_source, services().clipboard->text()});
}

QLineEdit* Form_AAD_jiao::box(QWidget* parent, const char* name, const char* label, int left, int top,
                              int label_width, int box_width) {
  auto* caption = new QLabel(u(label), parent);
  place(caption, left, top + 30, label_width, kBoxHeight);
  // Every such box starts at "0" until show_fields fills it.
  auto* edit = named(new QLineEdit(u("0"), parent), name);
  place(edit, left + label_width, top, box_width, kBoxHeight);
  return edit;
}

Form_AAD_jiao* Form_AAD_jiao::show_form(QWidget* main_window, std::function<void()> open_joseki_import) {
  Form_AAD_jiao* form = show_loaded_form(open_form(), main_window);
  // An empty callback keeps the one stored by an earlier call.
  if (open_joseki_import) form->open_joseki_import = std::move(open_joseki_import);
  return form;
}

void Form_AAD_jiao::before_model_load() {
  // The bold board font is for the texts printed on the board; the controls keep theirs.
  Frame_debug->setFont(QApplication::font());
}

void Form_AAD_jiao::read_controls() {
  // Comments are converted from the box form to the model form, the reverse of set_comment.
  state.TEXT_CN = comment_from_box(TEXT_CN->toPlainText());
  state.Text_EN = comment_from_box(Text_EN->toPlainText());
  state.Text_yym = Text_yym->text().toStdString();
  // Text_sbm and the position boxes go to fields, while Text_yym goes to state. show_fields reads
  // them from the same places.
  fields.Text_sbm = Text_sbm->text().toStdString();
  fields.Text_PSDSX = Text_PSDSX->text().toStdString();
  fields.Text_PSDSY = Text_PSDSY->text().toStdString();
  state.Check_jxgsm = Check_jxgsm->isChecked();
  state.Combo_MBZXBJYQ_X = Combo_MBZXBJYQ_X->currentText().toStdString();
  state.Combo_MBZXBJYQ_Y = Combo_MBZXBJYQ_Y->currentText().toStdString();
  Combo_back_dao = Combo_back_dao_box->currentText().toStdString();
  Combo_back_qian = Combo_back_qian_box->currentText().toStdString();
}

void Form_AAD_jiao::show_fields() {
  set_comment(TEXT_CN, state.TEXT_CN);
  set_comment(Text_EN, state.Text_EN);
  // Pairs each line edit with the string it shows. All eleven are refreshed through set_box, so
  // unchanged boxes keep their caret.
  const std::pair<QLineEdit*, const std::string*> boxes[] = {
      {Text_dqts, &fields.Text_dqts}, {Text_dqjdh, &fields.Text_dqjdh}, {Text_dqss, &fields.Text_dqss},
      {Text_sbm, &fields.Text_sbm},   {Text_yym, &state.Text_yym},      {Text_dqfq, &fields.Text_dqfq},
      {Text_jjd, &fields.Text_jjd},   {Text_BJX, &fields.Text_BJX},     {Text_BJY, &fields.Text_BJY},
      {Text_PSDSX, &fields.Text_PSDSX}, {Text_PSDSY, &fields.Text_PSDSY},
  };
  for (const auto& [box, text] : boxes) set_box(box, *text);
  set_face_colour(Text_dqts, face_colour(fields.dqts_colour));
  set_face_colour(Text_yym, face_colour(fields.yym_colour));
  // The PASS button turns red when the node has a pass child, and otherwise returns to the default
  // face.
  set_face_colour(Command_pass, face_colour(fields.pass_child ? std::optional<Rgb>(kDisplayRed) : std::nullopt));
  Check_jxgsm->setChecked(state.Check_jxgsm);
  for (auto [combo, position] : {std::pair{Combo_JJD, state.Combo_JJD}, std::pair{Combo_dsfq, state.Combo_dsfq},
                                 std::pair{Combo_dsts, state.Combo_dsts}}) {
    // Blocks the combo's signals while its index is set from state.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(position);
  }
  set_face_colour(Combo_dsfq, to_qcolor(joseki_period_list_colour(state)));
  // The assessment list takes the board view's white stone colour.
  set_face_colour(Combo_dsts, to_qcolor(board_view_state().white_stone_colour));
  for (auto [combo, text] : {std::pair{Combo_MBZXBJYQ_X, &state.Combo_MBZXBJYQ_X},
                             std::pair{Combo_MBZXBJYQ_Y, &state.Combo_MBZXBJYQ_Y}}) {
    const QSignalBlocker block(combo);
    // setCurrentText on an editable combo sets its edit text, so a typed boundary value not in the
    // list is shown as it is.
    combo->setCurrentText(QString::fromStdString(*text));
  }
}

}  // namespace orv
