#pragma once
// The influence designer's displays: how the influence of both colours (influence_map.h)
// bears on the open stretches along the four sides, which the computer player's
// empty-side finder marks on the third line at each stretch's middle with its length.
// Each display redraws the board of the slot first.
//
// The stretch displays search every side afresh; they leave the computer player's open
// side flags open and its empty-side results holding the stretches they found, which the
// main game's next move choice starts from.

#include <cstdint>
#include <string>

#include "board/board_state.h"
#include "board/drawing_surface.h"

namespace orv {

// Form_AAD_shi.print_form_yuan: a filled disc of 0.2 cell in `colour` on (x, y); nothing
// for x = 0.
void print_form_yuan(DrawingSurface& surface, std::int16_t x, std::int16_t y, Rgb colour);

// 显示棋势: the slot's influence map, a red disc where black holds a point strongly (above
// 11) and a blue one where white does (below -11), off the first line, then every value
// that is not 0: 5 and above in black, 1..4 in red, -1..-4 in blue and -5 and below in
// white, the last two without their sign.
void show_side_influence(DrawingSurface& surface, std::int16_t slot);

// 显示点位: every stretch of 3 or more, its point labelled in red with a letter in column
// order (A, B, ...) and its length, "A14".
void show_side_stretches(DrawingSurface& surface, std::int16_t slot);

// 显示点类: every stretch of 3 or more labelled in red by the strong influence met along
// the side both ways from its point, seen by the side to move (side_point_class).
void show_side_point_classes(DrawingSurface& surface, std::int16_t slot);

// The class of the stretch point p of length `length` for `to_move` from the slot's
// influence_values: along the row for a point within four lines of the top or bottom
// edge, else along the column, both ways to the first value beyond +-11 or to line 2 or
// 18. An end held by `to_move` is friendly, any other (0 included) hostile. Both friendly:
// "L"; both hostile: "D" under 7, else "F"; one of each: "CB" under 7, else "C".
std::string side_point_class(std::int16_t slot, PointXY p, std::int16_t length, std::int16_t to_move);

}  // namespace orv
