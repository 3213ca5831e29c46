// Strong stones.
//
// A capture or an escape may name strong stones (SS): the strings holding them are taken as
// never taken, a wall of the fight and a friend the target is out once it joins, as a problem
// book draws a fight with a few stones around it. The check never lets that word decide a
// line: a line it reads that leaves a strong string two liberties or fewer refuses the
// problem.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/content/chase_corners.h"
#include "tests/content/problem_check_support.h"
#include "tools/content/chase_solver.h"
#include "tools/content/sgf_source.h"
#include "tools/content/source_points.h"

namespace orv::test {
namespace {

bool holds(const std::vector<std::string>& findings, const std::string& part) {
  return std::any_of(findings.begin(), findings.end(),
                     [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

// A fight drawn as a book draws it, in the corner: the pocket's stones, a black wall below
// and a white group beside it, both marked strong. The white stone on the first line (da)
// wants to join the white group; Black's ea takes it, every other first move lets it join
// or stand.
const char* const kPocketStones = "AB[ca][cb][eb][ad][bd][cd][dd][ed][fd][gd][gc]AW[aa][da][fa][ga][ha][gb][hb][cc][dc]";
const char* const kPocketStrong = "SS[ad][ga]";

std::string pocket_problem(const std::string& extra) {
  return std::string("(;GM[1]FF[4]SZ[19]") + kPocketStones + extra +
         "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[da]VR[1](;B[ea]C[Correct.]CZ[正解。]))";
}

// An escape on the top edge: Black's stone in atari (db) beside a white wall, Black's group
// of twelve stones a point away along the edge; Black's eb joins it, every other move lets
// White take the stone.
const char* const kEscapeStones = "AB[db][fa][ga][ha][ia][ja][ka][fb][gb][hb][ib][jb][kb]AW[ca][da][cb][cc][dc][ec][fc][gc][hc]";
const char* const kEscapeStrong = "SS[fb][cc]";

std::string escape_problem(const std::string& extra) {
  return std::string("(;GM[1]FF[4]SZ[19]") + kEscapeStones + extra +
         "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[db]VR[1](;B[eb]C[Correct.]CZ[正解。]))";
}

// The strong-stone rule in the check, a table of small problems: what passes, and what is
// refused with which reason.
TEST(StrongStonesTest, TheCheckReadsAFightBoundedByStrongStonesAndRefusesWhereTheyWouldDecideIt) {
  struct Case {
    const char* what;
    std::string sgf;
    std::vector<std::string> named;  // each named in some finding; none: the problem passes
  };
  const Case cases[] = {
      {"a pocket bounded by strong stones: the capture is read to its end", pocket_problem(kPocketStrong), {}},
      {"the same stones not named strong: open ground, no verdict", pocket_problem(""),
       {"cannot be read within the chase budget"}},
      {"a strong friend joined is out: Black's stone in atari connects to the strong stones", escape_problem(kEscapeStrong),
       {}},
      {"the same friend not named strong: no way out is proven", escape_problem(""), {"of a correct answer"}},
      {"a strong wall left two liberties by the correct move",
       pocket_problem(std::string(kPocketStrong) + "AB[ia][ib]"), {"the strong stones on ga are left 2 liberties"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> findings = build_check_findings(c.sgf, 20'000, 20'000);
    if (c.named.empty()) {
      EXPECT_EQ(findings, std::vector<std::string>{});
    }
    for (const std::string& part : c.named)
      EXPECT_TRUE(holds(findings, part)) << part << "\n" << testing::PrintToString(findings);
  }
}

// The pocket above as a corner of the differential test: its stones, the strong strings named,
// every point of the first three lines up to the white group. With the wall's outside
// liberties but three, Black's ea leaves it two.
Corner strong_pocket(bool short_wall) {
  Corner c;
  const content::SourceNode root = content::parse_source_tree(
      std::string("(;") + kPocketStones + (short_wall ? "AB[ia][ib]" : "") + ")", "p.sgf");
  for (const PointXY p : content::source_points(root, "AB")) c.board.put(p, 1);
  for (const PointXY p : content::source_points(root, "AW")) c.board.put(p, -1);
  for (const char* s : {"ad", "ga"}) c.strong.push_back(content::ProblemBoard::index(content::source_point(s)));
  c.target = content::ProblemBoard::index(content::source_point("da"));
  c.walls = Walls::friend_beside;
  c.width = 6;
  c.height = 3;
  for (std::int16_t y = 1; y <= 3; ++y)
    for (std::int16_t x = 1; x <= 6; ++x)
      if (!(x == 6 && y == 1)) c.area.push_back(content::ProblemBoard::index({x, y}));
  return c;
}

// The solver and the plain search, each by its own code, read the pocket walled by strong
// strings alike after every first move; where the wall is short, each refuses a line.
TEST(StrongStonesTest, TheSolverAndThePlainSearchTakeStrongStonesAlike) {
  int compared = 0;
  const std::optional<std::vector<Difference>> found = compare_on_corner(strong_pocket(false), 200'000, compared);
  ASSERT_TRUE(found);
  std::vector<std::string> differences;
  for (const Difference& d : *found) differences.push_back(difference_text(d));
  EXPECT_EQ(differences, std::vector<std::string>{});
  EXPECT_EQ(compared, 2 * 11);  // White first and ten first moves, each with two areas

  const Corner c = strong_pocket(true);
  content::ProblemBoard after = c.board;
  ASSERT_TRUE(after.play(content::source_point("ea"), 1));
  PlainSearch plain(c);
  EXPECT_THROW(plain.attacker_wins(after, -1, &c.board), PlainSearch::StrongShort);
  content::ChaseSolver solver({c.board, content::ProblemBoard::point(c.target), {}, {}, 1,
                               {content::source_point("ad"), content::source_point("ga")}});
  EXPECT_THROW(solver.takes(after, -1, 200'000, &c.board), content::StrongStringShort);
}

// SS must name stones, and not the target's: the check refuses the source, naming it.
TEST(StrongStonesTest, TheSourceMayNameOnlyStonesOtherThanTheTargetsStrong) {
  const std::string stones = "AB[cb][dc][dd]AW[cc][cd]";
  const std::string problem = "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[cc]VR[1](;B[bc]C[Correct.]CZ[正解。]))";
  const auto reason = [&](const std::string& property) {
    return check_reason("(;GM[1]FF[4]SZ[19]" + stones + property + problem, "tesuji/p.sgf");
  };
  expect_reason(reason("SS[ee]"), "tesuji/p.sgf: symmetry 1: SS names the empty point ee: a strong stone must stand there");
  expect_reason(reason("SS[dc][aa]"), "SS names the empty point aa");
  expect_reason(reason("SS[cd]"), "tesuji/p.sgf: symmetry 1: SS names cd, a stone of the target's string: the target cannot be strong");
  expect_reason(reason("SS[cc]"), "SS names cc, a stone of the target's string");
  // Only a capture or an escape reads strong stones.
  expect_reason(check_reason("(;GM[1]FF[4]SZ[19]" + stones + "SS[dc]C[Black to play.]CZ[黑先。](;B[bc]C[Correct.]CZ[正解。]))",
                             "middle_game/p.sgf"),
                "SS names strong stones, which only a capture or an escape (TQ) reads");
}

}  // namespace
}  // namespace orv::test
