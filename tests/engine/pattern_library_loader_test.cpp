// The two pattern-library loaders and the row texts they decode.

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "common/interface_language.h"
#include "tests/support/pattern_fixtures.h"
#include "tests/support/service_doubles.h"

namespace orv::test {
namespace {

using CentreLoaderTest = PatternEngineTest;
using SideLoaderTest = PatternEngineTest;

// ---------------------------------------------------------------------------------------
// Text encodings as the designers write them.

TEST(PatternTextTest, EncodesRowsAsTheDesignersWriteThem) {
  const PatternRecord centre = example_centre_pattern();
  // Each mark group reads |QS, the mark number, a sign letter, then the x and y digits; as the
  // loader tests show, F makes x negative and any other letter keeps it positive.
  EXPECT_EQ(encode_marks(centre.marks, centre.qs), "|QS1Z53||QS2Z35|");
  EXPECT_EQ(encode_centre_cells(centre), "|330||341||355||436||440||453||530||542||554|");

  const SidePatternRecord side = example_side_pattern();
  EXPECT_EQ(encode_marks(side.marks, side.qs), "|QS1F21|");
  EXPECT_EQ(encode_side_cells(side), "|-212||-226||-110||-120||010||020||110||120|");
}

TEST(PatternTextTest, EachCellTakesTheDigitAfterTheFirstOccurrenceOfItsHead) {
  PatternRecord centre;
  // Decoding looks up the first "|xy" head for each cell and reads the digit after it. Text
  // outside groups is passed over, and a cell with no head stays empty.
  decode_centre_cells("x|331||332||3|345|-|88|", centre);
  EXPECT_EQ(centre.grid[3][3], kCellOwn);  // the later "|332|" is not read
  EXPECT_EQ(centre.grid[3][4], kCellStone);
  EXPECT_EQ(centre.grid[3][5], kCellEmpty);

  SidePatternRecord side;
  side.dy = 2;
  decode_side_cells("|-311||-312||312||-01|", side);
  EXPECT_EQ(side.grid[-3][1], kCellOwn);
  EXPECT_EQ(side.grid[3][1], kCellEnemy);  // "|-31" is no head of column 3
  EXPECT_EQ(side.grid[0][1], kCellEmpty);  // "-0" names no column
  // A group cut off before its closing bar throws rather than being skipped.
  EXPECT_THROW(decode_side_cells("|011||02", side), PatternFormatError);  // ends inside a group
}

// ---------------------------------------------------------------------------------------
// Centre library

TEST_F(CentreLoaderTest, DecodesMarksAndCellsByTheirPositions) {
  // This stale stone shows that the loader clears cells that the new row gives no group.
  centre_pattern_state().design_patterns[1].grid[5][5] = kCellStone;  // left from an earlier load
  // With qs 2 the mark text must hold two groups. "X21" gives (2,1) and "Z53" gives (5,3).
  write_centre_rows({{.ii = 1, .jj = 7, .qs = 2, .qxy = "|QS1X21||QS2Z53|", .qp = "|332||349||441||546|"}});

  load_pattern_library();

  const CentrePatternState& st = centre_pattern_state();
  EXPECT_TRUE(messages.shown.empty());
  // A loaded flag of -1 marks success, and 0 marks no usable library.
  EXPECT_EQ(st.pattern_design_loaded, -1);
  EXPECT_EQ(st.pattern_design_count, 1);
  // Slots are indexed by the row's ii, starting at 1.
  const PatternRecord& p = st.design_patterns[1];
  EXPECT_EQ(p.used, 1);
  EXPECT_EQ(p.jj, 7);
  EXPECT_EQ(p.marks[1], (PointXY{2, 1}));  // any letter but "F": a positive x
  EXPECT_EQ(p.marks[2], (PointXY{5, 3}));
  // Code 2 decodes to an enemy stone, 6 to any, and 9 to empty. The cell at (4,4) is forced empty
  // although its group says code 1.
  EXPECT_EQ(p.grid[3][3], kCellEnemy);
  EXPECT_EQ(p.grid[4][4], kCellEmpty);  // the centre, whatever the text says
  EXPECT_EQ(p.grid[3][4], kCellEmpty);      // digit 9
  EXPECT_EQ(p.grid[5][4], kCellAny);
  EXPECT_EQ(p.grid[5][5], kCellEmpty);  // no group: empty
}

TEST_F(CentreLoaderTest, RoundTripsWhatTheDesignerSaves) {
  const PatternRecord drawn = centre_pattern({"???????",
                                              "?.....?",
                                              "?.XOx.?",
                                              "?.X*O.?",
                                              "?.#.o.?",
                                              "?.....?",
                                              "???????"},
                                             {{4, 3}, {1, 7}, {7, 1}}, 9);
  // Two copies of the same pattern check that the second row lands in slot 2 with every field
  // intact.
  save_centre_patterns({drawn, drawn});

  load_pattern_library();

  const CentrePatternState& st = centre_pattern_state();
  ASSERT_EQ(st.pattern_design_count, 2);
  const PatternRecord& p = st.design_patterns[2];
  EXPECT_EQ(p.jj, 9);
  EXPECT_EQ(std::tie(p.sx, p.ex, p.sy, p.ey), std::tie(drawn.sx, drawn.ex, drawn.sy, drawn.ey));
  EXPECT_EQ(p.qs, 3);
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(p.marks[m], drawn.marks[m]);
  for (int x = 1; x <= 7; ++x)
    for (int y = 1; y <= 7; ++y) EXPECT_EQ(p.grid[x][y], drawn.grid[x][y]) << x << "," << y;
}

TEST_F(CentreLoaderTest, EveryValueOutsideItsBoundIsAFormatError) {
  const CentreRow good{.ii = 1, .qp = "|331|"};
  // Each case puts one value just past its bound. II must lie between 1 and 1000, QS between 0 and
  // 5, box columns between 1 and 7 with SY not after EY, and QXY must carry QS well-formed marks
  // inside the box.
  const std::vector<std::pair<const char*, CentreRow>> cases = {
      {"letter for a cell code", {.ii = 2, .qp = "|33a|"}},
      {"QP ends inside a group", {.ii = 2, .qp = "|331||34"}},
      {"II 0", {.ii = 0}},
      {"II 1001", {.ii = 1001}},
      {"QS 6", {.ii = 2, .qs = 6}},
      {"QS -1", {.ii = 2, .qs = -1}},
      {"SX 0", {.ii = 2, .sx = 0}},
      {"EX 8", {.ii = 2, .ex = 8}},
      {"SY after EY", {.ii = 2, .sy = 5, .ey = 3}},
      {"mark group missing", {.ii = 2, .qs = 2, .qxy = "|QS1Z53|"}},
      {"letter for a mark digit", {.ii = 2, .qs = 1, .qxy = "|QS1ZA3|"}},
      {"QXY ends inside a mark", {.ii = 2, .qs = 1, .qxy = "|QS1Z5"}},
      {"mark at a negative column", {.ii = 2, .qs = 1, .qxy = "|QS1F21|"}},
      {"mark beyond column 7", {.ii = 2, .qs = 1, .qxy = "|QS1Z81|"}},
      {"mark on row 0", {.ii = 2, .qs = 1, .qxy = "|QS1Z30|"}},
  };
  for (const auto& [name, bad] : cases) {
    SCOPED_TRACE(name);
    // Resetting and clearing before each case makes the checks below see this load only.
    reset_pattern_engines();
    messages.shown.clear();
    // The good row comes first, so each failure happens after one slot has already been filled.
    write_centre_rows({good, bad});

    load_pattern_library();

    const CentrePatternState& st = centre_pattern_state();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"模式库格式错误！"});
    // On a format error the count falls to 0 and the flag to 0, even though row 1 decoded.
    EXPECT_EQ(st.pattern_design_count, 0);
    EXPECT_EQ(st.pattern_design_loaded, 0);
    EXPECT_EQ(st.design_patterns[1].used, 1);  // read before the failure: stays
    EXPECT_EQ(st.design_patterns[2].used, 0);
  }
}

