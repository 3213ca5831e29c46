#pragma once
// What the library designer windows (the opening, half-game and corner-joseki designers)
// lay out alike: the take-back lists, the attribute lists with their colours, and the frame
// 四角十六变 with the fifteen display transform buttons. Their comment boxes keep the
// libraries' CR LF line ends through common/windows/editor_window.h.

#include <QComboBox>
#include <QGroupBox>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "board/windows/drawing_surface_widget.h"
#include "common/windows/editor_window.h"
#include "common/windows/fixed_window.h"
#include "libraries/openings/designer_board.h"

namespace orv {

// A list of the items, showing the one at `position`.
QComboBox* add_list(QWidget* parent, const char* name, std::span<const char* const> items, int position);

// A colour the model may leave unset (the control's own face then).
std::optional<QColor> face_colour(const std::optional<Rgb>& colour);

// The list beside 回退到 or 回退前: the items "1".."20", editable, showing "5".
QComboBox* add_take_back_list(QWidget* parent, const char* name);

// The frame Frame_sj16b at (left, top) in `parent`, width x 2055 twips, with one button per
// display transform (named and placed as display_transforms() lists them). A click runs
// the model's transform, which changes the board alone: the boxes keep what they show,
// typed texts included.
QGroupBox* add_display_transform_frame(DrawingSurfaceWidget& window, QWidget* parent, DesignerBoard& model,
                                       int left, int top, int width);

}  // namespace orv
