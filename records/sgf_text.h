#pragma once
// The text of SGF files: the whole file as bytes, the decoding of those bytes into the
// program's UTF-8 by the charset one rule settles (sgf_charset_choice.h), the trace line
// on how a file was read, and the text as a sequence of characters,
// so that SGF readers count and compare characters, never the bytes inside one: a GBK
// trail byte can never be taken for "]", ";" or "(".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/sgf_charset_choice.h"

namespace orv {

// The whole file; empty optional when it cannot be read, is no regular file or is larger
// than max_bytes.
std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::uintmax_t max_bytes = UINTMAX_MAX);
// The same into a buffer the caller keeps (a loop over many files then reuses its
// memory); false, with the buffer empty, where the above gives nothing.
bool read_whole_file(const std::filesystem::path& path, std::string& bytes,
                     std::uintmax_t max_bytes = UINTMAX_MAX);

// The charset the file declares: the CA[] of its root node (the first node of its first
// game tree) as the charset the file is read in cuts it into values, so that a "CA[" inside
// a comment or in a later node is no declaration; empty when the root holds none.
std::string declared_sgf_charset(std::string_view bytes);

// How the bytes of an SGF file were read.
struct SgfTextReading {
  std::string charset;  // "GB18030", "Big5", "UTF-8", "ASCII", "UTF-16", "ISO-2022-JP", ...
  SgfCharsetReason reason = SgfCharsetReason::declared;  // declared: as the file says or plainly is
  std::string declared;    // the root's CA[] as written; empty when none
  std::size_t replaced = 0;  // characters that could not be read, shown as U+FFFD, in all its games
  // Characters beside them that may show other than written (misread_beside_bad_bytes in
  // sgf_charset.h), those of text read in step that a stray byte would read hardly
  // less likely otherwise (SgfGameCharset::doubtful), and Shift_JIS's half-width
  // katakana alone after full-width text with the character before each: with `replaced`,
  // at least the characters a stray byte cost.
  std::size_t misread = 0;
  // Characters of text read between properties, outside every value, which the record does
  // not keep (a value a stray byte ended early): at least those a stray byte cost so.
  std::size_t dropped = 0;
  // The charsets of a collection's later games read otherwise than the game above (each
  // name once, in file order); empty for a single game or games all read alike.
  std::vector<std::string> other_games;
};

// The bytes of an SGF file as UTF-8 text, read as settle_sgf_charset() decides
// (sgf_charset_choice.h): so the file's nodes, properties and moves are the same whatever
// its text decodes to, and a byte that is no character of the charset becomes U+FFFD.
// Each game tree of a collection is read by its own bytes and CA[]; `reading` is told how
// the first game with text above ASCII was read, the charsets of the other games, and the
// characters replaced in all of them. Nothing when the bytes are UTF-16 that does not decode (a broken surrogate,
// an odd byte at the end) or decodes to NUL characters (UTF-32): no encoding the program
// knows reads them. Shows nothing.
std::optional<std::string> decode_sgf_text(std::string_view bytes, SgfTextReading* reading = nullptr);
// The same for readers that take whatever text there is: bytes that decode_sgf_text cannot
// read are read as GB18030, unreadable bytes becoming U+FFFD.
std::string decode_sgf_bytes(std::string_view bytes, SgfTextReading* reading = nullptr);

// The text a record database stores for the bytes of an SGF file: decoded as
// decode_sgf_text reads them, and saying what it holds, each game tree's root CA[] (where
// it has one) UTF-8. Nothing where decode_sgf_text reads nothing.
std::optional<std::string> decode_sgf_for_storage(std::string_view bytes, SgfTextReading* reading = nullptr);
// The text of a record database row: Unicode as the program stores it, read as it stands
// with no charset weighed (`reading` says UTF-8, with nothing to tell), whatever CA[] an
// earlier version left in it; a row that is not UTF-8, which the program never writes, is
// read as the bytes of a file are.
std::optional<std::string> decode_stored_sgf(std::string_view row, SgfTextReading* reading = nullptr);
// The UTF-8 text with each game tree's root CA[] value replaced by "UTF-8".
std::string sgf_labelled_utf8(std::string_view utf8);

// The trace pane's line on how a file was read, in the interface language, naming the file
// (when a name is given): empty for a file read as it says or plainly is and for GB18030
// chosen without CA[] (the program's own way of reading a file), unless characters could
// not be read or may show other than written, or a collection's games are read in
// different charsets.
std::string sgf_charset_note(const SgfTextReading& reading, std::string_view file_name);

// The files a batch reads (a folder conversion, the batch tools, the designers' imports):
// report() writes the note of each file read otherwise than by its CA[] or as GB18030, or
// with characters that could not be read or may show other than written, then one summary
// line of the files read in each charset.
class SgfCharsetTally {
 public:
  void add(const SgfTextReading& reading, std::string_view file_name);
  std::string summary() const;  // empty when no file was read
  void report() const;
 private:
  std::vector<std::pair<std::string, long>> files_;
  std::vector<std::string> notes_;
};

// The characters of a valid UTF-8 text.
std::u32string utf8_characters(std::string_view utf8);

}  // namespace orv
