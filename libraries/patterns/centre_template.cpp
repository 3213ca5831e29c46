/*
 * Carries out the designer's template edits on a CentreTemplate without any window: a 7x7 cut of
 * one board slot, automatic and manual cell codes, box moves and trimming, the colour swap, the
 * symmetries and the library lookup. All of them share template_cells, indexed [column][row] over
 * 1..7, and the four box sides, which the box edits keep in 1..3 and 5..7. A symmetry converts the
 * template to a PatternRecord and back, so record_of_template and show_record_in_template must
 * copy the same fields. The lookup reads the runtime library only while its ready flag is -1.
 */
#include "libraries/patterns/centre_template.h"

#include <algorithm>

#include "board/board_state.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"

namespace orv {
namespace {

constexpr std::int16_t kN = kTemplateSize;
constexpr std::int16_t kC = kTemplateCentre;

// Only the two definite stone codes count. Combined codes such as kCellStone do not, so
// template_stone_count ignores them.
bool is_stone(std::int16_t code) { return code == kCellOwn || code == kCellEnemy; }

// All four sides are inclusive, so cells on the box edge belong to the pattern.
bool inside_box(const CentreTemplate& t, int x, int y) {
  return x >= t.box_sx && x <= t.box_ex && y >= t.box_sy && y <= t.box_ey;
}

// One of the four cells beside the centre: the runtime library is keyed by them, so they
// hold only stones or empty.
bool is_core_neighbour(int x, int y) { return (x == kC && (y == kC - 1 || y == kC + 1)) || (y == kC && (x == kC - 1 || x == kC + 1)); }

bool in_template(int x, int y) { return x >= 1 && x <= kN && y >= 1 && y <= kN; }

// The cells beside (and, with diagonals, around) any stone of the cut.
BoundedArray<BoundedArray<bool, 1, 7>, 1, 7> near_stones(const TemplateGrid& cells, bool diagonals) {
  BoundedArray<BoundedArray<bool, 1, 7>, 1, 7> near{};
  for (int x = 1; x <= kN; ++x)
    for (int y = 1; y <= kN; ++y) {
      // Any nonzero code counts as a stone; on a fresh cut the grid holds only board colours.
      // Example: a lone stone at (1,1) without diagonals marks only (2,1) and (1,2), because
      // in_template drops the neighbours off the template.
      if (cells[x][y] == 0) continue;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          if (!diagonals && dx != 0 && dy != 0) continue;
          if (in_template(x + dx, y + dy)) near[x + dx][y + dy] = true;
        }
    }
  return near;
}

// Negation swaps each definite code with its opposite and leaves 0 as 0. kCellStone and kCellAny
// are skipped because they name no colour.
void negate_definite_codes(TemplateGrid& cells) {
  for (int x = 1; x <= kN; ++x)
    for (int y = 1; y <= kN; ++y)
      if (cells[x][y] != kCellStone && cells[x][y] != kCellAny) cells[x][y] = static_cast<std::int16_t>(-cells[x][y]);
}

// Looks only at the rows inside the box, so cells outside it do not stop the trim.
bool column_all_any(const CentreTemplate& t, int x) {
  for (int y = t.box_sy; y <= t.box_ey; ++y)
    if (t.template_cells[x][y] != kCellAny) return false;
  return true;
}

bool row_all_any(const CentreTemplate& t, int y) {
  for (int x = t.box_sx; x <= t.box_ex; ++x)
    if (t.template_cells[x][y] != kCellAny) return false;
  return true;
}

// One box button: the side it moves, as a member pointer; the test that refuses the move at the
// side's limit; the step; and the two texts to show.
struct BoxRule {
  std::int16_t CentreTemplate::*side;
  bool (*refused)(std::int16_t);
  std::int16_t step;
  const char* refusal;
  const char* success;
};

// Indexed by BoxButton. The first column and row range over 1..3, the last over 5..7.
const BoxRule kBoxRules[] = {
    {&CentreTemplate::box_sx, [](std::int16_t v) { return v < 2; }, -1, "模板边界不能再左扩了！", "模板边界左扩成功！"},
    {&CentreTemplate::box_ex, [](std::int16_t v) { return v > 6; }, +1, "模板边界不能再右扩了！", "模板边界右扩成功！"},
    {&CentreTemplate::box_sy, [](std::int16_t v) { return v < 2; }, -1, "模板边界不能再上扩了！", "模板边界上扩成功！"},
    {&CentreTemplate::box_ey, [](std::int16_t v) { return v > 6; }, +1, "模板边界不能再下扩了！", "模板边界下扩成功！"},
    {&CentreTemplate::box_sx, [](std::int16_t v) { return v > 2; }, +1, "模板边界不能再左缩了！", "模板边界左缩成功！"},
    {&CentreTemplate::box_ex, [](std::int16_t v) { return v < 6; }, -1, "模板边界不能再右缩了！", "模板边界右缩成功！"},
    {&CentreTemplate::box_sy, [](std::int16_t v) { return v > 2; }, +1, "模板边界不能再上缩了！", "模板边界上缩成功！"},
    {&CentreTemplate::box_ey, [](std::int16_t v) { return v < 6; }, -1, "模板边界不能再下缩了！", "模板边界下缩成功"},
};

}  // namespace

