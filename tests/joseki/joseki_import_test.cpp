#include "libraries/joseki/joseki_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/program_folder.h"
#include "engine/candidate_tables.h"
#include "engine/computer_move.h"
#include "engine/design_tree.h"
#include "engine/runtime_library.h"
#include "engine/runtime_loader.h"
#include "libraries/joseki/joseki_design_library.h"
#include "records/record_tree.h"
#include "tests/engine/engine_fixture.h"
#include "tests/joseki/joseki_fixture.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

using test::joseki_children;
using test::joseki_node;
using Texts = std::vector<std::string>;

// The moves from the root to the node, as "(x,y)" texts.
std::string path_to(std::int32_t id) {
  std::string out;
  for (std::int32_t n = id; n != 0; n = joseki_node(n).FF)
    out = "(" + std::to_string(joseki_node(n).ZX) + "," + std::to_string(joseki_node(n).ZY) + ")" + out;
  return out;
}

class JosekiImportTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    test::reset_joseki_library();
    counter.Text_add = [this](const std::string& text) { text_add.push_back(text); };
  }

  SgfImportResult import(const std::string& sgf, std::int32_t corner_switch = 1) {
    messages.shown.clear();
    text_add.clear();
    SgfImportOptions options;
    options.corner_switch = corner_switch;
    return import_sgf_text_into_joseki(sgf, options, counter);
  }

  // Every used node below the root, by id, as its path of moves.
  static Texts paths() {
    Texts out;
    for (std::int32_t id = 1; id <= joseki_design_tree().joseki_design_top_id; ++id)
      if (joseki_node(id).FF != kFreeNode) out.push_back(path_to(id));
    return out;
  }

  JosekiImportCounter counter;
  Texts text_add;
};

TEST_F(JosekiImportTest, ASecondImportOfTheSameFileAddsNothing) {
  // The record tree holds a record; the import leaves it alone.
  RecordTreeState& records = record_tree_state();
  records.record_top_node = 7;
  records.problem_count = 2;
  records.record_tree[7].SM = "a record";
  const std::string sgf = "(;GM[1]C[comment];B[dc]C[first];W[ce](;B[fd])(;B[cg];W[tt];B[dd]))";

  ASSERT_TRUE(import(sgf).ok());
  EXPECT_EQ(messages.texts(), Texts{"新加到定式库6"});
  EXPECT_EQ(text_add, (Texts{"3", "6"})) << "the running total after each line";
  EXPECT_EQ(paths(), (Texts{"(4,3)", "(4,3)(3,5)", "(4,3)(3,5)(6,4)", "(4,3)(3,5)(3,7)",
                            "(4,3)(3,5)(3,7)(0,0)", "(4,3)(3,5)(3,7)(0,0)(4,4)"}));
  EXPECT_EQ(joseki_design_tree().joseki_design_top_id, 6);
  for (std::int32_t id = 1; id <= 6; ++id) {
    const DesignNode& n = joseki_node(id);
    EXPECT_EQ(std::tie(n.QQ, n.TS, n.PS, n.JJD, n.SBM, n.YYM), std::make_tuple(0, 0, 0, 3, id, 0)) << id;
    EXPECT_EQ(n.SM + n.SMEN + n.ZF, "") << "descriptions are not taken over";
    EXPECT_EQ(joseki_design_tree().joseki_code_in_use[id], -1) << id;
  }
  EXPECT_EQ(joseki_library_state().library_unsaved, -1);

  joseki_library_state().library_unsaved = 0;
  ASSERT_TRUE(import(sgf).ok());
  EXPECT_EQ(messages.texts(), Texts{"新加到定式库0"});
  EXPECT_TRUE(text_add.empty()) << "every line was in the tree already";
  EXPECT_EQ(joseki_library_state().library_unsaved, 0);
  EXPECT_EQ(paths().size(), 6u);

  EXPECT_EQ(records.record_top_node, 7);
  EXPECT_EQ(records.problem_count, 2);
  EXPECT_EQ(records.record_tree[7].SM, "a record");
}

