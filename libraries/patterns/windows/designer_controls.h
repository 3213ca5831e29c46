#pragma once
// The controls of the pattern designer windows, made and placed in twips on the window's
// scale: frames, buttons whose clicks run inside the handler guard, option buttons that
// report when they are chosen, and the designers' common window steps.

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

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

// The designer window's frame: own window, deleted on closing, titled.
void make_designer_window(DrawingSurfaceWidget& window, const char* name, const char* caption);
// Closing asks while the library holds unsaved changes; No keeps the window.
void close_designer(PatternDesignerFrame& designer, QCloseEvent* event);

}  // namespace orv
