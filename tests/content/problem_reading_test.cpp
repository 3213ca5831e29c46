// The exhaustive reading of capture, escape and life-and-death problems: every first move
// of a region grown until it is closed read to its exact result. Each fixture here passes
// the listed reading and is refused by the exhaustive one, with its reason; a sound
// problem passes both. The build reads life and death exhaustively, and captures with the
// chase solver besides the listed reading.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/content/problem_check_support.h"
#include "tests/support/board_diagram.h"
#include "tools/content/life_death_solver.h"
#include "tools/content/problem_check.h"
#include "tools/content/sgf_source.h"
#include "tools/content/source_points.h"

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

// Straight three on the first line, Black to kill by the middle point: a sound problem,
// shipped under the given symmetries.
std::string straight_three_kill(const std::string& symmetries) {
  return "(;GM[1]" + sgf_setup({"...OX.", "OOOOX.", "XXXXX."}) +
         "C[Black to kill.]CZ[黑先杀。]RS[dies]TG[ab]RG[aa:db]" + symmetries +
         "(;B[ba]C[Correct.]CZ[正解。];W[aa]C[-]CZ[-];B[ca]C[-]CZ[-])"
         "(;B[aa]C[Wrong.]CZ[失败。];W[ba]C[-]CZ[-]))";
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
  const content::ProblemBoard board = problem_board({
      ".....X",
      "OOOOX.",
      "XXXXX.",
      "......",
      "......",
      "......",
      "......",
      "..X...",
  });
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

// The build reads every life-and-death problem exhaustively: the corner the collection once
// shipped with its short region fails the build, naming the wrong try that kills as well,
// while a sound problem passes with every point of its eye space read.
TEST(ProblemReadingTest, TheBuildReadsLifeAndDeathExhaustively) {
  content::ProblemFigures figures;
  try {
    content::check_problem(content::parse_source_tree(kFourOnTheSecondLine, "ld80.sgf"), "ld80.sgf", figures,
                           {content::kBuildReading});
    ADD_FAILURE() << "the build let the four stones on the second line through";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("the wrong first move ba makes the target dies"), std::string::npos)
        << e.what();
  }
  const std::string straight_three = straight_three_kill("VR[1]");
  content::ProblemFigures sound;
  EXPECT_NO_THROW(content::check_problem(content::parse_source_tree(straight_three, "p.sgf"), "p.sgf", sound,
                                         {content::kBuildReading}));
  EXPECT_EQ(sound.searched, 1);
  EXPECT_GE(sound.first_moves_read, 3);
}

// Two white stones pushed into Black's corner, as the tesuji collection once shipped them:
// the marked answer blocks the side, but the lone black stone at the corner's mouth is
// short of liberties and White gets out through the atari on it. The listed reading read
// only the marked moves and let the problem through.
const char* const kTheCornerIsADeadEnd =
    "(;GM[1]FF[4]CA[UTF-8]SZ[19]AB[db][ec][cd][ed][de]AW[cc][dc]GN[The corner is a dead end]GNZ[角上是死路]"
    "C[Black to capture. The two white stones have pushed into Black's corner and have three liberties.]"
    "CZ[黑先吃。两个白子冲进黑角，有三口气。]TQ[capture]TG[cc]VR[7]"
    "(;B[bc]C[Correct. Black blocks the way out along the side. The point in the middle is a dead end: a white "
    "stone there would be in atari.]CZ[正解。黑挡住沿边的出路。中间的空点是死路，白子下进去就被打吃。]"
    ";W[cb]C[White turns towards the corner.]CZ[白转向角上。]"
    ";B[bb]C[Black blocks. The stones can only crawl along the first line, with no room for eyes.]"
    "CZ[黑挡。白子只能在一路爬，没有做眼的空间。])"
    "(;B[dd]C[Wrong. Black fills the dead end and leaves the way out open.]CZ[失败。黑填了死路，出路反而开着。]"
    ";W[bc]C[White gets out along the side with four liberties.]CZ[白沿边逃出，有四口气。])"
    "(;B[cb]C[Wrong. Black blocks the corner first, but White turns along the side.]CZ[失败。黑先挡角，白沿边转出。]"
    ";W[bc]C[White gets out with plenty of liberties.]CZ[白逃出，气很长。]))";

