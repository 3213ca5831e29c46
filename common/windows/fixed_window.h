#pragma once
// The program's fixed-size dialog windows (the settings windows, the record import window):
// a size given in twips (1440 to the inch at the screen's logical dpi), never smaller than
// the layout needs, and no maximise button; their controls placed in twips; and how such a
// window is shown.

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QScrollArea;

namespace orv {

// Gives a control its layout name.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

void make_fixed_window(QWidget* window, int width_twips, int height_twips);

// Names a control and places it at (left, top) with a size, all in twips of its window.
void place_in_twips(QWidget* control, const char* name, int left, int top, int width, int height);

// The main window's icon for a window it opens (nothing when it has none).
void take_icon_of(QWidget* window, const QWidget* main_window);

void bring_to_front(QWidget* window);

// Gives a button, a list or a text box a face of its own colour (a text box: its
// background). Through the palette, not a style sheet: a style sheet fixes the control's
// font when it is set, so a window font set later (the designers' bold font at load) would
// not reach it. Without a colour the control takes its parent's face again.
void set_face_colour(QWidget* control, const QColor& colour);
void set_face_colour(QWidget* control, const std::optional<QColor>& colour);

// A panel placed in its window whose shown controls reach below its foot, or which reaches
// past the window's right edge (a low or narrow screen), moves into a scroll area at its
// place and becomes as high as its controls need; the area is a scroll bar wider where
// there is room. Where the panel fits nothing changes. Called again after the panel's
// controls change (a frame shown or hidden), it fits the panel to them again. Returns the
// area (null while there is none).
QScrollArea* scroll_when_cut(QWidget& panel);

// Runs the handler on every click of the button, inside the handler guard.
void on_click(QAbstractButton* button, std::function<void()> handler);

// A window that is loaded at its first showing and kept until it is closed: shows the
// loaded one, or loads a new one (`Form(main_window)`) when there is none.
template <typename Form>
Form* show_loaded_form(QPointer<Form>& loaded, QWidget* main_window) {
  if (!loaded) loaded = new Form(main_window);
  bring_to_front(loaded);
  return loaded;
}

}  // namespace orv
