#include "records/sgf_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/file_helpers.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "records/collection_database.h"
#include "records/collection_lists.h"
#include "records/record_tree.h"
#include "records/sgf_batch.h"
#include "records/sgf_import.h"
#include "tests/records/encoded_sgf.h"
#include "tests/records/record_tree_text.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::read_file_bytes;
using test::write_file_bytes;

const std::string kGo = "\xe5\x9b\xb4\xe6\xa3\x8b";             // 围棋 in UTF-8
const std::string kGoLegacy = "\xce\xa7\xc6\xe5";                // the same in GB18030
const std::string kChineseName = kGo + ".sgf";

class RecordingGrid final : public CollectionGrid {
 public:
  void set_list_text(int row, const std::string& text) override { rows[row] = text; }
  std::map<int, std::string> rows;
};

class SgfFolderTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    kifu = folder->path() / "kifu";
    games = kifu / "pro";
    fs::create_directories(games / "sub.sgf");  // a folder is no file of the list
    write_file_bytes(games / "a.sgf", "(;B[pd];W[dd])");
    write_file_bytes(games / "GAME.SGF", "(;B[qq])");
    write_file_bytes(games / "x.sgf.bak", "(;B[aa])");
    write_file_bytes(games / "sgf", "(;B[bb])");
    write_file_bytes(games / "e.sgf", "");
    write_file_bytes(games / ".hidden.sgf", "(;B[cc])");
    write_file_bytes(games / text_path(kChineseName), "(;C[" + kGoLegacy + "];B[pp])");
  }
  void TearDown() override {
    set_interface_language(kChinese);
    ServicesTest::TearDown();
  }

  FolderConversion convert(const std::string& name, const ConversionProgress& progress = {}) {
    return convert_sgf_folder(games, path_text(kifu) + "/", name, progress);
  }

  fs::path kifu;
  fs::path games;
  RecordingGrid grid;
};

TEST_F(SgfFolderTest, FileListHoldsTheFolderFilesSortedWithoutRegardToCase) {
  EXPECT_EQ(folder_file_names(games),
            (std::vector<std::string>{"a.sgf", "e.sgf", "GAME.SGF", "sgf", "x.sgf.bak", kChineseName}));
  EXPECT_THROW(folder_file_names(games / "gone"), fs::filesystem_error);
}

TEST_F(SgfFolderTest, ListingKeepsTheSgfFilesInNameOrderAndShowsTheFirstPage) {
  struct Case {
    std::int16_t language;
    std::string shown_chinese_name;
  };
  for (const Case& c : {Case{kEnglish, " GO_1_kifu.sgf"}, Case{kChinese, " " + kChineseName}}) {
    SCOPED_TRACE(c.language);
    grid.rows.clear();
    sgf_name_counter() = 7;
    collection_lists().collection_page_offset = 500;
    list_sgf_folder(games, grid, c.language);

    const CollectionLists& lists = collection_lists();
    ASSERT_EQ(lists.collection_count, 4);
    const std::vector<std::string> expected = {"a.sgf", "e.sgf", "GAME.SGF", kChineseName};
    for (long i = 1; i <= 4; ++i) {
      EXPECT_EQ(lists.collection_names[i], expected[static_cast<std::size_t>(i - 1)]);
      EXPECT_EQ(lists.collection_paths[i], path_text(games / text_path(expected[static_cast<std::size_t>(i - 1)])));
    }
    EXPECT_EQ(lists.collection_page_offset, 0);
    EXPECT_EQ(grid.rows[1], " a.sgf");
    EXPECT_EQ(grid.rows[3], " GAME.SGF");
    EXPECT_EQ(grid.rows[4], c.shown_chinese_name);
    ASSERT_EQ(grid.rows.size(), 500u);
    for (int row = 5; row <= 500; ++row) EXPECT_EQ(grid.rows[row], "") << row;
  }
}

TEST_F(SgfFolderTest, ListingStopsAtTenThousandFilesAndShowsFiveHundred) {
  const fs::path many = kifu / "many";
  fs::create_directories(many);
  for (int i = 1; i <= 10001; ++i) {
    std::string number = std::to_string(i);
    number.insert(0, 5 - number.size(), '0');
    write_file_bytes(many / ("g" + number + ".sgf"), "");
  }
  list_sgf_folder(many, grid, kChinese);
  EXPECT_EQ(collection_lists().collection_count, 10000);
  EXPECT_EQ(collection_lists().collection_names[10000], "g10000.sgf");
  EXPECT_EQ(grid.rows.size(), 500u);
  EXPECT_EQ(grid.rows[500], " g00500.sgf");
}

