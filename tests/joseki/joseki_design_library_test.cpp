/*
 * Tests the joseki design library: saving the tree to its scrambled file, loading it back, backing
 * it up, reloading it, and handing out node ids. Each test starts from a reset library. It also
 * snapshots the storage scramble settings and restores them at teardown, so a test that changes
 * the scrambling constants cannot affect the next one. Saves ask a yes/no question first, which
 * the queued messages.yes_no_answers answer. Results are checked through the shown messages, the
 * trace pane, the loaded and busy flags, and tree_image comparisons. A refused or failed load or
 * save must leave both the in-memory tree and the library file bytes as they were.
 */
#include "libraries/joseki/joseki_design_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/file_write.h"
#include "common/program_folder.h"
#include "engine/design_tree.h"
#include "engine/storage_scramble.h"
#include "tests/joseki/joseki_fixture.h"
#include "tests/support/reentering_events.h"
#include "tests/support/service_doubles.h"
#include "tests/support/stored_field.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::joseki_children;
using test::joseki_node;

// The generated library takes ids 100001 to 100200, which is 200 nodes after the root; kLast is
// both the expected highest id and the value a save returns.
constexpr std::int32_t kFirst = 100001;
constexpr std::int32_t kLast = 100200;

class JosekiLibraryTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    test::reset_joseki_library();
    // The snapshot is taken after the library reset, so TearDown puts back exactly the settings
    // this test started with.
    scramble_before = storage_scramble_settings();
  }
  void TearDown() override {
    // Restored before the base teardown, so a case that changed a mask or offset leaves nothing
    // behind.
    set_storage_scramble_settings(scramble_before);
    ServicesTest::TearDown();
  }
  JosekiDesignTree& tree() { return joseki_design_tree(); }
  // Reads the raw bytes so tests can require a later save or a failed save to leave the file byte
  // for byte the same.
  std::string file_bytes(const char* file = kJosekiDesignFile) {
    return test::read_file_bytes(program_path(file));
  }

  // The generated library of ids 100001..100200, saved once.
  void save_generated_library() {
    // Generates kLast - kFirst + 1 = 200 nodes starting at id 100001.
    test::generate_joseki_tree(kFirst, kLast - kFirst + 1);
    // Answers the save's question with yes; the save returns the highest id written.
    messages.yes_no_answers = {true};
    ASSERT_EQ(save_joseki_design_library(), kLast);
    // Cleared so each test counts its own messages from zero.
    messages.shown.clear();
  }

  // A small library on file and in memory: root, 1 and 2 under it, 3 under 1.
  void load_small_library() {
    // Row fields come in this order, as the format-error cases below show: id, parent, column,
    // row, period, assessment, configuration flag, urgency, code, reference, then the Chinese and
    // English legends. The root is id 0 with parent -2.
    test::write_joseki_rows({{0, -2, 0, 0},
                             {1, 0, 16, 4, 1, 0, 0, 3, 1, 0, "星", "star"},
                             {2, 0, 4, 4, 0, 3, 1, 5, 2},
                             {3, 1, 0, 0, 2, 1, 0, 1, 3, 1}});
    load_joseki_design_library(0);
    // -1 marks the library as loaded.
    ASSERT_EQ(tree().joseki_design_loaded, -1);
    messages.shown.clear();
  }

  StorageScrambleSettings scramble_before;
};

// Every field of every used node 0..max_id, and the child lists.
using TreeImage = std::vector<std::tuple<std::int32_t, std::vector<std::int32_t>, std::int16_t,
                                         std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                                         std::int16_t, std::string, std::string, std::string,
                                         std::int32_t, std::int32_t>>;
// Each tuple omits the id, so two images compare equal only when the same ids are in use, in the
// same order, with the same fields and child lists.
TreeImage tree_image(std::int32_t max_id) {
  TreeImage image;
  for (std::int32_t id = 0; id <= max_id; ++id) {
    const DesignNode& n = joseki_node(id);
    // Free nodes are skipped, so leftover data in a freed slot does not count as tree content.
    if (n.FF == kFreeNode) continue;
    image.emplace_back(n.FF, joseki_children(id), n.QQ, n.TS, n.ZX, n.ZY, n.PS, n.JJD, n.SM,
                       n.SMEN, n.ZF, n.SBM, n.YYM);
  }
  return image;
}

