#pragma once
// The texts the SGF charset corpus writes: names, events, results and comments as players of
// each language write them, built by combining parts so that thousands of records differ.
// Every text here is UTF-8 without "]" or "\"; whether it can be written in a charset is
// for the generator to check.

#include <span>
#include <string>
#include <vector>

#include "tests/support/sgf_charset_corpus.h"

namespace orv::test::corpus {

// latin: French, German and Spanish; central: Polish, Czech and Hungarian.
enum class Language { simplified, traditional, japanese, korean, latin, russian, english, central };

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

// A Latin name or short comment that begins with an accented capital ("Émile Durand",
// "Œdipe Roy", "Über diesen Zug"): some of these only Windows-1252 writes.
std::string accented_initial_name(CorpusChoices& choices);
std::string accented_initial_comment(CorpusChoices& choices);

// A name or Go term of two to four characters: traditional Chinese, Japanese in kanji alone,
// simplified Chinese, Korean.
std::string short_term(Language language, CorpusChoices& choices);

// Text the wider table of the charset's family writes and its first table does not: Hong
// Kong characters for Big5, the circled numbers of Windows for the Japanese charsets, GBK's
// traditional characters for a file declared GB2312, code page 949's hangul for one declared
// EUC-KR, Windows-1252's signs for one declared ISO-8859-1; empty for the other charsets.
std::string extension_phrase(CorpusCharset charset, CorpusChoices& choices);

// Names and comments whose characters look most like another charset's, for the charsets
// whose right CA[] alone may tell them apart: no-break spaces between English words and
// typographic quotes (UTF-8), accented letters in pairs and words in accented capitals
// (Latin-1, Windows-1252, the latter with its signs of 0x80..0x9F), guillemets (« » around
// accented words, and alone), Polish, Czech and Hungarian words of their own letters in runs
// (ISO-8859-2, Windows-1250: "Żółć", "Šťá"), euro signs and œ (ISO-8859-15), Hangul that only code
// page 949 writes amid common Hangul (`cp949_words`: the words the generator found to be
// so), half-width katakana amid Japanese (Shift_JIS), Hong Kong characters amid traditional
// Chinese (Big5-HKSCS); empty for the other charsets. `two_byte_only`: UTF-8 with no
// character of three bytes (no-break spaces alone, which give UTF-8 no evidence of its own).
std::string lookalike_name(CorpusCharset charset, CorpusChoices& choices, bool two_byte_only = false);
std::string lookalike_comment(CorpusCharset charset, CorpusChoices& choices, const std::vector<std::string>& cp949_words,
                              bool two_byte_only = false);
// Korean words with Hangul outside EUC-KR (똠, 뷁, ...): not trusted, the generator keeps
// those that code page 949 writes and EUC-KR does not.
std::span<const char* const> cp949_only_word_candidates();

// Go words and names of simplified Chinese for the search of those whose GB2312 bytes are
// valid two-byte UTF-8 (小目 is 0xD0 0xA1 0xC4 0xBF): not all of them are, the generator
// keeps those that are.
std::span<const char* const> utf8_shaped_word_candidates();
inline constexpr const char* kStrayMarker = "\xEE\x80\x80";  // U+E000

}  // namespace orv::test::corpus
