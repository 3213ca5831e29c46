#pragma once
// The Go English help's data: the common sentences (table ENJUZI, read only) and the
// English–Chinese dictionary of Go words (table zeduDIC: listed, searched, added to and
// changed in place, never shrunk), both in data/goen.orv2 of the program folder.
//
// The lists live here, not in the window: closing the window keeps what was read, so after
// the next opening the search, the additions and the grid's clicks still work on it.
// Every operation opens the file, walks or changes its one table and closes it again.
// A missing file or table, or a bad row, throws; the window's handler guard shows the text.

#include <cstdint>
#include <optional>
#include <string>

#include "common/bounded_array.h"
#include "common/table_db.h"

namespace orv {

inline constexpr const char* kGoEnglishFile = "data/goen.orv2";
inline constexpr const char* kGoEnglishTemplate = "data/goenK.orv2";
inline constexpr const char* kSentenceTable = "ENJUZI";
inline constexpr const char* kDictionaryTable = "zeduDIC";

// Sentences and dictionary entries are numbered 1..500, one grid row each.
inline constexpr std::int16_t kGoEnglishRows = 500;
// A search lists at most this many entries, the lowest numbers first.
inline constexpr int kMaxSearchMatches = 50;

inline constexpr const char* kEntrySavedMessage = "保存新记录成功";
inline constexpr const char* kDictionaryFullMessage = "字典已满！";

const db::DatabaseSchema& go_english_schema();

struct DictionaryEntry {
  std::string EN;    // the English word or phrase
  std::string ENNN;  // the English note (lines end with CR LF)
  std::string CN;    // the Chinese word or phrase
  std::string CNNN;  // the Chinese note
  std::string SGF;   // kept as read; an added entry writes it empty
};

struct Sentence {
  std::string EN;
  std::string CN;
};

// What the grid lists (the last list read or redrawn).
enum class GoEnglishList { none, sentences, dictionary };

struct GoEnglishState {
  std::int16_t sentence_count = 0;
  BoundedTable<Sentence, 1, kGoEnglishRows> sentences;
  // Entry II of the table is entry II here. Slots are not cleared between listings: a
  // number that no row uses keeps what an earlier listing or addition put there.
  BoundedTable<DictionaryEntry, 1, kGoEnglishRows> dictionary;
  std::int16_t dictionary_count = 0;  // the highest entry number read or added
  std::int16_t selected_entry = 0;    // 0: none
  bool dictionary_read = false;       // the table has been read once (字典, or a search)
};

GoEnglishState& go_english_state();
void reset_go_english();

// The four texts the window's boxes hold when an entry is added or changed.
struct EntryTexts {
  std::string EN;
  std::string CN;
  std::string ENNN;
  std::string CNNN;
};

// One grid row's Chinese and English texts.
struct GridRow {
  std::string chinese;
  std::string english;
};

// 常用句子: reads every sentence (the first 500 rows, in storage order). The state changes
// only when the whole table was read.
void load_sentences();

// 字典: reads every dictionary row into the entry its II names; the dictionary count
// becomes the highest II. A row whose II lies outside 1..500 fails the listing, and then
// nothing of the state changes.
void load_dictionary();

// Grid row r (1..500) of a list: the list's rows 1..count, empty beyond.
GridRow sentence_row(std::int16_t r);
GridRow dictionary_row(std::int16_t r);

// A click on grid row r with 术语 chosen: sentence r's English, a line break and its Chinese,
// when r is a sentence read; otherwise nothing.
std::optional<std::string> sentence_text(std::int16_t r);

// A click on grid row r with 字典 chosen: entry r becomes the selected one when r is within
// the dictionary count; its texts are returned.
std::optional<DictionaryEntry> select_entry(std::int16_t r);

// 查找: entries 1..count whose CN (chinese) or EN text holds `text` (exact, case-sensitive),
// at most 50, each as "<n>EN\r\n<n>CN\r\n". Empty optional for an empty search text: the
// result pane stays as it is. No match gives the empty text. A search before the dictionary
// has been read reads it first (as 字典 does, without listing it), so that it finds the
// entries of the file.
std::optional<std::string> search_dictionary(const std::string& text, bool chinese);

// 添加: appends an entry numbered one above the highest II of the table (read from the
// file, so an addition before any listing neither repeats a number nor loses one), stores
// it in memory and makes its number the dictionary count. When the table already holds
// entry 500 the addition is refused with "字典已满！" before anything is written; false then.
// On success the caller redraws the grid and "保存新记录成功" has been shown.
bool add_entry(const EntryTexts& texts);

// 修改: rewrites the selected entry's row and its copy in memory, and says
// "保存新记录成功". Does nothing (false) unless `dictionary_chosen`, the dictionary count is
// above 0 and an entry is selected, or when no row carries the selected number.
bool modify_entry(const EntryTexts& texts, bool dictionary_chosen);

}  // namespace orv
