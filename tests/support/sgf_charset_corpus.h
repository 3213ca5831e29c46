#pragma once
// SGF records whose truth is known, written in the charsets players' systems write, and the
// judge that reads a file as the program reads it and holds the reading against that truth.
//
// A case is written first in UTF-8 from its own moves (a main line, sometimes variations and
// setup stones) and texts (names, event, result, comments in the charset's own language),
// then encoded with iconv into its charset, and written three ways: without CA[], with its
// right CA[] and with a wrong one. The judge decodes the bytes with decode_sgf_text, parses
// them with sgf_open_tree and sgf_node_properties, and compares the moves (every node's
// B/W/AB/AW in tree order, with the tree's shape) and every text value with what was written:
// never with the decoder's own view of the bytes. A case may be damaged as users' files are
// (CorpusDamage: stray bytes, a cut, a bracket, a second game, a root without ";"), each
// damage with its own truth: what the reading must still give.
//
// The choices come from a seeded std::mt19937 (tests, benchmarks) or from a fuzzer's bytes;
// the same choices always give the same case.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "records/sgf_text.h"

namespace orv::test {

// The charsets a file is written in. The first three are the Chinese set, whose text must
// always come back.
enum class CorpusCharset : std::uint8_t {
  gb2312,
  gbk,
  gb18030,
  big5,
  shift_jis,
  euc_jp,
  euc_kr,
  cp949,
  windows_1252,
  latin1,
  windows_1251,
  utf8_stray,  // UTF-8 with one stray Latin-1 byte in a text
  utf8,        // UTF-8 as it should be: CJK text, Cyrillic, Latin, English with its own signs
  latin2,        // ISO-8859-2: Polish, Czech and Hungarian
  windows_1250,  // the same languages as Windows writes them
  latin9,        // ISO-8859-15: Latin-1's languages with the euro sign and œ
};
inline constexpr std::size_t kCorpusCharsets = 16;

enum class CorpusKind : std::uint8_t {
  names_only,       // PB/PW/EV/RE: 2 to 10 characters of CJK text in all (short words elsewhere)
  short_comments,   // comments of a few characters ending in 。！？ ("白冲。", "好手！")
  long_commentary,  // comments of several sentences, hundreds of characters
  english_with_cjk_name,  // English names and comments, one player's name in CJK
  delimiter_trail,  // characters whose second byte is "\" or "]" right before "]", "(", ")", ";" and blanks
  bracket_trail,    // "[", "]" and "\" inside comments right after such characters: C[白棋也[A\]可以]
  extension_characters,  // characters only the wider table of the family writes (Hong Kong, Windows), under
                         // the family's standard CA[] and its own: CA[Big5] and CA[Big5-HKSCS]
  utf8_shaped_words,     // GB2312 words whose bytes are valid UTF-8 too (小目, 学习, 目录), nothing else
  accented_initials,     // Latin names and words beginning with an accented capital (Émile, Œdipe)
  short_terms,           // names and Go terms, 2 to 10 characters in all; Japanese in kanji alone
  // The characters of the charset that look most like another charset, under its right CA[]
  // (where one is written), short (names and a comment or two) or long (a game of 120 to 220
  // moves with comments on many of them): no-break spaces between English words and
  // typographic quotes in UTF-8, accented letters in pairs and accented capitals in Latin-1
  // and Windows-1252, code page 949's own Hangul amid common Hangul, half-width katakana in
  // Shift_JIS, Hong Kong characters under CA[Big5-HKSCS].
  lookalikes,
  // GB2312 commentary of a hundred characters and more, written under a wrong CA[Big5] or
  // CA[EUC-KR] whose decoders cannot read 3.5% to 5% of its characters (and read the others):
  // more than the two characters, or one in a hundred, a label may lose and be kept, so the
  // label gives way and the Chinese text comes back.
  lossy_label,
};
inline constexpr std::size_t kCorpusKinds = 12;

// What is done to a record after it is written, as users' files come: each with its own truth
// (judge_corpus_file).
enum class CorpusDamage : std::uint8_t {
  none,
  // Bytes that start no character of the charset, one per hundred characters outside ASCII
  // at most: a lone 0x80 or 0xFF, a lead byte before a blank, a character cut to its lead
  // byte where the next byte cannot complete it. Each reads as one U+FFFD, nothing else
  // changes.
  stray_byte,
  // A character cut to its lead byte right before its value's "]": in GBK, Big5 and
  // Shift_JIS "]" completes it, so that value swallows what follows; the moves stay.
  lead_before_bracket,
  // The file cut at a byte (now and then right after a character whose second byte is "]"
  // or "\", or inside a character): the values that ended before the cut read as written,
  // a value open at the end gives no move.
  cut,
  // An unescaped "[" or "]" put into a text value: every move stays, every other value
  // reads as written.
  bracket,
  // A second game in another charset (or UTF-8) after the record: the record, the first
  // game, reads as written whatever the second holds.
  collection,
  // The root written without its ";", holding only setup stones: "(AB[dd][pd];B[pp]...)".
  root_without_semicolon,
};
inline constexpr std::size_t kCorpusDamages = 7;

enum class CaCase : std::uint8_t { none, right, wrong };

std::string_view corpus_charset_name(CorpusCharset charset);
std::string_view corpus_kind_name(CorpusKind kind);
std::string_view ca_case_name(CaCase ca_case);
std::string_view corpus_damage_name(CorpusDamage damage);

// GB2312, GBK, GB18030.
bool chinese_charset(CorpusCharset charset);
// Whether a record of the kind can be written in the charset (characters ending in "\" or
// "]" exist only in GBK, GB18030, Big5 and Shift_JIS; the English records name a CJK player).
bool kind_applies(CorpusCharset charset, CorpusKind kind);
// Whether the damage can be done to a record of the charset and kind (stray bytes exist only
// in the multi-byte charsets, a lead byte only there too).
bool damage_applies(CorpusCharset charset, CorpusKind kind, CorpusDamage damage);

// Where the choices come from.
class CorpusChoices {
 public:
  virtual ~CorpusChoices() = default;
  // A number in 0 .. count - 1 (0 when count is 0 or 1).
  virtual std::size_t below(std::size_t count) = 0;

  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
  std::size_t between(std::size_t low, std::size_t high) { return low + below(high - low + 1); }
};

class SeededChoices final : public CorpusChoices {
 public:
  explicit SeededChoices(std::uint32_t seed) : engine_(seed) {}
  std::size_t below(std::size_t count) override;

