/*
 * Checks the table database layer. A schema names the tables and their typed fields, Database
 * creates or opens a file, and a Recordset walks one table's rows. Rows are written with add_new
 * or edit, then set, then update, and read through checked typed reads. write_whole_database fills
 * a new file from a template and replaces the target only when the filler succeeds. The tests also
 * cover read-only opens, a capped page cache, rollback of a cut-short write, hostile names and
 * damaged files.
 */
#include "common/table_db.h"

#include <gtest/gtest.h>

#include "common/program_folder.h"
#include "tests/support/interrupted_write.h"
#include "tests/support/service_doubles.h"

namespace orv::db {
namespace {

namespace fs = std::filesystem;

// Two tables: XX with one Int32 field, and JDS with an Int32, an Int16 and a Memo field. The same
// schema also rebuilds the template file when it is missing.
const DatabaseSchema kSchema{{
    {"XX", {{"TOP", FieldType::Int32}}},
    {"JDS", {{"II", FieldType::Int32}, {"FF", FieldType::Int16}, {"QPXY", FieldType::Memo}}},
}};

class TableDbTest : public test::ServicesTest {
 protected:
  // Paths under the program folder's data folder; data("") is the folder itself, which the
  // leftover-file check and the open-a-folder case use.
  fs::path data(const std::string& name) { return program_path("data/" + name); }
};

// A row exists only after update; add_new and set alone leave nothing stored.
void append_row(Recordset& rs, int id, int ff, const std::string& text) {
  rs.add_new();
  rs.set("II", id);
  rs.set("FF", ff);
  rs.set("QPXY", text);
  rs.update();
}

TEST_F(TableDbTest, RowsWrittenThroughAWholeWriteReadBackInOrder) {
  write_whole_database(data("lib.orv2"), data("libK.orv2"), kSchema, [](Database& db) {
    Recordset rs = db.table("jds");  // any case
    append_row(rs, 1, -1, "[04041][05032]");
    // 32767 and -32768 are the Int16 limits and must round-trip, and 250000 fits only in the
    // 32-bit field.
    append_row(rs, 250000, 32767, "围棋");
    append_row(rs, 3, -32768, "");
  });
  EXPECT_TRUE(fs::exists(data("libK.orv2"))) << "missing template is made from the schema";

  Database db = Database::open(data("lib.orv2"), OpenMode::ReadOnly);
  Recordset rs = db.table("JDS");
  EXPECT_EQ(rs.record_count(), 3);
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.int32("ii"), 1);
  EXPECT_EQ(rs.int16("FF"), -1);
  EXPECT_EQ(rs.text("QPXY"), "[04041][05032]");
  rs.move_next();
  EXPECT_EQ(rs.int32("II"), 250000);
  EXPECT_EQ(rs.text("QPXY"), "围棋");
  rs.move_next();
  EXPECT_EQ(rs.int16("FF"), -32768);
  rs.move_next();
  EXPECT_TRUE(rs.eof());
  // move(n) lands on the row at zero-based position n even after eof, so move(1) reaches 250000.
  // With three rows, move(3) is past the end and throws.
  rs.move(1);
  EXPECT_EQ(rs.int32("II"), 250000);
  EXPECT_THROW(rs.move(3), DbError);
  // The filler never touched XX, so the table exists but has no rows.
  EXPECT_TRUE(db.table("XX").empty());
}

TEST_F(TableDbTest, AFailedWriteLeavesTheTargetByteIdentical) {
  // fill(5) throws before row 3, after two rows are already in the new file, so the failure comes
  // in the middle of the write.
  const auto fill = [](int rows) {
    return [rows](Database& db) {
      Recordset rs = db.table("JDS");
      for (int i = 1; i <= rows; ++i) {
        if (i == 3 && rows == 5) throw std::runtime_error("row 3 failed");
        append_row(rs, i, i, "x");
      }
    };
  };
  write_whole_database(data("lib.orv2"), data("libK.orv2"), kSchema, fill(2));
  const std::string before = test::read_file_bytes(data("lib.orv2"));
  EXPECT_THROW(write_whole_database(data("lib.orv2"), data("libK.orv2"), kSchema, fill(5)),
               std::runtime_error);
  EXPECT_EQ(test::read_file_bytes(data("lib.orv2")), before);
  // No file whose name contains .writing may be left beside the target after the failure.
  for (const auto& entry : fs::directory_iterator(data("")))
    EXPECT_EQ(entry.path().filename().string().find(".writing"), std::string::npos);
}

TEST_F(TableDbTest, ADeletedTemplateIsMadeAgain) {
  ensure_template(data("libK.orv2"), kSchema);
  fs::remove(data("libK.orv2"));
  // An empty filler is enough: the missing template is rebuilt from the schema, and 683-684 find
  // both tables again, named in any case.
  write_whole_database(data("lib.orv2"), data("libK.orv2"), kSchema, [](Database&) {});
  Database db = Database::open(data("libK.orv2"), OpenMode::ReadOnly);
  EXPECT_TRUE(db.has_table("XX"));
  EXPECT_TRUE(db.has_table("jds"));
}

TEST_F(TableDbTest, CheckedConversionsRefuseOverflowNullAndText) {
  Database db = Database::create(data("t.orv2"), kSchema);
  Recordset rs = db.table("JDS");
  rs.add_new();
  // The range check runs on set: 70000 is above 32767, so it throws, and the row stays open for
  // the other fields.
  EXPECT_THROW(rs.set("FF", 70000), DbError) << "a 16-bit field refuses 70000 on write";
  rs.set("II", 70000);
  rs.set("QPXY", "abc");
  rs.update();
  rs.move_first();
  // The check also runs on read: the stored 70000 does not fit int16, while int32 reads it.
  EXPECT_THROW(rs.int16("II"), DbError) << "70000 read into 16 bits";
  EXPECT_EQ(rs.int32("II"), 70000);
  // FF was never set, so it is NULL: int16 and text throw, and only text_or_empty gives an empty
  // string.
  EXPECT_THROW(rs.int16("FF"), DbError) << "NULL";
  EXPECT_THROW(rs.text("FF"), DbError);
  EXPECT_EQ(rs.text_or_empty("FF"), "");
  EXPECT_THROW(rs.int32("QPXY"), DbError) << "a letter is not a number";
  EXPECT_THROW(rs.text("NOPE"), DbError);

  // Edit changes the current row in place: the cursor reads 7 at once, and move_first reads 7 back
  // from storage.
  rs.edit();
  rs.set("FF", 7);
  rs.update();
  EXPECT_EQ(rs.int16("FF"), 7);
  rs.move_first();
  EXPECT_EQ(rs.int16("FF"), 7);
}

// Appends and edits with different fields in turn on one record set: each row gets its
// own values only (a field not set stays NULL).
TEST_F(TableDbTest, RowsWrittenInTurnWithDifferentFieldsKeepTheirOwnValues) {
  Database db = Database::create(data("t.orv2"), kSchema);
  Recordset rs = db.table("JDS");
  append_row(rs, 1, 11, "a");
  rs.add_new();
  rs.set("II", 2);
  // Only II is set, so FF and QPXY stay NULL instead of carrying the previous row's 11 and "a".
  rs.update();
  append_row(rs, 3, 33, "c");
  rs.add_new();
  rs.set("II", 4);
  rs.set("FF", 44);
  rs.update();
  rs.move_first();
  // Editing row 1 changes only QPXY; its II 1 and FF 11 keep their values, and the next append
  // still goes to the end.
  rs.edit();
  rs.set("QPXY", "edited");
  rs.update();
  append_row(rs, 5, 55, "e");

  rs.move_first();
  struct Row {
    int ii;
    bool ff_null;
    int ff;
    std::string text;
  };
  for (const Row& row : {Row{1, false, 11, "edited"}, Row{2, true, 0, ""}, Row{3, false, 33, "c"},
                         Row{4, false, 44, ""}, Row{5, false, 55, "e"}}) {
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.int32("II"), row.ii);
    EXPECT_EQ(rs.is_null("FF"), row.ff_null) << row.ii;
    if (!row.ff_null) {
      EXPECT_EQ(rs.int16("FF"), row.ff);
    }
    EXPECT_EQ(rs.text_or_empty("QPXY"), row.text) << row.ii;
    rs.move_next();
  }
  EXPECT_TRUE(rs.eof());
}

