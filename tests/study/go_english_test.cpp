// The Go English help's data: listing the sentences and the dictionary, the search, adding
// and changing entries in data/goen.orv2.

#include "study/go_english.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "tests/study/go_english_fixture.h"
#include "tests/support/interrupted_write.h"
#include "tests/support/sqlite_disk_log.h"

namespace orv {
namespace {

using test::DictionaryRow;
using test::GoEnglishTest;
using test::kDictionary;
using test::kSentences;
using test::read_dictionary_rows;
using test::write_go_english;

std::vector<DictionaryRow> numbered(std::initializer_list<std::int16_t> numbers) {
  std::vector<DictionaryRow> rows;
  for (std::int16_t n : numbers) rows.push_back({n, "en" + std::to_string(n), "中" + std::to_string(n), "", ""});
  return rows;
}

TEST_F(GoEnglishTest, TheDictionaryListsEachEntryOnTheRowOfItsNumber) {
  struct Case {
    std::vector<DictionaryRow> rows;
    std::int16_t count;
    std::vector<std::int16_t> filled;
  };
  const Case cases[] = {
      {numbered({1, 2, 5}), 5, {1, 2, 5}},
      {numbered({5, 2, 1}), 5, {1, 2, 5}},  // storage order does not matter
      {numbered({500}), 500, {500}},
      {{}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Resetting matters because a load only overwrites the rows the file names, so without it rows
    // filled by the previous case would still show.
    reset_go_english();
    // The sentence list is left empty here; only the dictionary rows differ between cases.
    write_go_english({}, c.rows);
    load_dictionary();
    EXPECT_EQ(go_english_state().dictionary_count, c.count);
    // Every grid row is checked, not only the filled ones, so rows the file does not name must
    // read as empty strings.
    for (std::int16_t r = 1; r <= kGoEnglishRows; ++r) {
      const bool filled = std::find(c.filled.begin(), c.filled.end(), r) != c.filled.end();
      const GridRow row = dictionary_row(r);
      EXPECT_EQ(row.english, filled ? "en" + std::to_string(r) : "") << r;
      EXPECT_EQ(row.chinese, filled ? "中" + std::to_string(r) : "") << r;
    }
  }
}

// The fixture's dictionary lists 12 entries with row 1 as "atari". A file holding a row numbered
// 600 makes the whole load throw. Row 1 keeps "atari", so the changed text stored with number 1 is
// not applied either: a failed load leaves the list in memory untouched.
TEST_F(GoEnglishTest, ABadOrMissingDictionaryLeavesTheListInMemoryAsItWas) {
  load_dictionary();
  ASSERT_EQ(go_english_state().dictionary_count, 12);

  write_go_english({}, {{1, "changed", "改", "", ""}, {600, "x", "x", "", ""}});
  EXPECT_THROW(load_dictionary(), std::exception);
  // With the file gone, both the dictionary loader and the sentence loader throw, and the sentence
  // count stays at its unloaded 0.
  std::filesystem::remove(program_path(kGoEnglishFile));
  EXPECT_THROW(load_dictionary(), std::exception);
  EXPECT_THROW(load_sentences(), std::exception);

  EXPECT_EQ(go_english_state().dictionary_count, 12);
  EXPECT_EQ(dictionary_row(1).english, "atari");
  EXPECT_EQ(go_english_state().sentence_count, 0);
}

// The second file names only rows 1 and 12, so row 2 still holds "ko" from the fixture's first
// listing while rows 1 and 12 take the new texts.
TEST_F(GoEnglishTest, EntriesThatNoRowNamesKeepWhatAnEarlierListingPutThere) {
  load_dictionary();
  write_go_english({}, numbered({1, 12}));
  load_dictionary();
  EXPECT_EQ(dictionary_row(1).english, "en1");
  EXPECT_EQ(dictionary_row(2).english, "ko");
  EXPECT_EQ(dictionary_row(12).english, "en12");
}

// Each match adds two lines, "<n>" plus the English text and then "<n>" plus the Chinese text, in
// ascending number order. The flag picks the column searched: "定式" finds nothing in the English
// column. The comparison keeps case, so "jos" finds only entry 12 and "Jos" only entry 5. An empty
// query returns nullopt rather than an empty string.
TEST_F(GoEnglishTest, SearchListsMatchingEntriesByNumberInBothLanguages) {
  struct Case {
    const char* text;
    bool chinese;
    std::optional<std::string> result;
  };
  const Case cases[] = {
      {"jos", false, "<12>joseki\r\n<12>定式\r\n"},
      {"Jos", false, "<5>Joseki book\r\n<5>定式书\r\n"},  // the comparison keeps case
      {"定式", true, "<5>Joseki book\r\n<5>定式书\r\n<12>joseki\r\n<12>定式\r\n"},
      {"定式", false, ""},
      {"kox", false, ""},
      {"", false, std::nullopt},  // the result pane is left alone
  };
  // The dictionary is listed first so that every case searches the same list in memory.
  load_dictionary();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(search_dictionary(c.text, c.chinese), c.result);
  }
}

// No listing has happened yet, so the search loads the dictionary itself. Afterwards the count is
// 12 and select_entry can return entry 1.
TEST_F(GoEnglishTest, SearchReadsTheDictionaryWhenItIsNotListedYetAndStopsAtFiftyMatches) {
  EXPECT_EQ(search_dictionary("jos", false), "<12>joseki\r\n<12>定式\r\n");
  EXPECT_EQ(go_english_state().dictionary_count, 12);
  EXPECT_EQ(select_entry(1)->EN, "atari");

  std::vector<DictionaryRow> rows;
  // Sixty entries all contain "go", so every one of them matches. The result holds entry 50 and
  // nothing tagged <51>, which shows the search stops at fifty matches.
  for (std::int16_t n = 1; n <= 60; ++n) rows.push_back({n, "go" + std::to_string(n), "围棋", "", ""});
  write_go_english({}, rows);
  load_dictionary();
  const std::string result = *search_dictionary("go", false);
  EXPECT_NE(result.find("<50>go50\r\n<50>围棋\r\n"), std::string::npos);
  EXPECT_EQ(result.find("<51>"), std::string::npos);
}

TEST_F(GoEnglishTest, AddNumbersTheEntryOneAboveTheHighestInTheFile) {
  const EntryTexts texts{"ladder", "征子", "Chase in a zigzag.\r\nTo the edge.", "一路追到边。"};
  // Added before any listing: the file's highest number counts, not the empty list.
  ASSERT_TRUE(add_entry(texts));
  EXPECT_EQ(go_english_state().dictionary_count, 13);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"保存新记录成功"});
  std::vector<DictionaryRow> rows = read_dictionary_rows();
  // The fixture file holds four rows, and the added row is stored after them. Multi-line notes
  // with \r\n are stored as given.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows.back().II, 13);
  EXPECT_EQ(rows.back().EN, "ladder");
  EXPECT_EQ(rows.back().CN, "征子");
  EXPECT_EQ(rows.back().ENNN, "Chase in a zigzag.\r\nTo the edge.");
  EXPECT_EQ(rows.back().CNNN, "一路追到边。");
  EXPECT_EQ(dictionary_row(13).english, "ladder");