TEST_F(SgfFolderTest, CollectionTargetAddsTheDotTheOpenersLookFor) {
  struct Case {
    std::string folder;
    std::string name;
    std::string target;  // empty: refused
  };
  const Case cases[] = {
      {"/k/", "pro", "/k/pro.orf3"},
      {"/k/", "pro.", "/k/pro.orf3"},
      {"/k/", "pro.orf3", "/k/pro.orf3"},
      {"/k/", "PRO.ORF3", "/k/PRO.ORF3"},
      {"/k/", "a.b", "/k/a.b.orf3"},
      {"/k", "orf3", "/k/orf3.orf3"},
      {"", "pro", ""},
      {"/k/", "", ""},
      {"/k/", "..", ""},
      {"/k/", "../pro", ""},
      {"/k/", "/etc/passwd", ""},
      {"/k/", "a\\b", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " + " + c.name);
    const auto target = collection_target(c.folder, c.name);
    if (c.target.empty()) {
      EXPECT_FALSE(target);
      continue;
    }
    ASSERT_TRUE(target);
    EXPECT_EQ(path_text(*target), c.target);
    EXPECT_TRUE(is_collection_path(path_text(*target)));
  }
}

TEST_F(SgfFolderTest, ConversionWritesTheRecordsInListOrderSkippingEmptyFiles) {
  std::vector<std::string> progress;
  const FolderConversion result = convert("pro", [&](const std::string& name) { progress.push_back(name); });

  ASSERT_TRUE(result.written);
  EXPECT_EQ(result.target, kifu / "pro.orf3");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(result.rows, 3);
  EXPECT_EQ(collection_lists().collection_count, 3);
  EXPECT_TRUE(fs::exists(program_path(kCollectionTemplate)));  // re-made when missing

  EXPECT_EQ(read_collection_names(result.target),
            (std::vector<std::string>{"a.sgf", "GAME.SGF", kChineseName}));
  EXPECT_EQ(read_collection_record(result.target, 1), "(;B[pd];W[dd])");
  EXPECT_EQ(read_collection_record(result.target, 2), "(;B[qq])");
  EXPECT_EQ(read_collection_record(result.target, 3), "(;C[" + kGo + "];B[pp])");
  EXPECT_THROW(read_collection_record(result.target, 4), db::DbError);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), kChineseName);

  db::Database database = db::Database::open(result.target, db::OpenMode::ReadOnly);
  db::Recordset rs = database.table(kCollectionTable);
  std::vector<int> numbers;
  for (rs.move_first(); !rs.eof(); rs.move_next()) numbers.push_back(rs.int16("II"));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(SgfFolderTest, ConversionOfAFolderWithoutRecordsLeavesAnEmptyCollection) {
  const fs::path empty = kifu / "empty";
  fs::create_directories(empty);
  const FolderConversion result = convert_sgf_folder(empty, path_text(kifu) + "/", "empty.", {});
  ASSERT_TRUE(result.written);
  EXPECT_EQ(result.target, kifu / "empty.orf3");
  EXPECT_TRUE(read_collection_names(result.target).empty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SgfFolderTest, ConversionWithoutANameWritesNothing) {
  for (const auto& [folder_box, name_box] : std::vector<std::pair<std::string, std::string>>{
           {path_text(kifu) + "/", ""}, {"", "pro"}, {path_text(kifu) + "/", "../pro"}}) {
    messages.shown.clear();
    EXPECT_FALSE(convert_sgf_folder(games, folder_box, name_box, {}).written);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"清指定文件名称"});
  }
  EXPECT_FALSE(fs::exists(kifu / "pro.orf3"));
}

TEST_F(SgfFolderTest, AFailedConversionKeepsTheFormerFileAndSaysSo) {
  ASSERT_TRUE(convert("pro").written);
  const std::string former = read_file_bytes(kifu / "pro.orf3");
  write_file_bytes(games / "z.sgf", "(;B[ss])");

  // A write that breaks half-way, and a target the file cannot take the place of.
  const FolderConversion broken =
      convert("pro", [](const std::string&) { throw std::runtime_error("disk full"); });
  EXPECT_FALSE(broken.written);
  EXPECT_EQ(read_file_bytes(kifu / "pro.orf3"), former);
  fs::create_directories(kifu / "blocked.orf3" / "inside");
  EXPECT_FALSE(convert("blocked").written);
  EXPECT_TRUE(fs::is_directory(kifu / "blocked.orf3" / "inside"));

  ASSERT_EQ(messages.shown.size(), 2u);
  for (const std::string& text : messages.texts()) EXPECT_EQ(text.rfind("数据库错误！\n", 0), 0u) << text;
  EXPECT_NE(messages.texts()[0].find("disk full"), std::string::npos);
  EXPECT_EQ(collection_lists().collection_count, 0);
  for (const auto& entry : fs::directory_iterator(kifu))  // no half-written file is left
    EXPECT_NE(entry.path().extension(), ".writing") << entry.path();
}

