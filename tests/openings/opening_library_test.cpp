/*
 * Exercises the opening library: its list of named sub-libraries, the load and save of a
 * sub-library's node tree, the busy guard that refuses nested loads and saves, and the allocator
 * that hands out node ids. Every test starts from a freshly reset library on top of the test
 * services, whose `messages`, `trace` and `events` record what the code shows, writes and pumps.
 * Trees are built either in memory with the fixture helpers or as raw database rows. They are then
 * checked through the node array, where children are stored 1-based and unused slots are left as
 * free.
 */
#include "libraries/openings/opening_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "common/program_folder.h"
#include "engine/storage_scramble.h"
#include "tests/openings/opening_fixture.h"
#include "tests/support/reentering_events.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Fixture sharing the service doubles, with shortcuts into the single opening library.
class OpeningLibraryTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Runs after the services are set up so each test sees an empty tree and list regardless of
    // earlier tests.
    test::reset_opening_library();
  }
  OpeningLibrary& lib() { return opening_library(); }
  // Indexes the node array directly by id, so any id the tests use must be within the array.
  OpeningNode& node(std::int32_t id) { return lib().opening_nodes[id]; }
  fs::path data(const std::string& name) { return program_path("data/" + name); }

  // A small tree: two lines from the root, a pass, a child with a lower id than its
  // parent (the allocator reuses low ids), and comments in both languages.
  void small_tree() {
    // Root is id 0; ids 5 and 2 hang off it, 7 under 5, and 3 (a pass at 0,0) and 1 under 7, so
    // that 7's children sort to {1, 3}.
    test::add_opening_node(5, 0, 16, 4, "右上星", "hoshi");
    test::add_opening_node(2, 0, 4, 16, "", "");
    test::add_opening_node(7, 5, 4, 4, "二连星", "two stars\r\nnext");
    test::add_opening_node(3, 7, 0, 0, "脱先", "pass");
    test::add_opening_node(1, 7, 17, 16, "", "low id");
    // Id 250001 sits above the scramble ranges, which lets the scramble test check that its parent
    // is stored unchanged.
    test::add_opening_node(250001, 2, 10, 10, "高", "above the ranges");
    // Marks the tree as loaded from mine.orv2 with top id 250001, which is the state a save
    // requires.
    test::mark_opening_loaded("mine.orv2", 250001);
  }

  std::vector<std::int32_t> children_of(std::int32_t id) {
    std::vector<std::int32_t> out;
    // Children are held 1-based, in slots 1..child_count, so slot 0 is skipped.
    for (long k = 1; k <= node(id).child_count; ++k) out.push_back(node(id).children[k]);
    return out;
  }
};

// ---------------------------------------------------------------------------------------
// The list

