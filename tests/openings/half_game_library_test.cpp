/*
 * Tests the half-game design library: loading table JDS from the design file in the program folder
 * into the fixed node array, saving the tree back with scrambled parents, handing out free node
 * ids, refusing nested load, save and compile while the tree is busy, and compiling a saved tree
 * into a runtime library. Rows reach the file through write_half_game_rows, which recreates the
 * database and scrambles each parent the way the library does. The tests share the process-wide
 * tree and the message, trace and event doubles of ServicesTest. That is why cases clear
 * messages.shown and rewrite the file before each call to the loader.
 */
#include "libraries/openings/half_game_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "engine/design_tree.h"
#include "engine/runtime_loader.h"
#include "engine/storage_scramble.h"
#include "tests/support/design_tree_fixture.h"
#include "tests/support/reentering_events.h"
#include "tests/support/service_doubles.h"
#include "tests/support/stored_field.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// One row of table JDS with its parent given plainly (the helper stores it scrambled, as
// every library file does).
struct HalfGameRow {
  // The node id. In these tests a parent of -2 marks the root row, and any other parent is written
  // scrambled.
  std::int64_t II;
  std::int64_t FF;
  // The moves default to 4,4, a point on the board, so a row given only an id and a parent loads
  // as a real move rather than a pass.
  std::int64_t ZX = 4;
  std::int64_t ZY = 4;
  std::int64_t QQ = 0;
  std::int64_t TS = 0;
  std::int64_t PS = 0;
  std::int64_t JJD = 3;
  std::string SM = "";
  std::string SMEN = "";
};

// Builds a fresh database holding exactly the given rows. The loader then reads them in the order
// given, which lets tests check ordering, duplicates and bad rows.
void write_half_game_rows(const std::vector<HalfGameRow>& rows) {
  const IdScramble& scramble = storage_scramble_settings().half_game_library;
  std::error_code ec;
  // The error_code overload means an absent file is no error, and create then always starts from
  // an empty file.
  fs::remove(program_path(kHalfGameDesignFile), ec);
  db::Database database =
      db::Database::create(program_path(kHalfGameDesignFile), half_game_design_schema());
  db::Recordset table = database.table("JDS");
  // All rows go into one transaction, and nothing is written until the commit after the loop.
  database.begin();
  for (const HalfGameRow& r : rows) {
    table.add_new();
    table.set("II", r.II);
    // Only FF is scrambled, from both the id and the parent. The other columns are stored as
    // given, as the save test checks for ZX.
    table.set("FF", scramble.stored_parent(static_cast<std::int32_t>(r.II),
                                           static_cast<std::int32_t>(r.FF)));
    table.set("QQ", r.QQ);
    table.set("TS", r.TS);
    table.set("ZX", r.ZX);
    table.set("ZY", r.ZY);
    table.set("PS", r.PS);
    table.set("JJD", r.JJD);
    table.set("SM", r.SM);
    table.set("SMEN", r.SMEN);
    table.update();
  }
  database.commit();
}

class HalfGameLibraryTest : public test::ServicesTest {
 protected:
  // The tree starts as not loaded (0), unlike the fixture header's -1. A save before any load is
  // therefore refused unless a test loads or sets the flag.
  void SetUp() override {
    ServicesTest::SetUp();
    test::reset_design_tree(test::half_game_design_span());
    tree().half_game_design_loaded = 0;
    tree().half_game_design_top_id = 0;
    tree().half_game_design_busy = 0;
  }
  HalfGameDesignTree& tree() { return half_game_design_tree(); }
  DesignNode& node(std::int32_t id) { return tree().half_game_design_nodes[id]; }
  std::string file_bytes() { return test::read_file_bytes(program_path(kHalfGameDesignFile)); }

  std::vector<std::int32_t> children_of(std::int32_t id) {
    std::vector<std::int32_t> out;
    // Child slots are 1-based: slots 1 to child_count hold the children, and any slot past
    // child_count is ignored.
    for (long k = 1; k <= node(id).child_count; ++k) out.push_back(node(id).children[k]);
    return out;
  }

