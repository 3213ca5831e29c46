/*
 * Draws a stone as an antialiased disc filled with a radial gradient on a transparent square
 * pixmap. blend mixes two colours channel by channel.
 */
#include "app/windows/stone_pictures.h"

#include <QPainter>
#include <QRadialGradient>

namespace orv {
namespace {

// Linear mix per channel: t 0 gives a and t 1 gives b. For example, t 0.4 towards black keeps 60%
// of each channel.
QColor blend(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

QPixmap stone_picture(Rgb colour, bool black, int size_pixels) {
  QPixmap picture(size_pixels, size_pixels);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor base(rgb_red(colour), rgb_green(colour), rgb_blue(colour));
  // A one-pixel inset keeps the one-pixel outline inside the picture. For example, size 32 gives a
  // 30×30 disc at (1,1).
  const QRectF disc(1.0, 1.0, size_pixels - 2.0, size_pixels - 2.0);
  // A light from the upper left: a highlight towards it, the base colour at the rim.
  QRadialGradient shade(disc.center(), disc.width() / 2.0,
                        disc.center() - QPointF(disc.width() / 5.0, disc.height() / 5.0));
  // Black stones get a weaker highlight (45% towards white) than white ones (80%). A white stone
  // darkens slightly at its rim, while a black one ends at its base colour.
  shade.setColorAt(0.0, blend(base, Qt::white, black ? 0.45 : 0.8));
  shade.setColorAt(1.0, black ? base : blend(base, Qt::black, 0.12));
  painter.setBrush(shade);
  painter.setPen(QPen(blend(base, Qt::black, 0.4), 1.0));
  painter.drawEllipse(disc);
  return picture;
}

}  // namespace orv
