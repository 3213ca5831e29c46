/*
 * Prints the string window's labels from the slot's stored string analysis, and in
 * label_all_string_rings from point classes computed on search position 0. The per-ring labels
 * share ring_colour and label_points, and check_ring rejects rings outside 1..4 before any table
 * is read. The freedom and whole-board labels walk the slot's string records and cells directly.
 * Nothing here runs the analysis, so the tables read must already match the slot's board.
 */
#include "analysis/position/string_display.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>

#include "analysis/position/label_colours.h"
#include "analysis/position/string_analysis.h"
#include "analysis/position/string_point_classes.h"
#include "board/board_view.h"
#include "board/search_positions.h"
#include "common/number_text.h"
#include "common/services.h"

namespace orv {

using namespace label_colour;

namespace {

// Odd rings are red and even rings green: ring 3 gives red, ring 4 green.
Rgb ring_colour(long ring) { return ring % 2 == 1 ? red : green; }

template <typename Point>
void label_points(DrawingSurface& surface, std::span<const Point> points, const std::string& text, Rgb colour) {
  // Only x and y are read, so this serves PointXY and LibertyPoint runs alike; every point of the
  // span gets the same text and colour.
  for (const Point& p : points) draw_point_label(surface, p.x, p.y, text, colour);
}

void check_ring(int ring) {
  if (ring < 1 || ring > 4) throw std::out_of_range("Subscript out of range: ring " + std::to_string(ring));
}

}  // namespace

void label_string_ring(DrawingSurface& surface, std::int16_t slot, std::int16_t string, StringPointSet set,
                       int ring) {
  // The check runs before string_analysis is called, so a bad ring throws before the slot's tables
  // are reached.
  check_ring(ring);
  const SlotStringAnalysis& a = string_analysis(slot);
  const Rgb colour = ring_colour(ring);
  // Surrounding and liberty points get the bare digit, while enemy and friendly points get the
  // signed form.
  switch (set) {
    case StringPointSet::surrounding:
      return label_points(surface, a.ring_run(string, ring), number_text(ring), colour);
    case StringPointSet::liberty:
      return label_points(surface, a.liberty_run(string, ring), number_text(ring), colour);
    case StringPointSet::enemy:
      return label_points(surface, a.enemy_run(string, ring), signed_number_text(ring), colour);
    case StringPointSet::friendly:
      return label_points(surface, a.friend_run(string, ring), signed_number_text(ring), colour);
  }
}

void label_all_string_rings(DrawingSurface& surface, std::int16_t slot, std::int16_t string, StringPointSet set) {
  const SlotStringAnalysis& a = string_analysis(slot);
  // Only liberty and enemy labels need fresh point classes. Surrounding and friendly labels read
  // the stored runs, so search position 0 is left untouched for them.
  const bool classified = set == StringPointSet::liberty || set == StringPointSet::enemy;
  if (classified) {
    // Loads the slot into search position 0 and classifies all four levels there, replacing
    // whatever that position and the shared point-class lists held.
    load_search_node(slot, 0);
    classify_string_points(0, string, 4);
  }
  StringPointClasses& classes = string_point_classes();
  // Friendly rings start at 2, since the friend runs and lists have no ring 1.
  for (long ring = set == StringPointSet::friendly ? 2 : 1; ring <= 4; ++ring) {
    const std::string text = signed_number_text(ring);
    const Rgb colour = ring_colour(ring);
    switch (set) {
      case StringPointSet::surrounding:
        label_points(surface, a.ring_run(string, ring), text, colour);
        break;
      case StringPointSet::liberty:
        label_points(surface, classes.liberties(ring), text, colour);
        break;
      case StringPointSet::enemy:
        label_points(surface, classes.surrounds(ring), text, colour);
        break;
      case StringPointSet::friendly:
        label_points(surface, a.friend_run(string, ring), text, colour);
        break;
    }
  }
}

void label_liberty_kinds(DrawingSurface& surface, std::int16_t slot, std::int16_t string) {
  // Indexed by ring - 1: ring 1 green, ring 2 red, ring 3 blue, ring 4 yellow.
  static constexpr std::array<Rgb, 4> kColours = {green, red, blue, yellow};
  const SlotStringAnalysis& a = string_analysis(slot);
  for (long ring = 1; ring <= 4; ++ring)
    for (const LibertyPoint& p : a.liberty_run(string, ring))
      draw_point_label(surface, p.x, p.y, signed_number_text(p.kind), kColours[static_cast<std::size_t>(ring - 1)]);
}

void label_string_freedom(DrawingSurface& surface, std::int16_t slot, int k) {
  // The ring check comes first, so a bad k throws even on a slot with no moves.
  check_ring(k);
  const BoardState& b = board_state();
  // With no move, only the message appears and the board is not redrawn.
  if (b.slot_move_count[slot] == 0) {
    show_message("当前没有落子！", MessageIcon::error);
    return;
  }
  const SlotStringAnalysis& a = string_analysis(slot);
  draw_board(surface, slot);
  for (std::int16_t n = 1; n <= kMaxStrings; ++n) {
    const StringRecord& s = b.slot_strings[slot][n];
    // Free records keep stale StringInfo, so the stone count of the slot's own string record
    // decides which strings get a label.
    if (s.stone_count <= 0) continue;
    const StoneNode& first = b.slot_stone_nodes[slot][s.first_node];
    draw_point_label(surface, first.x, first.y, number_text(a.string_info[n].freedom[k]),
                     s.colour == kBlack ? green : red);
  }
}

void label_every_point(DrawingSurface& surface, std::int16_t slot, PointValue value) {
  const BoardState& b = board_state();
  const BoardGrid& cells = b.board_cells[slot];
  const BoardViewState& view = board_view_state();
  draw_empty_board(surface);
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) {
      const BoardCell& c = cells[x][y];
      // Anything other than a black or white stone is treated as empty here; only the colour view
      // labels it, with " 0".
      if (c.colour != kBlack && c.colour != kWhite) {
        if (value == PointValue::colour) draw_point_label(surface, x, y, " 0", green);
        continue;
      }
      // The disc is drawn first in the board view's stone colours, so the label prints on top of
      // it.
      draw_point_disc(surface, x, y, kStoneRadius,
                      c.colour == kBlack ? view.black_stone_colour : view.white_stone_colour);
      const Rgb colour = c.colour == kBlack ? red : blue;
      switch (value) {
        case PointValue::colour:
          draw_point_label(surface, x, y, signed_number_text(c.colour), colour);
          break;
        case PointValue::string_number:
          draw_point_label(surface, x, y, number_text(c.string), colour);
          break;
        case PointValue::liberties:
          // The count comes from the string record the cell points to, so every stone of one
          // string shows the same number.
          draw_point_label(surface, x, y, signed_number_text(b.slot_strings[slot][c.string].liberty_count), colour);
          break;
      }
    }
}

}  // namespace orv
