// The program folder as the build stages it: the libraries compiled from content/ load
// in a game's preparation without a single message, and the computer, playing both
// sides from the empty board or after a human's ordinary first moves, takes its first
// twenty moves from the opening corners, the half-game and the corner joseki before the
// patterns and the fallbacks take over.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/board_view.h"
#include "board/symmetry.h"
#include "common/program_folder.h"
#include "engine/candidate_tables.h"
#include "engine/runtime_library.h"
#include "game/main_game.h"
#include "game/main_window_state.h"
#include "libraries/openings/opening_library.h"
#include "records/course_catalogue.h"
#include "records/record_database.h"
#include "records/record_tree.h"
#include "study/go_english.h"
#include "study/record_overlay.h"
#include "tests/support/board_diagram.h"
#include "tests/support/plain_game_window.h"
#include "tests/support/service_doubles.h"
#include "tests/support/slot_consistency.h"

namespace orv::test {
namespace {

// The trace labels of the computer's move sources.
const std::map<std::string, std::string> kSourceLabels = {
    {"走空角", "empty corner"},          {"半局模仿器出子", "half-game"},
    {"走紧急角定式", "urgent joseki"},    {"走角定式", "joseki"},
    {"走紧急边模式", "urgent side"},      {"走边定式", "side pattern"},
    {"走紧急模式", "urgent centre"},      {"走普通模式", "centre pattern"},
    {"占空边", "empty side"},            {"随机出子调试阶段", "random"},
};

class ShippedContentTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    set_program_folder(ORV_STAGED_PROGRAM_DIR);
    board_view_state().board_cell_twips = 300;
    board_view_state().board_size_twips = 19 * 300;
    restore_default_switches();
  }

  PlainGameWindow window;
  MainGame game{window};
};

TEST_F(ShippedContentTest, GamePreparationLoadsEveryLibraryWithoutAMessage) {
  game.ini_renji_duizhan();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{});
  EXPECT_EQ(joseki_runtime().joseki_runtime_loaded, -1);
  EXPECT_GE(joseki_runtime().joseki_top_id, 200);
  EXPECT_EQ(half_game_runtime().half_game_runtime_loaded, -1);
  EXPECT_EQ(engine_state().pattern_runtime_ready, -1);
  EXPECT_EQ(engine_state().side_pattern_runtime_ready, -1);
}

// The source of each move the computer chose, by move number ("opening" for moves 1..4,
// "human" for the moves played by clicks).
using SourceByMove = std::map<int, std::string>;

// The listing of a game's moves with their sources, for failure messages.
std::string listing_of(const SourceByMove& sources) {
  std::string text;
  for (const auto& [move, source] : sources) text += std::to_string(move) + " " + source + "\n";
  return text;
}

// The corner joseki answer an approach in whichever corner it comes. Black's corner stone
// and White's approach (the last move) stand in a corner, the other corners and a side
// hold a stone each, and the computer, Black, answers from the corner-joseki step. The half-game
// library is switched off: its step comes first and is not what is looked at here.
TEST_F(ShippedContentTest, TheCornerJosekiAnswerAnApproachInEveryCorner) {
  game.ini_renji_duizhan();
  ASSERT_EQ(messages.texts(), std::vector<std::string>{});
  EXPECT_GE(joseki_runtime().joseki_top_id, 300);  // the library's node count
  engine_state().use_half_game_library = 0;

  struct Opening {
    const char* name;
    PointXY stone;     // Black's, in the top-left corner
    PointXY approach;  // White's
    std::vector<int> symmetries;
  };
  const std::vector<Opening> openings = {
      {"4-4, low approach", {4, 4}, {6, 3}, {1, 3, 5, 7}},
      {"4-4, high approach", {4, 4}, {6, 4}, {2, 5}},
      {"4-4, 3-3 invasion", {4, 4}, {3, 3}, {4, 7}},
      {"3-4, low approach", {3, 4}, {5, 3}, {1, 3, 6, 8}},
      {"3-4, high approach", {3, 4}, {5, 4}, {3, 5}},
  };
  BoardState& b = board_state();
  MainWindowState& mw = main_window_state();
  for (const Opening& o : openings) {
    for (const int t : o.symmetries) {
      Diagram rows(19, std::string(19, '.'));
      const auto put = [&rows](PointXY p, char mark) {
        rows[static_cast<std::size_t>(p.y - 1)][static_cast<std::size_t>(p.x - 1)] = mark;
      };
      put(o.stone, 'X');
      put({16, 4}, 'O');
      put({16, 16}, 'X');
      put({4, 16}, 'O');
      put({16, 10}, 'X');
      put(o.approach, '1');
      rows = symmetric_diagram(rows, t);
      const std::int16_t slot = b.main_slot;
      set_up_slot(slot, rows, kWhite);
      reset_computer_game_state();
      const PointXY last = mark_point(rows, '1');
      b.slot_computer_colour[slot] = kBlack;
      mw.computer_opponent_on = 1;
      mw.game_stopped = 0;
      mw.computer_may_move = -1;
      mw.last_human_x = last.x;
      mw.last_human_y = last.y;
      trace.appended.clear();
      game.Timer_duizhan_Timer();

      const std::string where = std::string(o.name) + ", symmetry " + std::to_string(t) + "\n" + trace.text;
      ASSERT_EQ(b.slot_move_count[slot], 7) << where;
      std::string source = "none";
      for (const std::string& line : trace.appended)
        if (kSourceLabels.contains(line)) source = kSourceLabels.at(line);
      EXPECT_TRUE(source == "urgent joseki" || source == "joseki") << source << " for " << where;
      const PointXY corner = symmetric_point(t, PointXY{1, 1});
      const PointXY move = b.slot_moves[slot][7];
      EXPECT_LE(std::abs(move.x - corner.x), 10) << where;
      EXPECT_LE(std::abs(move.y - corner.y), 10) << where;
    }
  }
  EXPECT_EQ(messages.texts(), std::vector<std::string>{});
}

