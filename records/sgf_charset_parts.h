#pragma once
// The parts of the charset rule (records/README.md) its files share, internal to records/:
// the named weights; the splits, the weighing and the steps (sgf_charset_choice.cpp); the
// classes of characters, the least-cost reading and the weight of double-byte text
// (sgf_charset_least_cost.cpp); the label step (sgf_charset_label.cpp).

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
// inside a value, the tree's end swallowed): no evidence makes up for one. Stray text
// between properties costs text only (a "]" too many in a comment): two bad bytes.
constexpr long kStructureFault = 1'000'000;
constexpr long kStrayText = 16;
// Stray text that holds bytes above ASCII: a value's text read outside it, and lost. Less
// than a property swallowed, more than any count of stray signs.
constexpr long kLostText = 1'000;
// A byte that starts no character, or a code the decoders do not map: one U+FFFD.
constexpr long kBadByte = 8;
// A private-use code: a box on the screen.
constexpr long kPrivateUse = 4;
// Outside the charset's common set: an extension code, half-width katakana, kana, Greek or
// Cyrillic amid Chinese, Hanja amid Korean, a lone two-byte letter of UTF-8.
constexpr long kUncommon = 2;
// The common set (GB2312's hanzi, Big5's first level, JIS level 1 and kana, Hangul, signs of
// the script) is evidence for the charset; second levels, GBK's further hanzi and code page
// 949's further Hangul none either way.
constexpr long kCommon = 1;
// A byte the least-cost reading reads alone: far more than the rarest character.
constexpr long kDamage = 12;
// A label is kept where its reading loses no more characters than damage: two, or one in
// kDamageShare above ASCII; a stray byte and the halves of the character it split,
// kSiteBytes bytes, lose one.
constexpr std::size_t kDamageCharacters = 2;
constexpr std::size_t kDamageShare = 100;
constexpr std::size_t kSiteBytes = 3;

// The bad bytes of a text weighed in order: a stray byte and the pieces of the character it
// split, bad bytes side by side up to kSiteBytes, are one damage (one kBadByte); a longer run
// of them costs each of its bytes.
class DamageSites {
 public:
  // What the bad byte at `at` adds to the cost; `joins_last`: it makes a character with the
  // bad byte two before it, the byte between a stray one (as the least-cost reading reads a
  // damage: "집" is C1 FD in EUC-KR, and C1 "@" FD is one).
  long add(std::size_t at, bool joins_last = false) {
    run_ = run_ > 0 && at == last_ + 1 ? run_ + 1 : 1;
    const bool joins = joins_last && run_ == 1 && at == last_ + 2 && at < first_ + kSiteBytes;
    last_ = at;
    if (run_ > kSiteBytes) return run_ == kSiteBytes + 1 ? static_cast<long>(kSiteBytes) * kBadByte : kBadByte;
    // A further byte of the damage leaves one more byte unread: a little more.
    if (sites_ > 0 && (run_ > 1 || joins)) return kCommon;
    first_ = at;
    ++sites_;
    return kBadByte;
  }
  // The damages met.
  std::size_t sites() const { return sites_; }

 private:
  std::size_t sites_ = 0;
  std::size_t first_ = 0;  // the first bad byte of the damage last met
  std::size_t last_ = 0;
  std::size_t run_ = 0;  // bad bytes side by side up to the last
};
// The evidence of UTF-8: a character of three bytes or more, a letter inside a word.
constexpr long kThreeByteUtf8 = 4;
constexpr long kWordLetter = 2;
// Valid UTF-8 whose evidence outweighs its bad bytes this many times weighs as plain UTF-8.
constexpr long kPlainlyUtf8 = 32;
constexpr long kUtf8Outweighs = 8;
// ICU's detector counts only on this many double-byte characters, rating a charset this
// much above GB18030 and at least kSureConfidence: on short text it errs by chance.
constexpr long kDetectorSure = 64;
// A charset whose text, read as it stands, has this many bytes that start no character,
// codes its decoders read as none, or Shift_JIS's half-width katakana, and as many damages
// and katakana, and weighs this much above the detector's weight and the lightest
// double-byte charset weighed before it at least cost, is not read at least cost until its
// split is.
constexpr std::size_t kHopelessDamages = 16;
constexpr long kHopelessMargin = 64;
constexpr std::size_t kEnoughCharacters = 30;
constexpr int kWideMargin = 30;
constexpr int kSureConfidence = 50;

