#pragma once
// The controls of the pattern designer windows, made and placed in twips on the window's
// scale: frames, buttons whose clicks run inside the handler guard, option buttons that
// report when they are chosen, and the designers' common window steps.

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <functional>
#include <span>
#include <vector>

#include "board/windows/drawing_surface_widget.h"

class QCloseEvent;

namespace orv {

class PatternDesignerFrame;

// Places a control at (left, top), width x height, all in twips inside its parent.
void place_control(const DrawingSurfaceWidget& window, QWidget* control, int left, int top, int width, int height);

QGroupBox* add_frame(const DrawingSurfaceWidget& window, QWidget* parent, const char* name, const char* caption,
                     int left, int top, int width, int height);
QPushButton* add_button(DrawingSurfaceWidget& window, QWidget* parent, const char* name, const char* caption,
                        int left, int top, int width, const std::function<void()>& click);
QRadioButton* add_option(DrawingSurfaceWidget& window, QWidget* parent, const char* name, const char* caption,
                         int left, int top, int width, const std::function<void()>& chosen);

// The library buttons of the pattern designers: three to a row from (120, top) inside their
// frame, each wide enough for a five-character caption in the window's bold font.
struct DesignerButton {
  const char* name;
  const char* caption;
  std::function<void()> click;
};
// The place of cell `index` (row by row) of that grid, in twips inside the frame.
QRect button_grid_cell(int index, int top);
// The frame's height for `cells` cells from `top`.
int button_grid_frame_height(int cells, int top);
// The buttons in order, in cells 0, 1, ...
std::vector<QPushButton*> add_button_grid(DrawingSurfaceWidget& window, QWidget* frame,
                                          std::span<const DesignerButton> buttons, int top);

// The designer window's frame: own window, deleted on closing, titled.
void make_designer_window(DrawingSurfaceWidget& window, const char* name, const char* caption);
// Closing asks while the library holds unsaved changes; No keeps the window.
void close_designer(PatternDesignerFrame& designer, QCloseEvent* event);
// The first steps of a designer's load: the window fills the screen, the shared board size
// follows the window's height (less 2000 twips; the grid keeps the main window's spacing),
// and the window takes the board font with the panel beside the board.
void fill_screen_beside_panel(DrawingSurfaceWidget& window, QWidget& panel);

}  // namespace orv
