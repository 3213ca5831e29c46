// choose_computer_move: the busy flag, the timer and the main window's flags around the
// cascade, whatever happens inside it.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/move_play.h"
#include "common/handler_guard.h"
#include "engine_fixture.h"

namespace orv::test {
namespace {

class ComputerMoveTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_computer_timer_control([this](int ms) { intervals.push_back(ms); });
    main_window_state().computer_may_move = -1;
    main_window_state().auto_saved_this_turn = -1;
  }
  std::vector<int> intervals;
};

TEST_F(ComputerMoveTest, RefusesWhileALibraryLoadRuns) {
  LongAction load("loading the corner-joseki library");
  EXPECT_EQ(choose_computer_move(kBlack), std::nullopt);
  EXPECT_TRUE(intervals.empty());
  EXPECT_EQ(main_window_state().computer_may_move, -1);
  EXPECT_EQ(main_window_state().auto_saved_this_turn, -1);
  EXPECT_EQ(engine_state().engine_busy, 0);
  EXPECT_TRUE(trace.appended.empty());
}

TEST_F(ComputerMoveTest, AFailureEndsTheChoiceIdleWithTheTimerRunning) {
  board_state().main_slot = 200;  // no such slot: the first table access fails
  EXPECT_EQ(choose_computer_move(kBlack), std::nullopt);
  EXPECT_EQ(engine_state().engine_busy, 0);
  EXPECT_EQ(intervals, (std::vector<int>{0, 500}));
  EXPECT_EQ(main_window_state().computer_may_move, 0);
  EXPECT_EQ(main_window_state().auto_saved_this_turn, 0);
  ASSERT_FALSE(trace.appended.empty());
  EXPECT_EQ(trace.appended.back().rfind("choose_computer_move: ", 0), 0u) << trace.appended.back();
}

using Lines = std::vector<std::string>;

TEST_F(ComputerMoveTest, AGameFromTheEmptyBoardWithEveryLibraryOff) {
  // The computer plays both colours; r = 0 always takes the first candidate.
  pin({0.0});
  const std::vector<PointXY> expected = {
      {16, 4}, {4, 16}, {16, 16}, {4, 4},      // opening corners
      {3, 10}, {10, 3}, {10, 17}, {17, 10},    // the middle of each empty side
      {1, 1},  {1, 2},                         // the first legal point
  };
  const std::vector<std::string> labels = {"", "", "", "", "占空边", "占空边", "占空边", "占空边",
                                           "随机出子调试阶段", "随机出子调试阶段"};
  Lines expected_trace;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::int16_t colour = i % 2 == 0 ? kBlack : kWhite;
    main_window_state().computer_may_move = -1;
    const std::optional<std::int32_t> move = choose_computer_move(colour);
    ASSERT_TRUE(move.has_value()) << trace.text;
    const PointXY p = unpack_move(*move);
    EXPECT_EQ(p, expected[i]) << "move " << i + 1;
    play_move_full(0, p.x, p.y, colour);
    expected_trace.push_back("");
    expected_trace.push_back("当前手数=" + std::to_string(i + 1));
    if (!labels[i].empty()) expected_trace.push_back(labels[i]);
  }
  EXPECT_EQ(trace.appended, expected_trace);
  EXPECT_EQ(engine_state().empty_corner_flags[0], 0);
  EXPECT_EQ(engine_state().open_side_flags[0], 0);
}

TEST_F(ComputerMoveTest, FlagsAndTimerAroundTheChoice) {
  std::int16_t busy_inside = 0;
  std::vector<int> intervals_inside;
  EngineState& e = engine_state();
  e.use_centre_patterns = e.pattern_runtime_ready = -1;
  move_sources().match_patterns = [&](std::int16_t, std::int16_t) {
    busy_inside = engine_state().engine_busy;
    intervals_inside = intervals;
  };
  set_up(board_with({{{4, 4}, 'X'}, {{16, 16}, 'O'}, {{4, 16}, 'X'}, {{16, 4}, 'O'}}));
  const std::optional<std::int32_t> move = choose_computer_move(kBlack);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(unpack_move(*move), (PointXY{3, 10}));
  EXPECT_EQ(busy_inside, -1);
  EXPECT_EQ(intervals_inside, (std::vector<int>{0}));
  EXPECT_EQ(intervals, (std::vector<int>{0, 500}));
  EXPECT_EQ(e.engine_busy, 0);
  EXPECT_EQ(main_window_state().computer_may_move, 0);
  EXPECT_EQ(main_window_state().auto_saved_this_turn, 0);
}

TEST_F(ComputerMoveTest, AThrowingSourceLeavesTheEngineIdleAndTheNextCallWorks) {
  EngineState& e = engine_state();
  e.use_corner_joseki = joseki_runtime().joseki_runtime_loaded = -1;
  bool fail = true;
  move_sources().recommend_corner_joseki = [&](std::int16_t, std::int16_t) {
    if (fail) throw std::out_of_range("index 0 outside 1..20");
    engine_state().urgent_joseki_marks[9][9].score = 100;
    engine_state().urgent_joseki_found = -1;
  };
  set_up(board_with({{{4, 4}, 'X'}, {{16, 16}, 'O'}, {{4, 16}, 'X'}, {{16, 4}, 'O'}}));
  std::optional<std::int32_t> move = choose_computer_move(kBlack);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(unpack_move(*move), (PointXY{3, 10}));  // the later sources still decide
  EXPECT_EQ(e.engine_busy, 0);
  EXPECT_EQ(intervals, (std::vector<int>{0, 500}));
  EXPECT_EQ(trace.appended, (Lines{"", "当前手数=5", "recommend_corner_joseki: index 0 outside 1..20", "占空边"}));

  fail = false;
  move = choose_computer_move(kBlack);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(unpack_move(*move), (PointXY{9, 9}));
  EXPECT_EQ(trace.appended.back(), "走紧急角定式");
  EXPECT_EQ(e.engine_busy, 0);
}

TEST_F(ComputerMoveTest, NoLegalPointIsAPass) {
  // Black everywhere but the points with even x and y: each is a one-point eye where a
  // white stone would be suicide.
  Diagram rows;
  for (int y = 1; y <= 19; ++y) {
    std::string row;
    for (int x = 1; x <= 19; ++x) row += (x % 2 == 0 && y % 2 == 0) ? '.' : 'X';
    rows.push_back(row);
  }
  set_up(rows);
  const std::optional<std::int32_t> move = choose_computer_move(kWhite);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(*move, 0);
  EXPECT_EQ(trace.appended.back(), "随机出子调试阶段");
}

}  // namespace
}  // namespace orv::test