TEST_F(JosekiLibraryTest, AGeneratedLibrarySavesScrambledAndLoadsBackTheSameTree) {
  save_generated_library();
  EXPECT_EQ(messages.texts().size(), 0u);
  EXPECT_EQ(joseki_node(0).SMEN, kJosekiRootLegendEnglish);
  EXPECT_EQ(joseki_node(0).SM, kJosekiRootLegendChinese);
  EXPECT_EQ(joseki_library_state().top_id_at_last_save, kLast);
  const TreeImage saved = tree_image(kLast);

  {
    const IdScramble& s = storage_scramble_settings().joseki_library;
    db::Database database =
        db::Database::open(program_path(kJosekiDesignFile), db::OpenMode::ReadOnly);
    db::Recordset rows = database.table("JDS");
    std::int32_t expected_id = 0;
    for (; !rows.eof(); rows.move_next()) {
      // The loop asserts that rows come in ascending id order: the root first, then 100001 onward
      // with no gaps.
      const std::int32_t id = rows.int32("II");
      ASSERT_EQ(id, expected_id) << "rows in ascending id, the root first";
      // After the root the next expected id jumps to kFirst, because the generated ids start
      // there.
      expected_id = id == 0 ? kFirst : id + 1;
      const DesignNode& n = joseki_node(id);
      // The offset depends on which range the id falls in. Ids up to range_ends[0], the root's
      // range, use offsets[0]; all others use offsets[1].
      const std::int32_t offset = id <= s.range_ends[0] ? s.offsets[0] : s.offsets[1];
      // Only the parent is shifted by the offset. For the root, whose FF is -2, the stored value
      // is -2 + offsets[0].
      EXPECT_EQ(rows.int32("FF"), n.FF + offset) << id;
      // Columns and rows are XORed with their masks, so applying the same mask again on load gives
      // the plain value back.
      EXPECT_EQ(rows.int16("ZX"), n.ZX ^ s.zx_mask) << id;
      EXPECT_EQ(rows.int16("ZY"), n.ZY ^ s.zy_mask) << id;
      EXPECT_EQ(rows.int32("SBM"), n.SBM) << "codes are stored plainly";
      EXPECT_EQ(rows.int16("TS"), n.TS);
    }
    // Ending at kLast + 1 proves the file holds exactly the root plus ids 100001 to 100200.
    EXPECT_EQ(expected_id, kLast + 1);
  }
  for (std::int32_t id = kFirst; id <= kLast; ++id)
    EXPECT_TRUE(joseki_node(id).PS == 0 || joseki_node(id).TS == 3) << id;

  // These bytes are kept to compare against a second save of the reloaded tree.
  const std::string first = file_bytes();
  test::reset_joseki_library();
  load_joseki_design_library(1);
  ASSERT_EQ(tree().joseki_design_loaded, -1);
  EXPECT_TRUE(messages.shown.empty()) << messages.last_text();
  // The completion line in the trace ends with the highest id loaded.
  EXPECT_EQ(trace.text, "角定式设计库加载完成=100200");
  EXPECT_EQ(tree().joseki_design_top_id, kLast);
  EXPECT_EQ(tree_image(kLast), saved);

  messages.yes_no_answers = {true};
  ASSERT_EQ(save_joseki_design_library(), kLast);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"save?", "定式库保存成功！=100200"}));
  // A save of the tree it just loaded reproduces the file exactly. The backup made by this save
  // holds the file as it stood before the save.
  EXPECT_EQ(file_bytes(), first) << "saving the loaded tree writes the same file";
  EXPECT_EQ(file_bytes(kJosekiDesignBackup), first) << "the save before is the backup";
}

