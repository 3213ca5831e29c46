/*
 * Drives the batch renamer and the collector over real folder trees under the program folder, and
 * checks file names, progress lines, messages and the collection database written. Each test
 * builds files, starts a BatchRun at a folder and passes a BatchDisplay that records the folders
 * shown and the progress lines. The run's batch_stop_flag is how a stop reaches the walk; here a
 * fake event pump sets it. A zero interval lets events run at every step, so the stop points can
 * be counted exactly.
 */
#include "records/sgf_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "records/collection_database.h"
#include "records/collection_lists.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::read_file_bytes;
using test::write_file_bytes;

// A zero interval between event runs, so events run at every step of a walk.
constexpr std::chrono::milliseconds kEveryStep{0};
// Multi-byte names: the cut rule must turn the 18-byte kName6 into the 12-byte kName4, so the cut
// does not count bytes.
const std::string kName6 = "\xe5\x9b\xb4\xe6\xa3\x8b\xe5\xaf\xb9\xe5\xb1\x80\xe5\x90\x8d\xe5\xad\x97";  // 围棋对局名字
const std::string kName4 = "\xe5\x9b\xb4\xe6\xa3\x8b\xe5\xaf\xb9\xe5\xb1\x80";                          // 围棋对局

// Lets the stop button be pressed from inside the walk, at the n-th time events run.
class StoppingEvents final : public EventPump {
 public:
  StoppingEvents(BatchRun& run, int at) : run_(run), at_(at) {}
  // With at_ set to 0 the flag is never set, since calls is already 1 at its first test; that lets
  // the pump simply count.
  void process_events() override {
    if (++calls == at_) run_.batch_stop_flag = 1;
  }
  int calls = 0;

 private:
  BatchRun& run_;
  int at_;
};

class SgfBatchTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    tree = folder->path() / "Kifu";
    fs::create_directories(tree);
  }

  std::vector<std::string> names_in(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) names.push_back(path_text(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }

  BatchRun run_from(const fs::path& start) const {
    BatchRun run;
    run.batch_start_folder = start;
    return run;
  }

  std::vector<std::string> progress;
  // The folder callback is left empty; each progress line is kept so a test can check the last
  // one.
  BatchDisplay display{{}, [this](const std::string& line) { progress.push_back(line); }};
  fs::path tree;
};

TEST_F(SgfBatchTest, RuleTextsThatCannotBePartOfAFileNameAreRefused) {
  // Empty text has its own message. Slashes, a double dot and a NUL are refused; a single dot, as
  // in .x or a.b, is allowed.
  EXPECT_EQ(rule_text_refusal(""), "文字不能位空");
  for (const std::string& bad : {std::string("/x"), std::string("a\\b"), std::string(".."), std::string("a..b"),
                                std::string("a\0b", 3)})
    EXPECT_TRUE(rule_text_refusal(bad)) << bad;
  for (const char* good : {"x", "翎川收藏", ".x", "a.b"}) EXPECT_FALSE(rule_text_refusal(good)) << good;
}

