#include "common/windows/fixed_window.h"

#include <QAbstractButton>
#include <QWidget>
#include <cmath>

#include "common/handler_guard.h"

namespace orv {
namespace {

int pixels(const QWidget* widget, int twips) {
  const int dpi = widget->logicalDpiX() > 0 ? widget->logicalDpiX() : 96;
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

}  // namespace

void make_fixed_window(QWidget* window, int width_twips, int height_twips) {
  const auto px = [window](int twips) { return pixels(window, twips); };
  const QSize wanted(px(width_twips), px(height_twips));
  window->setWindowFlags((window->windowFlags() | Qt::Window | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) &
                         ~Qt::WindowMaximizeButtonHint);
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
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [handler = std::move(handler)] { run_guarded(handler); });
}

void set_face_colour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Button, colour);
  control->setPalette(palette);
}

}  // namespace orv
