/*
 * Window helpers: a fixed size given in twips, the main window's icon, and bringing a window
 * forward.
 */
#include "app/windows/fixed_window.h"

#include <QWidget>
#include <cmath>

namespace orv {

void make_fixed_window(QWidget* window, int width_twips, int height_twips) {
  // Twips are 1/1440 inch, so at 96 dpi a width of 1440 twips becomes 96 pixels. A window
  // reporting no logical dpi is taken at 96.
  const int dpi = window->logicalDpiX() > 0 ? window->logicalDpiX() : 96;
  const auto px = [dpi](int twips) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); };
  const QSize wanted(px(width_twips), px(height_twips));
  // Keeps the title, close and minimise buttons but drops maximise, since the size cannot change.
  window->setWindowFlags((window->windowFlags() | Qt::Window | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) &
                         ~Qt::WindowMaximizeButtonHint);
  // The fixed size never goes below the widget's size hint, so its contents get at least the room
  // they ask for.
  window->setFixedSize(wanted.expandedTo(window->sizeHint()));
}

void take_icon_of(QWidget* window, const QWidget* main_window) {
  if (main_window && !main_window->windowIcon().isNull()) window->setWindowIcon(main_window->windowIcon());
}

void bring_to_front(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace orv