TEST_F(SgfFolderTest, RecordsLongerThanTheImporterReadsAreSkippedWithOneLineEach) {
  set_interface_language(kEnglish);
  write_file_bytes(games / "b_long.sgf", "(;C[" + std::string(500000, 'x') + "])");
  write_file_bytes(games / "c_huge.sgf", "");
  fs::resize_file(games / "c_huge.sgf", kMaxCollectionRecordBytes + 1);
  std::string chinese_comment;
  for (int i = 0; i < 100000; ++i) chinese_comment += kGo;  // 200,000 characters, 600,000 bytes
  write_file_bytes(games / "d_wide.sgf", "(;C[" + chinese_comment + "])");

  const FolderConversion result = convert("pro");
  ASSERT_TRUE(result.written);
  EXPECT_EQ(read_collection_names(result.target),
            (std::vector<std::string>{"a.sgf", "d_wide.sgf", "GAME.SGF", kChineseName}));
  EXPECT_EQ(trace.appended,
            (std::vector<std::string>{"Longer than 500000 characters, not put into the collection: b_long.sgf",
                                      "Longer than 500000 characters, not put into the collection: c_huge.sgf",
                                      "Charsets of the records read: ASCII 3 files, UTF-8 1 file, GB18030 1 file"}));
}

// The record tree an import gives, or the message it showed.
std::string imported_tree(const SgfImportResult& result) {
  return result.ok() ? test::record_tree_text() : "refused: " + result.message;
}

TEST_F(SgfFolderTest, ACollectionRecordReadsAsTheFileOpenedDirectly) {
  const fs::path world = kifu / "world";
  fs::create_directories(world);
  std::vector<test::EncodedSgf> files = {test::shift_jis_record(), test::iso_2022_jp_record(), test::gb18030_record(),
                                         test::korean_record()};
  const std::string korean = "(;GM[1]PB[흑]C[흑선 (백 두 점)];B[cc];W[qq])";
  files.push_back({"UTF-16 LE", test::utf16(korean, true), korean});
  files.push_back({"UTF-16 BE without a mark", test::utf16(korean, false, false), korean});
  for (std::size_t i = 0; i < files.size(); ++i)
    write_file_bytes(world / (std::to_string(i) + ".sgf"), files[i].bytes);
  // Bytes that read as no text are left out, with a line saying why.
  write_file_bytes(world / "9_broken.sgf", test::utf16(korean, true) + std::string("\x3D\xD8", 2));

  const FolderConversion converted = convert_sgf_folder(world, path_text(kifu) + "/", "world", {});
  ASSERT_TRUE(converted.written);
  const fs::path batch = kifu / "batch.orf3";
  BatchRun run;
  run.batch_start_folder = world;
  ASSERT_TRUE(collect_sgf_tree(run, batch, {}, std::chrono::milliseconds{0}).written);

  for (const fs::path& collection : {converted.target, batch}) {
    SCOPED_TRACE(path_text(collection.filename()));
    EXPECT_EQ(read_collection_names(collection).size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      SCOPED_TRACE(files[i].name);
      const std::string stored = read_collection_record(collection, static_cast<long>(i) + 1);
      // The text as the file reads, in UTF-8: no escapes, zero bytes or mojibake left, and
      // the root's CA[] says so (the same name in a comment is text).
      std::string utf8 = files[i].utf8;
      if (const std::size_t ca = utf8.find("CA[" + std::string(files[i].name) + "]"); ca != std::string::npos)
        utf8.replace(ca + 3, std::string_view(files[i].name).size(), "UTF-8");
      EXPECT_EQ(stored, utf8);
      EXPECT_EQ(imported_tree(import_sgf_text(stored, {})),
                imported_tree(import_sgf_file(path_text(world / (std::to_string(i) + ".sgf")), {})));
    }
  }
  // Each batch names the file it could not read, and sums up the charsets it read in; the
  // GB18030 record without CA[] is read the program's own way, without a line of its own.
  const std::string broken = "棋谱的文字编码无法识别，未转入数据库：9_broken.sgf";
  const std::string summary = "棋谱文字编码：Shift_JIS 1 个，ISO-2022-JP 1 个，GB18030 1 个，EUC-KR 1 个，UTF-16 2 个";
  EXPECT_EQ(std::count(trace.appended.begin(), trace.appended.end(), broken), 2);
  EXPECT_EQ(std::count(trace.appended.begin(), trace.appended.end(), summary), 2);
  EXPECT_EQ(trace.appended.size(), 4u);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{" 7"});
}

}  // namespace
}  // namespace orv
