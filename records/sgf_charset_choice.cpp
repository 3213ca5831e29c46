#include "records/sgf_charset_choice.h"

#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cctype>
#include <limits>
#include <memory>
#include <optional>

#include "common/text_encoding.h"
#include "records/sgf_grammar.h"
#include "records/sgf_parser.h"

namespace orv {
namespace {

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
// The root's CA[] names the charset: a strong weight, where every character is one its
// decoders map (text of another charset lands on codes the declared one leaves
// unassigned) and one byte, or at most one in kDeclaredMisfit above ASCII, starts no
// character of it (stray bytes of a damaged file, not the misses of another charset's text).
constexpr long kDeclared = 24;
constexpr std::size_t kDeclaredMisfit = 16;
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

// Latin text: runs of bytes above ASCII no longer than this ("üß", "“É").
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

std::size_t index_of(SgfCharset charset) { return static_cast<std::size_t>(charset); }

bool in(unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; }
unsigned byte_at(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether the charset's characters can hold the byte of "[", "\" or "]" (so that its split
// of the bytes into values can differ from the bytes' own).
bool pairs_with_ascii(SgfCharset charset) {
  return charset == SgfCharset::gb18030 || charset == SgfCharset::big5 || charset == SgfCharset::shift_jis ||
         charset == SgfCharset::euc_kr;
}

// --- The split of the bytes into values. ---

// Whether a game tree closed just before `at` closes where the file's first game ends:
// nothing but blanks follows, or another game tree.
bool tree_ends_at(std::string_view bytes, std::size_t at) {
  while (at < bytes.size() && is_blank(bytes[at])) ++at;
  return at >= bytes.size() || bytes[at] == '(';
}

// What a walk of the value grammar meets, from the game tree's start to its end.
class SplitTracker {
 public:
  // `runs`: keep the runs of bytes above ASCII outside values (the bytes' own split only).
  SplitTracker(std::string_view bytes, bool runs)
      : opens((bytes.size() + 63) / 64), bytes_(bytes), keep_runs_(runs) {}

  // Takes one mark of the walk; false once the game tree has closed.
  bool take(SgfMark mark, std::size_t i, std::size_t length) {
    switch (mark) {
      case SgfMark::value_open: {
        opens[i / 64] |= std::uint64_t{1} << (i % 64);
        // A name right after stray text is no property's: the split misread the text before it.
        if (letters_ && !stray_here_) named_opens.push_back(i);
        if (in_root_ && name_ == "CA" && !ca_open_ && !ca_found_) ca_open_ = i + 1;
        end_region(false);
        return true;
      }
      case SgfMark::value_close:
        if (ca_open_) {
          ca.assign(bytes_.substr(ca_open_, i - ca_open_));
          ca_open_ = 0;
          ca_found_ = true;
        }
        end_region(false);
        return true;
      case SgfMark::node:
        if (++nodes_ > 1) in_root_ = false;
        end_region(true);
        return true;
      case SgfMark::branch_open:
        if (++opened_ > 1) in_root_ = false;
        ++depth_;
        end_region(true);
        return true;
      case SgfMark::branch_close:
        in_root_ = false;
        if (depth_ <= 0) {
          stray_here_ = true;  // a ")" that closes nothing
          end_region(true);
          return true;
        }
        end_region(true);
        if (--depth_ == 0) {
          closed = true;
          end = i + 1;
          return false;
        }
        return true;
      case SgfMark::other:
        other(i, length);
        return true;
    }
    return true;
  }

  std::size_t stray = 0;  // runs of text standing between properties
  bool closed = false;    // the game tree's ")" came
  std::size_t end = 0;    // after that ")"
  std::vector<std::uint64_t> opens;      // a bit for each "[" that starts a value
  std::vector<std::size_t> named_opens;  // those after a property's name
  std::string ca;                        // the root's CA[] value
  // Runs of bytes above ASCII outside any value that end before an ASCII byte: a
  // double-byte charset must not read their last lead byte with that ASCII byte.
  std::vector<std::pair<std::size_t, std::size_t>> high_runs;
  int depth() const { return depth_; }

 private:
  // Text outside values: blanks, the letters of a property's name, or stray text.
  void other(std::size_t i, std::size_t length) {
    const char c = bytes_[i];
    if (length == 1 && is_blank(c)) {
      blank_after_letters_ = letters_;
      return;
    }
    if (length == 1 && is_letter(c)) {
      if (blank_after_letters_) stray_here_ = true;  // "AB CD[": the first word names nothing
      if (blank_after_letters_) name_.clear();
      blank_after_letters_ = false;
      letters_ = true;
      if (c >= 'A' && c <= 'Z' && name_.size() < 8) name_ += c;
      return;
    }
    stray_here_ = true;
    letters_ = false;
    blank_after_letters_ = false;
    name_.clear();
    if (keep_runs_ && byte_at(bytes_, i) >= 0x80) {
      if (!in_high_run_) high_run_ = i;
      in_high_run_ = true;
      if (i + 1 < bytes_.size() && byte_at(bytes_, i + 1) < 0x80) {
        high_runs.emplace_back(high_run_, i + 1);
        in_high_run_ = false;
      }
    }
  }

  // A mark ends the text before it: stray text there, or letters that name no value
  // (before ";", "(" or ")"), count as one run of stray text.
  void end_region(bool letters_stray) {
    if (stray_here_ || (letters_stray && letters_)) ++stray;
    stray_here_ = false;
    in_high_run_ = false;
    letters_ = false;
    blank_after_letters_ = false;
    name_.clear();
  }

  std::string_view bytes_;
  bool keep_runs_ = false;
  int depth_ = 0;
  int nodes_ = 0;
  int opened_ = 0;
  bool in_root_ = true;
  bool letters_ = false;
  bool blank_after_letters_ = false;
  bool stray_here_ = false;  // stray text since the last mark
  std::string name_;
  std::size_t ca_open_ = 0;
  bool ca_found_ = false;
  bool in_high_run_ = false;
  std::size_t high_run_ = 0;
};

struct Split {
  std::size_t stray = 0;
  bool closed = false;
  std::size_t end = 0;  // the first game tree's end
  std::vector<std::uint64_t> opens;  // a bit for each "[" that starts a value
  std::vector<std::size_t> named_opens;
  std::vector<std::size_t> lone;  // lead bytes read on their own
  std::vector<std::pair<std::size_t, std::size_t>> high_runs;
  std::string ca;
};

Split split_from(SplitTracker&& tracker, std::size_t size) {
  Split split;
  split.stray = tracker.stray;
  split.closed = tracker.closed;
  split.end = tracker.closed ? tracker.end : size;
  split.opens = std::move(tracker.opens);
  split.named_opens = std::move(tracker.named_opens);
  split.ca = std::move(tracker.ca);
  split.high_runs = std::move(tracker.high_runs);
  return split;
}

Split bytewise_split(std::string_view bytes, std::size_t start) {
  SplitTracker tracker(bytes, true);
  // A run ends at most where a byte above ASCII stands before an ASCII byte: room for all
  // at once, so that a file of such bytes is not copied as the list grows.
  std::size_t run_ends = 0;
  for (std::size_t i = start; i + 1 < bytes.size(); ++i)
    run_ends += (static_cast<unsigned char>(bytes[i]) >> 7) & ~(static_cast<unsigned char>(bytes[i + 1]) >> 7);
  tracker.high_runs.reserve(run_ends);
  walk_sgf_grammar(bytes, start, SgfBytewise{},
                   [&](SgfMark mark, std::size_t i, std::size_t length) { return tracker.take(mark, i, length); });
  return split_from(std::move(tracker), bytes.size());
}

// The split in a double-byte charset. A lead byte before a "]" or "\" inside a value is
// read with it as one character unless that reading, followed until the two readings
// meet again, has more faults of structure (a property read inside a value, stray text,
// the tree's end swallowed) than the lead byte read alone: then it is a character cut to
// its lead byte. Outside a value a lead byte never takes an ASCII byte with it.
class DoubleByteSplit {
 public:
  // `budget`: the bytes the look-aheads may still read, shared by the charsets' splits.
  // `room`: the lead bytes it may read alone, as far as is known.
  DoubleByteSplit(SgfCharset charset, std::string_view bytes, std::size_t start, std::size_t& budget,
                  std::size_t room)
      : charset_(charset), bytes_(bytes), budget_(budget) {
    SplitTracker tracker(bytes, false);
    std::vector<std::size_t> lone;
    lone.reserve(room);
    const auto length_at = [&](std::size_t i, bool in_value) {
      if (byte_at(bytes_, i) < 0x80) return std::size_t{1};
      const std::size_t n = plain_length(bytes_, i, in_value);
      if (n == 1 && !in_value && sgf_character_at(charset_, bytes_, i).length > 1) {
        lone.push_back(i);  // outside a value, before an ASCII byte
        return n;
      }
      if (in_value && n == 2 && (bytes_[i + 1] == ']' || bytes_[i + 1] == '\\') && pair_loses(i, tracker.depth())) {
        lone.push_back(i);
        return std::size_t{1};
      }
      return n;
    };
    walk_sgf_grammar(bytes, start, length_at,
                     [&](SgfMark mark, std::size_t i, std::size_t length) { return tracker.take(mark, i, length); });
    split_ = split_from(std::move(tracker), bytes.size());
    split_.lone = std::move(lone);
  }

  Split take() { return std::move(split_); }

 private:
  // The character's length as the charset reads it, but outside a value a lead byte before
  // an ASCII byte stands alone.
  std::size_t plain_length(std::string_view view, std::size_t i, bool in_value) const {
    const SgfCharacter c = sgf_character_at(charset_, view, i);
    if (c.length == 1 || in_value) return c.length;
    for (std::size_t k = 1; k < c.length; ++k)
      if (byte_at(view, i + k) < 0x80) return 1;
    return c.length;
  }

  struct Mark {
    std::size_t at;
    SgfMark mark;
    int depth;
  };
  // The marks of one reading, from inside a value at `from` up to `limit`.
  struct Reading {
    std::vector<Mark> marks;
    bool ended = false;   // reached the end of the bytes
    bool closed = false;  // closed the game tree
  };

  void read_ahead(Reading& reading, std::size_t from, int depth, std::size_t limit) {
    reading.marks.clear();
    reading.closed = false;
    limit = std::min(bytes_.size(), limit);
    const std::string_view view = bytes_.substr(0, limit);
    int d = depth;
    walk_sgf_grammar(
        view, from, [&](std::size_t i, bool in_value) { return plain_length(view, i, in_value); },
        [&](SgfMark mark, std::size_t i, std::size_t) {
          if (mark == SgfMark::branch_open) ++d;
          if (mark == SgfMark::branch_close && --d <= 0) reading.closed = true;
          reading.marks.push_back({i, mark, d});
          return !reading.closed;
        },
        true);
    reading.ended = limit == bytes_.size();
    budget_ -= std::min(budget_, limit > from ? limit - from : 0);
  }

  // The faults of a reading up to where it meets the other: its stray text, and the
  // properties the other reads that it reads inside a value.
  std::size_t faults(const std::vector<Mark>& own, std::size_t own_end, const std::vector<Mark>& other,
                     std::size_t other_end) const {
    std::size_t count = 0;
    bool in_stray = false;
    std::vector<std::size_t>& opens = opens_buffer_;
    opens.clear();
    for (std::size_t k = 0; k < own_end; ++k) {
      const Mark& m = own[k];
      if (m.mark == SgfMark::value_open) opens.push_back(m.at);
      if (m.mark == SgfMark::other) {
        const char c = bytes_[m.at];
        if (is_blank(c) || is_letter(c)) continue;
        if (!in_stray) ++count;
        in_stray = true;
      } else {
        in_stray = false;
      }
    }
    for (std::size_t k = 0; k < other_end; ++k) {
      const Mark& m = other[k];
      if (m.mark != SgfMark::value_open) continue;
      if (!after_name(m.at)) continue;
      if (!std::binary_search(opens.begin(), opens.end(), m.at)) ++count;
    }
    return count;
  }

  // Whether the "[" at `at` follows a property's name that follows a mark: blanks, upper-case
  // letters, blanks, then "]", ";", "(" or ")".
  bool after_name(std::size_t at) const {
    while (at > 0 && is_blank(bytes_[at - 1])) --at;
    const std::size_t name_end = at;
    while (at > 0 && bytes_[at - 1] >= 'A' && bytes_[at - 1] <= 'Z') --at;
    if (at == name_end) return false;
    while (at > 0 && is_blank(bytes_[at - 1])) --at;
    if (at == 0) return true;
    const char before = bytes_[at - 1];
    return before == ']' || before == ';' || before == '(' || before == ')';
  }

  // Whether reading the lead byte at i with the "]" or "\" after it as one character has
  // more faults than reading it alone. The two readings are followed ever further until
  // they meet again: the first mark both read at the same byte and depth, from which on
  // they read alike.
  bool pair_loses(std::size_t i, int depth) {
    for (std::size_t reach = kFirstReach;; reach *= 4) {
      if (budget_ == 0) return false;
      Reading& pair = pair_reading_;
      Reading& alone = alone_reading_;
      read_ahead(pair, i + 2, depth, i + reach);
      read_ahead(alone, i + 1, depth, i + reach);
      std::size_t a = 0;
      std::size_t b = 0;
      bool met = false;
      while (a < pair.marks.size() && b < alone.marks.size()) {
        const Mark& x = pair.marks[a];
        const Mark& y = alone.marks[b];
        if (x.at == y.at && x.mark == y.mark && x.depth == y.depth) {
          met = true;
          break;
        }
        if (x.at <= y.at) ++a;
        else ++b;
      }
      const bool closed = pair.closed || alone.closed;
      const bool far_enough = reach >= kLookahead || (pair.ended && alone.ended) || closed;
      if (!met && !far_enough) continue;
      if (!met) {
        a = pair.marks.size();
        b = alone.marks.size();
      }
      // Where a reading closes the game tree before they meet, the two are held to that
      // point, and the one that reads on past a close followed by the end or by another game
      // has swallowed the tree's end; a close followed by anything else came too soon.
      std::size_t pair_end_fault = 0;
      std::size_t alone_end_fault = 0;
      if (!met && closed) {
        const std::size_t cut = std::min(pair.closed ? pair.marks.back().at : std::string_view::npos,
                                         alone.closed ? alone.marks.back().at : std::string_view::npos);
        cut_ = cut;
        while (a > 0 && pair.marks[a - 1].at > cut) --a;
        while (b > 0 && alone.marks[b - 1].at > cut) --b;
        const bool pair_first = pair.closed && pair.marks.back().at == cut;
        const bool alone_first = alone.closed && alone.marks.back().at == cut;
        if (pair_first != alone_first) {
          const bool ends = tree_ends_at(bytes_, cut + 1);
          (pair_first == ends ? alone_end_fault : pair_end_fault) = 1;
        }
      }
      std::size_t pair_faults = faults(pair.marks, a, alone.marks, b);
      std::size_t alone_faults = faults(alone.marks, b, pair.marks, a);
      if (pair_end_fault + alone_end_fault > 0) {
        // A close followed by another "(" that the reading with more faults made is no
        // game's end but a variation's, misread.
        const bool closer_cleaner = pair_end_fault ? alone_faults <= pair_faults : pair_faults <= alone_faults;
        if (!closer_cleaner && tree_ends_at(bytes_, cut_ + 1)) std::swap(pair_end_fault, alone_end_fault);
      }
      pair_faults += pair_end_fault;
      alone_faults += alone_end_fault;
      return pair_faults > alone_faults;
    }
  }

  SgfCharset charset_;
  std::string_view bytes_;
  std::size_t& budget_;
  mutable std::vector<std::size_t> opens_buffer_;
  std::size_t cut_ = 0;    // where the first of the two readings closed the tree
  Reading pair_reading_;   // the look-ahead's two readings, kept for their memory
  Reading alone_reading_;
  Split split_;
};

// The named values of one split, before `end`, that another reads inside a value (or
// after its game tree ends: past that, the other's values are no part of its record).
std::size_t missing_from(const std::vector<std::size_t>& wanted, const std::vector<std::uint64_t>& present,
                         std::size_t end) {
  std::size_t n = 0;
  for (const std::size_t at : wanted) {
    if (at >= end) break;
    n += ((present[at / 64] >> (at % 64)) & 1) == 0;
  }
  return n;
}

// --- The evidence of the text. ---

struct TextWeight {
  long cost = 0;
  std::size_t high = 0;       // bytes above ASCII
  std::size_t bad = 0;        // bad bytes, lone lead bytes among them
  std::size_t cut = 0;        // bad bytes of a character the end of the file cuts short
  std::size_t multibyte = 0;  // characters of two bytes or more
};

// One character of a double-byte charset: its class by the codes it stands at.
enum class Class { common, rare, uncommon, private_use };

long class_cost(Class c) {
  switch (c) {
    case Class::common: return -kCommon;
    case Class::rare: return 0;
    case Class::uncommon: return kUncommon;
    case Class::private_use: return kPrivateUse;
  }
  return 0;
}

Class gb18030_class(unsigned lead, unsigned trail, std::size_t length) {
  if (length == 4) return Class::uncommon;
  if (trail >= 0xA1) {
    if (in(lead, 0xA1, 0xA3)) return Class::common;     // punctuation, ①, full-width forms
    if (in(lead, 0xA4, 0xA9)) return Class::uncommon;   // kana, Greek, Cyrillic, pinyin, box drawing
    if (in(lead, 0xB0, 0xF7)) return lead == 0xD7 && trail >= 0xFA ? Class::private_use : Class::common;
    if (in(lead, 0x81, 0xA0)) return Class::rare;       // GBK's further hanzi
    return Class::private_use;                          // AA..AF, F8..FE: user-defined
  }
  if (in(lead, 0xA1, 0xA7)) return Class::private_use;  // user-defined
  if (in(lead, 0xA8, 0xA9)) return Class::uncommon;     // GBK's further signs
  return Class::rare;  // GBK's further hanzi: the traditional forms of Chinese names ("誠", "潔")
}

Class big5_class(unsigned lead, unsigned trail) {
  const unsigned code = lead << 8 | trail;
  if (in(code, 0xA140, 0xA3BF) || in(code, 0xA440, 0xC67E)) return Class::common;  // signs, level 1
  if (in(code, 0xC940, 0xF9D5)) return Class::rare;                                // level 2
  return Class::uncommon;  // Hong Kong and vendor extensions, user-defined codes
}

Class shift_jis_class(unsigned lead, unsigned trail) {
  const unsigned code = lead << 8 | trail;
  if (in(lead, 0x81, 0x84) || in(code, 0x889F, 0x9872)) return Class::common;  // signs, kana, level 1
  if (in(lead, 0x99, 0x9F) || in(code, 0x989F, 0x98FC) || in(lead, 0xE0, 0xEA)) return Class::rare;
  if (in(lead, 0xF0, 0xF9)) return Class::private_use;
  return Class::uncommon;  // NEC and IBM extensions
}

Class euc_kr_class(unsigned lead, unsigned trail) {
  if (trail < 0xA1) return Class::rare;  // code page 949's further Hangul ("똠", "햏")
  if (in(lead, 0xA1, 0xAC) || in(lead, 0xB0, 0xC8)) return Class::common;  // signs, jamo, Hangul
  if (in(lead, 0xCA, 0xFD)) return Class::rare;                             // Hanja
  if (lead == 0xC9 || lead == 0xFE) return Class::private_use;
  return Class::uncommon;
}

Class euc_jp_class(unsigned lead, unsigned trail, std::size_t length) {
  if (length != 2 || lead == 0x8E) return Class::uncommon;  // JIS X 0212, half-width katakana
  const unsigned code = lead << 8 | trail;
  if (in(lead, 0xA1, 0xA2) || in(code, 0xA3B0, 0xA3FA) || in(code, 0xA4A1, 0xA4F3) || in(code, 0xA5A1, 0xA5F6) ||
      in(code, 0xA6A1, 0xA6D8) || in(code, 0xA7A1, 0xA7F1) || in(code, 0xA8A1, 0xA8C0))
    return Class::common;  // signs, letters and digits, kana, Greek, Cyrillic, box drawing
  if (in(lead, 0xB0, 0xCF)) return lead == 0xCF && trail >= 0xD4 ? Class::uncommon : Class::common;
  if (in(lead, 0xD0, 0xF4)) return Class::rare;
  if (in(lead, 0xF5, 0xFE)) return Class::private_use;
  return Class::uncommon;  // NEC's signs (①), unassigned rows
}

// Hiragana and katakana as Shift_JIS or EUC-JP write them.
bool japanese_kana(SgfCharset charset, unsigned lead, unsigned trail) {
  if (charset == SgfCharset::shift_jis) return (lead == 0x82 && in(trail, 0x9F, 0xF1)) || (lead == 0x83 && in(trail, 0x40, 0x96));
  if (charset == SgfCharset::euc_jp) return (lead == 0xA4 && in(trail, 0xA1, 0xF3)) || (lead == 0xA5 && in(trail, 0xA1, 0xF6));
  return false;
}

// A bad byte among the last few is an unfinished character where the file was cut off.
bool near_end(std::size_t at, std::size_t size) { return at + 4 > size; }

TextWeight weigh_double_byte(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to,
                             const std::vector<std::size_t>& lone) {
  TextWeight w;
  w.high = static_cast<std::size_t>(std::count_if(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                                  bytes.begin() + static_cast<std::ptrdiff_t>(to),
                                                  [](char b) { return static_cast<unsigned char>(b) >= 0x80; }));
  auto next_lone = std::lower_bound(lone.begin(), lone.end(), from);
  std::size_t kana = 0;
  for (std::size_t i = from; i < to;) {
    const unsigned b = byte_at(bytes, i);
    if (b < 0x80) {
      ++i;
      continue;
    }

    if (next_lone != lone.end() && *next_lone == i) {
      ++next_lone;
      ++w.bad;
      w.cost += kBadByte;
      ++i;
      continue;
    }
    const SgfCharacter c = sgf_character_at(charset, bytes, i);
    if (!c.valid) {
      if (!near_end(i, bytes.size())) {
        ++w.bad;
        w.cost += kBadByte;
      } else {
        ++w.cut;
      }
      ++i;
      continue;
    }
    if (c.length == 1) {  // Shift_JIS's half-width katakana, which Go records hardly write
      w.cost += kBadByte;
      ++i;
      continue;
    }
    ++w.multibyte;
    const unsigned trail = byte_at(bytes, i + 1);
    Class k = Class::common;
    switch (charset) {
      case SgfCharset::gb18030: k = gb18030_class(b, trail, c.length); break;
      case SgfCharset::big5: k = big5_class(b, trail); break;
      case SgfCharset::shift_jis: k = shift_jis_class(b, trail); break;
      case SgfCharset::euc_kr: k = euc_kr_class(b, trail); break;
      case SgfCharset::euc_jp: k = euc_jp_class(b, trail, c.length); break;
      case SgfCharset::utf8:
      case SgfCharset::windows_1252: break;
    }
    w.cost += class_cost(k);
    kana += japanese_kana(charset, b, trail);
    i += c.length;
  }
  // Kana making a fifth of the characters are Japanese text, which Big5 and GB18030 read
  // as common hanzi of their own.
  if (kana >= kKanaAtLeast && kKanaShare * kana >= w.multibyte) w.cost -= static_cast<long>(kana) * kCommon;
  return w;
}

// The script of a letter UTF-8 writes in two bytes (0: none): Latin, Greek, Cyrillic,
// Hebrew, Arabic.
int script_of(char32_t c) {
  if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) return 1;
  if (c >= 0x386 && c <= 0x3FF) return 2;
  if (c >= 0x400 && c <= 0x4FF) return 3;
  if (c >= 0x5D0 && c <= 0x5EA) return 4;
  if (c >= 0x620 && c <= 0x64A) return 5;
  return 0;
}

// The script of the character at i as a word sees it: an ASCII letter is Latin.
int script_at(std::string_view bytes, std::size_t i) {
  if (i >= bytes.size()) return 0;
  const unsigned b = byte_at(bytes, i);
  if (b < 0x80) return is_letter(static_cast<char>(b)) ? 1 : 0;
  if (utf8_length_at(bytes, i) != 2) return 0;
  return script_of(static_cast<char32_t>((b & 0x1F) << 6 | (byte_at(bytes, i + 1) & 0x3F)));
}

bool is_digit_at(std::string_view bytes, std::size_t i) { return i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; }

TextWeight weigh_utf8(std::string_view bytes, std::size_t from, std::size_t to) {
  TextWeight w;
  bool evidence = false;
  long evidence_weight = 0;  // characters of three bytes four times, letters of words once
  int previous = 0;  // the script of the character before
  bool previous_digit = false;
  for (std::size_t i = from; i < to;) {
    const unsigned b = byte_at(bytes, i);
    if (b < 0x80) {
      previous = is_letter(static_cast<char>(b)) ? 1 : 0;
      previous_digit = b >= '0' && b <= '9';
      ++i;
      continue;
    }
    ++w.high;
    const std::size_t length = utf8_length_at(bytes, i);
    if (length == 0) {
      if (!near_end(i, bytes.size())) {
        ++w.bad;
        w.cost += kBadByte;
      }
      previous = 0;
      previous_digit = false;
      ++i;
      continue;
    }
    ++w.multibyte;
    if (length > 2) {
      const char32_t c = (length == 3) ? static_cast<char32_t>((b & 0x0F) << 12 | (byte_at(bytes, i + 1) & 0x3F) << 6 |
                                                               (byte_at(bytes, i + 2) & 0x3F))
                                       : 0;
      const bool private_use = c >= 0xE000 && c <= 0xF8FF;
      w.cost += private_use ? kPrivateUse : -kThreeByteUtf8;
      evidence |= !private_use;
      evidence_weight += private_use ? 0 : 4;
      previous = 0;
      previous_digit = false;
      i += length;
      continue;
    }
    const auto c = static_cast<char32_t>((b & 0x1F) << 6 | (byte_at(bytes, i + 1) & 0x3F));
    const int script = script_of(c);
    if (script != 0 && (script == previous || script == script_at(bytes, i + 2))) {
      w.cost -= kWordLetter;  // a letter inside a word of its own script
      evidence = true;
      ++evidence_weight;
    } else if (c >= 0xA0 && c <= 0xBF && (previous_digit || is_digit_at(bytes, i + 2))) {
      w.cost -= kWordLetter;  // "6½", "5°"
    } else if (c < 0xA0) {
      w.cost += kPrivateUse;  // a control character
    } else {
      w.cost += kUncommon;
    }
    previous = script;
    previous_digit = false;
    i += 2;
  }
  if (evidence && evidence_weight >= kUtf8Outweighs * static_cast<long>(w.bad)) w.cost -= kPlainlyUtf8;
  return w;
}

bool latin_letter(unsigned b) {
  return (b >= 0xC0 && b != 0xD7 && b != 0xF7) || b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C ||
         b == 0x9E || b == 0x9F;
}

// Windows-1252 by runs of bytes above ASCII: accented letters of a word ("Pérez", "Groß",
// "Émile") are its evidence, signs ("¿", "“", "€") and a lone letter ("à") cost nothing;
// a run that mixes letters with signs, letters that stand in no word, and a run longer than
// accented letters make cost each of their bytes.
TextWeight weigh_windows_1252(std::string_view bytes, std::size_t from, std::size_t to) {
  TextWeight w;
  for (std::size_t i = from; i < to;) {
    if (byte_at(bytes, i) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t letters = 0;
    std::size_t undefined = 0;
    while (i < to && byte_at(bytes, i) >= 0x80) {
      const unsigned b = byte_at(bytes, i++);
      letters += latin_letter(b);
      undefined += b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    }
    const std::size_t length = i - start;
    w.high += length;
    w.bad += undefined;
    w.cost += static_cast<long>(undefined) * kBadByte;
    if (length > kLatinRun) {
      w.cost += static_cast<long>(length - undefined) * kUncommon;
      continue;
    }
    // The ASCII letters beside the run make a word with it only where they end in ASCII:
    // text of a double-byte charset has letters between its bytes above ASCII ("許" in
    // GBK is 0xD4 "S").
    const auto letters_then_ascii = [&](std::size_t k, int step) {
      if (k >= bytes.size() || !is_letter(bytes[k])) return false;
      while (k < bytes.size() && is_letter(bytes[k])) {
        if (step < 0 && k == 0) return true;
        k += static_cast<std::size_t>(step);
      }
      return k >= bytes.size() || byte_at(bytes, k) < 0x80;
    };
    const bool beside_letter = (start > 0 && letters_then_ascii(start - 1, -1)) || letters_then_ascii(i, 1);
    if (letters == length && beside_letter) w.cost -= static_cast<long>(letters) * kWordLetter;
    else if (letters > 0 && letters < length) w.cost += static_cast<long>(length - undefined) * kUncommon;
    else if (letters == length && length > 1) w.cost += static_cast<long>(length) * kUncommon;  // no word: "ÕÅè"
  }
  return w;
}

// --- ICU's detector. ---

struct Detected {
  SgfCharset charset;
  int confidence;
};

std::optional<SgfCharset> charset_of_detector_name(std::string_view name) {
  if (name == "GB18030") return SgfCharset::gb18030;
  if (name == "Big5") return SgfCharset::big5;
  if (name == "Shift_JIS") return SgfCharset::shift_jis;
  if (name == "EUC-KR") return SgfCharset::euc_kr;
  if (name == "EUC-JP") return SgfCharset::euc_jp;
  return std::nullopt;
}

// The detector's verdicts on the sample, best first, one for each double-byte charset.
std::vector<Detected> run_detector(std::string_view sample) {
  std::vector<Detected> found;
  UErrorCode status = U_ZERO_ERROR;
  UCharsetDetector* detector = ucsdet_open(&status);
  if (U_FAILURE(status)) return found;
  const std::unique_ptr<UCharsetDetector, void (*)(UCharsetDetector*)> owner(detector, ucsdet_close);
  ucsdet_setText(detector, sample.data(), static_cast<std::int32_t>(sample.size()), &status);
  std::int32_t count = 0;
  const UCharsetMatch** matches = ucsdet_detectAll(detector, &count, &status);
  if (U_FAILURE(status)) return found;
  for (std::int32_t k = 0; k < count; ++k) {
    UErrorCode match_status = U_ZERO_ERROR;
    const char* name = ucsdet_getName(matches[k], &match_status);
    const std::int32_t confidence = ucsdet_getConfidence(matches[k], &match_status);
    if (U_FAILURE(match_status) || !name) continue;
    const std::optional<SgfCharset> charset = charset_of_detector_name(name);
    if (!charset) continue;
    if (std::none_of(found.begin(), found.end(), [&](const Detected& d) { return d.charset == *charset; }))
      found.push_back({*charset, confidence});
  }
  return found;
}

// The charset the detector is sure of on a long text, far above GB18030.
std::optional<SgfCharset> detector_sure(std::string_view bytes, std::size_t from, std::size_t to,
                                        std::size_t gb18030_characters) {
  if (gb18030_characters < kEnoughCharacters) return std::nullopt;
  const std::size_t start = from > kDetectorLeadIn ? from - kDetectorLeadIn : 0;
  const std::string_view sample = bytes.substr(start, std::min(kDetectorSample, to - start));
  const std::vector<Detected> detected = run_detector(sample);
  int chinese = 0;
  for (const Detected& d : detected)
    if (d.charset == SgfCharset::gb18030) chinese = d.confidence;
  for (const Detected& d : detected) {
    if (d.charset == SgfCharset::gb18030) break;
    if (d.confidence >= kSureConfidence && d.confidence >= chinese + kWideMargin) return d.charset;
  }
  return std::nullopt;
}

// --- The rule. ---

std::string trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool plain_ascii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\x1B') return false;
  return true;
}

struct Utf16Form {
  bool little_endian = true;
  std::size_t mark = 0;  // bytes of the byte-order mark
};

// UTF-16 by its byte-order mark or, without one, by its opening characters: an SGF file
// opens with ASCII ("(;", blanks, property names), which UTF-16 writes with a zero byte
// beside every character, and 8-bit text holds no zero bytes.
std::optional<Utf16Form> utf16_form(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Form{true, 2};
  if (bytes.starts_with("\xFE\xFF")) return Utf16Form{false, 2};
  constexpr std::size_t kOpeningCharacters = 4;
  const std::size_t units = std::min(bytes.size() / 2, kOpeningCharacters);
  if (units < 2) return std::nullopt;
  bool first_zero = true;
  bool second_zero = true;
  for (std::size_t k = 0; k < units; ++k) {
    first_zero = first_zero && bytes[2 * k] == '\0';
    second_zero = second_zero && bytes[2 * k + 1] == '\0';
  }
  if (first_zero == second_zero) return std::nullopt;
  return Utf16Form{second_zero, 0};
}

class CharsetWeighing {
 public:
  // The bytes' own split and GB18030's are read at once; those of Big5, Shift_JIS and
  // EUC-KR (where they can differ from the bytes' own) only when their text might weigh
  // best: reading a lead byte alone only ever costs a charset more, so its text read with
  // every lead byte taking the byte after it, less the most a CA[] or the detector can
  // give, is the least it can cost.
  explicit CharsetWeighing(std::string_view bytes)
      : bytes_(bytes), budget_(kLookaheadPerByte * bytes.size() + kLookahead) {
    start_ = sgf_game_tree_start(bytes);
    bytewise_ = bytewise_split(bytes, start_);
    for (const SgfCharset charset : kOrder) pending_[index_of(charset)] = pairs_with_ascii(charset);
    read_split(SgfCharset::gb18030);
    weigh_structure();
  }

