/*
 * Turns slot boards into drawing calls on a caller's surface, and mouse positions back into board
 * points. draw_empty_board lays down the background, grid, star points and coordinates.
 * draw_stones and draw_point_disc then place discs at (x * cell, y * cell), and
 * draw_board_last_move adds the red mark and the click sound. Geometry is read from
 * board_view_state() on every call, so a new cell size shows on the next draw. Sizes and label
 * offsets round half to even, while click conversion sends halves to the higher line.
 */
#include "board/board_view.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "board/file_helpers.h"
#include "board/packed_point.h"
#include "common/program_folder.h"
#include "common/random_source.h"
#include "common/services.h"
#include "common/user_settings.h"

namespace orv {
namespace {

std::int32_t cell_twips() { return board_view_state().board_cell_twips; }

// round_half_even gives 2 for 2.5 and 4 for 3.5, so the cast drops no fraction.
std::int32_t nearest(double value) { return static_cast<std::int32_t>(round_half_even(value)); }

std::string two_digits(int k) {
  // Correct for k 0..99 only: 7 gives "07" and 19 gives "19".
  return std::string{static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)};
}

// (hundredths / 100) x cell to the nearest integer, half to even, in whole numbers: the
// label offsets are hundredths of a cell, which binary fractions cannot hold exactly, so a
// product lying exactly half-way would otherwise round either way.
std::int32_t nearest_hundredths_of_cell(std::int64_t hundredths, std::int32_t cell) {
  // Example: hundredths 185, cell 270 gives scaled 49950, whole 499 and rest 50; 499 is odd, so
  // the result is 500.
  const std::int64_t scaled = hundredths * cell;  // the value times 100
  std::int64_t whole = scaled / 100;
  std::int64_t rest = scaled % 100;
  // Integer division truncates toward zero, so a negative product leaves a negative rest; moving
  // one unit keeps rest in 0..99 and makes whole the floor.
  if (rest < 0) {
    rest += 100;
    --whole;
  }
  if (rest > 50 || (rest == 50 && whole % 2 != 0)) ++whole;
  return static_cast<std::int32_t>(whole);
}

// Characters as a reader counts them: UTF-8 lead bytes.
std::size_t character_count(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// One axis of pixel_to_point. The difference is taken in whole numbers and the division
// in floating point, so a position exactly half-way goes to the higher line.
std::int16_t nearest_line(std::int32_t position, std::int32_t cell) {
  const auto offset = static_cast<std::int64_t>(position) - cell;
  const double line = std::floor(static_cast<double>(offset) / cell + 0.5) + 1;
  // Only positions far outside the board, or very small cells, leave int16 range; the check raises
  // an exception there instead of letting the value wrap.
  if (line < std::numeric_limits<std::int16_t>::min() ||
      line > std::numeric_limits<std::int16_t>::max())
    throw std::out_of_range("Overflow: mouse position far outside the board");
  return static_cast<std::int16_t>(line);
}

}  // namespace

BoardViewState& board_view_state() {
  static BoardViewState state;
  return state;
}

void draw_empty_board(DrawingSurface& surface, const BoardStyle& style) {
  const std::int32_t cell = cell_twips();
  const std::int32_t size = board_view_state().board_size_twips;
  const Rgb black = board_view_state().black_stone_colour;

  surface.clear();
  surface.set_fore_colour(kBoardBackgroundColour);
  // A positive background_rows sets only the height; the width stays cell + size.
  const std::int32_t background_bottom = style.background_rows > 0 ? style.background_rows * cell : cell + size;
  surface.filled_box(0, 0, cell + size, background_bottom);
  surface.set_fore_colour(black);
  surface.set_fill_colour(black);

  // Both sets of lines run from 1 cell to 19 cells, so the grid's edge lines lie on points 1 and
  // 19.
  for (std::int32_t k = 1; k <= 19; ++k) surface.line(cell, k * cell, 19 * cell, k * cell, kGridColour);
  for (std::int32_t k = 1; k <= 19; ++k) surface.line(k * cell, cell, k * cell, 19 * cell, kGridColour);
  if (style.boundary_row > 0) {
    const std::int32_t y = style.boundary_row * cell + 15;
    surface.line(cell, y, 19 * cell, y, kGridColour);
  }

  // Star points: concentric outlines of radius 1..r make a solid disc of r twips
  // whatever the fill style and the board size.
  surface.set_fill_colour(black);
  for (const std::int32_t a : {4, 10, 16})
    for (const std::int32_t b : {4, 10, 16})
      for (std::int32_t radius = 1; radius <= style.star_radius; ++radius)
        surface.circle(a * cell, b * cell, radius, kGridColour);

  // t is a fifth of a cell, e.g. 60 twips for a 300-twip cell; each number is placed t before its
  // line so that it sits roughly centred on it.
  const std::int32_t t = nearest(cell / 5.0);
  const std::int32_t right = 19 * cell + nearest(0.6 * cell);
  const std::int32_t bottom = 19 * cell + nearest(cell / 2.0);
  for (std::int32_t k = 1; k <= 19; ++k) {
    surface.set_current_position(0, k * cell - t);
    surface.print(two_digits(k));
    surface.set_current_position(right, k * cell - t);
    // 96 + k gives 'a' for k = 1 through 's' for k = 19; 64 + k below gives 'A'..'S'.
    surface.print(std::string(1, static_cast<char>(96 + k)));
  }
  for (std::int32_t k = 1; k <= 19; ++k) {
    surface.set_current_position(k * cell - t, t);
    surface.print(two_digits(k));
    // Only the bottom letters are skipped; the numbers above the columns are always drawn.
    if (!style.bottom_letters) continue;
    surface.set_current_position(k * cell - t, bottom);
    surface.print(std::string(1, static_cast<char>(64 + k)));
  }
}

void draw_stones(DrawingSurface& surface, std::int16_t slot) {
  const BoardViewState& view = board_view_state();
  const BoardGrid& cells = board_state().board_cells[slot];
  for (std::int16_t x = 1; x <= 19; ++x) {
    for (std::int16_t y = 1; y <= 19; ++y) {
      // Only 1 and -1 are drawn; empty points draw nothing, and the loops never reach ring indices
      // 0 and 20.
      const std::int16_t c = cells[x][y].colour;
      if (c == kBlack) {
        draw_point_disc(surface, x, y, kStoneRadius, view.black_stone_colour);
      } else if (c == kWhite) {
        draw_point_disc(surface, x, y, kStoneRadius, view.white_stone_colour);
      }
    }
  }
}

void draw_point_disc(DrawingSurface& surface, std::int16_t x, std::int16_t y, double cell_fraction, Rgb colour) {
  const std::int32_t cell = cell_twips();
  surface.set_fill_colour(colour);
  surface.set_fore_colour(colour);
  surface.set_fill_solid(true);
  // The radius rounds half to even: cell 200 with fraction 0.2 gives 40 twips.
  surface.circle(x * cell, y * cell, nearest(cell_fraction * cell));
}

void draw_board(DrawingSurface& surface, std::int16_t slot, const BoardStyle& style) {
  draw_empty_board(surface, style);
  draw_stones(surface, slot);
}

void draw_board_last_move(DrawingSurface& surface, std::int16_t slot, std::int16_t x,
                          std::int16_t y, std::int16_t colour) {
  draw_board(surface, slot);
  draw_last_move_mark(surface, x, y, colour);
}

void draw_last_move_mark(DrawingSurface& surface, std::int16_t x, std::int16_t y, std::int16_t colour) {
  // x = 0 means a pass, and y is not looked at.
  if (x != 0) {
    draw_point_disc(surface, x, y, kMarkRadius, kLastMoveColour);
    play_click_sound();
    return;
  }
  // Any other colour with x = 0 shows nothing and plays no sound.
  if (colour == kBlack) {
    show_message("黑方pass！");
  } else if (colour == kWhite) {
    show_message("白方pass！");
  }
}

void draw_point_label(DrawingSurface& surface, std::int16_t x, std::int16_t y,
                      const std::string& text, Rgb colour) {
  // The bounds test comes first, so no position is computed for an off-board point.
  if (x < 1 || x > 19 || y < 1 || y > 19) return;
  const std::int32_t cell = cell_twips();
  // Offsets in hundredths of a cell: 0.25 for two or more characters, else 0.12 and 0.15
  // more for a mark symbol; 0.15 above.
  const std::int64_t k = is_mark_symbol(text) == 1 ? 15 : 0;
  const std::int64_t left_offset = character_count(text) >= 2 ? 25 : 12 + k;
  const std::int32_t left = nearest_hundredths_of_cell(x * 100 - left_offset, cell);
  const std::int32_t top = nearest_hundredths_of_cell(y * 100 - 15, cell);
  surface.set_fore_colour(colour);
  surface.set_current_position(left, top);
  surface.print(text);
}

std::int32_t pixel_to_point(std::int32_t X, std::int32_t Y) {
  const std::int32_t cell = cell_twips();
  // Checked here because nearest_line divides by the cell.
  if (cell == 0) throw std::domain_error("Division by zero: the board has no cell size");
  return pack_point(PointXY{nearest_line(X, cell), nearest_line(Y, cell)});
}

PointXY click_to_point(double X, double Y) {
  // X and Y each round half to even before the conversion to whole-line numbers.
  return unpack_point(pixel_to_point(nearest(X), nearest(Y)));
}

void play_click_sound() {
  if (user_settings().sound_on == 0) return;
  SoundService& sound = *services().sound;
  // Everything from the path lookup to play_file is inside the try; any exception becomes a beep,
  // and an exception from that beep is swallowed.
  try {
    const std::string path = path_text(program_path("click.wav"));
    if (file_exists(path) != 1) {
      sound.beep();
      return;
    }
    // Like the no-stop flag of the system call: a click while another sound still plays
    // is dropped, without a beep.
    if (sound.is_playing()) return;
    // A file that exists but fails to play also falls back to the beep.
    if (!sound.play_file(path)) sound.beep();
  } catch (...) {
    try {
      sound.beep();
    } catch (...) {
    }
  }
}

std::int16_t line_from_edge(std::int16_t x, std::int16_t y) {
  if (x <= 0 || y <= 0) return 0;
  // Points from 11 up are mirrored: x 15 becomes 5 and x 10 stays 10; then the nearer edge wins,
  // so (3, 15) gives 3.
  const std::int16_t from_x = x >= 11 ? static_cast<std::int16_t>(20 - x) : x;
  const std::int16_t from_y = y >= 11 ? static_cast<std::int16_t>(20 - y) : y;
  return from_x < from_y ? from_x : from_y;
}

std::int16_t is_mark_symbol(const std::string& text) {
  static constexpr std::array<std::string_view, 9> kMarks = {"△", "◇", "□", "⊙", "☆",
                                                             "◎", "■", "◆", "※"};
  // The whole text must match, so a mark symbol followed by a space is not a mark.
  for (const std::string_view mark : kMarks)
    if (text == mark) return 1;
  return 0;
}

}  // namespace orv
