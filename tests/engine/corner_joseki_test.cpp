// The corner-joseki matcher over small libraries made in memory: the eight transforms and
// two colour orientations, the search order, the continuation rules, the shift along an
// edge, the large window, urgency, the per-game counters, and the matcher in the cascade.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "board/symmetry.h"
#include "engine/corner_joseki_matcher.h"
#include "engine_fixture.h"
#include "joseki_library_fixture.h"

namespace orv::test {
namespace {

using Lines = std::vector<std::string>;
using Marks = std::vector<std::string>;

class CornerJosekiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_state().use_corner_joseki = -1;
  }

  // The points of a table that hold a score, by x then y, as "(x,y)=score".
  static Marks marks(const PointTable<MarkCell>& table) {
    Marks out;
    for (long x = 1; x <= 19; ++x)
      for (long y = 1; y <= 19; ++y)
        if (table[x][y].score != -1)
          out.push_back(describe(PointXY{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}) + "=" +
                        std::to_string(table[x][y].score));
    return out;
  }
  static Marks joseki_marks() { return marks(engine_state().joseki_marks); }
  static Marks urgent_marks() { return marks(engine_state().urgent_joseki_marks); }

  void last_human(std::int16_t x, std::int16_t y) {
    last_human_move = PointXY{x, y};
  }

  // A fresh move: the tables at their reset values and the trace pane empty.
  void next_call() {
    reset_move_tables();
    trace.appended.clear();
  }
};

std::string at(PointXY p, int score) { return describe(p) + "=" + std::to_string(score); }
std::string at(int x, int y, int score) {
  return at(PointXY{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}, score);
}

