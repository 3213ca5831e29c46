#pragma once
// The drawing surface as a window: a widget that keeps the picture drawn on it (until it
// is cleared) and paints it scaled from twips to pixels, 1440 twips to the inch at the
// screen's logical dpi (15 twips per pixel at 96 dpi). A mouse press is reported in twips.
//
// Every board window draws on one of these (or is one): pass it to draw_board and the
// other operations of board/board_view.h, and connect mouse_down to the window's click
// handler.

#include <QWidget>

#include "board/drawing_surface.h"

class QPainter;

namespace orv {

class DrawingSurfaceWidget : public QWidget, public DrawingSurface {
  Q_OBJECT

 public:
  explicit DrawingSurfaceWidget(QWidget* parent = nullptr);

  double twips_per_pixel() const;
  double to_twips(double pixels) const { return pixels * twips_per_pixel(); }
  int to_pixels(double twips) const;

 signals:
  // Runs inside the handler guard: an exception thrown by a connected handler ends it with
  // a message box.
  void mouse_down(Qt::MouseButton button, double x_twips, double y_twips);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void picture_changed() override;
};

// A colour of the drawing surface as Qt's.
QColor to_qcolor(Rgb colour);

// Paints a recorded picture with `pixels_per_twip` and `font` for the texts (the widget's
// own painting; also for rendering a picture into an image).
void paint_picture(QPainter& painter, const DrawingSurface& picture, double pixels_per_twip,
                   const QFont& font);

}  // namespace orv
