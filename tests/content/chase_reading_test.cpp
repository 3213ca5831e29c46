// The reading of captures and escapes: a chase is read wherever it goes on the board, so a
// ladder is read to the edge or to the stone that breaks it, and a net to the capture; the
// build refuses a capture problem where a move it does not list takes the target too.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/content/problem_check_support.h"
#include "tools/content/chase_solver.h"
#include "tools/content/problem_check.h"
#include "tools/content/sgf_source.h"
#include "tools/content/source_points.h"

namespace orv::test {
namespace {

PointXY at(const char* letters) {
  return {static_cast<std::int16_t>(letters[0] - 'a' + 1), static_cast<std::int16_t>(letters[1] - 'a' + 1)};
}

// A lone white stone with two liberties against three black stones, five lines from the
// corner: the atari from one side starts a ladder that runs down the diagonal to the
// edge, the atari from the other lets it out.
const char* const kLadderStart = "(;GM[1]FF[4]SZ[19]AB[nm][om][mn]AW[nn]";

// A white stone that cuts two black stones apart in the corner, two liberties: the net a
// point away holds it, the block from the edge side lets it out.
const char* const kNetCorner = "(;GM[1]FF[4]SZ[19]AB[cb][cc][dd]AW[dc]";

std::optional<bool> taken_after(const std::string& setup, const char* target, const std::vector<const char*>& black_moves) {
  const content::SourceNode source = content::parse_source_tree(setup + ")", "p.sgf");
  content::ProblemBoard board;
  for (const auto& [key, colour] : {std::pair<const char*, std::int8_t>{"AB", 1}, {"AW", -1}})
    for (const PointXY p : content::source_points(source, key)) board.put(p, colour);
  for (const char* m : black_moves) EXPECT_TRUE(board.play(at(m), 1)) << m;
  content::ChaseSolver solver({board, at(target), {}});
  return solver.takes(board, -1, 2'000'000);
}

TEST(ChaseReadingTest, ALadderIsReadToTheEdgeOrToTheStoneThatBreaksIt) {
  struct Case {
    const char* what;
    std::string setup;
    const char* target;
    std::vector<const char*> black;
    bool taken;
  };
  const Case cases[] = {
      {"the ladder runs down the diagonal to the edge", kLadderStart, "nn", {"no"}, true},
      {"a white stone on its way breaks it", std::string(kLadderStart) + "AW[qr]", "nn", {"no"}, false},
      {"the atari from the other side lets the stone out", kLadderStart, "nn", {"on"}, false},
      {"without a move White simply runs", kLadderStart, "nn", {}, false},
      {"the net holds the cutting stone", kNetCorner, "dc", {"ed"}, true},
      {"the block from the edge side lets it out", kNetCorner, "dc", {"eb"}, false},
  };
  // A capture is proved; a way out in the open is either proved or left open, never called
  // a capture.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<bool> r = taken_after(c.setup, c.target, c.black);
    if (c.taken) {
      EXPECT_EQ(r, std::optional<bool>(true));
    } else {
      EXPECT_NE(r, std::optional<bool>(true));
    }
  }
}

// A question bigger than the positions allowed is left open, not guessed; a way out the
// reading settles is false.
TEST(ChaseReadingTest, AQuestionBeyondTheAllowedPositionsIsLeftOpen) {
  const content::SourceNode source = content::parse_source_tree(std::string(kLadderStart) + ")", "p.sgf");
  content::ProblemBoard board;
  for (const auto& [key, colour] : {std::pair<const char*, std::int8_t>{"AB", 1}, {"AW", -1}})
    for (const PointXY p : content::source_points(source, key)) board.put(p, colour);
  ASSERT_TRUE(board.play(at("no"), 1));
  content::ChaseSolver solver({board, at("nn"), {}});
  EXPECT_EQ(solver.takes(board, -1, 10), std::nullopt);
  EXPECT_EQ(solver.takes(board, -1, 2'000'000), std::optional<bool>(true));
}

std::vector<std::string> build_findings(const std::string& text) {
  std::vector<std::string> findings;
  content::CheckOptions options{content::kBuildReading, &findings};
  options.chase_listed_budget = options.chase_unlisted_budget = 100'000;  // far more than a net or an edge needs
  content::ProblemFigures figures;
  content::check_problem(content::parse_source_tree(text, "p.sgf"), "p.sgf", figures, options);
  return findings;
}

bool holds(const std::vector<std::string>& findings, const std::string& part) {
  return std::any_of(findings.begin(), findings.end(),
                     [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

// A net the problem does not list is a second way to capture, and the build names it; a
// capture in a pocket beside a group that lives, every other first move read out, passes.
TEST(ChaseReadingTest, TheBuildNamesAnUnlistedCapture) {
  const std::string net = std::string(kNetCorner) +
                          "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[dc]VR[1]"
                          "(;B[ec]C[Correct.]CZ[正解。];W[db]C[-]CZ[-])"
                          "(;B[eb]C[Wrong.]CZ[失败。];W[ec]C[-]CZ[-]))";
  const std::vector<std::string> findings = build_findings(net);
  EXPECT_TRUE(holds(findings, "a second solution ed")) << testing::PrintToString(findings);

  // A white stone in a pocket on the edge beside White's group that lives: Black's e1 takes
  // it, and every other first move (and White's, first) lets it join its group or stand.
  // Every question is read in the pocket to its end, and the problem passes.
  const std::string edge = "(;GM[1]FF[4]SZ[19]" +
                           sgf_setup(beside_a_living_group({"O.XO.OOO.O.O.O.O.OO", "..X.X.OOOOOOOOOOOOO",
                                                            "..OO..XXXXXXXXXXXXX"})) +
                           "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[da]VR[1]"
                           "(;B[ea]C[Correct.]CZ[正解。]))";
  EXPECT_EQ(build_findings(edge), std::vector<std::string>{});
}

// A problem whose goal holds without Black's move is no problem: a cutting stone already
// netted is taken even with White to play first, and a stone already joined to a group that
// lives is out even with White to play first.
TEST(ChaseReadingTest, TheBuildRefusesAChaseThatNeedsNoMove) {
  const std::string netted = std::string(kNetCorner) +
                             "AB[ed]C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[dc]VR[1]"
                             "(;B[ec]C[Correct.]CZ[正解。];W[db]C[-]CZ[-]))";
  EXPECT_TRUE(holds(build_findings(netted), "the problem needs no move: with White to play first the target is taken"));
  const std::string free_stone =
      "(;GM[1]FF[4]SZ[19]" + sgf_setup(under_a_living_wall({"...O", "..X."}, 'X')) +
      "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[cb]VR[1](;B[ca]C[Correct.]CZ[正解。];W[ba]C[-]CZ[-]))";
  EXPECT_TRUE(holds(build_findings(free_stone), "the problem needs no move: with White to play first the target gets out"));
}

// A wrong atari that drives the cutting stone into the open, where no group lives for it to
// join: however many liberties it gains, a target in the open may still stand in a net, and
// the chase cannot read the try to a failure. A wrong try refuted by nothing is named.
TEST(ChaseReadingTest, AWrongTryTheChaseCannotReadToAFailureRefutesNothing) {
  const std::string cutter =
      "(;GM[1]FF[4]SZ[19]AB[dc][dd][ee]AW[ed]C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[ed]VR[1]"
      "(;B[fd]C[Correct.]CZ[正解。];W[ec]C[-]CZ[-];B[eb]C[-]CZ[-])"
      "(;B[ec]C[Wrong.]CZ[失败。];W[fd]C[-]CZ[-]))";
  std::vector<std::string> findings;
  content::CheckOptions options{content::kBuildReading, &findings};
  options.chase_listed_budget = options.chase_unlisted_budget = 50'000;
  content::ProblemFigures figures;
  content::check_problem(content::parse_source_tree(cutter, "p.sgf"), "p.sgf", figures, options);
  EXPECT_TRUE(holds(findings, "the first move ec cannot be read within the chase budget"))
      << testing::PrintToString(findings);
  EXPECT_EQ(figures.wrong_refuted, 0);
  EXPECT_EQ(figures.wrong_unsettled, 1);
}

// A black stone in atari that can take the white stone in atari beside it (listed correct),
// or extend to join the black stones below, which stand on a wall that lives (not listed):
// every first move of an escape is read, and the extension is a second way out.
TEST(ChaseReadingTest, TheBuildNamesAnUnlistedEscape) {
  const std::string two_ways = "(;GM[1]FF[4]SZ[19]" +
                               sgf_setup(under_a_living_wall({
                                   "......",
                                   ".OOX..",
                                   ".OXOX.",
                                   "......",
                                   ".XXX..",
                               }, 'X')) +
                               "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[cc]VR[1]"
                               "(;B[dd]C[Correct.]CZ[正解。];W[cd]C[-]CZ[-];B[dc]C[-]CZ[-]))";
  const std::vector<std::string> findings = build_findings(two_ways);
  EXPECT_TRUE(holds(findings, "a second solution cd: it gets the target out against every attack"))
      << testing::PrintToString(findings);
  EXPECT_FALSE(holds(findings, "of a correct answer")) << testing::PrintToString(findings);
}

// Small unsound problems the reading once passed, each refused now and named:
//   - a black stone in atari in the corner whose only way out takes the white stone beside
//     it in a ko: White retakes at once, and a ko is no escape, as it is no capture;
//   - a black stone in a corner of four by three shut in by a solid white wall: the group
//     reaches five liberties there, but cannot make two eyes, so the three extensions
//     listed as correct are dead;
//   - a wrong try whose White reply is a blunder: after it Black simply ataris again, and
//     the line refutes nothing.
TEST(ChaseReadingTest, TheBuildRefusesAnswersThatHoldOnlyInTheReadingsBlindSpots) {
  struct Case {
    const char* what;
    std::string sgf;
    std::vector<std::string> findings;  // each found
  };
  const Case cases[] = {
      {"a way out that is only a ko",
       "(;GM[1]FF[4]SZ[19]" +
           sgf_setup({
               "X....",
               "OX..O",
               ".O.X.",
               "OO...",
           }) +
           "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[aa]VR[1]"
           "(;B[ac]C[Correct.]CZ[正解。];W[ba]C[-]CZ[-]))",
       {"after ac of a correct answer the target is taken against every defence"}},
      {"liberties in a closed corner",
       "(;GM[1]FF[4]SZ[19]" +
           sgf_setup({
               "....O",
               ".X..O",
               "....O",
               "OOOOO",
           }) +
           "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[bb]VR[1]"
           "(;B[cb]C[Correct.]CZ[正解。];W[cc]C[-]CZ[-])"
           "(;B[ba]C[Correct.]CZ[正解。];W[cb]C[-]CZ[-])"
           "(;B[bc]C[Correct.]CZ[正解。];W[cb]C[-]CZ[-]))",
       {"after cb of a correct answer the target is taken against every defence",
        "after ba of a correct answer the target is taken against every defence",
        "after bc of a correct answer the target is taken against every defence"}},
      {"a wrong try refuted by a blunder",
       "(;GM[1]FF[4]SZ[19]" +
           sgf_setup({
               ".....",
               "O.OX.",
               "O.X..",
               "O....",
           }) +
           "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[cb]VR[1]"
           "(;B[bb]C[Correct.]CZ[正解。];W[ca]C[-]CZ[-];B[da]C[-]CZ[-])"
           "(;B[ca]C[Wrong.]CZ[失败。];W[ee]C[-]CZ[-]))",
       {"after White's ee of a wrong answer Black still takes the target against every defence"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> findings = build_findings(c.sgf);
    for (const std::string& f : c.findings) EXPECT_TRUE(holds(findings, f)) << f << "\n" << testing::PrintToString(findings);
  }
}

// The first-line atari as it once stood: a lone white stone on the second line beside a
// white stone in the corner. After Black's atari from the edge, White's connection, Black's
// block and White's atari on Black's stone on the edge, Black's move that saves that stone
// (joining it to the stone beside it: it touches no white stone and gains no liberty) leaves
// the four white stones two liberties against the corner, and they are taken. The reading
// must read that move; without it, it called the position a way out.
const char* const kFirstLineAtariBefore = "(;GM[1]FF[4]SZ[19]AB[db][cc]AW[ab][cb]";

TEST(ChaseReadingTest, AMoveThatOnlyJoinsAStoneInAtariToItsFriendIsRead) {
  const content::SourceNode source = content::parse_source_tree(std::string(kFirstLineAtariBefore) + ")", "p.sgf");
  content::ProblemBoard board;
  for (const auto& [key, colour] : {std::pair<const char*, std::int8_t>{"AB", 1}, {"AW", -1}})
    for (const PointXY p : content::source_points(source, key)) board.put(p, colour);
  std::int8_t colour = 1;
  for (const char* m : {"ca", "bb", "bc", "ba"}) {
    ASSERT_TRUE(board.play(at(m), colour)) << m;
    colour = static_cast<std::int8_t>(-colour);
  }
  content::ChaseSolver solver({board, at("cb"), {}});
  EXPECT_EQ(solver.takes(board, 1, 2'000'000), std::optional<bool>(true));
  ASSERT_TRUE(board.play(at("da"), 1));
  EXPECT_EQ(solver.takes(board, -1, 2'000'000), std::optional<bool>(true));
}

// A black stone that has just joined a group of its colour living by the eye space games
// give it, not by two one-point eyes, under White's living wall: out at once, White to play,
// without reading the group's life in the chase (a few hundred positions allowed; the chase
// read it to the end before, or left it open). A group whose eye space does not live with
// White first is no way out: the chase reads on to the capture.
TEST(ChaseReadingTest, ATargetJoinedToAGroupThatLivesByReadingIsOut) {
  struct Case {
    const char* what;
    Diagram top;       // the top rows, B the target; White's living wall below
    bool out;          // out at once, or at least not out
  };
  const Case cases[] = {
      {"a side group with one big eye of eight points",
       {"OOOX....X..OOOOOOOO", "OOOX....XXBO.OOOOOO", "OOOXXXXXXOOOOOOOOOO"}, true},
      {"a side group with one eye of six points on the first line",
       {"OOOX......X..OOOOOO", "OOOXXXXXXXXXBO.OOOO", "OOOOOOOOOOOOOOOOOOO"}, true},
      {"a corner group with eight points of eye space",
       {"....X..OOOOOOOOOOOO", "....XXBO.OOOOOOOOOO", "XXXXXOOOOOOOOOOOOOO"}, true},
      {"a corner group with nine points of eye space",
       {"...X..OOOOOOOOOOOOO", "...XXBO.OOOOOOOOOOO", "...XOOOOOOOOOOOOOOO", "XXXXOOOOOOOOOOOOOOO"}, true},
      {"a corner group with two points of eye space",
       {"..X..OOOOOOOOOOOOOO", "XXXXBO.OOOOOOOOOOOO", "OOOOOOOOOOOOOOOOOOO"}, false},
      {"a side group with a straight three, White's stone in it already",
       {"OOOX.O.X..OOOOOOOOO", "OOOXXXXXXBO.OOOOOOO", "OOOOOOOOOOOOOOOOOOO"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Diagram top = c.top;
    PointXY target{};
    for (std::size_t y = 0; y < top.size(); ++y)
      if (const std::size_t x = top[y].find('B'); x != std::string::npos) {
        target = {static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1)};
        top[y][x] = 'X';
      }
    const content::ProblemBoard board = problem_board(under_a_living_wall(top, 'O'));
    content::ChaseSolver solver({board, target, {target}, {target}, 1});
    const std::optional<bool> r = solver.takes(board, -1, c.out ? 300 : 2'000'000);
    if (c.out)
      EXPECT_EQ(r, std::optional<bool>(false));
    else
      EXPECT_NE(r, std::optional<bool>(false));
  }
}

}  // namespace
}  // namespace orv::test
