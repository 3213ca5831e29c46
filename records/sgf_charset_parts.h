#pragma once
// The parts of the charset rule (records/README.md) that the files of its steps share:
// the named weights, the split of a game's bytes into values, the weighing of the
// candidate charsets, and the least-cost reading of damaged text. Internal to records/:
// sgf_charset_choice.h is the rule's one entry point.
//
// - sgf_charset_choice.cpp: the splits, the weighing, the steps in order;
// - sgf_charset_least_cost.cpp: the characters' classes, the least-cost reading of a run
//   of text inside a value, and the weight of a double-byte charset's text;
// - sgf_charset_label.cpp: the label step.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/sgf_charset.h"
#include "records/sgf_charset_choice.h"

namespace orv::charset_rule {

// --- The named weights of the rule: a candidate's cost, the lowest read. ---

// A fault of the structure that may cost moves (a property another split reads swallowed
// inside a value, the game tree's end swallowed): no evidence of the text makes up for
// one. Stray text between properties costs text only, and a damaged file has it in its
// own charset too (a "]" too many in a comment): it weighs as two bad bytes.
constexpr long kStructureFault = 1'000'000;
constexpr long kStrayText = 16;
// A byte that starts no character of the charset, or a character its decoders do not map:
// one replacement character.
constexpr long kBadByte = 8;
// A private-use code: a box on the screen.
constexpr long kPrivateUse = 4;
// A character outside the charset's common set: an extension code, half-width katakana,
// kana, Greek or Cyrillic amid Chinese text, a lone two-byte letter of UTF-8.
constexpr long kUncommon = 2;
// A character of the charset's common set (GB2312's hanzi, Big5's first level, JIS
// level 1 and kana, Hangul, signs of the text's own script) is evidence for it. One of the
// second level of Big5 or of the JIS sets, of GBK's further hanzi, or Hanja in Korean
// text, is real but less often written: no evidence either way.
constexpr long kCommon = 1;
// In the least-cost reading of a run of text inside a value, a byte read alone costs this
// much, far more than the least common character: the reading picks up again after a
// stray byte where the text reads as common text of the charset.
constexpr long kDamage = 12;
// A label is kept where its decoders read no more bad bytes than damage: one, or one in
// kDamageShare characters of its text.
constexpr std::size_t kDamageShare = 100;
// The evidence of UTF-8: a well-formed character of three bytes or more (which text of
// another charset makes only by chance), a letter inside a word of its script.
constexpr long kThreeByteUtf8 = 4;
constexpr long kWordLetter = 2;
// Text that is valid UTF-8 and shows that evidence, outweighing its bad bytes this many
// times, is UTF-8 whatever its CA[] says (an editor that saved a record in UTF-8 keeps the
// CA[] it was written with).
constexpr long kPlainlyUtf8 = 32;
constexpr long kUtf8Outweighs = 8;
// ICU's detector overrules the text's own evidence only on a text of at least this many
// double-byte characters in its sample, rating the other charset this much above GB18030
// and at least kSureConfidence: on a short text it rates Korean or Japanese far above
// Chinese by chance.
constexpr long kDetectorSure = 64;
constexpr std::size_t kEnoughCharacters = 30;
constexpr int kWideMargin = 30;
constexpr int kSureConfidence = 50;

// The text weighed for its language: this many bytes from the first byte above ASCII of
// the first game tree (a long record may open with thousands of moves before its first
// comment).
constexpr std::size_t kEvidenceBytes = 32 * 1024;
// The bytes the detector reads.
constexpr std::size_t kDetectorSample = 2 * 1024;
constexpr std::size_t kDetectorLeadIn = 64;

// Japanese text: at least this many kana, and at least one character in kKanaShare.
constexpr std::size_t kKanaAtLeast = 2;
constexpr std::size_t kKanaShare = 5;

// Latin text: runs of bytes above ASCII no longer than this ("üß", "“É"); a one-byte Latin
// label over a longer run that is no Latin word is weighed as though absent.
constexpr std::size_t kLatinRun = 3;

// Where a lead byte stands before a "]" or "\" inside a value, both readings are followed
// this far, or until they meet again; all such look-aheads of a file, in every charset,
// together read at most kLookaheadPerByte times its size (past that, as in a file of
// nothing but such pairs, a lead byte is read with its "]").
constexpr std::size_t kLookahead = 1024;
constexpr std::size_t kFirstReach = 16;
constexpr std::size_t kLookaheadPerByte = 2;

// Among equals the first of these: GB18030, as most of the program's users write it, then
// the other double-byte charsets (a text of theirs that reads as nothing odd in them is
// theirs), then UTF-8 and Windows-1252, which show their own evidence (words, characters
// of three bytes) where they are right.
constexpr std::array<SgfCharset, 7> kOrder = {SgfCharset::gb18030, SgfCharset::big5,   SgfCharset::shift_jis,
                                              SgfCharset::euc_kr,  SgfCharset::euc_jp, SgfCharset::utf8,
                                              SgfCharset::windows_1252};
constexpr std::size_t kCandidates = kOrder.size();

inline std::size_t index_of(SgfCharset charset) { return static_cast<std::size_t>(charset); }

inline bool in(unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; }
inline unsigned byte_at(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
inline bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether the charset reads characters of two bytes or more, so that its split of the bytes
// into values can differ from the bytes' own (a trail byte of "[", "\" or "]", a stray
// byte its reading picks up after).
inline bool double_byte(SgfCharset charset) { return charset != SgfCharset::utf8 && charset != SgfCharset::windows_1252; }

inline bool latin_letter(unsigned b) {
  return (b >= 0xC0 && b != 0xD7 && b != 0xF7) || b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C ||
         b == 0x9E || b == 0x9F;
}

// Offsets into a game's bytes, a bit for each: an eighth of the bytes at the most, however
// many offsets a file of odd bytes makes (a list of them would take many times the file).
class ByteSet {
 public:
  void add(std::size_t at) {
    if (at / 64 >= words_.size()) grow(at / 64);
    words_[at / 64] |= std::uint64_t{1} << (at % 64);
  }
  void add_range(std::size_t from, std::size_t to);  // [from, to)
  bool has(std::size_t at) const {
    return at / 64 < words_.size() && ((words_[at / 64] >> (at % 64)) & 1) != 0;
  }
  // The first offset at or after `at` that is in the set (npos: none), or not in it.
  std::size_t next(std::size_t at) const;
  std::size_t next_absent(std::size_t at) const;
  // The last offset before `at` that is in the set (npos: none).
  std::size_t previous(std::size_t at) const;
  // How many of its offsets before `end` are not in `other`.
  std::size_t count_not_in(const ByteSet& other, std::size_t end) const;

 private:
  void grow(std::size_t word);
  std::vector<std::uint64_t> words_;
};

// A game's bytes split into values, as one charset reads them.
struct Split {
  std::size_t stray = 0;
  bool closed = false;
  std::size_t end = 0;  // the first game tree's end
  ByteSet opens;        // each "[" that starts a value
  ByteSet named_opens;  // those after a property's name
  std::vector<std::size_t> lone;  // lead bytes read on their own
  // The bytes' own split only: the bytes of the runs of bytes above ASCII outside any value
  // that end before an ASCII byte (a double-byte charset must not read a run's last lead
  // byte with that ASCII byte), and how many runs; the bytes inside values that hold bytes
  // above ASCII.
  ByteSet high_runs;
  std::size_t high_run_count = 0;
  ByteSet high_values;
  std::string ca;
};

// --- The least-cost reading (sgf_charset_least_cost.cpp). ---

// The end of the run of text inside a value that starts at the byte above ASCII at `from`:
// bytes above ASCII, and ASCII bytes that may be a character's later byte right after one,
// up to the value's "]" or an escape's "\" (or `limit`).
std::size_t text_run_end(std::string_view bytes, std::size_t from, std::size_t limit = std::string_view::npos);

// The least-cost reading of the text from `from` to `to` inside a value: the lead bytes it
// reads alone, though the charset reads a character there, are appended to `lone`. `cost`
// and `step` are its working memory.
// `end_pairs`: the run's last byte, a lead byte before the value's "]" or an escape's "\",
// is read with it (the split weighs that by the structure).
void read_least_cost(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to, bool end_pairs,
                     std::vector<long>& cost, std::vector<unsigned char>& step, std::vector<std::size_t>& lone);

// A bad byte that begins a character the end of the file cuts short: an unfinished
// character where the file was cut off, not damage. Any other bad byte counts, among the
// last ones too.
bool cut_short(SgfCharset charset, std::string_view bytes, std::size_t at);

// --- The evidence of the text. ---

struct TextWeight {
  long cost = 0;
  std::size_t high = 0;       // bytes above ASCII
  std::size_t bad = 0;        // bad bytes, lone lead bytes among them
  std::size_t multibyte = 0;  // characters of two bytes or more
  std::size_t half_width = 0;  // Shift_JIS's half-width katakana
};

// The text of a double-byte charset from `from` to `to`, its lead bytes in `split_lone`
// read alone as the split reads them.
TextWeight weigh_double_byte(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to,
                             const std::vector<std::size_t>& split_lone);

// --- The weighing (sgf_charset_choice.cpp). ---

class CharsetWeighing {
 public:
  // `bytes`: from the game's first byte to the file's end. `budget`: the bytes the
  // look-aheads of every split of the file may still read.
  // The bytes' own split and GB18030's are read at once; those of Big5, Shift_JIS and
  // EUC-KR (where they can differ from the bytes' own) only when their text might weigh
  // best: reading a lead byte alone only ever costs a charset more, so its text read with
  // every lead byte taking the byte after it, less the most the detector can give, is the
  // least it can cost.
  CharsetWeighing(std::string_view bytes, std::size_t& budget);

  std::size_t start() const { return start_; }

  // The lead bytes the charset reads alone: the split's choices.
  const std::vector<std::size_t>& lone(SgfCharset charset) const;
  // The same, taken out of the weighing, which reads them no more.
  std::vector<std::size_t> take_lone(SgfCharset charset) {
    lone(charset);
    return std::move(lone_[index_of(charset)]);
  }

  const Split& split(SgfCharset charset) const {
    const std::optional<Split>& own = own_[index_of(charset)];
    return own ? *own : bytewise_;
  }
  const Split& bytewise() const { return bytewise_; }

  // Whether the charset's split reads the game tree with no fault of structure: it
  // swallows no property and no end of the tree that another split reads, and reads no
  // more stray text than the cleanest of them.
  bool structure_fits(SgfCharset charset) {
    read(charset);
    return heavy_[index_of(charset)] == 0;
  }

  // Whether another double-byte charset's own split reads the text weighed with no bad byte
  // and no half-width katakana, as text that weighs less than the label's reading of it
  // without its bad bytes, its half-width katakana weighed as any uncommon character
  // (`label_cost`): then the bad bytes of the label's reading are the misses of another
  // charset's text, not damage. A stray byte in the label's own text leaves that text the
  // lighter: another charset that reads it with no bad byte reads it as its rarer
  // characters. The other may read up to `bad_allowed` bad bytes, weighed in its cost
  // (where the label reads half-width katakana alone, as many as the label's reading has).
  // The splits it reads for that are its own: the weighing's stay as they were.
  // (sgf_charset_label.cpp)
  bool another_reads_cleanly(SgfCharset label, long label_cost, std::size_t bad_allowed) const;

  // The charset's own split read, and the faults of all splits read weighed again.
  void read(SgfCharset charset);

  SgfCharset choose();

  // The text weighed: from the first byte above ASCII of the game tree, up to its end.
  std::pair<std::size_t, std::size_t> evidence_window(const Split& s) const {
    std::size_t from = start_;
    while (from < s.end && byte_at(bytes_, from) < 0x80) ++from;
    return {from, std::min(s.end, from + kEvidenceBytes)};
  }

 private:
  void read_split(SgfCharset charset);
  std::array<long, kCandidates> costs() const;
  std::vector<std::size_t> leads_before_ascii(SgfCharset charset, std::size_t from = 0,
                                              std::size_t to = std::string_view::npos) const;
  bool pairs_or_damage(SgfCharset charset) const;
  void weigh_structure();

  std::string_view bytes_;
  std::size_t& budget_;  // the bytes the splits' look-aheads may still read
  std::size_t start_ = 0;
  Split bytewise_;
  std::array<bool, kCandidates> pending_{};  // its own split, which can differ from the bytes', not read yet
  std::array<std::optional<Split>, kCandidates> own_{};
  mutable std::array<std::vector<std::size_t>, kCandidates> lone_{};
  mutable std::array<bool, kCandidates> leads_read_{};
  std::array<long, kCandidates> structure_{};
  std::array<long, kCandidates> heavy_{};  // faults that may cost moves
  mutable bool detected_ = false;  // the detector has read the text
  mutable std::optional<SgfCharset> sure_;  // the charset it is sure of
};

// --- The steps. ---

// The split a game is decoded by, in the charset settled: the game's end, its root's CA[],
// and the lead bytes its least-cost reading reads alone, taken out of the weighing
// (sgf_charset_choice.cpp).
SgfGameCharset split_game(CharsetWeighing& weighing, SgfCharset charset);

// The label: the root's CA[] kept, or nothing where it fails (sgf_charset_label.cpp).
std::optional<SgfGameCharset> label_reading(std::string_view bytes, CharsetWeighing weighing, const std::string& ca);

}  // namespace orv::charset_rule