// What one read gives: its value, or that it threw.
template <typename Read>
std::string outcome(Read read) {
  try {
    // Reduces a read to one comparable string, so a Field read and a name read must fail with the
    // same message too, not merely both fail.
    return "value " + read();
  } catch (const DbError& e) {
    return std::string("error ") + e.what();
  }
}

// Every kind of read through a field looked up once gives what the read by name gives,
// on values of every kind, on a row being edited and while rows are added under the cursor.
TEST_F(TableDbTest, FieldsLookedUpOnceReadWhatTheNamesRead) {
  Database db = Database::create(data("t.orv2"), kSchema);
  Recordset rs = db.table("JDS");
  append_row(rs, 1, -1, "[04041][05032]");
  append_row(rs, 70000, 32767, "围棋");
  rs.add_new();
  rs.set("II", 3);
  // Values of other kinds go into typed fields: text " 12 " and "abc" into the Int16 FF, and the
  // number 12345 into the Memo. At row 3, int16(ff) reads " 12 " as 12.
  rs.set("FF", " 12 ");
  rs.update();
  rs.add_new();
  rs.set("II", 4);
  rs.set("FF", "abc");
  rs.set("QPXY", "");
  rs.update();
  rs.add_new();
  rs.set("II", 5);
  rs.set("QPXY", 12345);
  rs.update();

  // Lookup ignores case, like table names, and an unknown name throws at lookup.
  const Field ii = rs.field("ii");
  const Field ff = rs.field("FF");
  const Field qpxy = rs.field("QPXY");
  EXPECT_THROW(rs.field("NOPE"), DbError);
  const auto compare_row = [&](int row) {
    for (const Field* f : {&ii, &ff, &qpxy}) {
      const std::string& name = f->name();
      SCOPED_TRACE(::testing::Message() << "row " << row << " field " << name);
      EXPECT_EQ(rs.is_null(*f), rs.is_null(name));
      EXPECT_EQ(outcome([&] { return rs.text(*f); }), outcome([&] { return rs.text(name); }));
      EXPECT_EQ(rs.text_or_empty(*f), rs.text_or_empty(name));
      EXPECT_EQ(std::string(rs.text_view_or_empty(*f)), rs.text_or_empty(name));
      EXPECT_EQ(outcome([&] { return std::to_string(rs.int16(*f)); }),
                outcome([&] { return std::to_string(rs.int16(name)); }));
      EXPECT_EQ(outcome([&] { return std::to_string(rs.int32(*f)); }),
                outcome([&] { return std::to_string(rs.int32(name)); }));
    }
  };
  int row = 0;
  for (rs.move_first(); !rs.eof(); rs.move_next()) {
    ++row;
    compare_row(row);
    // Row 2 (II 70000) is edited and then a row is appended. The cursor must stay on row 2, so its
    // edited text still reads back.
    if (row == 2) {
      rs.edit();
      rs.set("QPXY", "edited");
      rs.update();
      EXPECT_EQ(rs.text(qpxy), "edited");
      EXPECT_EQ(rs.int32(ii), 70000);
      compare_row(row);
      append_row(rs, 9, 9, "added under the cursor");
      EXPECT_EQ(rs.text(qpxy), "edited");
    }
    if (row == 3) {
      append_row(rs, 10, 10, "added under the cursor");
      // After the append, the cursor still reads row 3: II 3, and FF " 12 " as 12.
      EXPECT_EQ(rs.int32(ii), 3);
      EXPECT_EQ(rs.int16(ff), 12);
    }
  }
  // Only the five rows written before the loop are required; the loop does not fix whether rows
  // appended under the cursor are reached.
  EXPECT_GE(row, 5);
  // Back to the second row: the edit made during the walk persisted, and FF still holds 32767.
  rs.move(1);
  EXPECT_EQ(rs.text(qpxy), "edited");
  EXPECT_EQ(rs.int16(ff), 32767);
}

