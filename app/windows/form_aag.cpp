/*
 * Builds the spare board window: a frame with two buttons over a board surface. The board's
 * mouse-down and the two button clicks are forwarded to the BoardWindowModel handlers. The
 * constructor wires these signals before it runs Form_Load inside the handler guard. Form_Load
 * sizes the window and panel and lays out the buttons, then takes a fresh board slot and starts a
 * game; only after all that does it mark the board clipboard as loaded.
 */
#include "app/windows/form_aag.h"

#include "board/windows/board_window.h"
#include "board/board_clipboard.h"
#include "board/slots.h"
#include "common/handler_guard.h"

namespace orv {
namespace {

// Sizes of the button frame, in twips.
constexpr int kFrameWidth = 2700;
// The second button starts one width plus one gap to the right of the first: 120 + 1200 + 120 =
// 1440 twips, converted to pixels in lay_out_controls.
constexpr int kButtonLeft = 120;
constexpr int kButtonTop = 240;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 495;
constexpr int kButtonGap = 120;

}  // namespace

Form_AAG::Form_AAG(QWidget* parent)
    : DrawingSurfaceWidget(parent), BoardWindowModel(static_cast<DrawingSurface&>(*this)) {
  setObjectName("Form_AAG");
  setWindowTitle(QString::fromUtf8("翎川"));

  Frame_debug = new QFrame(this);
  Frame_debug->setObjectName("Frame_debug");
  // A click on the frame is not a click on the board behind it.
  Frame_debug->setAttribute(Qt::WA_NoMousePropagation);
  Command_new = new QPushButton(QString::fromUtf8("新局"), Frame_debug);
  Command_new->setObjectName("Command_new");
  Command_huiqi = new QPushButton(QString::fromUtf8("悔期"), Frame_debug);
  Command_huiqi->setObjectName("Command_huiqi");

  connect(this, &DrawingSurfaceWidget::mouse_down, this,
          [this](Qt::MouseButton button, double x, double y) { Form_MouseDown(button, x, y); });
  connect(Command_new, &QPushButton::clicked, this, [this] { Command_new_Click(); });
  connect(Command_huiqi, &QPushButton::clicked, this, [this] { Command_huiqi_Click(); });

  run_guarded([this] { Form_Load(); });
}

void Form_AAG::Form_Load() {
  fill_screen(*this);
  use_board_font_and_place_panel(*this, *Frame_debug, kFrameWidth);
  lay_out_controls();

  use_slot(allocate_board_slot());
  // Not the trapped handler: without a slot the load stops here and the clipboard stays shut.
  new_game();
  board_clipboard().board_window_loaded = -1;
}

void Form_AAG::lay_out_controls() {
  Command_new->setGeometry(to_pixels(kButtonLeft), to_pixels(kButtonTop), to_pixels(kButtonWidth),
                           to_pixels(kButtonHeight));
  Command_huiqi->setGeometry(to_pixels(kButtonLeft + kButtonWidth + kButtonGap), to_pixels(kButtonTop),
                             to_pixels(kButtonWidth), to_pixels(kButtonHeight));
}

void Form_AAG::Form_MouseDown(Qt::MouseButton, double x_twips, double y_twips) {
  BoardWindowModel::Form_MouseDown(x_twips, y_twips);
}

}  // namespace orv
