// The designers' saves of the two pattern libraries, read back by the engine's loaders and
// by plain SQL.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/handler_guard.h"
#include "libraries/patterns/pattern_library_save.h"
#include "tests/support/pattern_fixtures.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// Keeps a record of every callback so the tests can check their order and number. progress
// collects each record number announced, switches collects every call to enable_save_button in
// order, enabled holds the latest state, and saved counts library_saved calls.
class RecordingSaveView final : public PatternSaveView {
 public:
  void show_save_progress(int record) override { progress.push_back(record); }
  void enable_save_button(bool on) override {
    enabled = on;
    switches.push_back(on);
  }
  void library_saved() override { ++saved; }

  std::vector<int> progress;
  // Starts true, so a save that is refused before it touches the button still reads as enabled.
  bool enabled = true;
  std::vector<bool> switches;
  int saved = 0;
};

// Runs a function of its own at every point where the save lets window events run.
class ScriptedEvents final : public EventPump {
 public:
  // calls is raised before the script runs, so the script receives 1 at the first pump and 2 at
  // the second. calls counts every pump, even with no script set.
  void process_events() override {
    if (script) script(++calls);
  }
  std::function<void(int)> script;
  int calls = 0;
};

// Every row of a table, each as its fields in schema order, read with plain SQL.
std::vector<std::vector<std::string>> sql_rows(const fs::path& file, const std::string& select) {
  // Failures are reported with EXPECT rather than ASSERT, so the function still returns. If the
  // prepare fails, stmt stays null, the loop is skipped and the result is empty. Every column is
  // read through SQLite's text conversion, so an integer -2 comes back as "-2" and SQL NULL as
  // "<null>", which keeps it apart from empty text.
  sqlite3* db = nullptr;
  std::vector<std::vector<std::string>> rows;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, select.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      const auto* text = sqlite3_column_text(stmt, c);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
    }
    rows.push_back(row);
  }
  // Finalizing a null statement and closing a null handle are both harmless in SQLite, so these
  // run even after a failed open or prepare.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// What a loader gives back for a saved record: the box cells, the pattern's point empty,
// every cell outside the box empty.
PatternRecord as_loaded(PatternRecord p) {
  // The box bounds are inclusive. With sx=3 and ex=5, column 2 is cleared and columns 3..5 are
  // kept. The point (4,4) is cleared last, because the loader hands it back empty even when the
  // designer stored a stone there.
  for (int x = 1; x <= 7; ++x)
    for (int y = 1; y <= 7; ++y)
      if (x < p.sx || x > p.ex || y < p.sy || y > p.ey) p.grid[x][y] = kCellEmpty;
  p.grid[4][4] = kCellEmpty;
  return p;
}

SidePatternRecord as_loaded(SidePatternRecord p) {
  for (int c = -9; c <= 9; ++c)
    for (int l = 1; l <= 6; ++l)
      if (c < p.sx || c > p.ex || l > p.ey) p.grid[c][l] = kCellEmpty;
  p.grid[0][p.dy] = kCellEmpty;
  return p;
}

// The scalar fields are compared as one tuple, so a mismatch prints all of them together. Marks
// are compared only up to want.qs, so stale marks beyond the count are ignored. Every cell of the
// 7 by 7 grid is compared.
void expect_same(const PatternRecord& got, const PatternRecord& want) {
  EXPECT_EQ(std::tie(got.jj, got.sx, got.ex, got.sy, got.ey, got.used, got.qs),
            std::tie(want.jj, want.sx, want.ex, want.sy, want.ey, want.used, want.qs));
  for (int m = 1; m <= want.qs; ++m) EXPECT_EQ(got.marks[m], want.marks[m]) << "mark " << m;
  for (int x = 1; x <= 7; ++x)
    for (int y = 1; y <= 7; ++y) EXPECT_EQ(got.grid[x][y], want.grid[x][y]) << "cell " << x << "," << y;
}

void expect_same(const SidePatternRecord& got, const SidePatternRecord& want) {
  EXPECT_EQ(std::tie(got.jj, got.sx, got.ex, got.dy, got.ey, got.used, got.qs),
            std::tie(want.jj, want.sx, want.ex, want.dy, want.ey, want.used, want.qs));
  for (int m = 1; m <= want.qs; ++m) EXPECT_EQ(got.marks[m], want.marks[m]) << "mark " << m;
  for (int c = -9; c <= 9; ++c)
    for (int l = 1; l <= 6; ++l) EXPECT_EQ(got.grid[c][l], want.grid[c][l]) << "cell " << c << "," << l;
}