TEST_F(OpeningLibraryTest, ListOfNineteenRowsRepeatsTheNineteenthAsEntryZero) {
  std::vector<std::int64_t> ii;
  // Nineteen rows with II 0..18; II i lands in entry i+1, so row II 4 is entry 5.
  for (int i = 0; i <= 18; ++i) ii.push_back(i);
  test::write_opening_names(ii);
  load_opening_names();
  EXPECT_EQ(lib().opening_name_count, 19);
  EXPECT_EQ(lib().opening_names[1].NAME, "lib0");
  EXPECT_EQ(lib().opening_names[19].NAME, "lib18");
  // Entry 0 is a copy of the nineteenth row, here entry 19.
  EXPECT_EQ(lib().opening_names[0], lib().opening_names[19]);
  const OpeningName& e = lib().opening_names[5];
  EXPECT_EQ(e.NAMEY, "y4");
  EXPECT_EQ(e.SM, "布局4");
  EXPECT_EQ(e.SMEN, "Opening 4");
  EXPECT_EQ(e.DSSX, 16);
  EXPECT_EQ(e.DSSY, 4);
  EXPECT_EQ(e.DS3X, 4);
  EXPECT_EQ(e.DS3Y, 17);
  // The sub-library file name is NAME plus ".orv2".
  EXPECT_EQ(opening_file_name_of(e), "lib4.orv2");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OpeningLibraryTest, ShortOrDamagedListsEndQuietlyKeepingWhatWasRead) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> ii;
    std::int16_t count;
    const char* last_name;  // of entry `count`, when count > 0
  };
  // II 30 in the fifth row ends the load after four entries, while a first row with II 29 fills
  // entry 30 and so gives a count of 30. Fewer than nineteen rows give a count of 0.
  const Case cases[] = {
      {"18 rows", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 0, ""},
      {"II 30 stops the load",
       {0, 1, 2, 3, 30, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
       4,
       "lib3"},
      {"II 29 is the last entry",
       {29, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
       30,
       "lib29"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset and remove between cases so one case's entries and file cannot leak into the next.
    test::reset_opening_library();
    fs::remove(program_path(kOpeningNamesFile));
    test::write_opening_names(c.ii);
    load_opening_names();
    EXPECT_EQ(lib().opening_name_count, c.count);
    if (c.count > 0) {
      EXPECT_EQ(lib().opening_names[c.count].NAME, c.last_name);
      // Even when the load stops early, entry 0 still holds the row at position 19 (ii[18]).
      EXPECT_EQ(lib().opening_names[0].NAME, "lib" + std::to_string(c.ii[18]));
    }
  }
  fs::remove(program_path(kOpeningNamesFile));
  // A stale count of 7 shows that a missing list resets the count rather than leaving it alone.
  lib().opening_name_count = 7;
  load_opening_names();
  EXPECT_EQ(lib().opening_name_count, 0) << "a missing list counts nothing";
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OpeningLibraryTest, AListFieldWithoutAValueStopsTheLoadThere) {
  std::vector<std::int64_t> ii;
  for (int i = 0; i <= 18; ++i) ii.push_back(i);
  test::write_opening_names(ii);
  {
    db::Database database = db::Database::open(program_path(kOpeningNamesFile), db::OpenMode::ReadWrite);
    db::Recordset rows = database.table("bjnm");
    // Nulls SMEN in the row with II 3, which would become entry 4; the load keeps the three
    // entries before it.
    rows.move(3);  // II 3
    rows.edit();
    rows.set_null("SMEN");
    rows.update();
  }
  load_opening_names();
  EXPECT_EQ(lib().opening_name_count, 3);
  // Entry 0 is still taken from the nineteenth row although the load stopped at the fourth.
  EXPECT_EQ(lib().opening_names[0].NAME, "lib18");
  EXPECT_TRUE(messages.shown.empty());
}

// ---------------------------------------------------------------------------------------
// Save and load

TEST_F(OpeningLibraryTest, SaveThenLoadGivesTheSameTreeWithChildrenAscending) {
  small_tree();
  // Entry 3 is not 18, so the root comments are replaced by the help texts. The return is the
  // count of non-root nodes written: 5, 2, 7, 3, 1 and 250001 make 6.
  const auto written = save_opening_library(3);
  ASSERT_EQ(written, 6);
  EXPECT_EQ(messages.last_text(), "定式库保存成功！=6");

  // Expected FF for ids 0..7: -2 marks the root, -1 an unused slot (ids 4 and 6), and any other
  // value is the parent id.
  const std::vector<std::int32_t> parents{-2, 7, 0, 7, -1, 0, -1, 5};
  test::reset_opening_library();
  load_opening_library("mine.orv2", 1);
  ASSERT_EQ(lib().opening_loaded, -1);
  EXPECT_EQ(lib().opening_top_id, 250001);
  EXPECT_EQ(lib().opening_loaded_from, "mine.orv2");
  for (std::int32_t id = 0; id < 8; ++id) EXPECT_EQ(node(id).FF, parents[id]) << id;
  EXPECT_EQ(node(250001).FF, 2);
  // Children come back in ascending id order whatever order they were added in, e.g. root's 5 then
  // 2 become {2, 5}.
  EXPECT_EQ(children_of(0), (std::vector<std::int32_t>{2, 5}));
  EXPECT_EQ(children_of(7), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(children_of(2), (std::vector<std::int32_t>{250001}));
  EXPECT_EQ(node(5).ZX, 16);
  EXPECT_EQ(node(5).ZY, 4);
  EXPECT_EQ(node(3).ZX, 0);
  EXPECT_EQ(node(3).ZY, 0);
  EXPECT_EQ(node(250001).ZX, 10);
  EXPECT_EQ(node(7).SM, "二连星");
  EXPECT_EQ(node(7).SMEN, "two stars\r\nnext");
  EXPECT_EQ(node(1).SM, "");
  EXPECT_EQ(node(1).SMEN, "low id");
  EXPECT_EQ(node(0).SM, kOpeningRootHelpChinese);
  EXPECT_EQ(node(0).SMEN, kOpeningRootHelpEnglish);
  EXPECT_EQ(node(0).ZX, 0);
  EXPECT_EQ(node(0).ZY, 0);
  // The completion line ends with the top id read back.
  EXPECT_EQ(trace.text, "布局设计库加载完成=250001");

  // Saving again writes the same file.
  lib().opening_file_name = "mine.orv2";
  const std::string first = test::read_file_bytes(data("mine.orv2"));
  ASSERT_EQ(save_opening_library(3), 6);
  // Two saves of the same tree produce byte-identical files, so the output does not depend on
  // anything but the tree.
  EXPECT_EQ(test::read_file_bytes(data("mine.orv2")), first);
}

TEST_F(OpeningLibraryTest, TheRootRowMarksScrambledStorageAndOtherRowsAreScrambled) {
  small_tree();
  // Entry 0, so the root keeps the fuseki help texts rather than its own comments.
  ASSERT_TRUE(save_opening_library(0));
  db::Database database = db::Database::open(data("mine.orv2"), db::OpenMode::ReadOnly);
  db::Recordset rows = database.table("BUJU");
  EXPECT_EQ(rows.int32("II"), 0) << "the root row comes first";
  // The root row's FF is the marker that tells a later load the other rows are scrambled.
  EXPECT_EQ(rows.int32("FF"), kScrambledMarker);
  std::vector<std::int32_t> ids;
  for (rows.move_next(); !rows.eof(); rows.move_next()) {
    const std::int32_t id = rows.int32("II");
    ids.push_back(id);
    const OpeningNode& n = node(id);
    // Coordinates are scrambled for every non-root row, including the pass at 0,0 on id 3.
    EXPECT_NE(rows.int16("ZX"), n.ZX) << id;
    EXPECT_NE(rows.int16("ZY"), n.ZY) << id;
    // Parents are scrambled only for ids up to the last range end; 250001 lies above it.
    if (id <= storage_scramble_settings().opening_library.range_ends[2])
      EXPECT_NE(rows.int32("FF"), n.FF) << id;
    else
      EXPECT_EQ(rows.int32("FF"), n.FF) << "ids above the ranges keep their parent";
    // Comments are stored as they are.
    EXPECT_EQ(rows.text("SM"), n.SM);
  }
  // Rows after the root follow ascending id, not the order the nodes were added.
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 5, 7, 250001})) << "ascending id";
}

