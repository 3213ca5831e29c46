// The exhaustive reading of capture, escape and life-and-death problems: every first move
// of a region grown until it is closed read to its exact result. Each fixture here passes
// the listed reading the build enforces today and is refused by the exhaustive one, with
// its reason; a sound problem passes both.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/board_diagram.h"
#include "tools/content/life_death_solver.h"
#include "tools/content/problem_check.h"
#include "tools/content/sgf_source.h"

namespace orv::test {
namespace {


// The faults of a source under each reading: the listed one's (at most one, thrown) and
// every one the exhaustive reading collects.
struct Verdicts {
  std::string listed;
  std::vector<std::string> exhaustive;
  content::ProblemFigures figures;
};

Verdicts read_both_ways(const std::string& text) {
  Verdicts v;
  const content::SourceNode source = content::parse_source_tree(text, "p.sgf");
  try {
    content::ProblemFigures figures;
    content::check_problem(source, "p.sgf", figures);
  } catch (const std::runtime_error& e) {
    v.listed = e.what();
  }
  content::CheckOptions options{content::AnswerReading::exhaustive, &v.exhaustive};
  content::check_problem(source, "p.sgf", v.figures, options);
  return v;
}

bool holds(const std::vector<std::string>& findings, const std::string& part) {
  return std::any_of(findings.begin(), findings.end(),
                     [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

// Four white stones on the second line in the corner, as the collection shipped them with
// a region that stops at the end of the first line: Black's answer beyond it was never
// read, so the wrong tries seemed to fail.
const char* const kFourOnTheSecondLine =
    "(;GM[1]FF[4]CA[UTF-8]SZ[19]AB[eb][ac][bc][cc][dc][ec]AW[ab][bb][cb][db]"
    "C[Black to kill.]CZ[黑先杀。]RS[dies]TG[ab]RG[aa:ea]VR[1]"
    "(;B[ea]C[Correct.]CZ[正解。];W[ba]C[-]CZ[-];B[da]C[-]CZ[-])"
    "(;B[ba]C[Wrong.]CZ[失败。];W[ea]C[-]CZ[-])"
    "(;B[da]C[Wrong.]CZ[失败。];W[ea]C[-]CZ[-]))";

TEST(ProblemReadingTest, TheRegionGrowsToEveryStringThatTouchesIt) {
  content::ProblemBoard board;
  const Diagram rows = {
      ".....X",
      "OOOOX.",
      "XXXXX.",
      "......",
      "......",
      "......",
      "......",
      "..X...",
  };
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] != '.')
        board.put({static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1)}, rows[y][x] == 'X' ? 1 : -1);
  const std::vector<PointXY> region = content::grown_region(board, {{1, 1}, {2, 1}, {3, 1}}, {1, 2});
  const auto in = [&](const char* p) {
    return std::find(region.begin(), region.end(), PointXY{static_cast<std::int16_t>(p[0] - 'a' + 1),
                                                           static_cast<std::int16_t>(p[1] - 'a' + 1)}) != region.end();
  };
  struct Case {
    const char* point;
    bool expected;
    const char* why;
  };
  const Case cases[] = {
      {"aa", true, "the seed"},
      {"da", true, "a liberty of the white string"},
      {"ea", true, "a liberty of the surrounding wall"},
      {"fb", true, "an outside liberty of the wall, which the white string touches"},
      {"ad", true, "an outside liberty of the wall below"},
      {"ga", true, "a liberty of the lone stone that touches the region"},
      {"ae", false, "two points away from every string"},
      {"cg", false, "next to a stone that touches nothing of the region"},
  };
  for (const Case& c : cases) EXPECT_EQ(in(c.point), c.expected) << c.point << ": " << c.why;
}

TEST(ProblemReadingTest, TheExhaustiveReadingRefusesWhatTheListedOneLetThrough) {
  const std::string kill_two = "(;GM[1]" + sgf_setup({"..OX", "OOOX", "XXXX"}) +
                               "C[Black to kill.]CZ[黑先杀。]RS[dies]TG[ab]RG[aa:ba]VR[1]";
  std::string second_solution = kFourOnTheSecondLine;
  second_solution.replace(second_solution.find("(;B[ba]C[Wrong.]CZ[失败。];W[ea]C[-]CZ[-])"),
                          std::string("(;B[ba]C[Wrong.]CZ[失败。];W[ea]C[-]CZ[-])").size(), "");
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"a wrong try that kills once the region holds Black's answer (the shipped fixture)", kFourOnTheSecondLine,
       "the wrong first move ba makes the target dies as the correct answer does"},
      {"a group dead as it stands", kill_two + "(;B[ba]C[Correct.]CZ[正解。]))",
       "the problem needs no move: with White to play first the target dies"},
      {"a second way to kill that is not listed", second_solution, "a second solution ba"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Verdicts v = read_both_ways(c.text);
    EXPECT_EQ(v.listed, "") << "the listed reading lets it through";
    EXPECT_TRUE(holds(v.exhaustive, c.reason)) << testing::PrintToString(v.exhaustive);
  }
}

// Without a list to collect them, the first fault stops the check as the build would.
TEST(ProblemReadingTest, AFaultThrowsWhenNotCollected) {
  content::ProblemFigures figures;
  content::CheckOptions options{content::AnswerReading::exhaustive};
  EXPECT_THROW(content::check_problem(content::parse_source_tree(kFourOnTheSecondLine, "p.sgf"), "p.sgf", figures,
                                      options),
               std::runtime_error);
}

TEST(ProblemReadingTest, ASoundProblemPassesWithEveryFirstMoveRead) {
  const std::string straight_three = "(;GM[1]" + sgf_setup({"...OX.", "OOOOX.", "XXXXX."}) +
                                     "C[Black to kill.]CZ[黑先杀。]RS[dies]TG[ab]RG[aa:db]"
                                     "(;B[ba]C[Correct.]CZ[正解。];W[aa]C[-]CZ[-];B[ca]C[-]CZ[-])"
                                     "(;B[aa]C[Wrong.]CZ[失败。];W[ba]C[-]CZ[-]))";
  const Verdicts v = read_both_ways(straight_three);
  EXPECT_EQ(v.listed, "");
  EXPECT_EQ(v.exhaustive, std::vector<std::string>{});
  EXPECT_EQ(v.figures.searched, 4) << "the four corners";
  EXPECT_GE(v.figures.first_moves_read, 4 * 3) << "the three points of the eye space in each corner";
  EXPECT_EQ(v.figures.wrong_refuted, 4);
  EXPECT_EQ(v.figures.second_solutions, 0);
}

}  // namespace
}  // namespace orv::test