TEST_F(JosekiLibraryTest, OtherScramblingConstantsMakeTheFileAFormatError) {
  save_generated_library();
  const TreeImage before = tree_image(kLast);
  struct Case {
    const char* what;
    std::function<void(IdScramble&)> change;
  };
  const Case cases[] = {
      {"column mask", [](IdScramble& s) { s.zx_mask ^= 0x0001; }},
      {"row mask", [](IdScramble& s) { s.zy_mask = 0; }},
      {"offset of the root's range", [](IdScramble& s) { s.offsets[0] += 1; }},
      {"offset of the nodes' range", [](IdScramble& s) { s.offsets[1] += 3000000; }},
      {"bound between ranges", [](IdScramble& s) { s.range_ends[1] = 100100; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StorageScrambleSettings changed = scramble_before;
    c.change(changed.joseki_library);
    set_storage_scramble_settings(changed);
    // The flag is set to -1 first so the test can see the failed load reset it to 0.
    tree().joseki_design_loaded = -1;
    messages.shown.clear();
    load_joseki_design_library(0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kJosekiFormatMessage});
    EXPECT_EQ(tree().joseki_design_loaded, 0);
    EXPECT_EQ(tree().joseki_design_top_id, 0);
    // The tree in memory must be left as it was, even though the load read the file and found it
    // faulty.
    EXPECT_EQ(tree_image(kLast), before) << "the tree is left as it was";
  }
  set_storage_scramble_settings(scramble_before);
  // With the original constants back, the same file loads, so the file itself was never damaged.
  load_joseki_design_library(0);
  EXPECT_EQ(tree().joseki_design_loaded, -1);
}

TEST_F(JosekiLibraryTest, SavesThatAreRefusedWriteNothing) {
  // 200 nodes starting at 99801 bring the highest id to exactly 100000.
  test::generate_joseki_tree(99801, 200);  // highest id 100000
  joseki_node(0).SM = "root";
  struct Case {
    const char* what;
    bool answer;
    std::int32_t lowest_saved_top_id;
    std::vector<std::string> shown;
  };
  // As these cases show, a save goes ahead only when the highest id is above lowest_saved_top_id.
  // At a setting of 100000 the save is refused with an error; at 99999 it succeeds.
  const Case cases[] = {
      {"answered No", false, 100000, {"save?"}},
      {"highest id 100000", true, 100000, {"save?", "错误！"}},
      {"highest id at a lower setting", true, 100000 - 1, {"save?", "定式库保存成功！=100000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    joseki_library_settings().lowest_saved_top_id = c.lowest_saved_top_id;
    messages.shown.clear();
    messages.yes_no_answers = {c.answer};
    const bool saved = save_joseki_design_library().has_value();
    EXPECT_EQ(messages.texts(), c.shown);
    // No library file existed before, so the file exists exactly when the save succeeded.
    EXPECT_EQ(saved, fs::exists(program_path(kJosekiDesignFile)));
    // The root's legends are replaced only by a save that goes ahead; a refused save leaves the
    // root's SM as "root".
    EXPECT_EQ(joseki_node(0).SM == "root", !saved) << "the legends come only with a save";
  }
}

TEST_F(JosekiLibraryTest, AFailedSaveLeavesTheLibraryByteIdentical) {
  save_generated_library();
  const std::string before = file_bytes();
  joseki_node(100150).SM = "changed";
  // Marks the tree unsaved so the test can check that a failed save leaves the flag set.
  joseki_library_state().library_unsaved = -1;

  // Half-way through the rows.
  messages.yes_no_answers = {true};
  // Id 100101 is one of the ids the progress callback receives. Throwing there stops the save
  // partway through 100001 to 100200, and the exception's text becomes the shown message.
  EXPECT_FALSE(save_joseki_design_library([](std::int32_t id) {
    if (id == 100101) throw std::runtime_error("disk full");
  }));
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"save?", "disk full"}));
  EXPECT_EQ(file_bytes(), before);
  EXPECT_EQ(joseki_library_state().library_unsaved, -1);
  // The busy flag must be cleared even when the save ends by an exception.
  EXPECT_EQ(tree().joseki_design_busy, 0);

  // The backup cannot be made.
  messages.shown.clear();
  fs::remove(program_path(kJosekiDesignBackup));
  // A non-empty folder at the backup path means the backup cannot be written. The save reports a
  // database error and leaves the library file alone.
  fs::create_directories(program_path(kJosekiDesignBackup) / "in the way");
  messages.yes_no_answers = {true};
  EXPECT_FALSE(save_joseki_design_library());
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"save?", kDatabaseErrorMessage}));
  EXPECT_EQ(file_bytes(), before);

  // The template cannot be made.
  messages.shown.clear();
  fs::remove_all(program_path(kJosekiDesignBackup));
  fs::remove(program_path(kJosekiDesignTemplate));
  // The same kind of failure, this time for the template file the save needs.
  fs::create_directories(program_path(kJosekiDesignTemplate));
  messages.yes_no_answers = {true};
  EXPECT_FALSE(save_joseki_design_library());
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"save?", kDatabaseErrorMessage}));
  EXPECT_EQ(file_bytes(), before);
  EXPECT_EQ(joseki_library_state().library_unsaved, -1);
}