 private:
  std::mt19937 engine_;
};

// One byte a choice (two where there are more than 256 options); past the end, 0.
class ByteChoices final : public CorpusChoices {
 public:
  explicit ByteChoices(std::string_view bytes) : bytes_(bytes) {}
  std::size_t below(std::size_t count) override;

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// A text value as written: the node's number in tree order (the root 1), the property and
// its value in UTF-8.
struct CorpusText {
  int node = 0;
  std::string name;
  std::string value;
  bool operator==(const CorpusText&) const = default;
};

// Where a value stands in a file's bytes, without its brackets: [begin, end), and its place
// among the case's text values (-1 for a move or any other value).
struct CorpusSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  int text = -1;
};

// One file of a case.
struct CorpusFile {
  CaCase ca_case = CaCase::none;
  std::string declared;  // the CA[] value written; empty without one
  std::string bytes;
  // A wrong CA[] that fits, or nearly: the declared charset's decoders (iconv) read the
  // bytes with no more bad bytes than a damaged file has (two, and one in fifty characters
  // outside ASCII) and that reading cuts the bytes into the true moves. A label that fits is
  // kept; the text is then promised only as `label_texts` say.
  bool wrong_ca_fits = false;
  // An undamaged file under a wrong CA[] whose decoders all read every byte alike, as that
  // reading gives the texts: the label is kept and the text must read so (a browser or an
  // SGF editor shows the same).
  std::optional<std::vector<CorpusText>> label_texts;
  // A single-byte Latin CA[] (ISO-8859-x, Windows-125x, US-ASCII) over Chinese that proves
  // another charset wrote it (GB18030 reads every byte above ASCII as hanzi and Chinese signs,
  // and the label's reading holds no word): read as if the file had no CA[].
  bool latin_label_over_runs = false;
  // A double-byte CA[] over valid UTF-8 holding characters of three bytes, or a Latin CA[] over
  // valid UTF-8 (a record an editor saved again in UTF-8, keeping the CA[] it was written
  // with): read as if the file had no CA[], and its UTF-8 text is promised.
  bool utf8_under_legacy_label = false;
  // A cut file: the values whose "]" stands before the cut, as the reading must give them.
  bool cut = false;
  std::vector<CorpusText> kept_moves;
  std::vector<CorpusText> kept_texts;
  // A collection: the bytes of the first game, at the file's start.
  std::size_t first_game_size = 0;
  // An undamaged file: every value (the CA[] aside) in tree order, as bytes.
  std::vector<CorpusSpan> spans;
};

struct CorpusCase {
  CorpusCharset charset = CorpusCharset::gb2312;
  CorpusKind kind = CorpusKind::names_only;
  std::string utf8;  // the record as written in UTF-8, without CA[] (a stray byte shown as its letter)
  // The truth: the tree of moves as "(;AB[dd][pp];B[pd](;W[dp])(;W[dd]))", every node with its
  // B, W, AB and AW values and nothing else; and every text value in tree order.
  std::string moves;
  std::vector<CorpusText> texts;
  std::size_t text_characters = 0;  // characters outside ASCII in the texts
  std::array<CorpusFile, 3> files;  // indexed by CaCase
  CorpusDamage damage = CorpusDamage::none;
  // Every B, W, AB and AW value in tree order, one entry a value (for the cut files).
  std::vector<CorpusText> move_values;
  // A collection: the nodes of the first game (1..judged_nodes), whose texts are the truth;
  // the later games' texts are no promise. 0: every node.
  int judged_nodes = 0;
  // The value a bracket went into (node 0: none): not judged.
  int damaged_node = 0;
  std::string damaged_property;
  std::string decoder;  // the iconv name that reads the record's charset and its extensions
};

// A case of the charset and kind; nothing where the kind does not apply to the charset.
std::optional<CorpusCase> make_corpus_case(CorpusCharset charset, CorpusKind kind, CorpusChoices& choices,
                                           CorpusDamage damage = CorpusDamage::none);
// A record whose every byte is ASCII: English names, event and comments.
CorpusCase make_ascii_case(CorpusChoices& choices);
// A case whose charset and kind are chosen too; `damaged`: and a damage that applies to them
// (or none).
CorpusCase any_corpus_case(CorpusChoices& choices, bool damaged = false);

// A file read as the program reads it, or a UTF-8 text parsed as it stands.
struct CorpusReading {
  bool decoded = false;
  std::string moves;
  std::vector<CorpusText> texts;
  std::vector<CorpusText> move_values;  // as CorpusCase::move_values
  // Every property of every node by name and number of values, with the tree's shape:
  // "(;GM1FF1CA1PB1;B1)"; what a reading swallowing a property into a value changes.
  std::string properties;
  SgfTextReading how;  // how decode_sgf_text read the bytes
};
CorpusReading read_sgf_file(std::string_view bytes);
CorpusReading read_sgf_utf8(std::string_view utf8);

// How the program reads one file of a case.
struct CorpusVerdict {
  bool moves_right = false;
  bool texts_right = false;
  // The program's promise on the text: the Chinese set, any charset under its right CA[],
  // Latin with accented initials, the label's reading under a wrong CA[] whose decoders read
  // every byte alike; not under another wrong CA[] that fits, nor in the value a damage went
  // into, nor after a lead byte that "]" completes.
  bool text_promised = false;
  // Under the right CA[]: the reading took it (reason declared), and never said it does not
  // fit.
  bool ca_kept = true;
  bool said_does_not_fit = false;
  // A collection: the first game's texts read the same in the collection as alone.
  bool first_game_as_alone = true;
  // Under a wrong CA[] whose decoders read every byte alike: the text promised is the
  // label's reading (CorpusFile::label_texts), and the label must be kept.
  bool label_reading = false;
  bool label_kept = true;
  bool right_ca = false;  // a right CA[] the file holds whole, over text whose structure it keeps
  std::size_t counted = 0;  // the characters the line says were lost or may show otherwise
  // An undamaged file read right under its own CA[] or none whose line counts characters all
  // the same (UTF-8 with a stray byte written in its text aside: it has one to show).
  bool clean_with_line = false;
  std::string difference;  // the first value read otherwise than written, for reports
};
CorpusVerdict judge_corpus_file(const CorpusCase& c, const CorpusFile& file);

// ---- One stray byte ----

// The charsets a stray byte is put into, one at every position of a record: the double-byte
// charsets and UTF-8.
inline constexpr CorpusCharset kStrayByteCharsets[] = {
    CorpusCharset::gb2312, CorpusCharset::gbk,       CorpusCharset::gb18030, CorpusCharset::big5, CorpusCharset::euc_kr,
    CorpusCharset::cp949,  CorpusCharset::shift_jis, CorpusCharset::euc_jp,  CorpusCharset::utf8};

// The positions of an undamaged file a stray byte may stand at: every position inside a text
// value (before its first byte up to right before its "]"), and right after each value's "]".
std::vector<std::size_t> stray_byte_positions(const CorpusFile& file);

// The file with `byte` put in at `at`, read as the program reads it: the moves all come
// back; every text value but the damaged one reads as written, and the damaged one too but
// for at most two characters beside the damage, where at most three characters (one for the
// stray byte) stand instead; no text shows a C1 control (U+0080..U+009F) it did not hold.
// The file's CA[] (a right one) is kept and never said not to fit, and the line counts at
// least the characters lost.
struct StrayByteVerdict {
  bool moves_right = false;
  bool text_right = false;
  bool c1_control = false;  // some text shows a C1 control it did not hold (a stray 0x80..0x9F)
  bool label_kept = true;   // a right CA[] read as it says (a file without one, or a wrong one: always)
  std::string charset;      // the charset the file was read in
  // The characters of the written texts lost or shown other than written: in each text value,
  // those between the longest run read as written from its start and the longest from its
  // end; and the characters the line counts as not read, perhaps misread or read outside
  // their value (SgfTextReading::replaced, misread and dropped).
  std::size_t lost = 0;
  std::size_t counted = 0;
  std::string difference;
};
StrayByteVerdict judge_stray_byte(const CorpusCase& c, const CorpusFile& file, std::size_t at, char byte);
// A byte for a stray at the n-th position: 0x80..0xFF in turn, C1 bytes among them.
char stray_byte_at(std::size_t n);

// Stray bytes judged at positions of files, tallied: how often the text came back but for two
// characters beside the damage, and the faults of each sort with the first few described.
struct StrayByteTally {
  std::size_t files = 0;
  std::size_t positions = 0;      // stray bytes judged, one a file read
  std::size_t right = 0;          // moves and text right but for two characters beside the damage
  std::size_t moves_lost = 0;
  std::size_t c1_controls = 0;
  std::size_t label_dropped = 0;  // a right CA[] not read as it says
  std::size_t charset_moved = 0;  // a file without CA[] read in another charset than undamaged
  std::size_t undercounted = 0;   // the line counts fewer characters than were lost
  std::size_t unseen = 0;         // of those, the text read with no bad byte: the line says nothing
  struct Examples {
    std::string wrong, moves_lost, label_dropped, charset_moved;
    std::string undercounted;  // where the line counts some damage
  } examples;

