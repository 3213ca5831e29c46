// The centre-pattern and side-pattern matchers on real board positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "board/legality.h"
#include "board/symmetry.h"
#include "engine/computer_move.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/pattern_fixtures.h"
#include "tests/support/board_diagram.h"

namespace orv::test {
namespace {

class PatternMatcherTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reset_pattern_engines();
    engine_state().use_centre_patterns = -1;
    engine_state().use_side_patterns = -1;
  }
  void TearDown() override {
    reset_pattern_engines();
    EngineTest::TearDown();
  }

  // Sets up the main board, maps the illegal points for black and resets the tables.
  static void position(const Diagram& rows) {
    set_up_slot(0, rows);
    build_illegal_map(0, kBlack, 0, engine_state().illegal_points);
    reset_move_tables();
  }
  // An empty board with the given stones, moved by board symmetry t.
  static void stones(const std::vector<std::pair<PointXY, std::int16_t>>& placed, int t = 1) {
    std::vector<std::pair<PointXY, char>> marks;
    for (const auto& [p, colour] : placed) marks.push_back({p, colour == kBlack ? 'X' : 'O'});
    position(symmetric_diagram(board_with(marks), t));
  }
  void last_move(std::int16_t x, std::int16_t y) {
    last_human_move = PointXY{x, y};
  }

  static const MatchResult& centre(int x, int y) { return engine_state().pattern_results[x][y]; }
  static const MatchResult& side(int x, int y) { return engine_state().side_pattern_results[x][y]; }
  // The points of a result table that hold a match, by x then y.
  static std::vector<PointXY> matched(const PointTable<MatchResult>& table, std::int16_t MatchResult::*marker) {
    std::vector<PointXY> out;
    for (std::int16_t x = 1; x <= 19; ++x)
      for (std::int16_t y = 1; y <= 19; ++y)
        if (table[x][y].*marker > 0) out.push_back({x, y});
    return out;
  }
  static std::vector<PointXY> centre_matches() { return matched(engine_state().pattern_results, &MatchResult::jj); }
  static std::vector<PointXY> side_matches() {
    return matched(engine_state().side_pattern_results, &MatchResult::specificity);
  }
};

// The 3x3 core all empty.
PatternRecord empty_core(std::int16_t jj, std::vector<PointXY> marks = {}) {
  return centre_pattern({"       ", "       ", "  ...  ", "  .*.  ", "  ...  ", "       ", "       "}, marks, jj);
}

// ---------------------------------------------------------------------------------------
// Centre patterns

TEST_F(PatternMatcherTest, BoxAtColumnOneIsNeverTriedBesideTheBorder) {
  // '#' at column 1 would pass the border ring (a "stone" there) at x = 3.
  set_centre_design({centre_pattern({"       ",
                                     "       ",
                                     "???.?  ",
                                     "#?.*.  ",
                                     "???.?  ",
                                     "       ",
                                     "       "})});
  build_pattern_runtime();
  // The same at every edge: the pattern's orientations meet the stone turned with the board.
  for (int t = 1; t <= kSymmetryCount; ++t) {
    SCOPED_TRACE("board symmetry " + std::to_string(t));
    stones({{{1, 10}, kBlack}}, t);

    match_centre_patterns(0, kBlack, last_human_move);

    // column 1 = board column x - 3
    EXPECT_EQ(centre_matches(), (std::vector<PointXY>{symmetric_point(t, {4, 10})}));
    EXPECT_EQ(trace.appended.back(), "模式推荐数=1");
  }
}