  // The lead bytes the charset reads alone: the split's choices.
  const std::vector<std::size_t>& lone(SgfCharset charset) const {
    const std::size_t k = index_of(charset);
    if (pairs_with_ascii(charset) && !own_[k] && !leads_read_[k]) {
      lone_[k] = leads_before_ascii(charset);
      leads_read_[k] = true;
    }
    return lone_[k];
  }

  const Split& split(SgfCharset charset) const {
    const std::optional<Split>& own = own_[index_of(charset)];
    return own ? *own : bytewise_;
  }
  const Split& bytewise() const { return bytewise_; }
  // Whether the bytes' own split swallows no more than any split read.
  bool bytewise_keeps_moves() const {
    const long own = heavy_[index_of(SgfCharset::windows_1252)];
    for (std::size_t k = 0; k < kCandidates; ++k)
      if (!pending_[k] && heavy_[k] < own) return false;
    return true;
  }

  SgfCharset choose() {
    std::array<long, kCandidates> cost = costs();
    long best = std::numeric_limits<long>::max();
    for (std::size_t k = 0; k < kCandidates; ++k)
      if (!pending_[k]) best = std::min(best, cost[k]);
    bool more = false;
    SgfCharset named{};
    const bool declared = sgf_charset_of_name(trimmed(bytewise_.ca), named);
    for (const SgfCharset charset : kOrder) {
      const std::size_t k = index_of(charset);
      const long most_given = (declared && named == charset ? kDeclared : 0) + (sure_ == charset ? kDetectorSure : 0);
      if (pending_[k] && cost[k] - most_given <= best) {
        read_split(charset);
        more = true;
      }
    }
    if (more) {
      weigh_structure();
      cost = costs();
    }
    SgfCharset chosen = kOrder.front();
    for (const SgfCharset charset : kOrder)
      if (!pending_[index_of(charset)] && cost[index_of(charset)] < cost[index_of(chosen)]) chosen = charset;
    return chosen;
  }