TEST_F(CentreLoaderTest, FilesThatAreNoLibraryAreFormatErrors) {
  // The schema is right but SX holds text, so the loader's read of it fails as a format error.
  write_pattern_file(kCentrePatternLibrary, kCentrePatternTemplate, centre_pattern_library_schema(),
                     [](db::Recordset& t) {
                       t.add_new();
                       t.set("II", 1);
                       t.set("SX", "three");
                       t.update();
                     });
  load_pattern_library();
  EXPECT_EQ(messages.last_text(), "模式库格式错误！");

  // Bytes that are not a database at all give the same message as a bad row.
  write_file_bytes(program_path(kCentrePatternLibrary), "not a database at all");
  load_pattern_library();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"模式库格式错误！", "模式库格式错误！"}));
  EXPECT_EQ(centre_pattern_state().pattern_design_loaded, 0);
}

TEST_F(CentreLoaderTest, MissingFileChangesNothing) {
  CentrePatternState& st = centre_pattern_state();
  st.pattern_design_count = 7;
  st.pattern_design_loaded = -1;
  st.design_patterns[3].used = 1;

  load_pattern_library();

  // A missing file gets its own message. Only the loaded flag drops, and the count and slots from
  // earlier stay.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"database does not exist"});
  EXPECT_EQ(st.pattern_design_loaded, 0);
  EXPECT_EQ(st.pattern_design_count, 7);
  EXPECT_EQ(st.design_patterns[3].used, 1);
}

