#pragma once
// The corner-joseki overlay of display mode 4 (show_joseki_browse_node). The design tree
// (engine/design_tree.h) stores every joseki in corner 1, the corner at (1, 1); the main
// window shows it in one of the eight orientations (joseki_corner_shown 1..8, the
// symmetries of board/symmetry.h) and with the colours kept or exchanged
// (colour_multiplier). After every move, pass, take-back and new game the overlay maps the
// game into corner 1, walks the tree, offers the jump to a joseki the reached node refers
// to, marks the last move, shows the comment (a mistake marked, the colour words exchanged
// in the swapped view) and draws the continuations, the tenuki marker and the node's marks
// back in the shown corner. At the empty board it lists the corner and colour choices in
// the list grid. The overlay never changes the tree.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/drawing_surface.h"
#include "game/main_game.h"
#include "libraries/joseki/joseki_marks.h"
#include "study/study_window.h"

namespace orv {

inline constexpr const char* kJosekiJumpQuestion = "goto joseki?\r\n参考定式？";
inline constexpr PointXY kTenukiMarker{10, 10};
inline constexpr long kJosekiJumpMaxPath = 200;

// The disc colour of a continuation by its assessment TS: 0 even, 2 special, 1 a mistake,
// 3 a position point; nothing for a variation (4) or any other value.
std::optional<Rgb> joseki_child_colour(std::int16_t TS);

// A game point mapped into corner 1 under orientation k (1..8); a coordinate that comes out
// as 20 is 0, so a pass stays a pass.
PointXY joseki_to_corner_one(std::int16_t k, PointXY p);
// A corner-1 point mapped back into the shown corner; a point with a coordinate of 20 (a
// tenuki) becomes (0, 0).
PointXY joseki_from_corner_one(std::int16_t k, PointXY p);

// The comment with its colour words exchanged: 黑 and 白, then every five letters that read
// "white" or "black" in any case become "Black" or "White". Texts of any length.
std::string show_next_jds_hbb_txt(const std::string& pjwz);

// Fills corner_one_moves with moves 1..count of the main board mapped into corner 1.
void SHOW_JDS_TO_J1();

// The overlay after the move (x, y) ((0, 0): none, or a pass); colour is not used. Nothing
// happens while no corner-joseki library is loaded. A failure shows its text in a box and
// ends the overlay there, keeping what was drawn.
void show_joseki_browse_node(MainGame& game, StudyWindowPort& window, std::int16_t slot,
                             std::int16_t x, std::int16_t y, std::int16_t colour);

// Draws the continuations of joseki_child_list, the tenuki marker and the marks of the
// reached node (current_library_node) in the shown corner.
void show_JDS_next_ys(MainGame& game, StudyWindowPort& window);

// Jumps to the joseki whose identification code SBM is yym: the main game becomes the line
// from the root to it, in the shown corner, and the overlay shows it. A code that no node
// carries, a code above the tree, or a line longer than 200 moves changes nothing (false).
bool goto_joseki(MainGame& game, StudyWindowPort& window, std::int32_t yym);

// The list grid's click on row 1..9 while the main board is empty: rows 1..8 choose the
// corner shown, row 9 turns the colour swap over; either starts a new game. False for any
// other row, or once a move is on the board.
bool choose_joseki_view(MainGame& game, int row);

}  // namespace orv
