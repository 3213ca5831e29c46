// The problem buttons and the blink timer of a record with problems in the main window.

#include "study/problem_buttons.h"

#include <gtest/gtest.h>

#include "tests/study/study_fixture.h"

namespace orv {
namespace {

class ProblemButtonsTest : public test::StudyTest {
 protected:
  // `count` problems; problem k starts under node -k with one setup move at (k, k).
  void make_problems(int count) {
    RecordTreeState& t = record_tree_state();
    for (int k = 1; k <= count; ++k) {
      const auto root = static_cast<std::int16_t>(-k);
      node(root).FF = 0;
      node(root).BZ = 1;
      node(root).SM = "problem " + std::to_string(k);
      add(root, static_cast<std::int16_t>(k), static_cast<std::int16_t>(k));
      t.problem_roots[k] = root;
    }
    t.problem_count = static_cast<std::int16_t>(count);
  }
  std::int16_t current() const { return record_tree_state().current_problem; }
  std::int16_t colour_at(int x, int y) const {
    return board_state().board_cells[main_slot()][x][y].colour;
  }
};

// Next wraps from 5 to 1 and previous from 1 to 5. Each click sets replay_in_progress to 0 and
// sets the blink timer's interval once, to 0. Both captions show the new number on green, and a
// new game shows that problem's black setup stone and its text.
TEST_F(ProblemButtonsTest, TheButtonsWrapAtBothEndsAndStartTheProblem) {
  make_problems(5);
  struct Case {
    const char* button;
    std::int16_t from;
    std::int16_t to;
  };
  const Case cases[] = {{"next", 5, 1}, {"next", 2, 3}, {"previous", 1, 5}, {"previous", 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
    record_tree_state().current_problem = c.from;
    main_window_state().replay_in_progress = -1;
    // A fresh recording window per case means the timer and button checks see only this click.
    study_window = test::RecordingStudyWindow{};
    if (std::string(c.button) == "next")
      Command_next_tm_Click(game, study_window);
    else
      Command_pri_fenzhi_Click(game, study_window);

    EXPECT_EQ(current(), c.to);
    EXPECT_EQ(main_window_state().replay_in_progress, 0);
    EXPECT_EQ(study_window.timer_intervals, std::vector<int>{0});
    const std::string number = std::to_string(c.to);
    EXPECT_EQ(study_window.buttons[ToolButton::Command_next_tm].caption, ">>" + number);
    EXPECT_EQ(study_window.buttons[ToolButton::Command_pri_fenzhi].caption, "<<" + number);
    EXPECT_EQ(study_window.buttons[ToolButton::Command_next_tm].back, ButtonBack::green);
    EXPECT_EQ(study_window.buttons[ToolButton::Command_pri_fenzhi].back, ButtonBack::green);
    // The new game shows the problem's own start: its one setup stone and its text.
    ASSERT_EQ(move_count(), 1);
    EXPECT_EQ(colour_at(c.to, c.to), kBlack);
    EXPECT_NE(study_window.comment.find("problem " + number), std::string::npos);
    EXPECT_TRUE(messages.shown.empty());
  }
}

// Each case lacks either two problems or a record display mode. The buttons then leave the problem
// at 1, set no timer, change no button and start no game, yet replay_in_progress is still reset to
// 0.
TEST_F(ProblemButtonsTest, WithoutTwoProblemsInARecordModeTheButtonsDoNothing) {
  struct Case {
    const char* name;
    int problems;
    std::int16_t mode;
  };
  const Case cases[] = {
      {"one problem", 1, 1}, {"no record", 0, 2}, {"play mode", 3, 0}, {"openings", 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_study();
    make_problems(c.problems);
    main_window_state().display_mode = c.mode;
    main_window_state().replay_in_progress = -1;
    Command_next_tm_Click(game, study_window);
    Command_pri_fenzhi_Click(game, study_window);
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(main_window_state().replay_in_progress, 0);
    EXPECT_TRUE(study_window.timer_intervals.empty());
    EXPECT_TRUE(study_window.buttons.empty());
    EXPECT_EQ(move_count(), 0);
  }
}

// Each tick advances next_button_blink_count. An odd count shows red and an even count green, so
// from 0 the ticks read red, green, red, green.
TEST_F(ProblemButtonsTest, TheBlinkAlternatesRedAndGreenAndShowsGreenTwiceAtTheWrap) {
  make_problems(2);
  std::vector<ButtonBack> backs;
  const auto tick = [&] {
    Timer_ztm_Timer(study_window);
    backs.push_back(study_window.buttons[ToolButton::Command_next_tm].back);
  };
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_EQ(backs, (std::vector<ButtonBack>{ButtonBack::red, ButtonBack::green, ButtonBack::red,
                                            ButtonBack::green}));

  backs.clear();
  // From 998 the ticks reach 999 (red) and 1000 (green), then wrap to 0 (green) and 1 (red).
  study_state().next_button_blink_count = 998;
  for (int i = 0; i < 4; ++i) tick();
  // 999 red, 1000 green, then the count starts again at 0 (green) and 1 (red).
  EXPECT_EQ(backs, (std::vector<ButtonBack>{ButtonBack::red, ButtonBack::green, ButtonBack::green,
                                            ButtonBack::red}));
}

TEST_F(ProblemButtonsTest, TheBlinkChangesNothingOutsideARecordWithProblems) {
  // In these display modes a tick leaves the buttons alone and the count at 0. Record mode with no
  // problems loaded does the same.
  for (const std::int16_t mode : {0, 3, 4, 5}) {
    SCOPED_TRACE(mode);
    reset_study();
    make_problems(2);
    main_window_state().display_mode = mode;
    Timer_ztm_Timer(study_window);
    EXPECT_TRUE(study_window.buttons.empty());
    EXPECT_EQ(study_state().next_button_blink_count, 0);
  }
  reset_study();  // record mode, nothing loaded
  Timer_ztm_Timer(study_window);
  EXPECT_TRUE(study_window.buttons.empty());
}

}  // namespace
}  // namespace orv