// A library opened read-only reads like one opened for writing.
TEST_F(TableDbTest, AReadOnlyOpenReadsTheRowsOfAWritableOne) {
  write_whole_database(data("lib.orv2"), data("libK.orv2"), kSchema, [](Database& db) {
    Recordset rs = db.table("JDS");
    // Row i has II 7i and FF i%50, and its text length cycles 0 to 12 (empty when i%13 is 0). For
    // i=1 the key below is 7*1000+1 = 7001.
    for (int i = 1; i <= 300; ++i) append_row(rs, i * 7, i % 50, std::string(i % 13, 'q'));
  });
  Database read_only = Database::open(data("lib.orv2"), OpenMode::ReadOnly);
  Database writable = Database::open(data("lib.orv2"), OpenMode::ReadWrite);
  Recordset a = read_only.table("JDS");
  Recordset b = writable.table("JDS");
  int rows = 0;
  // Both cursors step together and stop when either ends; 841 then requires that both ended at the
  // same row.
  for (; !a.eof() && !b.eof(); a.move_next(), b.move_next(), ++rows)
    ASSERT_EQ(a.int32("II") * 1000 + a.int16("FF"), b.int32("II") * 1000 + b.int16("FF"));
  EXPECT_TRUE(a.eof() && b.eof());
  EXPECT_EQ(rows, 300);
}