TEST_F(CentreLoaderTest, EmptyTableLoadsWithCountZero) {
  centre_pattern_state().design_patterns[3].used = 1;
  // A table with no rows still counts as a library.
  write_centre_rows({});

  load_pattern_library();

  const CentrePatternState& st = centre_pattern_state();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(st.pattern_design_count, 0);
  EXPECT_EQ(st.pattern_design_loaded, -1);
  // Slots are cleared before the rows are read, so a slot used earlier is emptied even when no row
  // follows.
  EXPECT_EQ(st.design_patterns[3].used, 0);
}

// ---------------------------------------------------------------------------------------
// Side library

TEST_F(SideLoaderTest, DecodesSignedColumnsAndClearsTheMove) {
  // Trace: "|-312|" puts an enemy at (-3,1) and "|315|" a stone at (3,1). "|021|" would be own at
  // (0,2), but the move cell (0,dy) is cleared. "|036|" is any. F21 becomes mark (-2,1).
  write_side_rows({{.ii = 1, .sx = -3, .ex = 3, .ey = 3, .dy = 2, .qs = 1, .qxy = "|QS1F21|",
                    .qp = "|-312||315||021||036|"}});

  load_side_pattern_library();

  const SidePatternState& st = side_pattern_state();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(st.side_pattern_design_loaded, -1);
  EXPECT_EQ(st.side_pattern_design_count, 1);
  const SidePatternRecord& p = st.design_side_patterns[1];
  EXPECT_EQ(p.grid[-3][1], kCellEnemy);
  EXPECT_EQ(p.grid[3][1], kCellStone);
  EXPECT_EQ(p.grid[0][2], kCellEmpty);  // the move
  EXPECT_EQ(p.grid[0][3], kCellAny);
  EXPECT_EQ(p.marks[1], (PointXY{-2, 1}));
  EXPECT_EQ(std::tie(p.sx, p.ex, p.ey, p.dy), std::make_tuple(-3, 3, 3, 2));
}

TEST_F(SideLoaderTest, RoundTripsWhatTheDesignerSaves) {
  // The side diagram rows are lines from the edge, and * is the move. The marks and jj 4 must come
  // back unchanged.
  const SidePatternRecord drawn = side_pattern({"?O..X....", "?.#*o....", "?......x?"}, {{-1, 3}, {-1, 1}}, 4);
  save_side_patterns({drawn});

  load_side_pattern_library();

  const SidePatternRecord& p = side_pattern_state().design_side_patterns[1];
  ASSERT_EQ(side_pattern_state().side_pattern_design_count, 1);
  EXPECT_EQ(std::tie(p.sx, p.ex, p.ey, p.dy, p.jj, p.qs),
            std::tie(drawn.sx, drawn.ex, drawn.ey, drawn.dy, drawn.jj, drawn.qs));
  for (int m = 1; m <= 2; ++m) EXPECT_EQ(p.marks[m], drawn.marks[m]);
  for (int c = -9; c <= 9; ++c)
    for (int l = 1; l <= 6; ++l) EXPECT_EQ(p.grid[c][l], drawn.grid[c][l]) << c << "," << l;
}

