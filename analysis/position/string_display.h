#pragma once
// The string window's labels: what the string analysis of a slot (string_analysis.h) and
// the point classes of a string (string_point_classes.h) know about the position, printed
// on the board with draw_point_label. Labels of rings 1..4 take red, green, red, green.
//
// The current-string labels print on a board the caller has just redrawn; the whole-board
// labels draw the board themselves. None of them runs the string analysis: they read the
// slot's analysis as the window keeps it in step with its board.

#include <cstdint>
#include <string_view>

#include "board/drawing_surface.h"

namespace orv {

// The point sets of a string: its surrounding rings (临点), liberty rings (气点), the enemy
// stones on its surrounding rings (敌围点) and its friendly stones (友点, rings 2..4).
enum class StringPointSet { surrounding, liberty, enemy, friendly };

// Labels the points of ring `ring` (1..4) of the set from the slot's analysis of `string`,
// each with the ring's digit: "1".."4" for surrounding and liberty points, " 1".." 4" for
// enemy points. Another ring throws std::out_of_range.
void label_string_ring(DrawingSurface& surface, std::int16_t slot, std::int16_t string, StringPointSet set,
                       int ring);

// Labels every ring of the set with " 1".." 4" (friendly points " 2".." 4"). Surrounding
// and friendly points come from the slot's analysis; liberty and enemy points from the
// point classes of the string, computed afresh on search position 0 loaded from the slot
// (which overwrites that position and the program's point-class lists).
void label_all_string_rings(DrawingSurface& surface, std::int16_t slot, std::int16_t string, StringPointSet set);

// Labels the liberty points of rings 1..4 with their shape kinds " 0".." 7", in green,
// red, blue and yellow by ring.
void label_liberty_kinds(DrawingSurface& surface, std::int16_t slot, std::int16_t string);

// The legend box of the liberty-point kinds.
inline constexpr std::string_view kLibertyKindLegend =
    "0=长气点 1=尖气点 2=关气点 3=飞气点\r\n4=大关气点 5=大飞气点 6=超大关  7=象步";

// Freedom weight k (1..4) of every live string on its first stone, green for black strings
// and red for white ones, on the redrawn board. With no move on the slot it shows
// "当前没有落子！" instead and draws nothing.
void label_string_freedom(DrawingSurface& surface, std::int16_t slot, int k);

// What the whole-board labels show on each point.
enum class PointValue {
  colour,         // " 1" red on black, "-1" blue on white, " 0" green on an empty point
  string_number,  // the stone's string number, red on black, blue on white
  liberties,      // " n", the liberty count of the stone's string, red on black, blue on white
};

// The empty board, then point by point each stone as draw_board draws it followed by its
// label.
void label_every_point(DrawingSurface& surface, std::int16_t slot, PointValue value);

}  // namespace orv