// The marked answers are read against every reply, not only the listed one: a correct line
// that holds against White's listed answer and fails against another is refused.
TEST(ProblemReadingTest, ACorrectAnswerMustHoldAgainstEveryReply) {
  // Straight three on the first line: the throw-in at the end lets White take it and make
  // two eyes; the listed reply instead fills the other end.
  const std::string end_of_three = "(;GM[1]" + sgf_setup({"...OX.", "OOOOX.", "XXXXX."}) +
                                   "C[Black to kill.]CZ[黑先杀。]RS[dies]TG[ab]RG[aa:db]VR[1]"
                                   "(;B[aa]C[Correct.]CZ[正解。];W[ca]C[-]CZ[-];B[ba]C[-]CZ[-])"
                                   "(;B[ca]C[Wrong.]CZ[失败。];W[ba]C[-]CZ[-]))";
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
    bool listed_passes;  // the listed reading, which reads only the marked first moves, lets it through
  };
  const Case cases[] = {
      {"a kill that fails against the capture of the stone played inside", end_of_three,
       "the correct first move aa makes the target lives against the best reply, the problem says dies", false},
      {"a block that leaves the lone stone at the mouth in atari (the shipped fixture)", kTheCornerIsADeadEnd,
       "makes the target lives against the best reply, the problem says dies", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Verdicts v = read_both_ways(c.text);
    if (c.listed_passes) {
      EXPECT_EQ(v.listed, "") << "the listed reading lets it through";
    }
    EXPECT_TRUE(holds(v.exhaustive, c.reason)) << testing::PrintToString(v.exhaustive);
  }
}

// The corner fixture is refused for the marked answer and for nothing a sound problem
// would also show: its wrong tries still fail.
TEST(ProblemReadingTest, TheCornerIsADeadEndIsRefusedForItsMarkedAnswer) {
  const Verdicts v = read_both_ways(kTheCornerIsADeadEnd);
  EXPECT_TRUE(holds(v.exhaustive, "the correct first move")) << testing::PrintToString(v.exhaustive);
  EXPECT_FALSE(holds(v.exhaustive, "the wrong first move")) << testing::PrintToString(v.exhaustive);
  EXPECT_EQ(v.figures.wrong_unsettled, 0);
}

// What the build's chase reading finds of the corner's wrong block cb alone, asked within
// `budget` positions.
std::vector<std::string> wrong_block_findings(const std::string& text, long budget) {
  std::vector<std::string> findings;
  content::CheckOptions options{content::kBuildReading, &findings};
  options.chase_listed_budget = budget;
  options.chase_questions = {.white_first = false,
                             .unlisted_firsts = false,
                             .wrong_firsts = true,
                             .wrong_replies = false,
                             .correct_lines = false,
                             .first_moves = {"cb"}};
  content::ProblemFigures figures;
  content::check_problem(content::parse_source_tree(text, "ts14.sgf"), "ts14.sgf", figures, options);
  return findings;
}

// The build's chase reading refuses the corner as it once shipped, naming the block it
// marked wrong (on its seventh symmetry, rc): the block takes the two stones, but the corner
// is open towards the centre, where no group lives for them to join, and no budget shows
// their every way out taken (the question stays open at the build's budget, and an open
// question fails the problem as a capture would). Only that first move is asked, within a
// small budget.
TEST(ProblemReadingTest, TheBuildRefusesTheCornerWhereTheWrongBlockCaptures) {
  const std::vector<std::string> findings = wrong_block_findings(kTheCornerIsADeadEnd, 200'000);
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
  EXPECT_TRUE(holds(findings, "first move rc")) << findings.front();
}

// The same corner closed by a black wall that lives: the zone is small and shut, every move
// of both sides is read, and the block marked wrong is shown to take the two stones against
// every defence, so the build refuses the answer it marked wrong.
TEST(ProblemReadingTest, InAPocketTheBuildShowsTheWrongBlockCaptures) {
  std::string pocket = kTheCornerIsADeadEnd;
  const std::string stones = "AB[db][ec][cd][ed][de]";
  pocket.replace(pocket.find(stones), stones.size(),
                 stones + "[fa][fb][fc][fd][fe][ff][af][bf][cf][df][ef][ga][ha][hb][hc][hd][he][hf][gc][ge][gf]");
  pocket.replace(pocket.find("VR[7]"), 5, "VR[1]");
  const std::vector<std::string> findings = wrong_block_findings(pocket, content::CheckOptions{}.chase_listed_budget);
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
  EXPECT_TRUE(holds(findings, "the wrong first move cb takes the target against every defence")) << findings.front();
}

// A verdict the search cannot reach within its budget is no verdict: a chase or a fight
// too big to read fails the problem instead of passing it unread.
TEST(ProblemReadingTest, AnUnsettledReadingFailsTheProblem) {
  const std::string straight_three = straight_three_kill("VR[1]");
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"a chase", kTheCornerIsADeadEnd, "the chase in the region of"},
      {"a fight", straight_three, "the fight in the region of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> findings;
    content::CheckOptions options{content::AnswerReading::exhaustive, &findings};
    options.budget = 3;
    options.chase_budget = 3;
    content::ProblemFigures figures;
    content::check_problem(content::parse_source_tree(c.text, "p.sgf"), "p.sgf", figures, options);
    EXPECT_TRUE(holds(findings, c.reason)) << testing::PrintToString(findings);
    EXPECT_TRUE(holds(findings, "cannot be read within the solver's budget")) << testing::PrintToString(findings);
  }
}