  // A small loaded tree with every attribute set somewhere, rows in ascending id.
  void load_small_library() {
    // Root 0 with children 1 and 2; 3 and 1500 under 1; 26000 under 2. The wide gaps between ids
    // leave free nodes between used ones, and rows come in ascending id order.
    write_half_game_rows({{0, -2, 0, 0},
                          {1, 0, 16, 4, 1, 1, 0, 7, "星", "star"},
                          {2, 0, 4, 4, 0, -1, 1, 2, "", "support"},
                          {3, 1, 0, 0, 2, 0, 0, 0, "脱先", ""},
                          {1500, 1, 17, 3},
                          {26000, 2, 3, 12}});
    load_half_game_design_library(0);
    ASSERT_EQ(tree().half_game_design_loaded, -1);
    // Drops anything loading showed, so each test sees only its own messages.
    messages.shown.clear();
  }
};

TEST_F(HalfGameLibraryTest, LoaderEdgeCases) {
  std::vector<HalfGameRow> forty{{0, -2, 0, 0}};
  // Forty children of the root. id % 19 + 1 keeps every column between 1 and 19, so no move is
  // read as a pass.
  for (std::int64_t id = 1; id <= 40; ++id) forty.push_back({id, 0, id % 19 + 1, 5});
  std::vector<HalfGameRow> forty_one = forty;
  // A forty-first child makes the load fail with the format message, so forty children under one
  // node is the most this loader accepts.
  forty_one.push_back({41, 0, 1, 1});
  struct Case {
    const char* what;
    std::vector<HalfGameRow> rows;
    std::vector<std::string> messages;
    std::int16_t loaded;
    std::int32_t top_id;
  };
  const Case cases[] = {
      {"root only", {{0, -2, 0, 0}}, {}, -1, 0},
      {"40 children", forty, {}, -1, 40},
      {"41 children", forty_one, {kHalfGameFormatMessage}, 0, 0},
      {"no root row", {{1, 0}}, {kHalfGameNoRootMessage}, 0, 0},
      {"root with a parent", {{0, 0}, {1, 0}}, {kHalfGameNoRootMessage}, 0, 0},
      {"orphan", {{0, -2}, {1, 0}, {5, 0}, {4, 3}, {6, 0}}, {kHalfGameOrphanMessage}, 0, 0},
      {"non-root row with parent -2", {{0, -2}, {1, -2}}, {kHalfGameFormatMessage}, 0, 0},
      {"non-root row without a parent", {{0, -2}, {1, -1}}, {kHalfGameFormatMessage}, 0, 0},
      {"id 32001", {{0, -2}, {32001, 0}}, {kHalfGameFormatMessage}, 0, 0},
      {"parent 32001", {{0, -2}, {1, 32001}}, {kHalfGameFormatMessage}, 0, 0},
      {"parents in a cycle", {{0, -2}, {1, 0}, {2, 3}, {3, 2}}, {kHalfGameFormatMessage}, 0, 0},
      {"its own parent", {{0, -2}, {1, 0}, {2, 2}}, {kHalfGameFormatMessage}, 0, 0},
      {"empty table", {}, {kHalfGameNoRootMessage}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_half_game_rows(c.rows);
    messages.shown.clear();
    // Presetting loaded to -1 and top_id to 99 shows what each load writes. A failed load resets
    // both to 0, and a good one stores -1 and the highest id.
    tree().half_game_design_loaded = -1;
    tree().half_game_design_top_id = 99;
    // Language 1 selects the English progress prefix, which these cases do not check.
    load_half_game_design_library(1);
    EXPECT_EQ(messages.texts(), c.messages);
    EXPECT_EQ(tree().half_game_design_loaded, c.loaded);
    EXPECT_EQ(tree().half_game_design_top_id, c.top_id);
  }
}

TEST_F(HalfGameLibraryTest, AStoredParentAtTheBottomOfThe32BitRangeIsAFormatError) {
  struct Case {
    const char* what;
    long row;
    const char* message;
  };
  for (const Case c : {Case{"node row", 1, kHalfGameFormatMessage}, Case{"root row", 0, kHalfGameNoRootMessage}}) {
    SCOPED_TRACE(c.what);
    write_half_game_rows({{0, -2, 0, 0}, {1, 0}});
    // The stored FF is overwritten in the file after scrambling, so the loader meets a raw
    // -2147483647 that cannot be unscrambled within 32 bits. For row 0 this gives the no-root
    // message rather than the format message.
    test::overwrite_stored_field(program_path(kHalfGameDesignFile), "JDS", c.row, "FF", -2147483647);
    messages.shown.clear();
    load_half_game_design_library(0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(tree().half_game_design_loaded, 0);
  }
}

// Every field of every node, free ones included.
std::vector<std::string> half_game_tree_image() {
  std::vector<std::string> image;
  const auto& nodes = half_game_design_tree().half_game_design_nodes;
  // Runs over every id up to kHalfGameDesignMaxId inclusive, so a load that touched a free node
  // would also change the image.
  for (std::int32_t id = 0; id <= kHalfGameDesignMaxId; ++id) {
    const DesignNode& n = nodes[id];
    std::string line;
    for (const long v : {long{n.FF}, long{n.QQ}, long{n.TS}, long{n.ZX}, long{n.ZY}, long{n.PS},
                         long{n.JJD}, long{n.child_count}})
      line += std::to_string(v) + " ";
    // Only the used child slots count, so stale values past child_count never make two images
    // differ.
    for (long k = 1; k <= n.child_count; ++k) line += std::to_string(n.children[k]) + " ";
    image.push_back(line + n.SM + "|" + n.SMEN);
  }
  return image;
}

TEST_F(HalfGameLibraryTest, AFailedLoadLeavesTheTreeWithItsUnsavedEdits) {
  struct Case {
    const char* what;
    std::vector<HalfGameRow> rows;
    std::string message;
  };
  const Case cases[] = {
      {"parent 32001", {{0, -2, 0, 0}, {1, 0}, {2, 32001}}, kHalfGameFormatMessage},
      {"id 32001 after good rows", {{0, -2, 0, 0}, {1, 0}, {32001, 0}}, kHalfGameFormatMessage},
      {"no root row", {{1, 0}, {2, 1}}, kHalfGameNoRootMessage},
      {"orphan", {{0, -2, 0, 0}, {1, 0}, {4, 3}}, kHalfGameOrphanMessage},
      {"parents in a cycle", {{0, -2, 0, 0}, {1, 0}, {2, 3}, {3, 2}}, kHalfGameFormatMessage},
  };
  // Each failure below must leave this loaded tree, and the edits made to it, untouched. This
  // holds only if the loader checks every row before it writes any node.
  load_small_library();
  // An edit not saved yet, and a free node whose fields a load would overwrite.
  node(3).SM = "未保存";
  node(1500).JJD = 5;
  // Node 700 is free. A load that cleared or refilled free nodes before failing would change its
  // SMEN.
  node(700).SMEN = "free";
  const std::vector<std::string> before = half_game_tree_image();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_half_game_rows(c.rows);
    messages.shown.clear();
    load_half_game_design_library(0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    // Even though the tree keeps its nodes, a failed load marks it not loaded and zeroes top_id,
    // which blocks a save of the kept tree.
    EXPECT_EQ(tree().half_game_design_loaded, 0);
    EXPECT_EQ(tree().half_game_design_top_id, 0);
    EXPECT_TRUE(half_game_tree_image() == before) << "the tree changed";
  }

  // A stored parent that cannot be unscrambled within 32 bits.
  write_half_game_rows({{0, -2, 0, 0}, {1, 0}});
  // A raw stored parent written straight into the file, as in the 32-bit range test above.
  test::overwrite_stored_field(program_path(kHalfGameDesignFile), "JDS", 1, "FF", -2147483647);
  load_half_game_design_library(0);
  EXPECT_TRUE(half_game_tree_image() == before) << "the tree changed";

  // Bytes that are no database at all, which the loader must reject without touching the tree.
  test::write_file_bytes(program_path(kHalfGameDesignFile), "no database");
  load_half_game_design_library(0);
  EXPECT_TRUE(half_game_tree_image() == before) << "the tree changed";

  // A good library after the failures replaces the tree as ever.
  write_half_game_rows({{0, -2, 0, 0}, {5, 0, 3, 3}});
  // After the failures a good load still works: the old nodes 1 and 26000 become free, and only 5
  // hangs under the root.
  load_half_game_design_library(0);
  ASSERT_EQ(tree().half_game_design_loaded, -1);
  EXPECT_EQ(tree().half_game_design_top_id, 5);
  EXPECT_EQ(children_of(0), std::vector<std::int32_t>{5});
  EXPECT_EQ(node(1).FF, kFreeNode);
  EXPECT_EQ(node(26000).FF, kFreeNode);
}

TEST_F(HalfGameLibraryTest, RowsLoadByIdWithChildrenAscendingAndOffBoardMovesAsPasses) {
  // A move with either coordinate off the board is read as the pass: the half-game list
  // grid plays a child's move as it stands, and a column of -300 is no point of a board.
  write_half_game_rows({{7, 2, 25, 5, 2, 1, 1, 6, "七", "seven"},
                        {2, 0, 3, 20},
                        {0, -2, 0, 0, 0, 0, 0, 0, "根", "root"},
                        {5, 2, 16, -1},
                        {1, 0, 4, 0},
                        {8, 1, -300, 2},
                        {9, 1, 0, 2},
                        {10, 1, 19, 19},
                        {3, 2, 9, 9},
                        {3, 2, 10, 11, 1}});  // a later row with the same id wins
  // Rows come unordered and include off-board moves. A column or row of 0, -1, 20, 25 or -300 is
  // stored as 0,0, while 19,19 is kept, so 1 to 19 is the board range.
  load_half_game_design_library(0);
  ASSERT_EQ(tree().half_game_design_loaded, -1);
  EXPECT_TRUE(messages.shown.empty());
  // top_id is the highest id loaded (10), not the id of the last row.
  EXPECT_EQ(tree().half_game_design_top_id, 10);
  EXPECT_EQ(node(0).FF, kRootParent);
  EXPECT_EQ(node(0).SM, "根");
  // Children are listed in ascending id whatever the row order: 2 is read before 1, yet 1 comes
  // first.
  EXPECT_EQ(children_of(0), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(children_of(1), (std::vector<std::int32_t>{8, 9, 10}));
  EXPECT_EQ(children_of(2), (std::vector<std::int32_t>{3, 5, 7}));
  struct Move {
    std::int32_t id;
    std::int16_t zx, zy;
  };
  for (const Move m : {Move{7, 0, 0}, Move{2, 0, 0}, Move{5, 0, 0}, Move{1, 0, 0}, Move{8, 0, 0},
                       Move{9, 0, 0}, Move{10, 19, 19}, Move{3, 10, 11}}) {
    EXPECT_EQ(node(m.id).ZX, m.zx) << m.id;
    EXPECT_EQ(node(m.id).ZY, m.zy) << m.id;
  }
  // The second row with id 3 replaced the first, so QQ is 1 and the move is 10,11, and 3 appears
  // only once among the children of 2.
  EXPECT_EQ(node(3).QQ, 1);
  const DesignNode& n = node(7);
  EXPECT_EQ(n.QQ, 2);
  EXPECT_EQ(n.TS, 1);
  EXPECT_EQ(n.PS, 1);
  EXPECT_EQ(n.JJD, 6);
  EXPECT_EQ(n.SM, "七");
  EXPECT_EQ(n.SMEN, "seven");
}

TEST_F(HalfGameLibraryTest, ProgressLinesInBothLanguages) {
  // The root plus a chain of 200 nodes makes 201 rows.
  std::vector<HalfGameRow> rows{{0, -2, 0, 0}};
  for (std::int64_t id = 1; id <= 200; ++id) rows.push_back({id, id - 1, 4, 4});
  write_half_game_rows(rows);
  struct Case {
    std::int16_t language;
    const char* prefix;
  };
  for (const Case c : {Case{0, "正在加载半局定式设计库"}, Case{1, "LOADING NOW="}}) {
    trace.progress.clear();
    const int pumped = events.calls;
    // A progress line is traced at rows 1, 101 and 201, that is every 100 rows, and events are
    // pumped once with each. Language 0 uses the Chinese prefix and language 1 the English one.
    load_half_game_design_library(c.language);
    EXPECT_EQ(trace.progress, (std::vector<std::string>{std::string(c.prefix) + "1",
                                                        std::string(c.prefix) + "101",
                                                        std::string(c.prefix) + "201"}));
    EXPECT_EQ(events.calls - pumped, 3);
    EXPECT_EQ(tree().half_game_design_top_id, 200);
  }
}

TEST_F(HalfGameLibraryTest, AMissingFileLeavesTheTree) {
  load_small_library();
  // A second load over a loaded tree reads the file again and succeeds.
  load_half_game_design_library(0);  // the file is there: loads again
  fs::remove(program_path(kHalfGameDesignFile));
  // With the file gone, the loader shows the missing-database message and clears loaded and
  // top_id. It leaves the nodes as they were, so 26000 still has parent 2.
  load_half_game_design_library(0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kMissingDatabaseMessage});
  EXPECT_EQ(tree().half_game_design_loaded, 0);
  EXPECT_EQ(tree().half_game_design_top_id, 0);
  EXPECT_EQ(node(26000).FF, 2);
}

TEST_F(HalfGameLibraryTest, SaveWritesScrambledParentsAndLoadsBackTheSameTree) {
  load_small_library();
  node(0).SM = "anything";
  // A save returns the top id. It also overwrites the root legends with the fixed Chinese and
  // English texts, whatever the root held before.
  ASSERT_EQ(save_half_game_design_library(), 26000);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"定式库保存成功！=26000"});
  EXPECT_EQ(node(0).SM, kHalfGameRootLegendChinese);
  EXPECT_EQ(node(0).SMEN, kHalfGameRootLegendEnglish);

  {
    db::Database database =
        db::Database::open(program_path(kHalfGameDesignFile), db::OpenMode::ReadOnly);
    db::Recordset rows = database.table("JDS");
    std::vector<std::int32_t> ids;
    for (; !rows.eof(); rows.move_next()) {
      const std::int32_t id = rows.int32("II");
      ids.push_back(id);
      // Ids up to the third range end of the scramble are stored with a parent different from the
      // plain one; ids above it are stored plainly.
      if (id <= storage_scramble_settings().half_game_library.range_ends[2])
        EXPECT_NE(rows.int32("FF"), node(id).FF) << id;
      else
        EXPECT_EQ(rows.int32("FF"), node(id).FF) << id;
      EXPECT_EQ(rows.int16("ZX"), node(id).ZX) << "moves are stored plainly";
    }
    // Rows are written in ascending id, one for each used node and none for free ones.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2, 3, 1500, 26000}));
  }

  const std::string first = file_bytes();
  test::reset_design_tree(test::half_game_design_span());
  load_half_game_design_library(0);
  ASSERT_EQ(tree().half_game_design_loaded, -1);
  EXPECT_EQ(children_of(0), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(children_of(1), (std::vector<std::int32_t>{3, 1500}));
  EXPECT_EQ(node(26000).FF, 2);
  EXPECT_EQ(node(1).SM, "星");
  EXPECT_EQ(node(1).JJD, 7);
  EXPECT_EQ(node(2).TS, -1);
  EXPECT_EQ(node(2).PS, 1);
  EXPECT_EQ(node(3).QQ, 2);
  EXPECT_EQ(node(0).SM, kHalfGameRootLegendChinese);

  messages.shown.clear();
  ASSERT_EQ(save_half_game_design_library(), 26000);
  // Loading and then saving again writes a byte-identical file, so the save output depends only on
  // the tree.
  EXPECT_EQ(file_bytes(), first) << "saving twice writes the same rows";
}

TEST_F(HalfGameLibraryTest, RootOnlyLibrarySavesOneRow) {
  write_half_game_rows({{0, -2, 0, 0}});
  load_half_game_design_library(0);
  // A root-only tree saves one row and returns top id 0. That result is falsy, even though the
  // save succeeded.
  ASSERT_EQ(save_half_game_design_library(), 0);
  EXPECT_EQ(messages.last_text(), "定式库保存成功！=0");
  db::Database database =
      db::Database::open(program_path(kHalfGameDesignFile), db::OpenMode::ReadOnly);
  EXPECT_EQ(database.table("JDS").record_count(), 1);
}

TEST_F(HalfGameLibraryTest, ATreeNeverLoadedOrFailedIsNotSaved) {
  load_small_library();
  // This first save gives a file whose bytes the refused saves below must leave alone.
  ASSERT_TRUE(save_half_game_design_library());
  const std::string saved = file_bytes();
  struct Case {
    const char* what;
    void (*arrange)();
  };
  const Case cases[] = {
      {"never loaded", [] { half_game_design_tree().half_game_design_loaded = 0; }},
      {"a failed load",
       [] {
         // Node 4 names a parent that is not there, so the load fails and leaves the tree marked
         // not loaded.
         write_half_game_rows({{0, -2}, {4, 3}});
         load_half_game_design_library(0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    const std::string before = file_bytes();
    messages.shown.clear();
    // Each refusal shows one error-icon message and writes nothing.
    EXPECT_FALSE(save_half_game_design_library());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kLibraryNotLoadedMessage});
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
    EXPECT_EQ(file_bytes(), before);
  }
  EXPECT_NE(saved, "");
}

TEST_F(HalfGameLibraryTest, AWriteFailingHalfWayLeavesTheOldFile) {
  load_small_library();
  ASSERT_TRUE(save_half_game_design_library());
  const std::string before = file_bytes();
  node(1500).SM = "changed";
  messages.shown.clear();
  // The per-id hook is called with 1501, a free id after some rows are written, and throws there.
  // The save returns false, shows the exception text, keeps the old file bytes and clears the busy
  // flag.
  EXPECT_FALSE(save_half_game_design_library([](std::int32_t id) {
    if (id == 1501) throw std::runtime_error("disk full");
  }));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"disk full"});
  EXPECT_EQ(file_bytes(), before);
  EXPECT_EQ(tree().half_game_design_busy, 0);
  // The in-memory edit survives the failed save, and a later save stores it.
  ASSERT_TRUE(save_half_game_design_library()) << "the save can run again";
  test::reset_design_tree(test::half_game_design_span());
  load_half_game_design_library(0);
  EXPECT_EQ(node(1500).SM, "changed");

  messages.shown.clear();
  fs::remove(program_path(kHalfGameDesignTemplate));
  // A directory where the save expects its template file makes the save fail with the database
  // error message.
  fs::create_directories(program_path(kHalfGameDesignTemplate));  // cannot be made
  EXPECT_FALSE(save_half_game_design_library());
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kDatabaseErrorMessage});
}

