#include "records/windows/form_edii_qipu.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

#include "board/windows/board_window.h"
#include "common/caption_table.h"
#include "common/handler_guard.h"
#include "common/windows/editor_window.h"

namespace orv {
namespace {

constexpr CaptionRow kCaptionRows[] = {
    {kRecordEditorClass, kRecordEditorClass, "翎川棋谱编辑orv格式", "翎川棋谱编辑orv格式"},
};
const CaptionRegistration kCaptions{kCaptionRows};

constexpr int kPanelWidth = 4815;
constexpr int kButtonHeight = 375;
// The save and add buttons' face, &H00C0C0FF&.
const char* const kPinkFace = "background-color: rgb(255, 192, 192);";
const char* const kInertSeparator = "----------------------";

QString u(const char* text) { return QString::fromUtf8(text); }

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QPointer<Form_EDII_QIPU>& open_form() {
  static QPointer<Form_EDII_QIPU> form;
  return form;
}

QComboBox* back_list(QWidget* parent, const char* name) {
  auto* combo = named(new QComboBox(parent), name);
  combo->setEditable(true);
  combo->setEditText(u("5"));
  return combo;
}

void set_text(QLineEdit* box, const std::string& text) {
  if (box->text().toStdString() != text) box->setText(QString::fromStdString(text));
}

void set_text(QTextEdit* box, const std::string& text) {
  if (comment_from_box(box->toPlainText()) != text) box->setPlainText(comment_to_box(text));
}

}  // namespace

Form_EDII_QIPU::Form_EDII_QIPU(std::function<void()> open_record_import, QWidget* parent)
    : DrawingSurfaceWidget(parent),
      RecordEditor(static_cast<DrawingSurface&>(*this), std::move(open_record_import)) {
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(kRecordEditorClass);
  setWindowTitle(u(kCaptionRows[0].chinese));
  build_panel();
  build_popup_menu();
  // The lesson catalogue frame covers the board while it is shown.
  Frame_dir = named(new QGroupBox(u("文件目录"), this), "Frame_dir");
  Frame_dir->hide();

  connect(this, &DrawingSurfaceWidget::mouse_down, this, [this](Qt::MouseButton pressed, double x, double y) {
    if (pressed == Qt::RightButton) {
      bool open_menu = false;
      run_handler([&] { open_menu = Form_RightMouseDown(x, y); });
      if (open_menu) popmenu_zf->popup(QCursor::pos());
      return;
    }
    run_handler([&] { Form_MouseDown(x, y); });
  });
  show_fields();
}

void Form_EDII_QIPU::build_panel() {
  Frame_debug = named(new QFrame(this), "Frame_debug");
  // A click on the panel is not a click on the board behind it.
  Frame_debug->setAttribute(Qt::WA_NoMousePropagation);
  QWidget* d = Frame_debug;
  Command_in_dsk = button(d, "Command_in_dsk", "载入棋谱", 120, 120, 1095, [this] { Command_in_dsk_Click(); });
  Command_del = button(d, "Command_del", "删除节点", 1200, 120, 975, {});
  Command_new_js = button(d, "Command_new_js", "新建文件", 2520, 120, 975, [this] { Command_new_js_Click(); });
  Command_copy = button(d, "Command_copy", "复制", 3480, 120, 615, [this] { Command_copy_Click(); });
  Command_paste = button(d, "Command_paste", "粘贴", 4080, 120, 615, [this] { Command_paste_Click(); });
  Command_save_dsk = button(d, "Command_save_dsk", "保存棋谱", 120, 480, 1095, [this] { Command_save_dsk_Click(); });
  Command_jiaru_dsk = button(d, "Command_jiaru_dsk", "加入节点", 1200, 480, 975, {});
  Command_auto = button(d, "Command_auto", "自动转换", 2520, 480, 975, [this] { Command_auto_Click(); });
  for (QPushButton* b : {Command_save_dsk, Command_jiaru_dsk}) b->setStyleSheet(kPinkFace);

  Frame_tm = named(new QGroupBox(u("题目"), d), "Frame_tm");
  place(Frame_tm, 120, 960, 4575, 735);
  Text_tm_box = named(new QLineEdit(u("1"), Frame_tm), "Text_tm");
  place(Text_tm_box, 120, 240, 375, 270);
  Command_next = button(Frame_tm, "Command_next", "下一", 600, 240, 615, {});
  Command_pre = button(Frame_tm, "Command_pre", "上一", 1200, 240, 615, {});
  Command_add = button(Frame_tm, "Command_add", "增加", 1800, 240, 615, {});
  Command_qianyi = button(Frame_tm, "Command_qianyi", "前移", 2400, 240, 615, {});
  Command_ins = button(Frame_tm, "Command_ins", "前插", 3120, 240, 615, {});
  Command_del_tm = button(Frame_tm, "Command_del_tm", "删除", 3720, 240, 615, {});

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
  Command_bzjs = button(Frame_set, "Command_bzjs", "摆子结束", 120, 240, 975, {});
  Command_zxss = button(Frame_set, "Command_zxss", "重显手数", 1200, 240, 975, {});
  Command_qxzf = button(Frame_set, "Command_qxzf", "取消字符", 2280, 240, 975, {});
  Command_bzqx = button(Frame_set, "Command_bzqx", "摆子取消", 120, 600, 975, {});
  Command_qxss = button(Frame_set, "Command_qxss", "取消手数", 1200, 600, 975, {});
  Command_bczf = button(Frame_set, "Command_bczf", "保存字符", 2280, 600, 975, {});

  Command_xiug = button(d, "Command_xiug", "修改节点", 120, 3840, 975, {});
  Command_new = button(d, "Command_new", "新局", 1080, 3840, 615, [this] { Command_new_Click(); });
  Command_huiqi = button(d, "Command_huiqi", "悔期", 1680, 3840, 615, [this] { Command_huiqi_Click(); });
  Command_pass = button(d, "Command_pass", "PASS", 2280, 3840, 735, [this] { Command_pass_Click(); });
  Command_dbz = button(d, "Command_dbz", "到摆子", 3000, 3840, 855, {});

  Text_sm_box = named(new QTextEdit(d), "Text_sm");
  place(Text_sm_box, 120, 4440, 4575, 2535);
  Text_EN_box = named(new QTextEdit(d), "Text_EN");
  place(Text_EN_box, 120, 7200, 4575, 2655);
  for (QTextEdit* box : {Text_sm_box, Text_EN_box}) {
    box->setAcceptRichText(false);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
  }
}

void Form_EDII_QIPU::build_popup_menu() {
  popmenu_zf = named(new QMenu(u("popmenu"), this), "popmenu_zf");
  QMenu* letters = named(popmenu_zf->addMenu(u("a")), "popmenu_zfa");
  letters->menuAction()->setObjectName("popmenu_zfa");
  QMenu* marks = named(popmenu_zf->addMenu(u("△")), "popmenu_zfts");
  marks->menuAction()->setObjectName("popmenu_zfts");
  const char* const mark_names[] = {"popmenu_zfts1", "popmenu_zfts2", "popmenu_zfts3", "popmenu_zfts4",
                                    "popmenu_zfts5", "popmenu_zfts6", "popmenu_zfts7"};
  const char* const mark_captions[] = {"△", "□", "◇", "☆", "⊙", "※", "◎"};
  for (int i = 0; i < 7; ++i) marks->addAction(u(mark_captions[i]))->setObjectName(mark_names[i]);
  popmenu_zf->addAction(u(kInertSeparator))->setObjectName("popmenu_empty1");
  popmenu_zf->addAction(u("Copy"))->setObjectName("popmenu_copy");
  popmenu_zf->addAction(u("Paste"))->setObjectName("popmenu_paste");
  popmenu_zf->addAction(u("copyall"))->setObjectName("popmenu_copyall");
  popmenu_zf->addAction(u(kInertSeparator))->setObjectName("menu_empty0");
  popmenu_zf->addAction(u("A=Right  B=Mistake"))->setObjectName("popmenu_Right");
  popmenu_zf->addAction(u("kill"))->setObjectName("menu_pop_kill");
  popmenu_zf->addAction(u("help"))->setObjectName("menu_pop_help");
  popmenu_zf->addAction(u("kill_help"))->setObjectName("menu_pop_kill_help");
  popmenu_zf->addAction(u("gukei (bad shape)"))->setObjectName("menU_badshape");
  popmenu_zf->addAction(u("Black has the advantage of white."))->setObjectName("menu_hyl");
  popmenu_zf->addAction(u("White has the advantage of Black."))->setObjectName("menu_byl");
}

// The 26 letter items are made when the window loads: item 0 stands in the layout, items
// 1..25 join it, and all take the captions "a".."z".
void Form_EDII_QIPU::add_letter_items() {
  QMenu* letters = popmenu_zf->findChild<QMenu*>("popmenu_zfa");
  for (int i = 0; i < 26; ++i) {
    const QString name = QString("popmenu_zfaa(%1)").arg(i);
    letters->addAction(QString(QChar('a' + i)))->setObjectName(name);
  }
}

QPushButton* Form_EDII_QIPU::button(QWidget* parent, const char* name, const char* caption, int left, int top,
                                    int width, std::function<void()> handler) {
  auto* b = named(new QPushButton(u(caption), parent), name);
  place(b, left, top, width, kButtonHeight);
  if (handler) connect(b, &QPushButton::clicked, this, [this, handler] { run_handler(handler); });
  return b;
}

void Form_EDII_QIPU::place(QWidget* control, int left, int top, int width, int height) const {
  control->setGeometry(to_pixels(left), to_pixels(top), to_pixels(width), to_pixels(height));
}

void Form_EDII_QIPU::run_handler(const std::function<void()>& handler) {
  read_controls();
  run_guarded(handler);
  show_fields();
}

Form_EDII_QIPU* Form_EDII_QIPU::show_form(QWidget* main_window, std::function<void()> open_record_import) {
  QPointer<Form_EDII_QIPU>& form = open_form();
  if (!form) form = new Form_EDII_QIPU(std::move(open_record_import), main_window);
  form->show();
  form->raise();
  form->activateWindow();
  return form;
}

Form_EDII_QIPU* Form_EDII_QIPU::loaded() { return open_form(); }

void Form_EDII_QIPU::load() {
  if (loaded_) return;
  loaded_ = true;
  run_guarded([this] {
    fill_screen(*this);
    use_board_font_and_place_panel(*this, *Frame_debug, kPanelWidth);
    // The bold board font is for the texts printed on the board; the controls keep theirs.
    Frame_debug->setFont(QApplication::font());
    place(Frame_dir, 0, 0, 10095, 10215);
    for (QComboBox* list : {Combo_back_dao_box, Combo_back_qian_box}) {
      for (int i = 1; i <= 40; ++i) list->addItem(QString::number(i));
      list->setEditText(u("5"));
    }
    add_letter_items();
    for (QTextEdit* box : {Text_sm_box, Text_EN_box}) {
      QFont font = box->font();
      font.setPointSize(10);
      box->setFont(font);
    }
    Form_Load();
  });
  show_fields();
}

void Form_EDII_QIPU::showEvent(QShowEvent* event) {
  load();
  DrawingSurfaceWidget::showEvent(event);
}

void Form_EDII_QIPU::closeEvent(QCloseEvent* event) {
  close_if(event, [this] { return Form_QueryUnload(); });
}

void Form_EDII_QIPU::fields_changed() {
  if (!showing_) show_fields();
}

void Form_EDII_QIPU::read_controls() {
  Text_sm = comment_from_box(Text_sm_box->toPlainText());
  Text_EN = comment_from_box(Text_EN_box->toPlainText());
  Combo_back_dao = Combo_back_dao_box->currentText().toStdString();
  Combo_back_qian = Combo_back_qian_box->currentText().toStdString();
}

void Form_EDII_QIPU::show_fields() {
  showing_ = true;
  set_text(Text_sm_box, Text_sm);
  set_text(Text_EN_box, Text_EN);
  set_text(Text_tm_box, Text_tm);
  set_text(Text_dqss_box, Text_dqss);
  showing_ = false;
}

}  // namespace orv
