// Opening a record into the main window: the dispatch of the import window's open button by
// extension, the display modes and main-window calls of each kind, the failures that keep
// the former record and mode, and the window-less open of the collection list.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/iconv_converter.h"
#include "common/program_folder.h"
#include "common/table_db.h"
#include "common/text_encoding.h"
#include "records/collection_database.h"
#include "records/sgf_parser.h"
#include "records/sgf_text.h"
#include "study/study_state.h"
#include "tests/joseki/joseki_fixture.h"
#include "tests/records/encoded_sgf.h"
#include "tests/study/record_open_fixture.h"
#include "tests/support/sgf_charset_corpus.h"

namespace orv {
namespace {

using test::kVariations;
using test::NodeRow;
using test::RecordingMainWindow;
using test::RecordOpenTest;
using test::tree_rows;
namespace fs = std::filesystem;

TEST_F(RecordOpenTest, EachKindOpensInItsDisplayModeAndStartsTheRecord) {
  struct Case {
    std::string name;
    std::int16_t mode;
    std::vector<std::string> calls;
  };
  const std::string sgf = file("GAME.SGF", kVariations);
  const std::string orv = record_database("game.orv", kVariations);
  const std::string orf3 = collection("pro");
  // One problem: the blink timer stays stopped.
  const std::vector<std::string> starts{"set_Timer_ztm_interval 0", "show_tooL_tool",
                                        "Command_new_Click"};
  const std::vector<Case> cases{
      {sgf, 1, starts},
      {orv, 1, starts},
      {orf3, 6, {"OPEN_qipu_orf3 pro.orf3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main_window_state() = MainWindowState{};
    main_window_state().game_stopped = 0;
    record_tree_state().current_problem = 3;
    window = RecordingMainWindow{};
    messages.shown.clear();

    EXPECT_EQ(open_record_file(c.name, {}, window), RecordOpenOutcome::opened);
    EXPECT_EQ(main_window_state().display_mode, c.mode);
    EXPECT_EQ(window.calls, c.calls);
    ASSERT_EQ(messages.texts(),
              std::vector<std::string>{std::to_string(record_tree_state().record_top_node)});
    if (c.mode == 1) {
      EXPECT_EQ(window.mode_at_new_game, 1);  // the new game starts in record mode
      EXPECT_EQ(main_window_state().game_stopped, -1);
      EXPECT_EQ(record_tree_state().current_problem, 1);
      EXPECT_EQ(record_tree_state().problem_count, 1);
      EXPECT_EQ(record_tree_state().record_top_node, 5);
    } else {
      EXPECT_EQ(collection_lists().collection_kind, 2);
      EXPECT_EQ(main_window_state().list_grid_content, 2);
    }
  }
}

// The line on a file's charset comes after the new board, which clears the trace pane, so
// the user sees it; a file read as GB18030 without CA[] has none.
TEST_F(RecordOpenTest, TheCharsetLineFollowsTheRecordShown) {
  window.trace_lines = &trace.appended;
  const std::string latin = file("partie.sgf", "(;PB[Jos\xE9]C[Coup jou\xE9];B[pd];W[dd])");
  trace.appended.clear();
  ASSERT_EQ(open_record_file(latin, {}, window), RecordOpenOutcome::opened);
  EXPECT_EQ(window.trace_at_new_game, 0u);
  EXPECT_EQ(trace.appended, std::vector<std::string>{"partie.sgf：棋谱未声明文字编码，按 Windows-1252 读取"});

  const std::string chinese = file("chinese.sgf", "(;PB[\xB9\xC5\xC1\xA6]C[\xB0\xD7\xB3\xE5\xA1\xA3];B[pd];W[dd])");
  trace.appended.clear();
  ASSERT_EQ(open_record_file(chinese, {}, window), RecordOpenOutcome::opened);
  EXPECT_TRUE(trace.appended.empty());
}

TEST_F(RecordOpenTest, AFailedOpenKeepsTheFormerRecordAndMode) {
  struct Case {
    std::string name;
    std::string text;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases{
      {"broken.sgf", "", {kSgfFormatError}},
      {"empty.sgf", "(;GM[1]C[nothing to play])",
       {import_failure_message(SgfImportLimit::nothing_added, 0)}},
      {"broken.orv", "not a database", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(c.name, c.text);
    main_window_state().display_mode = 2;
    window = RecordingMainWindow{};
    messages.shown.clear();

    EXPECT_EQ(open_record_file(path, {}, window), RecordOpenOutcome::failed);
    EXPECT_EQ(main_window_state().display_mode, 2);
    EXPECT_TRUE(window.calls.empty());
    if (!c.shown.empty()) {
      EXPECT_EQ(messages.texts(), c.shown);
    }
    EXPECT_FALSE(messages.shown.empty());  // every failure says something
  }
}

TEST_F(RecordOpenTest, AnSgfThatDoesNotParseLeavesTheLoadedRecordInPlace) {
  load_former_record();
  main_window_state().display_mode = 6;
  const std::string path = file("broken.sgf", "");

  EXPECT_EQ(open_record_file(path, {}, window), RecordOpenOutcome::failed);
  EXPECT_EQ(main_window_state().display_mode, 6);
  EXPECT_EQ(tree_rows(), former);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kSgfFormatError});
}

TEST_F(RecordOpenTest, ARecordDatabaseThatDoesNotLoadIsAFailureEvenWithARecordLoaded) {
  load_former_record();
  main_window_state().display_mode = 7;
  const std::string path = file("broken.orv", "not a database");

  EXPECT_EQ(open_record_file(path, {}, window), RecordOpenOutcome::failed);
  EXPECT_EQ(main_window_state().display_mode, 7);
  EXPECT_EQ(tree_rows(), former);
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(RecordOpenTest, ACollectionThatCannotBeListedKeepsTheMode) {
  const std::string path = collection("pro");
  main_window_state().display_mode = 1;
  window.collection_opens = false;

  EXPECT_EQ(open_record_file(path, {}, window), RecordOpenOutcome::failed);
  EXPECT_EQ(main_window_state().display_mode, 1);
  EXPECT_EQ(collection_lists().collection_kind, 0);
}

TEST_F(RecordOpenTest, AJosekiImportLeavesTheRecordTreeModeAndMainWindowAlone) {
  test::reset_joseki_library();
  load_former_record();
  const std::string path = file("joseki.sgf", kVariations);
  SgfOpenOptions joseki;
  joseki.joseki_import = true;
  std::vector<std::string> counter;
  joseki.Text_add = [&counter](const std::string& count) { counter.push_back(count); };

  EXPECT_EQ(open_record_file(path, joseki, window), RecordOpenOutcome::opened);
  EXPECT_TRUE(open_sgf_to_orv2(kVariations, 1, joseki, window));
  EXPECT_EQ(tree_rows(), former);
  EXPECT_EQ(main_window_state().display_mode, 1);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"新加到定式库5", "新加到定式库0"}));
  EXPECT_EQ(counter, (std::vector<std::string>{"4", "5"}));
  EXPECT_EQ(joseki_design_tree().joseki_design_nodes[0].child_count, 1);
  test::reset_joseki_library();
}

TEST_F(RecordOpenTest, OtherExtensionsShowTheTopNodeAndMissingFilesNothing) {
  load_former_record();
  main_window_state().display_mode = 0;
  const std::string other = file("notes.txt", kVariations);
  const std::string bare = file("README", kVariations);

  EXPECT_EQ(open_record_file(other, {}, window), RecordOpenOutcome::ignored);
  EXPECT_EQ(open_record_file(bare, {}, window), RecordOpenOutcome::ignored);
  EXPECT_EQ(open_record_file((kifu / "missing.sgf").string(), {}, window), RecordOpenOutcome::ignored);
  const std::string top = std::to_string(record_tree_state().record_top_node);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{top, top}));
  EXPECT_EQ(main_window_state().display_mode, 0);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(tree_rows(), former);
}

