// The problem collections as the build ships them and a user opens them: each course menu
// item from tesuji to all collections opens its folder's collection and lists problems,
// and a problem of each kind plays its correct line along its record; and the checks of
// the content build, which refuse a problem whose answer is wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "engine/design_tree.h"
#include "libraries/joseki/joseki_design_library.h"
#include "libraries/openings/half_game_library.h"
#include "records/collection_database.h"
#include "study/list_grid_click.h"
#include "tests/content/problem_check_support.h"
#include "tests/study/study_fixture.h"
#include "tests/support/board_diagram.h"
#include "tools/content/life_death_solver.h"
#include "tools/content/problem_check.h"
#include "tools/content/sgf_source.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

struct Course {
  int item;           // of the local course menu
  const char* kind;   // what its problems are
  long at_least;      // problems listed
};

const Course kCourses[] = {
    {4, "tesuji", 40}, {5, "yose", 20}, {6, "life and death", 60}, {7, "middle game", 15}, {8, "all", 135},
};

class ProblemCollectionsTest : public StudyTest {
 protected:
  void SetUp() override {
    StudyTest::SetUp();
    set_program_folder(ORV_STAGED_PROGRAM_DIR);
    collection_lists() = CollectionLists{};
  }

  // The one collection database in the folder the course's dialog starts in.
  static fs::path collection_in_start_folder(int item) {
    const fs::path start = text_path(collection_dialog_request(item - 3).start_folder);
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(start))
      if (is_collection_path(path_text(e.path()))) found.push_back(e.path());
    EXPECT_EQ(found.size(), 1u) << path_text(start);
    return found.empty() ? fs::path() : found.front();
  }

  // The course menu item run, the user choosing the collection in its start folder.
  void open_course(int item) {
    dialogs.answers.push_back(path_text(collection_in_start_folder(item)));
    MENU_POP_JC0_Click(study_window, entries, item);
  }

  const RecordNode& reached() const {
    return record_tree_state().record_tree[main_window_state().current_library_node];
  }
};

TEST_F(ProblemCollectionsTest, EachCourseMenuItemListsItsProblemsInBothLanguages) {
  for (const std::int16_t language : {0, 1}) {
    set_interface_language(language);
    for (const Course& c : kCourses) {
      SCOPED_TRACE(std::string(c.kind) + (language == 0 ? " Chinese" : " English"));
      study_window.grid.clear();
      open_course(c.item);
      EXPECT_EQ(main_window_state().display_mode, 6);
      EXPECT_EQ(main_window_state().list_grid_content, 2);
      EXPECT_GE(collection_lists().collection_count, c.at_least);
      EXPECT_EQ(study_window.grid_text(1).rfind(" 001 ", 0), 0u) << study_window.grid_text(1);
      EXPECT_NE(study_window.grid_text(1).find(" / "), std::string::npos) << "titled in both languages";
      EXPECT_EQ(messages.texts(), std::vector<std::string>{});
    }
  }
}

// The first problem of each course opened from the list: its position stands with Black
// to play and its statement shown; the correct line, clicked move by move, stays in the
// record with each move's comment in the pane; a wrong try is answered by its comment.
TEST_F(ProblemCollectionsTest, AProblemOfEachKindOpensAndPlaysItsCorrectLine) {
  for (const Course& c : kCourses) {
    if (c.item == 8) continue;
    SCOPED_TRACE(c.kind);
    open_course(c.item);
    ASSERT_TRUE(Mg_Click(game, study_window, entries, 1));
    ASSERT_EQ(record_tree_state().problem_count, 1);
    EXPECT_NE(study_window.comment.find("to "), std::string::npos) << study_window.comment;
    EXPECT_NE(study_window.comment.rfind("pass", 0), 0u) << "the pass after the setup is no move of the problem";
    const std::int16_t start = main_window_state().current_library_node;
    ASSERT_GT(reached().child_count, 0);
    EXPECT_EQ(move_count() % 2, 0) << "Black plays first";

    // The wrong tries first: each answered by its comment, then the board set back.
    for (const bool correct : {false, true}) {
      const RecordNode& at = record_tree_state().record_tree[start];
      for (long k = 1; k <= at.child_count; ++k) {
        const RecordNode& first = record_tree_state().record_tree[at.children[k]];
        const bool is_correct = first.SM.find("Correct") != std::string::npos;
        if (is_correct != correct) continue;
        new_game();
        ASSERT_EQ(main_window_state().current_library_node, start);
        click(first.ZX, first.ZY);
        EXPECT_EQ(main_window_state().current_library_node, at.children[k]);
        EXPECT_NE(study_window.comment.find(correct ? "Correct" : "Wrong"), std::string::npos) << study_window.comment;
        EXPECT_NE(study_window.comment.find(correct ? "正解" : "失败"), std::string::npos) << study_window.comment;
        // The rest of the line along first continuations, both colours clicked in turn.
        while (reached().child_count > 0) {
          const std::int16_t next = reached().children[1];
          const RecordNode& n = record_tree_state().record_tree[next];
          if (n.ZX == 0) break;
          click(n.ZX, n.ZY);
          ASSERT_EQ(main_window_state().current_library_node, next) << "left the record";
          EXPECT_NE(study_window.comment, "");
        }
        if (correct) break;
      }
    }
    // Setup stones are not moves: a setup that ends with a black stone (more black stones
    // than white) opens with Black to play and no pass said.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
  }
}