TEST_F(OpeningLibraryTest, AFileWithoutTheMarkerIsReadAsStoredInAnyRowOrder) {
  // Rows out of id order, with a root FF of 0 rather than the marker, so nothing is unscrambled.
  test::write_raw_opening_library("plain.orv2", {{4, 2, 16, 17, "b", "B"},
                                                 {0, 0, 0, 0, "根", "root"},
                                                 {2, 0, 4, 4},
                                                 {1, 0, 17, 4},
                                                 {3, 2, 25, 5, "", "ZX 25"},
                                                 {6, 1, 5, 0, "", "ZY 0"},
                                                 {5, 1, 5, 20, "", "ZY 20"},
                                                 {8, 1, 0, 5, "", "ZX 0"},
                                                 {9, 1, -1, 5, "", "ZX -1"}});
  load_opening_library("plain.orv2", 0);
  ASSERT_EQ(lib().opening_loaded, -1);
  EXPECT_EQ(lib().opening_top_id, 9);
  // The stored root FF of 0 is replaced by -2 on load.
  EXPECT_EQ(node(0).FF, -2);
  EXPECT_EQ(node(0).SM, "根");
  EXPECT_EQ(children_of(0), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(children_of(2), (std::vector<std::int32_t>{3, 4}));
  // Child order is by id even though row 6 was stored before row 5.
  EXPECT_EQ(children_of(1), (std::vector<std::int32_t>{5, 6, 8, 9}));
  EXPECT_EQ(node(4).ZX, 16);
  EXPECT_EQ(node(4).ZY, 17);
  // A move off the board in either coordinate is a pass.
  for (const std::int32_t pass : {3, 5, 6, 8, 9}) {
    EXPECT_EQ(node(pass).ZX, 0) << pass;
    EXPECT_EQ(node(pass).ZY, 0) << pass;
  }
}

TEST_F(OpeningLibraryTest, ProgressLinesEveryHundredRowsInTheInterfaceLanguage) {
  std::vector<test::RawOpeningRow> rows{{0, 0, 0, 0}};
  // A chain of 200 nodes, each the child of the one before, giving 201 rows.
  for (std::int64_t id = 1; id <= 200; ++id) rows.push_back({id, id - 1, 4, 4});
  test::write_raw_opening_library("p.orv2", rows);
  struct Case {
    std::int16_t language;
    const char* prefix;
  };
  // Language 0 picks the Chinese prefix and 1 the English one; the closing line is always the
  // same.
  for (const Case c : {Case{0, "正在加载布局定式设计库"}, Case{1, "LOADING NOW="}}) {
    trace.progress.clear();
    const int pumped = events.calls;
    load_opening_library("p.orv2", c.language);
    // A progress line at rows 1, 101 and 201, then the completion line carrying the top id 200.
    EXPECT_EQ(trace.progress,
              (std::vector<std::string>{std::string(c.prefix) + "1", std::string(c.prefix) + "101",
                                        std::string(c.prefix) + "201", "布局设计库加载完成=200"}));
    // Events are pumped once per progress line, three times for 201 rows.
    EXPECT_EQ(events.calls - pumped, 3);
  }
}

TEST_F(OpeningLibraryTest, RowsAboveTheOldCutOffStillLoad) {
  // Ids and parents up to 300000 are accepted; the next case list shows 300001 is not.
  test::write_raw_opening_library("big.orv2", {{0, 0, 0, 0},
                                               {1, 0, 4, 4},
                                               {299001, 1, 16, 16},
                                               {299002, 299001, 4, 16},
                                               {300000, 299002, 16, 4}});
  load_opening_library("big.orv2", 0);
  ASSERT_EQ(lib().opening_loaded, -1);
  EXPECT_EQ(lib().opening_top_id, 300000);
  EXPECT_EQ(children_of(299002), (std::vector<std::int32_t>{300000}));
}

TEST_F(OpeningLibraryTest, BadSubLibrariesFailWithTheirMessages) {
  struct Case {
    const char* what;
    std::vector<test::RawOpeningRow> rows;
    const char* message;
    std::int32_t top_id_after;
  };
  // Thirty-one children of the root exceed the per-node limit; dropping the last gives thirty,
  // which is accepted below.
  std::vector<test::RawOpeningRow> thirty_one{{0, 0, 0, 0}};
  for (std::int64_t id = 1; id <= 31; ++id) thirty_one.push_back({id, 0, 4, 4});
  std::vector<test::RawOpeningRow> thirty(thirty_one.begin(), thirty_one.end() - 1);
  // Every case fails with loaded 0. Only the orphan case keeps a top id (9), since ids are checked
  // before parents are linked; all other cases leave the top id at 0.
  const Case cases[] = {
      {"31 children", thirty_one, kOpeningFormatMessage, 0},
      {"id 300001", {{0, 0, 0, 0}, {300001, 0, 4, 4}}, kOpeningFormatMessage, 0},
      {"negative id", {{0, 0, 0, 0}, {-1, 0, 4, 4}}, kOpeningFormatMessage, 0},
      {"parent 300001", {{0, 0, 0, 0}, {1, 300001, 4, 4}}, kOpeningFormatMessage, 0},
      {"non-root row with the root's parent", {{0, 0, 0, 0}, {1, -2, 4, 4}}, kOpeningFormatMessage, 0},
      {"scrambled parent at the bottom of the 32-bit range",
       {{0, kScrambledMarker, 0, 0}, {1, -2147483647, 4, 4}}, kOpeningFormatMessage, 0},
      {"parent without a row", {{0, 0, 0, 0}, {1, 0, 4, 4}, {9, 8, 4, 4}}, kOpeningOrphanMessage, 9},
      {"parents in a cycle", {{0, 0, 0, 0}, {1, 0, 4, 4}, {2, 3, 4, 4}, {3, 2, 4, 4}}, kOpeningFormatMessage, 0},
      {"its own parent", {{0, 0, 0, 0}, {1, 0, 4, 4}, {2, 2, 4, 4}}, kOpeningFormatMessage, 0},
      {"empty table", {}, kOpeningFormatMessage, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes a fresh file so rows from the previous case are not kept.
    fs::remove(data("bad.orv2"));
    test::write_raw_opening_library("bad.orv2", c.rows);
    // Cleared per case so the check sees exactly one message from this load.
    messages.shown.clear();
    load_opening_library("bad.orv2", 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(lib().opening_loaded, 0);
    EXPECT_EQ(lib().opening_top_id, c.top_id_after);
  }
  // Thirty children are within bounds.
  fs::remove(data("bad.orv2"));
  test::write_raw_opening_library("bad.orv2", thirty);
  load_opening_library("bad.orv2", 0);
  EXPECT_EQ(lib().opening_loaded, -1);
  EXPECT_EQ(node(0).child_count, 30);
}

TEST_F(OpeningLibraryTest, ACommentWithoutAValueOrAMissingFieldIsAFormatError) {
  test::write_raw_opening_library("n.orv2", {{0, 0, 0, 0}, {1, 0, 4, 4}});
  {
    db::Database database = db::Database::open(data("n.orv2"), db::OpenMode::ReadWrite);
    db::Recordset rows = database.table("BUJU");
    // Nulls SM on the non-root row; a null comment fails the whole load.
    rows.move(1);
    rows.edit();
    rows.set_null("SM");
    rows.update();
  }
  load_opening_library("n.orv2", 0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kOpeningFormatMessage});
  EXPECT_EQ(lib().opening_loaded, 0);

  messages.shown.clear();
  // A BUJU table with only II: the missing fields are a format error too.
  db::Database::create(data("other.orv2"), {{{"BUJU", {{"II", db::FieldType::Int32}}}}}).close();
  load_opening_library("other.orv2", 0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kOpeningFormatMessage});
}

TEST_F(OpeningLibraryTest, AMissingFileOrANameOutsideTheDataFolderLeavesTheTree) {
  small_tree();
  // A real file one level up: "../x" must not reach it.
  test::write_raw_opening_library("../x.orv2", {{0, 0, 0, 0}});
  // A name longer than the file system allows names no file either.
  const std::string too_long = std::string(300, 'n') + ".orv2";
  // Missing files, path separators of either kind, a drive prefix, an empty name, any "..", and an
  // over-long name are all treated as a missing database.
  for (const std::string& name : {std::string("none.orv2"), std::string("../x.orv2"),
                                  std::string("..\\x.orv2"), std::string("sub/x.orv2"),
                                  std::string("c:x.orv2"), std::string(), std::string("a..b.orv2"),
                                  too_long}) {
    SCOPED_TRACE(name);
    messages.shown.clear();
    load_opening_library(name, 1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kMissingDatabaseMessage});
    EXPECT_EQ(lib().opening_loaded, 0);
    // The top id is cleared, but the tree itself is not touched, as node 250001 shows.
    EXPECT_EQ(lib().opening_top_id, 0);
    EXPECT_EQ(node(250001).FF, 2) << "the tree stays as it was";
  }
  // opening_data_path gives no path for rejected names and the data/ path for a plain file name.
  EXPECT_FALSE(opening_data_path("../x.orv2"));
  EXPECT_FALSE(opening_data_path(too_long));
  EXPECT_EQ(opening_data_path("lib1.orv2"), data("lib1.orv2"));
}