class SelfPlayTest : public ShippedContentTest {
 protected:
  // Plays `moves` moves of a game against the computer: the `human` moves first, clicked
  // for the side to move, then the computer for both sides: before each tick the side to
  // move becomes the computer's colour and the other side's last move the move it answers.
  SourceByMove play_against_itself(int moves, const std::map<int, PointXY>& human = {}) {
    BoardState& b = board_state();
    MainWindowState& mw = main_window_state();
    mw.computer_opponent_on = 1;
    b.slot_computer_colour[b.main_slot] = human.contains(1) ? -1 : 1;
    game.ini_renji_duizhan();
    mw.game_stopped = 0;

    SourceByMove sources;
    for (int move = 1; move <= moves; ++move) {
      const std::int16_t slot = b.main_slot;
      const int count = b.slot_move_count[slot];
      EXPECT_EQ(count, move - 1) << "move " << move << " was not played\n" << listing_of(sources) << trace.text;
      if (count != move - 1) break;
      const std::int16_t to_move = count % 2 == 0 ? 1 : -1;
      if (human.contains(move)) {
        b.slot_computer_colour[slot] = static_cast<std::int16_t>(-to_move);
        const PointXY p = human.at(move);
        game.Form_MouseDown(1, p.x * 300, p.y * 300);
        sources[move] = "human";
        continue;
      }
      b.slot_computer_colour[slot] = to_move;
      const PointXY last = count == 0 ? PointXY{} : b.slot_moves[slot][count];
      mw.last_human_x = last.x;
      mw.last_human_y = last.y;
      mw.computer_may_move = -1;
      trace.appended.clear();
      game.Timer_duizhan_Timer();
      std::string source = move <= 4 ? "opening" : "none";
      for (const std::string& line : trace.appended)
        if (kSourceLabels.contains(line)) source = kSourceLabels.at(line);
      sources[move] = source;
    }
    EXPECT_TRUE(slot_consistent(b.main_slot));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
    return sources;
  }
};

// The computer's moves up to move 20 that none of the opening sources decided (the
// opening corners, the empty corners, the half-game and the corner joseki), one a line.
std::string moves_past_the_opening_sources(const SourceByMove& sources) {
  static const std::set<std::string> kOpeningSources = {"opening", "human", "empty corner", "half-game", "joseki",
                                                        "urgent joseki"};
  std::string off;
  for (int move = 1; move <= 20; ++move) {
    const auto it = sources.find(move);
    if (it == sources.end() || !kOpeningSources.contains(it->second))
      off += std::to_string(move) + " " + (it == sources.end() ? "not played" : it->second) + "\n";
  }
  return off;
}

TEST_F(SelfPlayTest, AFortyMoveGameAgainstItselfComesFromTheLibraries) {
  random.values = {0.12, 0.47, 0.83, 0.31, 0.66, 0.05, 0.91, 0.58, 0.24, 0.77};
  const SourceByMove sources = play_against_itself(40);

  std::map<std::string, int> counts;
  for (const auto& [move, source] : sources) ++counts[source];
  EXPECT_EQ(moves_past_the_opening_sources(sources), "") << listing_of(sources);
  EXPECT_GT(counts["half-game"], 0) << listing_of(sources);
  EXPECT_GT(counts["side pattern"] + counts["urgent side"] + counts["centre pattern"] + counts["urgent centre"], 0)
      << listing_of(sources);
  EXPECT_LT(counts["random"], 10) << listing_of(sources);
}