// The shipped design libraries open in their designers' model and save as they stand.
TEST_F(ProblemCollectionsTest, TheShippedDesignLibrariesCanBeSaved) {
  TempProgramFolder copy;
  fs::create_directories(copy.path() / "data");
  for (const char* file : {"JDSK.orv2", "JDSKK.orv2", "BANJUK.orv2", "BANJUKK.orv2"})
    fs::copy_file(fs::path(ORV_STAGED_PROGRAM_DIR) / "data" / file, copy.path() / "data" / file);
  joseki_library_settings() = JosekiLibrarySettings{};

  load_joseki_design_library(0);
  ASSERT_EQ(joseki_design_tree().joseki_design_loaded, -1);
  messages.yes_no_answers = {true};
  EXPECT_TRUE(save_joseki_design_library().has_value()) << testing::PrintToString(messages.texts());
  EXPECT_EQ(messages.last_text().rfind("定式库保存成功！=", 0), 0u) << messages.last_text();

  load_half_game_design_library(0);
  ASSERT_EQ(half_game_design_tree().half_game_design_loaded, -1);
  EXPECT_TRUE(save_half_game_design_library().has_value());
  EXPECT_EQ(messages.last_text().rfind("定式库保存成功！=", 0), 0u) << messages.last_text();
}

// --- The checks of the content build. ---


const Diagram kStraightThree = {
    "...OX.",
    "OOOOX.",
    "XXXXX.",
};

TEST(LifeDeathSolverTest, ReadsTheEyeSpaceWithEitherSideToPlay) {
  struct Case {
    const char* what;
    Diagram rows;
    std::int8_t to_move;
    content::LifeResult expected;
  };
  const Case cases[] = {
      {"straight three, Black kills in the middle", kStraightThree, 1, content::LifeResult::dies},
      {"straight three, White makes two eyes", kStraightThree, -1, content::LifeResult::lives},
      {"two eyes already", {"O.O.OX", "OOOOOX", "XXXXXX"}, 1, content::LifeResult::lives},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    content::LifeQuestion q;
    for (std::size_t y = 0; y < c.rows.size(); ++y)
      for (std::size_t x = 0; x < c.rows[y].size(); ++x) {
        const PointXY p{static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1)};
        if (c.rows[y][x] == 'X') q.board.put(p, 1);
        if (c.rows[y][x] == 'O') q.board.put(p, -1);
        if (y < 2 && x < 4) q.region.push_back(p);
      }
    q.target = {1, 2};
    EXPECT_EQ(content::solve_life(q, c.to_move), c.expected);
  }
}