TEST_F(OpeningLibraryTest, RootOnlyLibraryLoadsButCannotBeSaved) {
  // A root row whose FF, ZX and ZY are arbitrary values: the root is taken as the root whatever
  // these fields hold.
  test::write_raw_opening_library("root.orv2", {{0, -3, 0x35, 0x5A, "r", "R"}});
  const std::string before = test::read_file_bytes(data("root.orv2"));
  load_opening_library("root.orv2", 0);
  EXPECT_EQ(lib().opening_loaded, -1);
  EXPECT_EQ(lib().opening_top_id, 0);
  EXPECT_EQ(node(0).SM, "r");
  lib().opening_file_name = "root.orv2";
  // With no node but the root the save is refused as not open, with an error icon, and the file is
  // left unchanged.
  EXPECT_FALSE(save_opening_library(0));
  EXPECT_EQ(messages.last_text(), kOpeningNotOpenMessage);
  EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
  EXPECT_EQ(test::read_file_bytes(data("root.orv2")), before);
}

TEST_F(OpeningLibraryTest, SaveGoesOnlyToTheFileTheTreeCameFrom) {
  small_tree();
  // Writes mine.orv2 first, so each refused case can be checked against these bytes.
  ASSERT_TRUE(save_opening_library(0));
  const std::string mine = test::read_file_bytes(data("mine.orv2"));

  struct Case {
    const char* what;
    void (*arrange)(OpeningLibrary&);
  };
  // Each case breaks one of the conditions for a save: chosen name equal to the loaded-from name,
  // loaded flag set, and a name inside data/.
  const Case cases[] = {
      {"another entry chosen", [](OpeningLibrary& l) { l.opening_file_name = "other.orv2"; }},
      {"never loaded", [](OpeningLibrary& l) { l.opening_loaded = 0; }},
      {"loaded from another file (the main window's browse)",
       [](OpeningLibrary& l) { l.opening_loaded_from = "other.orv2"; }},
      {"a name outside data/",
       [](OpeningLibrary& l) { l.opening_file_name = l.opening_loaded_from = "../mine.orv2"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restored each time because the previous case's arrange changed the library state.
    test::mark_opening_loaded("mine.orv2", 250001);
    c.arrange(lib());
    messages.shown.clear();
    EXPECT_FALSE(save_opening_library(0));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kOpeningNotOpenMessage});
  }
  EXPECT_EQ(test::read_file_bytes(data("mine.orv2")), mine);
  EXPECT_FALSE(fs::exists(data("other.orv2")));
  // Checks that "../mine.orv2" was not written into the program folder either.
  EXPECT_FALSE(fs::exists(program_path("mine.orv2")));

  // A load of another file that stops at a missing parent keeps its top id, but the
  // half-linked tree is not saved over the chosen file.
  test::write_raw_opening_library("orphan.orv2", {{0, 0, 0, 0}, {4, 3, 4, 4}});
  // Stops at the missing parent 3 with top id 4 set, but loaded stays 0, so the save below is
  // refused.
  load_opening_library("orphan.orv2", 0);
  EXPECT_EQ(lib().opening_top_id, 4);
  lib().opening_file_name = "orphan.orv2";
  EXPECT_FALSE(save_opening_library(0));
}

