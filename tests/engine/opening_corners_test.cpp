// The first four moves and the empty corners.

#include <gtest/gtest.h>

#include <vector>

#include "board/move_play.h"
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
    if (c.black.x != 0)
      set_up(board_with({{c.black, 'X'}}));
    else
      play_move(0, 0, 0, kBlack);
    ASSERT_EQ(board_state().slot_move_count[0], 1);
    EXPECT_EQ(opening_move(), c.answer);
  }
}

TEST_F(OpeningCornersTest, ThirdMoveTakesBottomRightElseTopLeft) {
  set_up(board_with({{{16, 4}, 'X'}, {{4, 16}, 'O'}}));
  pin({0.0});
  EXPECT_EQ(opening_move(), (PointXY{16, 16}));

  set_up(board_with({{{16, 4}, 'X'}, {{17, 15}, 'O'}}));  // White took the bottom right
  pin({0.0});
  EXPECT_EQ(opening_move(), (PointXY{4, 4}));

}

TEST_F(OpeningCornersTest, FourthMoveTakesARandomOpenCornerOrPasses) {
  set_up(board_with({{{16, 4}, 'X'}, {{4, 16}, 'O'}, {{16, 16}, 'X'}}));
  pin({0.0, 0.0});
  EXPECT_EQ(opening_move(), (PointXY{4, 4}));
  EXPECT_EQ(engine_state().empty_corner_flags[1], -1);

  // No open corner (corner 1 was closed by a stone since captured, which a game from the
  // empty board cannot give): the pass is stored.
  engine_state().empty_corner_flags[1] = 0;
  EXPECT_EQ(opening_move(), (PointXY{0, 0}));
  EXPECT_EQ(engine_state().empty_corner_flags[0], 0);
}

TEST_F(OpeningCornersTest, CornerAreasAndTheirFlags) {
  set_up({
      "......",
      "......",
      "......X",  // the 7th line is outside corner 1
  });
  EXPECT_TRUE(corner_is_open(0, 1));
  set_up({
      "......",
      "......",
      "......X",
      "......",
      "......",
      ".....O",
  });
  EXPECT_FALSE(corner_is_open(0, 1));
  // The stone is captured: the corner stays closed for the game.
  as_if_captured(6, 6);
  EXPECT_FALSE(corner_is_open(0, 1));
  EXPECT_EQ(engine_state().empty_corner_flags[1], 0);

  reset_computer_game_state();
  EXPECT_TRUE(corner_is_open(0, 1));
}

TEST_F(OpeningCornersTest, EmptyCornerSourceEndsForTheGame) {
  set_up(board_with({{{3, 3}, 'X'}, {{3, 17}, 'O'}, {{17, 17}, 'X'}, {{17, 3}, 'O'}}));
  EXPECT_EQ(pick_empty_corner_move(0), (PointXY{0, 0}));
  EXPECT_EQ(engine_state().empty_corner_flags[0], 0);
  // Emptying a corner again does not reopen it.
  as_if_captured(3, 3);
  EXPECT_EQ(pick_empty_corner_move(0), (PointXY{0, 0}));
}

TEST_F(OpeningCornersTest, CornerKeysRunOnceAndCloseTheSourceWhenAllCornersAreTaken) {
  set_up(board_with({{{3, 3}, 'X'}}));
  build_corner_keys(0);
  EXPECT_EQ(engine_state().corner_keys_ready, -1);
  EXPECT_EQ(engine_state().empty_corner_flags[0], -1);
  set_up(board_with({{{3, 3}, 'X'}, {{3, 17}, 'O'}, {{17, 17}, 'X'}, {{17, 3}, 'O'}}));
  build_corner_keys(0);
  EXPECT_EQ(engine_state().empty_corner_flags[0], 0);
}

}  // namespace
}  // namespace orv::test
