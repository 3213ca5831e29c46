#pragma once
// Small pattern libraries for the pattern-engine tests: rows written straight into the
// library files (also malformed ones), and patterns drawn as text.
//
// Cell characters: '.' empty (0), 'X' own stone (1), 'O' enemy stone (-1), 'x' own or
// empty (10), 'o' enemy or empty (-10), '#' any stone (2), '?' anything (3), '*' the move
// (empty), ' ' outside the box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "engine/pattern_library_files.h"
#include "engine/side_patterns.h"
#include "common/interface_language.h"
#include "tests/support/service_doubles.h"

namespace orv::test {

struct CentreRow {
  int ii = 1, sx = 3, ex = 5, sy = 3, ey = 5, jj = 1, qs = 0;
  std::string qxy = {};
  std::string qp = {};
};

struct SideRow {
  int ii = 1, sx = -1, ex = 1, ey = 2, dy = 1, jj = 1, qs = 0;
  std::string qxy = {};
  std::string qp = {};
};

inline void write_pattern_file(const char* library, const char* templ, const db::DatabaseSchema& schema,
                               const std::function<void(db::Recordset&)>& fill) {
  db::write_whole_database(program_path(library), program_path(templ), schema, [&](db::Database& d) {
    db::Recordset t = d.table(schema.tables.front().name);
    fill(t);
  });
}

inline void write_centre_rows(const std::vector<CentreRow>& rows) {
  write_pattern_file(kCentrePatternLibrary, kCentrePatternTemplate, centre_pattern_library_schema(),
                     [&](db::Recordset& t) {
                       for (const CentreRow& r : rows) {
                         t.add_new();
                         t.set("II", r.ii);
                         t.set("SX", r.sx);
                         t.set("EX", r.ex);
                         t.set("SY", r.sy);
                         t.set("EY", r.ey);
                         t.set("JJ", r.jj);
                         t.set("QS", r.qs);
                         t.set("QXY", r.qxy);
                         t.set("QP", r.qp);
                         t.update();
                       }
                     });
}

inline void write_side_rows(const std::vector<SideRow>& rows) {
  write_pattern_file(kSidePatternLibrary, kSidePatternTemplate, side_pattern_library_schema(),
                     [&](db::Recordset& t) {
                       for (const SideRow& r : rows) {
                         t.add_new();
                         t.set("II", r.ii);
                         t.set("SX", r.sx);
                         t.set("EX", r.ex);
                         t.set("EY", r.ey);
                         t.set("DY", r.dy);
                         t.set("JJ", r.jj);
                         t.set("QS", r.qs);
                         t.set("QXY", r.qxy);
                         t.set("QP", r.qp);
                         t.update();
                       }
                     });
}

inline std::int16_t cell_code_of(char c) {
  switch (c) {
    case 'X':
      return kCellOwn;
    case 'O':
      return kCellEnemy;
    case 'x':
      return kCellOwnOrEmpty;
    case 'o':
      return kCellEnemyOrEmpty;
    case '#':
      return kCellStone;
    case '?':
      return kCellAny;
    default:
      return kCellEmpty;
  }
}

// A centre pattern from 7 rows of 7 characters (row 1 first); '*' must be at (4,4). The
// box is the smallest rectangle around the characters that are not blank.
inline PatternRecord centre_pattern(const std::vector<std::string>& rows, std::vector<PointXY> marks = {},
                                    std::int16_t jj = 1) {
  EXPECT_EQ(rows.size(), 7u);
  PatternRecord p;
  p.jj = jj;
  p.used = 1;
  p.sx = p.sy = 8;
  for (int y = 1; y <= 7; ++y)
    for (int x = 1; x <= 7; ++x) {
      const char c = rows.at(y - 1).at(x - 1);
      if (c == ' ') continue;
      p.grid[x][y] = cell_code_of(c);
      p.sx = std::min<std::int16_t>(p.sx, x);
      p.ex = std::max<std::int16_t>(p.ex, x);
      p.sy = std::min<std::int16_t>(p.sy, y);
      p.ey = std::max<std::int16_t>(p.ey, y);
    }
  EXPECT_EQ(rows.at(3).at(3), '*');
  p.qs = static_cast<std::int16_t>(marks.size());
  for (std::size_t m = 0; m < marks.size(); ++m) p.marks[static_cast<long>(m) + 1] = marks[m];
  return p;
}

// A side pattern from its lines (line 1, the edge, first), aligned on one another; the
// column of '*' is column 0 and its line the move's line. The box spans the non-blank
// columns and every line given.
inline SidePatternRecord side_pattern(const std::vector<std::string>& lines, std::vector<PointXY> marks = {},
                                      std::int16_t jj = 1) {
  SidePatternRecord p;
  p.jj = jj;
  p.used = 1;
  int centre = -1;
  for (std::size_t l = 0; l < lines.size(); ++l)
    if (const auto at = lines[l].find('*'); at != std::string::npos) {
      centre = static_cast<int>(at);
      p.dy = static_cast<std::int16_t>(l + 1);
    }
  EXPECT_GE(centre, 0);
  p.sx = 10;
  p.ex = -10;
  p.ey = static_cast<std::int16_t>(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l)
    for (std::size_t i = 0; i < lines[l].size(); ++i) {
      if (lines[l][i] == ' ') continue;
      const int c = static_cast<int>(i) - centre;
      p.grid[c][static_cast<long>(l) + 1] = cell_code_of(lines[l][i]);
      p.sx = std::min<std::int16_t>(p.sx, c);
      p.ex = std::max<std::int16_t>(p.ex, c);
    }
  p.qs = static_cast<std::int16_t>(marks.size());
  for (std::size_t m = 0; m < marks.size(); ++m) p.marks[static_cast<long>(m) + 1] = marks[m];
  return p;
}

// The patterns whose rows show the file texts: a 3x3 centre pattern with marks at (5,3)
// and (3,5), and a side pattern with a mark at column -2 on the edge line.
inline PatternRecord example_centre_pattern(std::int16_t jj = 1) {
  return centre_pattern({"       ",
                         "       ",
                         "  .?.  ",
                         "  X*O  ",
                         "  #xo  ",
                         "       ",
                         "       "},
                        {{5, 3}, {3, 5}}, jj);
}

inline SidePatternRecord example_side_pattern(std::int16_t jj = 1) {
  return side_pattern({"O.*.", "?..."}, {{-2, 1}}, jj);
}

// Writes patterns as the designers save them (II 1..n).
inline void save_centre_patterns(const std::vector<PatternRecord>& patterns) {
  write_pattern_file(kCentrePatternLibrary, kCentrePatternTemplate, centre_pattern_library_schema(),
                     [&](db::Recordset& t) {
                       for (std::size_t i = 0; i < patterns.size(); ++i)
                         append_centre_pattern_row(t, static_cast<std::int16_t>(i + 1), patterns[i]);
                     });
}

inline void save_side_patterns(const std::vector<SidePatternRecord>& patterns) {
  write_pattern_file(kSidePatternLibrary, kSidePatternTemplate, side_pattern_library_schema(),
                     [&](db::Recordset& t) {
                       for (std::size_t i = 0; i < patterns.size(); ++i)
                         append_side_pattern_row(t, static_cast<std::int16_t>(i + 1), patterns[i]);
                     });
}

// Puts patterns straight into the design table, as the designer's edits do.
inline void set_centre_design(const std::vector<PatternRecord>& patterns) {
  CentrePatternState& st = centre_pattern_state();
  for (std::size_t i = 0; i < patterns.size(); ++i) st.design_patterns[static_cast<long>(i) + 1] = patterns[i];
  st.pattern_design_count = static_cast<std::int16_t>(patterns.size());
}

inline void set_side_design(const std::vector<SidePatternRecord>& patterns) {
  SidePatternState& st = side_pattern_state();
  for (std::size_t i = 0; i < patterns.size(); ++i) st.design_side_patterns[static_cast<long>(i) + 1] = patterns[i];
  st.side_pattern_design_count = static_cast<std::int16_t>(patterns.size());
}

inline void reset_pattern_engines() {
  centre_pattern_state() = CentrePatternState{};
  side_pattern_state() = SidePatternState{};
  engine_state().pattern_runtime_ready = 0;
  engine_state().side_pattern_runtime_ready = 0;
}

// Empty pattern engines, Chinese interface and the service doubles for each test.
class PatternEngineTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    reset_pattern_engines();
    set_interface_language(0);
  }
  void TearDown() override {
    reset_pattern_engines();
    ServicesTest::TearDown();
  }
};

}  // namespace orv::test