TEST_F(PatternMatcherTest, OnlyMatchesWithPositiveUrgencyCountAndMarksMakeThemUrgent) {
  set_centre_design({empty_core(1, {{4, 3}})});
  build_pattern_runtime();
  stones({});
  last_move(10, 9);

  match_centre_patterns(0, kBlack, last_human_move);

  EXPECT_EQ(trace.appended.back(), "模式推荐数=225");
  EXPECT_EQ(engine_state().urgent_pattern_found, -1);
  for (int x = 3; x <= 17; ++x)
    for (int y = 3; y <= 17; ++y)
      EXPECT_EQ(engine_state().urgent_pattern_results[x][y].jj, x == 10 && y == 10 ? 1 : -1) << x << "," << y;
  EXPECT_EQ(engine_state().urgent_pattern_results[10][10].specificity, 9);
  EXPECT_EQ(centre(10, 10).marks[1], (PointXY{4, 3}));  // template cell, not board point

  // After a pass nothing is urgent; a pattern with jj 0 matches but is not counted.
  set_centre_design({empty_core(0, {{4, 3}})});
  build_pattern_runtime();
  reset_move_tables();
  match_centre_patterns(0, kBlack, last_human_move);
  EXPECT_EQ(trace.appended.back(), "模式推荐数=0");
  EXPECT_EQ(engine_state().urgent_pattern_found, 0);
  EXPECT_EQ(centre(10, 10).jj, 0);
  EXPECT_EQ(centre(10, 10).specificity, 9);

  last_move(0, 0);
  set_centre_design({empty_core(1, {{4, 3}})});
  build_pattern_runtime();
  reset_move_tables();
  match_centre_patterns(0, kBlack, last_human_move);
  EXPECT_EQ(engine_state().urgent_pattern_found, 0);
}

TEST_F(PatternMatcherTest, EachOrientationMatchesItsTransformedPosition) {
  const PatternRecord drawn = centre_pattern({"       ",
                                              "       ",
                                              "  XO.  ",
                                              "  .*X  ",
                                              "  ...  ",
                                              "       ",
                                              "       "},
                                             {{5, 3}}, 4);
  set_centre_design({drawn});
  build_pattern_runtime();
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    const PatternRecord turned = pattern_variant(drawn, k);
    std::vector<std::pair<PointXY, std::int16_t>> placed;
    for (int x = 1; x <= 7; ++x)
      for (int y = 1; y <= 7; ++y)
        if (turned.grid[x][y] == kCellOwn || turned.grid[x][y] == kCellEnemy)
          placed.push_back({{static_cast<std::int16_t>(6 + x), static_cast<std::int16_t>(8 + y)},
                            turned.grid[x][y] == kCellOwn ? kBlack : kWhite});
    stones(placed);
    last_move(static_cast<std::int16_t>(6 + turned.marks[1].x), static_cast<std::int16_t>(8 + turned.marks[1].y));

    match_centre_patterns(0, kBlack, last_human_move);

    EXPECT_EQ(centre_matches(), (std::vector<PointXY>{{10, 12}}));
    EXPECT_EQ(centre(10, 12).jj, 4);
    EXPECT_EQ(centre(10, 12).marks[1], turned.marks[1]);
    EXPECT_EQ(engine_state().urgent_pattern_results[10][12].jj, 4);
  }
}

TEST_F(PatternMatcherTest, WhiteToMoveSeesItsOwnStones) {
  set_centre_design({centre_pattern({"       ", "       ", "  ...  ", "  .*X  ", "  ...  ", "       ", "       "})});
  build_pattern_runtime();
  set_up_slot(0, {"...................", "...................", ".......O.X........."});
  build_illegal_map(0, kWhite, 0, engine_state().illegal_points);
  reset_move_tables();

  match_centre_patterns(0, kWhite, last_human_move);

  // The pattern's own stone is white here: beside (8,3), but not at (9,3), whose core
  // also holds the black stone.
  EXPECT_EQ(centre_matches(), (std::vector<PointXY>{{7, 3}, {8, 4}}));
}

