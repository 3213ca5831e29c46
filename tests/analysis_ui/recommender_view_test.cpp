// The recommender window: the libraries it loads as it opens, the numbering of the corner
// joseki and side proposals on its board, and the computer player's game state it leaves
// as it found it.

#include <gtest/gtest.h>

#include <QRadioButton>
#include <algorithm>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/board_view.h"
#include "board/move_play.h"
#include "engine/candidate_tables.h"
#include "engine/runtime_file.h"
#include "engine/runtime_library.h"
#include "game/main_window_state.h"
#include "tests/analysis_ui/analysis_window_fixture.h"
#include "tests/engine/joseki_library_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_picture.h"

namespace orv {
namespace {

using test::PointLabel;

class RecommenderViewTest : public test::AnalysisWindowTest {
 protected:
  RecommenderViewTest() : AnalysisWindowTest("Form_AAE", false) {}
  void choose(const char* option) { w->findChild<QRadioButton*>(option)->setChecked(true); }
  void show_all() {
    messages.shown.clear();
    press("显示全部推荐点", "Frame_tjq");
    EXPECT_TRUE(messages.shown.empty()) << messages.last_text();
  }
  static void last_human_move(std::int16_t x, std::int16_t y) {
    main_window_state().last_human_x = x;
    main_window_state().last_human_y = y;
  }
};

// The corner at (1, 1) after black (4, 4) and white (6, 3), white to move: the library
// answers (3, 6), or after black (4, 4) alone the same.
std::vector<test::JosekiRecord> answer_library() {
  return {
      {.id = 1, .position = {"", "", "", "...X"}, .to_move = kWhite, .move = {4, 4}, .children = {{{3, 6}, 3}}},
      {.id = 2, .position = {"", "", ".....O", "...X"}, .to_move = kWhite, .move = {4, 4}, .children = {{{3, 6}, 3}}},
      test::joseki_leaf(3),
  };
}

TEST_F(RecommenderViewTest, WithoutLibrariesTheLoadsFailAndTheSidesAreStillNumbered) {
  open_window();
  std::vector<std::string> shown;
  for (const test::ShownMessage& m : load_messages) shown.push_back(m.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"角定式运行库加载失败！", "database does not exist"}));
  EXPECT_TRUE(w->findChild<QRadioButton*>("Option_tjq_jds")->isChecked());

  // Under 角定式 nothing is proposed; no move, so no last-move mark either.
  show_all();
  EXPECT_TRUE(labels().empty());
  EXPECT_TRUE(test::shows_empty_board(*w));

  // Under 边定式 each side of the empty board is one stretch of 14, proposed in the middle
  // of its third line; the next click finds the same, whatever the flags were.
  choose("Option_tjq_bds");
  const std::vector<PointLabel> sides = {
      {3, 10, "1", test::red}, {10, 3, "2", test::red}, {10, 17, "3", test::red}, {17, 10, "4", test::red}};
  show_all();
  EXPECT_EQ(labels(), sides);
  engine_state().open_side_flags.fill(0);
  show_all();
  EXPECT_EQ(labels(), sides);

  // Urgent side proposals left over from the main game never show.
  engine_state().urgent_side_pattern_results[5][5].specificity = 3;
  show_all();
  EXPECT_EQ(labels(), sides);
}

TEST_F(RecommenderViewTest, TheCornerJosekiLibraryLoadsOnOpeningAndItsProposalsAreNumbered) {
  write_runtime_file(kJosekiRuntime, test::sample_joseki_library());
  open_window();
  ASSERT_EQ(joseki_runtime().joseki_runtime_loaded, -1);
  trace.appended.clear();
  trace.text.clear();
  show_all();

  // Every proposal numbered in column order, red without a last human move.
  std::vector<PointLabel> expected;
  const EngineState& e = engine_state();
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y)
      if (e.joseki_marks[x][y].score > 0)
        expected.push_back({x, y, std::to_string(expected.size() + 1), test::red});
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(labels(), expected);
  EXPECT_NE(trace.text.find("角定式推荐数="), std::string::npos) << trace.text;
}