  // Listed first: rows 1, 2 and 5 give 5, and the next entry is 6.
  reset_go_english();
  write_go_english({}, numbered({1, 2, 5}));
  load_dictionary();
  ASSERT_TRUE(add_entry(texts));
  EXPECT_EQ(read_dictionary_rows().back().II, 6);
  EXPECT_EQ(go_english_state().dictionary_count, 6);
  load_dictionary();
  EXPECT_EQ(dictionary_row(6).chinese, "征子");

  // An empty table starts at 1.
  write_go_english({}, {});
  // Nothing has been listed since the previous load and the table is empty, so the first stored
  // number is 1.
  ASSERT_TRUE(add_entry(texts));
  EXPECT_EQ(read_dictionary_rows().front().II, 1);
}

// The file's highest number is 500, so the add is refused with "字典已满！". The file keeps its two
// rows, and dictionary_count stays 0 because nothing was ever listed.
TEST_F(GoEnglishTest, AddIsRefusedBeforeAnyWriteOnceEntry500Exists) {
  write_go_english({}, numbered({3, 500}));
  // The messages are cleared so that only the refusal is compared.
  messages.shown.clear();
  EXPECT_FALSE(add_entry({"one too many", "多了", "", ""}));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"字典已满！"});
  EXPECT_EQ(read_dictionary_rows().size(), 2u);
  EXPECT_EQ(go_english_state().dictionary_count, 0);
}

// A modify needs both a selected entry and the second argument true. Either refusal returns false
// and shows no message. On success the selected entry's stored row is rewritten with all four
// texts, other rows are left alone, and the copy in memory, which is indexed by entry number, is
// updated too.
TEST_F(GoEnglishTest, ModifyRewritesTheSelectedEntryOnlyWhenTheDictionaryIsChosen) {
  const EntryTexts texts{"KO", "打劫", "note", "注"};
  load_dictionary();
  EXPECT_FALSE(modify_entry(texts, true));  // nothing selected yet
  ASSERT_TRUE(select_entry(2).has_value());
  EXPECT_FALSE(modify_entry(texts, false));  // 术语 chosen
  EXPECT_TRUE(messages.shown.empty());

  ASSERT_TRUE(modify_entry(texts, true));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"保存新记录成功"});
  const std::vector<DictionaryRow> rows = read_dictionary_rows();
  // The fixture stores entry 2 as the second row, so rows[1] is the row that was rewritten.
  EXPECT_EQ(rows[1].II, 2);
  EXPECT_EQ(rows[1].EN, "KO");
  EXPECT_EQ(rows[1].CNNN, "注");
  EXPECT_EQ(rows[0].EN, "atari");
  EXPECT_EQ(go_english_state().dictionary[2].CN, "打劫");

  // A row that has gone from the file since the listing: nothing changes, nothing is said.
  messages.shown.clear();
  // Entry 2 is still selected but the file now holds only row 1. The modify returns false, shows
  // nothing and leaves row 1's text alone.
  write_go_english({}, numbered({1}));
  EXPECT_FALSE(modify_entry({"x", "x", "", ""}, true));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(read_dictionary_rows()[0].EN, "en1");
}

