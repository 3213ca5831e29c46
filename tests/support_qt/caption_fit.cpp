/*
 * Checks a laid-out Qt window for layout faults, returning one readable line per fault and
 * changing no widget. Each check starts from visible_controls, the window's visible descendants
 * minus Qt's internal "qt_" widgets. caption_room sizes the caption of a push button, check box,
 * radio button, label or group box at that widget's own font, and captions_cut_short compares that
 * size with the widget's. covered_controls compares siblings pairwise, controls_past_their_parent
 * checks right and bottom edges, and scrolled_panel_faults adds placement checks to that last
 * check.
 */
#include "tests/support_qt/caption_fit.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <optional>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orv::test {
namespace {

// Room a push button needs beside its text for its frame.
constexpr int kButtonFrame = 6;
// Room a group box's title needs beside its text.
constexpr int kTitleMargin = 8;

// Callers that pass {} get the object name or, failing that, an empty string.
std::string name_of(const QWidget& w, const QString& caption) {
  return (w.objectName().isEmpty() ? caption : w.objectName()).toStdString();
}

std::vector<const QWidget*> visible_controls(const QWidget& window) {
  std::vector<const QWidget*> out;
  // findChildren searches recursively, so nested controls are included; isVisibleTo judges
  // visibility relative to the window, so an unshown window can still be checked.
  for (const QWidget* w : window.findChildren<QWidget*>())
    if (w->isVisibleTo(&window) && !w->objectName().startsWith("qt_")) out.push_back(w);
  return out;
}

// The width and height a control needs to show its caption whole, or none.
std::optional<QSize> caption_room(const QWidget& w, QString& caption) {
  const QFontMetrics metrics(w.font());
  if (const auto* b = qobject_cast<const QPushButton*>(&w)) {
    caption = b->text();
    // Example: text advancing 40 pixels at a 15-pixel line height needs 46x15.
    return QSize(metrics.horizontalAdvance(caption) + kButtonFrame, metrics.height());
  }
  if (qobject_cast<const QRadioButton*>(&w) || qobject_cast<const QCheckBox*>(&w)) {
    caption = static_cast<const QAbstractButton&>(w).text();
    // The size hint's width also covers the indicator beside the text.
    return QSize(w.sizeHint().width(), metrics.height());
  }
  if (const auto* l = qobject_cast<const QLabel*>(&w)) {
    caption = l->text();
    return QSize(l->sizeHint().width(), metrics.height());
  }
  if (const auto* g = qobject_cast<const QGroupBox*>(&w)) {
    caption = g->title();
    return QSize(metrics.horizontalAdvance(caption) + kTitleMargin, metrics.height());
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> captions_cut_short(const QWidget& window) {
  std::vector<std::string> out;
  for (const QWidget* w : visible_controls(window)) {
    QString caption;
    const std::optional<QSize> room = caption_room(*w, caption);
    // Widgets of other kinds, and empty captions, are not judged.
    if (!room || caption.isEmpty()) continue;
    if (room->width() > w->width() || room->height() > w->height())
      out.push_back(name_of(*w, caption) + " \"" + caption.toStdString() + "\" needs " +
                    std::to_string(room->width()) + "x" + std::to_string(room->height()) + ", has " +
                    std::to_string(w->width()) + "x" + std::to_string(w->height()));
  }
  return out;
}

std::vector<std::string> covered_controls(const QWidget& window) {
  std::vector<std::string> out;
  const std::vector<const QWidget*> controls = visible_controls(window);
  // Starting j at i + 1 checks each pair once.
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const QWidget& a = *controls[i];
      const QWidget& b = *controls[j];
      // Geometries are in parent coordinates, so only siblings can be compared.
      if (a.parentWidget() != b.parentWidget()) continue;
      const QRect both = a.geometry().intersected(b.geometry());
      // An overlap one pixel wide or high, a shared seam, is allowed.
      if (both.width() > 1 && both.height() > 1)
        out.push_back(name_of(a, {}) + " / " + name_of(b, {}));
    }
  return out;
}

std::vector<std::string> controls_past_their_parent(const QWidget& window) {
  std::vector<std::string> out;
  for (const QWidget* w : visible_controls(window)) {
    const QWidget* parent = w->parentWidget();
    if (parent == nullptr || parent == &window || parent->isWindow()) continue;
    // What a scroll area shows reaches past the area's viewport on purpose.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    if (area != nullptr && area->viewport() == parent) continue;
    // right() is x + width - 1: in a parent 100 wide, a child at x 90 with width 10 ends at 99 and
    // passes, while width 11 ends at 100 and is reported.
    if (w->geometry().right() > parent->width() - 1 || w->geometry().bottom() > parent->height() - 1)
      out.push_back(name_of(*w, {}) + " past " + name_of(*parent, {}));
  }
  return out;
}

std::vector<std::string> scrolled_panel_faults(const QWidget& panel, const QRect& place) {
  const QWidget* viewport = panel.parentWidget();
  const auto* area = qobject_cast<const QAbstractScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
  // The panel must sit directly in the area's viewport.
  if (area == nullptr || area->viewport() != viewport) return {"no scroll area"};
  std::vector<std::string> out;
  if (area->geometry().topLeft() != place.topLeft()) out.push_back("the area is not at the panel's place");
  // Only the height is compared, since the area's width may include a scroll bar.
  if (area->height() != place.height()) out.push_back("the area is not as high as the place");
  if (panel.width() != place.width()) out.push_back("the panel is not as wide as the place");
  for (const std::string& fault : controls_past_their_parent(panel)) out.push_back(fault);
  return out;
}

}  // namespace orv::test