// The text weighed: this many bytes from the first byte above ASCII of the game tree.
constexpr std::size_t kEvidenceBytes = 32 * 1024;
// The bytes the detector reads.
constexpr std::size_t kDetectorSample = 2 * 1024;
constexpr std::size_t kDetectorLeadIn = 64;

// Japanese text: at least this many kana, and at least one character in kKanaShare.
constexpr std::size_t kKanaAtLeast = 2;
constexpr std::size_t kKanaShare = 5;

// Latin text: runs of bytes above ASCII no longer than this ("üß", "“É").
constexpr std::size_t kLatinRun = 3;

// A lead byte before a "]" or "\" inside a value: both readings are followed this far, or
// until they meet (or the lone one reads the value's text outside it); all look-aheads of a
// file read at most kLookaheadPerByte times its size (past that a lead byte is read with
// its "]").
constexpr std::size_t kLookahead = 1024;
constexpr std::size_t kFirstReach = 16;
constexpr std::size_t kLookaheadPerByte = 4;

// Among equals the first: GB18030, as most users write it, then the other double-byte
// charsets, then UTF-8 and Windows-1252, which show their own evidence where right.
constexpr std::array<SgfCharset, 7> kOrder = {SgfCharset::gb18030, SgfCharset::big5,   SgfCharset::shift_jis,
                                              SgfCharset::euc_kr,  SgfCharset::euc_jp, SgfCharset::utf8,
                                              SgfCharset::windows_1252};
constexpr std::size_t kCandidates = kOrder.size();

inline std::size_t index_of(SgfCharset charset) { return static_cast<std::size_t>(charset); }

inline bool in(unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; }
inline unsigned byte_at(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
inline bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline std::size_t past_blanks(std::string_view bytes, std::size_t at) {
  while (at < bytes.size() && is_blank(bytes[at])) ++at;
  return at;
}

// Whether the charset's split of the bytes into values can differ from the bytes' own.
inline bool double_byte(SgfCharset charset) { return charset != SgfCharset::utf8 && charset != SgfCharset::windows_1252; }

// Whether ASCII letters stand beside the run of bytes above ASCII from `start` to `end` and
// make a word with it: only where they end in ASCII, since text of a double-byte charset
// has letters between its bytes above ASCII ("許" in GBK is 0xD4 "S").
bool latin_word_beside(std::string_view bytes, std::size_t start, std::size_t end);

inline bool latin_letter(unsigned b) {
  return (b >= 0xC0 && b != 0xD7 && b != 0xF7) || b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C ||
         b == 0x9E || b == 0x9F;
}

// Offsets into a game's bytes, a bit for each.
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
  // The first offset at or after `at` that is in the set (npos: none).
  std::size_t next(std::size_t at) const;
  // How many of its offsets before `end` are not in `other`.
  std::size_t count_not_in(const ByteSet& other, std::size_t end) const;

 private:
  void grow(std::size_t word);
  std::vector<std::uint64_t> words_;
};

// How a run of text ends: its last byte takes the "]" or "\" after it never, where the
// reading makes it a lead byte, or surely (read_least_cost).
enum class RunEnd { free, may_pair, pairs };
// What a value holds, where its property tells: a player's name (PB, PW), which names no
// point; a result (RE), whose letters are ASCII where its form writes them ("B+R").
enum class ValueOf { text, player, result };
// A run of text inside such a value, and the characters its reading as any text counted as
// doubtful (split_game).
struct PropertyRun {
  std::uint32_t from, to;
  RunEnd end;
  ValueOf value;
  std::size_t doubtful;
};