TEST_F(JosekiLibraryTest, SaveProgressShowsEveryHundredthIdUpToTheHighest) {
  // 160 ids from 100150 to 100309.
  test::generate_joseki_tree(100150, 160);  // ids 100150..100309
  std::vector<std::int32_t> shown;
  messages.yes_no_answers = {true};
  ASSERT_EQ(save_joseki_design_library([&](std::int32_t id) { shown.push_back(id); }), 100309);
  // The callback gets every hundredth id counted from 1, across the whole id range rather than
  // only the ids in use: 1, 101, and so on up to 100301. That is (100301 - 1) / 100 + 1 = 1004
  // calls.
  ASSERT_EQ(shown.size(), 1004u);
  EXPECT_EQ(shown.front(), 1);
  EXPECT_EQ(shown[1], 101);
  EXPECT_EQ(shown.back(), 100301);
}

struct BadLibrary {
  const char* what;
  std::vector<test::JosekiRowSpec> rows;
};

TEST_F(JosekiLibraryTest, AFaultyLibraryIsAFormatErrorAndLeavesTheTree) {
  std::vector<test::JosekiRowSpec> forty_one{{0, -2, 0, 0}};
  // The pattern id % 19 + 1, id / 19 + 1 gives each child its own point. Forty-one children is one
  // more than the forty that load in the next test.
  for (std::int64_t id = 1; id <= 41; ++id) forty_one.push_back({id, 0, id % 19 + 1, id / 19 + 1});
  const BadLibrary cases[] = {
      {"41 children", forty_one},
      {"id 320001", {{0, -2, 0, 0}, {320001, 0}}},
      {"negative id", {{0, -2, 0, 0}, {-1, 0}}},
      {"parent 320001", {{0, -2, 0, 0}, {1, 320001}}},
      {"parent not in the library", {{0, -2, 0, 0}, {1, 0}, {2, 5}}},
      {"parents in a cycle", {{0, -2, 0, 0}, {1, 0}, {2, 3}, {3, 2}}},
      {"row without a parent", {{0, -2, 0, 0}, {1, -1}}},
      {"second root", {{0, -2, 0, 0}, {1, -2}}},
      {"column 20", {{0, -2, 0, 0}, {1, 0, 20, 3}}},
      {"row 0 with a column", {{0, -2, 0, 0}, {1, 0, 5, 0}}},
      {"root with a parent", {{0, 3, 0, 0}, {3, 0}}},
      {"root with a move", {{0, -2, 4, 4}}},
      {"period 3", {{0, -2, 0, 0}, {1, 0, 4, 4, 3}}},
      {"assessment 5", {{0, -2, 0, 0}, {1, 0, 4, 4, 0, 5}}},
      {"configuration flag 2", {{0, -2, 0, 0}, {1, 0, 4, 4, 0, 0, 2}}},
      {"urgency 6", {{0, -2, 0, 0}, {1, 0, 4, 4, 0, 0, 0, 6}}},
      {"code 320001", {{0, -2, 0, 0}, {1, 0, 4, 4, 0, 0, 0, 3, 320001}}},
      {"negative reference", {{0, -2, 0, 0}, {1, 0, 4, 4, 0, 0, 0, 3, 1, -1}}},
  };
  // A good library is loaded first; each faulty load must leave its image, taken up to id 10,
  // unchanged.
  load_small_library();
  const TreeImage before = tree_image(10);
  for (const BadLibrary& c : cases) {
    SCOPED_TRACE(c.what);
    test::write_joseki_rows(c.rows);
    messages.shown.clear();
    // Set to loaded before each case so the reset to 0 is seen for every faulty file.
    tree().joseki_design_loaded = -1;
    load_joseki_design_library(0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kJosekiFormatMessage});
    EXPECT_EQ(tree().joseki_design_loaded, 0);
    EXPECT_EQ(tree().joseki_design_top_id, 0);
    EXPECT_EQ(tree_image(10), before);
  }

  // A stored parent whose offset cannot be taken off within 32 bits, on a node and on the root.
  for (const long row : {1L, 0L}) {
    SCOPED_TRACE(row);
    test::write_joseki_rows({{0, -2, 0, 0}, {1, 0}});
    // Overwrites row 1 (a node) and row 0 (the root) in turn with the given stored parent.
    test::overwrite_stored_field(program_path(kJosekiDesignFile), "JDS", row, "FF", -2147483647);
    messages.shown.clear();
    load_joseki_design_library(0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kJosekiFormatMessage});
    EXPECT_EQ(tree_image(10), before);
  }

  // A file that is not a database at all counts as a format error.
  test::write_file_bytes(program_path(kJosekiDesignFile), "no database");
  messages.shown.clear();
  load_joseki_design_library(0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kJosekiFormatMessage});

  fs::remove(program_path(kJosekiDesignFile));
  messages.shown.clear();
  load_joseki_design_library(0);
  // A missing file gets its own message rather than the format message, and still leaves the tree
  // alone.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kMissingDatabaseMessage});
  EXPECT_EQ(tree().joseki_design_loaded, 0);
  EXPECT_EQ(tree_image(10), before);
}

