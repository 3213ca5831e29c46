/*
 * Checks classify_string_points, which classifies the points around one string of a search
 * position: neighbours, liberties, enemy surrounds and friends, at levels 1 to 4. Each test plays
 * stones on slot 40, copies it into search position 0 with load_search_node, and classifies the
 * string found on that position's cell. The results land in the shared string_point_classes()
 * object, which each call overwrites: 15 counts, of which the first eight are the neighbour and
 * liberty counts of levels 1 to 4, followed by point lists per level. The last test checks that
 * these lists match string_analysis on the same board, order included.
 */
#include "analysis/position/string_point_classes.h"

#include <gtest/gtest.h>

#include <random>

#include "analysis/position/string_analysis.h"
#include "board/move_play.h"
#include "board/search_positions.h"
#include "board/slots.h"
#include "tests/position/position_fixture.h"
#include "tests/support/random_moves.h"

namespace orv {
namespace {

using test::Points;
using test::points_of;

// Every test here reuses slot 40 and search position 0; classify_at clears the slot before
// playing, so the tests stay independent.
constexpr std::int16_t kSlot = 40;

// Plays the stones on the slot, copies it into search position 0 and classifies the string
// at (x, y) there.
void classify_at(std::initializer_list<std::pair<PointXY, std::int16_t>> stones, PointXY at,
                 std::int16_t levels = 4) {
  clear_board_slot(kSlot);
  for (const auto& [p, colour] : stones) play_move(kSlot, p.x, p.y, colour);
  load_search_node(kSlot, 0);
  // The string number is read from the search position's cell rather than the slot's, since
  // classification works on the copied position.
  classify_string_points(0, board_state().node_cells[0][at.x][at.y].string, levels);
}

std::vector<std::int16_t> counts() {
  // Copies the counts into a vector so each test can compare all 15 at once.
  const auto& c = string_point_classes().point_class_counts;
  return {c.begin(), c.end()};
}

TEST(StringPointClasses, ALoneCentreStone) {
  classify_at({{{10, 10}, kBlack}}, {10, 10});
  EXPECT_EQ(counts(), (std::vector<std::int16_t>{4, 8, 12, 16, 4, 8, 12, 16, 0, 0, 0, 0, 0, 0, 0}));
  StringPointClasses& pc = string_point_classes();
  EXPECT_EQ(points_of(pc.neighbours(1)), (Points{{9, 10}, {11, 10}, {10, 9}, {10, 11}}));
  EXPECT_EQ(points_of(pc.neighbours(2)),
            (Points{{8, 10}, {9, 9}, {9, 11}, {12, 10}, {11, 9}, {11, 11}, {10, 8}, {10, 12}}));
}

TEST(StringPointClasses, ACornerStoneStaysOnTheBoard) {
  classify_at({{{1, 1}, kWhite}}, {1, 1});
  StringPointClasses& pc = string_point_classes();
  // From the corner the levels hold 2, 3, 4 and 5 points, and with nothing else on the board
  // liberties equal neighbours.
  EXPECT_EQ(counts(), (std::vector<std::int16_t>{2, 3, 4, 5, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(points_of(pc.neighbours(1)), (Points{{2, 1}, {1, 2}}));
  for (long k = 1; k <= 4; ++k)
    for (const PointXY p : pc.neighbours(k)) EXPECT_TRUE(p.x >= 1 && p.y >= 1) << k;
}

TEST(StringPointClasses, AnEnemyStoneIsASurroundPointAndDelaysThePointBehindIt) {
  classify_at({{{10, 10}, kBlack}, {{11, 10}, kWhite}}, {10, 10});
  StringPointClasses& pc = string_point_classes();
  // The white stone counts as a level-1 neighbour but not a liberty, hence 3, 7, 11 and 16
  // liberties. The ninth count holds the one surround. Liberties reach 16 at level 4 because (12,
  // 10) is added there.
  EXPECT_EQ(counts(), (std::vector<std::int16_t>{4, 8, 12, 16, 3, 7, 11, 16, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(points_of(pc.surrounds(1)), (Points{{11, 10}}));
  const Points level2 = points_of(pc.neighbours(2));
  const Points liberties4 = points_of(pc.liberties(4));
  // (12, 10) is a level-2 neighbour through the white stone but only a level-4 liberty, by the
  // empty path around it.
  EXPECT_NE(std::find(level2.begin(), level2.end(), PointXY{12, 10}), level2.end());
  EXPECT_NE(std::find(liberties4.begin(), liberties4.end(), PointXY{12, 10}), liberties4.end());
}

TEST(StringPointClasses, AnotherStringOfTheSameColourIsAFriendFromLevel2) {
  classify_at({{{10, 10}, kBlack}, {{11, 11}, kBlack}}, {10, 10});
  StringPointClasses& pc = string_point_classes();
  EXPECT_EQ(points_of(pc.friends(2)), (Points{{11, 11}}));
  // The diagonal friend is one of the 8 level-2 neighbours, so 7 liberties remain there.
  EXPECT_EQ(pc.liberty_count(2), 7);
  for (const PointXY p : pc.neighbours(1)) EXPECT_EQ(board_state().node_cells[0][p.x][p.y].colour, kEmpty);
}

TEST(StringPointClasses, LevelsDecideWhichCountsAreComputed) {
  // With levels n, only the first n counts of each group are filled. Values of 0 or below give all
  // zeros, and values above 4 give the same as 4.
  const std::vector<std::int16_t> all4 = {4, 8, 12, 16, 3, 7, 11, 16, 1, 0, 0, 0, 0, 0, 0};
  struct Case {
    std::int16_t levels;
    std::vector<std::int16_t> expected;
  };
  for (const Case& c : {Case{0, std::vector<std::int16_t>(15, 0)},
                        Case{-3, std::vector<std::int16_t>(15, 0)},
                        Case{1, {4, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
                        Case{2, {4, 8, 0, 0, 3, 7, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
                        Case{4, all4},
                        Case{7, all4}}) {
    SCOPED_TRACE(c.levels);
    classify_at({{{10, 10}, kBlack}, {{11, 10}, kWhite}}, {10, 10}, c.levels);
    EXPECT_EQ(counts(), c.expected);
  }
}

TEST(StringPointClasses, AFreeRecordGivesNoCountsAndKeepsTheLists) {
  classify_at({{{10, 10}, kBlack}}, {10, 10});
  const Points before = points_of(string_point_classes().neighbours(2));
  load_search_node(kSlot, 0);
  // 200 is a free record on this board, so every count is zeroed, while the lists keep the former
  // string's points.
  classify_string_points(0, 200, 4);
  EXPECT_EQ(counts(), std::vector<std::int16_t>(15, 0));
  // Reads the first 8 stored level-2 points directly, since the zero count would make
  // neighbours(2) empty.
  EXPECT_EQ(points_of(std::span<const PointXY>(string_point_classes().neighbour_points(2).begin(), 8)),
            before);
}

TEST(StringPointClasses, ASmallStringAfterALargeOneCountsOnlyItsOwnPoints) {
  classify_at({{{10, 10}, kBlack}, {{10, 11}, kBlack}, {{10, 12}, kBlack}, {{3, 3}, kWhite}}, {10, 10});
  ASSERT_EQ(string_point_classes().neighbour_count(1), 8);
  // The three-stone string is classified first, so its longer lists are still stored; the counts
  // for (3, 3) must come from its own points only. Its rings, cut by the edge, give 4, 8, 10 and
  // 10.
  classify_string_points(0, board_state().node_cells[0][3][3].string, 4);
  EXPECT_EQ(counts(), (std::vector<std::int16_t>{4, 8, 10, 10, 4, 8, 10, 10, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(StringPointClasses, ACombStringWithMoreThan200LibertiesClassifies) {
  // Columns on lines 1, 4, 7, ... 19 joined along the first row.
  test::Diagram rows = {"XXXXXXXXXXXXXXXXXXX"};
  // Every row below the first has 12 empty points, each next to a column, so the 18 rows give
  // 18·12 = 216 level-1 liberties and nothing lies farther away.
  for (int y = 2; y <= 19; ++y) rows.push_back("X..X..X..X..X..X..X");
  test::set_up_slot(kSlot, rows);
  load_search_node(kSlot, 0);
  classify_string_points(0, board_state().node_cells[0][1][1].string, 4);
  StringPointClasses& pc = string_point_classes();
  EXPECT_EQ(pc.neighbour_count(1), 216);
  EXPECT_EQ(pc.liberty_count(1), 216);
  EXPECT_EQ(pc.neighbour_count(2), 0);
}

// The classes of a search position agree with the string analysis of the same board.
TEST(StringPointClasses, AgreeWithTheStringAnalysisOfTheSameBoard) {
  std::mt19937 rng(5);
  clear_board_slot(kSlot);
  for (int move = 1; move <= 200; ++move) {
    const std::int16_t colour = test::side_to_move(board_state().slot_move_count[kSlot]);
    const PointXY p = test::random_legal_point(kSlot, colour, rng);
    play_move(kSlot, p.x, p.y, colour);
  }
  analyse_strings(kSlot);
  load_search_node(kSlot, 0);
  const SlotStringAnalysis& a = string_analysis(kSlot);
  StringPointClasses& pc = string_point_classes();
  for (std::int16_t s = 1; s <= kMaxStrings; ++s) {
    if (board_state().slot_strings[kSlot][s].stone_count <= 0) continue;
    SCOPED_TRACE(s);
    classify_string_points(0, s, 4);
    for (long k = 1; k <= 4; ++k) {
      // points_of gives vectors in order, so the classes must list points in the same order as the
      // analysis runs, not merely as the same sets.
      EXPECT_EQ(points_of(pc.neighbours(k)), points_of(a.ring_run(s, k)));
      EXPECT_EQ(points_of(pc.liberties(k)), points_of(a.liberty_run(s, k)));
      EXPECT_EQ(points_of(pc.surrounds(k)), points_of(a.enemy_run(s, k)));
      if (k >= 2) {
        EXPECT_EQ(points_of(pc.friends(k)), points_of(a.friend_run(s, k)));
      }
    }
    // Stops at the first string that differs, so the trace names one string rather than all that
    // follow.
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace orv
