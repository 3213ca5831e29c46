/*
 * Sizes and places fixed dialog windows and their controls in twips, turned into pixels through
 * each widget's logical dpi. It also connects click handlers that run inside the handler guard,
 * and sets face colours through the palette. It wraps a panel that does not fit into a scroll
 * area: scroll_when_cut builds the area only on a call that finds none, and on later calls finds
 * it again through the viewport's parent and only resizes the panel.
 */
#include "common/windows/fixed_window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "common/handler_guard.h"

namespace orv {
namespace {

// Falls back to 96 dpi when none is reported, so 1440 twips is 96 pixels and 15 twips is 1 pixel.
int pixels(const QWidget* widget, int twips) {
  const int dpi = widget->logicalDpiX() > 0 ? widget->logicalDpiX() : 96;
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

}  // namespace

void make_fixed_window(QWidget* window, int width_twips, int height_twips) {
  const auto px = [window](int twips) { return pixels(window, twips); };
  const QSize wanted(px(width_twips), px(height_twips));
  // Keeps the window's existing flags, adds the title, close and minimise buttons, and strips
  // maximise.
  window->setWindowFlags((window->windowFlags() | Qt::Window | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) &
                         ~Qt::WindowMaximizeButtonHint);
  // The twips size is a floor: expandedTo keeps the larger of it and the layout's size hint in
  // each direction.
  window->setFixedSize(wanted.expandedTo(window->sizeHint()));
}

void place_in_twips(QWidget* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(pixels(control, left), pixels(control, top), pixels(control, width),
                       pixels(control, height));
}

void take_icon_of(QWidget* window, const QWidget* main_window) {
  if (main_window && !main_window->windowIcon().isNull()) window->setWindowIcon(main_window->windowIcon());
}

void bring_to_front(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

void on_click(QAbstractButton* button, std::function<void()> handler) {
  // The button is the connection's context object, so the connection ends when the button is
  // destroyed.
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [handler = std::move(handler)] { run_guarded(handler); });
}

void set_face_colour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  // A line edit paints its face from the Base role; other controls paint theirs from Button.
  palette.setColor(qobject_cast<QLineEdit*>(control) ? QPalette::Base : QPalette::Button, colour);
  control->setPalette(palette);
}

void set_face_colour(QWidget* control, const std::optional<QColor>& colour) {
  if (colour)
    set_face_colour(control, *colour);
  else
    control->setPalette(QPalette());
}

namespace {

// How far down the panel's shown controls reach, in pixels.
int controls_bottom(const QWidget& panel) {
  int bottom = 0;
  for (const QWidget* control : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!control->isHidden()) bottom = std::max(bottom, control->geometry().bottom() + 1);
  return bottom;
}

QScrollArea* scroll_area_around(const QWidget& panel) {
  const QWidget* viewport = panel.parentWidget();
  // A panel inside a scroll area has the viewport as its parent and the area as the viewport's
  // parent.
  return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

}  // namespace

QScrollArea* scroll_when_cut(QWidget& panel) {
  QScrollArea* area = scroll_area_around(panel);
  const int needed = controls_bottom(panel);
  if (area == nullptr) {
    QWidget* window = panel.parentWidget();
    if (window == nullptr) return nullptr;
    const QRect place = panel.geometry();
    const bool too_low = needed > place.height();
    // The panel fits both down and across (its right edge lies inside the window), so no area is
    // made and null returns.
    if (!too_low && place.right() < window->width()) return nullptr;
    area = new QScrollArea(window);
    area->setObjectName(panel.objectName() + "_scroll");
    area->setFrameShape(QFrame::NoFrame);
    // Mouse events the area does not use stay in it instead of reaching the window.
    area->setAttribute(Qt::WA_NoMousePropagation);
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    // Adds a bar's width only when a vertical bar will be needed, never past the window's right
    // edge: left 0, width 300, window 310, bar 17 gives 310.
    const int width = std::min(place.width() + (too_low ? bar : 0), window->width() - place.left());
    area->setGeometry(place.left(), place.top(), std::max(width, bar), place.height());
    // setWidget puts the panel into the area's viewport, which is how scroll_area_around finds the
    // area on later calls.
    area->setWidget(&panel);
    area->show();
  }
  // Under a horizontal scroll bar the panel is that much lower, so that only a panel
  // taller than the room scrolls down as well.
  const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
  // Area 200 high, bar 17, panel wider than the area: the room is 183.
  const int room = area->height() - (panel.width() > area->width() ? bar : 0);
  // The panel never gets smaller than the room, so a short panel fills the visible height and only
  // a taller one scrolls.
  panel.resize(panel.width(), std::max(needed, room));
  return area;
}

}  // namespace orv