TEST_F(PatternMatcherTest, LooserBucketsAreSearchedAndTheMostSpecificMatchWins) {
  const PatternRecord any_corners =
      centre_pattern({"       ", "       ", "  ?.?  ", "  .*.  ", "  ?.?  ", "       ", "       "}, {}, 1);
  const PatternRecord stone_corner =
      centre_pattern({"       ", "       ", "  X.?  ", "  .*.  ", "  ?.?  ", "       ", "       "}, {}, 2);
  set_centre_design({any_corners, stone_corner});
  build_pattern_runtime();
  // The same for the position turned or mirrored: other orientations of the patterns answer.
  for (int t = 1; t <= kSymmetryCount; ++t) {
    SCOPED_TRACE("board symmetry " + std::to_string(t));
    // Three stones in the core of (10,10); one in the core of (6,6), at its lower right.
    stones({{{9, 9}, kBlack}, {{11, 11}, kWhite}, {{9, 11}, kWhite}, {{7, 7}, kBlack}}, t);
    const auto jj = [t](std::int16_t x, std::int16_t y) {
      const PointXY p = symmetric_point(t, {x, y});
      return centre(p.x, p.y).jj;
    };

    match_centre_patterns(0, kBlack, last_human_move);

    EXPECT_EQ(jj(10, 10), 2);  // core 3: buckets 3, 2, 1 (stone_corner) before 0
    EXPECT_EQ(jj(6, 6), 2);    // orientation 5 of stone_corner
    EXPECT_EQ(jj(8, 6), 2);    // orientation 4: the stone lower left
    EXPECT_EQ(jj(10, 12), 1);  // a white stone in the corner: only any_corners
  }
}

TEST_F(PatternMatcherTest, DeletedPatternNoLongerMatchesAfterARebuild) {
  set_centre_design({empty_core(1), centre_pattern({"       ", "       ", "  ...  ", "  .*X  ", "  ...  ", "       ", "       "})});
  build_pattern_runtime();
  stones({{{10, 10}, kBlack}});
  match_centre_patterns(0, kBlack, last_human_move);
  ASSERT_GT(centre_matches().size(), 4u);

  // The designer's delete: used 0, every cell 0, box and urgency kept.
  PatternRecord& deleted = centre_pattern_state().design_patterns[1];
  deleted.used = 0;
  for (int x = 1; x <= 7; ++x)
    for (int y = 1; y <= 7; ++y) deleted.grid[x][y] = 0;
  build_pattern_runtime();
  reset_move_tables();
  match_centre_patterns(0, kBlack, last_human_move);

  EXPECT_EQ(centre_matches(), (std::vector<PointXY>{{9, 10}, {10, 9}, {10, 11}, {11, 10}}));
}

TEST_F(PatternMatcherTest, SwitchedOffOrNotReadyWritesNothing) {
  set_centre_design({empty_core(1)});
  build_pattern_runtime();
  set_side_design({side_pattern({".*.", "..."})});
  build_side_pattern_runtime();
  stones({});
  engine_state().use_centre_patterns = 0;
  engine_state().use_side_patterns = 0;

  match_centre_patterns(0, kBlack, last_human_move);
  match_side_patterns(0, kBlack, last_human_move);

  EXPECT_TRUE(centre_matches().empty());
  EXPECT_TRUE(side_matches().empty());
  EXPECT_TRUE(trace.appended.empty());
}

// ---------------------------------------------------------------------------------------
// Side patterns

TEST(EdgeStripTest, StripPointsMapToTheirSide) {
  EXPECT_EQ(edge_strip_point(1, 5, 2), (PointXY{5, 2}));
  EXPECT_EQ(edge_strip_point(2, 5, 2), (PointXY{2, 5}));
  EXPECT_EQ(edge_strip_point(3, 5, 2), (PointXY{5, 18}));
  EXPECT_EQ(edge_strip_point(4, 2, 1), (PointXY{19, 18}));  // side 4 position 2 is row 18
  EXPECT_EQ(edge_strip_point(3, 5 - 2, 1), (PointXY{3, 19}));
}

TEST_F(PatternMatcherTest, StripCarriesColoursAndPlayability) {
  stones({{{19, 18}, kBlack}, {{18, 18}, kWhite}});
  extract_edge_strip(0, 4);
  const SidePatternState& st = side_pattern_state();
  EXPECT_EQ(st.edge_strip[2][1], kBlack);
  EXPECT_EQ(st.edge_strip[2][2], kWhite);
  EXPECT_EQ(st.edge_strip_illegal[2][1], 1);
  EXPECT_EQ(st.edge_strip_illegal[3][1], 0);

  extract_edge_strip(0, 5);  // no such side: the strip stays
  EXPECT_EQ(st.edge_strip[2][1], kBlack);
}