void cut_template(CentreTemplate& t, std::int16_t slot, std::int16_t zx, std::int16_t zy, bool to_black,
                  AutoMark auto_mark) {
  // Only mark_count is reset. Old entries in marks lie beyond the count, so records never copy
  // them.
  t.mark_count = 0;
  t.template_cells = TemplateGrid{};
  const BoardGrid& board = board_state().board_cells[slot];
  for (int x = 1; x <= kN; ++x)
    for (int y = 1; y <= kN; ++y) {
      // Maps template cell (x, y) to its board point, with the centre (4,4) landing on (zx, zy).
      // Example: zx 10 and x 1 give bx 7; zx 2 and x 1 give bx -1, which is off the board, so the
      // cell stays 0.
      const int bx = zx + x - kC;
      const int by = zy + y - kC;
      if (bx >= 1 && bx <= 19 && by >= 1 && by <= 19) t.template_cells[x][y] = board[bx][by].colour;
    }
  // Negates every cell, not only the stones, so the centre's white code becomes its negative and
  // each colour swaps with it.
  if (to_black && t.template_cells[kC][kC] == kWhite)
    for (int x = 1; x <= kN; ++x)
      for (int y = 1; y <= kN; ++y) t.template_cells[x][y] = static_cast<std::int16_t>(-t.template_cells[x][y]);

  // Finds the bounding box of the nonzero cells; the sides below widen it by one line and clamp it
  // to 1..7.
  int min_x = kN, max_x = 1, min_y = kN, max_y = 1;
  for (int x = 1; x <= kN; ++x)
    for (int y = 1; y <= kN; ++y)
      if (t.template_cells[x][y] != 0) {
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
      }
  // Example: if only the centre is occupied, the bounds are 4..4 on both axes and the box becomes
  // 3..5. A stone on column 1 gives box_sx max(0,1) = 1.
  t.box_sx = static_cast<std::int16_t>(std::max(min_x - 1, 1));
  t.box_ex = static_cast<std::int16_t>(std::min(max_x + 1, 7));
  t.box_sy = static_cast<std::int16_t>(std::max(min_y - 1, 1));
  t.box_ey = static_cast<std::int16_t>(std::min(max_y + 1, 7));

  if (auto_mark == AutoMark::none) return;
  // Without diagonals, only the four orthogonal neighbours of each nonzero cell stay plain empty;
  // with diagonals, all eight do.
  const auto near = near_stones(t.template_cells, auto_mark == AutoMark::beyond_diagonals);
  for (int x = t.box_sx; x <= t.box_ex; ++x)
    for (int y = t.box_sy; y <= t.box_ey; ++y) {
      if (t.template_cells[x][y] != 0) continue;
      // Only empty cells inside the box are candidates. all_empty ignores the stones and keeps
      // just the four core neighbours.
      const bool keep = auto_mark == AutoMark::all_empty ? is_core_neighbour(x, y) : near[x][y];
      if (!keep) t.template_cells[x][y] = kCellAny;
    }
}

