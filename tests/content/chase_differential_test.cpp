// The chase reading against a plain search: over many small closed corners, a depth-first
// search that reads every legal move of both sides and the pass, with nothing left out,
// must come to the chase solver's verdict (tests/content/chase_corners.h). The solver may
// read its moves in any order and cut what it likes, but never a move that changes the
// result. Each corner is asked three times: told the corner is the problem's area, so the
// solver reads its every point; with the area a problem without one gets, grown from the
// target (the liberties of the strings around it, those in the corner); and with the target
// alone as its area, so that only the solver's own choice of moves reads the corner, and a
// move it never offers shows. Pockets beside a group that lives, the shape problems are built
// in, are asked as a problem's check asks them. The target is out only where its string joins
// a group that lives or both sides pass: liberties end nothing. The agreement tool
// (bench/chase_agreement/) reads a thousand corners of each of 32 seeds in Release; here
// every corner on which the two ever differed is read again, and a small sample of seeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/content/chase_corners.h"
#include "tools/content/chase_solver.h"

namespace orv::test {
namespace {

constexpr std::int8_t kBlack = 1;
constexpr std::int8_t kWhite = -1;
constexpr bool kTaken = true;
constexpr bool kOut = false;

struct FixedCorner {
  std::vector<std::string> rows;  // X black, O white, B or W the target
  Walls walls;
  std::int8_t reader;
  std::int8_t to_move;
  bool taken;  // what the plain search, reading every line to its end, finds on this question
};

// The corners on which the solver and the plain search once differed, found by the agreement
// tool over seeds 1 to 32 (the seed and the corner's number in the comment), each read now as
// the target out only where it joins a group that lives or both pass. The solver was
// wrong on all but two: it read no move of the corner beyond its choice (a point that joins
// a stone to its living wall, or takes a liberty from afar), and it kept the result of a
// position for every line to it where a repetition on another line would change it (the ko
// of seed 2). On seeds 3 and 31 the plain search was wrong: it kept results that a repetition
// on another line changes.
const FixedCorner kOnceDiffered[] = {
    {{"W..", "..X", "...", "X.."}, Walls::defender_below, kBlack, kWhite, kOut},     // seed 2, 893
    {{"B...", "..X.", ".X.O"}, Walls::attacker_below, kWhite, kWhite, kOut},         // seed 4, 741
    {{".O..", "W..X", ".X.X"}, Walls::attacker_below, kBlack, kWhite, kOut},         // seed 5, 482
    {{"..W", "OX.", ".O.", ".X."}, Walls::defender_below, kWhite, kWhite, kOut},     // seed 5, 975
    {{"...B", ".X..", ".O.O"}, Walls::defender_below, kBlack, kBlack, kOut},         // seed 8, 437
    {{".X..", "B..O", ".O.."}, Walls::attacker_below, kBlack, kBlack, kOut},         // seed 8, 885
    {{"OO.", "..B", "...", ".O."}, Walls::defender_below, kWhite, kBlack, kOut},     // seed 9, 331
    {{".W.X", "O..X", "..O."}, Walls::attacker_below, kBlack, kBlack, kTaken},       // seed 11, 932
    {{"O..", ".X.", "B.O", ".OO"}, Walls::attacker_below, kWhite, kWhite, kOut},     // seed 16, 428
    {{"X.W", ".O.", "XO.", "X.."}, Walls::defender_below, kBlack, kBlack, kOut},     // seed 17, 947
    {{".O.", "..W", ".OX", ".X."}, Walls::defender_below, kWhite, kBlack, kOut},     // seed 20, 456
    {{"OO..", "....", ".B.O"}, Walls::attacker_below, kBlack, kBlack, kOut},         // seed 20, 862
    {{"OX.O", "....", "B..."}, Walls::attacker_below, kWhite, kBlack, kOut},         // seed 22, 5
    {{"...", "X.B", ".XO", ".OO"}, Walls::defender_below, kBlack, kBlack, kOut},     // seed 22, 382
    {{"X..B", ".X..", ".OO."}, Walls::defender_below, kBlack, kBlack, kOut},         // seed 27, 859
    {{"X.B", "X..", "...", ".O."}, Walls::defender_below, kWhite, kBlack, kOut},     // seed 32, 220
    {{".O..", "X.BX", "O.O."}, Walls::defender_below, kWhite, kWhite, kOut},         // seed 3, 953: the plain search
    {{".O.", ".X.", "...", ".WX"}, Walls::attacker_below, kBlack, kWhite, kOut},     // seed 31, 595: the plain search
    // Pockets beside a group that lives, each the position a Black first move left (or the
    // pocket itself), White to play: the solver before the target was out only by joining a
    // group that lives took five liberties for a way out (the two taken), and took a lone
    // stone for taken in a ko White retakes at once (the rest). Found by the agreement tool,
    // seeds 1 to 8, sixty pockets each.
    {{"....XO", "...BX.", "OOX.OX"}, Walls::friend_beside, kBlack, kWhite, kTaken},   // seed 1, 16, after fc
    {{"O.WXX", ".OXX.", "OO..."}, Walls::attacker_beside, kBlack, kWhite, kOut},       // seed 1, 25, after cb
    {{"WX....", "..OX..", "OOXX.O"}, Walls::friend_beside, kBlack, kWhite, kOut},     // seed 2, 7
    {{".XXWX.", "OOO...", ".X.O.."}, Walls::attacker_beside, kBlack, kWhite, kOut},   // seed 2, 57, after ba
    {{"X.....", "WXO..O", "....O."}, Walls::friend_beside, kBlack, kWhite, kOut},     // seed 6, 25, after bb
    {{"X..X.", "XW.XO", "O...."}, Walls::friend_beside, kBlack, kWhite, kTaken},       // seed 7, 8, after aa
    {{".O....", "OXWX..", "XXXO.X"}, Walls::friend_beside, kBlack, kWhite, kOut},     // seed 7, 37, after bb
};

// Pockets on which the two differed once a question carried the position before Black's
// first move, each with its first move: the solver counted White's retake of a ko that
// brought that position back as a repetition against Black, where the target had already
// joined its living group (seed 1, pocket 115, found by the agreement tool with the rule of
// the snapback).
struct FixedFirstMove {
  std::vector<std::string> rows;
  Walls walls;
  const char* first_move;
};
const FixedFirstMove kFirstMovesOnceDiffered[] = {
    {{"..O.O", "XXOOB", "X...X"}, Walls::friend_beside, "da"},
};

// Pockets beside Black's group living by eye space in the corner, after Black's own first move
// in that eye space (pb) with White to play: the plain search called the target out where a
// move of Black's left its group, joined to the target, with only liberties outside the eye
// space; its life test filled them and read a group with no liberty as standing. White
// takes it by filling the last one, as the solver reads (found by the agreement tool, seeds 2
// to 5, five hundred pockets each).
const std::vector<std::string> kLeftWithOutsideLibertiesOnly[] = {
    {".O.B", ".OO.", "XO.O"},  // seed 4, 144
    {"O.XB", "O..X", "O.XO"},  // seed 3, 108
    {".XX.", "OOB.", "..XO"},  // seed 5, 26
};

TEST(ChaseDifferentialTest, AGroupLeftWithOutsideLibertiesOnlyDoesNotLiveByItsEyeSpace) {
  for (const std::vector<std::string>& rows : kLeftWithOutsideLibertiesOnly) {
    SCOPED_TRACE(testing::PrintToString(rows));
    const Corner c = drawn_corner(rows, Walls::friend_corner_eye, kBlack);
    content::ProblemBoard after = c.board;
    ASSERT_TRUE(after.play({16, 2}, kBlack));
    PlainSearch plain(c);
    EXPECT_TRUE(plain.attacker_wins(after, kWhite, &c.board));
    const PointXY target = content::ProblemBoard::point(c.target);
    content::ChaseSolver solver({c.board, target, {target}, {target}, c.reader});
    EXPECT_EQ(solver.takes(after, kWhite, 2'000'000, &c.board), std::optional<bool>(true));
  }
}

// The differences on every question of a corner, or (without `first_moves`) on the position
// as it stands alone.
std::vector<std::string> differences_on(const Corner& c, int& compared, bool first_moves = true) {
  std::vector<std::string> out;
  const std::optional<std::vector<Difference>> found = compare_on_corner(c, 2'000'000, compared, 0, first_moves);
  for (const Difference& d : found.value()) out.push_back(difference_text(d));
  return out;
}

// The plain search answers the corner as its row says, and the solver reads the position
// alike: the questions compared.
int expect_read_alike(const FixedCorner& f) {
  const Corner c = drawn_corner(f.rows, f.walls, f.reader);
  SCOPED_TRACE(testing::PrintToString(f.rows));
  PlainSearch plain(c);
  EXPECT_EQ(plain.attacker_wins(f.to_move), f.taken);
  int compared = 0;
  EXPECT_EQ(differences_on(c, compared, false), std::vector<std::string>{});
  return compared;
}

TEST(ChaseDifferentialTest, EveryCornerOnWhichTheReadingsOnceDifferedIsReadAlike) {
  for (const FixedCorner& f : kOnceDiffered) expect_read_alike(f);
}

TEST(ChaseDifferentialTest, EveryFirstMoveOnWhichTheReadingsOnceDifferedIsReadAlike) {
  for (const FixedFirstMove& f : kFirstMovesOnceDiffered) {
    SCOPED_TRACE(f.first_move);
    int compared = 0;
    EXPECT_EQ(differences_on(drawn_corner(f.rows, f.walls, kBlack), compared), std::vector<std::string>{});
    EXPECT_GT(compared, 0);
  }
}

// Pockets walled by the attacker's group that lives by its eye space alone (one eye of six
// points on the first line, or eight in the corner, and no other): the solver bounds the fight
// by it as by a group that lives for certain, and settles the question with White to play
// first as the plain search, which reads the eye space too. Before, the group was no wall and
// every question here was left open.
TEST(ChaseDifferentialTest, AWallThatLivesByItsEyeSpaceAloneBoundsThePocket) {
  const FixedCorner kPockets[] = {
      {{".WX.", "XWX.", ".X.."}, Walls::attacker_big_eye, kBlack, kWhite, kTaken},
      {{"W.X.", "OXX.", "X..."}, Walls::attacker_corner_eye, kBlack, kWhite, kTaken},
      {{"B.O.", "OO..", "..O."}, Walls::attacker_big_eye, kBlack, kWhite, kTaken},
      {{".BO.", "O.O.", ".O.."}, Walls::attacker_corner_eye, kBlack, kWhite, kTaken},
      {{".X.B", "XXXX", "OO.O"}, Walls::attacker_big_eye, kBlack, kWhite, kOut},
  };
  for (const FixedCorner& f : kPockets) EXPECT_GT(expect_read_alike(f), 0);
}

// The same walls, each the only group beside a pocket of six by three points: the target's
// fight zone is the pocket, so every point of it is read for both sides, however far from
// the target (a point four lines away is no move near the fight). Before, the wall was part
// of the zone, which then spread over the board, and the far points were not read.
TEST(ChaseDifferentialTest, EveryPointOfAPocketWalledByAGroupThatLivesByItsEyeSpaceIsRead) {
  const FixedCorner kPockets[] = {
      {{"W.....", "X.....", "......"}, Walls::attacker_big_eye, kBlack, kWhite, kTaken},
      {{"W.....", "X.....", "......"}, Walls::attacker_corner_eye, kBlack, kWhite, kTaken},
      {{"B.....", "O.....", "......"}, Walls::attacker_big_eye, kBlack, kWhite, kTaken},
  };
  for (const FixedCorner& f : kPockets) {
    const Corner c = drawn_corner(f.rows, f.walls, f.reader);
    SCOPED_TRACE(testing::PrintToString(f.rows));
    const content::ChaseSolver solver({c.board, content::ProblemBoard::point(c.target), {}, {}, c.reader});
    const std::vector<PointXY> moves = solver.moves(c.board);
    for (const int at : c.area) {
      if (c.board.at(at) != 0 || std::find(c.eye.begin(), c.eye.end(), at) != c.eye.end()) continue;
      const PointXY p = content::ProblemBoard::point(at);
      EXPECT_NE(std::find(moves.begin(), moves.end(), p), moves.end()) << p.x << "," << p.y;
    }
  }
}

// Seeded random corners, each read with either side to play and every area; a difference
// shows the corner (the target B or W) and the question as a row of the table above.
TEST(ChaseDifferentialTest, TheChaseSolverAgreesWithAPlainSearchOverASampleOfCorners) {
  int compared = 0;
  std::vector<std::string> differences;
  for (const unsigned seed : {20261214u, 2u, 4u}) {
    std::mt19937 random(seed);
    for (int corners = 0; corners < 100;) {
      const std::optional<Corner> c = random_corner(random);
      if (!c) continue;
      ++corners;
      for (const std::string& d : differences_on(*c, compared)) differences.push_back(d);
    }
  }
  EXPECT_EQ(differences, std::vector<std::string>{}) << "of " << compared << " compared";
  RecordProperty("compared", compared);
}

// The differences over `count` seeded random pockets (beside groups that live by their eye
// space with `big_eyes`), asked with White to play first and, with `first_moves`, after
// every Black first move; a pocket whose plain search reads more than `plain_limit`
// positions is passed over (the agreement tool reads it).
struct PocketSample {
  std::vector<std::string> differences;
  int compared = 0;
  int passed_over = 0;
};
PocketSample sample_pockets(unsigned seed, int count, bool big_eyes, long plain_limit, bool first_moves) {
  PocketSample out;
  std::mt19937 random(seed);
  for (int pockets = 0; pockets < count;) {
    const std::optional<Corner> c = random_pocket(random, big_eyes);
    if (!c) continue;
    ++pockets;
    const std::optional<std::vector<Difference>> found =
        compare_on_corner(*c, 2'000'000, out.compared, plain_limit, first_moves);
    if (!found) ++out.passed_over;
    for (const Difference& d : found.value_or(std::vector<Difference>{})) out.differences.push_back(difference_text(d));
  }
  return out;
}

// Seeded random pockets beside a group that lives, each asked as a problem's check asks it:
// with White to play first and after every Black first move.
TEST(ChaseDifferentialTest, TheChaseSolverAgreesWithAPlainSearchOverASampleOfPockets) {
  const PocketSample s = sample_pockets(20261215u, 20, false, 50'000, true);
  EXPECT_EQ(s.differences, std::vector<std::string>{}) << "of " << s.compared << " compared";
  EXPECT_LT(s.passed_over, 10);
  RecordProperty("compared", s.compared);
  RecordProperty("passed_over", s.passed_over);
}

// Seeded random pockets walled by strong stones of either side (up to sixteen points, in the
// corner, on the side or in the centre), asked as a problem's check asks them: the solver's
// strong-stone convention against the plain search's own. Neither may refuse a line: every
// wall keeps three liberties outside the pocket. The agreement tool reads many more
// (--strong).
TEST(ChaseDifferentialTest, TheChaseSolverAgreesWithAPlainSearchInPocketsWalledByStrongStones) {
  PocketSample s;
  std::mt19937 random(20261217u);
  for (int pockets = 0; pockets < 12;) {
    const std::optional<Corner> c = random_strong_pocket(random);
    if (!c) continue;
    ++pockets;
    const std::optional<std::vector<Difference>> found = compare_on_corner(*c, 2'000'000, s.compared, 50'000, true);
    if (!found) ++s.passed_over;
    for (const Difference& d : found.value_or(std::vector<Difference>{})) s.differences.push_back(difference_text(d));
  }
  EXPECT_EQ(s.differences, std::vector<std::string>{}) << "of " << s.compared << " compared";
  EXPECT_LT(s.passed_over, 4);
  RecordProperty("compared", s.compared);
}

// A strong pocket of the agreement tool drawn and read back: the same pocket, the same
// questions.
TEST(ChaseDifferentialTest, AStrongPocketIsDrawnAsItsRowsSay) {
  std::mt19937 random(7);
  std::optional<Corner> c;
  while (!c) c = random_strong_pocket(random);
  const Corner back = drawn_strong_pocket(corner_rows(*c), std::max(1, c->left - 5), std::max(1, c->top - 5), c->reader);
  EXPECT_EQ(corner_rows(back), corner_rows(*c));
  EXPECT_TRUE(back.board == c->board);
  EXPECT_EQ(back.target, c->target);
  std::vector<int> area = c->area, drawn = back.area;
  std::sort(area.begin(), area.end());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, area);
}

// Seeded random pockets beside a group of either side that lives by its eye space (one eye of
// six points on the first line, or eight in the corner), White to play: the solver's own life
// reading of the group the target joins, or of the attacker's wall, against the plain
// search's, which reads the eye space too and tests the group's life by a search of its own. The agreement tool reads them after every
// first move as well (--friends).
TEST(ChaseDifferentialTest, TheChaseSolverAgreesWithAPlainSearchBesideGroupsThatLiveByTheirEyeSpace) {
  const PocketSample s = sample_pockets(20261216u, 4, true, 20'000, false);
  EXPECT_EQ(s.differences, std::vector<std::string>{}) << "of " << s.compared << " compared";
  EXPECT_LT(s.passed_over, 3);
  RecordProperty("compared", s.compared);
}

}  // namespace
}  // namespace orv::test
