#pragma once
// The colours the analysis windows print their labels and marks in.

#include "board/drawing_surface.h"

namespace orv::label_colour {

inline constexpr Rgb black = rgb(0, 0, 0);
inline constexpr Rgb white = rgb(255, 255, 255);
inline constexpr Rgb red = rgb(255, 0, 0);
inline constexpr Rgb green = rgb(0, 255, 0);
inline constexpr Rgb blue = rgb(0, 0, 255);
inline constexpr Rgb yellow = rgb(255, 255, 0);

// No colour: a point left without a label.
inline constexpr Rgb no_label = -1;

}  // namespace orv::label_colour