// The same small pattern each time, differing only in jj. This lets SUM(JJ) and the loaded jj
// values show which records reached the file.
PatternRecord core_pattern(std::int16_t jj = 1) {
  return centre_pattern({"       ", "       ", "  .X.  ", "  O*.  ", "  ...  ", "       ", "       "}, {}, jj);
}

class PatternSaveTest : public PatternEngineTest {
 protected:
  fs::path centre_file() const { return program_path(kCentrePatternLibrary); }
  fs::path side_file() const { return program_path(kSidePatternLibrary); }

  // The leftovers of a save in the data folder besides the libraries and templates.
  std::vector<std::string> stray_files() const {
    // The four names are the libraries and their templates. Anything else, such as a working copy
    // a failed save left behind, is returned.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(program_path("data"))) {
      const std::string name = entry.path().filename().string();
      if (name != "modK.orv2" && name != "modKK.orv2" && name != "BmodK.orv2" && name != "BmodKK.orv2")
        names.push_back(name);
    }
    return names;
  }

  RecordingSaveView view;
};

// ---------------------------------------------------------------------------------------
// What is written and read back

TEST_F(PatternSaveTest, CentreRecordsComeBackAsSavedWithThePointEmptyAndDeletedOnesClosedUp) {
  // Uses every cell code the fixture knows, with marks in four corners and one inside the box.
  PatternRecord full = centre_pattern({"?XO.xo#",
                                       "#?XO.xo",
                                       "o#?XO.x",
                                       "xo#*?XO",
                                       ".xo#?XO",
                                       "O.xo#?X",
                                       "XO.xo#?"},
                                      {{1, 1}, {7, 7}, {4, 3}, {1, 7}, {7, 1}}, 9);
  full.grid[4][4] = kCellOwn;  // the designer stores the move as a black stone
  // The box is not centred on the point, so the loader must keep box cells on both sides of it.
  PatternRecord off_centre = centre_pattern({"       ",
                                             "  ?X.  ",
                                             "  OO.. ",
                                             "  .*X. ",
                                             "  ...# ",
                                             "       ",
                                             "       "},
                                            {{6, 5}}, 3);
  PatternRecord deleted = core_pattern(5);
  // used = 0 marks a deletion. This record sits fifth in the design, and the loader is expected to
  // skip it so that the sixth comes back as record 5.
  deleted.used = 0;
  const std::vector<PatternRecord> design = {full, core_pattern(2), off_centre, core_pattern(4), deleted,
                                             centre_pattern({"       ", "       ", "  x.o  ", "  #*?  ",
                                                             "  X.O  ", "       ", "       "},
                                                            {{3, 3}, {5, 5}}, 6)};
  set_centre_design(design);

  EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::saved);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"定式库保存成功！"});

  // Clearing the engines before loading makes every checked value come from the file rather than
  // from memory.
  reset_pattern_engines();
  load_pattern_library();
  const CentrePatternState& st = centre_pattern_state();
  // -1 after a load, with nothing picked in the designer.
  EXPECT_EQ(st.pattern_design_loaded, -1);
  // ASSERT, so the loop below never reads past the loaded records.
  ASSERT_EQ(st.pattern_design_count, 5);
  const std::vector<PatternRecord> kept = {design[0], design[1], design[2], design[3], design[5]};
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i + 1));
    // Loaded records are numbered from 1, so kept[i] is compared with record i+1.
    expect_same(st.design_patterns[static_cast<long>(i) + 1], as_loaded(kept[i]));
  }
}

