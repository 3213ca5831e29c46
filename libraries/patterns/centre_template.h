#pragma once
// The template of the centre-pattern designer: a 7x7 cut of the board around a move (the
// centre (4,4) is the move, column x and row y run 1..7 from the top left), the box of
// cells that belong to the pattern, the enemy-last-move marks and the urgency. This file
// holds what is done to a template without a window: the cut with its automatic marking,
// the cell edits with the core rule, the box buttons, the eight symmetries, the colour
// swap, the trimming of all-"任意" borders, the exchange with library records and the
// search of the runtime library.
//
// Box invariant once a template was cut or a stored pattern shown: box_sx and box_sy lie in
// 1..3, box_ex and box_ey in 5..7, so the box always holds the 3x3 core.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/pattern_records.h"

namespace orv {

inline constexpr std::int16_t kTemplateSize = 7;
inline constexpr std::int16_t kTemplateCentre = 4;
inline constexpr std::int16_t kMaxTemplateMarks = 5;

using TemplateGrid = decltype(PatternRecord::grid);

// The part of the template a backup keeps and a library record exchanges.
struct CentreTemplate {
  std::int16_t template_urgency = 3;
  // Before the first cut the box is the core square, which every operation accepts.
  std::int16_t box_sx = 3;
  std::int16_t box_ex = 5;
  std::int16_t box_sy = 3;
  std::int16_t box_ey = 5;
  std::int16_t mark_count = 0;
  PatternMarks marks;
  TemplateGrid template_cells;  // [column][row]
};

// Which empty cells of a fresh cut become "任意" (code 3).
enum class AutoMark {
  beyond_liberties,  // 气点以外: all but the cells beside a stone
  beyond_diagonals,  // 气尖以外: all but the eight cells around a stone
  all_empty,         // 空皆任意: all but the four cells beside the centre
  none,              // 不自动
};

// Cuts the template around board point (zx, zy) of the slot: cells from the board (off the
// board 0), the colours turned so the centre is black when to_black and the centre is
// white, the box around the stones widened by one line, then the automatic marks. The
// marks are cleared; the urgency stays.
void cut_template(CentreTemplate& t, std::int16_t slot, std::int16_t zx, std::int16_t zy, bool to_black,
                  AutoMark auto_mark);

// The normalisation of every redraw: cells outside the box 0, an empty centre black.
void normalise_template(CentreTemplate& t);

// The options of the picture's manual marking (手动标记).
enum class ManualMark { black, white, empty, none, black_or_empty, white_or_empty, stone, any, last_move };

// A click of the picture on cell (column, row) under the option. Returns nothing when the
// click is ignored (option 不标记, a cell outside the box); otherwise the refusal text (shown
// with the error icon, template unchanged) or an empty text when the template changed.
std::optional<std::string> edit_template_cell(CentreTemplate& t, ManualMark option, std::int16_t column,
                                              std::int16_t row);

// The eight box buttons, in the order of their frame.
enum class BoxButton { widen_left, widen_right, widen_up, widen_down, narrow_left, narrow_right, narrow_up, narrow_down };
// Moves one side of the box by one line when its limit allows. Returns the success text, or
// the refusal text with false (box unchanged).
struct BoxButtonResult {
  bool moved = false;
  const char* text = "";
};
BoxButtonResult press_box_button(CentreTemplate& t, BoxButton button);

// Symmetry k (1..8) of the 7x7 square applied to the cells, the marks and the box.
void apply_template_symmetry(CentreTemplate& t, int k);

// 1 <-> -1 and 10 <-> -10 over every cell, the centre included; 0, 2 and 3 stay.
void swap_template_colours(CentreTemplate& t);

// Every permissive code (10, -10, 2, 3) back to empty, and no marks.
void clear_template_marks(CentreTemplate& t);

// Narrows the box by a first or last column or row (each at most once) whose cells all hold
// "任意", while the box keeps the core; then clears the cells outside the box.
void trim_template_box(CentreTemplate& t);

// Cells holding a stone (1 or -1) among all 49, the centre included.
int template_stone_count(const CentreTemplate& t);

// The library record of the template (used 1) and the template of a record (urgency too).
PatternRecord record_of_template(const CentreTemplate& t);
void show_record_in_template(CentreTemplate& t, const PatternRecord& record);

// What the library search found: the runtime number of the first pattern that the
// template passes, and whether that pattern has the template's box.
struct TemplateMatch {
  std::int16_t runtime_number = 0;
  bool same_box = false;
};
// Looks the template up in the runtime library, with its centre taken as empty (the library
// holds the position before the move): the buckets of the template's four core neighbours
// and core stone counts from its own down to 0, each in its order; a pattern passes when
// every cell of its box that does not hold "任意" holds the same code in the template.
// Nothing while the runtime library is not ready, or for a template whose core neighbours
// hold other codes than stones and empty.
std::optional<TemplateMatch> find_template_in_runtime(const CentreTemplate& t);

}  // namespace orv