// A human's ordinary first moves, then the computer for both sides.
struct OrdinaryStart {
  const char* name;
  std::map<int, PointXY> human;
};

class OrdinaryStartTest : public SelfPlayTest, public ::testing::WithParamInterface<OrdinaryStart> {};

TEST_P(OrdinaryStartTest, TheFirstTwentyMovesComeFromTheOpeningLibraries) {
  random.values = {0.12, 0.47, 0.83, 0.31, 0.66, 0.05, 0.91, 0.58, 0.24, 0.77};
  const SourceByMove sources = play_against_itself(20, GetParam().human);
  EXPECT_EQ(moves_past_the_opening_sources(sources), "") << listing_of(sources);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, OrdinaryStartTest,
    ::testing::Values(OrdinaryStart{"BlackOpensOnA34Point", {{1, {17, 4}}}},
                      OrdinaryStart{"BlackOpensOnTheOtherStarPoint", {{1, {4, 4}}}},
                      OrdinaryStart{"WhiteAnswersInTheAdjacentCorner", {{2, {4, 4}}}}),
    [](const ::testing::TestParamInfo<OrdinaryStart>& info) { return std::string(info.param.name); });

TEST_F(ShippedContentTest, TheCoursesOpeningsAndDictionaryAreInPlace) {
  load_course_names();
  ASSERT_EQ(course_lists().course_name_count, 9);
  EXPECT_EQ(course_lists().course_names[9].name_en, "How to play Go");

  load_course_catalogue(path_text(program_path(text_path("go/go10_how_to_play_go/how_to_play_go.orv2"))));
  ASSERT_GE(course_lists().lesson_count, 5);
  EXPECT_TRUE(std::filesystem::exists(program_path(text_path("go/go10_how_to_play_go")) /
                                      course_lists().lesson_list[1].sgf));
  EXPECT_TRUE(std::filesystem::exists(program_path(text_path("go/go01_Learn_GO_Introduction_学入门/XRM000.orv2"))));

  load_opening_names();
  EXPECT_GE(opening_library().opening_name_count, 19);
  load_opening_library(opening_file_name_of(opening_library().opening_names[0]), 1);
  EXPECT_EQ(opening_library().opening_loaded, -1);
  EXPECT_GT(opening_library().opening_top_id, 100);

  load_dictionary();
  EXPECT_GE(go_english_state().dictionary_count, 30);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{});
}

// A lesson opens on its introduction: the node the board shows when the lesson opens (the
// start, or the last setup move and the pass the import put after it) carries the lesson
// source's first comments, and the first move its own, each language in its field
// without the record import's label.
TEST_F(ShippedContentTest, ALessonOpensOnItsIntroductionAndCommentsItsMovesInBothLanguages) {
  struct Lesson {
    const char* record;
    const char* introduction;
    const char* first_move;  // its English comment
  };
  const std::vector<Lesson> lessons = {
      {"go/go01_Learn_GO_Introduction_学入门/intro01.orv", "Corners first. Territory", "The 4-4 point: fast and flexible."},
      {"go/go10_how_to_play_go/play02.orv", "Liberties and capture.", "Correct: the white stone has no liberty left and is taken off the board."},
  };
  for (const Lesson& lesson : lessons) {
    SCOPED_TRACE(lesson.record);
    ASSERT_TRUE(load_record_tree(path_text(program_path(text_path(lesson.record)))).loaded);
    const RecordTreeState& tree = record_tree_state();
    const RecordNode* shown = &tree.record_tree[tree.problem_roots[1]];
    for (int i = 0; i < tree.record_tree[tree.problem_roots[1]].BZ; ++i) shown = &tree.record_tree[shown->children[1]];
    while (shown->child_count == 1 && tree.record_tree[shown->children[1]].ZX == 0)
      shown = &tree.record_tree[shown->children[1]];

    const std::string english = record_comment(*shown, 1, 0);
    const std::string both = record_comment(*shown, 0, -1);
    EXPECT_EQ(english.rfind(lesson.introduction, 0), 0u) << english;
    EXPECT_EQ(both.find("Comment"), std::string::npos) << both;
    EXPECT_NE(both.find("★★★★★★★★★★"), std::string::npos) << both;
    EXPECT_NE(shown->SM, "");
    EXPECT_EQ(shown->SM.find(lesson.introduction), std::string::npos) << shown->SM;
    EXPECT_EQ(tree.record_tree[shown->children[1]].SMEN, lesson.first_move);
  }
}

}  // namespace
}  // namespace orv::test
