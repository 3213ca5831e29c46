/*
 * Keeps the Go English help's sentences and dictionary in one shared state and moves rows between
 * that state and the file's two tables. Each loader or writer opens the file in its own inner
 * scope, so the database is closed before the shared state changes or a message is shown. The
 * loaders build a whole table aside and move it in only at the end, so a throw from the file or
 * from a bad entry number leaves the state as it was. The row, text and search functions only read
 * that state; select_entry records the number that modify_entry later rewrites.
 */
#include "study/go_english.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "common/program_folder.h"
#include "common/services.h"

namespace orv {
namespace {

db::Database open_go_english(db::OpenMode mode) {
  return db::Database::open(program_path(kGoEnglishFile), mode);
}

std::int16_t checked_entry_number(const db::Recordset& rs) {
  const std::int16_t ii = rs.int16("II");
  // Rejects the row before it is stored: an II of 0 or 501 would index outside the 1..500 table.
  if (ii < 1 || ii > kGoEnglishRows)
    throw std::out_of_range("字典记录的序号超出 1..500：II = " + std::to_string(ii));
  return ii;
}

void store_texts(DictionaryEntry& entry, const EntryTexts& texts) {
  entry.EN = texts.EN;
  entry.CN = texts.CN;
  entry.ENNN = texts.ENNN;
  entry.CNNN = texts.CNNN;
}

void write_texts(db::Recordset& rs, const EntryTexts& texts) {
  rs.set("EN", texts.EN);
  rs.set("CN", texts.CN);
  rs.set("ENNN", texts.ENNN);
  rs.set("CNNN", texts.CNNN);
}

// The highest entry number in the table (0 for an empty one). Numbers outside 1..500 count
// too, so that a damaged table is never given a second entry of the same number.
std::int32_t highest_entry_number(db::Recordset& rs) {
  std::int32_t highest = 0;
  for (rs.move_first(); !rs.eof(); rs.move_next())
    if (!rs.is_null("II")) highest = std::max(highest, rs.int32("II"));
  return highest;
}

}  // namespace

const db::DatabaseSchema& go_english_schema() {
  using db::FieldType;
  static const db::DatabaseSchema schema{{
      {kSentenceTable, {{"EN", FieldType::Text}, {"CN", FieldType::Text}}},
      {kDictionaryTable,
       {{"II", FieldType::Int16},
        {"EN", FieldType::Text},
        {"ENNN", FieldType::Memo},
        {"CN", FieldType::Text},
        {"CNNN", FieldType::Memo},
        {"SGF", FieldType::Text}}},
  }};
  return schema;
}

GoEnglishState& go_english_state() {
  static GoEnglishState state;
  return state;
}

void reset_go_english() {
  GoEnglishState& s = go_english_state();
  s.sentence_count = 0;
  s.sentences.fill(Sentence{});
  s.dictionary.fill(DictionaryEntry{});
  s.dictionary_count = 0;
  s.selected_entry = 0;
  s.dictionary_read = false;
}

void load_sentences() {
  GoEnglishState& s = go_english_state();
  // Starts from an empty table, so sentences left from an earlier listing do not survive a shorter
  // file.
  auto read = std::make_unique<BoundedTable<Sentence, 1, kGoEnglishRows>>();
  std::int16_t count = 0;
  {
    db::Database database = open_go_english(db::OpenMode::ReadOnly);
    db::Recordset rs = database.table(kSentenceTable);
    // Rows past the 500th have no grid row to show on and are left unread.
    for (rs.move_first(); !rs.eof() && count < kGoEnglishRows; rs.move_next()) {
      ++count;
      (*read)[count] = Sentence{rs.text_or_empty("EN"), rs.text_or_empty("CN")};
    }
  }
  s.sentences = std::move(*read);
  s.sentence_count = count;
}

void load_dictionary() {
  GoEnglishState& s = go_english_state();
  // Starts as a copy of the current entries, which is why a number that no row uses keeps its
  // earlier texts.
  auto read = std::make_unique<BoundedTable<DictionaryEntry, 1, kGoEnglishRows>>(s.dictionary);
  std::int16_t count = 0;
  {
    db::Database database = open_go_english(db::OpenMode::ReadOnly);
    db::Recordset rs = database.table(kDictionaryTable);
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
      const std::int16_t ii = checked_entry_number(rs);
      (*read)[ii] = DictionaryEntry{rs.text_or_empty("EN"), rs.text_or_empty("ENNN"),
                                    rs.text_or_empty("CN"), rs.text_or_empty("CNNN"),
                                    rs.text_or_empty("SGF")};
      // The count is the highest number, not the number of rows: rows 1, 2 and 7 give a count of
      // 7, and grid rows 3..6 show the kept or empty slots.
      count = std::max(count, ii);
    }
  }
  s.dictionary = std::move(*read);
  s.dictionary_count = count;
  s.dictionary_read = true;
}