TEST_F(PatternSaveTest, SideRecordsComeBackWithNegativeColumnsAndMarks) {
  // Spans the full width from -9 to 9 and all six lines. Marks sit at both extreme columns and at
  // column 0.
  SidePatternRecord wide = side_pattern({"X.O.x.o.#.?.XO.xo#?",
                                         "?.#.o.x.O*.?#oxOX..",
                                         ".XO.............X.O",
                                         "...................",
                                         "?????????.?????????",
                                         "O.......X.........."},
                                        {{-9, 1}, {9, 6}, {-1, 2}, {0, 3}, {-5, 4}}, 8);
  wide.grid[0][2] = kCellOwn;  // the move as the designer stores it
  const SidePatternRecord narrow = side_pattern({"O*.", "..X"}, {{-1, 1}}, 2);
  const SidePatternRecord deep = side_pattern({"...", "...", "...", "...", "X*O", "?.?"}, {}, 1);
  const std::vector<SidePatternRecord> design = {wide, narrow, deep};
  set_side_design(design);

  EXPECT_EQ(save_side_pattern_library(view), PatternSaveOutcome::saved);
  // The side message ends with the number of records written.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"定式库保存成功！=3"});

  reset_pattern_engines();
  load_side_pattern_library();
  const SidePatternState& st = side_pattern_state();
  ASSERT_EQ(st.side_pattern_design_count, 3);
  for (std::size_t i = 0; i < design.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i + 1));
    expect_same(st.design_side_patterns[static_cast<long>(i) + 1], as_loaded(design[i]));
  }
}

TEST_F(PatternSaveTest, PlainSqlSeesTheFieldsAndTextsAsWritten) {
  PatternRecord centre = example_centre_pattern(7);
  centre.grid[4][4] = kCellOwn;
  set_centre_design({centre, core_pattern(3)});
  ASSERT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::saved);

  EXPECT_EQ(sql_rows(centre_file(), "SELECT II, SX, EX, SY, EY, JJ, QS, QXY, QP FROM MOD ORDER BY rowid"),
            (std::vector<std::vector<std::string>>{
                {"1", "3", "5", "3", "5", "7", "2", "|QS1Z53||QS2Z35|",
                 "|330||341||355||436||441||453||530||542||554|"},
                {"2", "3", "5", "3", "5", "3", "0", "", "|330||342||350||431||440||450||530||540||550|"}}));

  set_side_design({example_side_pattern(4)});
  ASSERT_EQ(save_side_pattern_library(view), PatternSaveOutcome::saved);
  EXPECT_EQ(sql_rows(side_file(), "SELECT II, SX, EX, EY, DY, JJ, QS, QXY, QP FROM BMOD"),
            (std::vector<std::vector<std::string>>{{"1", "-2", "1", "2", "1", "4", "1", "|QS1F21|",
                                                    "|-212||-226||-110||-120||010||020||110||120|"}}));
}

// ---------------------------------------------------------------------------------------
// Progress, empty libraries and the save button

TEST_F(PatternSaveTest, ProgressEveryHundredRecordsAndTheButtonComesBack) {
  // 250 records give progress at records 1, 101 and 201. That is one event pump per report, and
  // the button goes off once and on once.
  std::vector<PatternRecord> many(250, core_pattern());
  set_centre_design(many);

  EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::saved);

  EXPECT_EQ(view.progress, (std::vector<int>{1, 101, 201}));
  EXPECT_EQ(events.calls, 3);
  EXPECT_EQ(view.switches, (std::vector<bool>{false, true}));
  EXPECT_EQ(view.saved, 1);
  // II runs without gaps from 1 to 250.
  EXPECT_EQ(sql_rows(centre_file(), "SELECT COUNT(*), MIN(II), MAX(II) FROM MOD"),
            (std::vector<std::vector<std::string>>{{"250", "1", "250"}}));
}

TEST_F(PatternSaveTest, NoRecordsSavesAnEmptyTableThatLoadsWithCountZero) {
  // The first save leaves a file with one row. The later empty save must then replace it rather
  // than keep the old row.
  set_centre_design({core_pattern()});
  ASSERT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::saved);
  // The count is set directly, so the one record still in the design array must be ignored.
  centre_pattern_state().pattern_design_count = 0;
  set_side_design({});

  EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::saved);
  EXPECT_EQ(save_side_pattern_library(view), PatternSaveOutcome::saved);

  // Two centre successes, then the side success with =0.
  EXPECT_EQ(messages.texts(),
            (std::vector<std::string>{"定式库保存成功！", "定式库保存成功！", "定式库保存成功！=0"}));
  EXPECT_EQ(sql_rows(centre_file(), "SELECT COUNT(*) FROM MOD"), (std::vector<std::vector<std::string>>{{"0"}}));
  EXPECT_EQ(sql_rows(side_file(), "SELECT COUNT(*) FROM BMOD"), (std::vector<std::vector<std::string>>{{"0"}}));
  load_pattern_library();
  EXPECT_EQ(centre_pattern_state().pattern_design_count, 0);
  EXPECT_EQ(centre_pattern_state().pattern_design_loaded, -1);
}