TEST_F(SgfBatchTest, EachRuleRenamesTheLowerCasedBaseNameInItsOwnFolder) {
  struct Case {
    RenameRule rule;
    std::string text;
    std::string file;
    std::string renamed;
    std::string progress;
  };
  // szph pads the lower-cased base name to five places with zeros (7 becomes 00007, ab becomes
  // 000ab) and leaves six letters alone. hmqc cuts the name to four; hmzj appends the text and
  // qmzj prepends it, keeping its case; qmsc removes it from the front, even when that leaves only
  // .sgf. Option1 and none keep the name. The progress line is the lower-cased base, two spaces
  // and a count that is 1 only where hmqc shortened a name.
  const Case cases[] = {
      {RenameRule::Option_szph, "x", "7.sgf", "00007.sgf", "7  0"},
      {RenameRule::Option_szph, "x", "1234.sgf", "01234.sgf", "1234  0"},
      {RenameRule::Option_szph, "x", "ab.sgf", "000ab.sgf", "ab  0"},
      {RenameRule::Option_szph, "x", "abcdef.sgf", "abcdef.sgf", "abcdef  0"},
      {RenameRule::Option_szph, "x", "ABCDEF.SGF", "abcdef.sgf", "abcdef  0"},
      {RenameRule::Option_hmqc, kDefaultRuleText, "abcdef.sgf", "abcd.sgf", "abcdef  1"},
      {RenameRule::Option_hmqc, kDefaultRuleText, "abc.sgf", "abc.sgf", "abc  0"},
      {RenameRule::Option_hmqc, kDefaultRuleText, kName6 + ".sgf", kName4 + ".sgf", kName6 + "  1"},
      {RenameRule::Option_hmzj, "x", "Game.SGF", "gamex.sgf", "game  0"},
      {RenameRule::Option_hmzj, "X", "a.sgf", "aX.sgf", "a  0"},
      {RenameRule::Option_qmzj, "x", "a.sgf", "xa.sgf", "a  0"},
      {RenameRule::Option_qmsc, "ab", "ab123.sgf", "123.sgf", "ab123  0"},
      {RenameRule::Option_qmsc, "ab", "ab.sgf", ".sgf", "ab  0"},
      {RenameRule::Option1, "x", "A.sgf", "A.sgf", "a  0"},
      {RenameRule::none, "x", "A.sgf", "A.sgf", "a  0"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " -> " + c.renamed);
    // Each case has its own folder, so a renamed file cannot meet another case's file. The capital
    // in Pro checks that only the file name is lower-cased.
    const fs::path own = tree / ("Case" + std::to_string(++n)) / "Pro";  // a folder whose case counts
    fs::create_directories(own);
    write_file_bytes(own / text_path(c.file), "(;B[pd])");
    progress.clear();
    BatchRun run = run_from(own.parent_path());
    rename_sgf_tree(run, c.rule, c.text, display, kEveryStep);

    EXPECT_EQ(names_in(own), std::vector<std::string>{c.renamed});
    EXPECT_EQ(read_file_bytes(own / text_path(c.renamed)), "(;B[pd])");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), c.progress);
    EXPECT_EQ(run.batch_stop_flag, 0);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SgfBatchTest, AnExistingFileIsNeverReplaced) {
  // 后面切除 leaves the file alone and does not count it; another rule stops the run with
  // the file system's error text, every file intact.
  write_file_bytes(tree / "abcdef.sgf", "long");
  write_file_bytes(tree / "abcd.sgf", "short");
  BatchRun cut = run_from(tree);
  // abcd.sgf already exists, so the cut rule skips abcdef.sgf without a message and counts
  // nothing.
  rename_sgf_tree(cut, RenameRule::Option_hmqc, kDefaultRuleText, display, kEveryStep);
  EXPECT_EQ(names_in(tree), (std::vector<std::string>{"abcd.sgf", "abcdef.sgf"}));
  EXPECT_EQ(cut.batch_rename_count, 0);
  EXPECT_TRUE(messages.shown.empty());

  const fs::path sub = tree / "sub";
  fs::create_directories(sub);
  write_file_bytes(sub / "a.sgf", "a");
  write_file_bytes(sub / "ax.sgf", "ax");
  write_file_bytes(sub / "b.sgf", "b");
  BatchRun add = run_from(tree);
  // a.sgf would become ax.sgf, which already exists. The run stops with one message holding the
  // file system's text, before b.sgf is reached.
  rename_sgf_tree(add, RenameRule::Option_hmzj, "x", display, kEveryStep);
  EXPECT_EQ(add.batch_stop_flag, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.last_text().find("File exists"), std::string::npos) << messages.last_text();
  EXPECT_EQ(read_file_bytes(sub / "a.sgf"), "a");
  EXPECT_EQ(read_file_bytes(sub / "ax.sgf"), "ax");
  EXPECT_EQ(names_in(sub), (std::vector<std::string>{"a.sgf", "ax.sgf", "b.sgf"}));  // the run stopped at a
  EXPECT_EQ(names_in(tree), (std::vector<std::string>{"abcd.sgf", "abcdef.sgf"}));
}

// Within a folder, subfolders come before files and names go in byte order, so A/deep precedes
// A/a1.SGF and A comes before b. .hidden is not walked; x.sgf.bak and a file named sgf are not
// records, while .SGF is one; the loop link is never entered.
TEST_F(SgfBatchTest, TheWalkTakesSubfoldersFirstAndFollowsNoFolderLinks) {
  for (const char* dir : {"b", "A/deep", "c", ".hidden"}) fs::create_directories(tree / dir);
  for (const char* file : {"top.sgf", "b/b1.sgf", "A/a1.SGF", "A/deep/d1.sgf", "c/x.sgf.bak", "c/sgf",
                           ".hidden/h.sgf"})
    write_file_bytes(tree / file, "(;B[aa])");
  fs::create_directory_symlink(tree, tree / "A" / "loop");

  std::vector<fs::path> folders;
  BatchDisplay shown{[&](const fs::path& f) { folders.push_back(f); }, {}};
  BatchRun run = run_from(tree);
  const BatchCollection result = collect_sgf_tree(run, tree.parent_path() / "all.orf3", shown, kEveryStep);
  ASSERT_TRUE(result.written);

  const CollectionLists& lists = collection_lists();
  ASSERT_EQ(lists.collection_count, 4);
  const std::vector<fs::path> expected = {tree / "A" / "deep" / "d1.sgf", tree / "A" / "a1.SGF",
                                          tree / "b" / "b1.sgf", tree / "top.sgf"};
  for (long i = 1; i <= 4; ++i) {
    EXPECT_EQ(lists.collection_paths[i], path_text(expected[static_cast<std::size_t>(i - 1)]));
    EXPECT_EQ(lists.collection_names[i], path_text(expected[static_cast<std::size_t>(i - 1)].filename()));
  }
  EXPECT_EQ(folders.front(), tree / "A");
  EXPECT_EQ(std::count(folders.begin(), folders.end(), tree / "A" / "loop"), 0);
  // In this collection walk, events run once for each folder shown.
  EXPECT_EQ(events.calls, static_cast<int>(folders.size()));
}

