#include "libraries/patterns/side_template.h"

#include <algorithm>
#include <cstdlib>

namespace orv {
namespace {

constexpr int kMinOffset = -9;
constexpr int kMaxOffset = 9;
constexpr int kLines = 6;

bool in_box(const SideTemplate& t, int x, int line) {
  return x >= t.box_sx && x <= t.box_ex && line >= 1 && line <= t.box_ey;
}

// Negates every code except kCellStone and kCellAny, which stand for either colour; this swaps the
// template's colours.
void negate_definite_codes(SideGrid& cells) {
  for (int x = kMinOffset; x <= kMaxOffset; ++x)
    for (int l = 1; l <= kLines; ++l)
      if (cells[x][l] != kCellStone && cells[x][l] != kCellAny) cells[x][l] = static_cast<std::int16_t>(-cells[x][l]);
}

// The cells from which the runtime keys a side pattern: the three columns around the point
// from the edge down to the point's line, and the cell just inward of the point.
bool in_central_region(const SideTemplate& t, int x, int line) {
  return (std::abs(x) <= 1 && line <= t.centre_line) || (x == 0 && line == t.centre_line + 1);
}

// One box button: the bound it moves, the test that refuses it, and the step added. The rows of
// kSideBoxRules must stay in the order of SideBoxButton.
struct SideBoxRule {
  std::int16_t SideTemplate::*side;
  bool (*refused)(const SideTemplate&);
  std::int16_t step;
  const char* refusal;
  const char* success;
};

// Indexed by SideBoxButton. box_sx stays in -9..-1, box_ex in 1..9, box_ey below the point.
const SideBoxRule kSideBoxRules[] = {
    {&SideTemplate::box_sx, [](const SideTemplate& t) { return t.box_sx < -8; }, -1, "模板边界不能再左扩了！",
     "模板边界左扩成功！"},
    {&SideTemplate::box_ex, [](const SideTemplate& t) { return t.box_ex > 8; }, +1, "模板边界不能再右扩了！",
     "模板边界右扩成功！"},
    {&SideTemplate::box_ey, [](const SideTemplate& t) { return t.box_ey > 5; }, +1, "模板边界不能再下扩了！",
     "模板边界下扩成功！"},
    {&SideTemplate::box_sx, [](const SideTemplate& t) { return t.box_sx > -2; }, +1, "模板边界不能再左缩了！",
     "模板边界左缩成功！"},
    {&SideTemplate::box_ex, [](const SideTemplate& t) { return t.box_ex < 2; }, -1, "模板边界不能再右缩了！",
     "模板边界右缩成功！"},
    {&SideTemplate::box_ey, [](const SideTemplate& t) { return t.box_ey < t.centre_line + 2; }, -1,
     "模板边界不能再下缩了！", "模板边界下缩成功"},
};

}  // namespace

bool has_side_template(const SideTemplate& t) {
  return t.box_sx >= kMinOffset && t.box_ex <= kMaxOffset && t.box_sx <= t.box_ex && t.box_ey >= 1 &&
         t.box_ey <= kLines && t.centre_line >= 1 && t.centre_line <= kLines;
}

void cut_side_template(SideTemplate& t, const BoardGrid& colours, std::int16_t zx, std::int16_t zy, bool to_black) {
  t.mark_count = 0;
  t.template_cells = SideGrid{};
  for (int x = kMinOffset; x <= kMaxOffset; ++x)
    for (int l = 1; l <= kLines; ++l)
      if (zx + x >= 1 && zx + x <= 19) t.template_cells[x][l] = colours[zx + x][l].colour;
  if (zy <= 5) t.centre_line = zy;

  // Starting at 10 and 0, the bounds stay unchanged when no cell is set, so an empty cut gets the
  // box -1..1.
  int smallest = 10, largest = 0, deepest = 0;
  for (int x = kMinOffset; x <= kMaxOffset; ++x)
    for (int l = 1; l <= kLines; ++l)
      if (t.template_cells[x][l] != 0) {
        smallest = std::min(smallest, x);
        largest = std::max(largest, x);
        deepest = std::max(deepest, l);
      }
  // A cut around an empty point (its stones taken) still keeps the point's columns.
  t.box_sx = static_cast<std::int16_t>(std::min(smallest >= -8 ? smallest - 1 : -9, -1));
  t.box_ex = static_cast<std::int16_t>(std::max(largest <= 8 ? largest + 1 : 9, 1));
  t.box_ey = static_cast<std::int16_t>(std::max(deepest <= 5 ? deepest + 1 : 6, std::min(t.centre_line + 1, 6)));
  if (t.centre_line < 1) {
    t.box_sx = kNoSideTemplate;  // a first move on line 6 names no pattern's line
    return;
  }
  // With 转换为黑, a point holding an enemy stone is colour-swapped so that the point becomes own.
  if (to_black && t.template_cells[0][t.centre_line] == kCellEnemy) negate_definite_codes(t.template_cells);
}

void normalise_side_template(SideTemplate& t) {
  if (!has_side_template(t)) return;
  for (int x = kMinOffset; x <= kMaxOffset; ++x)
    for (int l = 1; l <= kLines; ++l)
      if (!in_box(t, x, l)) t.template_cells[x][l] = 0;
  // An empty point is made own so that every stored pattern has a stone of its own colour at the
  // point.
  if (t.template_cells[0][t.centre_line] == 0) t.template_cells[0][t.centre_line] = kCellOwn;
}

std::optional<std::string> edit_side_cell(SideTemplate& t, SideMark option, std::int16_t tx, std::int16_t ty) {
  // nullopt means nothing was done; an empty string means success; any other text is the refusal.
  if (option == SideMark::none || !has_side_template(t) || !in_box(t, tx, ty)) return std::nullopt;
  if (option == SideMark::centre) {
    // The runtime indexes points on lines 1..5 only; a pattern on line 6 could never load.
    if (ty > 5) return std::string("模式中心点不能在第6路！");
    // The box shifts by -tx and must stay within -9..9. Moving the point to offset 2 turns a box
    // of -3..4 into -5..2.
    if (t.box_sx - tx < kMinOffset || t.box_ex - tx > kMaxOffset) return std::string("中心点移动后模板超出范围！");
    // If the new point holds an enemy stone, the copied codes are negated so that the new point
    // becomes own.
    const std::int16_t s = t.template_cells[tx][ty] == kCellEnemy ? -1 : 1;
    SideGrid moved{};
    for (int x = t.box_sx; x <= t.box_ex; ++x)
      for (int l = 1; l <= t.box_ey; ++l) {
        const std::int16_t code = t.template_cells[x][l];
        // Only exact codes are carried over; wildcard codes are dropped.
        moved[x - tx][l] = is_exact_cell_code(code) ? static_cast<std::int16_t>(s * code) : std::int16_t{0};
      }
    t.template_cells = moved;
    t.box_sx = static_cast<std::int16_t>(t.box_sx - tx);
    t.box_ex = static_cast<std::int16_t>(t.box_ex - tx);
    t.centre_line = ty;
    return std::string();
  }
  // No option other than the point move may change the point's cell.
  if (tx == 0 && ty == t.centre_line) return std::string("核心点改变无效！");
  std::int16_t& cell = t.template_cells[tx][ty];
  switch (option) {
    case SideMark::black:
      cell = kCellOwn;
      break;
    case SideMark::white:
      cell = kCellEnemy;
      break;
    case SideMark::empty:
      cell = kCellEmpty;
      break;
    case SideMark::black_or_empty:
    case SideMark::white_or_empty:
    case SideMark::stone:
    case SideMark::any: {
      if (in_central_region(t, tx, ty)) return std::string("中心区只能是黑白空3种状态！");
      constexpr std::int16_t codes[] = {kCellOwnOrEmpty, kCellEnemyOrEmpty, kCellStone, kCellAny};
      // The codes are picked by the option's distance from black_or_empty, so these four options
      // must stay in this order in SideMark.
      cell = codes[static_cast<int>(option) - static_cast<int>(SideMark::black_or_empty)];
      break;
    }
    case SideMark::last_move:
      // A last-move mark needs a stone whose code is the negative of the point's. At most 5 marks
      // are kept, numbered from 1.
      if (cell == 0 || cell != -t.template_cells[0][t.centre_line]) return std::string("敌人上一手必须为敌色子！");
      if (t.mark_count >= 5) return std::string("敌人上一手最多可标记5个！");
      ++t.mark_count;
      t.marks[t.mark_count] = PointXY{tx, ty};
      break;
    case SideMark::none:
    case SideMark::centre:
      break;
  }
  return std::string();
}

SideBoxResult press_side_box_button(SideTemplate& t, SideBoxButton button) {
  const SideBoxRule& rule = kSideBoxRules[static_cast<int>(button)];
  // A refused press leaves the box unchanged and returns the refusal text with moved false.
  if (rule.refused(t)) return {false, rule.refusal};
  t.*rule.side = static_cast<std::int16_t>(t.*rule.side + rule.step);
  return {true, rule.success};
}

void mirror_side_template(SideTemplate& t) {
  const std::int16_t sx = t.box_sx;
  // Offsets reflect x to -x: a box of -2..5 becomes -5..2, and cells and marks move with it.
  t.box_sx = static_cast<std::int16_t>(-t.box_ex);
  t.box_ex = static_cast<std::int16_t>(-sx);
  SideGrid mirrored{};
  for (int x = kMinOffset; x <= kMaxOffset; ++x)
    for (int l = 1; l <= kLines; ++l) mirrored[x][l] = t.template_cells[-x][l];
  t.template_cells = mirrored;
  for (int m = 1; m <= t.mark_count; ++m) t.marks[m].x = static_cast<std::int16_t>(-t.marks[m].x);
}

// Drops the wildcard codes inside the box, keeping only exact codes, and removes every mark.
void clear_side_marks(SideTemplate& t) {
  for (int x = t.box_sx; x <= t.box_ex; ++x)
    for (int l = 1; l <= t.box_ey; ++l)
      if (!is_exact_cell_code(t.template_cells[x][l])) t.template_cells[x][l] = 0;
  t.mark_count = 0;
}

void swap_side_colours(SideTemplate& t) { negate_definite_codes(t.template_cells); }

int side_stones_in_box(const SideTemplate& t) {
  int n = 0;
  for (int x = t.box_sx; x <= t.box_ex; ++x)
    for (int l = 1; l <= t.box_ey; ++l)
      if (t.template_cells[x][l] == kCellOwn || t.template_cells[x][l] == kCellEnemy) ++n;
  return n;
}

SidePatternRecord record_of_side_template(const SideTemplate& t) {
  SidePatternRecord r;
  r.jj = t.template_urgency;
  r.sx = t.box_sx;
  r.ex = t.box_ex;
  r.dy = t.centre_line;
  r.ey = t.box_ey;
  r.qs = t.mark_count;
  for (int m = 1; m <= t.mark_count; ++m) r.marks[m] = t.marks[m];
  r.grid = t.template_cells;
  // A record built here is always marked used.
  r.used = 1;
  return r;
}

// The inverse of record_of_side_template; the record's used flag is not read.
void show_record_in_side_template(SideTemplate& t, const SidePatternRecord& record) {
  t.template_urgency = record.jj;
  t.box_sx = record.sx;
  t.box_ex = record.ex;
  t.centre_line = record.dy;
  t.box_ey = record.ey;
  t.mark_count = record.qs;
  for (int m = 1; m <= record.qs; ++m) t.marks[m] = record.marks[m];
  t.template_cells = record.grid;
}

// Unused records never match, and the point line and box must be equal. Every cell in the box must
// then agree except the point itself; marks and urgency are not compared.
bool side_template_matches(const SideTemplate& t, const SidePatternRecord& pattern) {
  if (pattern.used == 0 || pattern.dy != t.centre_line || pattern.sx != t.box_sx || pattern.ex != t.box_ex ||
      pattern.ey != t.box_ey)
    return false;
  for (int x = t.box_sx; x <= t.box_ex; ++x)
    for (int l = 1; l <= t.box_ey; ++l)
      if (!(x == 0 && l == t.centre_line) && pattern.grid[x][l] != t.template_cells[x][l]) return false;
  return true;
}

}  // namespace orv