// A problem whose stated answer is wrong stops the content build with the reason.
TEST(ProblemCheckTest, AWrongAnswerFailsTheCheck) {
  const std::string straight_three = "(;GM[1]" + sgf_setup(kStraightThree) +
                                     "C[Black to kill.]CZ[黑先杀。]RS[dies]TG[ab]RG[aa:db]";
  struct Case {
    const char* what;
    std::string text;
    const char* reason;  // empty: the problem passes
  };
  const Case cases[] = {
      {"the vital point", straight_three + "(;B[ba]C[Correct.]CZ[正解。];W[aa]C[-]CZ[-];B[ca]C[-]CZ[-])(;B[aa]C[Wrong.]CZ[失败。];W[ba]C[-]CZ[-]))", ""},
      {"a side point called correct", straight_three + "(;B[aa]C[Correct.]CZ[正解。]))",
       "the solver finds the target lives, the problem says dies"},
      {"the vital point called wrong", straight_three + "(;B[ca]C[Correct.]CZ[正解。])(;B[ba]C[Wrong.]CZ[失败。]))",
       "the solver finds the target lives"},
      {"a refutation that lets White die", straight_three + "(;B[ba]C[Correct.]CZ[正解。])(;B[aa]C[Wrong.]CZ[失败。];W[ca]C[-]CZ[-]))",
       "the solver finds the target dies"},
      // Black's bent three holds a white stone: a wrong try lets White take the whole group.
      {"a refutation that takes the group off the board",
       "(;GM[1]" + sgf_setup({"O.XO", "X.XO", "XXXO", "OOOO"}) +
           "C[Black to live.]CZ[黑先活。]RS[lives]TG[ab]RG[aa:bb](;B[ba]C[Correct.]CZ[正解。])"
           "(;B[bb]C[Wrong.]CZ[失败。];W[ba]C[-]CZ[-]))",
       ""},
      {"an illegal move in a line", straight_three + "(;B[ba]C[Correct.]CZ[正解。];W[ab]C[-]CZ[-]))",
       "an illegal move ab"},
      {"no answer marked correct", straight_three + "(;B[aa]C[Wrong.]CZ[失败。]))", "no correct answer"},
      // White's two stones have three liberties: Black's stone below shuts them in the
      // corner, while the one beside them lets them out.
      {"a capture read by the reader",
       "(;GM[1]" + sgf_setup({".OX.", ".OX.", "X...", "...."}) +
           "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[ba](;B[bc]C[Correct.]CZ[正解。])(;B[ab]C[Wrong.]CZ[失败。]))",
       ""},
      {"a capture the reader refutes",
       "(;GM[1]" + sgf_setup({".OX.", ".OX.", "X...", "...."}) +
           "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[ba](;B[ab]C[Correct.]CZ[正解。]))",
       "the tactical reader finds the correct first move ab fails"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    content::ProblemFigures figures;
    std::string reason;
    try {
      const auto shipped = content::check_problem(content::parse_source_tree(c.text, "p.sgf"), "p.sgf", figures);
      EXPECT_EQ(shipped.size(), 4u) << "the four corners";
    } catch (const std::runtime_error& e) {
      reason = e.what();
    }
    if (std::string(c.reason).empty())
      EXPECT_EQ(reason, "");
    else
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

// A source of a collection whose problems are read must carry what the reading needs: a
// straight three with the losing move marked correct, without RS, TG and RG, would only be
// replayed and pass. The build refuses it by its folder, naming the source.
TEST(ProblemCheckTest, ASourceWithoutItsCollectionsReadingFailsTheCheck) {
  const std::string unread = "(;GM[1]" + sgf_setup(kStraightThree) +
                             "C[Black to kill.]CZ[黑先杀。](;B[aa]C[Correct.]CZ[正解。];W[ba]C[-]CZ[-]))";
  struct Case {
    const char* name;
    const char* reason;  // empty: the problem passes
  };
  const Case cases[] = {
      {"content/problems/life_and_death/ld99_straight_three.sgf",
       "content/problems/life_and_death/ld99_straight_three.sgf: a life_and_death problem without RS"},
      {"content/problems/tesuji/ts99_straight_three.sgf",
       "content/problems/tesuji/ts99_straight_three.sgf: a tesuji problem without TQ"},
      {"content/problems/middle_game/mg99_straight_three.sgf", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_reason(check_reason(unread, c.name), c.reason);
  }
}

// The board letters a problem's first moves in the order of the record, the first one marked
// apart: the shipped record lists them in reading order of its own board, wherever the source
// put the correct one.
TEST(ProblemCheckTest, TheShippedAnswersStandInBoardOrder) {
  const std::string source = "(;GM[1]" + sgf_setup({".OX.", ".OX.", "X...", "...."}) +
                             "C[Black to capture.]CZ[黑先吃。]TQ[capture]TG[ba]VR[14]"
                             "(;B[bc]C[Correct.]CZ[正解。];W[ab]C[-]CZ[-];B[aa]C[-]CZ[-])"
                             "(;B[ab]C[Wrong.]CZ[失败。];W[bc]C[-]CZ[-]))";
  content::ProblemFigures figures;
  const auto shipped = content::check_problem(content::parse_source_tree(source, "p.sgf"), "p.sgf", figures);
  ASSERT_EQ(shipped.size(), 2u);
  // As written, the wrong try (row 2) comes before the correct move (row 3).
  EXPECT_NE(shipped[0].sgf.find("(;B[ab]C[Wrong."), std::string::npos) << shipped[0].sgf;
  EXPECT_LT(shipped[0].sgf.find(";B[ab]C[Wrong."), shipped[0].sgf.find(";B[bc]C[Correct."));
  // Mirrored top to bottom the correct move is on row 17 above the wrong try on row 18 and
  // comes first; the line under each answer keeps its own order.
  EXPECT_LT(shipped[1].sgf.find(";B[bq]C[Correct."), shipped[1].sgf.find(";B[ar]C[Wrong."));
  EXPECT_NE(shipped[1].sgf.find(";B[bq]C[Correct.\n正解。];W[ar]"), std::string::npos) << shipped[1].sgf;
}

// Two sources count as one problem when one's position is the other's turned or mirrored;
// the content build refuses the second.
TEST(ProblemCheckTest, ATurnedCopyHasTheSameSetupKey) {
  const auto key = [](const Diagram& rows) {
    return content::setup_key(content::parse_source_tree("(;GM[1]" + sgf_setup(rows) + ")", "p.sgf"));
  };
  const std::string straight_three = key(kStraightThree);
  EXPECT_EQ(key({".OX", ".OX", ".OX", "OOX", "XXX"}), straight_three) << "mirrored on the diagonal";
  EXPECT_NE(key({"...XO.", "XXXXO.", "OOOOO."}), straight_three) << "the colours swapped";
  EXPECT_NE(key({"..OX..", "OOOX..", "XXXX.."}), straight_three) << "a straight two";
}

}  // namespace
}  // namespace orv::test