// Any edit made outside the box is dropped here before the picture shows it.
void normalise_template(CentreTemplate& t) {
  for (int x = 1; x <= kN; ++x)
    for (int y = 1; y <= kN; ++y)
      if (!inside_box(t, x, y)) t.template_cells[x][y] = 0;
  if (t.template_cells[kC][kC] == 0) t.template_cells[kC][kC] = kCellOwn;
}

std::optional<std::string> edit_template_cell(CentreTemplate& t, ManualMark option, std::int16_t column,
                                              std::int16_t row) {
  // The option and box checks come first, so a click on the centre under 不标记 returns nothing
  // rather than the centre refusal.
  if (option == ManualMark::none) return std::nullopt;
  if (!inside_box(t, column, row)) return std::nullopt;
  if (column == kC && row == kC) return std::string("核心区改变无效！");
  std::int16_t& cell = t.template_cells[column][row];
  switch (option) {
    case ManualMark::black:
      cell = kCellOwn;
      break;
    case ManualMark::white:
      cell = kCellEnemy;
      break;
    case ManualMark::empty:
      cell = kCellEmpty;
      break;
    case ManualMark::black_or_empty:
    case ManualMark::white_or_empty:
    case ManualMark::stone:
    case ManualMark::any: {
      if (is_core_neighbour(column, row)) return std::string("核心区周围4点只能是黑白空3种状态！");
      // The index is the option's distance from black_or_empty, so these four codes must follow
      // the enum order. Example: stone is enum value 6 and black_or_empty is 4, so the index is 2
      // and the code is kCellStone.
      constexpr std::int16_t codes[] = {kCellOwnOrEmpty, kCellEnemyOrEmpty, kCellStone, kCellAny};
      cell = codes[static_cast<int>(option) - static_cast<int>(ManualMark::black_or_empty)];
      break;
    }
    case ManualMark::last_move:
      // A mark needs the negative of the centre's code, i.e. a stone of the other colour. The cell
      // == 0 test refuses an empty cell even when the centre itself is 0.
      if (cell != -t.template_cells[kC][kC] || cell == 0) return std::string("敌人上一手必须为敌色子！");
      // Marks are stored from index 1, so the fifth mark fills marks[5] and a sixth is refused.
      if (t.mark_count >= kMaxTemplateMarks) return std::string("敌人上一手最多可标记5个！");
      ++t.mark_count;
      t.marks[t.mark_count] = PointXY{column, row};
      break;
    case ManualMark::none:
      break;
  }
  // An empty text tells the caller that the template changed.
  return std::string();
}

BoxButtonResult press_box_button(CentreTemplate& t, BoxButton button) {
  // The table is indexed by the enum value, so BoxButton and kBoxRules must list the buttons in
  // the same order. Example: widen_left with box_sx 2 passes (2 < 2 is false) and moves to 1; the
  // next press is refused. narrow_left refuses at 3, which keeps core column 3.
  const BoxRule& rule = kBoxRules[static_cast<int>(button)];
  std::int16_t& side = t.*rule.side;
  if (rule.refused(side)) return {false, rule.refusal};
  side = static_cast<std::int16_t>(side + rule.step);
  return {true, rule.success};
}

void apply_template_symmetry(CentreTemplate& t, int k) {
  // The urgency is saved around the round trip, so the call leaves it unchanged whatever
  // pattern_variant puts in jj.
  const std::int16_t urgency = t.template_urgency;
  show_record_in_template(t, pattern_variant(record_of_template(t), k));
  t.template_urgency = urgency;
}

void swap_template_colours(CentreTemplate& t) { negate_definite_codes(t.template_cells); }

void clear_template_marks(CentreTemplate& t) {
  for (int x = 1; x <= kN; ++x)
    for (int y = 1; y <= kN; ++y)
      if (!is_exact_cell_code(t.template_cells[x][y])) t.template_cells[x][y] = 0;
  t.mark_count = 0;
}