// A game's bytes split into values, as one charset reads them.
struct Split {
  std::size_t stray = 0;
  bool closed = false;
  std::size_t end = 0;  // the first game tree's end
  ByteSet opens;        // each "[" that starts a value
  ByteSet named_opens;  // those after a property's name
  SgfLoneLeads lone;  // lead bytes read on their own
  // The runs of text in a player's name or a result, which the split reads as any text (its
  // cut must not hang on a name), and the decoding as the property's text (split_game).
  std::vector<PropertyRun> property_runs;
  // The runs of text kept in step though a stray byte could have put them out of step: the
  // characters they may show otherwise are counted for the charset settled only.
  std::vector<PropertyRun> doubt_runs;
  // The runs of text whose least-cost reading cannot change the cut into values (their last
  // byte takes nothing after it), left unread until the lead bytes read alone are asked for.
  std::vector<PropertyRun> unread;
  // The values of players' names, from the byte after "[" to the "]".
  std::vector<std::pair<std::uint32_t, std::uint32_t>> names;
  // The bytes' own split only: the runs of bytes above ASCII outside values that end before
  // an ASCII byte, and how many; the values that hold bytes above ASCII.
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
// reads alone are appended to `lone` (`cost` and `step`: working memory). The run's last
// byte, a lead before the value's "]" or an escape's "\", takes it: surely (`pairs`: a
// character ending on it is misaligned), where the reading makes it a lead, or never.
// `doubtful`, where given, adds the characters of a run kept in step that the least reading
// with a stray byte (read alone, or inside a character), costing hardly more, reads
// otherwise. `value`: the property the run is in, where it tells what the text holds.
// True where the run was kept in step though a stray byte could have put it out of step:
// only then is there a doubt to weigh, and `plain_stands` (the run read so before) weighs
// it alone.
bool read_least_cost(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to, RunEnd end,
                     std::vector<long>& cost, std::vector<unsigned char>& step, SgfLoneLeads& lone,
                     std::size_t* doubtful = nullptr, ValueOf value = ValueOf::text, bool plain_stands = false);

// A bad byte that begins a character the end of the file cuts short: no damage.
bool cut_short(SgfCharset charset, std::string_view bytes, std::size_t at);

// --- The evidence of the text. ---

struct TextWeight {
  long cost = 0;
  std::size_t high = 0;       // bytes above ASCII
  std::size_t bad = 0;        // bad bytes, lone lead bytes among them
  std::size_t multibyte = 0;  // characters of two bytes or more
  std::size_t half_width = 0;  // Shift_JIS's half-width katakana
  // What the bad bytes cost, and the damages they make (DamageSites).
  long damage = 0;
  std::size_t damages = 0;
  // Where the first bad bytes stand.
  std::array<std::size_t, 6> bad_at{};
};

// The least-cost readings of a charset's runs of text that its weighing read before its
// split, which the split takes as they are where it reads the same runs: each run's bounds,
// whether it was kept in step (read_least_cost's answer), and the lead bytes it read alone,
// `lone` from `lone_from` to `lone_to`.
struct RunReadings {
  struct Run {
    std::uint32_t from, to, lone_from, lone_to;
    bool in_step;
  };
  std::vector<Run> runs;
  SgfLoneLeads lone;
};

// Whether the charset's decoders read the bytes from `from` to `to` as they stand with
// nothing lost: every byte above ASCII in a character of one or two bytes whose code they
// show (no U+FFFD, private-use code or C1 control). False where that is not known.
bool decodes_whole(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to);

// Whether the decoders of the charset read its two-byte code as no character.
bool unmapped_pair(SgfCharset charset, unsigned code);

// Whether the character of `length` bytes at `at` is of the charset's common set.
bool common_character(SgfCharset charset, std::string_view bytes, std::size_t at, std::size_t length);

// The text of a double-byte charset from `from` to `to`, its lead bytes in `split_lone`
// read alone as the split reads them (`split_read`: the charset's own split, which has read
// its runs of text at least cost; else they are read so here); in the split's values of
// players' names, the surname and a letter alone weigh too.
TextWeight weigh_double_byte(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to,
                             const SgfLoneLeads& split_lone, const Split& split, bool split_read = false,
                             RunReadings* readings = nullptr);

// --- The weighing (sgf_charset_choice.cpp). ---

class CharsetWeighing {
 public:
  // `bytes`: from the game's first byte to the file's end; `budget`: the bytes the
  // look-aheads of the file may still read. The bytes' own split and GB18030's are read at
  // once, the others' only where their text might weigh best.
  CharsetWeighing(std::string_view bytes, std::size_t& budget);

  std::size_t start() const { return start_; }
  std::string_view bytes() const { return bytes_; }

  // The lead bytes the charset's split reads alone (all of those before `until` at least),
  // or takes out of the weighing.
  const SgfLoneLeads& lone(SgfCharset charset, std::size_t until = SIZE_MAX) const;
  SgfLoneLeads take_lone(SgfCharset charset) {
    lone(charset);
    return std::move(lone_[index_of(charset)]);
  }