TEST_F(OpeningLibraryTest, RootCommentsBecomeTheHelpTextsExceptWithEntryEighteen) {
  struct Case {
    std::int16_t entry;
    const char* sm;
    const char* smen;
  };
  // Entry 18 keeps the root's own comments; entries 0 and 17 replace them with the help texts.
  for (const Case c : {Case{18, "自己的", "own"}, Case{0, kOpeningRootHelpChinese, kOpeningRootHelpEnglish},
                       Case{17, kOpeningRootHelpChinese, kOpeningRootHelpEnglish}}) {
    SCOPED_TRACE(c.entry);
    test::reset_opening_library();
    small_tree();
    node(0).SM = "自己的";
    node(0).SMEN = "own";
    // The replacement happens in memory during the save, not only in the file.
    ASSERT_TRUE(save_opening_library(c.entry));
    EXPECT_EQ(node(0).SM, c.sm);
    test::reset_opening_library();
    load_opening_library("mine.orv2", 0);
    EXPECT_EQ(node(0).SM, c.sm);
    EXPECT_EQ(node(0).SMEN, c.smen);
  }
  // The help texts: 26 and 20 lines, every one closed by CR LF.
  const auto lines = [](const std::string& text) {
    std::size_t n = 0;
    // Counts CR LF pairs, stepping past each one found so overlapping matches are not counted
    // twice.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
  };
  EXPECT_EQ(lines(kOpeningRootHelpChinese), 26u);
  EXPECT_EQ(lines(kOpeningRootHelpEnglish), 20u);
  EXPECT_NE(std::string(kOpeningRootHelpEnglish).find("\r\nLearn the fuseki: \r\n"), std::string::npos);
}