TEST_F(JosekiLibraryTest, RowsLoadByIdInAnyOrderUpToTheLastId) {
  std::vector<test::JosekiRowSpec> forty{{0, -2, 0, 0}};
  for (std::int64_t id = 1; id <= 40; ++id) forty.push_back({id, 0, id % 19 + 1, id / 19 + 1});
  // A chain 7 → 319500 → 200 → 320000 reaches the highest allowed id, whose rows are not in id
  // order.
  forty.push_back({319500, 7, 3, 3, 0, 0, 0, 3, 319500});
  forty.push_back({200, 319500, 4, 4});
  forty.push_back({320000, 200, 0, 0});
  forty.push_back({150, 7, 5, 5});
  // The second row for id 150 replaces the first, including its parent. So 150 ends up only under
  // 8, not under 7.
  forty.push_back({150, 8, 6, 6, 1, 2, 0, 4, 150, 0, "后", "later"});  // the later row wins
  forty.push_back({100, 7, 2, 2});
  test::write_joseki_rows(forty);
  load_joseki_design_library(0);
  ASSERT_EQ(tree().joseki_design_loaded, -1);
  EXPECT_TRUE(messages.shown.empty()) << messages.last_text();
  EXPECT_EQ(tree().joseki_design_top_id, 320000);
  EXPECT_EQ(joseki_children(0).size(), 40u);
  // Child lists come out in ascending id order whatever the row order: 100 comes before 319500
  // although its row is later.
  EXPECT_EQ(joseki_children(7), (std::vector<std::int32_t>{100, 319500}));
  EXPECT_EQ(joseki_children(8), std::vector<std::int32_t>{150});
  EXPECT_EQ(joseki_children(319500), std::vector<std::int32_t>{200});
  EXPECT_EQ(joseki_children(200), std::vector<std::int32_t>{320000});
  const DesignNode& n = joseki_node(150);
  EXPECT_EQ(n.ZX, 6);
  EXPECT_EQ(n.QQ, 1);
  EXPECT_EQ(n.TS, 2);
  EXPECT_EQ(n.JJD, 4);
  EXPECT_EQ(n.SM, "后");
  // The root's stored parent of -2 loads as kRootParent.
  EXPECT_EQ(joseki_node(0).FF, kRootParent);
}