TEST_F(RecordOpenTest, OpenSgfRecordGivesTheWindowsTreeWithTheRememberedCornerSwitch) {
  const std::string path = file("game.sgf", kVariations);
  SgfOpenOptions corner;
  corner.corner_switch = 3;
  ASSERT_EQ(open_record_file(path, corner, window), RecordOpenOutcome::opened);
  const std::vector<NodeRow> through_window = tree_rows();

  study_state().remembered_corner_switch = 3;
  empty_record_tree();
  main_window_state().display_mode = 6;
  window = RecordingMainWindow{};
  EXPECT_TRUE(open_sgf_record(path, 0, window));
  EXPECT_EQ(tree_rows(), through_window);
  EXPECT_EQ(main_window_state().display_mode, 6);  // the collection stays in view
  EXPECT_EQ(window.calls, (std::vector<std::string>{"set_Timer_ztm_interval 0", "show_tooL_tool",
                                                    "Command_new_Click"}));

  empty_record_tree();
  EXPECT_TRUE(open_sgf_record(kVariations, 1, window));
  EXPECT_EQ(tree_rows(), through_window);

  // The switch maps the first move (16,4) to (16,16) and differs from no switch.
  const RecordTreeState& t = record_tree_state();
  const RecordNode& first = t.record_tree[t.record_tree[-1].children[1]];
  EXPECT_EQ(first.ZX, 16);
  EXPECT_EQ(first.ZY, 16);
}