// An entry once reported saved survives a power cut: its commit deletes the journal and
// flushes the folder after the deletion, so the journal cannot come back and undo it.
TEST_F(GoEnglishTest, ASavedEntryIsCommittedWithTheFolderFlushedAfterItsJournalIsDeleted) {
  load_dictionary();
  ASSERT_TRUE(select_entry(2).has_value());
  const EntryTexts texts{"ladder", "征子", "", ""};
  struct Case {
    const char* what;
    std::function<bool()> save;
  };
  // Both save paths are checked. The modify case relies on the select_entry(2) call made above.
  const Case cases[] = {
      {"add", [&] { return add_entry(texts); }},
      {"modify", [&] { return modify_entry(texts, true); }},
  };
  // The journal path is the database file's own path with "-journal" appended.
  std::filesystem::path journal = program_path(kGoEnglishFile);
  journal += "-journal";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is created inside the loop, so it records only the disk events of this case's save.
    test::SqliteDiskLog sqlite;
    ASSERT_TRUE(c.save());
    const auto& events = sqlite.events();
    const auto deletion = std::find_if(events.begin(), events.end(), [&](const test::SqliteDiskEvent& e) {
      return e.kind == test::SqliteDiskEvent::Kind::deletion && e.path == journal;
    });
    ASSERT_NE(deletion, events.end()) << "the commit deletes the journal";
    EXPECT_TRUE(deletion->folder_flushed);
  }
}

// A kill or power cut in the middle of an edit leaves goen.orv2 half changed with its
// journal beside it. The readers open it read-only; they roll the edit back and read the
// file as it was.
TEST_F(GoEnglishTest, ListsAfterAnEditCutShortReadTheEntriesAsTheyWere) {
  // leave_interrupted_write applies an edit that sets every row's CNNN to 50000 characters. It
  // then leaves the file half changed, with its journal beside it.
  ASSERT_TRUE(test::leave_interrupted_write(program_path(kGoEnglishFile), [](db::Database& database) {
    db::Recordset rs = database.table(kDictionaryTable);
    for (; !rs.eof(); rs.move_next()) {
      rs.edit();
      rs.set("CNNN", std::string(50000, 'n'));
      rs.update();
    }
  }));
  // This search also performs the first listing. It and the entry texts below must all show the
  // original values.
  EXPECT_EQ(search_dictionary("jos", false), "<12>joseki\r\n<12>定式\r\n");
  EXPECT_EQ(go_english_state().dictionary[1].CNNN, "只剩一气。");
  EXPECT_EQ(go_english_state().dictionary[12].CNNN, "角上的定型。");
  load_sentences();
  EXPECT_EQ(sentence_text(3), "I resign.\r\n我认输。");
}

// selected_entry stays 0 after a refused selection. Selecting entry 1 returns a copy of that entry
// and records 1 as the selected entry.
TEST_F(GoEnglishTest, SelectingARowTakesOnlyEntriesWithinTheCount) {
  EXPECT_FALSE(select_entry(1).has_value());  // before the listing
  load_dictionary();
  EXPECT_FALSE(select_entry(13).has_value());
  EXPECT_EQ(go_english_state().selected_entry, 0);
  const std::optional<DictionaryEntry> entry = select_entry(1);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->ENNN, "One liberty left.\r\nCapture next.");
  EXPECT_EQ(go_english_state().selected_entry, 1);
}

// sentence_text joins a sentence's English and Chinese parts with \r\n and returns nullopt past
// the count. sentence_row gives empty strings there.
TEST_F(GoEnglishTest, SentencesAreListedInStorageOrderUpTo500) {
  EXPECT_FALSE(sentence_text(1).has_value());
  load_sentences();
  EXPECT_EQ(go_english_state().sentence_count, 3);
  EXPECT_EQ(sentence_text(3), "I resign.\r\n我认输。");
  EXPECT_FALSE(sentence_text(4).has_value());
  EXPECT_EQ(sentence_row(2).chinese, "该你走了。");
  EXPECT_EQ(sentence_row(4).english, "");

  // Of 510 sentences only the first 500 in storage order are listed. many[499] is the 500th
  // sentence, so it lands on row 500.
  std::vector<Sentence> many(510, Sentence{"s", "句"});
  many[499].EN = "last shown";
  write_go_english(many, {});
  load_sentences();
  EXPECT_EQ(go_english_state().sentence_count, 500);
  EXPECT_EQ(sentence_row(500).english, "last shown");
}

}  // namespace
}  // namespace orv