// ---------------------------------------------------------------------------------------
// Failures keep the old library

TEST_F(PatternSaveTest, ARecordTheLoaderWouldRefuseKeepsTheOldLibraryAndTheSaveCanRunAgain) {
  // Each case spoils the fourth record. The error names it as "pattern 4", counting from 1, and
  // three good rows have already been written by then.
  struct Case {
    const char* name;
    std::function<void(PatternRecord&)> spoil;
  };
  const std::vector<Case> cases = {
      {"cell code without a digit", [](PatternRecord& p) { p.grid[3][3] = 7; }},
      {"mark outside the template", [](PatternRecord& p) {
         p.qs = 1;
         p.marks[1] = PointXY{8, 1};
       }},
      {"box beyond the grid", [](PatternRecord& p) { p.ex = 8; }},
      {"six marks", [](PatternRecord& p) { p.qs = 6; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a freshly written and loaded two-record library. That way, before
    // always holds a good library and no state carries over from the previous case.
    reset_pattern_engines();
    messages.shown.clear();
    view = RecordingSaveView{};
    save_centre_patterns({core_pattern(1), core_pattern(2)});
    load_pattern_library();
    const std::string before = read_file_bytes(centre_file());
    std::vector<PatternRecord> design(5, core_pattern(6));
    c.spoil(design[3]);  // written after three good rows
    set_centre_design(design);

    EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::failed);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.last_text().find("pattern 4"), std::string::npos) << messages.last_text();
    // On failure the old file keeps every byte and no temporary file is left behind.
    EXPECT_EQ(read_file_bytes(centre_file()), before);
    EXPECT_TRUE(stray_files().empty());
    // The button is switched off and then back on, even on failure.
    EXPECT_EQ(view.switches, (std::vector<bool>{false, true}));
    EXPECT_EQ(view.saved, 0);

    // Record 4 is design[3], the spoiled one. With it replaced, all five records have jj 6, so the
    // sum is 30.
    centre_pattern_state().design_patterns[4] = core_pattern(6);
    EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::saved);
    EXPECT_EQ(sql_rows(centre_file(), "SELECT COUNT(*), SUM(JJ) FROM MOD"),
              (std::vector<std::vector<std::string>>{{"5", "30"}}));
  }
}

TEST_F(PatternSaveTest, ASideRecordTheLoaderWouldRefuseIsNotWritten) {
  SidePatternRecord bad_line = side_pattern({"X*.", "..."});
  bad_line.dy = 7;
  SidePatternRecord bad_mark = side_pattern({"X*.", "..."}, {{-1, 0}});
  for (const SidePatternRecord& bad : {bad_line, bad_mark}) {
    messages.shown.clear();
    set_side_design({side_pattern({"X*.", "..."}), bad});

    EXPECT_EQ(save_side_pattern_library(view), PatternSaveOutcome::failed);

    EXPECT_NE(messages.last_text().find("pattern 2"), std::string::npos) << messages.last_text();
    EXPECT_FALSE(fs::exists(side_file()));
    EXPECT_TRUE(view.enabled);
  }
}

TEST_F(PatternSaveTest, AMissingTemplateIsMadeAgainAndAnUnusableOneIsADatabaseError) {
  // With the template gone, the save creates it again as an empty MOD table.
  fs::remove(program_path(kCentrePatternTemplate));
  set_centre_design({core_pattern()});

  EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::saved);
  EXPECT_EQ(sql_rows(program_path(kCentrePatternTemplate), "SELECT COUNT(*) FROM MOD"),
            (std::vector<std::vector<std::string>>{{"0"}}));

  // A template that cannot be made or copied.
  const std::string before = read_file_bytes(centre_file());
  fs::remove(program_path(kCentrePatternTemplate));
  // A non-empty directory now stands at the template path, so the template can be neither made nor
  // copied.
  fs::create_directories(program_path(kCentrePatternTemplate) / "in-the-way");
  messages.shown.clear();
  view = RecordingSaveView{};
  set_centre_design({core_pattern(), core_pattern()});

  EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::failed);

  // Only the database error is shown. The old library, the button state and the saved count all
  // stay as they were.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"数据库错误！"});
  EXPECT_EQ(read_file_bytes(centre_file()), before);
  EXPECT_TRUE(view.enabled);
  EXPECT_EQ(view.saved, 0);
}

