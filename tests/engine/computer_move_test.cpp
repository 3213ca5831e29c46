// choose_computer_move: the busy flag around the cascade, whatever happens inside it, and
// whole games of the cascade. (The game's timer and flags around a computer turn are the
// game's own: tests/game.)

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

using ComputerMoveTest = EngineTest;

TEST_F(ComputerMoveTest, RefusesWhileALibraryLoadRuns) {
  LongAction load("loading the corner-joseki library");
  EXPECT_EQ(choose_computer_move(turn(kBlack), sources), std::nullopt);
  EXPECT_EQ(engine_state().engine_busy, 0);
  EXPECT_TRUE(trace.appended.empty());
}

TEST_F(ComputerMoveTest, AFailureEndsTheChoiceIdle) {
  board_state().main_slot = 200;  // no such slot: the first table access fails
  EXPECT_EQ(choose_computer_move(turn(kBlack), sources), std::nullopt);
  EXPECT_EQ(engine_state().engine_busy, 0);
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
    const std::optional<std::int32_t> move = choose_computer_move(turn(colour), sources);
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

TEST_F(ComputerMoveTest, BusyWhileTheSourcesRun) {
  std::int16_t busy_inside = 0;
  PointXY answered;
  EngineState& e = engine_state();
  e.use_centre_patterns = e.pattern_runtime_ready = -1;
  last_human_move = {16, 4};
  sources.match_patterns = [&](std::int16_t, std::int16_t, PointXY last) {
    busy_inside = engine_state().engine_busy;
    answered = last;
  };
  set_up(board_with({{{4, 4}, 'X'}, {{16, 16}, 'O'}, {{4, 16}, 'X'}, {{16, 4}, 'O'}}));
  const std::optional<std::int32_t> move = choose_computer_move(turn(kBlack), sources);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(unpack_move(*move), (PointXY{3, 10}));
  EXPECT_EQ(busy_inside, -1);
  EXPECT_EQ(answered, (PointXY{16, 4}));  // the turn's last human move reaches the source
  EXPECT_EQ(e.engine_busy, 0);
}

TEST_F(ComputerMoveTest, AThrowingSourceLeavesTheEngineIdleAndTheNextCallWorks) {
  EngineState& e = engine_state();
  e.use_corner_joseki = joseki_runtime().joseki_runtime_loaded = -1;
  bool fail = true;
  sources.recommend_corner_joseki = [&](std::int16_t, std::int16_t, PointXY) {
    if (fail) throw std::out_of_range("index 0 outside 1..20");
    engine_state().urgent_joseki_marks[9][9].score = 100;
    engine_state().urgent_joseki_found = -1;
  };
  set_up(board_with({{{4, 4}, 'X'}, {{16, 16}, 'O'}, {{4, 16}, 'X'}, {{16, 4}, 'O'}}));
  std::optional<std::int32_t> move = choose_computer_move(turn(kBlack), sources);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(unpack_move(*move), (PointXY{3, 10}));  // the later sources still decide
  EXPECT_EQ(e.engine_busy, 0);
  EXPECT_EQ(trace.appended, (Lines{"", "当前手数=5", "recommend_corner_joseki: index 0 outside 1..20", "占空边"}));

  fail = false;
  move = choose_computer_move(turn(kBlack), sources);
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
  const std::optional<std::int32_t> move = choose_computer_move(turn(kWhite), sources);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(*move, 0);
  EXPECT_EQ(trace.appended.back(), "随机出子调试阶段");
}

}  // namespace
}  // namespace orv::test
