#pragma once
// Positions for tests, drawn as text diagrams and played through the real play engine.
//
// A diagram is a list of rows, the top row (y = 1) first, each row's points left (x = 1)
// to right; it may cover only the top-left part of the board. Spaces are ignored.
//   X  a black stone          O  a white stone          .  +  an empty point
//   1..9 then a..z            moves played after the stones, in that order
//   * and other capitals      an empty point to find with mark_point
//
// The stones are played first, in reading order, then the numbered moves with colours
// alternating from `first_to_move`. A diagram whose strings all keep a liberty builds the
// same way whatever the order, since no stone of it captures.

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_state.h"

namespace orv::test {

using Diagram = std::vector<std::string>;

enum class SetupPlay {
  plain,  // play_move
  full,   // play_move_full: the position history is written for every stone
};

// Clears the slot and plays the diagram on it. Throws std::invalid_argument on a
// character it does not know or a diagram larger than the board.
void set_up_slot(std::int16_t slot, const Diagram& rows, std::int16_t first_to_move = kBlack,
                 SetupPlay play = SetupPlay::plain);

// The slot's or position's points as a diagram of X, O and '.', `width` x `height` from
// the top-left corner.
Diagram slot_diagram(std::int16_t slot, int width = 19, int height = 19);
Diagram node_diagram(std::int16_t position, int width = 19, int height = 19);

// The whole-board diagram (19 rows of 19 points) with every mark of `rows` moved to its
// point under board symmetry t (board/symmetry.h); numbered moves keep their order.
Diagram symmetric_diagram(const Diagram& rows, int t);

// The point of a mark of the diagram; throws std::invalid_argument when it is absent.
PointXY mark_point(const Diagram& rows, char mark);

// The diagram's stones as the setup properties of an SGF node: "AB[..]AW[..]".
std::string sgf_setup(const Diagram& rows);

// One line per row, for readable failure messages.
std::string diagram_text(const Diagram& rows);

}  // namespace orv::test