TEST_F(HalfGameLibraryTest, NewNodesAreTheLowestFreeIdAndAFullTreeGivesMinusTen) {
  // Parent -1 marks a free node here. New nodes take the lowest free id, and its name and children
  // are cleared.
  node(1).FF = 0;
  node(2).FF = -1;
  node(2).SM = "old";
  node(2).child_count = 3;
  EXPECT_EQ(new_half_game_node(), 2);
  EXPECT_EQ(node(2).SM, "");
  EXPECT_EQ(node(2).child_count, 0);
  // new_half_game_node does not claim the node. The caller must set FF, or the same id is handed
  // out again.
  EXPECT_EQ(new_half_game_node(), 2) << "still free until its FF is set";
  node(2).FF = 1;
  EXPECT_EQ(new_half_game_node(), 3);
  for (DesignNode& n : tree().half_game_design_nodes) n.FF = 0;
  // With no free node the result is -10. The next line shows that 32000 is still an id it will
  // hand out.
  EXPECT_EQ(new_half_game_node(), -10);
  node(32000).FF = -1;
  EXPECT_EQ(new_half_game_node(), 32000);
}


TEST_F(HalfGameLibraryTest, LoadSaveAndCompileAreRefusedWhileTheTreeIsBusy) {
  load_small_library();
  ASSERT_TRUE(save_half_game_design_library());
  const std::string before = file_bytes();

  // ReenteringEvents runs the given call from inside the events pump of the outer operation. The
  // nested load is refused and its refusal recorded, so the outer save completes and the edited
  // node stays.
  test::ReenteringEvents nested_load([] { load_half_game_design_library(0); });
  services().events = &nested_load;
  node(1).SM = "edited";
  EXPECT_TRUE(save_half_game_design_library());
  EXPECT_FALSE(nested_load.refusal.empty());
  EXPECT_EQ(node(1).SM, "edited") << "the nested load did not replace the tree";

  test::ReenteringEvents nested_save([] { save_half_game_design_library(); });
  services().events = &nested_save;
  load_half_game_design_library(0);
  EXPECT_FALSE(nested_save.refusal.empty());
  services().events = &events;

  {
    // While the guard is held, busy is -1, and load, save and compile throw rather than running.
    // When the guard goes out of scope, busy returns to 0.
    const HalfGameTreeBusy busy(TreeBusy::Hold::tree_only);
    EXPECT_EQ(tree().half_game_design_busy, -1);
    EXPECT_THROW(load_half_game_design_library(0), std::runtime_error);
    EXPECT_THROW(save_half_game_design_library(), std::runtime_error);
    EXPECT_THROW(compile_half_game_design_tree(), std::runtime_error);
  }
  EXPECT_EQ(tree().half_game_design_busy, 0);
  EXPECT_NE(before, "");
}