  // Each of `bytes` at each of `positions` of the file.
  void judge(const CorpusCase& c, const CorpusFile& file, const std::vector<std::size_t>& positions,
             std::initializer_list<char> bytes);
  // One stray byte's verdict; `undamaged`: the charset the file reads in undamaged.
  void add(const CorpusCase& c, const CorpusFile& file, const StrayByteVerdict& verdict, const std::string& undamaged);
  double share() const { return positions == 0 ? 1.0 : static_cast<double>(right) / static_cast<double>(positions); }
};

// The file under another CA[] in place of its own (the values' places moved to match).
CorpusFile relabelled(const CorpusFile& file, std::string_view declared);

// The positions inside text values right before a character the charset's encoder writes in
// two bytes the second of which is ASCII (GBK's 頭 is 0xEE 0x5E, 誠 0xD5 0x5C): where a stray
// byte pairs with the lead byte and the text reads on misaligned up to such a byte.
std::vector<std::size_t> before_ascii_second_bytes(const CorpusCase& c, const CorpusFile& file);

// ---- Collections ----

// One game of a collection as written: its charset (the first game: ASCII), the CA[] it
// declares (empty for none), its moves and texts, and its bytes.
struct CorpusGame {
  CorpusCharset charset = CorpusCharset::utf8;
  bool ascii = false;
  std::string declared;
  std::string moves;
  std::vector<CorpusText> texts;
  std::string bytes;
};
// Two to four games in different charsets, the first with no byte above ASCII, each under
// its own CA[] or none (none only where the text is the program's own way or plain UTF-8:
// GB2312, GBK, GB18030, UTF-8 holding CJK text; and only where no game before it has a
// CA[], since a game without one takes the CA[] of the game before it).
struct CorpusCollection {
  std::vector<CorpusGame> games;
  std::string bytes;
};
CorpusCollection make_corpus_collection(CorpusChoices& choices);
// Two to four games of one double-byte charset (its names, short comments, commentary) with
// the charset's CA[] in the first game only, as an editor writes a collection it saved: each
// later game reads as the first game's CA[] says.
CorpusCollection make_first_label_collection(CorpusCharset charset, CorpusChoices& choices);

// The game trees of a UTF-8 text, each from its "(" to its ")" at the top level (values,
// with their escapes, skipped): the judge's own split, sharing nothing with the parser's.
std::vector<std::string> split_game_trees(std::string_view utf8);

struct CollectionVerdict {
  std::size_t games = 0;
  std::size_t games_right = 0;       // moves and texts as written
  std::size_t games_moves_lost = 0;  // some move or the tree's shape read otherwise
  std::string difference;            // the first game read otherwise
  bool all_right() const { return games_right == games; }
};
// The collection's decoded text (what the program shows or stores) judged game by game.
CollectionVerdict judge_collection_text(const CorpusCollection& collection, std::string_view utf8);
// The collection's bytes read as the program reads a file (decode_sgf_text), judged so;
// `how`, when given, is told how the program read them.
CollectionVerdict judge_corpus_collection(const CorpusCollection& collection, SgfTextReading* how = nullptr);

// "1-9", "10-49", "50-199", "200-999" or "1000+" characters outside ASCII.
std::string_view length_bucket(std::size_t characters);

// Figures over many judged files, and the first few failures of each sort.
class CorpusTally {
 public:
  explicit CorpusTally(std::size_t examples_kept = 3) : examples_kept_(examples_kept) {}
  void add(const CorpusCase& c, const CorpusFile& file, const CorpusVerdict& verdict, std::string_view label = {});