TEST_F(JosekiImportTest, LinesJoinTheTreeWhereTheyLeaveItInTheChosenCorner) {
  test::add_joseki_node(1, 0, 4, 3);
  test::add_joseki_node(2, 1, 3, 5);
  test::add_joseki_node(3, 0, 16, 4);
  test::add_joseki_node(4, 0, 17, 3);
  // A line that is the start of a path adds nothing; one that leaves it adds the rest
  // under the last node it shares, after the node's children; the corner switch 4 maps
  // (4, 17) to (4, 3).
  ASSERT_TRUE(import("(;B[dq](;W[co])(;W[cp];B[dp]))", 4).ok());
  EXPECT_EQ(messages.texts(), Texts{"新加到定式库2"});
  EXPECT_EQ(text_add, Texts{"2"});
  EXPECT_EQ(joseki_children(1), (std::vector<std::int32_t>{2, 5}));
  EXPECT_EQ(path_to(6), "(4,3)(3,4)(4,4)");
  EXPECT_EQ(joseki_design_tree().joseki_design_top_id, 6);

  // Freed ids are taken first; the highest id is raised only by a higher one.
  joseki_design_tree().joseki_design_top_id = 300;
  ASSERT_TRUE(import("(;B[aa])").ok());
  EXPECT_EQ(path_to(7), "(1,1)");
  EXPECT_EQ(joseki_design_tree().joseki_design_top_id, 300);
}

TEST_F(JosekiImportTest, ALineWithAMoveOntoAStoneIsLeftOutAndCounted) {
  // White's 2-2 takes the black stone at 1-1 off (its liberties at 1-2 and 2-1 are
  // White's), so Black may play 1-1 again; the second line plays onto White's 2-1.
  const std::string sgf =
      "(;GM[1](;B[aa];W[ab];B[cc];W[ba];B[dd];W[tt];B[aa])(;B[aa];W[ba];B[cc];W[ba])(;B[qd]))";
  ASSERT_TRUE(import(sgf).ok());
  EXPECT_EQ(messages.texts(),
            Texts{"新加到定式库8\n\nLines left out (a move onto a stone): 1\n跳过的变化（着手落在棋子上）：1"});
  EXPECT_EQ(paths().size(), 8u);
  EXPECT_EQ(counter.joseki_lines_skipped, 1);
  // A second import counts again from 0.
  ASSERT_TRUE(import("(;B[qd])").ok());
  EXPECT_EQ(messages.texts(), Texts{"新加到定式库0"});
}

TEST_F(JosekiImportTest, FailuresEndTheImportAndKeepWhatWasAdded) {
  struct Case {
    const char* what;
    void (*arrange)();
    const char* sgf;
    SgfImportStatus status;
    Texts shown;
    Texts text_add;
    std::int32_t added;
  };
  const Case cases[] = {
      {"a 41st child of the root",
       [] {
         for (std::int16_t k = 1; k <= 40; ++k)
           test::add_joseki_node(k, 0, static_cast<std::int16_t>(1 + (k - 1) % 19),
                                 static_cast<std::int16_t>(10 + (k - 1) / 19));
       },
       "(;B[aa];W[bb])", SgfImportStatus::merge_failed, {kImportFailedMessage}, {}, 0},
      {"a 41st child further down",
       [] {
         test::add_joseki_node(1, 0, 1, 1);
         for (std::int16_t k = 2; k <= 41; ++k)
           test::add_joseki_node(k, 1, static_cast<std::int16_t>(1 + (k - 2) % 19),
                                 static_cast<std::int16_t>(10 + (k - 2) / 19));
       },
       "(;GM[1](;B[cc](;W[dd])(;W[ee]))(;B[aa];W[bb]))", SgfImportStatus::merge_failed, {kImportFailedMessage},
       {"2", "3"}, 3},
      {"no free id",
       [] {
         for (std::int32_t id = 3; id <= kJosekiDesignMaxId; ++id) joseki_design_tree().joseki_code_in_use[id] = -1;
       },
       "(;B[aa];W[bb];B[cc])", SgfImportStatus::merge_failed, {kImportFailedMessage}, {"2"}, 2},
      {"no move in the file", [] {}, "(;GM[1]SZ[19])", SgfImportStatus::imported, {"新加到定式库0"}, {"0"}, 0},
      {"no SGF text", [] {}, ")(B[pd])", SgfImportStatus::parse_failed, {kSgfFormatError}, {}, 0},
      {"a 9x9 record", [] {}, "(;SZ[9];B[cc])", SgfImportStatus::parse_failed, {kOnly19Chinese}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::reset_joseki_library();
    c.arrange();
    const std::int16_t root_children = joseki_node(0).child_count;
    const SgfImportResult result = import(c.sgf);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(messages.texts(), c.shown);
    EXPECT_EQ(text_add, c.text_add);
    EXPECT_EQ(counter.joseki_nodes_added, c.added);
    EXPECT_EQ(joseki_library_state().library_unsaved, c.added > 0 ? -1 : 0);
    EXPECT_LE(joseki_node(0).child_count, kMaxDesignChildren);
    EXPECT_TRUE(c.added > 0 || joseki_node(0).child_count == root_children);
  }
  messages.shown.clear();
  EXPECT_EQ(import_sgf_file_into_joseki(path_text(folder->path() / "missing.sgf"), {}, counter).status,
            SgfImportStatus::parse_failed);
  EXPECT_EQ(messages.texts(), Texts{kSgfFormatError});
}

// UTF-16 that does not decode (an odd byte at the end) reads as no text: the import, of a
// file or of a text, refuses it with the reader's message in the interface language,
// as opening it on the main board does, and merges nothing.
TEST_F(JosekiImportTest, BytesThatReadAsNoTextAreRefusedInTheInterfaceLanguage) {
  const std::string utf16(std::string("\xFF\xFE(\0;\0B\0[\0a\0a\0]\0)\0", 18) + "X");
  const auto sgf_path = program_path("棋谱/broken_utf16.sgf");
  std::filesystem::create_directories(sgf_path.parent_path());
  test::write_file_bytes(sgf_path, utf16);
  for (const auto& [language, expected] :
       {std::pair<std::int16_t, const char*>{0, kUnknownEncodingChinese}, {1, kUnknownEncodingEnglish}}) {
    SCOPED_TRACE(language);
    SgfImportOptions options;
    options.ui_language = language;
    for (const bool from_file : {true, false}) {
      messages.shown.clear();
      const SgfImportResult result = from_file ? import_sgf_file_into_joseki(path_text(sgf_path), options, counter)
                                               : import_sgf_text_into_joseki(utf16, options, counter);
      EXPECT_EQ(result.status, SgfImportStatus::parse_failed);
      EXPECT_EQ(result.message, expected);
      EXPECT_EQ(messages.texts(), Texts{expected});
      EXPECT_EQ(joseki_node(0).child_count, 0);
    }
  }
}

TEST_F(JosekiImportTest, AnImportWaitsForABusyTree) {
  test::add_joseki_node(1, 0, 4, 3);
  {
    const JosekiTreeBusy busy(TreeBusy::Hold::tree_only);
    EXPECT_EQ(import("(;B[aa])").status, SgfImportStatus::busy);
  }
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(joseki_children(0), std::vector<std::int32_t>{1});
  {
    const SgfImportGuard record_import;
    EXPECT_EQ(import("(;B[aa])").status, SgfImportStatus::busy);
  }
  EXPECT_EQ(joseki_children(0), std::vector<std::int32_t>{1});
  EXPECT_TRUE(import("(;B[aa])").ok());
  EXPECT_EQ(joseki_children(0), (std::vector<std::int32_t>{1, 2}));
}

// From an SGF file to the computer's move: the lines imported here, saved, loaded, compiled
// by the runtime builder and read by the corner-joseki source give its next move.
class JosekiImportToComputerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::reset_joseki_library();
  }
};

