/*
 * Shows a DrawingSurface on screen. The base keeps the drawing operations, and picture_changed
 * only schedules a repaint. paintEvent replays every operation through paint_picture at the
 * pixels-per-twip scale of the screen's logical dpi. Mouse presses go the other way, from pixels
 * to twips, and are emitted as mouse_down inside the handler guard.
 */
#include "board/windows/drawing_surface_widget.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "common/handler_guard.h"

namespace orv {
QColor to_qcolor(Rgb colour) { return QColor(rgb_red(colour), rgb_green(colour), rgb_blue(colour)); }

namespace {

// Grid positions go to whole pixels and are drawn through the pixel's centre, so 1-pixel
// lines stay sharp and stones sit exactly on them.
double pixel_centre(std::int32_t twips, double scale) { return std::round(twips * scale) + 0.5; }

}  // namespace

DrawingSurfaceWidget::DrawingSurfaceWidget(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
}

double DrawingSurfaceWidget::twips_per_pixel() const {
  const int dpi = logicalDpiX();
  // At 96 dpi this is 15 twips per pixel and at 120 dpi it is 12; a dpi of zero or less falls back
  // to 15.
  return dpi > 0 ? 1440.0 / dpi : 15.0;
}

int DrawingSurfaceWidget::to_pixels(double twips) const {
  // Halves round away from zero: 100 twips at 15 per pixel are 6.67, so 7 pixels.
  return static_cast<int>(std::lround(twips / twips_per_pixel()));
}

// update() queues one repaint however many operations are added before it runs.
void DrawingSurfaceWidget::picture_changed() { update(); }

void DrawingSurfaceWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint_picture(painter, *this, 1.0 / twips_per_pixel(), font());
}

void DrawingSurfaceWidget::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const Qt::MouseButton button = event->button();
  const double x = to_twips(at.x());
  const double y = to_twips(at.y());
  // The lambda runs at once, so its references to the locals stay valid.
  run_guarded([&] { emit mouse_down(button, x, y); });
}

void paint_picture(QPainter& painter, const DrawingSurface& picture, double pixels_per_twip,
                   const QFont& font) {
  const double s = pixels_per_twip;
  painter.save();
  painter.setFont(font);
  // Metrics on the painter's device give the ascent in that device's pixels.
  const QFontMetricsF metrics(font, painter.device());
  for (const DrawOp& op : picture.operations()) {
    switch (op.kind) {
      case DrawOp::Kind::box: {
        // Boxes use rounded corner points without antialiasing; normalized() allows x2 or y2 to
        // lie before x1 or y1.
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QPoint a(static_cast<int>(std::lround(op.x1 * s)), static_cast<int>(std::lround(op.y1 * s)));
        const QPoint b(static_cast<int>(std::lround(op.x2 * s)), static_cast<int>(std::lround(op.y2 * s)));
        painter.fillRect(QRect(a, b).normalized(), to_qcolor(op.colour));
        break;
      }
      case DrawOp::Kind::line:
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The square cap stretches the 1-pixel line half a pixel past each end.
        painter.setPen(QPen(to_qcolor(op.colour), 1.0, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(QPointF(pixel_centre(op.x1, s), pixel_centre(op.y1, s)),
                         QPointF(pixel_centre(op.x2, s), pixel_centre(op.y2, s)));
        break;
      case DrawOp::Kind::circle:
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(to_qcolor(op.colour), 1.0));
        painter.setBrush(op.filled ? QBrush(to_qcolor(op.fill)) : QBrush(Qt::NoBrush));
        // Only the centre is snapped to a pixel centre; the radius is scaled as it is.
        painter.drawEllipse(QPointF(pixel_centre(op.x1, s), pixel_centre(op.y1, s)), op.radius * s,
                            op.radius * s);
        break;
      case DrawOp::Kind::text:
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(to_qcolor(op.colour));
        // The operation gives the text's top, but drawText takes the baseline, so the font ascent
        // is added.
        painter.drawText(QPointF(std::round(op.x1 * s), std::round(op.y1 * s) + metrics.ascent()),
                         QString::fromUtf8(op.text.data(), static_cast<qsizetype>(op.text.size())));
        break;
    }
  }
  // Restoring leaves the caller's painter font, pen, brush and hints as they were.
  painter.restore();
}

}  // namespace orv