  std::size_t files() const { return files_; }
  std::size_t chinese_files() const { return chinese_files_; }
  std::size_t moves_lost() const { return moves_lost_; }
  std::size_t chinese_misread() const { return chinese_misread_; }
  // The share of files of the other charsets (and of the Chinese set under a wrong CA that
  // fits) whose text came back.
  double other_text_right_share() const;
  // Files whose promised text (CorpusVerdict::text_promised) came back otherwise.
  std::size_t promised_misread() const { return promised_misread_; }
  // Files under their right CA[] read otherwise than by it, or told it does not fit.
  std::size_t ca_not_kept() const { return ca_not_kept_; }
  std::size_t said_does_not_fit() const { return said_does_not_fit_; }
  // Undamaged Latin files with accented initials, and collections, whose (first game's) text
  // came back otherwise, under whatever CA[] but a wrong one that fits.
  std::size_t latin_initials_wrong() const { return latin_initials_wrong_; }
  std::size_t collection_first_wrong() const { return collection_first_wrong_; }
  // Undamaged files under a wrong CA[] whose decoders read every byte alike (the label is
  // kept), and of them those read otherwise than the label reads them or not by it.
  std::size_t label_files() const { return label_files_; }
  std::size_t label_misread() const { return label_misread_; }
  // Files under a right CA[] read by it, and in all (the rule: every one).
  std::size_t right_ca_files() const { return right_ca_files_; }
  // Undamaged files read right, under their right CA[] or none, whose line counts characters
  // lost or misread all the same (the promise: none).
  std::size_t clean_with_line() const { return clean_with_line_; }
  // The share of undamaged short Big5 and kanji-only Japanese records (names and terms of 2
  // to 10 characters) without CA[] whose text came back (under their own it always must).
  double short_terms_right_share() const;

