#pragma once
// The labels of the empty-area and eye windows: the freedom of every empty point
// (empty_points.h) and the empty regions with the colour that encloses each
// (empty_regions.h), printed on the board with draw_point_label.

#include <cstdint>

#include "board/drawing_surface.h"

namespace orv {

enum class EmptyFreedom { freedom1, freedom4 };

// The chosen freedom of every empty point from the slot's empty_point_table, which the
// window keeps in step with its board: " n" in red on odd columns and in blue on even
// ones, nothing on a stone, on the redrawn board. With no move on the slot (a pass counts
// as one) it shows "当前没有落子！" instead and draws nothing.
void label_empty_point_freedom(DrawingSurface& surface, std::int16_t slot, EmptyFreedom freedom);

// Labels the slot's empty regions afresh (label_empty_regions) and prints each empty
// point's region number on the redrawn board: black for a region only black stones touch,
// blue for one only white stones touch, red for the others.
void show_empty_regions(DrawingSurface& surface, std::int16_t slot);

}  // namespace orv