TEST_F(OpeningLibraryTest, ASaveFailingHalfWayLeavesTheFileAndCanRunAgain) {
  small_tree();
  ASSERT_TRUE(save_opening_library(0));
  const std::string before = test::read_file_bytes(data("mine.orv2"));
  node(7).SM = "changed";
  std::vector<std::int32_t> shown;
  // The save reports progress by id at 1, 101 and 201 while scanning ids, even though most are
  // unused; throwing at 201 aborts it midway.
  const auto failing = [&](std::int32_t id) {
    shown.push_back(id);
    if (id == 201) throw std::runtime_error("disk full");
  };
  messages.shown.clear();
  // The exception's text becomes the only message and the save returns false.
  EXPECT_FALSE(save_opening_library(0, failing));
  EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 101, 201}));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"disk full"});
  // The earlier file survives intact and no ".writing" file is left in data/, so the aborted
  // output never replaced it.
  EXPECT_EQ(test::read_file_bytes(data("mine.orv2")), before);
  for (const auto& entry : fs::directory_iterator(data("")))
    EXPECT_EQ(entry.path().filename().string().find(".writing"), std::string::npos);
  // The busy flag is released on the failure path too, which is why the next save can run.
  EXPECT_EQ(lib().opening_busy, 0);

  EXPECT_EQ(save_opening_library(0), 6);
  test::reset_opening_library();
  load_opening_library("mine.orv2", 0);
  // The edit made before the failed save is saved by the second run.
  EXPECT_EQ(node(7).SM, "changed");
}

