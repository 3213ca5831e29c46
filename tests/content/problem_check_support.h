#pragma once
// What the content build says of a problem source, for the tests of its checks.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/board_diagram.h"
#include "tools/content/life_death_solver.h"
#include "tools/content/problem_check.h"
#include "tools/content/sgf_source.h"

namespace orv::test {

// The reason the content build gives for refusing the problem, a source at `name` (a path:
// its folder is its collection); empty when it passes.
inline std::string check_reason(const std::string& text, const std::string& name = "p.sgf") {
  content::ProblemFigures figures;
  try {
    content::check_problem(content::parse_source_tree(text, name), name, figures);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

// The problem passes (expected empty) or is refused with a reason that holds `expected`.
inline void expect_reason(const std::string& reason, const std::string& expected) {
  if (expected.empty())
    EXPECT_EQ(reason, "");
  else
    EXPECT_NE(reason.find(expected), std::string::npos) << reason;
}

// Every fault the content build finds in the problem, collected; each chase question may
// read `listed_budget` positions (after a listed move or along a correct line) or
// `unlisted_budget` (after another first move or White's).
inline std::vector<std::string> build_check_findings(const std::string& text, long listed_budget,
                                                     long unlisted_budget) {
  std::vector<std::string> findings;
  content::CheckOptions options{content::kBuildReading, &findings};
  options.chase_listed_budget = listed_budget;
  options.chase_unlisted_budget = unlisted_budget;
  content::ProblemFigures figures;
  content::check_problem(content::parse_source_tree(text, "tesuji/p.sgf"), "tesuji/p.sgf", figures, options);
  return findings;
}

// The top rows of the board as drawn, the rest of it the wall's colour with eight one-point
// eyes (rows 10 and 15, columns 3, 7, 11 and 15): the wall is one string that lives
// unconditionally.
inline Diagram under_a_living_wall(Diagram top, char wall) {
  while (top.size() < 19) {
    std::string row(19, wall);
    if (top.size() == 9 || top.size() == 14)
      for (const int x : {3, 7, 11, 15}) row[static_cast<std::size_t>(x - 1)] = '.';
    top.push_back(row);
  }
  return top;
}

// The top three lines as drawn, Black on every other point of the board but four eyes (d9,
// j9, p9 and g15 as the source's letters write them: di, ji, pi, go): a pocket in the corner
// beside a group on the first two lines, which lives by its eyes on the first line, above
// Black's wall.
inline Diagram beside_a_living_group(Diagram top) {
  while (top.size() < 19) top.push_back(std::string(19, 'X'));
  for (const auto& [x, y] : {std::pair{4, 9}, {10, 9}, {16, 9}, {7, 15}})
    top[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = '.';
  return top;
}

// The diagram's stones (X black, O white) on the solver's board, the top-left corner first.
inline content::ProblemBoard problem_board(const Diagram& rows) {
  content::ProblemBoard board;
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == 'X' || rows[y][x] == 'O')
        board.put({static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1)}, rows[y][x] == 'X' ? 1 : -1);
  return board;
}

}  // namespace orv::test