TEST_F(PatternMatcherTest, MarkAnsweredOnSideThreeIsABoardPoint) {
  set_side_design({side_pattern({"O.*", "..."}, {{-2, 1}})});
  build_side_pattern_runtime();
  // The same on every side and in both directions along it: the board and the answer moved
  // together.
  for (int t = 1; t <= kSymmetryCount; ++t) {
    SCOPED_TRACE("board symmetry " + std::to_string(t));
    stones({{{3, 19}, kWhite}}, t);
    const PointXY stone = symmetric_point(t, {3, 19});
    const PointXY answer = symmetric_point(t, {5, 19});
    last_move(stone.x, stone.y);

    match_side_patterns(0, kBlack, last_human_move);

    EXPECT_EQ(side_matches(), (std::vector<PointXY>{answer}));  // position 5 of side 3
    EXPECT_EQ(side(answer.x, answer.y).marks[1], stone);
    EXPECT_EQ(side(answer.x, answer.y).specificity, 4);
    EXPECT_EQ(engine_state().urgent_side_pattern_found, -1);
    EXPECT_EQ(engine_state().urgent_side_pattern_results[answer.x][answer.y].marks[1], stone);
    EXPECT_EQ(engine_state().urgent_side_pattern_results[answer.x][answer.y].specificity, 4);
    EXPECT_EQ(trace.appended.back(), "边模式推荐数=1");
  }
}

TEST_F(PatternMatcherTest, BoxReachingPastTheEndOfASideIsSkipped) {
  set_side_design({side_pattern({"?.*.?", "....."}, {}, 0)});  // jj 0 still votes
  build_side_pattern_runtime();
  stones({});

  match_side_patterns(0, kBlack, last_human_move);

  const auto matches = side_matches();
  EXPECT_EQ(matches.size(), 60u);  // positions 3..17 of the four edge lines
  for (PointXY p : {PointXY{2, 1}, PointXY{1, 2}, PointXY{18, 1}, PointXY{19, 2}, PointXY{18, 19}})
    EXPECT_EQ(side(p.x, p.y).specificity, -1) << p.x << "," << p.y;
  for (PointXY p : {PointXY{3, 1}, PointXY{1, 3}, PointXY{17, 19}, PointXY{19, 17}})
    EXPECT_EQ(side(p.x, p.y).specificity, 8) << p.x << "," << p.y;
  EXPECT_EQ(trace.appended.back(), "边模式推荐数=60");
}

TEST_F(PatternMatcherTest, SecondSideOverwritesTheFirstAtSharedPoints) {
  // Marks in strip terms: (-1, 1) is board (2,1) from side 1 and (1,2) from side 2.
  set_side_design({side_pattern({"...", "...", ".*.", "..."}, {{-1, 1}})});
  build_side_pattern_runtime();
  stones({});

  match_side_patterns(0, kBlack, last_human_move);

  EXPECT_EQ(side(3, 3).marks[1], (PointXY{1, 2}));
  EXPECT_EQ(side(3, 17).marks[1], (PointXY{2, 19}));  // side 3 comes after side 2
}