GridRow sentence_row(std::int16_t r) {
  const GoEnglishState& s = go_english_state();
  if (r < 1 || r > s.sentence_count) return {};
  return {s.sentences[r].CN, s.sentences[r].EN};
}

GridRow dictionary_row(std::int16_t r) {
  const GoEnglishState& s = go_english_state();
  if (r < 1 || r > s.dictionary_count) return {};
  return {s.dictionary[r].CN, s.dictionary[r].EN};
}

std::optional<std::string> sentence_text(std::int16_t r) {
  const GoEnglishState& s = go_english_state();
  if (r < 1 || r > s.sentence_count) return std::nullopt;
  return s.sentences[r].EN + "\r\n" + s.sentences[r].CN;
}

std::optional<DictionaryEntry> select_entry(std::int16_t r) {
  GoEnglishState& s = go_english_state();
  if (r < 1 || r > s.dictionary_count) return std::nullopt;
  s.selected_entry = r;
  return s.dictionary[r];
}

std::optional<std::string> search_dictionary(const std::string& text, bool chinese) {
  if (text.empty()) return std::nullopt;
  // A failed read propagates out of the search and leaves dictionary_read false, so the next
  // search tries to read the table again.
  if (!go_english_state().dictionary_read) load_dictionary();
  const GoEnglishState& s = go_english_state();
  std::string result;
  int matches = 0;
  for (std::int16_t i = 1; i <= s.dictionary_count && matches < kMaxSearchMatches; ++i) {
    const DictionaryEntry& e = s.dictionary[i];
    if ((chinese ? e.CN : e.EN).find(text) == std::string::npos) continue;
    ++matches;
    // Entry 12 with EN "ko" and CN "劫" adds "<12>ko\r\n<12>劫\r\n".
    const std::string number = "<" + std::to_string(i) + ">";
    result += number + e.EN + "\r\n" + number + e.CN + "\r\n";
  }
  return result;
}

bool add_entry(const EntryTexts& texts) {
  GoEnglishState& s = go_english_state();
  std::int16_t number = 0;  // stays 0 when the dictionary is full
  {
    db::Database database = open_go_english(db::OpenMode::ReadWrite);
    db::Recordset rs = database.table(kDictionaryTable);
    // The highest number comes from the file, not from dictionary_count: a table holding entries
    // 1..3 gives 3 and the new row becomes 4; at 500 nothing is added and number stays 0.
    const std::int32_t highest = highest_entry_number(rs);
    if (highest < kGoEnglishRows) {
      number = static_cast<std::int16_t>(highest + 1);
      rs.add_new();
      rs.set("II", static_cast<std::int64_t>(number));
      write_texts(rs, texts);
      rs.set("SGF", "");
      rs.update();
    }
  }
  if (number == 0) {
    show_message(kDictionaryFullMessage);
    return false;
  }
  store_texts(s.dictionary[number], texts);
  // The file row gets an empty SGF, so the copy in memory drops whatever SGF an earlier listing
  // kept in this slot.
  s.dictionary[number].SGF.clear();
  s.dictionary_count = number;
  show_message(kEntrySavedMessage);
  return true;
}

bool modify_entry(const EntryTexts& texts, bool dictionary_chosen) {
  GoEnglishState& s = go_english_state();
  // selected_entry is set only by select_entry, so a change needs a click on a dictionary row
  // first.
  if (!dictionary_chosen || s.dictionary_count <= 0 || s.selected_entry <= 0) return false;
  {
    db::Database database = open_go_english(db::OpenMode::ReadWrite);
    db::Recordset rs = database.table(kDictionaryTable);
    // Finds the row by its II, not by its position, skipping rows with no number; only the first
    // row carrying the number is changed.
    rs.move_first();
    while (!rs.eof() && (rs.is_null("II") || rs.int32("II") != s.selected_entry)) rs.move_next();
    // Returning here closes the database with nothing written, leaves memory unchanged and shows
    // no message.
    if (rs.eof()) return false;
    rs.edit();
    write_texts(rs, texts);
    rs.update();
  }
  store_texts(s.dictionary[s.selected_entry], texts);
  show_message(kEntrySavedMessage);
  return true;
}

}  // namespace orv
