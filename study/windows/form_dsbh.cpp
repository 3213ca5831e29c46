/*
 * Builds and runs the symmetry viewer window: a drawing surface for the board on the left and a
 * settings panel on the right, holding the colour-exchange box, eight symmetry options and a
 * button that turns the viewer off. Each control's signal goes to a member handler, and each
 * handler passes the call on to the free function of the same name in the viewer model, inside
 * run_guarded. The constructor lays out the controls, then Form_Load sizes the window to the
 * screen and binds the model to the board surface. The destructor unbinds the model only if that
 * binding is still to this window's surface.
 */
#include "study/windows/form_dsbh.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "board/board_view.h"
#include "board/windows/drawing_surface_widget.h"
#include "common/caption_table.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/windows/fixed_window.h"
#include "common/windows/window_captions.h"
#include "study/symmetry_viewer.h"

namespace orv {
namespace {

// Captions by control name, Chinese then English; show_encn picks the column for the interface
// language.
constexpr CaptionRow kCaptionRows[] = {
    {"Form_dsbh", "Form_dsbh", "Orvendel_GO 定式4角8变16化", "4-8-16 of corner variable(Orvendel_GO)"},
    {"Form_dsbh", "Frame_dsbh", "定式变化", "corner variable"},
    {"Form_dsbh", "Check_hbb", "黑白变", "Black White"},
    {"Form_dsbh", "Command_SHOW_ME", "不再显示", "Not Show"},
};
const CaptionRegistration kCaptions{kCaptionRows};

// The form as designed, in twips.
constexpr int kFormWidth = 15240;
// Only the fallback geometry uses these; at 15 twips per pixel they give 1016 × 734 pixels.
constexpr int kFormHeight = 11010;
// Rows of the symmetry options: the first row is 360 twips down, each further row 360 twips lower.
constexpr int kOptionRowTop = 360;
constexpr int kOptionRowStep = 360;

// One viewer at a time: the QPointer goes null by itself once the closed window is deleted.
QPointer<Form_dsbh>& loaded_form() {
  static QPointer<Form_dsbh> form;
  return form;
}

}  // namespace

Form_dsbh::Form_dsbh(QWidget* main_window) : QWidget(main_window, Qt::Window) {
  setObjectName("Form_dsbh");
  // Closing deletes the window, so the destructor runs and the viewer model is unbound.
  setAttribute(Qt::WA_DeleteOnClose);

  board_ = new DrawingSurfaceWidget(this);
  board_->setObjectName("board_surface");
  connect(board_, &DrawingSurfaceWidget::mouse_down, this,
          [](Qt::MouseButton, double x, double y) { viewer_mouse_down(x, y); });

  Frame_set_ = new QFrame(this);
  Frame_set_->setObjectName("Frame_set");
  Frame_set_->setFrameShape(QFrame::StyledPanel);
  Frame_dsbh_ = new QGroupBox(Frame_set_);
  place_in_twips(Frame_dsbh_, "Frame_dsbh", 120, 240, 3975, 1935);
  Check_hbb_ = new QCheckBox(Frame_dsbh_);
  place_in_twips(Check_hbb_, "Check_hbb", 2400, 360, 1335, 375);
  // setChecked does not emit clicked, so the ticked start does not call the model's handler.
  Check_hbb_->setChecked(true);
  connect(Check_hbb_, &QCheckBox::clicked, this, [this] { Check_hbb_Click(); });
  Command_SHOW_ME_ = new QPushButton(Frame_dsbh_);
  place_in_twips(Command_SHOW_ME_, "Command_SHOW_ME", 2400, 1200, 1335, 495);
  connect(Command_SHOW_ME_, &QPushButton::clicked, this, [this] { Command_SHOW_ME_Click(); });

  Option1_ = new QButtonGroup(this);
  // Button id k is symmetry k + 1, captioned "1-(k+1)". The first four go in a left column and the
  // rest in a right one: k = 5 gives x = 1320 and y = 360 + 1 × 360 = 720.
  for (int k = 0; k < 8; ++k) {
    auto* option = new QRadioButton(QString("1-%1").arg(k + 1), Frame_dsbh_);
    const QByteArray name = QString("Option1(%1)").arg(k).toUtf8();
    place_in_twips(option, name.constData(), k < 4 ? 240 : 1320,
                   kOptionRowTop + (k % 4) * kOptionRowStep, 975, 375);
    Option1_->addButton(option, k);
  }
  connect(Option1_, &QButtonGroup::idClicked, this, [this](int index) { Option1_Click(index); });

  Form_Load(main_window);
}

Form_dsbh::~Form_dsbh() {
  // The destructor unbinds the model only when the model is still drawing on this window's board,
  // so a binding to any other surface is left alone.
  if (symmetry_viewer_state().surface == board_) unload_symmetry_viewer();
}

Form_dsbh* Form_dsbh::show_form(QWidget* main_window) {
  return show_loaded_form(loaded_form(), main_window);
}

Form_dsbh* Form_dsbh::loaded() { return loaded_form().data(); }

void Form_dsbh::Form_Load(QWidget* main_window) {
  run_guarded([&] {
    take_icon_of(this, main_window);
    // The whole screen; the panel right of the board, as high as the board.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the form falls back to its designed size converted to pixels.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, kFormWidth / 15, kFormHeight / 15);
    setGeometry(area);
    const BoardViewState& view = board_view_state();
    // The board's square is the cell size plus the board size in twips; the panel begins 100 twips
    // to the right of it and leaves a 200-twip margin at the right edge. For example, with
    // board_edge = 9000 and a screen 28800 twips wide, the panel starts at 9100 and is 28800 −
    // 9100 − 200 = 19500 twips wide.
    const std::int32_t board_edge = view.board_cell_twips + view.board_size_twips;
    const std::int32_t width_twips = static_cast<std::int32_t>(board_->to_twips(area.width()));
    const std::int32_t frame_left = board_edge + 100;
    board_->setGeometry(0, 0, board_->to_pixels(board_edge), board_->to_pixels(board_edge));
    Frame_set_->setGeometry(board_->to_pixels(frame_left), 0,
                            board_->to_pixels(width_twips - frame_left - 200),
                            board_->to_pixels(board_edge));
    show_encn();
    // The model is bound only once the board has its final geometry.
    load_symmetry_viewer(*board_);
    // Checking after the model is loaded marks the default symmetry without a click: setChecked
    // does not emit idClicked.
    Option1_->button(kDefaultViewerSymmetry - 1)->setChecked(true);
  });
}

void Form_dsbh::show_encn() { apply_captions(this, interface_language()); }

void Form_dsbh::Check_hbb_Click() { run_guarded([] { orv::Check_hbb_Click(); }); }

void Form_dsbh::Option1_Click(int index) { run_guarded([index] { orv::Option1_Click(index); }); }

void Form_dsbh::Command_SHOW_ME_Click() {
  run_guarded([] { orv::Command_SHOW_ME_Click(); });
  // Closes after the guarded call, even when that call fails; closing deletes the window.
  close();
}

}  // namespace orv