void trim_template_box(CentreTemplate& t) {
  // Each side moves at most one line per call, and only from 1 or 2 (or 6 or 7), so the sides stay
  // in 1..3 and 5..7. Example: box_sx 1 with column 1 all kCellAny becomes 2; column 2 is not
  // tested until the next call.
  if (t.box_sx <= 2 && column_all_any(t, t.box_sx)) ++t.box_sx;
  if (t.box_ex >= 6 && column_all_any(t, t.box_ex)) --t.box_ex;
  if (t.box_sy <= 2 && row_all_any(t, t.box_sy)) ++t.box_sy;
  if (t.box_ey >= 6 && row_all_any(t, t.box_ey)) --t.box_ey;
  for (int x = 1; x <= kN; ++x)
    for (int y = 1; y <= kN; ++y)
      if (!inside_box(t, x, y)) t.template_cells[x][y] = 0;
}

int template_stone_count(const CentreTemplate& t) {
  int n = 0;
  for (int x = 1; x <= kN; ++x)
    for (int y = 1; y <= kN; ++y)
      if (is_stone(t.template_cells[x][y])) ++n;
  return n;
}

PatternRecord record_of_template(const CentreTemplate& t) {
  PatternRecord r;
  r.jj = t.template_urgency;
  r.sx = t.box_sx;
  r.ex = t.box_ex;
  r.sy = t.box_sy;
  r.ey = t.box_ey;
  r.qs = t.mark_count;
  for (int m = 1; m <= t.mark_count; ++m) r.marks[m] = t.marks[m];
  r.grid = t.template_cells;
  // used 1 marks the record as live; the library save skips records whose used is 0.
  r.used = 1;
  return r;
}

void show_record_in_template(CentreTemplate& t, const PatternRecord& record) {
  t.template_urgency = record.jj;
  t.box_sx = record.sx;
  t.box_ex = record.ex;
  t.box_sy = record.sy;
  t.box_ey = record.ey;
  t.mark_count = record.qs;
  // Only marks 1..qs are copied; entries after them keep their old values.
  for (int m = 1; m <= record.qs; ++m) t.marks[m] = record.marks[m];
  t.template_cells = record.grid;
}

std::optional<TemplateMatch> find_template_in_runtime(const CentreTemplate& t) {
  // The runtime tables are searched only once this flag is -1.
  if (engine_state().pattern_runtime_ready != -1) return std::nullopt;
  PatternRecord probe = record_of_template(t);
  // Clearing the centre makes both the key and the cell comparison treat the move's point as
  // empty.
  probe.grid[kC][kC] = 0;
  PatternKey key;
  if (!pattern_key(probe, key)) return std::nullopt;
  const CentrePatternRuntime& rt = centre_pattern_state().runtime;
  // Starts at the template's own core stone count and walks down to 0, so patterns with fewer core
  // stones are tried after all those with the same count. The first pattern that passes wins, so
  // bucket order sets the priority.
  for (int core = key.core; core >= 0; --core) {
    const BucketRef bucket = rt.pattern_bucket_index[key.e][key.w][key.n][key.s][core];
    for (int i = bucket.start; i < bucket.start + bucket.count; ++i) {
      const std::int16_t d = rt.pattern_bucket_list[i];
      const PatternRecord& p = rt.runtime_patterns[d];
      bool passes = true;
      // Only the pattern's own box is compared. Template cells outside it are ignored, so a
      // template with a wider box can still pass.
      for (int x = p.sx; passes && x <= p.ex; ++x)
        for (int y = p.sy; passes && y <= p.ey; ++y)
          if (p.grid[x][y] != kCellAny && p.grid[x][y] != probe.grid[x][y]) passes = false;
      // same_box is false when the pattern that passed has a different box.
      if (passes)
        return TemplateMatch{d, p.sx == t.box_sx && p.ex == t.box_ex && p.sy == t.box_sy && p.ey == t.box_ey};
    }
  }
  return std::nullopt;
}

}  // namespace orv