// Bent three in the corner with a gap at the edge: once Black has two eyes the search sees
// that no white move can take them, instead of reading White's every way to fill the
// outside liberties of its own wall. Read in full it runs to millions of positions.
TEST(ProblemReadingTest, TwoEyesEndTheReadingAtOnce) {
  const std::string open_bent_three = "(;GM[1]" + sgf_setup({"...O", "X.XO", "XXXO", "OOOO"}) +
                                      "C[Black to live.]CZ[黑先活。]RS[lives]TG[ab]RG[aa][ba][bb][ca]VR[1]"
                                      "(;B[ba]C[Correct.]CZ[正解。];W[ca]C[-]CZ[-])"
                                      "(;B[aa]C[Wrong.]CZ[失败。];W[ba]C[-]CZ[-])"
                                      "(;B[bb]C[Wrong.]CZ[失败。];W[aa]C[-]CZ[-]))";
  std::vector<std::string> findings;
  content::CheckOptions options{content::AnswerReading::exhaustive, &findings};
  options.budget = 20'000;
  content::ProblemFigures figures;
  content::check_problem(content::parse_source_tree(open_bent_three, "p.sgf"), "p.sgf", figures, options);
  EXPECT_EQ(findings, std::vector<std::string>{});
  EXPECT_EQ(figures.wrong_refuted, 2);
}

// The rectangular six in the corner with a gap at the edge. Black's first move on an
// outside liberty of the wall lets White kill; to see it the search answers every way
// Black can go on filling the wall's liberties, and once Black has taken the wall, every
// way White can go on inside. Each such line ends as soon as the target can be taken off
// or can break out, the moment one of the side's moves does it, not after reading every
// move before it.
TEST(ProblemReadingTest, ACaptureOrABreakOutEndsTheLineTheMomentItIsThere) {
  content::LifeQuestion question;
  question.board = problem_board({
      "....O",
      "...XO",
      "XXXXO",
      "OOOOO",
  });
  question.target = content::source_point("ac");
  for (const char* p : {"aa", "ab", "ba", "bb", "ca", "cb", "da"}) question.seed.push_back(content::source_point(p));
  question.region = content::grown_region(question.board, question.seed, question.target);
  content::ProblemBoard after = question.board;
  ASSERT_TRUE(after.play(content::source_point("ae"), 1));
  content::RegionSolver solver(question, 200'000);
  EXPECT_EQ(solver.solve(after, -1), content::LifeResult::dies);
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
  const Verdicts v = read_both_ways(straight_three_kill(""));
  EXPECT_EQ(v.listed, "");
  EXPECT_EQ(v.exhaustive, std::vector<std::string>{});
  EXPECT_EQ(v.figures.searched, 4) << "the four corners";
  EXPECT_GE(v.figures.first_moves_read, 4 * 3) << "the three points of the eye space in each corner";
  EXPECT_EQ(v.figures.wrong_refuted, 4);
  EXPECT_EQ(v.figures.second_solutions, 0);
}

}  // namespace
}  // namespace orv::test
