// choose_computer_move: the busy flag, the timer and the main window's flags around the
// cascade, whatever happens inside it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace orv::test