TEST_F(PatternSaveTest, ADesignCountOutsideTheTableIsRefused) {
  save_centre_patterns({core_pattern()});
  load_pattern_library();
  const std::string before = read_file_bytes(centre_file());
  // One count below zero and one above 1000, each refused before the file is touched.
  for (const std::int16_t count : {std::int16_t{-1}, std::int16_t{1001}}) {
    messages.shown.clear();
    centre_pattern_state().pattern_design_count = count;

    EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::failed);

    EXPECT_NE(messages.last_text().find("pattern count"), std::string::npos) << messages.last_text();
    EXPECT_EQ(read_file_bytes(centre_file()), before);
    EXPECT_TRUE(view.enabled);
  }
}

// ---------------------------------------------------------------------------------------
// A file the last load could not read

TEST_F(PatternSaveTest, AFileTheLastLoadCouldNotReadIsReplacedOnlyWhenTheUserSaysSo) {
  // Foreign content makes the load report a format error. The next save must therefore ask before
  // it overwrites the file.
  write_file_bytes(centre_file(), "written by something else");
  load_pattern_library();
  ASSERT_EQ(messages.texts(), std::vector<std::string>{"模式库格式错误！"});
  messages.shown.clear();
  set_centre_design({core_pattern()});

  // Declining returns declined without touching the button or the file.
  messages.yes_no_answers = {false};
  EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::declined);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kReplaceUnreadLibraryQuestion});
  EXPECT_EQ(read_file_bytes(centre_file()), "written by something else");
  EXPECT_TRUE(view.switches.empty());

  messages.yes_no_answers = {true};
  // After one yes, the file counts as this program's own, so the second save adds only its success
  // message.
  EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::saved);
  // The file is now this program's own: a further save asks nothing.
  EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::saved);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{kReplaceUnreadLibraryQuestion, kReplaceUnreadLibraryQuestion,
                                                        "定式库保存成功！", "定式库保存成功！"}));

  // A missing file needs no question either.
  messages.shown.clear();
  // A missing file makes the load report that the database does not exist. The save that follows
  // asks nothing.
  fs::remove(side_file());
  load_side_pattern_library();
  set_side_design({side_pattern({"X*.", "..."})});
  EXPECT_EQ(save_side_pattern_library(view), PatternSaveOutcome::saved);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"database does not exist", "定式库保存成功！=1"}));
}

// ---------------------------------------------------------------------------------------
// While the save lets window events run

TEST_F(PatternSaveTest, EditsMadeWhileTheSaveRunsDoNotChangeWhatIsWritten) {
  // 150 records with jj 2 give progress at 1 and 101, so the script runs twice. Its delete, its jj
  // change and its count change must not reach the file: 150 rows summing to 300 shows the save
  // wrote what the design held when it started.
  set_side_design(std::vector<SidePatternRecord>(150, side_pattern({"X*.", "..."}, {}, 2)));
  ScriptedEvents pump;
  pump.script = [](int) {
    SidePatternState& st = side_pattern_state();
    st.design_side_patterns[150].used = 0;  // a delete in the designer
    st.design_side_patterns[120].jj = 9;
    st.side_pattern_design_count = 10;
  };
  // Installs the pump, so the script runs wherever the save lets events through.
  services().events = &pump;

  EXPECT_EQ(save_side_pattern_library(view), PatternSaveOutcome::saved);

  EXPECT_EQ(pump.calls, 2);
  EXPECT_EQ(messages.last_text(), "定式库保存成功！=150");
  EXPECT_EQ(sql_rows(side_file(), "SELECT COUNT(*), SUM(JJ) FROM BMOD"),
            (std::vector<std::vector<std::string>>{{"150", "300"}}));
}

TEST_F(PatternSaveTest, RefusedWhileALibraryLoadRuns) {
  set_centre_design({core_pattern()});
  std::string busy;
  {
    // The save must be refused while this object is alive. The busy text is captured inside the
    // block, since the object ends at the closing brace.
    LongAction load("模式库 / pattern library");
    busy = LongAction::busy_message();
    EXPECT_EQ(save_centre_pattern_library(view), PatternSaveOutcome::failed);
  }
  // The refusal shows only the busy text, writes no file and leaves the button untouched.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{busy});
  EXPECT_FALSE(fs::exists(centre_file()));
  EXPECT_TRUE(view.switches.empty());
}

}  // namespace
}  // namespace orv::test