// Marks of `score` at the points moved by board symmetry t, listed as the tables are read.
Marks moved_marks(int t, std::vector<PointXY> points, int score) {
  for (PointXY& p : points) p = symmetric_point(t, p);
  std::sort(points.begin(), points.end(), [](PointXY a, PointXY b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
  Marks out;
  for (PointXY p : points) out.push_back(at(p, score));
  return out;
}

// The library's line in the corner at (1, 1): B(4,3), W(3,5), B(6,4). Record 1 (white to
// move) is found in orientation 1, record 2 (black to move) in orientation 0.
std::vector<JosekiRecord> corner_line() {
  return {
      {.id = 1, .position = {"", "", "...X"}, .to_move = kWhite, .move = {4, 3}, .children = {{{3, 5}, 2}}},
      {.id = 2,
       .position = {"", "", "...X", "", "..O"},
       .to_move = kBlack,
       .move = {3, 5},
       .children = {{{6, 4}, 3}}},
      joseki_leaf(3),
  };
}

// --- Transforms and orientations ---------------------------------------------------------

TEST(CornerJosekiTransforms, MapWindowPointsToTheirCornerAndBack) {
  struct Case {
    int t;
    PointXY board;  // where window point (2, 5) lies
  };
  const std::vector<Case> cases = {
      {1, {2, 5}}, {2, {5, 2}}, {3, {5, 18}}, {4, {2, 15}}, {5, {18, 15}}, {6, {15, 18}}, {7, {15, 2}}, {8, {18, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("transform " + std::to_string(c.t));
    EXPECT_EQ(describe(joseki_board_point(c.t, {2, 5})), describe(c.board));
    EXPECT_EQ(describe(joseki_window_point(c.t, c.board)), "(2,5)");
    EXPECT_EQ(describe(joseki_window_point(c.t, {0, 0})), "(0,0)");
  }
  EXPECT_EQ(describe(joseki_window_point(3, {4, 16})), "(4,4)");
  EXPECT_EQ(describe(joseki_window_point(7, {16, 4})), "(4,4)");
}

TEST_F(CornerJosekiTest, EmptyBoardProposesTheRootsChildrenInEveryCorner) {
  install_joseki_library(std::vector<JosekiRecord>{
      {.id = 0, .children = {{{4, 4}, 1}, {{3, 4}, 2}}},
      {.id = 1, .position = {"", "", "", "...X"}, .to_move = kWhite, .move = {4, 4}},
      {.id = 2, .position = {"", "", "", "..X"}, .to_move = kWhite, .move = {3, 4}},
  });
  engine_state().urgent_joseki_found = -1;
  recommend_corner_joseki(0, kBlack, last_human_move);
  EXPECT_EQ(joseki_marks(), (Marks{at(3, 4, 100), at(3, 16, 100), at(4, 3, 100), at(4, 4, 100), at(4, 16, 100),
                                   at(4, 17, 100), at(16, 3, 100), at(16, 4, 100), at(16, 16, 100),
                                   at(16, 17, 100), at(17, 4, 100), at(17, 16, 100)}));
  EXPECT_TRUE(urgent_marks().empty());
  EXPECT_EQ(engine_state().urgent_joseki_found, 0);
  EXPECT_EQ(trace.appended, (Lines{"角定式推荐数=16"}));
  for (long t = 1; t <= 8; ++t) {
    EXPECT_EQ(engine_state().joseki_hits_same_colour[t], 2);
    EXPECT_EQ(engine_state().joseki_hits_total[t], 2);
    EXPECT_EQ(engine_state().joseki_transform_misses[t], 0);
  }
}

TEST_F(CornerJosekiTest, WritesNothingWhenSwitchedOffOrWithoutCandidate) {
  install_joseki_library(corner_line());
  engine_state().urgent_joseki_found = -1;
  set_up({"", "", "...X"});

  engine_state().use_corner_joseki = 0;
  recommend_corner_joseki(0, kWhite, last_human_move);
  engine_state().use_corner_joseki = -1;
  joseki_runtime().joseki_runtime_loaded = 0;
  recommend_corner_joseki(0, kWhite, last_human_move);
  EXPECT_EQ(engine_state().joseki_transform_misses[1], 0) << "a switched-off matcher counts nothing";

  // Black to move finds no record of this position: nothing at all, the flag kept.
  joseki_runtime().joseki_runtime_loaded = -1;
  recommend_corner_joseki(0, kBlack, last_human_move);
  EXPECT_TRUE(joseki_marks().empty());
  EXPECT_TRUE(trace.appended.empty());
  EXPECT_EQ(engine_state().urgent_joseki_found, -1);
  EXPECT_EQ(engine_state().joseki_transform_misses[1], 1);
}

TEST_F(CornerJosekiTest, EveryTransformAndOrientationFindsTheLineInItsCorner) {
  install_joseki_library(corner_line());
  const std::vector<JosekiRecord> line = corner_line();
  for (int t = 1; t <= 8; ++t) {
    for (int o = 0; o <= 1; ++o) {
      for (const std::int16_t colour : {kBlack, kWhite}) {
        SCOPED_TRACE("transform " + std::to_string(t) + ", orientation " + std::to_string(o) + ", colour " +
                     std::to_string(colour));
        // The window of orientation o holds the board times this sign.
        const int sign = o == 0 ? colour : -colour;
        const RuntimeNode record = runtime_record(line[o == 0 ? 1 : 0]);
        std::vector<std::pair<PointXY, char>> stones;
        for (std::int16_t x = 1; x <= 11; ++x)
          for (std::int16_t y = 1; y <= 11; ++y)
            if (record.QPXY[x][y] != 0)
              stones.push_back({joseki_board_point(t, {x, y}), record.QPXY[x][y] * sign == kBlack ? 'X' : 'O'});
        set_up(board_with(stones));
        reset_computer_game_state();
        next_call();

        recommend_corner_joseki(0, colour, last_human_move);
        EXPECT_EQ(joseki_marks(), (Marks{at(joseki_board_point(t, record.ZZ[1]), 100)}));
        const EngineState& e = engine_state();
        for (long u = 1; u <= 8; ++u) {
          EXPECT_EQ(e.joseki_hits_same_colour[u], u == t && o == 0 ? 1 : 0) << "transform " << u;
          EXPECT_EQ(e.joseki_hits_swapped_colour[u], u == t && o == 1 ? 1 : 0) << "transform " << u;
        }
      }
    }
  }
}

TEST_F(CornerJosekiTest, OrientationWithMoreHitsThisGameGoesFirstAndCarriesItsAssessmentSign) {
  // Two roots of the empty corner: black to move (orientation 0) proposes the star point,
  // white to move (orientation 1) the point beside it.
  const auto library = [](std::int16_t ts_white_line) {
    return std::vector<JosekiRecord>{
        {.id = 0, .children = {{{4, 4}, 10}}},
        {.id = 1, .to_move = kWhite, .children = {{{3, 4}, 11}}},
        joseki_leaf(10, 2),
        joseki_leaf(11, ts_white_line),
    };
  };
  struct Case {
    std::int16_t swapped_hits;  // orientation 1's hits so far, in every transform
    std::int16_t ts_white_line;
    Marks marks;
    int n;
    std::int16_t swapped_hits_after;
  };
  const std::vector<Case> cases = {
      {0, -2, {at(4, 4, 100), at(4, 16, 100), at(16, 4, 100), at(16, 16, 100)}, 8, 0},
      {1, -2,
       {at(3, 4, 100), at(3, 16, 100), at(4, 3, 100), at(4, 17, 100), at(16, 3, 100), at(16, 17, 100),
        at(17, 4, 100), at(17, 16, 100)},
       8, 2},
      // TS 2 seen from the other colour is -2: the candidates count, so orientation 0 is
      // not tried, but none is proposed.
      {1, 2, {}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("swapped hits " + std::to_string(c.swapped_hits) + ", white line TS " +
                 std::to_string(c.ts_white_line));
    install_joseki_library(library(c.ts_white_line));
    reset_computer_game_state();
    engine_state().joseki_hits_swapped_colour.fill(c.swapped_hits);
    next_call();
    recommend_corner_joseki(0, kBlack, last_human_move);
    EXPECT_EQ(joseki_marks(), c.marks);
    EXPECT_EQ(trace.appended, (Lines{"角定式推荐数=" + std::to_string(c.n)}));
    EXPECT_EQ(engine_state().joseki_hits_swapped_colour[1], c.swapped_hits_after);
  }
}

// --- Search order -------------------------------------------------------------------------

TEST_F(CornerJosekiTest, HumansLastMoveHeadsTheListUnderTheTransformThatSeesIt) {
  // Two records of one position, both matching the whole window: the one reached by the
  // human's move (seen at window (4,4)) is tried first; without a last move the run's
  // order holds, and records not reached by it are tried in reverse order.
  install_joseki_library(std::vector<JosekiRecord>{
      {.id = 5, .position = {"", "", "", "...X"}, .to_move = kWhite, .move = {3, 3}, .children = {{{5, 5}, 7}}},
      {.id = 6, .position = {"", "", "", "...X"}, .to_move = kWhite, .move = {4, 4}, .children = {{{6, 3}, 8}}},
      joseki_leaf(7),
      joseki_leaf(8),
  });
  struct Case {
    PointXY stone;
    PointXY last;
    Marks expected;
  };
  const std::vector<Case> cases = {
      {{4, 16}, {4, 16}, {at(3, 14, 100), at(6, 17, 100)}},  // transforms 3 and 4 see (4,4)
      {{16, 4}, {16, 4}, {at(14, 3, 100), at(17, 6, 100)}},  // transforms 8 and 7
      {{4, 16}, {0, 0}, {at(5, 15, 100)}},                   // run order: record 5
      {{4, 16}, {10, 10}, {at(3, 14, 100), at(6, 17, 100)}}, // neither reached: reverse order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stone " + describe(c.stone) + ", last move " + describe(c.last));
    set_up(board_with({{c.stone, 'X'}}));
    last_human(c.last.x, c.last.y);
    next_call();
    recommend_corner_joseki(0, kWhite, last_human_move);
    EXPECT_EQ(joseki_marks(), c.expected);
    // The corner holds only the human's stone: no urgent answer.
    EXPECT_TRUE(urgent_marks().empty());
  }
}

TEST_F(CornerJosekiTest, TheWidestThenHighestWindowWinsThenTheFirstRecordWithAUsableContinuation) {
  const Diagram board = {"", "", "...X", "", "", "", "", "", ".O", ".X"};
  const JosekiRecord a{.id = 1, .position = {"", "", "...X"}, .children = {{{5, 5}, 10}}};  // 10 x 8
  const JosekiRecord b{.id = 2,
                       .position = {"", "", "...X", "", "", "", "", "", ".O"},
                       .children = {{{6, 6}, 11}}};  // 10 x 9
  // Three records of the whole board position: the first has only a pass and a
  // continuation never to be proposed, the second wins over the third.
  const JosekiRecord c{.id = 3, .position = board, .children = {{{0, 0}, 12}, {{7, 7}, 13}}};
  const JosekiRecord d{.id = 4, .position = board, .children = {{{8, 8}, 14}}};
  const JosekiRecord e{.id = 5, .position = board, .children = {{{5, 6}, 15}}};
  std::vector<JosekiRecord> leaves;
  for (std::int32_t id = 10; id <= 15; ++id) leaves.push_back(joseki_leaf(id, 0, id == 13 ? 1 : 0));

  struct Case {
    std::vector<JosekiRecord> records;
    Marks expected;
  };
  const std::vector<Case> cases = {
      {{a, b}, {at(6, 6, 90)}},
      {{a, b, c, d, e}, {at(8, 8, 100)}},
  };
  set_up(board);
  for (const Case& k : cases) {
    std::vector<JosekiRecord> records = k.records;
    records.insert(records.end(), leaves.begin(), leaves.end());
    install_joseki_library(records);
    next_call();
    recommend_corner_joseki(0, kBlack, last_human_move);
    EXPECT_EQ(joseki_marks(), k.expected);
  }
}

TEST_F(CornerJosekiTest, TwoCandidatesOnOnePointKeepTheHigherScoreAndBothCount) {
  // Both mirror images of the top-left corner propose the diagonal point (6,6): the first
  // transform on the whole 10 x 10 window, the second only on 9 x 10 (it sees the white
  // stone at (10,2), which its record lacks).
  install_joseki_library(std::vector<JosekiRecord>{
      {.id = 1, .position = {"", "", "...X", "", "", "", "", "", "", ".O"}, .children = {{{6, 6}, 10}}},
      {.id = 2, .position = {"", "", "", "..X"}, .children = {{{6, 6}, 10}}},
      joseki_leaf(10),
  });
  set_up(board_with({{{4, 3}, 'X'}, {{2, 10}, 'O'}}));
  recommend_corner_joseki(0, kBlack, last_human_move);
  EXPECT_EQ(joseki_marks(), (Marks{at(6, 6, 100)}));
  EXPECT_EQ(trace.appended, (Lines{"角定式推荐数=2"}));
}

// --- Which continuations are proposed ---------------------------------------------------

TEST_F(CornerJosekiTest, ContinuationRulesAtTheEdgesOfTheMatchedWindow) {
  struct Case {
    const char* what;
    PointXY child;
    std::vector<std::pair<PointXY, char>> extra;  // board stones the record does not hold
    std::int16_t max_match;
    std::int16_t min_match;
    std::int16_t extra_match;
    bool proposed;
  };
  const std::vector<Case> cases = {
      {"inside the window", {6, 6}, {}, 10, 7, 2, true},
      {"far corner of the window", {10, 10}, {}, 10, 7, 2, false},
      {"first row beyond the window, empty margin", {10, 1}, {}, 10, 7, 2, true},
      {"a stone in the margin", {10, 1}, {{{11, 2}, 'O'}}, 10, 7, 2, false},
      {"a stone below the margin", {10, 1}, {{{11, 4}, 'O'}}, 10, 7, 2, true},
      {"a stone below the window, in the margin", {3, 10}, {{{5, 11}, 'O'}}, 10, 7, 2, false},
      {"a stone beside the margin", {3, 10}, {{{6, 11}, 'O'}}, 10, 7, 2, true},
      {"narrow window, margin of 2", {9, 1}, {{{11, 2}, 'O'}}, 9, 9, 2, false},
      {"narrow window, margin of 1", {9, 1}, {{{11, 2}, 'O'}}, 9, 9, 1, true},
      // Margins reaching beyond the 15 x 15 window do not agree.
      {"margin beyond the window's columns", {14, 2}, {}, 10, 7, 2, false},
      {"margin beyond the window's rows", {2, 14}, {}, 10, 7, 2, false},
  };
  // Each case in every corner: the board and the answer turned or mirrored together. A
  // new game for each corner, so that no transform has been dropped by earlier misses.
  for (int t = 1; t <= kSymmetryCount; ++t) {
    reset_computer_game_state();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", board symmetry " + std::to_string(t));
      install_joseki_library(std::vector<JosekiRecord>{
          {.id = 1, .position = {"", "", "...X"}, .children = {{c.child, 2}}},
          joseki_leaf(2),
      });
      std::vector<std::pair<PointXY, char>> stones = c.extra;
      stones.push_back({{4, 3}, 'X'});
      set_up(symmetric_diagram(board_with(stones), t));
      EngineState& e = engine_state();
      e.joseki_max_match = c.max_match;
      e.joseki_min_match = c.min_match;
      e.joseki_extra_match = c.extra_match;
      next_call();
      recommend_corner_joseki(0, kBlack, last_human_move);
      const Marks expected = c.proposed ? moved_marks(t, {c.child}, c.max_match * c.max_match) : Marks{};
      EXPECT_EQ(joseki_marks(), expected);
    }
  }
}

TEST_F(CornerJosekiTest, SideContinuationShiftsAwayFromAStoneOrIsDropped) {
  struct Case {
    const char* what;
    Diagram position;  // the record's and the board's
    PointXY child;
    bool along_x;  // XCD, else YCD
    Marks expected;
  };
  const std::vector<Case> cases = {
      {"nothing near: stays", {"", "", "...X"}, {10, 3}, true, {at(10, 3, 100)}},
      {"a stone at (11,5): one to the left", {"", "", "...X", "", "..........O"}, {10, 3}, true, {at(9, 3, 100)}},
      {"stones on both sides: dropped",
       {"", ".......O", "...X", "", "..........O"},
       {10, 3},
       true,
       {}},
      {"along the other edge: one up",
       {"", "", "...X", "", "", "", "", "", "", "", "....O"},
       {3, 10},
       false,
       {at(3, 9, 100)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    install_joseki_library(std::vector<JosekiRecord>{
        {.id = 1, .position = c.position, .children = {{c.child, 2}}},
        joseki_leaf(2, 0, 0, c.along_x ? 1 : 0, c.along_x ? 0 : 1),
    });
    set_up(c.position);
    next_call();
    recommend_corner_joseki(0, kBlack, last_human_move);
    EXPECT_EQ(joseki_marks(), c.expected);
    // A dropped candidate still counts for its transform, so the line is written.
    EXPECT_EQ(trace.appended, (Lines{"角定式推荐数=" + std::to_string(c.expected.size())}));
  }
}

TEST_F(CornerJosekiTest, LargeWindowAddsTheSetAsideRecordsContinuations) {
  // Record 1 has a stone beyond the 11 x 11 corner, so only the 15 x 15 window tries it;
  // record 7 matches the corner window and comes after it in the key's run.
  install_joseki_library(std::vector<JosekiRecord>{
      {.id = 1,
       .position = {"", "", "...X", "", "............O"},
       .children = {{{14, 6}, 2},   // inside the large window
                    {{16, 2}, 3},   // beyond it, margin x 16..17, y 1..4 empty
                    {{19, 2}, 4},   // margin beyond the window
                    {{5, 5}, 5},    // TS 1: never proposed by the large window
                    {{15, 2}, 6},   // shift test beyond the corner window: dropped
                    {{6, 6}, 8}}},  // also proposed by record 7 with a lower score
      {.id = 7, .position = {"", "", "...X"}, .children = {{{6, 6}, 8}}},
      joseki_leaf(2, 2),
      joseki_leaf(3),
      joseki_leaf(4),
      joseki_leaf(5, 1),
      joseki_leaf(6, 0, 0, 1),
      joseki_leaf(8),
  });
  ASSERT_EQ(joseki_runtime().joseki_runtime_nodes[1].BIG, 1);
  set_up({"", "", "...X", "", "............O"});
  recommend_corner_joseki(0, kBlack, last_human_move);
  EXPECT_EQ(joseki_marks(), (Marks{at(6, 6, 225), at(14, 6, 225), at(16, 2, 225)}));
  EXPECT_EQ(trace.appended, (Lines{"角定式推荐数=4"}));
  EXPECT_EQ(engine_state().joseki_hits_same_colour[1], 6);  // the bad and the dropped ones count too
}

TEST_F(CornerJosekiTest, AKeyRunWithMoreBigRecordsThanTheLargeWindowTakesFailsUnlessAnEarlierRecordProposes) {
  // 501 BIG records (ids from 1000) in one key run with one record of the corner window;
  // the run is searched in increasing id. Only 500 BIG records can be set aside.
  const auto library = [](std::int32_t corner_id) {
    std::vector<JosekiRecord> records{{.id = corner_id, .position = {"", "", "...X"}, .children = {{{6, 6}, 50000}}},
                                      joseki_leaf(50000)};
    for (std::int32_t id = 1000; records.size() < 503; ++id)
      if (id != corner_id) records.push_back({.id = id, .position = {"", "", "...X", "", "............O"}});
    return records;
  };
  const Diagram board{"", "", "...X", "", "............O"};
  install_joseki_library(library(1300));  // proposes before the 501st is reached
  set_up(board);
  recommend_corner_joseki(0, kBlack, last_human_move);
  EXPECT_EQ(joseki_marks(), (Marks{at(6, 6, 100)}));

  install_joseki_library(library(2000));  // after it
  next_call();
  reset_computer_game_state();
  EXPECT_THROW(recommend_corner_joseki(0, kBlack, last_human_move), std::out_of_range);
  EXPECT_EQ(joseki_marks(), Marks{});
}

TEST_F(CornerJosekiTest, EveryCandidateOfATransformReachesTheBoardWithItsOwnValues) {
  // One record with 30 continuations at x 6..10, y 1..6 (column 10 on the window's edge,
  // with an empty margin); the 25th, (10,1), is judged bad for the side to move.
  JosekiRecord record{.id = 1, .position = {"", "", "...X"}};
  std::vector<JosekiRecord> records;
  Marks expected;
  for (std::int16_t x = 6; x <= 10; ++x) {
    for (std::int16_t y = 1; y <= 6; ++y) {
      const auto id = static_cast<std::int32_t>(100 + record.children.size());
      record.children.push_back({{x, y}, id});
      const bool bad = record.children.size() == 25;
      records.push_back(joseki_leaf(id, bad ? -1 : 0));
      if (!bad) expected.push_back(at(x, y, 100));
    }
  }
  records.push_back(record);
  install_joseki_library(records);
  set_up({"", "", "...X"});
  recommend_corner_joseki(0, kBlack, last_human_move);
  EXPECT_EQ(engine_state().joseki_hits_same_colour[1], 30);
  EXPECT_EQ(joseki_marks(), expected);
  EXPECT_EQ(trace.appended, (Lines{"角定式推荐数=29"}));
}

// --- Urgency ------------------------------------------------------------------------------

TEST(CornerStoneCensus, CountsOneColourOnlyInTheSevenBySevenCorner) {
  struct Case {
    std::vector<std::pair<PointXY, char>> stones;
    int transform;
    std::int16_t expected;  // for black
  };
  const std::vector<Case> cases = {
      {{}, 1, 0},
      {{{{4, 4}, 'X'}, {{7, 7}, 'X'}}, 1, 2},
      {{{{4, 4}, 'X'}, {{7, 7}, 'X'}}, 2, 2},
      {{{{4, 4}, 'O'}, {{8, 8}, 'X'}}, 1, -1},  // (8,8) lies outside the region
      {{{{4, 4}, 'O'}, {{6, 3}, 'X'}}, 1, 0},
      {{{{4, 16}, 'O'}}, 3, -1},
      {{{{16, 16}, 'X'}}, 6, 1},
      {{{{16, 4}, 'X'}, {{13, 7}, 'O'}}, 8, 0},
      {{{{16, 4}, 'X'}}, 1, 0},
  };
  for (const Case& c : cases) {
    set_up_slot(0, board_with(c.stones));
    EXPECT_EQ(count_corner_stones(kBlack, 0, c.transform), c.expected) << "transform " << c.transform;
  }
}

// Records reached by black's (4,4), white to move: alone, and beside a white stone at (6,3).
std::vector<JosekiRecord> answer_library() {
  return {
      {.id = 1, .position = {"", "", "", "...X"}, .to_move = kWhite, .move = {4, 4}, .children = {{{3, 6}, 3}}},
      {.id = 2,
       .position = {"", "", ".....O", "...X"},
       .to_move = kWhite,
       .move = {4, 4},
       .children = {{{3, 6}, 3}}},
      joseki_leaf(3),
  };
}

TEST_F(CornerJosekiTest, AnAnswerToTheLastMoveIsUrgentOnlyWhereBothColoursStand) {
  install_joseki_library(answer_library());
  struct Case {
    const char* what;
    Diagram board;
    PointXY last;
    std::vector<PointXY> marks;  // each scored 100
    std::vector<PointXY> urgent;
  };
  const std::vector<Case> cases = {
      {"only the human's stones in the corner", {"", "", "", "...X"}, {4, 4}, {{3, 6}, {6, 3}}, {}},
      {"both colours", {"", "", ".....O", "...X"}, {4, 4}, {{3, 6}}, {{3, 6}}},
      {"another last move", {"", "", ".....O", "...X"}, {10, 10}, {{3, 6}}, {}},
      {"no last move", {"", "", ".....O", "...X"}, {0, 0}, {{3, 6}}, {}},
  };
  // Each case in every corner: the board, the last move and the answers moved together,
  // each corner in a new game.
  for (int t = 1; t <= kSymmetryCount; ++t) {
    reset_computer_game_state();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", board symmetry " + std::to_string(t));
      set_up(symmetric_diagram(c.board, t));
      const PointXY last = c.last.x == 0 ? c.last : symmetric_point(t, c.last);
      last_human(last.x, last.y);
      engine_state().urgent_joseki_found = -1;
      next_call();
      recommend_corner_joseki(0, kWhite, last_human_move);
      EXPECT_EQ(joseki_marks(), moved_marks(t, c.marks, 100));
      EXPECT_EQ(urgent_marks(), moved_marks(t, c.urgent, 100));
      EXPECT_EQ(engine_state().urgent_joseki_found, c.urgent.empty() ? 0 : -1);
    }
  }
}

// --- Per-game counters --------------------------------------------------------------------

TEST_F(CornerJosekiTest, ATransformIsDroppedAfterFourCallsInARowWithoutCandidate) {
  install_joseki_library(corner_line());
  for (const int misses : {3, 4}) {
    SCOPED_TRACE(std::to_string(misses) + " calls without a candidate");
    reset_computer_game_state();
    set_up({});
    for (int call = 0; call < misses; ++call) recommend_corner_joseki(0, kBlack, last_human_move);
    EXPECT_EQ(engine_state().joseki_transform_misses[1], misses);

    set_up({"", "", "...X", "", "..O"});
    next_call();
    recommend_corner_joseki(0, kBlack, last_human_move);
    EXPECT_EQ(joseki_marks(), misses == 3 ? Marks{at(6, 4, 100)} : Marks{});
    EXPECT_EQ(engine_state().joseki_transform_misses[1], misses == 3 ? 0 : 5);
  }
  // A new game searches every transform again.
  reset_computer_game_state();
  next_call();
  recommend_corner_joseki(0, kBlack, last_human_move);
  EXPECT_EQ(joseki_marks(), (Marks{at(6, 4, 100)}));
}

// --- In the cascade -----------------------------------------------------------------------

class CornerJosekiCascadeTest : public CornerJosekiTest {
 protected:
  void SetUp() override {
    CornerJosekiTest::SetUp();
    engine_state().empty_corner_flags.fill(0);
  }
};

TEST_F(CornerJosekiCascadeTest, UrgentAndOrdinaryAnswersDecideAtTheirSteps) {
  install_joseki_library(answer_library());
  // Stones far from the corner make this move 5.
  struct Case {
    std::vector<std::pair<PointXY, char>> stones;
    const char* label;
  };
  const std::vector<Case> cases = {
      {{{{4, 4}, 'X'}, {{6, 3}, 'O'}, {{11, 19}, 'X'}, {{19, 19}, 'O'}}, "走紧急角定式"},
      {{{{4, 4}, 'X'}, {{1, 18}, 'X'}, {{11, 19}, 'X'}, {{19, 19}, 'O'}}, "走角定式"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    set_up(board_with(c.stones));
    last_human(4, 4);
    trace.appended.clear();
    run_move_sources(0, turn(kWhite), sources);
    ASSERT_GE(count(), 1);
    EXPECT_EQ(describe(candidate(1)), "(3,6)");
    EXPECT_EQ(trace.appended.back(), c.label);
  }
}

TEST_F(CornerJosekiCascadeTest, ARecordWhoseMarginReachesPastTheWindowDoesNotStopTheComputer) {
  install_joseki_library(std::vector<JosekiRecord>{
      {.id = 1, .position = {"", "", "...X"}, .children = {{{14, 2}, 2}, {{2, 14}, 2}, {{6, 6}, 3}}},
      joseki_leaf(2),
      joseki_leaf(3),
  });
  set_up(board_with({{{4, 3}, 'X'}, {{1, 18}, 'O'}, {{11, 19}, 'O'}, {{19, 19}, 'X'}}));
  const std::optional<std::int32_t> move = choose_computer_move(turn(kBlack), sources);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(describe(unpack_move(*move)), "(6,6)");
  EXPECT_EQ(engine_state().engine_busy, 0);
  EXPECT_EQ(trace.appended, (Lines{"", "当前手数=5", "角定式推荐数=1", "走角定式"}));
}

}  // namespace
}  // namespace orv::test