TEST_F(OpeningLibraryTest, ATemplateThatCannotBeCopiedIsADatabaseError) {
  small_tree();
  // A folder in place of the template file makes the copy fail; the target file is then never
  // created.
  fs::create_directories(data("BUJUKK.orv2"));  // a folder where the template should be
  EXPECT_FALSE(save_opening_library(0));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kDatabaseErrorMessage});
  EXPECT_FALSE(fs::exists(data("mine.orv2")));
}

TEST_F(OpeningLibraryTest, TheTemplateIsMadeFromItsSchemaWhenMissing) {
  small_tree();
  ASSERT_TRUE(save_opening_library(0));
  // The template created from the schema has an empty BUJU table with all six fields.
  db::Database database = db::Database::open(data("BUJUKK.orv2"), db::OpenMode::ReadOnly);
  db::Recordset rows = database.table("BUJU");
  EXPECT_TRUE(rows.empty());
  for (const char* field : {"II", "FF", "ZX", "ZY", "SM", "SMEN"}) EXPECT_TRUE(rows.has_field(field));
}

// ---------------------------------------------------------------------------------------
// While busy


TEST_F(OpeningLibraryTest, LoadsAndSavesAreRefusedWhileTheTreeIsBusy) {
  small_tree();
  ASSERT_TRUE(save_opening_library(0));
  const std::string before = test::read_file_bytes(data("mine.orv2"));
  node(7).SM = "edited";

  // A save started from the events a load lets run.
  test::ReenteringEvents nested_save([] { save_opening_library(0); });
  services().events = &nested_save;
  test::write_raw_opening_library("other.orv2", {{0, 0, 0, 0}, {1, 0, 4, 4}});
  load_opening_library("other.orv2", 0);
  // The nested save is refused; the outer load still completes and mine.orv2 keeps the pre-edit
  // bytes.
  EXPECT_FALSE(nested_save.refusal.empty());
  EXPECT_EQ(test::read_file_bytes(data("mine.orv2")), before);
  EXPECT_EQ(lib().opening_loaded_from, "other.orv2");

  // A load started from the events a save lets run.
  test::mark_opening_loaded("other.orv2", 1);
  test::ReenteringEvents nested_load([] { load_opening_library("mine.orv2", 0); });
  services().events = &nested_load;
  // Other.orv2 has one non-root node, so the outer save returns 1 while the nested load is
  // refused.
  EXPECT_EQ(save_opening_library(0), 1);
  EXPECT_FALSE(nested_load.refusal.empty());
  EXPECT_EQ(lib().opening_loaded_from, "other.orv2");
  // Puts the plain event double back before the guard tests.
  services().events = &events;

  {
    // Holding the guard sets busy to -1. Load, save and a second guard all throw while it lives,
    // and the destructor returns busy to 0.
    const OpeningTreeBusy busy;
    EXPECT_EQ(lib().opening_busy, -1);
    EXPECT_THROW(load_opening_library("mine.orv2", 0), std::runtime_error);
    EXPECT_THROW(save_opening_library(0), std::runtime_error);
    EXPECT_THROW(OpeningTreeBusy{}, std::runtime_error);
  }
  EXPECT_EQ(lib().opening_busy, 0);
}

