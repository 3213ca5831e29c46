// The pattern step of the content build: centre and side patterns drawn as text diagrams
// become design records, which the pattern designers' saves write to data/modK.orv2 and
// data/BmodK.orv2.
//
// A diagram cell is one character: X a stone of the side to move, O an opponent's stone,
// '.' empty, x own stone or empty, o opponent's stone or empty, '#' any stone, '?'
// anything, '*' the proposed move (empty), '@' the opponent's stone just played (an
// opponent's stone that also marks where the last move is expected). The box is the
// smallest rectangle holding every cell that is not '?'.

#include <stdexcept>
#include <string_view>

#include "common/program_folder.h"
#include "engine/centre_patterns.h"
#include "engine/pattern_library_files.h"
#include "engine/side_patterns.h"
#include "libraries/patterns/pattern_library_save.h"
#include "tools/content/content_steps.h"
#include "tools/content/sgf_source.h"

namespace orv::content {
namespace {

struct Diagram {
  int urgency = 0;
  std::string name;
  std::vector<std::string> rows;
  int line = 0;  // of the header, for messages
};

// "centre <urgency> <name>" or "side <urgency> <name>" followed by the diagram's rows;
// a blank line or the next header ends a diagram.
std::vector<Diagram> read_diagrams(const std::filesystem::path& path, const std::string& keyword) {
  const std::string text = read_text_source(path_text(path));
  std::vector<Diagram> diagrams;
  bool open = false;
  int number = 0;
  for (const std::string_view line_text : source_text_lines(text)) {
    ++number;
    const std::string line(line_text);
    if (line.empty() || line[0] == '#') {
      open = false;
      continue;
    }
    if (line.starts_with(keyword + " ")) {
      Diagram d;
      d.line = number;
      const std::size_t space = line.find(' ', keyword.size() + 1);
      d.urgency = std::stoi(line.substr(keyword.size() + 1, space - keyword.size() - 1));
      d.name = space == std::string::npos ? "" : line.substr(space + 1);
      diagrams.push_back(d);
      open = true;
      continue;
    }
    if (!open) throw std::runtime_error(path_text(path) + ":" + std::to_string(number) + ": a row outside a diagram");
    diagrams.back().rows.push_back(line);
  }
  return diagrams;
}

std::int16_t cell_code(char c, const std::string& where) {
  switch (c) {
    case 'X': return kCellOwn;
    case 'O': case '@': return kCellEnemy;
    case '.': case '*': return kCellEmpty;
    case 'x': return kCellOwnOrEmpty;
    case 'o': return kCellEnemyOrEmpty;
    case '#': return kCellStone;
    case '?': return kCellAny;
    default: throw std::runtime_error(where + ": unknown cell '" + std::string(1, c) + "'");
  }
}

std::string where(const std::filesystem::path& path, const Diagram& d) {
  return path_text(path) + ":" + std::to_string(d.line) + " (" + d.name + ")";
}

PatternRecord centre_record(const Diagram& d, const std::string& at) {
  if (d.rows.size() != 7) throw std::runtime_error(at + ": a centre diagram has 7 rows");
  PatternRecord r;
  r.jj = static_cast<std::int16_t>(d.urgency);
  r.sx = r.sy = 8;
  r.ex = r.ey = 0;
  for (int y = 1; y <= 7; ++y) {
    const std::string& row = d.rows[static_cast<std::size_t>(y - 1)];
    if (row.size() != 7) throw std::runtime_error(at + ": a centre row has 7 cells");
    for (int x = 1; x <= 7; ++x) {
      const char c = row[static_cast<std::size_t>(x - 1)];
      if ((c == '*') != (x == 4 && y == 4)) throw std::runtime_error(at + ": the move '*' stands at the centre only");
      r.grid[x][y] = cell_code(c, at);
      if (c == '@') {
        if (r.qs == 5) throw std::runtime_error(at + ": more than five marks");
        ++r.qs;
        r.marks[r.qs] = PointXY{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
      }
      if (c == '?') continue;
      r.sx = std::min<std::int16_t>(r.sx, static_cast<std::int16_t>(x));
      r.ex = std::max<std::int16_t>(r.ex, static_cast<std::int16_t>(x));
      r.sy = std::min<std::int16_t>(r.sy, static_cast<std::int16_t>(y));
      r.ey = std::max<std::int16_t>(r.ey, static_cast<std::int16_t>(y));
    }
  }
  r.used = 1;
  PatternKey key;
  if (!pattern_key(r, key)) throw std::runtime_error(at + ": the four points beside the move must be X, O or '.'");
  check_centre_pattern(r);
  return r;
}

// Rows run from the line farthest from the edge down to the edge line (the last row).
SidePatternRecord side_record(const Diagram& d, const std::string& at) {
  const int lines = static_cast<int>(d.rows.size());
  if (lines < 1 || lines > 6) throw std::runtime_error(at + ": a side diagram has 1 to 6 rows");
  int star_column = -1;
  for (int i = 0; i < lines; ++i) {
    const std::size_t c = d.rows[static_cast<std::size_t>(i)].find('*');
    if (c == std::string::npos) continue;
    if (star_column >= 0) throw std::runtime_error(at + ": more than one move '*'");
    star_column = static_cast<int>(c);
  }
  if (star_column < 0) throw std::runtime_error(at + ": no move '*'");
  SidePatternRecord r;
  r.jj = static_cast<std::int16_t>(d.urgency);
  r.sx = 10;
  r.ex = -10;
  r.ey = static_cast<std::int16_t>(lines);
  for (int i = 0; i < lines; ++i) {
    const std::string& row = d.rows[static_cast<std::size_t>(i)];
    const auto line = static_cast<std::int16_t>(lines - i);
    for (std::size_t c = 0; c < row.size(); ++c) {
      const int column = static_cast<int>(c) - star_column;
      if (column < -9 || column > 9) throw std::runtime_error(at + ": a cell more than 9 columns from the move");
      const char ch = row[c];
      if (ch == '*') r.dy = line;
      r.grid[column][line] = cell_code(ch, at);
      if (ch == '@') {
        if (r.qs == 5) throw std::runtime_error(at + ": more than five marks");
        ++r.qs;
        r.marks[r.qs] = PointXY{static_cast<std::int16_t>(column), line};
      }
      if (ch == '?') continue;
      r.sx = std::min<std::int16_t>(r.sx, static_cast<std::int16_t>(column));
      r.ex = std::max<std::int16_t>(r.ex, static_cast<std::int16_t>(column));
    }
  }
  // Cells the rows leave out are anything, like '?'.
  for (int column = -9; column <= 9; ++column)
    for (int line = 1; line <= 6; ++line) {
      const auto& row = d.rows[static_cast<std::size_t>(std::max(0, lines - line))];
      const int c = column + star_column;
      if (line > lines || c < 0 || c >= static_cast<int>(row.size())) r.grid[column][line] = kCellAny;
    }
  r.used = 1;
  SidePatternKey key;
  if (!side_pattern_key(r, key)) throw std::runtime_error(at + ": the move on lines 1..5 with X, O or '.' beside it");
  check_side_pattern(r);
  return r;
}

class BuildSaveView final : public PatternSaveView {
 public:
  void show_save_progress(int) override {}
  void enable_save_button(bool) override {}
  void library_saved() override {}
};

}  // namespace

void compile_patterns(const std::filesystem::path& centre, const std::filesystem::path& side) {
  BuildSaveView view;

  CentrePatternState& c = centre_pattern_state();
  const auto centre_diagrams = read_diagrams(centre, "centre");
  if (centre_diagrams.size() > 1000) throw std::runtime_error("more than 1000 centre patterns");
  std::int16_t n = 0;
  for (const Diagram& d : centre_diagrams) c.design_patterns[++n] = centre_record(d, where(centre, d));
  c.pattern_design_count = n;
  c.pattern_design_loaded = -1;
  std::size_t from = shown_messages().size();
  if (save_centre_pattern_library(view) != PatternSaveOutcome::saved)
    throw std::runtime_error("the centre-pattern library was not saved");
  expect_only(from, {kCentrePatternSaved}, "the centre-pattern library");

  SidePatternState& s = side_pattern_state();
  const auto side_diagrams = read_diagrams(side, "side");
  if (side_diagrams.size() > 1000) throw std::runtime_error("more than 1000 side patterns");
  n = 0;
  for (const Diagram& d : side_diagrams) s.design_side_patterns[++n] = side_record(d, where(side, d));
  s.side_pattern_design_count = n;
  s.side_pattern_design_loaded = -1;
  from = shown_messages().size();
  if (save_side_pattern_library(view) != PatternSaveOutcome::saved)
    throw std::runtime_error("the side-pattern library was not saved");
  expect_only(from, {kSidePatternSaved}, "the side-pattern library");
}

}  // namespace orv::content
