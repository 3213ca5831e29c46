/*
 * Builds the pattern designers' controls from rectangles in twips, each turned into pixels through
 * the window's to_pixels so placement follows the window's scale. Buttons run their click through
 * run_guarded, and option buttons call their callback only when they become checked. The library
 * button grid is laid out by button_grid_cell, which both add_button_grid and
 * button_grid_frame_height use, so a frame sized by the one fits the buttons placed by the other.
 * The window helpers make a designer its own window and leave the decision to close to the
 * designer's QueryUnload.
 */
#include "libraries/patterns/windows/designer_controls.h"

#include "board/windows/board_window.h"
#include "common/handler_guard.h"
#include "common/windows/editor_window.h"
#include "libraries/patterns/pattern_designer_frame.h"

namespace orv {
namespace {

constexpr int kControlHeight = 375;
constexpr int kGridColumns = 3;
// The column step is 30 twips more than the cell width, which leaves that gap between neighbouring
// buttons.
constexpr int kGridColumnStep = 1440;
constexpr int kGridCellWidth = 1410;
constexpr int kGridRowStep = 400;
constexpr int kGridBottomMargin = 60;

}  // namespace

void place_control(const DrawingSurfaceWidget& window, QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(window.to_pixels(left), window.to_pixels(top), window.to_pixels(width), window.to_pixels(height));
}

QGroupBox* add_frame(const DrawingSurfaceWidget& window, QWidget* parent, const char* name, const char* caption,
                     int left, int top, int width, int height) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
  box->setObjectName(name);
  place_control(window, box, left, top, width, height);
  return box;
}

QPushButton* add_button(DrawingSurfaceWidget& window, QWidget* parent, const char* name, const char* caption,
                        int left, int top, int width, const std::function<void()>& click) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  place_control(window, b, left, top, width, kControlHeight);
  // The click function is captured by copy, so the caller's function object need not outlive the
  // button.
  QObject::connect(b, &QPushButton::clicked, &window, [click] { run_guarded(click); });
  return b;
}

// Cells fill row by row, three to a row: index 4 with top 240 is column 1, row 1, so left 120 +
// 1440 = 1560 and top 240 + 400 = 640, 1410 by 375.
QRect button_grid_cell(int index, int top) {
  return QRect(120 + (index % kGridColumns) * kGridColumnStep, top + (index / kGridColumns) * kGridRowStep,
               kGridCellWidth, kControlHeight);
}

int button_grid_frame_height(int cells, int top) {
  // Measured from the last cell, so `cells` must be at least 1: 16 cells from top 240 put the last
  // at row 5, top 2240, giving 2240 + 375 + 60 = 2675.
  return button_grid_cell(cells - 1, top).top() + kControlHeight + kGridBottomMargin;
}

std::vector<QPushButton*> add_button_grid(DrawingSurfaceWidget& window, QWidget* frame,
                                          std::span<const DesignerButton> buttons, int top) {
  std::vector<QPushButton*> made;
  for (const DesignerButton& b : buttons) {
    // The count made so far is the index, so the n-th button goes in cell n.
    const QRect cell = button_grid_cell(static_cast<int>(made.size()), top);
    made.push_back(add_button(window, frame, b.name, b.caption, cell.left(), cell.top(), cell.width(), b.click));
  }
  return made;
}

QRadioButton* add_option(DrawingSurfaceWidget& window, QWidget* parent, const char* name, const char* caption,
                         int left, int top, int width, const std::function<void()>& chosen) {
  auto* o = new QRadioButton(QString::fromUtf8(caption), parent);
  o->setObjectName(name);
  place_control(window, o, left, top, width, kControlHeight);
  // toggled fires on both checking and unchecking; only checking calls `chosen`, so moving to
  // another option in the group runs just the new option's callback.
  QObject::connect(o, &QRadioButton::toggled, &window, [chosen](bool on) {
    if (on) chosen();
  });
  return o;
}

void make_designer_window(DrawingSurfaceWidget& window, const char* name, const char* caption) {
  window.setWindowFlag(Qt::Window);
  window.setAttribute(Qt::WA_DeleteOnClose);
  window.setObjectName(name);
  window.setWindowTitle(QString::fromUtf8(caption));
}

void close_designer(PatternDesignerFrame& designer, QCloseEvent* event) {
  // The close goes ahead or not as the designer's QueryUnload answers.
  close_if(event, [&designer] { return designer.QueryUnload(); });
}

void fill_screen_beside_panel(DrawingSurfaceWidget& window, QWidget& panel) {
  // Order matters: the window must fill the screen before the board size is taken from its height,
  // and the board size must be set before the font and panel are placed beside it.
  fill_screen(window);
  set_board_size_from_height(window);
  use_board_font_and_place_panel(window, panel, BoardWindow::kPanelWidth);
}

}  // namespace orv