// ---------------------------------------------------------------------------------------
// The allocator

TEST_F(OpeningLibraryTest, NewNodesAreTheLowestFreeIdAndAFullTreeGivesMinusTen) {
  // FF 0 on ids 1 and 2 marks them used, so the lowest free id is 3.
  node(1).FF = 0;
  node(2).FF = 0;
  node(3).ZX = 5;
  node(3).SM = "old";
  node(3).child_count = 4;
  // Allocation clears the reused slot's moves, comment and children.
  EXPECT_EQ(new_opening_node(), 3);
  EXPECT_EQ(node(3).ZX, 0);
  EXPECT_EQ(node(3).SM, "");
  EXPECT_EQ(node(3).child_count, 0);
  // Allocation does not claim the slot; only setting its FF takes it out of the free pool.
  EXPECT_EQ(new_opening_node(), 3) << "it stays free until its FF is set";
  node(3).FF = 1;
  EXPECT_EQ(new_opening_node(), 4);

  // Every slot used (root kept at -2) leaves nothing free, so -10 is returned.
  for (OpeningNode& n : lib().opening_nodes) n.FF = 0;
  node(0).FF = -2;
  EXPECT_EQ(new_opening_node(), -10);
  // Setting FF to -1 frees that slot, and it is found even at a high id.
  node(123456).FF = -1;
  EXPECT_EQ(new_opening_node(), 123456);
}

}  // namespace
}  // namespace orv
