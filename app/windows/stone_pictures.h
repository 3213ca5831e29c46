#pragma once
// The stone pictures of the basic settings window, drawn by code: a shaded disc in the
// colour of the stone choice.

#include <QPixmap>

#include "board/drawing_surface.h"

namespace orv {

QPixmap stone_picture(Rgb colour, bool black, int size_pixels);

}  // namespace orv
