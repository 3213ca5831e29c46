#include "common/file_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "tests/support/service_doubles.h"
#include "tests/support/sqlite_disk_log.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class FileWriteTest : public test::ServicesTest {
 protected:
  void TearDown() override {
    set_flush_observer({});
    ServicesTest::TearDown();
  }
};

// Each whole-file writer replaces an old target durably: the new file is flushed while the
// target still holds the old bytes, then renamed, then the folder is flushed with the new
// bytes in place. Those two are the only flushes: the temporary database is written
// without a journal file and without SQLite's own flushes, which would guard a file that
// any failure throws away. A write that failed leaves the old bytes and no temporary file.
TEST_F(FileWriteTest, EveryWholeFileWriteFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
  const fs::path folder = program_path("data");
  const fs::path target = folder / "target.bin";
  const fs::path source = folder / "source.bin";
  const db::DatabaseSchema schema{{{"T", {{"II", db::FieldType::Int32}}}}};
  db::ensure_template(folder / "templateK.bin", schema);
  struct Case {
    const char* what;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"bytes", [&] { EXPECT_EQ(replace_file_contents(target, "new bytes"), ""); }},
      {"copy", [&] {
         test::write_file_bytes(source, "copied bytes");
         EXPECT_EQ(copy_file_replacing(source, target), "");
       }},
      {"whole database", [&] {
         db::write_whole_database(target, folder / "templateK.bin", schema, [](db::Database& database) {
           db::Recordset rows = database.table("T");
           rows.add_new();
           rows.set("II", 7);
           rows.update();
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::write_file_bytes(target, "old bytes");
    struct Flush {
      FlushKind kind;
      fs::path path;
      std::string target_then;
    };
    std::vector<Flush> flushes;
    set_flush_observer([&](FlushKind kind, const fs::path& path) {
      flushes.push_back({kind, path, test::read_file_bytes(target)});
    });
    test::SqliteDiskLog sqlite;
    c.write();
    set_flush_observer({});
    for (const test::SqliteDiskEvent& e : sqlite.events())
      ADD_FAILURE() << "SQLite " << (e.kind == test::SqliteDiskEvent::Kind::flush ? "flushed " : "deleted ")
                    << e.path;
    ASSERT_EQ(flushes.size(), 2u);
    EXPECT_EQ(flushes[0].kind, FlushKind::file);
    EXPECT_EQ(flushes[0].path.parent_path(), folder) << "the temporary file lies beside the target";
    EXPECT_NE(flushes[0].path, target);
    EXPECT_EQ(flushes[0].target_then, "old bytes");
    EXPECT_EQ(flushes[1].kind, FlushKind::folder);
    EXPECT_EQ(flushes[1].path, folder);
    EXPECT_NE(flushes[1].target_then, "old bytes");
    EXPECT_EQ(flushes[1].target_then, test::read_file_bytes(target));
    EXPECT_FALSE(fs::exists(flushes[0].path)) << "no temporary file is left";
  }
}

TEST_F(FileWriteTest, AWriteThatCannotBeMadeLeavesTheTargetAndNoTemporaryFile) {
  const fs::path target = program_path("data") / "target.bin";
  test::write_file_bytes(target, "old bytes");
  const fs::path temporary = program_path("data") / "target.bin.tmp~";
  EXPECT_NE(copy_file_replacing(program_path("data") / "missing.bin", target), "");
  EXPECT_FALSE(fs::exists(temporary));
  // A folder where the temporary file would go.
  fs::create_directories(temporary / "in the way");
  EXPECT_NE(replace_file_contents(target, "new"), "");
  EXPECT_NE(copy_file_replacing(target, target), "");
  EXPECT_EQ(test::read_file_bytes(target), "old bytes");
}

}  // namespace
}  // namespace orv
