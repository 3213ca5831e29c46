// Strong stones and the retake of a capture on any point of the target.
//
// A capture or an escape may name strong stones (SS): the strings holding them are taken as
// never taken, a wall of the fight and a friend the target is out once it joins, as a problem
// book draws a fight with a few stones around it. The check never lets that word decide a
// line: a line it reads that leaves a strong string two liberties or fewer refuses the
// problem. And a capture stands only where White cannot at once take back a point of the
// target, whichever stone the problem's TG names.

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

std::string letters(int x, int y) { return content::point_letters({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}); }

// A snapback of `stones` white stones in a row, as Black's capture leaves it: the board all
// Black (one string living by two eyes far off) but for a White group that lives by two
// one-point eyes around the empty point m, and the white stones in a row from the point
// beside m. m is the white stones' last liberty. Black's m takes them, but Black's stone on
// m is left with one liberty, the point of the white stone next to it, and White's move
// there takes it back (a ko for a lone stone), then joins its group through m: the target is
// out. Only the first stone of the row is the point White retakes.
enum class Where { corner, side, centre };
struct Snapback {
  Diagram rows;
  int mx, my;  // m
};
Snapback snapback(Where where, int stones) {
  Diagram rows(19, std::string(19, 'X'));
  const auto put = [&](int x, int y, char c) { rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = c; };
  int mx = 0, my = 0;
  switch (where) {
    case Where::corner:  // White down the left edge, eyes on it
      mx = 1, my = 1;
      for (int y = 2; y <= 8; ++y) put(1, y, 'O');
      for (int y = 3; y <= 8; ++y) put(2, y, 'O');
      put(1, 4, '.');
      put(1, 6, '.');
      break;
    case Where::side:  // White along the top edge, eyes on it
      mx = 9, my = 1;
      for (int x = 2; x <= 9; ++x) put(x, 2, 'O');
      for (int x = 2; x <= 8; ++x) put(x, 1, 'O');
      put(3, 1, '.');
      put(6, 1, '.');
      break;
    case Where::centre:  // a White block in the middle, two eyes inside
      mx = 9, my = 10;
      for (int y = 8; y <= 12; ++y)
        for (int x = 3; x <= 9; ++x) put(x, y, 'O');
      put(5, 10, '.');
      put(7, 10, '.');
      break;
  }
  put(mx, my, '.');
  for (int k = 1; k <= stones; ++k) put(mx + k, my, 'O');
  put(17, 3, '.');  // Black's eyes
  put(17, 5, '.');
  return {rows, mx, my};
}

// Every stone of the target named by TG in turn: the capture on m is listed correct, and the
// check must find White's retake. Before the retake was looked for on every point of the
// target, only the stone next to m was refused; every other TG passed as a capture.
TEST(StrongStonesTest, ASnapbackIsRefusedWhicheverStoneOfTheTargetTheProblemNames) {
  int refused = 0;
  for (const Where where : {Where::corner, Where::side, Where::centre})
    for (int stones = 1; stones <= 4; ++stones) {
      const Snapback s = snapback(where, stones);
      const std::string m = letters(s.mx, s.my);
      for (int k = 1; k <= stones; ++k) {
        const std::string tg = letters(s.mx + k, s.my);
        SCOPED_TRACE(std::to_string(static_cast<int>(where)) + ": " + std::to_string(stones) + " stones, TG " + tg);
        const std::string sgf = "(;GM[1]FF[4]SZ[19]" + sgf_setup(s.rows) +
                                "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[" + tg + "]VR[1](;B[" + m +
                                "]C[Correct.]CZ[正解。]))";
        const std::vector<std::string> findings = build_check_findings(sgf, 200'000, 200'000);
        EXPECT_TRUE(holds(findings, "after " + m + " of a correct answer: " + m + " takes the target, but White takes"))
            << testing::PrintToString(findings);
        refused += holds(findings, "after " + m + " of a correct answer") ? 1 : 0;
      }
    }
  EXPECT_EQ(refused, 3 * (1 + 2 + 3 + 4));
}