TEST_F(JosekiLibraryTest, LoadProgressInBothLanguages) {
  std::vector<test::JosekiRowSpec> rows{{0, -2, 0, 0}};
  // A chain of 200 nodes, each under the one before.
  for (std::int64_t id = 1; id <= 200; ++id) rows.push_back({id, id - 1, 4, 4});
  test::write_joseki_rows(rows);
  struct Case {
    std::int16_t language;
    const char* prefix;
  };
  for (const Case c : {Case{0, "正在加载角定式设计库"}, Case{1, "LOADING NOW="}}) {
    trace.progress.clear();
    // The event count is taken before each load so only that load's event pumps are counted.
    const int pumped = events.calls;
    load_joseki_design_library(c.language);
    // Progress appears at ids 1, 101 and 201, with the prefix in the chosen language. The
    // completion line is the same in both languages.
    EXPECT_EQ(trace.progress, (std::vector<std::string>{std::string(c.prefix) + "1",
                                                        std::string(c.prefix) + "101",
                                                        std::string(c.prefix) + "201",
                                                        "角定式设计库加载完成=200"}));
    // Events are pumped once for each progress line, three times per load.
    EXPECT_EQ(events.calls - pumped, 3);
  }
}

TEST_F(JosekiLibraryTest, TheAllocatorHandsOutTheLowestFreeIdWithAFreeCodeAsABlankNode) {
  test::add_joseki_node(1, 0, 4, 4);
  DesignNode& old = joseki_node(3);
  old.FF = kFreeNode;
  old.ZF = "0404A:";
  old.SM = "old";
  old.SMEN = "old";
  old.child_count = 3;
  old.TS = 2;
  old.JJD = 5;
  old.ZX = 7;
  old.SBM = 44;
  old.YYM = 9;
  // Id 2's node is free, but the code entry of the same number is taken. The allocator skips the
  // id, which shows it needs both the node and the same-numbered code entry to be free.
  tree().joseki_code_in_use[2] = -1;  // id 2 is free but its code is taken
  // Id 3 is handed out and its leftover fields are blanked, while its FF stays kFreeNode.
  EXPECT_EQ(allocate_joseki_node(), 3);
  const DesignNode& n = joseki_node(3);
  EXPECT_EQ(std::tie(n.FF, n.child_count, n.QQ, n.TS, n.ZX, n.ZY, n.PS, n.JJD, n.SBM, n.YYM),
            std::make_tuple(kFreeNode, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(n.SM + n.SMEN + n.ZF, "");
  // Allocating does not reserve the id. The same id comes back until the caller gives the node a
  // parent.
  EXPECT_EQ(allocate_joseki_node(), 3) << "still free until its FF is set";
  test::add_joseki_node(3, 1, 5, 5);
  EXPECT_EQ(allocate_joseki_node(), 4);

  release_joseki_node(1);
  EXPECT_EQ(tree().joseki_code_in_use[1], 0);
  EXPECT_EQ(allocate_joseki_node(), 1) << "a freed id is found again";
  joseki_node(2).SBM = 2;
  joseki_node(2).FF = 0;
  // Releasing clears the code entry for the node's SBM, so id 2 becomes free too. The allocator
  // still returns 1, the lowest free id.
  release_joseki_node(2);
  EXPECT_EQ(tree().joseki_code_in_use[2], 0);
  EXPECT_EQ(allocate_joseki_node(), 1);

  for (std::int16_t& code : tree().joseki_code_in_use) code = -1;
  // With every code entry taken, no id qualifies and the allocator returns -10.
  EXPECT_EQ(allocate_joseki_node(), -10);
  joseki_node(320000).SBM = 320000;
  release_joseki_node(320000);
  // Releasing 320000 clears code 320000, so the highest id can be handed out.
  EXPECT_EQ(allocate_joseki_node(), 320000);
}

TEST_F(JosekiLibraryTest, ReloadAsksWhileUnsavedAndTakesUpTheCodes) {
  load_small_library();
  joseki_node(1).SM = "edited";
  joseki_library_state().library_unsaved = -1;
  // With unsaved changes and no yes queued, the reload is refused and the edit survives.
  EXPECT_FALSE(reload_joseki_design_library(0));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kJosekiReloadQuestion});
  EXPECT_EQ(joseki_node(1).SM, "edited");

  tree().joseki_code_in_use[50] = -1;  // marked before: stays marked
  joseki_node(9).SBM = 9;              // a free node's old code is not taken
  messages.shown.clear();
  messages.yes_no_answers = {true};
  EXPECT_TRUE(reload_joseki_design_library(0));
  // After a yes, the reload shows the loaded highest id, 3.
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{kJosekiReloadQuestion, "3"}));
  EXPECT_EQ(joseki_node(1).SM, "星");
  EXPECT_EQ(joseki_library_state().library_unsaved, 0);
  EXPECT_EQ(joseki_library_state().top_id_at_last_save, 3);
  // Codes 1 to 3 come from the loaded rows. Code 50 was marked beforehand and a reload does not
  // clear marks. Free node 9's leftover SBM is not marked.
  for (const std::int32_t code : {1, 2, 3, 50}) EXPECT_EQ(tree().joseki_code_in_use[code], -1) << code;
  EXPECT_EQ(tree().joseki_code_in_use[9], 0);
  EXPECT_EQ(allocate_joseki_node(), 4);

  // The designer's own load does not load a library that is loaded already.
  joseki_node(1).SM = "kept";
  messages.shown.clear();
  // Opening an already loaded library keeps the edits in memory and only shows the highest id.
  open_joseki_design_library(0);
  EXPECT_EQ(joseki_node(1).SM, "kept");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"3"});
  // Clearing the loaded flag makes the next open read the file again.
  tree().joseki_design_loaded = 0;
  open_joseki_design_library(0);
  EXPECT_EQ(joseki_node(1).SM, "星");
}