// A tree saved and loaded here is what the runtime builder compiles, and the runtime
// library it writes loads.
TEST_F(HalfGameLibraryTest, ASavedTreeCompilesAndItsRuntimeLibraryLoads) {
  // A random design tree of 3000 nodes built from seed 7. The loop below then gives each node
  // varied attributes so the round trip checks every field.
  test::random_design_tree(test::half_game_design_span(), kHalfGameRuntime,
                           test::half_game_tree_shape(3000), 7);
  for (std::int32_t id = 0; id < 3000; ++id) {
    node(id).QQ = static_cast<std::int16_t>(id % 3);
    node(id).TS = static_cast<std::int16_t>(id % 3 - 1);
    node(id).PS = static_cast<std::int16_t>(id % 11 == 0);
    node(id).JJD = static_cast<std::int16_t>(1 + id % 7);
    node(id).SMEN = "line " + std::to_string(id);
  }
  // Marks the tree loaded, since a save refuses a tree that was never loaded.
  tree().half_game_design_loaded = -1;
  const auto span = test::half_game_design_span();
  // The nodes are copied before saving because the save rewrites the root legends. The comparison
  // below starts at id 1 for that reason.
  const std::vector<DesignNode> original(span.begin(), span.begin() + 3000);
  ASSERT_EQ(save_half_game_design_library(), 2999);

  test::reset_design_tree(test::half_game_design_span());
  load_half_game_design_library(0);
  ASSERT_EQ(tree().half_game_design_loaded, -1);
  EXPECT_EQ(tree().half_game_design_top_id, 2999);
  for (std::int32_t id = 1; id < 3000; ++id) {
    const DesignNode& a = original[static_cast<std::size_t>(id)];
    const DesignNode& b = node(id);
    ASSERT_EQ(b.FF, a.FF) << id;
    ASSERT_EQ(b.child_count, a.child_count) << id;
    for (long k = 1; k <= a.child_count; ++k) ASSERT_EQ(b.children[k], a.children[k]) << id;
    ASSERT_EQ(std::tie(b.ZX, b.ZY, b.QQ, b.TS, b.PS, b.JJD, b.SMEN),
              std::tie(a.ZX, a.ZY, a.QQ, a.TS, a.PS, a.JJD, a.SMEN))
        << id;
  }

  half_game_runtime_ref().clear();
  messages.shown.clear();
  compile_half_game_design_tree();
  // The compile reports how many half games it loaded (2999, the top id) and clears busy
  // afterwards.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"半局运行库转换完毕！2999个半局装入！"});
  EXPECT_EQ(tree().half_game_design_busy, 0);
  half_game_runtime_ref().clear();
  messages.shown.clear();
  // The runtime library that the compile wrote loads with no message, with loaded -1 and the same
  // top id.
  load_half_game_runtime();
  EXPECT_TRUE(messages.shown.empty()) << messages.last_text();
  EXPECT_EQ(half_game_runtime().half_game_runtime_loaded, -1);
  EXPECT_EQ(half_game_runtime().half_game_top_id, 2999);
}

}  // namespace
}  // namespace orv