TEST_F(PatternMatcherTest, PatternAndMirrorMatchOnAllFourSides) {
  set_side_design({side_pattern({"O*.", "..."}, {{-1, 1}}, 3)});
  build_side_pattern_runtime();
  for (int s = 1; s <= 4; ++s) {
    SCOPED_TRACE(s);
    const PointXY stone = edge_strip_point(s, 9, 1);
    stones({{stone, kWhite}});
    last_move(stone.x, stone.y);

    match_side_patterns(0, kBlack, last_human_move);

    // As drawn at position 10 (the stone on its left), mirrored at position 8.
    const PointXY drawn = edge_strip_point(s, 10, 1);
    const PointXY mirrored = edge_strip_point(s, 8, 1);
    auto expected = std::vector<PointXY>{drawn, mirrored};
    std::sort(expected.begin(), expected.end(), [](PointXY a, PointXY b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    EXPECT_EQ(side_matches(), expected);
    for (PointXY p : expected) {
      EXPECT_EQ(side(p.x, p.y).marks[1], stone);
      EXPECT_EQ(engine_state().urgent_side_pattern_results[p.x][p.y].jj, 3);
    }
  }
}

TEST_F(PatternMatcherTest, StoneCountsSelectExactlyOneBucket) {
  // '?' at (0,1) below a move on line 2: the pattern counts no stone there, so a window
  // with a stone there never looks at it.
  set_side_design({side_pattern({".?.", ".*.", "..."})});
  build_side_pattern_runtime();
  stones({{{10, 1}, kBlack}});

  match_side_patterns(0, kBlack, last_human_move);

  EXPECT_EQ(side(10, 2).specificity, -1);
  EXPECT_EQ(side(5, 2).specificity, 6);
}

TEST_F(PatternMatcherTest, DeletedSidePatternNoLongerMatches) {
  SidePatternRecord empty_edge = side_pattern({".*.", "..."});
  set_side_design({empty_edge});
  build_side_pattern_runtime();
  stones({});
  match_side_patterns(0, kBlack, last_human_move);
  ASSERT_FALSE(side_matches().empty());

  SidePatternRecord& deleted = side_pattern_state().design_side_patterns[1];
  deleted.used = 0;
  for (int c = -9; c <= 9; ++c)
    for (int l = 1; l <= 6; ++l) deleted.grid[c][l] = 0;
  build_side_pattern_runtime();
  reset_move_tables();
  match_side_patterns(0, kBlack, last_human_move);

  EXPECT_TRUE(side_matches().empty());
}

// ---------------------------------------------------------------------------------------
// The two sources in the move cascade, through the program's own hooks.

TEST_F(PatternMatcherTest, RealMatchersDecideTheirCascadeSteps) {
  EngineState& e = engine_state();
  e.empty_corner_flags.fill(0);
  e.corner_keys_ready = -1;
  e.open_side_flags.fill(0);
  // Both answer an enemy stone next to the move, marked as the expected last move.
  set_side_design({side_pattern({"O*.", "..."}, {{-1, 1}})});
  build_side_pattern_runtime();
  set_centre_design({centre_pattern({"       ", "       ", "  ...  ", "  .*O  ", "  ...  ", "       ", "       "},
                                    {{5, 4}})});
  build_pattern_runtime();
  stones({{{10, 1}, kWhite}, {{10, 10}, kWhite}});
  board_state().slot_move_count[0] = 20;
  const auto decided = [&](std::int16_t x, std::int16_t y) {
    last_move(x, y);
    trace.appended.clear();
    build_illegal_map(0, kBlack, 0, e.illegal_points);
    run_move_sources(0, turn(kBlack), sources);
    std::vector<PointXY> list;
    for (long i = 1; i <= count(); ++i) list.push_back(candidate(i));
    return std::make_pair(trace.appended.back(), list);
  };

  EXPECT_EQ(decided(10, 1), std::make_pair(std::string("走紧急边模式"), std::vector<PointXY>{{9, 1}, {11, 1}}));
  EXPECT_EQ(decided(10, 10), std::make_pair(std::string("走紧急模式"),
                                            std::vector<PointXY>{{9, 10}, {10, 9}, {10, 11}, {11, 10}}));
  EXPECT_EQ(trace.appended, (std::vector<std::string>{"", "当前手数=21", "边模式推荐数=2", "模式推荐数=4", "走紧急模式"}));
  EXPECT_EQ(decided(0, 0), std::make_pair(std::string("走边定式"), std::vector<PointXY>{{9, 1}, {11, 1}}));

  e.use_side_patterns = 0;
  EXPECT_EQ(decided(0, 0), std::make_pair(std::string("走普通模式"),
                                          std::vector<PointXY>{{9, 10}, {10, 9}, {10, 11}, {11, 10}}));
}

}  // namespace
}  // namespace orv::test