  // The counts in a line.
  std::string summary() const;
  // The table of figures: per charset and CA case, per length bucket.
  std::string table() const;
  // Per shape (a damage, or a kind of text a charset rule misreads) and CA case: files, moves
  // lost, files whose text is promised and of them misread, text right, a right CA[] not kept.
  std::string shape_table() const;
  // The short names and terms: per charset, CA case and number of characters, the share right.
  std::string short_terms_table() const;
  // The program's promises, each with its figure, one a line.
  std::string promises() const;
  // The first failures kept: moves lost and Chinese misread for each charset and CA case,
  // and (with_other_text) other text wrong for each charset.
  std::string examples(bool with_other_text = true) const;

 private:
  struct Row {
    std::size_t files = 0;
    std::size_t moves_lost = 0;
    std::size_t text_right = 0;
  };
  std::size_t examples_kept_;
  std::size_t files_ = 0;
  std::size_t chinese_files_ = 0;
  std::size_t moves_lost_ = 0;
  std::size_t chinese_misread_ = 0;
  std::size_t other_files_ = 0;
  std::size_t other_right_ = 0;
  std::size_t promised_misread_ = 0;
  std::size_t ca_not_kept_ = 0;
  std::size_t said_does_not_fit_ = 0;
  std::size_t latin_initials_files_ = 0;
  std::size_t latin_initials_wrong_ = 0;
  std::size_t collections_ = 0;
  std::size_t collection_first_wrong_ = 0;
  std::size_t label_files_ = 0;
  std::size_t label_misread_ = 0;
  std::size_t right_ca_files_ = 0;
  std::size_t clean_with_line_ = 0;
  struct ShapeRow {
    std::size_t files = 0;
    std::size_t moves_lost = 0;
    std::size_t promised = 0;
    std::size_t promised_wrong = 0;
    std::size_t text_right = 0;
    std::size_t ca_not_kept = 0;
  };
  std::map<std::pair<std::string, std::size_t>, ShapeRow> shapes_;  // shape, CA row
  std::map<std::tuple<std::size_t, std::size_t, std::size_t>, std::pair<std::size_t, std::size_t>>
      short_terms_;  // charset, CA row, characters: files, right
  std::map<std::tuple<std::size_t, std::size_t, std::size_t>, Row> rows_;  // charset, CA row, length bucket
  // The failures kept, by charset and CA case ("moves lost: GBK, no CA").
  std::map<std::pair<std::size_t, std::string>, std::vector<std::string>> examples_;
};

// A failure as the reports print it: charset, CA case, kind, the difference and the UTF-8 text.
std::string describe_corpus_failure(const CorpusCase& c, const CorpusFile& file, const CorpusVerdict& verdict,
                                    std::string_view label = {});

}  // namespace orv::test