TEST_F(JosekiLibraryTest, TheBackupMenuSaysOkOnlyWhenTheCopyIsMade) {
  // With no library file yet, the backup fails with the database error message.
  EXPECT_FALSE(backup_joseki_design_library());
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kDatabaseErrorMessage});
  load_small_library();
  EXPECT_TRUE(backup_joseki_design_library());
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"ok"});
  EXPECT_EQ(file_bytes(kJosekiDesignMenuBackup), file_bytes());
}

TEST_F(JosekiLibraryTest, BackupsReplaceTheOldBackupOnlyOnceTheNewCopyIsOnDisk) {
  save_generated_library();
  struct Case {
    const char* backup;
    std::function<void()> make;
  };
  const Case cases[] = {
      {kJosekiDesignBackup, [this] {
         messages.yes_no_answers = {true};
         ASSERT_TRUE(save_joseki_design_library());
       }},
      {kJosekiDesignMenuBackup, [] { ASSERT_TRUE(backup_joseki_design_library()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backup);
    test::write_file_bytes(program_path(c.backup), "the old backup");
    const std::string library = file_bytes();
    // What the backup held when its new copy was flushed to the disk.
    std::vector<std::string> backup_at_flush;
    // Records what the old backup held at the moment a file named like the backup plus a suffix
    // was flushed. That file is the new copy being written beside the backup.
    set_flush_observer([&](FlushKind kind, const fs::path& path) {
      const std::string backup_name = program_path(c.backup).filename().string();
      if (kind == FlushKind::file && path.filename().string().starts_with(backup_name + "."))
        backup_at_flush.push_back(file_bytes(c.backup));
    });
    c.make();
    // Cleared so later saves and tests run without the observer.
    set_flush_observer({});
    // The old backup was still in place when the new copy reached the disk; only afterwards was it
    // replaced by the library's bytes.
    EXPECT_EQ(backup_at_flush, std::vector<std::string>{"the old backup"});
    EXPECT_EQ(file_bytes(c.backup), library);
  }
}

TEST_F(JosekiLibraryTest, LoadAndSaveAreRefusedWhileTheTreeIsBusy) {
  save_generated_library();
  // ReenteringEvents calls load_joseki_design_library while the save pumps events. That nested
  // load must be refused and must not replace the tree.
  test::ReenteringEvents nested_load([] { load_joseki_design_library(0); });
  services().events = &nested_load;
  joseki_node(kFirst).SM = "edited";
  messages.yes_no_answers = {true};
  EXPECT_TRUE(save_joseki_design_library());
  EXPECT_FALSE(nested_load.refusal.empty());
  EXPECT_EQ(joseki_node(kFirst).SM, "edited") << "the nested load did not replace the tree";

  test::ReenteringEvents nested_save([] { save_joseki_design_library(); });
  services().events = &nested_save;
  load_joseki_design_library(0);
  EXPECT_FALSE(nested_save.refusal.empty());
  // Puts the plain events double back; the busy flag must be clear after both nested attempts.
  services().events = &events;
  EXPECT_EQ(tree().joseki_design_busy, 0);
}

}  // namespace
}  // namespace orv
