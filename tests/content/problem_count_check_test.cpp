// An endgame problem's counts are checked by playing its lines out and counting the region
// at their ends: a source whose stated count, ending or text the count does not give fails
// the content build with the reason.

#include <gtest/gtest.h>

#include <string>

#include "tests/content/problem_check_support.h"
#include "tools/content/sgf_source.h"
#include "tools/content/yose_check.h"

namespace orv::test {
namespace {

// Black's corner behind the wall on the third line, White's first-line stone beside it:
//   . . . . O
//   . . . X O
//   . X X X O O
//   . . . X O
// The descent is reverse sente, one point against White's push and Black's block; the
// block a point back is gote and a point less, the point before it left to nobody.
const std::string kSetup = "(;GM[1]AB[db][bc][cc][dc][dd]AW[ea][eb][ec][fc][ed]C[Black to play.]CZ[黑先。]";
const std::string kCorrectText =
    "C[Correct. The descent: reverse sente, one point.]CZ[正解。立下：逆收一目。]";
const std::string kWrongText = "C[Wrong. A point less, in gote.]CZ[失败。少一目，后手。]";

std::string problem(const std::string& root, const std::string& correct, const std::string& wrong) {
  return kSetup + root + "(;B[da]" + correct + ")(;B[ca]" + wrong + ";W[tt]C[White plays elsewhere.]CZ[白脱先。]))";
}

// The block a point back answered by White's move beside it.
std::string sente_block(const std::string& root) {
  return kSetup + root + "(;B[da]" + kCorrectText + "YV[1]YS[gote])(;B[ca]" + kWrongText +
         "YV[0]YS[sente];W[da]C[White blocks beside it.]CZ[白在旁边挡。]))";
}

TEST(ProblemCountCheckTest, AnEndgameProblemWhoseCountsDoNotHoldFails) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;  // empty: the problem passes
  };
  const std::string root = "YR[aa:db]YW[da][ca]";
  const std::string correct = kCorrectText + "YV[1]YS[gote]";
  const std::string wrong = kWrongText + "YV[0]YS[gote]";
  const Case cases[] = {
      {"counts that hold", problem(root, correct, wrong), ""},
      {"a value the count does not give", problem(root, kCorrectText + "YV[2]YS[gote]", wrong),
       "the correct answer da counts 1 in gote, the source says 2 in gote"},
      {"sente where the line ends in gote", problem(root, kCorrectText + "YV[1]YS[sente]", wrong),
       "counts 1 in gote, the source says 1 in sente"},
      {"the answers the wrong way round",
       kSetup + root + "(;B[ca]C[Correct.]CZ[正解。]YV[0]YS[gote];W[tt])(;B[da]" +
           kWrongText + "YV[1]YS[gote]))",
       "the wrong answer da counts 1 in gote, not less than the correct answer's 0 in gote"},
      {"a line that leaves the region open", problem("YR[aa:db]YW[da]", correct, wrong),
       "the reference da: the region is not closed"},
      {"a correct answer whose text does not say its value",
       problem(root, "C[Correct. The descent, reverse sente.]CZ[正解。立下，逆收一目。]YV[1]YS[gote]", wrong),
       "the texts of the correct answer da do not say its value, 1 points / 1目"},
      {"a correct answer whose text names the wrong kind",
       problem(root, "C[Correct. The descent, gote, one point.]CZ[正解。立下，后手一目。]YV[1]YS[gote]", wrong),
       "do not say its kind, reverse sente / 逆收"},
      {"a wrong answer whose text does not say what it loses",
       problem(root, correct, "C[Wrong. Too far back.]CZ[失败。退得太多。]YV[0]YS[gote]"),
       "the texts of the wrong answer ca do not say what it loses, 1 points / 1目"},
      {"a stone marked dead that stands outside the region",
       problem(root, correct + "YD[ea]", wrong), "the dead stone ea is outside the region"},
      {"an answer without its count", problem(root, kCorrectText + "YS[gote]", wrong), "without its count YV"},
      // White answers the block a point back, so Black keeps sente: a point against a move
      // elsewhere, which only a bound on the moves elsewhere settles.
      {"a wrong answer that keeps sente, no bound", sente_block(root),
       "the wrong answer ca counts 0 in sente, not less than the correct answer's 1 in gote"},
      {"moves elsewhere worth less than the point", sente_block(root + "YE[1]"), ""},
      {"moves elsewhere worth more than the point", sente_block(root + "YE[2]"), "not less than the correct answer's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_reason(check_reason(c.text), c.reason);
  }
}

// The count itself: territory in the region, prisoners taken along the line, stones marked
// dead taken off as prisoners, and the moves each side spent here.
TEST(ProblemCountCheckTest, CountsTerritoryPrisonersDeadStonesAndMovesSpent) {
  // A white stone shut in Black's corner:
  //   . O X . O
  //   . . X . O
  //   X X X O O
  const std::string setup = "(;GM[1]AB[ca][cb][ac][bc][cc]AW[ba][ea][eb][dc][ec]C[Black to play.]CZ[黑先。]YR[aa:db]";
  const std::string report = content::yose_count_report(content::parse_source_tree(
      setup + "(;B[db]C[Correct.]CZ[正解。];W[da]C[-]CZ[-]YD[ba])"
              "(;B[da]C[Wrong.]CZ[失败。];W[db]C[-]CZ[-];B[bb]C[-]CZ[-];W[tt]C[-]CZ[-];B[aa]C[-]CZ[-]))",
      "p.sgf"));
  // Marked dead, the stone is a prisoner and its point Black's: aa, ba, ab, bb and the
  // prisoner, 5, Black in sente. Taken off by play, it costs Black the points of the two
  // stones played and two moves more than White here: ba, ab and the prisoner, 3.
  EXPECT_NE(report.find("correct db da: 0, Black in sente"), std::string::npos) << report;
  EXPECT_NE(report.find("wrong da db bb tt aa: -2, Black in gote twice"), std::string::npos) << report;
}

}  // namespace
}  // namespace orv::test