 private:
  // The charset's own split, where it can differ from the bytes' own.
  void read_split(SgfCharset charset) {
    const std::size_t k = index_of(charset);
    if (!pending_[k]) return;
    pending_[k] = false;
    if (!lead_before_delimiter(charset)) return;
    own_[k] = DoubleByteSplit(charset, bytes_, start_, budget_, bytewise_.high_runs.size()).take();
    lone_[k] = own_[k]->lone;
  }

  // Each charset's cost; for one whose own split is still unread, the least it can cost.
  std::array<long, kCandidates> costs() const {
    std::array<long, kCandidates> cost{};
    std::array<TextWeight, kCandidates> text{};
    for (const SgfCharset charset : kOrder) {
      const std::size_t k = index_of(charset);
      const Split& s = split(charset);
      const auto [from, to] = evidence_window(s);
      TextWeight& w = text[k];
      if (charset == SgfCharset::utf8) w = weigh_utf8(bytes_, from, to);
      else if (charset == SgfCharset::windows_1252) w = weigh_windows_1252(bytes_, from, to);
      // Unread, its own split's lead bytes read alone are not known: none, which only ever
      // makes its cost less.
      else if (pending_[k]) w = weigh_double_byte(charset, bytes_, from, to, {});
      else if (own_[k]) w = weigh_double_byte(charset, bytes_, from, to, lone(charset));
      else w = weigh_double_byte(charset, bytes_, from, to, leads_before_ascii(charset, from, to));
      if (pending_[k]) {
        cost[k] = w.cost;
        continue;
      }
      long c = structure_[k] + w.cost;
      SgfCharset family{};
      if (!s.ca.empty() && sgf_charset_of_name(trimmed(s.ca), family) && family == charset) {
        const auto missed = static_cast<long>(unmapped(charset, from, to, w.bad + w.cut));
        const bool damaged_only = missed == 0 && (w.bad <= 1 || kDeclaredMisfit * w.bad <= w.high);
        c += kBadByte * missed - (damaged_only ? kDeclared : 0);
      }
      cost[k] = c;
    }
    if (!detected_) {
      const auto [gb_from, gb_to] = evidence_window(split(SgfCharset::gb18030));
      sure_ = detector_sure(bytes_, gb_from, gb_to, text[index_of(SgfCharset::gb18030)].multibyte);
      detected_ = true;
    }
    if (sure_ && !pending_[index_of(*sure_)]) cost[index_of(*sure_)] -= kDetectorSure;
    return cost;
  }