// The solver and the plain search read the capture alike: White to play after Black's m, the
// target not taken (White retakes and joins its group), whichever stone is the target.
TEST(StrongStonesTest, TheSolverAndThePlainSearchReadTheRetakeOnAnyPointOfTheTarget) {
  for (const Where where : {Where::corner, Where::side})
    for (int stones = 2; stones <= 4; ++stones) {
      const Snapback s = snapback(where, stones);
      const content::ProblemBoard start = problem_board(s.rows);
      content::ProblemBoard after = start;
      ASSERT_TRUE(after.play({static_cast<std::int16_t>(s.mx), static_cast<std::int16_t>(s.my)}, 1));
      for (int k = 1; k <= stones; ++k) {
        const PointXY tg{static_cast<std::int16_t>(s.mx + k), static_cast<std::int16_t>(s.my)};
        SCOPED_TRACE(content::point_letters(tg));
        content::ChaseSolver solver({start, tg, {tg}, {tg}, 1});
        EXPECT_EQ(solver.takes(after, -1, 200'000, &start), std::optional<bool>(false));
        Corner c;
        c.board = start;
        c.target = content::ProblemBoard::index(tg);
        c.reader = 1;
        for (int dx = -1; dx <= stones; ++dx) c.area.push_back(content::ProblemBoard::index({static_cast<std::int16_t>(s.mx + dx), static_cast<std::int16_t>(s.my)}));
        c.area.erase(std::remove_if(c.area.begin(), c.area.end(), [](int at) { return content::ProblemBoard::point(at).x < 1; }),
                     c.area.end());
        PlainSearch plain(c);
        EXPECT_FALSE(plain.attacker_wins(after, -1, &start));
      }
    }
}

// An escape in which White's capture of the target can be answered by a retake of one stone:
// Black's four stones (target cb) cut off by White's eb and ec from Black's strong wall, the
// white stone fa on the first line. Black's ga (ataris fa) is too slow: White's ca ataris the
// four, Black's ea takes fa, White's fa takes the five, and Black's ea takes fa back on a
// point of them, a lone stone that then joins the strong wall. Black has lost five stones for
// one: no escape. Black's ed (ataris eb and ec on the side of White's strong stones) is the
// way out.
const std::vector<std::string> kRetakeOfOneRows = {
    "-o.X.O..x",
    "-oBXOxxxx",
    "-ooXOx---",
    "--oo.x---",
    "---oox---",
};

// Where Black reads an escape, a retake of one stone of a target of several does not undo the
// capture: the solver and the plain search, each by its own code, and the check of the
// problem with that wrong try.
TEST(StrongStonesTest, AnEscapeIsNotMadeByRetakingOneStoneOfTheTargetsStones) {
  const Corner c = drawn_strong_pocket(kRetakeOfOneRows, 1, 1, 1);
  std::vector<PointXY> region, strong;
  for (const int at : c.area) region.push_back(content::ProblemBoard::point(at));
  for (const int at : c.strong) strong.push_back(content::ProblemBoard::point(at));
  content::ChaseSolver solver({c.board, content::ProblemBoard::point(c.target), region, {}, 1, strong});
  PlainSearch plain(c);
  const struct {
    const char* first;
    bool taken;
  } cases[] = {{"ga", true}, {"ed", false}, {"ea", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.first);
    content::ProblemBoard after = c.board;
    ASSERT_TRUE(after.play(content::source_point(k.first), 1));
    EXPECT_EQ(solver.takes(after, -1, 2'000'000, &c.board), std::optional<bool>(k.taken));
    EXPECT_EQ(plain.attacker_wins(after, -1, &c.board), k.taken);
  }
  // The same fight as a problem, the white group and the black wall strong, the wrong try
  // ga listed: the check finds nothing against it.
  const std::string sgf =
      "(;GM[1]FF[4]SZ[19]AB[da][cb][db][dc][fb][fc][fd][fe]AW[ba][bb][bc][cc][cd][dd][eb][ec][fa]SS[fb][bb]"
      "C[Black to save the four stones.]CZ[黑先救出四子。]TQ[escape]TG[cb]VR[1]"
      "(;B[ed]C[Correct.]CZ[正解。];W[ea]C[White connects.]CZ[白接。];B[ga]C[Black captures.]CZ[黑提。])"
      "(;B[ea]C[Wrong.]CZ[失败。];W[ca]C[White captures.]CZ[白提。])"
      "(;B[ga]C[Wrong.]CZ[失败。];W[ca]C[White ataris.]CZ[白打吃。]))";
  EXPECT_EQ(build_check_findings(sgf, 200'000, 200'000), std::vector<std::string>{});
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

// A corner pocket of fourteen empty points walled by strong stones: White's strong wall down
// one side, Black's strong stones along the bottom, which Black's stone on the first line
// cannot reach; it lives only by bc. Every point of a pocket is read for both sides, and a
// question there may need many times the positions the check gives a fight elsewhere: it
// reads within the pocket's own budget, whatever its kind's. The budgets are scaled down
// here, a few thousand positions for a question and none more for one in a pocket: that
// refuses the problem.
TEST(StrongStonesTest, AQuestionInAPocketIsReadWithinThePocketsBudget) {
  const std::string sgf =
      "(;GM[1]FF[4]SZ[19]AB[ba][ab][bd]AW[ac][cc][cd][ea][eb][ec][ed][ee][ef]AB[af][bf][cf][df]SS[ea][af]"
      "C[Black to save the stone.]CZ[黑先救子。]TQ[escape]TG[ba]VR[1](;B[bc]C[Correct.]CZ[正解。]))";
  EXPECT_EQ(build_check_findings(sgf, 2'000, 2'000), std::vector<std::string>{});
  std::vector<std::string> findings;
  content::CheckOptions options{content::kBuildReading, &findings};
  options.chase_listed_budget = options.chase_unlisted_budget = 2'000;
  options.chase_pocket_budget = 0;
  content::ProblemFigures figures;
  content::check_problem(content::parse_source_tree(sgf, "tesuji/p.sgf"), "tesuji/p.sgf", figures, options);
  EXPECT_TRUE(holds(findings, "cannot be read within the chase budget")) << testing::PrintToString(findings);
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
