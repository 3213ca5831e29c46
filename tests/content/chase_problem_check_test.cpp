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

// Black's stone in atari beside six friends in a band along the edge under a white wall.
const Diagram kBlackInABand = {"OOOOOOOOOOOOOOOOOOO", "OX.XXXXXX.........O", "OO................O",
                               "OOOOOOOOOOOOOOOOO.O", "OOOOOOOOOOO.......O", "OOOOOOOOOOO.......O",
                               "OOOOOOOOOOOOOOOOOOO"};

// A band two points wide along the edge, joined by one or two links to a shorter band below
// it, under a wall that lives: every point of the band touches the wall. No point of it can
// ever be an eye of the target's colour (the wall's stone beside it is never taken), and
// every stone the wall's side plays in it joins the wall, so the wall's side fills the
// target's liberties one by one whatever is played: the target is dead whoever plays, however
// many liberties it has. In a band of more than forty points the reading once counted the
// problem's liberties as a way out; none count now.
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
           sgf_setup(under_a_living_wall(kBlackInABand, 'O')) +
           "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[bb]VR[1](;B[cb]C[Correct.]CZ[正解。];W[cc]C[-]CZ[-]))",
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
           "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[bb]VR[1](;B[cb]C[Correct.]CZ[正解。])"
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

// Two corners of the agreement tool made into capture problems, the walls with them (the
// differential test reads them as chases):
//   - the white stone in the corner, once read as taken even with White to play first, is out
//     then (no liberties count, and White joins its wall or lives), but a Black move three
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
      {"a second solution at the foot of the corner",
       drawn_corner({"W..", "..X", "...", "X.."}, Walls::defender_below, 1),
       {"a second solution cd: it takes the target against every defence"}},
      {"out whatever Black plays",
       drawn_corner({"W...", "..O.", ".O.X"}, Walls::attacker_below, 1),
       {"after ba of a correct answer the target gets out against every attack"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string sgf = "(;GM[1]FF[4]SZ[19]" + sgf_setup(board_rows(c.corner)) +
                            "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[aa]VR[1](;B[ba]C[Correct.]CZ[正解。]))";
    const std::vector<std::string> findings = build_check_findings(sgf, 2'000'000, 2'000'000);
    for (const std::string& part : c.named)
      EXPECT_TRUE(holds(findings, part)) << part << "\n" << testing::PrintToString(findings);
  }
}

// A band under a white wall as in the test above, the wall living by one big eye of nine
// points (rows 10 to 12, columns 3 to 5) instead of two small ones: alive, but not
// unconditionally, so the reading once took the band for open ground.
Diagram under_a_wall_with_one_big_eye(Diagram top) {
  while (top.size() < 19) {
    std::string row(19, 'O');
    if (top.size() >= 9 && top.size() <= 11)
      for (const int x : {3, 4, 5}) row[static_cast<std::size_t>(x - 1)] = '.';
    top.push_back(row);
  }
  return top;
}

// The snapback in the corner: White's lone stone at aa (the target) in atari, Black's two
// stones ab and bb in atari beside it, all inside White's group, which lives by three
// one-point eyes; Black's group, living by four eyes, fills the rest of the board. Black's ba
// takes aa, but the three black stones are left with aa as their one liberty, and White's aa
// takes them at once: the target is back, joins its group, and is out.
Diagram snapback_in_the_corner() {
  return beside_a_living_group({"O.O.OXXXXXXXXXXXXXX", "XXOOOXXXXXXXXXXXXXX", "OOO.OXXXXXXXXXXXXXX",
                                 ".OOOOXXXXXXXXXXXXXX", "OOXXXXXXXXXXXXXXXXX"});
}

// Problems the check once passed because it took liberties for a way out, or a ko or a
// snapback for a capture, each refused now and named:
//   - a capture that is a ko: White retakes at once;
//   - a capture that is a snapback: White takes the three stones that took the target;
//   - an escape into a band whose wall lives by one big eye: the stone gains eight liberties,
//     but the band has no friend that lives, and the stone dies there;
//   - three escapes into a ring of white stones with two gaps on an empty board: the stone
//     gains liberties but joins no group that lives, and each is caught.
TEST(ChaseProblemCheckTest, AnswersThatRestedOnLibertiesOrOnAKoAreRefused) {
  struct Case {
    const char* what;
    std::string sgf;
    std::vector<std::string> named;  // each named in some finding
  };
  const Case cases[] = {
      {"a capture that is a ko",
       "(;GM[1]FF[4]SZ[19]AB[ba][ab][bc]AW[ca][bb][db][cc]C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[bb]VR[1]"
       "(;B[cb]C[Correct.]CZ[正解。]))",
       {"cb takes the target, but White takes a point of it back at once"}},
      {"a capture that is a snapback",
       "(;GM[1]FF[4]SZ[19]" + sgf_setup(snapback_in_the_corner()) +
           "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[aa]VR[1](;B[ba]C[Correct.]CZ[正解。]))",
       {"ba takes the target, but White takes a point of it back at once"}},
      {"an escape into a band beside a wall alive by one big eye",
       "(;GM[1]FF[4]SZ[19]" +
           sgf_setup(under_a_wall_with_one_big_eye(kBlackInABand)) +
           "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[bb]VR[1](;B[cb]C[Correct.]CZ[正解。];W[cc]C[-]CZ[-]))",
       {"after cb of a correct answer"}},
      {"escapes into a ring with two gaps",
       "(;GM[1]FF[4]SZ[19]AB[jj]AW[hh][ih][kh][lh][hi][li][hj][lj][hk][ik][kk][lk]"
       "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[jj]VR[1]"
       "(;B[ji]C[Correct.]CZ[正解。])(;B[jk]C[Correct.]CZ[正解。])(;B[jl]C[Correct.]CZ[正解。]))",
       {"after ji of a correct answer", "after jk of a correct answer", "after jl of a correct answer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> findings = build_check_findings(c.sgf, 100'000, 100'000);
    for (const std::string& part : c.named)
      EXPECT_TRUE(holds(findings, part)) << part << "\n" << testing::PrintToString(findings);
  }
}

// An escape the chase proves, which the tactical reader once overruled: the black stone on
// the first line (B) in a pocket beside Black's living group reaches it by six first moves,
// which the plain search finds too, but the reader took ec for a failure and the build
// refused the problem. Where the chase proves a line, the heuristic reader has no say.
TEST(ChaseProblemCheckTest, TheTacticalReaderDoesNotOverruleWhatTheChaseProves) {
  const Corner c = drawn_corner({"O.B.O", "...O.", "X.XX."}, Walls::friend_beside, 1);
  std::string sgf = "(;GM[1]FF[4]SZ[19]" + sgf_setup(board_rows(c)) +
                    "C[Black to escape.]CZ[黑先逃。]TQ[escape]TG[ca]VR[1]";
  for (const char* m : {"da", "bb", "cb", "eb", "bc", "ec"}) sgf += std::string("(;B[") + m + "]C[Correct.]CZ[正解。])";
  for (const char* m : {"ba", "ab"}) sgf += std::string("(;B[") + m + "]C[Wrong.]CZ[失败。])";
  EXPECT_EQ(build_check_findings(sgf + ")", 200'000, 200'000), std::vector<std::string>{});
}

}  // namespace
}  // namespace orv::test
