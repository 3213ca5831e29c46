// The first four moves and the empty corners.

#include <gtest/gtest.h>

#include <vector>

#include "engine/opening_corners.h"
#include "engine_fixture.h"

namespace orv::test {
namespace {

using OpeningCornersTest = EngineTest;

PointXY opening_move() {
  choose_opening_corner_move(0, 1);
  EXPECT_EQ(engine_state().candidate_count, 1);
  return engine_state().candidate_points[1];
}

TEST_F(OpeningCornersTest, FirstMoveIsTheTopRightStarPoint) {
  EXPECT_EQ(opening_move(), (PointXY{16, 4}));
  EXPECT_EQ(random.position, 0u);
}

TEST_F(OpeningCornersTest, SecondMoveAnswersDiagonally) {
  struct Case {
    PointXY black;  // (0,0): a pass
    PointXY answer;
  };
  const std::vector<Case> cases = {
      {{4, 4}, {16, 16}},  {{1, 1}, {16, 16}}, {{6, 6}, {16, 16}},  {{10, 10}, {16, 4}},
      {{7, 7}, {16, 4}},   {{0, 0}, {16, 4}},  {{4, 16}, {16, 4}},  {{16, 16}, {4, 4}},
      {{16, 4}, {4, 16}},  {{7, 3}, {16, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("black " + describe(c.black));
    SetUp();
    if (c.black.x != 0) put(c.black.x, c.black.y, kBlack);
    set_move_count(1);
    EXPECT_EQ(opening_move(), c.answer);
  }
}

TEST_F(OpeningCornersTest, ThirdMoveTakesBottomRightElseTopLeft) {
  put(16, 4, kBlack);
  put(4, 16, kWhite);
  set_move_count(2);
  pin({0.0});
  EXPECT_EQ(opening_move(), (PointXY{16, 16}));

  SetUp();
  put(16, 4, kBlack);
  put(17, 15, kWhite);  // White took the bottom right corner.
  set_move_count(2);
  pin({0.0});
  EXPECT_EQ(opening_move(), (PointXY{4, 4}));

  SetUp();
  put(16, 4, kBlack);
  put(16, 16, kWhite);
  put(3, 3, kBlack);  // bottom right and top left taken: a random open corner
  set_move_count(2);
  pin({0.0, 0.0});
  EXPECT_EQ(opening_move(), (PointXY{4, 16}));
}

TEST_F(OpeningCornersTest, FourthMoveTakesARandomOpenCornerOrPasses) {
  put(16, 4, kBlack);
  put(4, 16, kWhite);
  put(16, 16, kBlack);
  set_move_count(3);
  pin({0.0, 0.0});
  EXPECT_EQ(opening_move(), (PointXY{4, 4}));
  EXPECT_EQ(engine_state().empty_corner_flags[1], -1);

  // No open corner (a position not reached from the empty board): the pass is stored.
  put(4, 4, kWhite);
  set_move_count(3);
  EXPECT_EQ(opening_move(), (PointXY{0, 0}));
  EXPECT_EQ(engine_state().empty_corner_flags[0], 0);
}

TEST_F(OpeningCornersTest, CornerAreasAndTheirFlags) {
  put(7, 3, kBlack);  // the 7th line is outside corner 1
  EXPECT_TRUE(corner_is_open(0, 1));
  put(6, 6, kWhite);
  EXPECT_FALSE(corner_is_open(0, 1));
  // The stone is captured: the corner stays closed for the game.
  put(6, 6, kEmpty);
  EXPECT_FALSE(corner_is_open(0, 1));
  EXPECT_EQ(engine_state().empty_corner_flags[1], 0);

  reset_computer_game_state();
  EXPECT_TRUE(corner_is_open(0, 1));
}

TEST_F(OpeningCornersTest, EmptyCornerSourceEndsForTheGame) {
  put(3, 3, kBlack);
  put(3, 17, kWhite);
  put(17, 17, kBlack);
  put(17, 3, kWhite);
  EXPECT_EQ(pick_empty_corner_move(0), (PointXY{0, 0}));
  EXPECT_EQ(engine_state().empty_corner_flags[0], 0);
  // Emptying a corner again does not reopen it.
  put(3, 3, kEmpty);
  EXPECT_EQ(pick_empty_corner_move(0), (PointXY{0, 0}));
}

TEST_F(OpeningCornersTest, CornerKeysRunOnceAndCloseTheSourceWhenAllCornersAreTaken) {
  put(3, 3, kBlack);
  build_corner_keys(0);
  EXPECT_EQ(engine_state().corner_keys_ready, -1);
  EXPECT_EQ(engine_state().empty_corner_flags[0], -1);
  put(3, 17, kWhite);
  put(17, 17, kBlack);
  put(17, 3, kWhite);
  build_corner_keys(0);
  EXPECT_EQ(engine_state().empty_corner_flags[0], 0);
}

}  // namespace
}  // namespace orv::test
