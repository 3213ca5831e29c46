/*
 * Builds the board window on its drawing surface. The constructor creates the panel Frame_debug
 * with a row of buttons and the record group box. add_button connects each button to a model
 * handler that runs inside the handler guard. Mouse presses arrive already in twips and go to
 * Form_MouseDown. The load waits for the first showEvent or an explicit load() and runs once:
 * Form_Load fills the screen, sets the bold board font, places the panel beside the board and asks
 * the model to set up the board, keyed by the window's object name.
 */
#include "board/windows/board_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "board/board_view.h"
#include "common/handler_guard.h"

namespace orv {
namespace {

// The framework's buttons, in twips inside the panel: one row at the top.
constexpr int kButtonTop = 240;
// The button lefts passed to add_button step by 600 twips (120, 720, 1320, and so on).
constexpr int kButtonWidth = 615;
constexpr int kButtonHeight = 375;
// The record frame at the panel's foot.
constexpr int kRecordFrameLeft = 120;
// With its height, the record frame reaches 9855 twips down the panel.
constexpr int kRecordFrameTop = 9120;
constexpr int kRecordFrameWidth = 4575;
constexpr int kRecordFrameHeight = 735;

}  // namespace

void fill_screen(QWidget& window) {
  window.setWindowIcon(QApplication::windowIcon());
  // primaryScreen can be null when no screen is attached; the geometry is then left as it was.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.setGeometry(QRect(QPoint(0, 0), screen->size()));
}

void use_board_font_and_place_panel(DrawingSurfaceWidget& window, QWidget& panel, int panel_width) {
  QFont bold = window.font();
  // The font goes on the window, so the panel and its buttons take it by Qt's font propagation
  // unless they set their own.
  bold.setPointSize(11);
  bold.setBold(true);
  window.setFont(bold);
  const BoardViewState& geometry = board_view_state();
  // Example: cell 400 and size 8000 twips give board_edge 8400; at 96 dpi the panel starts at 8500
  // / 15 = 566.7, rounded to 567 pixels, and is 560 pixels high.
  const int board_edge = geometry.board_cell_twips + geometry.board_size_twips;
  panel.setGeometry(window.to_pixels(board_edge + 100), 0, window.to_pixels(panel_width),
                    window.to_pixels(board_edge));
}

void set_board_size_from_height(const DrawingSurfaceWidget& window) {
  // Example: a window 1000 pixels high at 96 dpi is 15000 twips, so the board size becomes 13000
  // twips.
  board_view_state().board_size_twips = static_cast<std::int16_t>(std::lrint(window.to_twips(window.height()) - 2000));
}

BoardWindow::BoardWindow(const char* name, const char* caption, QWidget* parent)
    : DrawingSurfaceWidget(parent), BoardWindowModel(static_cast<DrawingSurface&>(*this)) {
  setWindowFlag(Qt::Window);
  // Closing deletes the window, so the window and its control pointers are gone once it has
  // closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(name);
  setWindowTitle(QString::fromUtf8(caption));

  Frame_debug = new QFrame(this);
  Frame_debug->setObjectName("Frame_debug");
  // A click on the panel is not a click on the board behind it.
  Frame_debug->setAttribute(Qt::WA_NoMousePropagation);
  // The first row leaves the slot at 1920 free between PASS and the fourth button.
  Command_new = add_button(Frame_debug, "Command_new", "新局", 120, &BoardWindowModel::Command_new_Click);
  Command_huiqi = add_button(Frame_debug, "Command_huiqi", "悔期", 720, &BoardWindowModel::Command_huiqi_Click);
  Command_pass = add_button(Frame_debug, "Command_pass", "PASS", 1320, &BoardWindowModel::Command_pass_Click);
  Command_jicheng =
      add_button(Frame_debug, "Command_jicheng", "继承", 2640, &BoardWindowModel::Command_jicheng_Click);
  Command_copy = add_button(Frame_debug, "Command_copy", "复制", 3240, &BoardWindowModel::Command_copy_Click);
  Command_paste = add_button(Frame_debug, "Command_paste", "粘贴", 3840, &BoardWindowModel::Command_paste_Click);
  Frame_dapu = new QGroupBox(QString::fromUtf8("打谱"), Frame_debug);
  Frame_dapu->setObjectName("Frame_dapu");
  place(Frame_dapu, kRecordFrameLeft, kRecordFrameTop, kRecordFrameWidth, kRecordFrameHeight);
  // These lefts are inside the group box, with the same top as the panel's row.
  Command_dapu_in = add_button(Frame_dapu, "Command_dapu_in", "载入", 120, &BoardWindowModel::Command_dapu_in_Click);
  Command_dapu_save =
      add_button(Frame_dapu, "Command_dapu_save", "保存", 720, &BoardWindowModel::Command_dapu_save_Click);
  command_dapu_first =
      add_button(Frame_dapu, "command_dapu_first", "第一", 1320, &BoardWindowModel::command_dapu_first_Click);
  command_dapu_last =
      add_button(Frame_dapu, "command_dapu_last", "最后", 1920, &BoardWindowModel::command_dapu_last_Click);
  Command_dapu_pri = add_button(Frame_dapu, "Command_dapu_pri", "上一", 2520, &BoardWindowModel::Command_dapu_pri_Click);
  Command_dapu_next =
      add_button(Frame_dapu, "Command_dapu_next", "下一", 3120, &BoardWindowModel::Command_dapu_next_Click);
  Command_fupan = add_button(Frame_dapu, "Command_fupan", "复盘", 3720, &BoardWindowModel::Command_fupan_Click);

  // The pressed button is dropped, so any mouse button reaches Form_MouseDown; the press already
  // runs inside the guard from mousePressEvent.
  connect(this, &DrawingSurfaceWidget::mouse_down, this,
          [this](Qt::MouseButton, double x, double y) { Form_MouseDown(x, y); });
}

QPushButton* BoardWindow::add_button(QWidget* parent, const char* name, const char* caption, int left,
                                     void (BoardWindowModel::*handler)()) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  place(button, left, kButtonTop, kButtonWidth, kButtonHeight);
  // The member pointer is called on this window as its model; an exception it throws is caught by
  // run_guarded instead of leaving the click slot.
  connect(button, &QPushButton::clicked, this, [this, handler] { run_guarded([this, handler] { (this->*handler)(); }); });
  return button;
}

void BoardWindow::load() {
  // loaded_ is set before Form_Load runs, so a load that throws is not tried again and a show
  // during the load does not start a second one.
  if (loaded_) return;
  loaded_ = true;
  run_guarded([this] { Form_Load(); });
}

void BoardWindow::place(QWidget* control, int left, int top, int width, int height) const {
  // Each value is converted on its own, so 615 twips at 96 dpi become 41 pixels whatever the left
  // edge.
  control->setGeometry(to_pixels(left), to_pixels(top), to_pixels(width), to_pixels(height));
}

void BoardWindow::Form_Load() {
  fill_screen(*this);
  use_board_font_and_place_panel(*this, *Frame_debug, kPanelWidth);
  // objectName is the layout name given to the constructor.
  set_up_board(objectName().toStdString());
}

void BoardWindow::showEvent(QShowEvent* event) {
  // The load runs before the base handles the event, so the window's geometry and board are set up
  // when it first appears.
  load();
  DrawingSurfaceWidget::showEvent(event);
}

}  // namespace orv
