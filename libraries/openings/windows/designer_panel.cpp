/*
 * Builds the controls that the designer windows share: combo boxes filled from text lists, a
 * conversion that passes an unset model colour through unchanged, and the frame whose buttons
 * forward clicks to the model's transform. Every position and size is given in twips and turned
 * into pixels by the drawing surface, so a layout keeps its proportions at any pixel scale.
 */
#include "libraries/openings/windows/designer_panel.h"

#include <QPushButton>

namespace orv {
namespace {

constexpr int kTransformFrameHeight = 2055;
constexpr int kButtonHeight = 375;

// The window, not the control's own parent, converts the twips, so controls nested inside a frame
// use the same scale as the rest of the window.
void place_in_panel(const DrawingSurfaceWidget& window, QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(window.to_pixels(left), window.to_pixels(top), window.to_pixels(width), window.to_pixels(height));
}

}  // namespace

QComboBox* add_take_back_list(QWidget* parent, const char* name) {
  auto* combo = named(new QComboBox(parent), name);
  combo->setEditable(true);
  for (int n = 1; n <= 20; ++n) combo->addItem(QString::number(n));
  // The text "5" is the fifth item (position 4), so the list opens on an existing entry rather
  // than on a typed value.
  combo->setCurrentText("5");
  return combo;
}

QComboBox* add_list(QWidget* parent, const char* name, std::span<const char* const> items, int position) {
  auto* combo = named(new QComboBox(parent), name);
  for (const char* item : items) combo->addItem(QString::fromUtf8(item));
  combo->setCurrentIndex(position);
  return combo;
}

std::optional<QColor> face_colour(const std::optional<Rgb>& colour) {
  if (!colour) return std::nullopt;
  return to_qcolor(*colour);
}

QGroupBox* add_display_transform_frame(DrawingSurfaceWidget& window, QWidget* parent, DesignerBoard& model,
                                       int left, int top, int width) {
  auto* frame = named(new QGroupBox(QString::fromUtf8(kDisplayTransformFrameCaption), parent), "Frame_sj16b");
  place_in_panel(window, frame, left, top, width, kTransformFrameHeight);
  for (const DisplayTransform& transform : display_transforms()) {
    auto* button = named(new QPushButton(QString::fromUtf8(transform.caption), frame), transform.name);
    place_in_panel(window, button, transform.left, transform.top, transform.width, kButtonHeight);
    // The click handler holds references to the model and to the list entry rather than copies,
    // and the connection ends when `window` is destroyed.
    QObject::connect(button, &QPushButton::clicked, &window,
                     [&model, &transform] { model.Command_transform_Click(transform); });
  }
  return frame;
}

}  // namespace orv
