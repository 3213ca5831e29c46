#pragma once
// The board view: every window that shows a Go board draws it and reads clicks on it with
// these operations. They draw on the surface the caller passes and keep no state of their
// own: the geometry is board_view_state().board_cell_twips and board_size_twips (read at
// every call), the stones come from the slot tables, the stone colours from
// board_view_state() and the sound switch from user_settings().sound_on.
//
// Board point (x, y), x the column 1..19 from the left and y the row 1..19 from the top,
// lies at (x * cell, y * cell) twips; the board covers the square (0, 0)..(cell + size).
// Every conversion to a whole number rounds to the nearest integer, an exact half going
// to the even one.

#include <cstdint>
#include <string>

#include "board/board_state.h"
#include "board/drawing_surface.h"

namespace orv {

struct BoardViewState {
  // The main board's geometry, which every board window draws with: the spacing of the
  // lines and the size of the board, in twips. The main window sets them as it lays out.
  std::int32_t board_cell_twips = 0;
  std::int32_t board_size_twips = 0;
  // Fill and outline of the stones; the black one also colours the coordinates. Set by
  // the main window at start-up (to these same values).
  Rgb black_stone_colour = rgb(0, 0, 0);
  Rgb white_stone_colour = rgb(250, 250, 250);
};

BoardViewState& board_view_state();

inline constexpr Rgb kBoardBackgroundColour = 0x80C0FF;  // red 255, green 192, blue 128
inline constexpr Rgb kGridColour = 3;                    // black to the eye
inline constexpr Rgb kLastMoveColour = 0xFF;             // red

// How an empty board is drawn. The shared board has star points of 35 twips and no
// boundary; the half-game designer's board has star points of 50 twips and thickens the
// line of its last working row with a second line 15 twips below it; the joseki
// designer's board has star points of 50 twips, a background reaching down to 20 cells
// and no letters under the columns.
struct BoardStyle {
  std::int32_t star_radius = 35;
  std::int16_t boundary_row = 0;  // 0: none
  std::int16_t background_rows = 0;  // the background's height in cells; 0: cell + size
  bool bottom_letters = true;
};

// Clears the surface and draws the background, the 19 x 19 grid, the nine star points
// (solid discs of the style's radius in twips on every board size), the style's boundary
// line and the coordinates: "01".."19" left of the rows and above the columns, "a".."s"
// right of the rows, "A".."S" below the columns (unless the style leaves them out).
// Leaves fore and fill colour at black_stone_colour.
void draw_empty_board(DrawingSurface& surface, const BoardStyle& style = {});

// draw_empty_board, then every stone of the slot (colour 1 black, -1 white) as a filled
// disc of radius 0.45 cell.
void draw_board(DrawingSurface& surface, std::int16_t slot, const BoardStyle& style = {});

// Every stone of the slot (colour 1 black, -1 white) as a filled disc of radius 0.45 cell,
// on whatever the surface shows (windows with an empty board of their own).
void draw_stones(DrawingSurface& surface, std::int16_t slot);

// The radii of the stones and of the marks on them, in cells.
inline constexpr double kStoneRadius = 0.45;
inline constexpr double kMarkRadius = 0.2;

// A filled disc on point (x, y) of radius `cell_fraction` cell (to whole twips, a half to
// the even one), fill and outline in `colour`. Leaves fore and fill colour at `colour`.
void draw_point_disc(DrawingSurface& surface, std::int16_t x, std::int16_t y, double cell_fraction, Rgb colour);

// The mark of the move (x, y) just played by `colour`: a red disc of radius 0.2 cell and
// the click sound; for x = 0 (a pass) the pass message instead, as draw_board_last_move.
void draw_last_move_mark(DrawingSurface& surface, std::int16_t x, std::int16_t y, std::int16_t colour);

// draw_board, then the move (x, y) just played by `colour`: a red disc of radius 0.2
// cell and the click sound. x = 0 is a pass: no mark and no sound, but the message
// "黑方pass！" (colour 1) or "白方pass！" (colour -1); nothing for any other colour.
void draw_board_last_move(DrawingSurface& surface, std::int16_t slot, std::int16_t x,
                          std::int16_t y, std::int16_t colour);

// Prints a short text on point (x, y) in `colour`, starting 0.15 cell above the point and
// 0.12 cell left of it (0.27 for a mark symbol, 0.25 for a text of two or more
// characters). Points off the board are ignored. The fore colour stays at `colour`.
void draw_point_label(DrawingSurface& surface, std::int16_t x, std::int16_t y,
                      const std::string& text, Rgb colour);

// The board point nearest to a mouse position in twips (whole numbers), packed as
// pack_point (board/packed_point.h). A position exactly half-way between two lines goes
// to the higher one. The result is not limited to 1..19: callers ignore a click whose x
// or y falls outside. Throws std::domain_error when the cell size is 0.
std::int32_t pixel_to_point(std::int32_t X, std::int32_t Y);

// What every board click does first: the mouse position in twips (as the surface widget
// reports it) rounded to whole numbers, then pixel_to_point, unpacked.
PointXY click_to_point(double X, double Y);

// The stone's click: nothing while user_settings().sound_on is 0; otherwise click.wav
// from the program folder, dropped while another sound still plays, and a beep when the
// file is missing or cannot be played. Never fails towards its caller.
void play_click_sound();

// The line of the point counted from the nearest edge: 1 on the first line, 10 at the
// centre point; 0 when x or y is 0 or less.
std::int16_t line_from_edge(std::int16_t x, std::int16_t y);

// 1 when the text is exactly one of the nine mark symbols △ ◇ □ ⊙ ☆ ◎ ■ ◆ ※, else 0.
std::int16_t is_mark_symbol(const std::string& text);

}  // namespace orv