  const Split& split(SgfCharset charset) const {
    const std::optional<Split>& own = own_[index_of(charset)];
    return own ? *own : bytewise_;
  }
  const Split& bytewise() const { return bytewise_; }

  // Whether the charset's split reads the game tree with no fault of structure: it
  // swallows no property and no end of the tree that any other split reads.
  bool structure_fits(SgfCharset charset);
  // Whether another double-byte charset reads every byte of the tree as its characters,
  // with less stray text between properties and text that weighs less: a "]" the charset
  // reads as the end of a value is the second byte of the other's character. Against a
  // one-byte charset that reads stray text in more places than damage makes, another that
  // reads none may lose what damage loses.
  bool cut_otherwise(SgfCharset charset);

  // The charset's own split read, and the faults of all splits read weighed again; for the
  // `label`'s charset, its look-aheads with a budget of their own: the other splits' never
  // leave the label's none.
  void read(SgfCharset charset, bool label = false);

  SgfCharset choose();

  // The text weighed: from the first byte above ASCII of the game tree, up to its end.
  std::pair<std::size_t, std::size_t> evidence_window(const Split& s) const {
    std::size_t from = start_;
    while (from < s.end && byte_at(bytes_, from) < 0x80) ++from;
    return {from, std::min(s.end, from + kEvidenceBytes)};
  }

 private:
  void read_split(SgfCharset charset) { read_split(charset, budget_); }
  void read_split(SgfCharset charset, std::size_t& budget);
  std::array<long, kCandidates> costs() const;
  bool detector_may_decide(const std::array<long, kCandidates>& cost) const;
  bool bad_bytes_at_least(SgfCharset charset, std::size_t from, std::size_t to, std::size_t count) const;
  void read_waiting_runs(SgfCharset charset, std::size_t until) const;
  void detect() const;
  long undamaged(const std::array<long, kCandidates>& cost, SgfCharset charset) const;
  SgfCharset undamaged_over_latin(const std::array<long, kCandidates>& cost) const;
  SgfLoneLeads leads_before_ascii(SgfCharset charset, std::size_t from = 0, std::size_t to = SIZE_MAX) const;
  bool pairs_or_damage(SgfCharset charset) const;
  void weigh_structure();

  std::string_view bytes_;
  std::size_t& budget_;  // the bytes the splits' look-aheads may still read
  std::size_t start_ = 0;
  Split bytewise_;
  std::array<bool, kCandidates> pending_{};  // its own split, which can differ from the bytes', not read yet
  mutable std::array<std::optional<Split>, kCandidates> own_{};  // their runs left unread read on demand
  mutable std::array<SgfLoneLeads, kCandidates> lone_{};
  mutable std::array<bool, kCandidates> leads_read_{};
  std::array<long, kCandidates> structure_{};
  std::array<long, kCandidates> heavy_{};  // faults that may cost moves
  mutable std::array<TextWeight, kCandidates> weights_{};  // each charset's text, once weighed
  mutable std::array<bool, kCandidates> weighed_{};
  mutable std::array<bool, kCandidates> rough_{};  // weighed unread without the least-cost reading
  mutable std::array<RunReadings, kCandidates> run_readings_{};  // read while weighed unread
  mutable bool detected_ = false;  // the detector has read the text
  mutable std::optional<std::array<TextWeight, kCandidates>> detector_weights_;  // the text as first weighed
  mutable std::optional<SgfCharset> sure_;  // the charset it is sure of
};

// Whether a one-byte charset's reading of the bytes from `from` to `to` holds a word of its
// alphabet, `letters` its letters above ASCII by its own table (sgf_charset_label.cpp).
bool holds_word(std::string_view bytes, std::size_t from, std::size_t to, const std::array<bool, 128>& letters);

// The script of a letter UTF-8 writes in two bytes: Latin 1, Greek 2, Cyrillic 3, Hebrew 4,
// Arabic 5; 0 for none.
int script_of(char32_t c);

// --- The steps. ---

// The split a game is decoded by, in the charset settled (sgf_charset_choice.cpp).
SgfGameCharset split_game(CharsetWeighing& weighing, SgfCharset charset);

// The label: the root's CA[] kept, or nothing where it fails (sgf_charset_label.cpp).
std::optional<SgfGameCharset> label_reading(std::string_view bytes, CharsetWeighing weighing, const std::string& ca);

}  // namespace orv::charset_rule