class GridRows final : public CollectionGrid {
 public:
  void set_list_text(int row, const std::string& text) override { rows[row] = text; }
  std::map<int, std::string> rows;
};

TEST_F(RecordOpenTest, ACollectionDatabaseListsItsNamesAndOpensItsRecordsByNumber) {
  const std::string path = collection("pro");
  GridRows grid;
  collection_lists().collection_page_offset = 500;

  ASSERT_TRUE(OPEN_qipu_orf3(path, grid, 0));
  EXPECT_EQ(collection_lists().collection_count, 2);
  EXPECT_EQ(collection_lists().collection_names[2], "b.sgf");
  EXPECT_EQ(collection_lists().collection_page_offset, 0);
  EXPECT_EQ(grid.rows[1], " a.sgf");
  EXPECT_EQ(grid.rows[2], " b.sgf");

  ASSERT_TRUE(OPEN_qipu_orf3_NM(2, window));
  const std::vector<NodeRow> second = tree_rows();
  empty_record_tree();
  ASSERT_TRUE(open_sgf_record(kVariations, 1, window));
  EXPECT_EQ(tree_rows(), second);

  messages.shown.clear();
  EXPECT_FALSE(OPEN_qipu_orf3_NM(3, window));
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(tree_rows(), second);

  const std::string damaged = file("damaged.orf3", "not a database");
  EXPECT_FALSE(OPEN_qipu_orf3(damaged, grid, 0));
  EXPECT_EQ(collection_lists().collection_count, 2);
  EXPECT_EQ(study_state().collection_database_path, path);
}

// A record of each charset as a file holds it, and its truth: the record as UTF-8 (whose
// import gives the tree the record must open to; the file's own where damage took some
// text) and its texts as written, where known.
struct CharsetRecord {
  std::string name;
  std::string bytes;
  std::optional<std::string> utf8;
  std::optional<std::vector<test::CorpusText>> texts;
};