  // Where the charset's split is the bytes' own: the lead bytes that end a run of bytes
  // above ASCII outside a value, before an ASCII byte.
  std::vector<std::size_t> leads_before_ascii(SgfCharset charset, std::size_t from = 0,
                                              std::size_t to = std::string_view::npos) const {
    std::vector<std::size_t> leads;
    const auto& runs = bytewise_.high_runs;
    auto run = std::lower_bound(runs.begin(), runs.end(), std::pair<std::size_t, std::size_t>{from, 0});
    if (run != runs.begin()) --run;
    for (; run != runs.end() && run->first < to; ++run) {
      const auto [first, end] = *run;
      std::size_t i = first;
      while (i < end) {
        const std::size_t n = sgf_character_at(charset, bytes_, i).length;
        if (i + n > end) leads.push_back(i);
        i += i + n > end ? 1 : n;
      }
    }
    return leads;
  }

  // Whether a character of the charset, read from the game tree's start, holds the byte of
  // "[", "\" or "]". Runs of ASCII, and runs of bytes in 0xA1..0xFE (two-byte characters
  // in every charset here but Shift_JIS, whose 0xA1..0xDF stand alone), are passed over a
  // block at a time.
  bool lead_before_delimiter(SgfCharset charset) const {
    constexpr std::size_t kBlock = 16;
    const bool euc_pairs = charset != SgfCharset::shift_jis;
    const std::size_t size = bytes_.size();
    for (std::size_t i = start_; i < size;) {
      if (i + kBlock <= size) {
        unsigned high = 0;
        unsigned outside_pairs = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
          const auto b = static_cast<unsigned char>(bytes_[i + k]);
          high |= b;
          outside_pairs |= static_cast<unsigned char>(b - 0xA1) > 0xFE - 0xA1 ? 1U : 0U;
        }
        if ((high & 0x80) == 0 || (euc_pairs && outside_pairs == 0)) {
          i += kBlock;
          continue;
        }
      }
      const SgfCharacter c = sgf_character_at(charset, bytes_, i);
      for (std::size_t k = 1; k < c.length && c.valid; ++k) {
        const char b = bytes_[i + k];
        if (b == '[' || b == '\\' || b == ']') return true;
      }
      i += c.length;
    }
    return false;
  }

