#pragma once
// The texts the SGF charset corpus writes: names, events, results and comments as players of
// each language write them, built by combining parts so that thousands of records differ.
// Every text here is UTF-8 without "]" or "\"; whether it can be written in a charset is
// for the generator to check.

#include <span>
#include <string>

#include "tests/support/sgf_charset_corpus.h"

namespace orv::test::corpus {

enum class Language { simplified, traditional, japanese, korean, latin, russian, english };

std::string player_name(Language language, CorpusChoices& choices);
// The full form ("第十八届梦百合杯决赛第二局") or, short, the competition alone ("名人战").
std::string event_name(Language language, CorpusChoices& choices, bool short_form);
std::string result_text(Language language, CorpusChoices& choices);
std::string date_text(Language language, CorpusChoices& choices);
std::string place_text(Language language, CorpusChoices& choices);
std::string game_name(Language language, CorpusChoices& choices);
// A Go comment of a few characters ending in its punctuation ("白冲。", "好手！", "为什么？").
std::string short_comment(Language language, CorpusChoices& choices);
// One sentence of commentary, with its final punctuation.
std::string commentary_sentence(Language language, CorpusChoices& choices);

// A phrase only some charsets write (GB18030's four-byte characters, code page 949's hangul
// outside EUC-KR, Windows-1252's quotes and euro sign); empty for the others.
std::string charset_own_phrase(CorpusCharset charset, CorpusChoices& choices);

// Words and names that end in a character whose second byte may be "\" or "]" in the
// charset (not trusted: the generator keeps only those whose bytes say so), and the parts
// of a sentence around such a word: "白棋" + "也" + "(A)" + "可以脫先".
std::span<const char* const> trail_byte_words(CorpusCharset charset);
std::span<const char* const> trail_byte_names(CorpusCharset charset);
std::string clause_start(Language language, CorpusChoices& choices);
std::string clause_end(Language language, CorpusChoices& choices);

// A word with an accented Latin letter, written as the one stray Latin-1 byte of a UTF-8
// file: the letter stands as a marker character (private use) that the generator turns
// into the byte, the letter, or U+FFFD.
struct StrayWord {
  std::string text;  // with the marker
  char byte = 0;     // the Latin-1 byte of the letter
  std::string letter;
};
StrayWord stray_word(CorpusChoices& choices);
inline constexpr const char* kStrayMarker = "\xEE\x80\x80";  // U+E000

}  // namespace orv::test::corpus