// A reader with its page cache capped far below the table (as a library load reads) still
// steps through every row in order, its long texts whole.
TEST_F(TableDbTest, ACappedPageCacheStillReadsEveryRow) {
  // Texts of 150 to 246 letters over 2000 rows spread the table over many pages, far more than the
  // one page that cache_pages(1) allows.
  const auto text_of = [](int i) { return std::string(150 + i % 97, static_cast<char>('a' + i % 26)); };
  write_whole_database(data("lib.orv2"), data("libK.orv2"), kSchema, [&](Database& db) {
    Recordset rs = db.table("JDS");
    for (int i = 1; i <= 2000; ++i) append_row(rs, i * 3, i % 300, text_of(i));
  });
  Database db = Database::open(data("lib.orv2"), OpenMode::ReadOnly);
  db.cache_pages(1);
  Recordset rs = db.table("JDS");
  const Field ii = rs.field("II");
  const Field qpxy = rs.field("QPXY");
  int rows = 0;
  for (; !rs.eof(); rs.move_next()) {
    ++rows;
    // The k-th row read must be the k-th written: II 3k, so the fifth row holds 15.
    ASSERT_EQ(rs.int32(ii), rows * 3);
    ASSERT_EQ(rs.text_view_or_empty(qpxy), text_of(rows));
  }
  EXPECT_EQ(rows, 2000);
  EXPECT_EQ(rs.record_count(), 2000);
}

// A writer killed in the middle of a change leaves the file half changed and the journal
// beside it; a read-only open rolls the change back and reads the rows as they were.
TEST_F(TableDbTest, AReadOnlyOpenRollsBackAWriteThatWasCutShort) {
  const auto text_of = [](int i) { return "row " + std::to_string(i); };
  write_whole_database(data("lib.orv2"), data("libK.orv2"), kSchema, [&](Database& db) {
    Recordset rs = db.table("JDS");
    for (int i = 1; i <= 100; ++i) append_row(rs, i, i % 7, text_of(i));
  });
  // ASSERT stops the test if the cut-short write could not be set up. Each row's QPXY grows to
  // 3000 x's, so many pages are changed when the write is cut.
  ASSERT_TRUE(test::leave_interrupted_write(data("lib.orv2"), [](Database& db) {
    Recordset rs = db.table("JDS");
    for (; !rs.eof(); rs.move_next()) {
      rs.edit();
      rs.set("QPXY", std::string(3000, 'x'));
      rs.update();
    }
  }));

  Database db = Database::open(data("lib.orv2"), OpenMode::ReadOnly);
  Recordset rs = db.table("JDS");
  int rows = 0;
  for (; !rs.eof(); rs.move_next()) {
    ++rows;
    // Every text is still "row i", so none of the 3000-character edits survive the rollback.
    ASSERT_EQ(rs.text("QPXY"), text_of(rows));
  }
  EXPECT_EQ(rows, 100);
  // The rollback also removes the journal file.
  EXPECT_FALSE(fs::exists(data("lib.orv2-journal")));
}

TEST_F(TableDbTest, NamesFromOutsideCannotChangeTheSql) {
  Database db = Database::create(data("t.orv2"), kSchema);
  // Names carrying quotes are refused as unknown tables; they never run as SQL, and 905 finds XX
  // still present.
  EXPECT_THROW(db.table("JDS\"; DROP TABLE \"XX"), DbError);
  EXPECT_THROW(db.table("JDS' OR '1'='1"), DbError);
  Recordset rs = db.table("JDS");
  rs.add_new();
  EXPECT_THROW(rs.set("II\" , \"FF", 1), DbError);
  // The same quotes inside a value are stored as plain text and read back unchanged.
  rs.set("QPXY", "'); DROP TABLE XX; --");
  rs.update();
  EXPECT_TRUE(db.has_table("XX"));
  rs.move_first();
  EXPECT_EQ(rs.text("QPXY"), "'); DROP TABLE XX; --");
}

TEST_F(TableDbTest, MissingOrDamagedFilesAreErrorsNotCrashes) {
  // A missing file, 4096 bytes of junk and a folder are each refused with DbError.
  EXPECT_THROW(Database::open(data("none.orv2"), OpenMode::ReadOnly), DbError);
  test::write_file_bytes(data("junk.orv2"), std::string(4096, 'j'));
  EXPECT_THROW(Database::open(data("junk.orv2"), OpenMode::ReadOnly), DbError);
  EXPECT_THROW(Database::open(data(""), OpenMode::ReadOnly), DbError) << "a folder";
}

}  // namespace
}  // namespace orv::db
