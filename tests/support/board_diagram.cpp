/*
 * Builds board positions for tests from text diagrams and reads positions back as diagrams.
 * set_up_slot strips spaces through board_rows, clears the slot, plays X and O stones in reading
 * order, then sorts the numbered marks by their place in kMoveMarks and plays them with
 * alternating colours. slot_diagram and node_diagram share one renderer over board_state cells at
 * 1-based coordinates. symmetric_diagram, mark_point and sgf_setup turn a diagram into another
 * diagram, a point or SGF setup text.
 */
#include "tests/support/board_diagram.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "board/move_play.h"
#include "board/slots.h"
#include "board/symmetry.h"

namespace orv::test {
namespace {

// A mark's index here is its play order: '1' is played first, '9' ninth, 'a' tenth, and 'z' 35th.
constexpr std::string_view kMoveMarks = "123456789abcdefghijklmnopqrstuvwxyz";

// The rows without their spaces, checked against the board's size.
std::vector<std::string> board_rows(const Diagram& rows) {
  // Row length is checked only after the spaces are removed, so "X . O" counts as three points.
  if (rows.size() > 19) throw std::invalid_argument("diagram has more than 19 rows");
  std::vector<std::string> result;
  for (const std::string& row : rows) {
    std::string points;
    std::copy_if(row.begin(), row.end(), std::back_inserter(points),
                 [](char c) { return c != ' '; });
    if (points.size() > 19) throw std::invalid_argument("diagram row longer than 19: " + row);
    result.push_back(points);
  }
  return result;
}

bool is_empty_mark(char c) {
  // Besides '.', '+' and '*', every capital except X and O is an empty point, so a letter such as
  // 'A' can label a point for mark_point.
  return c == '.' || c == '+' || c == '*' || (c >= 'A' && c <= 'Z' && c != 'X' && c != 'O');
}

PointXY point_at(std::size_t column, std::size_t row) {
  // Indexes are 0-based and board points are 1-based. Column 3 of row 0 becomes (4,1).
  return PointXY{static_cast<std::int16_t>(column + 1), static_cast<std::int16_t>(row + 1)};
}

template <typename CellOf>
Diagram render(int width, int height, CellOf cell_of) {
  Diagram rows;
  for (int y = 1; y <= height; ++y) {
    std::string row;
    for (int x = 1; x <= width; ++x) {
      const std::int16_t colour = cell_of(x, y).colour;
      // Any colour other than black or white, including the border, is drawn as '.'.
      row += colour == kBlack ? 'X' : colour == kWhite ? 'O' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

void set_up_slot(std::int16_t slot, const Diagram& rows, std::int16_t first_to_move,
                 SetupPlay play) {
  const auto play_one = [&](PointXY p, std::int16_t colour) {
    if (play == SetupPlay::full)
      play_move_full(slot, p.x, p.y, colour);
    else
      play_move(slot, p.x, p.y, colour);
  };
  const std::vector<std::string> points = board_rows(rows);
  std::vector<std::pair<std::size_t, PointXY>> numbered;
  // The slot is cleared before anything is played. An unknown mark throws only after the stones
  // before it have been played.
  clear_board_slot(slot);
  for (std::size_t r = 0; r < points.size(); ++r) {
    for (std::size_t c = 0; c < points[r].size(); ++c) {
      const char mark = points[r][c];
      if (mark == 'X') {
        play_one(point_at(c, r), kBlack);
      } else if (mark == 'O') {
        play_one(point_at(c, r), kWhite);
      } else if (const std::size_t order = kMoveMarks.find(mark); order != std::string_view::npos) {
        numbered.emplace_back(order, point_at(c, r));
      } else if (!is_empty_mark(mark)) {
        throw std::invalid_argument(std::string("unknown diagram mark '") + mark + "'");
      }
    }
  }
  // std::sort is not stable, so two cells with the same mark are played in an unspecified order.
  std::sort(numbered.begin(), numbered.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // Negating the colour alternates the two sides: with black first, marks 1, 2 and 3 are played
  // black, white and black.
  std::int16_t colour = first_to_move;
  for (const auto& [order, point] : numbered) {
    play_one(point, colour);
    colour = static_cast<std::int16_t>(-colour);
  }
}

Diagram slot_diagram(std::int16_t slot, int width, int height) {
  const BoardGrid& cells = board_state().board_cells[slot];
  return render(width, height, [&](int x, int y) { return cells[x][y]; });
}

Diagram node_diagram(std::int16_t position, int width, int height) {
  const BoardGrid& cells = board_state().node_cells[position];
  return render(width, height, [&](int x, int y) { return cells[x][y]; });
}

Diagram symmetric_diagram(const Diagram& rows, int t) {
  // The result is always 19 by 19. Points the input does not cover stay '.'.
  Diagram moved(19, std::string(19, '.'));
  const std::vector<std::string> points = board_rows(rows);
  for (std::size_t r = 0; r < points.size(); ++r)
    for (std::size_t c = 0; c < points[r].size(); ++c) {
      const PointXY to = symmetric_point(t, point_at(c, r));
      // symmetric_point returns 1-based coordinates, so each is shifted down by one to index the
      // row strings.
      moved[static_cast<std::size_t>(to.y - 1)][static_cast<std::size_t>(to.x - 1)] = points[r][c];
    }
  return moved;
}

PointXY mark_point(const Diagram& rows, char mark) {
  const std::vector<std::string> points = board_rows(rows);
  for (std::size_t r = 0; r < points.size(); ++r)
    if (const std::size_t c = points[r].find(mark); c != std::string::npos) return point_at(c, r);
  throw std::invalid_argument(std::string("no mark '") + mark + "' in the diagram");
}

std::string diagram_text(const Diagram& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + '\n';
  return text;
}

std::string sgf_setup(const Diagram& rows) {
  std::string black = "AB";
  std::string white = "AW";
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      // Indexes the rows as given. An X in row 0, column 2 adds "[ca]" to AB.
      const std::string p = {static_cast<char>('a' + x), static_cast<char>('a' + y)};
      if (rows[y][x] == 'X') black += "[" + p + "]";
      if (rows[y][x] == 'O') white += "[" + p + "]";
    }
  return black + white;
}

}  // namespace orv::test