  // The faults of each split read, against the others read.
  void weigh_structure() {
    const std::array<const Split*, kCandidates> splits = [&] {
      std::array<const Split*, kCandidates> all{};
      for (const SgfCharset charset : kOrder) all[index_of(charset)] = &split(charset);
      return all;
    }();
    // A split that reads on past the close of another's tree: where that close is followed
    // by the end or by another game, it has swallowed the tree's end; else the close came
    // too soon (a ")" of the text read outside a value).
    std::array<std::size_t, kCandidates> end_fault{};
    for (std::size_t x = 0; x < kCandidates; ++x)
      for (std::size_t y = 0; y < kCandidates; ++y) {
        if (pending_[x] || pending_[y] || !splits[y]->closed || splits[y]->end >= splits[x]->end) continue;
        // A variation's ")" followed by the next "(" looks like a game's end too: a split that
        // reads more stray text than the other closes no game there.
        if (tree_ends_at(bytes_, splits[y]->end) && splits[y]->stray <= splits[x]->stray) end_fault[x] = 1;
        else end_fault[y] = 1;
      }
    for (std::size_t x = 0; x < kCandidates; ++x) {
      std::size_t swallowed = 0;
      for (std::size_t y = 0; y < kCandidates; ++y)
        if (y != x && splits[y] != splits[x] && !pending_[y])
          swallowed = std::max(swallowed, missing_from(splits[y]->named_opens, splits[x]->opens, splits[x]->end));
      const std::size_t faults = swallowed + end_fault[x];
      heavy_[x] = static_cast<long>(faults);
      structure_[x] = kStructureFault * static_cast<long>(faults) + kStrayText * static_cast<long>(splits[x]->stray);
    }
  }

