// The main game around the computer's turn and the human's clicks: the game owns the
// computer's timer and the flags the computer player and the board core no longer touch.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "board/board_view.h"
#include "board/move_play.h"
#include "common/handler_guard.h"
#include "engine/candidate_tables.h"
#include "game/main_game.h"
#include "game/main_window_state.h"
#include "tests/support/board_diagram.h"
#include "tests/support/service_doubles.h"
#include "tests/support/slot_consistency.h"

namespace orv::test {
namespace {

constexpr std::int32_t kCell = 300;

// The main window as the game sees it: a surface to draw on and timers that only record.
class FakeWindow final : public GameWindowPort {
 public:
  DrawingSurface& main_surface() override { return surface; }
  void set_Timer_duizhan_interval(int ms) override { computer_timer.push_back(ms); }
  void set_Timer_shijian_interval(int ms) override { clock_timer.push_back(ms); }
  void open_board_popup() override { ++popups; }

  DrawingSurface surface;
  std::vector<int> computer_timer;
  std::vector<int> clock_timer;
  int popups = 0;
};

class ComputerTurnTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    board_view_state().board_cell_twips = kCell;
    board_view_state().board_size_twips = 19 * kCell;
    game.use_library_preparation([] {});
    EngineState& e = engine_state();
    e.use_half_game_library = e.use_corner_joseki = e.use_side_patterns = e.use_centre_patterns = 0;
  }

  // A game against the computer, which plays White, with Black's four corner stones and
  // White's answers played: the computer's turn is due.
  void computer_to_move() {
    set_up_slot(0, board_with({{{4, 4}, 'X'}, {{16, 16}, 'O'}, {{4, 16}, 'X'}, {{16, 4}, 'O'}, {{10, 10}, 'X'}}));
    MainWindowState& mw = main_window_state();
    mw.computer_opponent_on = 1;
    mw.game_stopped = 0;
    mw.computer_may_move = -1;
    mw.auto_saved_this_turn = -1;
    board_state().slot_computer_colour[0] = kWhite;
  }

  void click(std::int16_t x, std::int16_t y) { game.Form_MouseDown(1, x * kCell, y * kCell); }

  static Diagram board_with(const std::vector<std::pair<PointXY, char>>& marks) {
    Diagram rows(19, std::string(19, '.'));
    for (const auto& [p, mark] : marks) rows[static_cast<std::size_t>(p.y - 1)][static_cast<std::size_t>(p.x - 1)] = mark;
    return rows;
  }

  FakeWindow window;
  MainGame game{window};
};

TEST_F(ComputerTurnTest, TheTimerStandsStillWhileTheComputerChoosesAndItsFlagsAreCleared) {
  computer_to_move();
  std::vector<int> timer_inside;
  std::int16_t may_move_inside = 1;
  std::int16_t busy_inside = 0;
  MoveSources sources = program_move_sources();
  sources.match_patterns = [&](std::int16_t, std::int16_t, PointXY last) {
    timer_inside = window.computer_timer;
    may_move_inside = main_window_state().computer_may_move;
    busy_inside = engine_state().engine_busy;
    EXPECT_EQ(last, (PointXY{0, 0}));
  };
  game.use_move_sources(sources);
  EngineState& e = engine_state();
  e.use_centre_patterns = e.pattern_runtime_ready = -1;

  game.Timer_duizhan_Timer();

  EXPECT_EQ(board_state().slot_move_count[0], 6);
  EXPECT_TRUE(slot_consistent(0));
  EXPECT_EQ(timer_inside, (std::vector<int>{0}));
  EXPECT_EQ(may_move_inside, 0);
  EXPECT_EQ(busy_inside, -1);
  EXPECT_EQ(window.computer_timer, (std::vector<int>{0, 500}));
  EXPECT_EQ(e.engine_busy, 0);
  EXPECT_EQ(main_window_state().computer_may_move, 0);
  // The human's turn follows at once: the game was written.
  EXPECT_EQ(main_window_state().auto_saved_this_turn, -1);
}

TEST_F(ComputerTurnTest, TheHumansLastMoveIsWhatTheSourcesAnswer) {
  computer_to_move();
  main_window_state().last_human_x = 10;
  main_window_state().last_human_y = 10;
  PointXY answered;
  MoveSources sources = program_move_sources();
  sources.match_patterns = [&](std::int16_t, std::int16_t, PointXY last) { answered = last; };
  game.use_move_sources(sources);
  EngineState& e = engine_state();
  e.use_centre_patterns = e.pattern_runtime_ready = -1;
  game.Timer_duizhan_Timer();
  EXPECT_EQ(answered, (PointXY{10, 10}));
}