std::vector<CharsetRecord> records_of_every_charset() {
  std::vector<CharsetRecord> records;
  for (std::size_t k = 0; k < test::kCorpusCharsets; ++k) {
    const auto charset = static_cast<test::CorpusCharset>(k);
    test::SeededChoices choices(static_cast<std::uint32_t>(4100 + k));
    std::optional<test::CorpusCase> c;
    for (const test::CorpusKind kind : {test::CorpusKind::short_comments, test::CorpusKind::names_only})
      if (!c) c = test::make_corpus_case(charset, kind, choices);
    if (!c) continue;
    const bool whole = charset != test::CorpusCharset::utf8_stray;
    records.push_back({std::string(test::corpus_charset_name(charset)),
                       c->files[static_cast<std::size_t>(test::CaCase::right)].bytes,
                       whole ? std::optional(c->utf8) : std::nullopt, whole ? std::optional(c->texts) : std::nullopt});
  }
  for (const test::EncodedSgf& e : {test::shift_jis_record(), test::iso_2022_jp_record(), test::korean_record()})
    records.push_back({e.name, e.bytes, e.utf8, std::nullopt});
  const std::string korean = "(;GM[1]PB[흑]C[흑선 (백 두 점)];B[cc];W[qq])";
  records.push_back({"UTF-16", test::utf16(korean, true), korean, std::nullopt});
  // A one-byte charset only iconv reads.
  const std::string cyrillic = "PB[Иванов]C[Хороший ход];B[pd];W[dd])";
  records.push_back({"KOI8-R", "(;CA[KOI8-R]" + *IconvConverter("KOI8-R", "UTF-8").convert(cyrillic, false, {}),
                     "(;" + cyrillic, std::nullopt});
  // A stray byte in Big5 text: the row holds the U+FFFD the file reads with.
  records.push_back({"Big5 with a stray byte", "(;CA[Big5]PB[\xB3\xAF\x80\xB4\xD1]C[\xAA\xE1];B[pd])",
                     "(;PB[陳\uFFFD棋]C[花];B[pd])", std::nullopt});
  // A collection whose games each declare their own charset.
  records.push_back({"GB2312, Big5 and EUC-KR games", "(;CA[GB2312]PB[\xB3\xA3\xEA\xBB];B[pd])\n(;CA[Big5]PB[\xB3\xAF];W[dd])"
                     "(;CA[EUC-KR]PW[\xC0\xCC];B[pp]C[CA[GB2312\\]])",
                     "(;PB[常昊];B[pd])\n(;PB[陳];W[dd])(;PW[이];B[pp]C[CA[GB2312\\]])", std::nullopt});
  return records;
}

// A collection database holding the texts as its rows.
void write_collection_rows(const fs::path& path, const std::vector<std::string>& texts) {
  db::write_whole_database(path, program_path(kCollectionTemplate), collection_database_schema(),
                           [&](db::Database& database) {
                             db::Recordset rs = database.table(kCollectionTable);
                             for (std::size_t i = 0; i < texts.size(); ++i) {
                               rs.add_new();
                               rs.set("II", static_cast<int>(i) + 1);
                               rs.set("FN", std::to_string(i + 1) + ".sgf");
                               rs.set("SGF", texts[i]);
                               rs.update();
                             }
                           });
}

// Each game's CA[] in a stored text: the record says it holds UTF-8 or says nothing.
void expect_stored_as_unicode(const std::string& stored) {
  EXPECT_TRUE(is_valid_utf8(stored));
  for (const SgfGameCharset& game : settle_sgf_charset(stored).games)
    EXPECT_TRUE(game.declared.empty() || game.declared == "UTF-8") << game.declared;
}