  // The text weighed: from the first byte above ASCII of the game tree, up to its end.
  std::pair<std::size_t, std::size_t> evidence_window(const Split& s) const {
    std::size_t from = start_;
    while (from < s.end && byte_at(bytes_, from) < 0x80) ++from;
    return {from, std::min(s.end, from + kEvidenceBytes)};
  }

  // The characters of the window that the charset's decoders do not map.
  std::size_t unmapped(SgfCharset charset, std::size_t from, std::size_t to, std::size_t bad) const {
    if (charset == SgfCharset::utf8 || charset == SgfCharset::windows_1252 || from >= to) return 0;
    std::vector<std::size_t> alone;
    for (const std::size_t at : lone(charset))
      if (at >= from && at < to) alone.push_back(at - from);
    const DecodedSgfBytes decoded = decode_sgf_charset(bytes_.substr(from, to - from), charset, alone);
    return decoded.replaced > bad ? decoded.replaced - bad : 0;
  }

  std::string_view bytes_;
  std::size_t budget_;  // the bytes the splits' look-aheads may still read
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

SgfCharsetReason reason_for(const std::string& declared, SgfCharset chosen) {
  if (declared.empty()) return SgfCharsetReason::not_declared;
  SgfCharset family{};
  if (sgf_charset_of_name(declared, family))
    return family == chosen ? SgfCharsetReason::declared : SgfCharsetReason::does_not_fit;
  return charset_known(declared) ? SgfCharsetReason::does_not_fit : SgfCharsetReason::unknown_name;
}

// A one-byte charset only iconv reads, taken where its bytes cut into values as cleanly
// as in any charset.
bool table_charset_fits(std::string_view bytes, const std::string& name, const CharsetWeighing& weighing) {
  if (!weighing.bytewise_keeps_moves()) return false;
  const DecodedSgfBytes text = decode_table_charset(bytes, name);
  const auto high = static_cast<std::size_t>(
      std::count_if(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; }));
  return !text.text.empty() && kDeclaredMisfit * text.replaced <= high &&
         sgf_structure(SgfCharset::utf8, text.text) == sgf_structure(SgfCharset::windows_1252, bytes);
}

}  // namespace