TEST_F(SideLoaderTest, EveryValueOutsideItsBoundIsAFormatError) {
  const std::vector<std::pair<const char*, SideRow>> cases = {
      {"DY 0", {.ii = 2, .dy = 0}},       {"DY 7", {.ii = 2, .dy = 7}},
      {"EY 7", {.ii = 2, .ey = 7}},       {"SX -10", {.ii = 2, .sx = -10}},
      {"EX 10", {.ii = 2, .ex = 10}},     {"II 1001", {.ii = 1001}},
      {"QS 6", {.ii = 2, .qs = 6}},       {"letter for a cell code", {.ii = 2, .qp = "|-11x|"}},
      {"mark on line 0", {.ii = 2, .qs = 1, .qxy = "|QS1F20|"}},
      {"mark on line 7", {.ii = 2, .qs = 1, .qxy = "|QS1Z97|"}},
  };
  for (const auto& [name, bad] : cases) {
    SCOPED_TRACE(name);
    reset_pattern_engines();
    messages.shown.clear();
    // The default SideRow takes slot 1 ahead of the bad row.
    write_side_rows({SideRow{}, bad});

    load_side_pattern_library();

    const SidePatternState& st = side_pattern_state();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"模式库格式错误！"});
    EXPECT_EQ(st.side_pattern_design_count, 0);
    EXPECT_EQ(st.side_pattern_design_loaded, 0);
  }
}

TEST_F(SideLoaderTest, MoveOnLineSixLoadsAndMissingFileIsReported) {
  write_side_rows({{.ii = 1, .ey = 6, .dy = 6}});
  load_side_pattern_library();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(side_pattern_state().side_pattern_design_count, 1);

  // Removing the file afterwards keeps the count of 1 and clears only the flag, as with the centre
  // loader.
  std::filesystem::remove(program_path(kSidePatternLibrary));
  load_side_pattern_library();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"database does not exist"});
  EXPECT_EQ(side_pattern_state().side_pattern_design_loaded, 0);
  EXPECT_EQ(side_pattern_state().side_pattern_design_count, 1);
}

// ---------------------------------------------------------------------------------------
// Game preparation

TEST_F(CentreLoaderTest, GamePreparationLoadsAndBuildsOnlyWhatIsMissing) {
  const PatternRecord p =
      centre_pattern({"       ", "       ", "  ...  ", "  .*X  ", "  ...  ", "       ", "       "});
  save_centre_patterns({p});
  save_side_patterns({side_pattern({"X*.", "..."})});

  // Each preparation call loads its library, then builds the runtime tables and sets the
  // runtime-ready flag to -1.
  prepare_centre_patterns();
  prepare_side_patterns();

  EXPECT_EQ(centre_pattern_state().pattern_design_count, 1);
  EXPECT_EQ(engine_state().pattern_runtime_ready, -1);
  EXPECT_EQ(engine_state().side_pattern_runtime_ready, -1);
  // One side pattern gives two runtime entries, the pattern as drawn and its mirror.
  EXPECT_EQ(side_pattern_state().runtime.side_pattern_runtime_count, 2);

  // The next game finds both ready and reads nothing again.
  save_centre_patterns({p, p});
  // With the side file gone, a fresh read would report "database does not exist". The empty
  // message list shows no read happened.
  std::filesystem::remove(program_path(kSidePatternLibrary));
  prepare_centre_patterns();
  prepare_side_patterns();
  EXPECT_EQ(centre_pattern_state().pattern_design_count, 1);
  // One centre pattern gives 8 runtime entries, one per orientation, even though this pattern
  // looks the same in pairs of them.
  EXPECT_EQ(centre_pattern_state().runtime.pattern_runtime_count, 8);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace orv::test