TEST_F(ComputerTurnTest, WhileALibraryLoadsTheComputerWaitsAndNothingChanges) {
  computer_to_move();
  {
    LongAction load("loading the corner-joseki library");
    game.Timer_duizhan_Timer();
  }
  EXPECT_EQ(board_state().slot_move_count[0], 5);
  EXPECT_TRUE(window.computer_timer.empty());
  EXPECT_EQ(main_window_state().computer_may_move, -1);
  EXPECT_EQ(main_window_state().auto_saved_this_turn, -1);
  EXPECT_EQ(engine_state().engine_busy, 0);
}

TEST_F(ComputerTurnTest, AFailedChoiceLeavesTheComputerIdleWithItsTimerRunning) {
  computer_to_move();
  // The trace pane refuses the choice's first line: the choice fails where it starts.
  struct RefusingOnce final : TracePane {
    bool refused = false;
    std::string text;
    void append_line(const std::string& line) override {
      if (!std::exchange(refused, true)) throw std::runtime_error("trace pane refused");
      text += line + "\n";
    }
    void set_text(const std::string& t) override { text = t; }
  } pane;
  services().trace = &pane;
  game.Timer_duizhan_Timer();
  services().trace = &trace;
  trace.text = pane.text;
  EXPECT_EQ(board_state().slot_move_count[0], 5);
  EXPECT_NE(trace.text.find("choose_computer_move: "), std::string::npos) << trace.text;
  EXPECT_EQ(window.computer_timer, (std::vector<int>{0, 500}));
  EXPECT_EQ(engine_state().engine_busy, 0);
  EXPECT_EQ(main_window_state().computer_may_move, 0);
  EXPECT_EQ(main_window_state().auto_saved_this_turn, 0);
}

// The board core no longer touches the game's flags: the game clears computer_may_move
// after each of its legality tests and plays, as the board core used to; a human move in
// play mode then hands the computer the turn.
TEST_F(ComputerTurnTest, EveryLegalityTestAndPlayOfTheGameLeavesTheComputerWaiting) {
  MainWindowState& mw = main_window_state();
  mw.game_stopped = 0;
  set_up_slot(0, {".X", "X."});
  if (colour_to_move(0) != kWhite) play_move_full(0, 0, 0, kBlack);
  const std::int16_t start = board_state().slot_move_count[0];
  struct Case {
    const char* what;
    PointXY click;
    std::int16_t moves_played;
    std::int16_t may_move_after;
  };
  const Case cases[] = {
      {"an occupied point is refused", {2, 1}, 0, 0},
      {"a suicide is refused", {1, 1}, 0, 0},
      {"a legal move hands the computer the turn", {10, 10}, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mw.computer_may_move = -1;
    click(c.click.x, c.click.y);
    EXPECT_EQ(board_state().slot_move_count[0], start + c.moves_played);
    EXPECT_EQ(mw.computer_may_move, c.may_move_after);
    EXPECT_TRUE(slot_consistent(0));
  }
  // Going back replays the moves to keep: the computer waits afterwards.
  mw.computer_may_move = -1;
  game.Command_goback_3_Click();
  EXPECT_EQ(board_state().slot_move_count[0], start - 2);
  EXPECT_EQ(mw.computer_may_move, 0);
  EXPECT_TRUE(slot_consistent(0));
}

TEST_F(ComputerTurnTest, TheRulesAreTheGamesOwn) {
  main_window_state().game_stopped = 0;
  // White at (1,1) would leave its three stones without a liberty: a block suicide,
  // refused under Chinese rules and played with a warning under Ing rules.
  set_up_slot(0, {".OX", "OX.", "X.."});
  if (colour_to_move(0) != kWhite) play_move_full(0, 0, 0, kBlack);
  const std::int16_t before = board_state().slot_move_count[0];
  game.choose_rule_set(0);
  click(1, 1);
  EXPECT_EQ(board_state().slot_move_count[0], before);
  game.choose_rule_set(2);
  click(1, 1);
  EXPECT_EQ(board_state().slot_move_count[0], before + 1);
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(slot_consistent(0));
}

}  // namespace
}  // namespace orv::test
