#pragma once
// The edge template of the side-pattern designer: 19 columns (offsets -9..9 from the
// move) by 6 lines (line 1 the board's edge row), the box of columns box_sx..box_ex and
// lines 1..box_ey, the line of the pattern's point (cell (0, centre_line)), the marks and
// the urgency. This file holds what is done to it without a window: the cut from a
// board, the cell edits with re-centring and the central-region rule, the box buttons,
// the mirror, the exchange with library records and the library search.

#include <cstdint>
#include <optional>
#include <string>

#include "board/board_state.h"
#include "engine/pattern_records.h"

namespace orv {

using SideGrid = decltype(SidePatternRecord::grid);  // [offset -9..9][line 1..6]

inline constexpr std::int16_t kNoSideTemplate = -10;  // box_sx while there is no template

struct SideTemplate {
  std::int16_t template_urgency = 3;
  std::int16_t box_sx = kNoSideTemplate;
  std::int16_t box_ex = 0;
  std::int16_t box_ey = 0;
  std::int16_t centre_line = 0;
  std::int16_t mark_count = 0;
  PatternMarks marks;
  SideGrid template_cells;
};

// Whether there is a template to show and edit: a box and a pattern's point on the grid.
bool has_side_template(const SideTemplate& t);

// Cuts the template around board point (zx, zy) (zy 1..6) from `colours`: cells from the
// board rows 1..6, the pattern's line set to zy when zy is 1..5, the box around the stones
// widened by a column each side and a line inwards, and the colours turned when to_black
// and the point is white. The marks are cleared. A cut that leaves no pattern's line (a
// first move on line 6) leaves no template.
void cut_side_template(SideTemplate& t, const BoardGrid& colours, std::int16_t zx, std::int16_t zy, bool to_black);

// The normalisation of every redraw: cells outside the box 0, an empty point black.
void normalise_side_template(SideTemplate& t);

// The options of the picture's manual marking; `centre` re-centres the template.
enum class SideMark { none, centre, black, white, empty, black_or_empty, white_or_empty, stone, any, last_move };

// A click of the picture on cell (tx, ty) under the option: nothing when it is ignored (no
// template, option 不标记, a cell outside the box), else the refusal text (template
// unchanged) or an empty text when the template changed.
std::optional<std::string> edit_side_cell(SideTemplate& t, SideMark option, std::int16_t tx, std::int16_t ty);

// The six box buttons of the side designer, in the order of their frame.
enum class SideBoxButton { widen_left, widen_right, widen_down, narrow_left, narrow_right, narrow_down };
struct SideBoxResult {
  bool moved = false;
  const char* text = "";
};
SideBoxResult press_side_box_button(SideTemplate& t, SideBoxButton button);

// Left-right mirror of cells, marks and box.
void mirror_side_template(SideTemplate& t);
// Permissive codes inside the box back to empty, and no marks.
void clear_side_marks(SideTemplate& t);
// 1 <-> -1 and 10 <-> -10 over every cell; 0, 2 and 3 stay.
void swap_side_colours(SideTemplate& t);
// Stones (1 or -1) inside the box, the point included.
int side_stones_in_box(const SideTemplate& t);

SidePatternRecord record_of_side_template(const SideTemplate& t);
void show_record_in_side_template(SideTemplate& t, const SidePatternRecord& record);

// The search's test: a pattern in use with the template's box and line whose every box
// cell but the point holds the template's code.
bool side_template_matches(const SideTemplate& t, const SidePatternRecord& pattern);

}  // namespace orv
