// The cascade of move sources: order, switches, urgent flags, labels in the trace pane,
// and a failing source.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "board/move_play.h"
#include "engine_fixture.h"

namespace orv::test {
namespace {

using Lines = std::vector<std::string>;

// Four stones, one in each corner region and each off the side strips, so move 5 is due; tests
// below rely on every corner being taken and, unless close_sides runs, on all four sides being
// open.
class MoveCascadeTest : public EngineTest {
 protected:
  // Every corner taken by a stone off the side strips; move 5 is due.
  void SetUp() override {
    EngineTest::SetUp();
    set_up({
        "",
        "",
        "",
        "",
        "",
        ".....X.......O",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        ".....O.......X",
    });
  }

  // Closes the four sides, so that only the libraries and the random fallback remain.
  static void close_sides() { engine_state().open_side_flags.fill(0); }

  // Lists the candidate points in the order the cascade collected them, read through indices
  // 1..count().
  static std::vector<PointXY> candidates() {
    std::vector<PointXY> list;
    for (long i = 1; i <= count(); ++i) list.push_back(candidate(i));
    return list;
  }
};

// On an empty board the opening source alone decides: one candidate at (16, 4), and the trace
// holds just the blank separator and the move-number line, with no step label.
TEST_F(MoveCascadeTest, OpeningMovesWriteOnlyTheMoveNumber) {
  set_up({});
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_EQ(candidates(), (std::vector<PointXY>{{16, 4}}));
  EXPECT_EQ(trace.appended, (Lines{"", "当前手数=1"}));
  EXPECT_EQ(trace.text, "\n当前手数=1\n");
}

// Only the lower-left corner region is left without a stone, so the empty-corner step proposes (4,
// 4) and decides before the corner-joseki hook would run, even with that library switched on and
// loaded.
TEST_F(MoveCascadeTest, EmptyCornerComesBeforeEveryLibrary) {
  set_up(board_with({{{10, 10}, 'X'}, {{14, 6}, 'O'}, {{14, 14}, 'X'}, {{6, 14}, 'O'}}));
  EngineState& e = engine_state();
  e.use_corner_joseki = -1;
  joseki_runtime().joseki_runtime_loaded = -1;
  bool asked = false;
  sources.recommend_corner_joseki = [&](std::int16_t, std::int16_t, PointXY) { asked = true; };
  pin({0.0, 0.0});
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_FALSE(asked);
  EXPECT_EQ(candidates(), (std::vector<PointXY>{{4, 4}}));
  EXPECT_EQ(trace.appended, (Lines{"", "当前手数=5", "走空角"}));
}

// With every corner taken, the empty-corner step clears its flag for the board and marks the
// corner keys built. Sides are closed, so the cascade falls through to the random fallback label.
TEST_F(MoveCascadeTest, NoCornerLeftSwitchesTheCornerSourceOffAndBuildsTheKeysOnce) {
  close_sides();
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_EQ(engine_state().empty_corner_flags[0], 0);
  EXPECT_EQ(engine_state().corner_keys_ready, -1);
  EXPECT_EQ(trace.appended, (Lines{"", "当前手数=5", "随机出子调试阶段"}));
}

// Each pass plays one of the four side points for alternating colours, so the side candidates
// shrink 4, 3, 2, 1. After the last one the side flag for the board is 0 and the fallback label
// follows.
TEST_F(MoveCascadeTest, EmptySidesThenTheRandomFallback) {
  // r = 0 always draws the first candidate: the side marks come in collection order.
  pin({0.0});
  Lines expected_trace;
  const std::vector<PointXY> expected = {{3, 10}, {10, 3}, {10, 17}, {17, 10}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    run_move_sources(0, turn(i % 2 == 0 ? kBlack : kWhite), sources);
    EXPECT_EQ(candidates().size(), 4 - i);
    const PointXY move = unpack_move(pick_candidate());
    EXPECT_EQ(move, expected[i]);
    play_move(0, move.x, move.y, i % 2 == 0 ? kBlack : kWhite);
    expected_trace.insert(expected_trace.end(), {"", "当前手数=" + std::to_string(5 + i), "占空边"});
  }
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_EQ(engine_state().open_side_flags[0], 0);
  expected_trace.insert(expected_trace.end(), {"", "当前手数=9", "随机出子调试阶段"});
  EXPECT_EQ(trace.appended, expected_trace);
  // The first legal point (1,1) is drawn for r = 0.
  EXPECT_EQ(candidates(), (std::vector<PointXY>{{1, 1}}));
}

// Marking every point illegal leaves the fallback nothing to draw, so pick_candidate returns 0, a
// pass, still under the fallback label.
TEST_F(MoveCascadeTest, NoLegalPointGivesAPassWithTheFallbackLabel) {
  close_sides();
  for (auto& column : engine_state().illegal_points[0]) column.fill(1);
  run_move_sources(0, turn(kWhite), sources);
  EXPECT_EQ(pick_candidate(), 0);
  EXPECT_EQ(trace.appended.back(), "随机出子调试阶段");
}

// The forbidden side points are dropped and the other two keep their collection order.
TEST_F(MoveCascadeTest, IllegalSidePointsAreSkipped) {
  forbid(3, 10);
  forbid(10, 3);
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_EQ(candidates(), (std::vector<PointXY>{{10, 17}, {17, 10}}));
}

// Library sources driven through their hooks.
class LibraryCascadeTest : public MoveCascadeTest {
 protected:
  // Turns on every library switch and marks both runtimes and both pattern runtimes ready, so each
  // step runs; the fakes only record their call and trace a line.
  void SetUp() override {
    MoveCascadeTest::SetUp();
    EngineState& e = engine_state();
    e.use_half_game_library = e.use_corner_joseki = e.use_side_patterns = e.use_centre_patterns = -1;
    half_game_runtime().half_game_runtime_loaded = joseki_runtime().joseki_runtime_loaded = -1;
    e.side_pattern_runtime_ready = e.pattern_runtime_ready = -1;
    MoveSources& s = sources;
    s.find_half_game_moves = [this](std::int16_t, std::int16_t, PointXY) { ran("half"); };
    s.recommend_corner_joseki = [this](std::int16_t, std::int16_t, PointXY) { ran("joseki"); };
    s.match_side_patterns = [this](std::int16_t, std::int16_t, PointXY) { ran("side"); };
    s.match_patterns = [this](std::int16_t, std::int16_t, PointXY) { ran("centre"); };
  }
  // Each fake matcher appends a count line of its own, as the real ones do.
  void ran(const std::string& name) {
    // The calls list gives the order the cascade ran the hooks in, independent of the trace.
    calls.push_back(name);
    trace_append(name + " count");
  }
  std::vector<std::string> calls;
};

// The urgent-joseki mark is ignored because its flag stays 0. The side source's flag of -1 makes
// its urgent result at (9, 2) decide. The cascade stops there: the centre hook never runs, and the
// ordinary joseki mark at (16, 3) is never reached.
TEST_F(LibraryCascadeTest, UrgentAnswersComeInOrderAfterTheHalfGameReplies) {
  EngineState& e = engine_state();
  // Every urgent table and every ordinary table has an answer; the half-game has none.
  e.urgent_joseki_found = e.urgent_side_pattern_found = e.urgent_pattern_found = 0;
  sources.recommend_corner_joseki = [&](std::int16_t, std::int16_t, PointXY) {
    ran("joseki");
    e.joseki_marks[16][3].score = 100;
    e.urgent_joseki_marks[17][3].score = 100;
    e.urgent_joseki_found = 0;  // found nothing urgent this time
  };
  sources.match_side_patterns = [&](std::int16_t, std::int16_t, PointXY) {
    ran("side");
    e.urgent_side_pattern_results[9][2].specificity = 5;
    e.urgent_side_pattern_found = -1;
  };
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_EQ(calls, (std::vector<std::string>{"half", "joseki", "side"}));
  EXPECT_EQ(candidates(), (std::vector<PointXY>{{9, 2}}));
  EXPECT_EQ(trace.appended, (Lines{"", "当前手数=5", "half count", "joseki count", "side count", "走紧急边模式"}));
}

// Cases follow the cascade order, each filling only its own table at (10, 10). Each is expected to
// end the trace with its own label and give (10, 10) as the one candidate.
TEST_F(LibraryCascadeTest, EachStepDecidesWithItsOwnLabel) {
  struct Case {
    const char* label;
    void (*fill)(EngineState&);
  };
  const std::vector<Case> cases = {
      {"半局模仿器出子", [](EngineState& e) { e.half_game_reply_marks[10][10].score = 3; }},
      {"走紧急角定式",
       [](EngineState& e) {
         e.urgent_joseki_marks[10][10].score = 3;
         e.urgent_joseki_found = -1;
       }},
      {"走紧急边模式",
       [](EngineState& e) {
         e.urgent_side_pattern_results[10][10].specificity = 3;
         e.urgent_side_pattern_found = -1;
       }},
      {"走紧急模式",
       [](EngineState& e) {
         e.urgent_pattern_results[10][10].jj = 3;
         e.urgent_pattern_found = -1;
       }},
      {"半局模仿器出子", [](EngineState& e) { e.half_game_marks[10][10].score = 3; }},
      {"走角定式", [](EngineState& e) { e.joseki_marks[10][10].score = 3; }},
      {"占空边", [](EngineState&) {}},
      {"走边定式", [](EngineState& e) { e.side_pattern_results[10][10].specificity = 3; }},
      {"走普通模式", [](EngineState& e) { e.pattern_results[10][10].jj = 3; }},
  };
  // SetUp runs again for each case, so tables, switches and hooks start fresh. Sides stay open
  // only for the empty-side case, which fills no table and so is not checked for (10, 10).
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    SetUp();
    if (std::string(cases[i].label) != "占空边") close_sides();
    auto fill = cases[i].fill;
    // The first matcher to run fills the case's table (the tables are reset at the start).
    sources.find_half_game_moves = [this, fill](std::int16_t, std::int16_t, PointXY) {
      ran("half");
      fill(engine_state());
    };
    run_move_sources(0, turn(kBlack), sources);
    EXPECT_EQ(trace.appended.back(), cases[i].label);
    if (std::string(cases[i].label) != "占空边") {
      EXPECT_EQ(candidates(), (std::vector<PointXY>{{10, 10}}));
    }
  }
}

// Only -1 switches a source on: 1 and 0 both leave it off. A side-pattern runtime that is not
// ready (0) also keeps that source off, even though its use switch is -1. No hook runs.
TEST_F(LibraryCascadeTest, SwitchesCountAsOnOnlyAtMinusOne) {
  EngineState& e = engine_state();
  e.use_half_game_library = 1;
  e.use_corner_joseki = 0;
  e.side_pattern_runtime_ready = 0;
  e.use_centre_patterns = 0;
  close_sides();
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(trace.appended.back(), "随机出子调试阶段");
}

// A null hook does not stop the cascade. It adds a line naming the source, and the steps after it
// still run.
TEST_F(LibraryCascadeTest, ASourceLeftWithoutAMatcherIsReportedNotSkippedSilently) {
  sources.match_patterns = nullptr;
  close_sides();
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_EQ(calls, (std::vector<std::string>{"half", "joseki", "side"}));
  EXPECT_EQ(trace.appended, (Lines{"", "当前手数=5", "half count", "joseki count", "side count",
                                   "match_patterns: no matcher is connected to this source",
                                   "随机出子调试阶段"}));
}

// Values left from an earlier move are reset to -1 before any source runs, so stale marks cannot
// win.
TEST_F(LibraryCascadeTest, TablesAreResetForEveryMove) {
  EngineState& e = engine_state();
  e.joseki_marks[10][10].score = 50;  // left over from an earlier call
  e.pattern_results[8][8].jj = 4;
  e.move_votes[9][9].votes = 2;
  close_sides();
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_EQ(trace.appended.back(), "随机出子调试阶段");
  EXPECT_EQ(e.joseki_marks[10][10].score, -1);
  EXPECT_EQ(e.pattern_results[8][8].jj, -1);
}

// The urgent joseki vote falls on the forbidden stone at (6, 6), so it is passed over. The side
// result, not urgent because its flag is 0, then decides under the ordinary side-pattern label.
TEST_F(LibraryCascadeTest, IllegalVotesOfAnEarlyStepDoNotBlockLaterSteps) {
  EngineState& e = engine_state();
  sources.recommend_corner_joseki = [&](std::int16_t, std::int16_t, PointXY) {
    e.urgent_joseki_marks[6][6].score = 9;  // occupied
    e.urgent_joseki_found = -1;
  };
  sources.match_side_patterns = [&](std::int16_t, std::int16_t, PointXY) {
    e.side_pattern_results[2][9].specificity = 4;
    e.urgent_side_pattern_found = 0;
  };
  forbid(6, 6);
  close_sides();
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_EQ(candidates(), (std::vector<PointXY>{{2, 9}}));
  EXPECT_EQ(trace.appended.back(), "走边定式");
}

// A throwing hook has its partial writes undone: the mark goes back to -1 and the urgent flag to
// 0. Its trace line reads name, colon, message, and the later sources still run. With the sides
// open, the empty-side step then decides.
TEST_F(LibraryCascadeTest, AFailingMatcherIsReportedAndSkipped) {
  EngineState& e = engine_state();
  sources.recommend_corner_joseki = [&](std::int16_t, std::int16_t, PointXY) {
    e.joseki_marks[12][12].score = 7;  // written before the failure
    e.urgent_joseki_found = -1;
    throw std::out_of_range("index 20 outside 1..19");
  };
  run_move_sources(0, turn(kBlack), sources);
  EXPECT_EQ(e.joseki_marks[12][12].score, -1);
  EXPECT_EQ(e.urgent_joseki_found, 0);
  EXPECT_EQ(trace.appended,
            (Lines{"", "当前手数=5", "half count", "recommend_corner_joseki: index 20 outside 1..19", "side count",
                   "centre count", "占空边"}));
}

}  // namespace
}  // namespace orv::test