// A collection's rows hold Unicode, so a record opened from one is the Unicode the row holds,
// with no charset weighed again and no line about it, whatever charset its file was in.
TEST_F(RecordOpenTest, ARecordOfEveryCharsetOpensFromItsCollectionAsTheUnicodeItHolds) {
  const std::vector<CharsetRecord> records = records_of_every_charset();
  const fs::path games = kifu / "charsets";
  fs::create_directories(games);
  for (std::size_t i = 0; i < records.size(); ++i)
    test::write_file_bytes(games / (std::to_string(100 + i) + ".sgf"), records[i].bytes);
  const FolderConversion converted = convert_sgf_folder(games, path_text(kifu) + "/", "charsets", {});
  ASSERT_TRUE(converted.written);
  ASSERT_EQ(converted.rows, static_cast<std::int16_t>(records.size()));

  // Rows as this program's earlier versions stored them: the Unicode text under the CA[] its
  // file declared.
  const fs::path earlier = kifu / "earlier.orf3";
  std::vector<std::string> rows;
  for (const CharsetRecord& record : records) rows.push_back(*decode_sgf_text(record.bytes));
  write_collection_rows(earlier, rows);

  GridRows grid;
  for (const fs::path& collection : {converted.target, earlier}) {
    ASSERT_TRUE(OPEN_qipu_orf3(path_text(collection), grid, 0));
    for (std::size_t i = 0; i < records.size(); ++i) {
      SCOPED_TRACE(path_text(collection.filename()) + ", " + records[i].name);
      const std::string stored = read_collection_record(collection, static_cast<long>(i) + 1);
      if (collection == converted.target) expect_stored_as_unicode(stored);
      if (records[i].texts) {
        EXPECT_EQ(test::read_sgf_utf8(stored).texts, *records[i].texts);
      }

      empty_record_tree();
      ASSERT_TRUE(import_sgf_text(records[i].utf8.value_or(records[i].bytes), {}).ok());
      const std::vector<NodeRow> written = tree_rows();
      trace.appended.clear();
      ASSERT_TRUE(OPEN_qipu_orf3_NM(static_cast<long>(i) + 1, window));
      EXPECT_EQ(tree_rows(), written);
      EXPECT_EQ(trace.appended, std::vector<std::string>{});
    }
  }
}

// A row that is not UTF-8, which the program never writes, is read as its file would be,
// with the file's line; so is a row of UTF-16 without its mark.
TEST_F(RecordOpenTest, ARowThatIsNotUnicodeIsReadAsAFileIs) {
  const std::string latin = "(;PB[Jos\xE9]C[Coup jou\xE9];B[pd];W[dd])";
  const fs::path collection = kifu / "bytes.orf3";
  write_collection_rows(collection, {latin});
  GridRows grid;
  ASSERT_TRUE(OPEN_qipu_orf3(path_text(collection), grid, 0));
  trace.appended.clear();
  ASSERT_TRUE(OPEN_qipu_orf3_NM(1, window));
  EXPECT_EQ(trace.appended, std::vector<std::string>{"棋谱未声明文字编码，按 Windows-1252 读取"});
  const std::vector<NodeRow> opened = tree_rows();
  empty_record_tree();
  ASSERT_TRUE(import_sgf_text("(;PB[José]C[Coup joué];B[pd];W[dd])", {}).ok());
  EXPECT_EQ(opened, tree_rows());

  // UTF-16 of ASCII without its mark is valid UTF-8, a zero byte beside every character:
  // such a row is read as UTF-16, as its file would be.
  const std::string ascii = "(;PB[Jose]C[Coup joue];B[pd];W[dd])";
  std::string utf16;
  for (const char c : ascii) utf16 += {c, '\0'};
  const fs::path wide_collection = kifu / "utf16.orf3";
  write_collection_rows(wide_collection, {utf16});
  ASSERT_EQ(read_collection_record(wide_collection, 1), utf16);
  ASSERT_TRUE(OPEN_qipu_orf3(path_text(wide_collection), grid, 0));
  empty_record_tree();
  ASSERT_TRUE(OPEN_qipu_orf3_NM(1, window));
  const std::vector<NodeRow> wide = tree_rows();
  empty_record_tree();
  ASSERT_TRUE(import_sgf_text(ascii, {}).ok());
  EXPECT_EQ(wide, tree_rows());
}

}  // namespace
}  // namespace orv