std::string SgfCharsetDecision::name() const {
  switch (form) {
    case Form::ascii: return "ASCII";
    case Form::utf16: return "UTF-16";
    case Form::iso2022:
    case Form::table: return decoder;
    case Form::family: break;
  }
  return std::string(sgf_charset_name(charset));
}

SgfCharsetDecision settle_sgf_charset(std::string_view bytes) {
  using Form = SgfCharsetDecision::Form;
  SgfCharsetDecision decision;
  // UTF-16 holds a zero byte beside every ASCII character, so no CA[] can be read from it
  // before it is decoded.
  if (const std::optional<Utf16Form> utf16 = utf16_form(bytes)) {
    decision.form = Form::utf16;
    decision.decoder = utf16->little_endian ? "UTF-16LE" : "UTF-16BE";
    decision.skip = utf16->mark;
    return decision;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    // The mark says UTF-8; bad bytes become U+FFFD.
    decision.charset = SgfCharset::utf8;
    decision.skip = 3;
    decision.declared = trimmed(bytewise_split(bytes.substr(3), sgf_game_tree_start(bytes.substr(3))).ca);
    return decision;
  }
  if (plain_ascii(bytes)) {
    decision.form = Form::ascii;
    return decision;
  }
  CharsetWeighing weighing(bytes);
  const std::string bytewise_ca = trimmed(weighing.bytewise().ca);
  // ISO-2022 text is valid UTF-8 as it stands: only its declaration can tell how to read it.
  if (!bytewise_ca.empty() && has_escape_sequences(bytes)) {
    decision.form = Form::iso2022;
    decision.decoder = bytewise_ca;
    decision.declared = bytewise_ca;
    return decision;
  }
  SgfCharset family{};
  if (!bytewise_ca.empty() && !sgf_charset_of_name(bytewise_ca, family) && charset_known(bytewise_ca) &&
      table_charset_fits(bytes, bytewise_ca, weighing)) {
    decision.form = Form::table;
    decision.decoder = bytewise_ca;
    decision.declared = bytewise_ca;
    return decision;
  }
  decision.charset = weighing.choose();
  const Split& chosen = weighing.split(decision.charset);
  decision.declared = trimmed(chosen.ca);
  decision.reason = reason_for(decision.declared, decision.charset);
  // Valid UTF-8 chosen without CA[] is read as it plainly is: nothing to say.
  if (decision.charset == SgfCharset::utf8 && decision.reason == SgfCharsetReason::not_declared &&
      is_valid_utf8(bytes.substr(0, chosen.end)))
    decision.reason = SgfCharsetReason::declared;
  decision.first_tree_end = chosen.end;
  decision.lone_leads = weighing.lone(decision.charset);
  return decision;
}

}  // namespace orv