TEST_F(RecommenderViewTest, AnAnswerToTheMainWindowsLastHumanMoveIsBlue) {
  open_window();
  test::install_joseki_library(answer_library());
  // Black (4, 4), white (6, 3), then a pass: white to move, the pass leaves no mark.
  test::set_up_slot(w->window_slot(), {"", "", ".....O", "...X"});
  play_move(w->window_slot(), 0, 0, kBlack);
  struct Case {
    PointXY last;
    Rgb colour;
  };
  for (const Case& c : {Case{{0, 0}, test::red}, Case{{4, 4}, test::blue}, Case{{10, 10}, test::red}}) {
    SCOPED_TRACE(std::to_string(c.last.x) + "," + std::to_string(c.last.y));
    last_human_move(c.last.x, c.last.y);
    show_all();
    EXPECT_EQ(labels(), (std::vector<PointLabel>{{3, 6, "1", c.colour}}));
  }
  EXPECT_FALSE(test::last_move_marked(*w, 4, 4, test::kBoardWindowCell));
}

TEST_F(RecommenderViewTest, TheLastMoveIsMarkedWithItsStoneAndARedDisc) {
  open_window();
  test::set_up_slot(w->window_slot(), {"", "", "", "...X", "", "", "", "", "", "..........O"});
  show_all();
  // The white stone drawn again under the red disc, without the click of a move.
  EXPECT_TRUE(test::last_move_marked(*w, 11, 10, test::kBoardWindowCell));
  const std::vector<DrawOp>& ops = w->operations();
  ASSERT_GE(ops.size(), 2u);
  const DrawOp& stone = ops[ops.size() - 2];
  EXPECT_EQ(stone.kind, DrawOp::Kind::circle);
  EXPECT_EQ(stone.radius, 135);
  EXPECT_EQ(stone.fill, board_view_state().white_stone_colour);
  EXPECT_EQ(stone.x1, 11 * test::kBoardWindowCell);
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(sound.beeps, 0);
}

TEST_F(RecommenderViewTest, AClickLeavesTheMainGamesComputerStateAsItWas) {
  open_window();
  test::install_joseki_library(answer_library());
  test::set_up_slot(w->window_slot(), {"", "", "", "...X"});
  play_move(w->window_slot(), 0, 0, kWhite);
  play_move(w->window_slot(), 0, 0, kBlack);  // white to move after (4, 4)

  // A game under way: a corner and a side closed, a transform given up, some counts.
  EngineState& e = engine_state();
  e.empty_corner_flags[2] = 0;
  e.open_side_flags[3] = 0;
  e.corner_keys_ready = -1;
  e.joseki_transform_misses[5] = 4;
  e.joseki_hits_total[1] = 7;
  const ComputerGameState before = save_computer_game_state();

  for (const char* option : {"Option_tjq_jds", "Option_tjq_bds"}) {
    SCOPED_TRACE(option);
    choose(option);
    show_all();
    EXPECT_FALSE(labels().empty());
    const ComputerGameState after = save_computer_game_state();
    for (long k = 0; k <= 4; ++k) {
      EXPECT_EQ(after.empty_corner_flags[k], before.empty_corner_flags[k]) << k;
      EXPECT_EQ(after.open_side_flags[k], before.open_side_flags[k]) << k;
    }
    EXPECT_EQ(after.corner_keys_ready, before.corner_keys_ready);
    for (long t = 1; t <= 8; ++t) {
      EXPECT_EQ(after.joseki_hits_total[t], before.joseki_hits_total[t]) << t;
      EXPECT_EQ(after.joseki_hits_same_colour[t], before.joseki_hits_same_colour[t]) << t;
      EXPECT_EQ(after.joseki_hits_swapped_colour[t], before.joseki_hits_swapped_colour[t]) << t;
      EXPECT_EQ(after.joseki_transform_misses[t], before.joseki_transform_misses[t]) << t;
    }
  }
  // The view's own illegal-point map describes its board for the side it showed.
  EXPECT_EQ(e.illegal_points[w->window_slot()][4][4], 1);
  EXPECT_EQ(e.illegal_points[w->window_slot()][3][6], 0);
}

}  // namespace
}  // namespace orv