TEST_F(SgfBatchTest, TheStopButtonEndsTheWalk) {
  fs::create_directories(tree / "sub");
  for (const char* file : {"sub/1.sgf", "sub/2.sgf", "sub/3.sgf", "4.sgf"}) write_file_bytes(tree / file, "");
  BatchRun run = run_from(tree);
  // Events run before the subfolder, then before each file: the third time is before 2.sgf.
  StoppingEvents stopping(run, 3);
  services().events = &stopping;
  // The third call, before 2.sgf, sets the flag: only 1.sgf is padded to 00001.sgf, and 4.sgf, a
  // top-level file that comes after the subfolder, is never reached.
  rename_sgf_tree(run, RenameRule::Option_szph, "x", display, kEveryStep);
  EXPECT_EQ(names_in(tree / "sub"), (std::vector<std::string>{"00001.sgf", "2.sgf", "3.sgf"}));
  EXPECT_EQ(names_in(tree), std::vector<std::string>{"4.sgf"});
  EXPECT_EQ(stopping.calls, 3);

  // Told by time: a walk within one interval lets events run once.
  BatchRun again = run_from(tree);
  StoppingEvents counting(again, 0);
  services().events = &counting;
  // With an hour's interval the pump runs once. Option1 renames nothing, and the last progress
  // line shows that the walk still reached 4.sgf.
  rename_sgf_tree(again, RenameRule::Option1, "x", display, std::chrono::hours(1));
  EXPECT_EQ(counting.calls, 1);
  EXPECT_EQ(progress.back(), "4  0");
}

TEST_F(SgfBatchTest, CollectionNumbersRowsByListPositionAndSaysHowManyFiles) {
  fs::create_directories(tree / "sub");
  write_file_bytes(tree / "sub" / "a.sgf", "(;B[aa])");
  write_file_bytes(tree / "sub" / "b.sgf", "");  // skipped: a gap in II
  write_file_bytes(tree / "c.sgf", "(;B[cc])");
  const fs::path target = folder->path() / "kifu.orf3";
  BatchRun run = run_from(tree);
  // b.sgf is empty and skipped, so three files are counted but only two rows are written. II keeps
  // each file's list position, 1 and 3, and the message gives the count after a space.
  const BatchCollection result = collect_sgf_tree(run, target, display, kEveryStep);

  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.count, 3);
  EXPECT_EQ(result.rows, 2);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{" 3"});
  EXPECT_EQ(read_collection_names(target), (std::vector<std::string>{"a.sgf", "c.sgf"}));
  EXPECT_EQ(read_collection_record(target, 2), "(;B[cc])");
  db::Database database = db::Database::open(target, db::OpenMode::ReadOnly);
  db::Recordset rs = database.table(kCollectionTable);
  std::vector<int> numbers;
  for (rs.move_first(); !rs.eof(); rs.move_next()) numbers.push_back(rs.int16("II"));
  EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
  EXPECT_EQ(progress.back(), "c.sgf");
}

TEST_F(SgfBatchTest, CollectionWithoutRecordsWritesNothingAndAFailureIsReported) {
  write_file_bytes(tree / "notes.txt", "x");
  const fs::path target = folder->path() / "kifu.orf3";
  BatchRun empty = run_from(tree);
  // With no .sgf file, nothing is written, the target is not created and no message appears.
  EXPECT_FALSE(collect_sgf_tree(empty, target, display, kEveryStep).written);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(messages.shown.empty());

  write_file_bytes(tree / "a.sgf", "(;B[aa])");
  fs::create_directories(target / "inside");  // a target the file cannot take the place of
  BatchRun blocked = run_from(tree);
  // A folder standing where the target should go makes the database fail: one message starting
  // with 数据库错误！ and a line break, with the folder left in place.
  EXPECT_FALSE(collect_sgf_tree(blocked, target, display, kEveryStep).written);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.last_text().rfind("数据库错误！\n", 0), 0u);
  EXPECT_TRUE(fs::is_directory(target / "inside"));
}

TEST_F(SgfBatchTest, CollectionKeepsTheFirst9500FilesInWalkOrder) {
  for (const char* dir : {"a", "b"}) fs::create_directories(tree / dir);
  // 9600 files: g0000 to g4999 in a, g5000 to g9599 in b. The walk keeps the first 9500, so the
  // last one kept is g9499.sgf.
  for (int i = 0; i < 9600; ++i) {
    std::string number = std::to_string(i);
    // Zero-pads to four digits, so 7 becomes 0007 and the names sort by number.
    number.insert(0, 4 - number.size(), '0');
    write_file_bytes(tree / (i < 5000 ? "a" : "b") / ("g" + number + ".sgf"), "");
  }
  BatchRun run = run_from(tree);
  const BatchCollection result = collect_sgf_tree(run, folder->path() / "many.orf3", {}, kEveryStep);
  EXPECT_EQ(result.count, 9500);
  EXPECT_EQ(collection_lists().collection_count, 9500);
  EXPECT_EQ(collection_lists().collection_names[9500], "g9499.sgf");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{" 9500"});
}

}  // namespace
}  // namespace orv
