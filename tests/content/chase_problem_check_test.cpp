// The build's check of captures and escapes where the chase reading once let wrong problems
// through: a target shut in by a wall that lives, whose liberties are no way out however
// large its area; a first move that works three lines from the target; and corners on which
// the chase solver and the plain search once differed, made into problems.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/content/chase_corners.h"
#include "tests/content/problem_check_support.h"

namespace orv::test {
namespace {

bool holds(const std::vector<std::string>& findings, const std::string& part) {
  return std::any_of(findings.begin(), findings.end(),
                     [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

// The top rows of the board as drawn, the rest of it the wall's colour with eight one-point
// eyes (rows 10 and 15, columns 3, 7, 11 and 15): the wall is one string that lives
// unconditionally.
Diagram under_a_living_wall(Diagram top, char wall) {
  while (top.size() < 19) {
    std::string row(19, wall);
    if (top.size() == 9 || top.size() == 14)
      for (const int x : {3, 7, 11, 15}) row[static_cast<std::size_t>(x - 1)] = '.';
    top.push_back(row);
  }
  return top;
}

// A band two points wide along the edge, joined by one or two links to a shorter band below
// it, under a wall that lives: every point of the band touches the wall. No point of it can
// ever be an eye of the target's colour (the wall's stone beside it is never taken), and
// every stone the wall's side plays in it joins the wall, so the wall's side fills the
// target's liberties one by one whatever is played: the target is dead whoever plays, however
// many liberties it has. In a band of more than forty points the reading once counted the
// problem's liberties as a way out.
//   - an escape: the black stone in atari joins its six friends on the edge and has eight
//     liberties in a band of 49 points, passed as a way out against every attack;
//   - a capture: the white stone in atari, when Black plays elsewhere (the wrong try), joins
//     its friends with eight liberties in a band of 50 points, passed as a way out (with
//     White to play first too, so the problem seemed to need Black's move).
// Each is refused now: the band is read to its end, or the question stays open within the
// budget; either fails the problem, naming the position.
TEST(ChaseProblemCheckTest, ATargetShutInByALivingWallIsReadToItsEnd) {
  struct Case {
    const char* what;
    std::string sgf;
    std::vector<std::string> named;  // each named in some finding
  };
  const Case cases[] = {
      {"an escape in a band under a white wall",
       "(;GM[1]FF[4]SZ[19]" +
           sgf_setup(under_a_living_wall({"OOOOOOOOOOOOOOOOOOO",
                                          "OX.XXXXXX.........O",
                                          "OO................O",
                                          "OOOOOOOOOOOOOOOOO.O",
                                          "OOOOOOOOOOO.......O",
                                          "OOOOOOOOOOO.......O",
                                          "OOOOOOOOOOOOOOOOOOO"},
                                         'O')) +
           "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[bb]LN[5]VR[1](;B[cb]C[Correct.]CZ[正解。];W[cc]C[-]CZ[-]))",
       {"after cb of a correct answer"}},
      {"a wrong try in a band under a black wall",
       "(;GM[1]FF[4]SZ[19]" +
           sgf_setup(under_a_living_wall({"XXXXXXXXXXXXXXXXXXX",
                                          "XO.OOOOOO.........X",
                                          "XX................X",
                                          "XXXXXXXXXXX.XXXXX.X",
                                          "XXXXXXXXXXX.......X",
                                          "XXXXXXXXXXX.......X",
                                          "XXXXXXXXXXXXXXXXXXX"},
                                         'X')) +
           "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[bb]LN[6]VR[1](;B[cb]C[Correct.]CZ[正解。])"
           "(;B[of]C[Wrong.]CZ[失败。];W[cb]C[-]CZ[-]))",
       {"with White to play first", "of a wrong answer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> findings = build_check_findings(c.sgf, 10'000, 1'000);
    for (const std::string& part : c.named)
      EXPECT_TRUE(holds(findings, part)) << part << "\n" << testing::PrintToString(findings);
  }
}

// A black stone in a ladder's mouth: White's atari from the side drives it down the diagonal
// to the edge, and it is out at three liberties. Any White move but that atari lets it extend
// to three liberties, so every move that breaks the ladder gets it out: the eleven listed
// near the stone, and two three lines from it on the ladder's path (the sixth point the
// ladder would give Black, and White's fourth atari point beside it). Neither of those is
// within two lines of the stone nor a move the chase reads there: every empty point of the
// problem's corner (the stones' box grown by two lines) is read as a first move, and both
// are named.
TEST(ChaseProblemCheckTest, AWorkingFirstMoveThreeLinesFromTheTargetIsASecondSolution) {
  std::string sgf = "(;GM[1]FF[4]SZ[19]" +
                    sgf_setup({
                        "...",
                        "...",
                        "...O",
                        "..OX",
                        "..O.",
                    }) +
                    "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[dd]LN[3]VR[1]";
  for (const char* near : {"ed", "ec", "fd", "de", "ee", "fe", "cf", "df", "ef", "dg", "ff"})
    sgf += std::string("(;B[") + near + "]C[Correct.]CZ[正解。])";
  const std::vector<std::string> findings = build_check_findings(sgf + ")", 50'000, 50'000);
  EXPECT_EQ(findings, (std::vector<std::string>{
                          "a second solution eg: it gets the target out against every attack, and is not listed",
                          "a second solution fg: it gets the target out against every attack, and is not listed"}));
}

// Two corners of the agreement tool made into capture problems, the walls with them (the
// differential test reads them as chases):
//   - the white stone in the corner is taken even with White to play first (the solver once
//     read a way out by a ko White retook): the problem needs no move, and a Black move three
//     lines from the stone, at the foot of the corner, takes it too;
//   - the white stone is out whatever Black plays, every Black move letting White join its
//     wall (the solver once read the hane on the edge as a capture).
TEST(ChaseProblemCheckTest, CornersOnWhichTheReadingsDifferedAreReadRightAsProblems) {
  struct Case {
    const char* what;
    Corner corner;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"taken with White to play first",
       drawn_corner({"W..", "..X", "...", "X.."}, Walls::defender_below, 5, 1),
       {"the problem needs no move: with White to play first the target is taken against every defence",
        "a second solution cd: it takes the target against every defence"}},
      {"out whatever Black plays",
       drawn_corner({"W...", "..O.", ".O.X"}, Walls::attacker_below, 5, 1),
       {"after ba of a correct answer the target gets out against every attack"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string sgf = "(;GM[1]FF[4]SZ[19]" + sgf_setup(board_rows(c.corner)) +
                            "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[aa]LN[5]VR[1](;B[ba]C[Correct.]CZ[正解。]))";
    const std::vector<std::string> findings = build_check_findings(sgf, 2'000'000, 2'000'000);
    for (const std::string& part : c.named)
      EXPECT_TRUE(holds(findings, part)) << part << "\n" << testing::PrintToString(findings);
  }
}

}  // namespace
}  // namespace orv::test