TEST_F(JosekiImportToComputerTest, TheComputerAnswersWithTheImportedContinuation) {
  const auto sgf_path = program_path("棋谱/joseki.sgf");
  std::filesystem::create_directories(sgf_path.parent_path());
  test::write_file_bytes(sgf_path, "(;GM[1]SZ[19];B[dc];W[ce];B[fd])");
  JosekiImportCounter counter;
  ASSERT_TRUE(import_sgf_file_into_joseki(path_text(sgf_path), SgfImportOptions{}, counter).ok());
  EXPECT_EQ(counter.joseki_nodes_added, 3);

  joseki_library_settings().lowest_saved_top_id = 0;  // so small a library may be saved
  messages.yes_no_answers = {true};
  ASSERT_EQ(save_joseki_design_library(), 3);
  test::reset_joseki_library();
  open_joseki_design_library(0);
  ASSERT_EQ(joseki_design_tree().joseki_design_loaded, -1);
  EXPECT_EQ(joseki_library_state().library_unsaved, 0);

  compile_joseki_design_tree();
  EXPECT_EQ(messages.last_text(), "角定式运行库转换完毕！3个定式装入！");
  load_joseki_runtime_library();
  ASSERT_EQ(joseki_runtime().joseki_runtime_loaded, -1);

  engine_state().use_corner_joseki = -1;
  engine_state().empty_corner_flags.fill(0);
  // Stones in the other corners make this move 7 and keep the opening sources out.
  set_up(test::board_with({{{4, 3}, 'X'}, {{3, 5}, 'O'}, {{16, 16}, 'X'}, {{16, 4}, 'O'}, {{4, 16}, 'X'},
                     {{17, 16}, 'O'}}));
  last_human_move = {3, 5};
  const std::optional<std::int32_t> move = choose_computer_move(turn(kBlack), sources);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(test::describe(unpack_move(*move)), "(6,4)");
}

}  // namespace
}  // namespace orv
