#include "records/sgf_charset_choice.h"

#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <thread>

#include "common/text_encoding.h"
#include "records/sgf_charset_parts.h"
#include "records/sgf_grammar.h"
#include "records/sgf_parser.h"

namespace orv::charset_rule {

// Room for half as many again, so that a set that grows with the walk is seldom copied.
void ByteSet::grow(std::size_t word) { words_.resize(word + 1 + words_.size() / 2); }

void ByteSet::add_range(std::size_t from, std::size_t to) {
  if (from >= to) return;
  if ((to - 1) / 64 >= words_.size()) grow((to - 1) / 64);
  for (std::size_t at = from; at < to;) {
    const std::size_t bits = std::min<std::size_t>(64 - at % 64, to - at);
    const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << bits) - 1) << (at % 64);
    words_[at / 64] |= mask;
    at += bits;
  }
}

std::size_t ByteSet::next(std::size_t at) const {
  std::size_t word = at / 64;
  if (word >= words_.size()) return std::string_view::npos;
  std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (at % 64));
  while (bits == 0) {
    if (++word == words_.size()) return std::string_view::npos;
    bits = words_[word];
  }
  return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

std::size_t ByteSet::count_not_in(const ByteSet& other, std::size_t end) const {
  std::size_t n = 0;
  for (std::size_t word = 0; word < words_.size() && word * 64 < end; ++word) {
    std::uint64_t bits = words_[word] & ~(word < other.words_.size() ? other.words_[word] : 0);
    if (end - word * 64 < 64) bits &= (std::uint64_t{1} << (end - word * 64)) - 1;
    n += static_cast<std::size_t>(std::popcount(bits));
  }
  return n;
}

bool latin_word_beside(std::string_view bytes, std::size_t start, std::size_t end) {
  const auto letters_then_ascii = [&](std::size_t k, int step) {
    if (k >= bytes.size() || !is_letter(bytes[k])) return false;
    while (k < bytes.size() && is_letter(bytes[k])) {
      if (step < 0 && k == 0) return true;
      k += static_cast<std::size_t>(step);
    }
    return k >= bytes.size() || byte_at(bytes, k) < 0x80;
  };
  return (start > 0 && letters_then_ascii(start - 1, -1)) || letters_then_ascii(end, 1);
}

int script_of(char32_t c) {
  if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) return 1;
  if (c >= 0x386 && c <= 0x3FF) return 2;
  if (c >= 0x400 && c <= 0x4FF) return 3;
  if (c >= 0x5D0 && c <= 0x5EA) return 4;
  if (c >= 0x620 && c <= 0x64A) return 5;
  return 0;
}

namespace {

// --- The split of the bytes into values. ---

// Whether a game tree closed just before `at` closes where the file's first game ends:
// nothing but blanks follows, or another game tree.
bool tree_ends_at(std::string_view bytes, std::size_t at) {
  at = past_blanks(bytes, at);
  return at >= bytes.size() || bytes[at] == '(';
}

// Whether nothing but blanks follows `at`: a close there is the file's last.
bool file_ends_at(std::string_view bytes, std::size_t at) { return past_blanks(bytes, at) >= bytes.size(); }

// What a walk of the value grammar meets, from the game tree's start to its end.
class SplitTracker {
 public:
  // `runs`: keep the runs of bytes above ASCII outside values (the bytes' own split only).
  SplitTracker(std::string_view bytes, bool runs) : bytes_(bytes), keep_runs_(runs) {}

  // What the walk met; `end` the end of the bytes until the tree closes.
  Split take_split(std::size_t size) {
    if (!split.closed) split.end = size;
    return std::move(split);
  }
  int depth() const { return depth_; }
  // What the value last opened holds.
  ValueOf value() const { return value_; }
  Split split;

  // Takes one mark of the walk (a bracket, a node, a branch's parenthesis, other text);
  // false once the tree has closed.
  bool take(SgfMark mark, std::size_t i, std::size_t length) {
    switch (mark) {
      case SgfMark::value_open: {
        split.opens.add(i);
        // A name right after stray text is no property's: the split misread the text before it.
        if (letters_ && !stray_here_) split.named_opens.add(i);
        if (in_root_ && name_ == "CA" && !ca_open_ && !ca_found_) ca_open_ = i + 1;
        value_ = value_of(name_);
        value_open_ = i + 1;
        end_region(false);
        return true;
      }
      case SgfMark::value_close:
        if (keep_runs_ && std::any_of(bytes_.begin() + static_cast<std::ptrdiff_t>(value_open_),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(i),
                                      [](char b) { return static_cast<unsigned char>(b) >= 0x80; }))
          split.high_values.add_range(value_open_, i);
        if (value_ == ValueOf::player)
          split.names.emplace_back(static_cast<std::uint32_t>(value_open_), static_cast<std::uint32_t>(i));
        if (ca_open_) {
          split.ca.assign(bytes_.substr(ca_open_, i - ca_open_));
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
          split.closed = true;
          split.end = i + 1;
          return false;
        }
        return true;
      case SgfMark::other:
        other(i, length);
        return true;
    }
    return true;
  }

 private:
  // What the value of the property named so holds.
  static ValueOf value_of(const std::string& name) {
    if (name.size() != 2) return ValueOf::text;
    if (name[0] == 'P' && (name[1] == 'B' || name[1] == 'W')) return ValueOf::player;
    return name[0] == 'R' && name[1] == 'E' ? ValueOf::result : ValueOf::text;
  }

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
        split.high_runs.add_range(high_run_, i + 1);
        ++split.high_run_count;
        in_high_run_ = false;
      }
    }
  }

  // A mark ends the text before it: stray text, or letters that name no value, count once.
  void end_region(bool letters_stray) {
    if (stray_here_ || (letters_stray && letters_)) ++split.stray;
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
  std::size_t value_open_ = 0;
  bool ca_found_ = false;
  ValueOf value_ = ValueOf::text;
  bool in_high_run_ = false;
  std::size_t high_run_ = 0;
};

// Whether the ASCII byte at `at`, outside any value, may be a mark of the structure: "[",
// "\\" or "]", or the first letter of a property's name (letters, then "[" after blanks).
bool may_be_structure(std::string_view bytes, std::size_t at) {
  if (bytes[at] == '[' || bytes[at] == '\\' || bytes[at] == ']') return true;
  if (!is_letter(bytes[at])) return false;
  while (at < bytes.size() && is_letter(bytes[at])) ++at;
  at = past_blanks(bytes, at);
  return at < bytes.size() && bytes[at] == '[';
}

Split bytewise_split(std::string_view bytes, std::size_t start) {
  SplitTracker tracker(bytes, true);
  walk_sgf_grammar(bytes, start, SgfBytewise{},
                   [&](SgfMark mark, std::size_t i, std::size_t length) { return tracker.take(mark, i, length); });
  return tracker.take_split(bytes.size());
}

// The split in a double-byte charset (records/README.md, steps 4 and 5): a lead byte before
// a "]" or "\" inside a value is read with it unless that reading, followed until the two
// readings meet again, has more faults of structure; outside a value a lead byte takes no
// ASCII byte that may be a mark; each run of text inside a value is read at least cost.
class DoubleByteSplit {
 public:
  // `budget`: the bytes the look-aheads may still read; `room`: the lone lead bytes expected.
  DoubleByteSplit(SgfCharset charset, std::string_view bytes, std::size_t start, std::size_t& budget,
                  std::size_t room)
      : charset_(charset), bytes_(bytes), budget_(budget) {
    SplitTracker tracker(bytes, false);
    SgfLoneLeads lone;
    lone.reserve(room);
    std::size_t run_end = 0;  // the end of the run of text read at least cost
    SgfLoneLeads run_lone;
    std::vector<PropertyRun> property_runs;
    std::size_t next_run_lone = 0;
    // Whether the run's last byte takes the "]" or "\" after it: no (0), may (1), must (2);
    // -1: it makes no character with it.
    int end_pairs = -1;
    // The length of the character a byte above ASCII starts.
    const auto high_length_at = [&](std::size_t i, bool in_value) {
      const SgfCharacter c = sgf_character_at(charset_, bytes_, i);
      if (in_value) {
        if (i >= run_end) {
          run_end = text_run_end(bytes_, i);
          run_lone.clear();
          next_run_lone = 0;
          end_pairs = -1;
          const SgfCharacter last = run_end - 1 == i ? c : sgf_character_at(charset_, bytes_, run_end - 1);
          if (run_end < bytes_.size() && last.length == 2) {
            // An escape before a byte above ASCII, which text never writes, is the second
            // byte of a character as much as a structure that reads better: no look-ahead
            // needed (text dense with such characters would spend them all).
            const bool escapes_text = escapes_text_at(run_end);
            const long over = escapes_text ? 0 : pair_faults_over_alone(run_end - 1, tracker.depth());
            // The run's last character is misread to take it only where reading it alone
            // would cost a property, the tree's end or text read outside its value; stray
            // signs alone are no reason.
            end_pairs = over > 0 ? 0 : over <= -kLostText || escapes_text ? 2 : 1;
          }
          // A run of one byte reads no byte alone: no character of it fits before its end.
          // Where its last byte can take nothing after it, its reading cuts no value: it
          // waits until the lead bytes read alone are asked for.
          const bool cuts = run_end < bytes_.size() && last.length == 2;
          if (run_end - i > 1) read_run(i, run_end, end_pairs, tracker.value(), run_lone, property_runs, cuts);
        }
        while (next_run_lone < run_lone.size() && run_lone[next_run_lone] < i) ++next_run_lone;
        if (next_run_lone < run_lone.size() && run_lone[next_run_lone] == i) {
          lone.push_back(static_cast<std::uint32_t>(i));
          return std::size_t{1};
        }
      }
      const std::size_t n = plain_length(bytes_, i, in_value, c);
      if (n == 1 && !in_value && c.length > 1) {
        lone.push_back(static_cast<std::uint32_t>(i));  // outside a value, before an ASCII byte
        return n;
      }
      const bool run_last = in_value && i + 1 == run_end && end_pairs >= 0;
      if (in_value && n == 2 && (bytes_[i + 1] == ']' || bytes_[i + 1] == '\\') &&
          (run_last ? end_pairs == 0 : !escapes_text_at(i + 1) && pair_faults_over_alone(i, tracker.depth()) > 0)) {
        lone.push_back(static_cast<std::uint32_t>(i));
        return std::size_t{1};
      }
      return n;
    };
    // An ASCII byte in a step of its own, small enough for the walk to inline.
    const auto length_at = [&](std::size_t i, bool in_value) {
      return byte_at(bytes_, i) < 0x80 ? std::size_t{1} : high_length_at(i, in_value);
    };
    walk_sgf_grammar(bytes, start, length_at,
                     [&](SgfMark mark, std::size_t i, std::size_t length) { return tracker.take(mark, i, length); });
    split_ = tracker.take_split(bytes.size());
    split_.property_runs = std::move(property_runs);
    // `room` is what the bytes' own split reads alone: a split that pairs most of those lead
    // bytes, or takes none of them as a lead byte, gives the rest back, since the weighing
    // keeps a list for each charset it reads.
    if (lone.size() < lone.capacity() / 2) lone.shrink_to_fit();
    split_.lone = std::move(lone);
    split_.doubt_runs = std::move(doubt_runs_);
    split_.unread = std::move(unread_);
  }

  Split take() { return std::move(split_); }

 private:
  // The least-cost reading of the run of text from `from` to `to`, kept for the decoding
  // where the value is a player's name or a result. Out of line: the walk calls it once a
  // run, and its own step stays small.
  [[gnu::noinline]] void read_run(std::size_t from, std::size_t to, int end_pairs, ValueOf value, SgfLoneLeads& lone,
                                  std::vector<PropertyRun>& runs, bool cuts) {
    const RunEnd end = end_pairs == 2 ? RunEnd::pairs : end_pairs == 1 ? RunEnd::may_pair : RunEnd::free;
    const PropertyRun run{static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to), end, value, 0};
    if (!cuts) unread_.push_back(run);
    else if (read_least_cost(charset_, bytes_, from, to, end, cost_, step_, lone)) doubt_runs_.push_back(run);
    if (value != ValueOf::text) runs.push_back(run);
  }

  // Whether the byte at `at` is a "\" before a byte above ASCII.
  bool escapes_text_at(std::size_t at) const {
    return bytes_[at] == '\\' && at + 1 < bytes_.size() && byte_at(bytes_, at + 1) >= 0x80;
  }

  // The length of the character `c` the charset reads at i, but outside a value a lead byte
  // before an ASCII byte that may be a mark of the structure stands alone.
  static std::size_t plain_length(std::string_view view, std::size_t i, bool in_value, SgfCharacter c) {
    if (c.length == 1 || in_value) return c.length;
    if (c.length == 2) return byte_at(view, i + 1) < 0x80 && may_be_structure(view, i + 1) ? 1 : 2;
    for (std::size_t k = 1; k < c.length; ++k)
      if (byte_at(view, i + k) < 0x80) return 1;
    return c.length;
  }

  // Whether a node, a branch's parenthesis or a property's name and its "[" follows `at`,
  // after blanks.
  static bool structure_follows(std::string_view view, std::size_t at) {
    at = past_blanks(view, at);
    if (at >= view.size()) return false;
    if (view[at] == ';' || view[at] == '(' || view[at] == ')') return true;
    const std::size_t name = at;
    while (at < view.size() && view[at] >= 'A' && view[at] <= 'Z') ++at;
    if (at == name) return false;
    at = past_blanks(view, at);
    return at < view.size() && view[at] == '[';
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
    // Inside a value, a lead byte before a "]" that a node, a branch or a property follows
    // reads alone, as the split would read it there when it met it: the reading that takes
    // this "]" with its lead byte is not charged with a later stray byte before the value's
    // own "]" ("因" is A6 5D in Big5: a comment that begins with it and ends with a stray
    // lead byte keeps its text).
    const auto length_ahead = [&](std::size_t i, bool in_value) {
      const std::size_t n = plain_length(view, i, in_value, sgf_character_at(charset_, view, i));
      return in_value && n == 2 && view[i + 1] == ']' && structure_follows(view, i + 2) ? std::size_t{1} : n;
    };
    walk_sgf_grammar(
        view, from, length_ahead,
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

  // The faults of a reading up to where it meets the other, weighed: its stray text, and
  // the properties the other reads that it reads inside a value, which may cost moves.
  long faults(const std::vector<Mark>& own, std::size_t own_end, const std::vector<Mark>& other,
              std::size_t other_end) const {
    long count = 0;
    bool in_stray = false;
    std::vector<std::size_t>& opens = opens_buffer_;
    opens.clear();
    // Stray text of two bytes above ASCII or more is a value's text read outside it, and
    // lost (one such byte is a stray byte between properties).
    bool lost_text = false;
    std::size_t high = 0;  // bytes above ASCII of the stray text last met
    for (std::size_t k = 0; k < own_end; ++k) {
      const Mark& m = own[k];
      if (m.mark == SgfMark::value_open) opens.push_back(m.at);
      if (m.mark == SgfMark::other) {
        const char c = bytes_[m.at];
        if (is_blank(c) || is_letter(c)) continue;
        if (!in_stray) count += kStrayText, high = 0;
        high += byte_at(bytes_, m.at) >= 0x80;
        if (high == 2 && !lost_text) count += kLostText, lost_text = true;
        in_stray = true;
      } else {
        in_stray = false;
      }
    }
    for (std::size_t k = 0; k < other_end; ++k) {
      const Mark& m = other[k];
      if (m.mark != SgfMark::value_open) continue;
      if (!after_name(m.at)) continue;
      if (!std::binary_search(opens.begin(), opens.end(), m.at)) count += kStructureFault;
    }
    // A "(" it reads where the other reads text, with no node after it ("(A)" in a
    // comment), makes a variation of what follows: the nodes after it are lost as well (none
    // where the file ends there, cut).
    for (std::size_t k = 0; k < own_end; ++k) {
      const Mark& m = own[k];
      if (m.mark != SgfMark::branch_open) continue;
      const std::size_t next = past_blanks(bytes_, m.at + 1);
      if (next >= bytes_.size() || bytes_[next] == ';') continue;
      const bool shared = std::any_of(other.begin(), other.begin() + static_cast<std::ptrdiff_t>(other_end),
                                      [&](const Mark& o) { return o.at == m.at && o.mark == m.mark; });
      if (!shared) count += kStructureFault;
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

  // How many more faults reading the lead byte at i with the "]" or "\" after it has than
  // reading it alone (fewer: below 0), the two readings followed ever further until they
  // meet again: the first mark both read at the same byte and depth.
  long pair_faults_over_alone(std::size_t i, int depth) {
    for (std::size_t reach = kFirstReach;; reach *= 4) {
      if (budget_ == 0) return 0;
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
      if (!met) {
        a = pair.marks.size();
        b = alone.marks.size();
      }
      // Where a reading closes the game tree before they meet, the two are held to that
      // point, and the one that reads on past a close followed by the end or by another game
      // has swallowed the tree's end; a close followed by anything else came too soon.
      long pair_end_fault = 0, alone_end_fault = 0;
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
          (pair_first == ends ? alone_end_fault : pair_end_fault) = kStructureFault;
        }
      }
      long pair_faults = faults(pair.marks, a, alone.marks, b);
      long alone_faults = faults(alone.marks, b, pair.marks, a);
      // Not met yet: followed further, unless the lone reading reads the value's text outside
      // it where the pair reads on with no fault (the "]" was a character's second byte).
      if (!met && !far_enough && (pair_faults > 0 || alone_faults < kLostText)) continue;
      if (pair_end_fault + alone_end_fault > 0) {
        // A close followed by another "(" that the reading with more faults made is no game's
        // end but a variation's, misread (before the file's end: no other game to misread).
        const bool closer_cleaner = pair_end_fault ? alone_faults <= pair_faults : pair_faults <= alone_faults;
        if (!closer_cleaner && tree_ends_at(bytes_, cut_ + 1) && !file_ends_at(bytes_, cut_ + 1))
          std::swap(pair_end_fault, alone_end_fault);
      }
      pair_faults += pair_end_fault;
      alone_faults += alone_end_fault;
      return pair_faults - alone_faults;
    }
  }

  SgfCharset charset_;
  std::string_view bytes_;
  std::size_t& budget_;
  mutable std::vector<std::size_t> opens_buffer_;
  std::size_t cut_ = 0;    // where the first of the two readings closed the tree
  Reading pair_reading_;   // the look-ahead's two readings, kept for their memory
  Reading alone_reading_;
  std::vector<long> cost_;  // the least-cost reading's working memory
  std::vector<unsigned char> step_;
  std::vector<PropertyRun> doubt_runs_;
  std::vector<PropertyRun> unread_;
  Split split_;
};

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
  // The script of the character before ("Zoë" is a word of the letters before its "ë").
  int previous = from > 0 && is_letter(bytes[from - 1]) ? 1 : 0;
  bool previous_digit = from > 0 && is_digit_at(bytes, from - 1);
  DamageSites sites;
  long damage_cost = 0;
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
    const int script_before = std::exchange(previous, 0);
    const bool digit_before = std::exchange(previous_digit, false);
    if (length == 0) {
      if (!cut_short(SgfCharset::utf8, bytes, i)) {
        ++w.bad;
        damage_cost += sites.add(i);
      }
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
      i += length;
      continue;
    }
    const auto c = static_cast<char32_t>((b & 0x1F) << 6 | (byte_at(bytes, i + 1) & 0x3F));
    const int script = script_of(c);
    if (script != 0 && (script == script_before || script == script_at(bytes, i + 2))) {
      w.cost -= kWordLetter;  // a letter inside a word of its own script
      evidence = true;
      ++evidence_weight;
    } else if (c >= 0xA0 && c <= 0xBF && (digit_before || is_digit_at(bytes, i + 2) ||
                                          (c == 0xA0 && script_before == 1 && i + 2 < to && is_letter(bytes[i + 2])))) {
      w.cost -= kWordLetter;  // "6½", "5°", a no-break space between words ("Ke Jie")
    } else if (c < 0xA0) {
      w.cost += kPrivateUse;  // a control character
    } else {
      w.cost += kUncommon;
    }
    previous = script;
    i += 2;
  }
  w.cost += damage_cost;
  // Against each damage (each kBadByte of it).
  if (evidence && evidence_weight >= kUtf8Outweighs * (damage_cost / kBadByte)) w.cost -= kPlainlyUtf8;
  return w;
}

// The UTF-8 characters of two bytes or more the run of bytes above ASCII is made of, or 0.
std::size_t utf8_characters_in_run(std::string_view bytes, std::size_t from, std::size_t to) {
  std::size_t characters = 0;
  for (std::size_t i = from; i < to; ++characters) {
    const std::size_t length = utf8_length_at(bytes, i);
    if (length < 2 || i + length > to) return 0;
    i += length;
  }
  return characters;
}

// Windows-1252 by runs of bytes above ASCII (records/README.md, step 4): accented letters
// of a word are its evidence, signs and a lone letter cost nothing, other runs their bytes.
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
    // UTF-8 read byte by byte ("Ã«" for "ë"): an accented capital before a sign, which no
    // word writes, each as a byte that is no letter.
    if (const std::size_t utf8 = utf8_characters_in_run(bytes, start, i); utf8 > 0) {
      w.cost += static_cast<long>(utf8) * kBadByte;
      continue;
    }
    // A sign alone between two letters ("outsid€e"), other than the quotes, dashes and dot
    // words hold ("don’t", "l·l"), or a sign of numbers (€, £, °, ½, ×) beside a letter and
    // no digit ("€the"): a stray byte, not a character of the text.
    const bool letter_before = start > 0 && is_letter(bytes[start - 1]);
    const bool letter_after = i < bytes.size() && is_letter(bytes[i]);
    const auto sign_of = [&](std::string_view signs) { return signs.find(bytes[start]) != std::string_view::npos; };
    const bool beside_digit = (start > 0 && is_digit_at(bytes, start - 1)) || is_digit_at(bytes, i);
    const bool number_sign = sign_of("\x80\x89\xA2\xA3\xA4\xA5\xB0\xB1\xBC\xBD\xBE\xD7\xF7");
    if (length == 1 && letters == 0 &&
        ((letter_before && letter_after && !sign_of("\x91\x92\x96\x97\xAD\xB7")) ||
         ((letter_before || letter_after) && !beside_digit && number_sign))) {
      ++w.bad;
      w.cost += kBadByte;
      continue;
    }
    if (length > kLatinRun) {
      w.cost += static_cast<long>(length - undefined) * kUncommon;
      continue;
    }
    const bool beside_letter = latin_word_beside(bytes, start, i);
    if (letters == length && beside_letter) w.cost -= static_cast<long>(letters) * kWordLetter;
    // Letters and signs beside no word are no Latin text ("€Õ³"): as much as a stray byte more.
    else if (letters > 0 && letters < length)
      w.cost += static_cast<long>(length - undefined) * kUncommon + (beside_letter ? 0 : kBadByte);
    else if (letters == length && length > 1) w.cost += static_cast<long>(length) * kUncommon;  // no word: "ÕÅè"
  }
  return w;
}

// --- ICU's detector. ---

// The charset the detector is sure of on a long text, far above GB18030; where `damage`
// names the bytes a charset reads as damage, on the sample without them.
std::optional<SgfCharset> detector_sure(std::string_view bytes, std::size_t from, std::size_t to,
                                        std::size_t gb18030_characters, const TextWeight* damage = nullptr) {
  if (gb18030_characters < kEnoughCharacters) return std::nullopt;
  const std::size_t start = from > kDetectorLeadIn ? from - kDetectorLeadIn : 0;
  std::string sample(bytes.substr(start, std::min(kDetectorSample, to - start)));
  for (std::size_t k = damage ? damage->bad : 0; k-- > 0;)
    if (damage->bad_at[k] >= start && damage->bad_at[k] - start < sample.size()) sample.erase(damage->bad_at[k] - start, 1);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UCharsetDetector, void (*)(UCharsetDetector*)> detector(ucsdet_open(&status), ucsdet_close);
  if (U_FAILURE(status)) return std::nullopt;
  ucsdet_setText(detector.get(), sample.data(), static_cast<std::int32_t>(sample.size()), &status);
  std::int32_t count = 0;
  const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
  std::array<int, kCandidates> confidence{};  // each double-byte charset's best
  for (std::int32_t k = 0; U_SUCCESS(status) && k < count; ++k) {
    UErrorCode match_status = U_ZERO_ERROR;
    const char* name = ucsdet_getName(matches[k], &match_status);
    const int rating = ucsdet_getConfidence(matches[k], &match_status);
    for (const SgfCharset charset : kOrder)
      if (U_SUCCESS(match_status) && name && double_byte(charset) && name == sgf_charset_name(charset))
        confidence[index_of(charset)] = std::max(confidence[index_of(charset)], rating);
  }
  SgfCharset best = SgfCharset::big5;
  for (const SgfCharset charset : kOrder)
    if (charset != SgfCharset::gb18030 && confidence[index_of(charset)] > confidence[index_of(best)]) best = charset;
  const int rating = confidence[index_of(best)];
  if (rating >= kSureConfidence && rating >= confidence[index_of(SgfCharset::gb18030)] + kWideMargin) return best;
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

// UTF-16 by its byte-order mark or by its opening ASCII characters, each beside a zero byte.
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

}  // namespace

CharsetWeighing::CharsetWeighing(std::string_view bytes, std::size_t& budget) : bytes_(bytes), budget_(budget) {
  start_ = sgf_game_tree_start(bytes);
  bytewise_ = bytewise_split(bytes, start_);
  for (const SgfCharset charset : kOrder) pending_[index_of(charset)] = double_byte(charset);
  read_split(SgfCharset::gb18030);
  weigh_structure();
}

const SgfLoneLeads& CharsetWeighing::lone(SgfCharset charset, std::size_t until) const {
  const std::size_t k = index_of(charset);
  if (own_[k] && !own_[k]->unread.empty() && own_[k]->unread.front().from < until) read_waiting_runs(charset, until);
  if (double_byte(charset) && !own_[k] && !leads_read_[k]) {
    lone_[k] = leads_before_ascii(charset);
    leads_read_[k] = true;
  }
  return lone_[k];
}

// The runs of text the split left unread at least cost that start before `until`, read:
// their lone lead bytes among the split's, and those kept in step though a stray byte could
// have put them out of step among its runs to doubt, each list in order.
void CharsetWeighing::read_waiting_runs(SgfCharset charset, std::size_t until) const {
  const std::size_t k = index_of(charset);
  Split& own = *own_[k];
  SgfLoneLeads alone;
  std::vector<PropertyRun> doubt;
  std::vector<long> cost;
  std::vector<unsigned char> step;
  // A run whose last byte takes nothing after it reads the same whatever its end: as the
  // weighing of the text unread read it, where that read the same run.
  RunReadings& read_before = run_readings_[k];
  auto before = read_before.runs.cbegin();
  const auto waiting = std::find_if(own.unread.begin(), own.unread.end(),
                                    [&](const PropertyRun& run) { return run.from >= until; });
  for (const PropertyRun& run : std::span(own.unread.begin(), waiting)) {
    while (before != read_before.runs.cend() && before->from < run.from) ++before;
    if (before != read_before.runs.cend() && before->from == run.from && before->to == run.to) {
      alone.insert(alone.end(), read_before.lone.begin() + before->lone_from, read_before.lone.begin() + before->lone_to);
      if (before->in_step) doubt.push_back(run);
    } else if (read_least_cost(charset, bytes_, run.from, run.to, run.end, cost, step, alone)) {
      doubt.push_back(run);
    }
  }
  own.unread.erase(own.unread.begin(), waiting);
  if (own.unread.empty()) read_before = {};
  const auto merged = [](auto& into, const auto& more, auto before) {
    const auto middle = static_cast<std::ptrdiff_t>(into.size());
    into.insert(into.end(), more.begin(), more.end());
    std::inplace_merge(into.begin(), into.begin() + middle, into.end(), before);
  };
  merged(lone_[k], alone, std::less<>());
  merged(own.doubt_runs, doubt, [](const PropertyRun& a, const PropertyRun& b) { return a.from < b.from; });
}

bool CharsetWeighing::structure_fits(SgfCharset charset) {
  read(charset);
  // A split that cuts the values as the bytes' own, with no stray text, swallows nothing.
  const Split& own = split(charset);
  if (own.stray > 0 || own.end != bytewise_.end || own.opens.count_not_in(bytewise_.opens, own.end) > 0 ||
      bytewise_.opens.count_not_in(own.opens, own.end) > 0) {
    for (const SgfCharset other : kOrder) read_split(other);
    weigh_structure();
  }
  return heavy_[index_of(charset)] == 0;
}

bool CharsetWeighing::cut_otherwise(SgfCharset charset) {
  if (split(charset).stray == 0) return false;
  // Pairs of charsets are compared: the detector's verdict counts, whatever the costs.
  if (!detected_) {
    costs();
    detect();
  }
  const std::array<long, kCandidates> cost = costs();
  const auto text_cost = [&](SgfCharset c) { return cost[index_of(c)] - structure_[index_of(c)]; };
  // A one-byte charset reads every byte: where it reads text between properties in more
  // places than damage makes (an unescaped bracket or two), and another reads none there,
  // the other may lose what damage loses. The text read between properties is lost
  // outright, and a ";" in it makes a node.
  const bool one_byte_cut = !double_byte(charset) && split(charset).stray > kDamageCharacters;
  for (const SgfCharset other : kOrder) {
    const SgfLoneLeads& alone = lone(other);  // none, or a character the file's end cuts short
    const TextWeight& w = weights_[index_of(other)];
    const bool whole_but_damage = one_byte_cut && split(other).stray == 0 &&
                             (w.damages <= kDamageCharacters || kDamageShare * w.damages <= w.multibyte);
    if (other == charset || !double_byte(other) || heavy_[index_of(other)] != 0 ||
        !(alone.empty() || (alone.size() == 1 && cut_short(other, bytes_, alone.front())) || whole_but_damage) ||
        split(other).stray >= split(charset).stray || text_cost(other) >= text_cost(charset))
      continue;
    if (whole_but_damage) return true;
    std::size_t i = start_;
    for (SgfCharacter c; i < split(other).end && (c = sgf_character_at(other, bytes_, i)).valid;) i += c.length;
    if (i >= split(other).end || cut_short(other, bytes_, i)) return true;
  }
  return false;
}

void CharsetWeighing::read(SgfCharset charset, bool label) {
  if (!pending_[index_of(charset)]) return;
  std::size_t own_budget = kLookaheadPerByte * std::min(bytewise_.end, bytes_.size()) + kLookahead;
  read_split(charset, label ? own_budget : budget_);
  weigh_structure();
}

SgfCharset CharsetWeighing::choose() {
  std::array<long, kCandidates> cost = costs();
  // The splits still unread that `may_weigh_less` than the costs of those read, read one at
  // a time, the least first, and all weighed again after each.
  const auto read_where = [&](auto may_weigh_less) {
    for (;;) {
      std::optional<SgfCharset> next;
      for (const SgfCharset charset : kOrder)
        if (pending_[index_of(charset)] && may_weigh_less(charset) &&
            (!next || cost[index_of(charset)] < cost[index_of(*next)]))
          next = charset;
      if (!next) return;
      read_split(*next);
      weigh_structure();
      cost = costs();
    }
  };
  const auto best = [&] {
    long least = std::numeric_limits<long>::max();
    for (std::size_t k = 0; k < kCandidates; ++k)
      if (!pending_[k]) least = std::min(least, cost[k]);
    return least;
  };
  // The splits that may weigh least read; then, where the detector's verdict could still
  // decide, those it may make least.
  read_where([&](SgfCharset c) { return cost[index_of(c)] <= best(); });
  if (!detected_ && detector_may_decide(cost)) {
    detect();
    cost = costs();
  }
  read_where([&](SgfCharset c) { return cost[index_of(c)] - (sure_ == c ? kDetectorSure : 0) <= best(); });
  const auto least = [&] {
    SgfCharset chosen = kOrder.front();
    for (const SgfCharset charset : kOrder)
      if (!pending_[index_of(charset)] && cost[index_of(charset)] < cost[index_of(chosen)]) chosen = charset;
    return chosen;
  };
  if (least() != SgfCharset::windows_1252) return least();
  // Those that might weigh better than Windows-1252 but for a damage or two.
  const long latin = std::min(0L, cost[index_of(SgfCharset::windows_1252)]);
  read_where([&](SgfCharset c) { return undamaged(cost, c) < latin; });
  return least() == SgfCharset::windows_1252 ? undamaged_over_latin(cost) : least();
}

// The charset's cost without the damage of its reading, where that is a damage or two.
long CharsetWeighing::undamaged(const std::array<long, kCandidates>& cost, SgfCharset charset) const {
  const TextWeight& w = weights_[index_of(charset)];
  if (!double_byte(charset) || w.damages == 0 || w.damages > kDamageCharacters || w.bad > w.bad_at.size())
    return std::numeric_limits<long>::max();
  return cost[index_of(charset)] - w.damage;
}

// Windows-1252 reads every byte, so a stray byte costs it nothing, and in a word its letter
// is evidence for it ("resÿigns"). A double-byte charset whose reading loses a damage or two
// and whose characters weigh for it is weighed against Windows-1252 without them, where
// Latin's reading holds no word but at those bytes: one stray byte moves no record to
// Latin-1, while Latin text with words stays Latin ("Émile", "Müller").
SgfCharset CharsetWeighing::undamaged_over_latin(const std::array<long, kCandidates>& cost) const {
  SgfCharset chosen = SgfCharset::windows_1252;
  long least = cost[index_of(chosen)];
  for (const SgfCharset charset : kOrder) {
    const long without = undamaged(cost, charset);
    if (!pending_[index_of(charset)] && without < std::min(0L, least)) {
      least = without;
      chosen = charset;
    }
  }
  if (chosen == SgfCharset::windows_1252) return chosen;
  const TextWeight& w = weights_[index_of(chosen)];
  const auto [from, to] = evidence_window(bytewise_);
  std::string text(bytes_.substr(from, to - from));
  for (std::size_t k = w.bad; k-- > 0;)
    if (w.bad_at[k] >= from && w.bad_at[k] < to) text.erase(w.bad_at[k] - from, 1);
  static const std::array<bool, 128> kLetters = [] {
    std::array<bool, 128> letters{};
    for (unsigned b = 0x80; b <= 0xFF; ++b) letters[b - 0x80] = latin_letter(b);
    return letters;
  }();
  return holds_word(text, 0, text.size(), kLetters) ? SgfCharset::windows_1252 : chosen;
}

// The charset's own split, where it can differ from the bytes' own.
void CharsetWeighing::read_split(SgfCharset charset, std::size_t& budget) {
  const std::size_t k = index_of(charset);
  if (!pending_[k]) return;
  pending_[k] = false;
  if (!pairs_or_damage(charset)) {
    // The bytes' own split: the weight of the text unread holds where no lead byte stands
    // alone before ASCII outside a value.
    const auto [from, to] = evidence_window(bytewise_);
    weighed_[k] = weighed_[k] && !rough_[k] && leads_before_ascii(charset, from, to).empty();
    return;
  }
  weighed_[k] = false;
  own_[k] = DoubleByteSplit(charset, bytes_, start_, budget, bytewise_.high_run_count).take();
  lone_[k] = std::move(own_[k]->lone);
}

// Each charset's cost; for one whose own split is still unread, the least it can cost.
std::array<long, kCandidates> CharsetWeighing::costs() const {
  std::array<long, kCandidates> cost{};
  std::array<TextWeight, kCandidates>& text = weights_;
  // The least cost of the double-byte charsets weighed before, each read at least cost.
  long least_read = std::numeric_limits<long>::max();
  for (const SgfCharset charset : kOrder) {
    const std::size_t k = index_of(charset);
    TextWeight& w = text[k];
    // A weight holds until the charset's own split is read.
    if (!weighed_[k]) {
      const auto [from, to] = evidence_window(split(charset));
      if (charset == SgfCharset::utf8) w = weigh_utf8(bytes_, from, to);
      else if (charset == SgfCharset::windows_1252) w = weigh_windows_1252(bytes_, from, to);
      // Unread, its own split's lead bytes read alone are not known: none, which only ever
      // makes its cost less. Its text is read as it stands first: another charset's text
      // reads so with damage (or half-width katakana) all over, and where it then weighs far
      // above the lightest charset weighed before it at least cost (GB18030, read first,
      // among them), the least-cost reading of each run, which picks up after each damage,
      // is left out until its split is read.
      else if (pending_[k]) {
        rough_[k] = false;
        if (bad_bytes_at_least(charset, from, to, kHopelessDamages)) {
          w = weigh_double_byte(charset, bytes_, from, to, {}, split(charset), true);
          rough_[k] = w.damages + w.half_width >= kHopelessDamages &&
                      w.cost > least_read + kDetectorSure + kHopelessMargin;
        }
        if (!rough_[k]) w = weigh_double_byte(charset, bytes_, from, to, {}, split(charset), false, &run_readings_[k]);
      }
      else if (own_[k]) w = weigh_double_byte(charset, bytes_, from, to, lone(charset, to), split(charset), true);
      else w = weigh_double_byte(charset, bytes_, from, to, leads_before_ascii(charset, from, to), split(charset));
      weighed_[k] = true;
    }
    cost[k] = (pending_[k] ? 0 : structure_[k]) + w.cost;
    if (double_byte(charset) && !rough_[k]) least_read = std::min(least_read, cost[k]);
  }
  // The detector reads the text as it was first weighed, but only where choose() finds that
  // its verdict could decide (or cut_otherwise() asks): it costs far more than the weighing.
  if (!detector_weights_) detector_weights_ = text;
  if (sure_ && !pending_[index_of(*sure_)]) cost[index_of(*sure_)] -= kDetectorSure;
  return cost;
}

// Whether the charset reads at least `count` bytes from `from` to `to` as bytes that start
// no character of it, codes its decoders read as none, or Shift_JIS's half-width katakana,
// which Go records hardly write (Shift_JIS reads most bytes of Big5 and GB2312 text so).
bool CharsetWeighing::bad_bytes_at_least(SgfCharset charset, std::size_t from, std::size_t to,
                                         std::size_t count) const {
  for (std::size_t i = from; i < to && count > 0;) {
    const SgfCharacter c = sgf_character_at(charset, bytes_, i);
    const bool bad = !c.valid || (c.length == 1 && byte_at(bytes_, i) >= 0x80) ||
                     (c.length == 2 && unmapped_pair(charset, byte_at(bytes_, i) << 8 | byte_at(bytes_, i + 1)));
    count -= bad ? 1 : 0;
    i += c.length;
  }
  return count == 0;
}

// Whether the detector, sure of a double-byte charset other than GB18030, could change a
// decision: where one that is not alone the least weighs within kDetectorSure of the
// least-cost charset read, or where Windows-1252 weighs least (choose() then weighs the
// others against it without their damage).
bool CharsetWeighing::detector_may_decide(const std::array<long, kCandidates>& cost) const {
  long best = std::numeric_limits<long>::max();
  std::size_t least = 0;
  for (std::size_t k = 0; k < kCandidates; ++k) {
    if (!pending_[k]) best = std::min(best, cost[k]);
    if (cost[k] < cost[least]) least = k;
  }
  if (least == index_of(SgfCharset::windows_1252)) return true;
  for (const SgfCharset charset : kOrder) {
    const std::size_t k = index_of(charset);
    const bool alone_least = k == least && std::count(cost.begin(), cost.end(), cost[k]) == 1;
    if (double_byte(charset) && charset != SgfCharset::gb18030 && !alone_least && cost[k] - kDetectorSure <= best)
      return true;
  }
  return false;
}

// The charset the detector is sure of, on the text as first weighed. One stray byte moves
// no record to another charset: the detector, whose reading of a charset's text gives up at
// a bad byte, reads the sample again without the bad bytes of each charset that reads it
// with a damage or two, and is sure of that one where it is then (a stray "@" inside a
// EUC-JP character leaves the detector sure of Big5).
void CharsetWeighing::detect() const {
  const std::array<TextWeight, kCandidates>& text = *detector_weights_;
  const auto [gb_from, gb_to] = evidence_window(split(SgfCharset::gb18030));
  const std::size_t characters = text[index_of(SgfCharset::gb18030)].multibyte;
  sure_ = detector_sure(bytes_, gb_from, gb_to, characters);
  for (const SgfCharset charset : kOrder) {
    const TextWeight& w = text[index_of(charset)];
    if (!double_byte(charset) || charset == SgfCharset::gb18030 || sure_ == charset || w.bad == 0 ||
        w.bad > w.bad_at.size() || w.damages > kDamageCharacters)
      continue;
    if (detector_sure(bytes_, gb_from, gb_to, characters, &w) == charset) {
      sure_ = charset;
      break;
    }
  }
  detected_ = true;
}

// Where the charset's split is the bytes' own: the lead bytes that end a run of bytes
// above ASCII outside a value before an ASCII byte that may be a mark of the structure.
SgfLoneLeads CharsetWeighing::leads_before_ascii(SgfCharset charset, std::size_t from, std::size_t to) const {
  SgfLoneLeads leads;
  const ByteSet& runs = bytewise_.high_runs;
  // The runs that start before `to`, from the one `from` stands in on.
  while (from > 0 && runs.has(from - 1)) --from;
  for (std::size_t first = runs.next(from); first < to;) {
    std::size_t end = first;
    while (runs.has(end)) ++end;
    for (std::size_t i = first; i < end;) {
      const std::size_t n = sgf_character_at(charset, bytes_, i).length;
      if (i + n > end && (i + n > end + 1 || may_be_structure(bytes_, end))) leads.push_back(static_cast<std::uint32_t>(i));
      i += i + n > end ? 1 : n;
    }
    first = runs.next(end);
  }
  return leads;
}

// Whether the charset's split can differ from the bytes' own: a character holds the byte of
// "[", "\" or "]" (inside a value, any ASCII byte), or a byte inside a value starts no
// character or is ASCII after a byte that could take it, or after a character a stray byte
// may stand inside. Runs of ASCII, and of bytes in 0xA1..0xFE (but for Shift_JIS), are
// passed over a block at a time.
bool CharsetWeighing::pairs_or_damage(SgfCharset charset) const {
  const auto in_value = [&](std::size_t i) { return bytewise_.high_values.has(i); };
  constexpr std::size_t kBlock = 16;
  const bool euc_pairs = charset != SgfCharset::shift_jis;
  const std::size_t size = std::min(bytes_.size(), bytewise_.end);
  for (std::size_t i = start_; i < size;) {
    // An ASCII byte right after a byte above ASCII is looked at on its own (below).
    const bool after_high = i > start_ && byte_at(bytes_, i - 1) >= 0x80 && byte_at(bytes_, i) < 0x80;
    if (i + kBlock <= size && !after_high) {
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
    if (!after_high && byte_at(bytes_, i) < 0x80) {
      ++i;
      continue;
    }
    const SgfCharacter c = sgf_character_at(charset, bytes_, i);
    if (!c.valid && !cut_short(charset, bytes_, i) && in_value(i)) return true;
    // An ASCII byte inside a value that the byte above ASCII before it could take as its
    // second byte: where a stray byte went before, the text reads misaligned up to it with
    // no bad byte. So can the one two before, where a stray byte stands inside a character
    // ("햏" is C1 64 in code page 949: a stray DA inside it reads "줅d").
    if (after_high && in_value(i)) {
      const SgfCharacter pair = sgf_character_at(charset, bytes_, i - 1);
      if (pair.valid && pair.length == 2) return true;
      if (i >= start_ + 2 && sgf_pair(charset, bytes_[i - 2], bytes_[i])) return true;
    }
    for (std::size_t k = 1; k < c.length && c.valid; ++k) {
      const char b = bytes_[i + k];
      if (b == '[' || b == '\\' || b == ']') return true;
    }
    // A value's "]" after a character whose second byte could take it, and is no second byte
    // of the common set: a stray byte may have paired the first byte of the character the
    // "]" ends ("揮" is 93 5D in GBK, and a stray D5 before it reads "論" and the value's end).
    if (c.valid && c.length == 2 && in_value(i) && byte_at(bytes_, i + 1) < 0xA1 && i + 2 < size &&
        bytes_[i + 2] == ']') {
      const SgfCharacter taken = sgf_character_at(charset, bytes_, i + 1);
      if (taken.valid && taken.length == 2) return true;
    }
    // A character whose second byte is ASCII: the same, where the reading is in step again.
    if (c.valid && c.length == 2 && byte_at(bytes_, i + 1) < 0x80 && in_value(i)) return true;
    i += c.length;
  }
  return false;
}

// The faults of each split read, against the others read.
void CharsetWeighing::weigh_structure() {
  const std::array<const Split*, kCandidates> splits = [&] {
    std::array<const Split*, kCandidates> all{};
    for (const SgfCharset charset : kOrder) all[index_of(charset)] = &split(charset);
    return all;
  }();
  // A split that reads on past the close of another's tree followed by the end or another
  // game has swallowed the tree's end; else the close came too soon.
  std::array<std::size_t, kCandidates> end_fault{};
  for (std::size_t x = 0; x < kCandidates; ++x)
    for (std::size_t y = 0; y < kCandidates; ++y) {
      if (pending_[x] || pending_[y] || !splits[y]->closed || splits[y]->end >= splits[x]->end) continue;
      // A variation's ")" before the next "(" looks like a game's end: a split that reads
      // more stray text than the other closes no game there. A close the file ends after is
      // its game's end, whatever stray text (a stray byte after the last "]") it read.
      const bool past_last_close = !splits[x]->closed && file_ends_at(bytes_, splits[y]->end);
      if (tree_ends_at(bytes_, splits[y]->end) && (past_last_close || splits[y]->stray <= splits[x]->stray))
        end_fault[x] = 1;
      else
        end_fault[y] = 1;
    }
  for (std::size_t x = 0; x < kCandidates; ++x) {
    std::size_t swallowed = 0;
    for (std::size_t y = 0; y < kCandidates; ++y)
      // The named values of another split before its tree's end that it reads inside a value.
      if (y != x && splits[y] != splits[x] && !pending_[y])
        swallowed = std::max(swallowed, splits[y]->named_opens.count_not_in(splits[x]->opens, splits[x]->end));
    const std::size_t faults = swallowed + end_fault[x];
    heavy_[x] = static_cast<long>(faults);
    structure_[x] = kStructureFault * static_cast<long>(faults) + kStrayText * static_cast<long>(splits[x]->stray);
  }
}

namespace {

SgfCharsetReason reason_for(const std::string& declared, SgfCharset chosen) {
  if (declared.empty()) return SgfCharsetReason::not_declared;
  SgfCharset family{};
  if (sgf_charset_of_name(declared, family))
    return family == chosen ? SgfCharsetReason::declared : SgfCharsetReason::does_not_fit;
  return charset_known(declared) ? SgfCharsetReason::does_not_fit : SgfCharsetReason::unknown_name;
}

// --- The steps of the rule, each game tree on its own. ---

// Step 1: a byte-order mark, or the zero bytes of UTF-16 beside its opening characters,
// settles the whole file.
std::optional<SgfCharsetDecision> byte_order_mark(std::string_view bytes) {
  SgfCharsetDecision decision;
  SgfGameCharset whole;
  if (const std::optional<Utf16Form> utf16 = utf16_form(bytes)) {
    whole.form = SgfGameCharset::Form::utf16;
    whole.decoder = utf16->little_endian ? "UTF-16LE" : "UTF-16BE";
    decision.skip = utf16->mark;
  } else if (bytes.starts_with("\xEF\xBB\xBF")) {
    // The mark says UTF-8; bad bytes become U+FFFD.
    whole.charset = SgfCharset::utf8;
    decision.skip = 3;
    whole.declared = trimmed(bytewise_split(bytes.substr(3), sgf_game_tree_start(bytes.substr(3))).ca);
  } else {
    return std::nullopt;
  }
  decision.games.push_back(std::move(whole));
  return decision;
}

// The runs of text in players' names and results read again knowing the property: the lead
// bytes that reading reads alone stand for those the split's read there, and the characters
// it counts as doubtful for the split's, where the two agree on whether the run's last byte
// takes the "]" after it (the split's decision on the structure). One pass over the list.
void read_properties(std::string_view bytes, SgfCharset charset, const std::vector<PropertyRun>& runs,
                     SgfGameCharset& game) {
  if (runs.empty()) return;
  std::vector<long> cost;
  std::vector<unsigned char> step;
  // Whether the run read with the lead bytes of [first, last) alone ends past its last byte.
  const auto takes_bracket = [&](const PropertyRun& run, auto first, auto last) {
    std::size_t p = run.from;
    while (p < run.to) {
      const bool alone = first != last && *first == p;
      first += alone ? 1 : 0;
      p += alone ? 1 : std::max<std::size_t>(1, sgf_character_at(charset, bytes, p).length);
    }
    return p > run.to;
  };
  const SgfLoneLeads& lone = game.lone_leads;
  SgfLoneLeads read;
  read.reserve(lone.size());
  auto next = lone.begin();
  for (const PropertyRun& run : runs) {
    const auto first = std::lower_bound(next, lone.end(), run.from);
    const auto last = std::lower_bound(first, lone.end(), run.to);
    read.insert(read.end(), next, first);
    next = last;
    SgfLoneLeads alone;
    std::size_t doubtful = 0;
    read_least_cost(charset, bytes, run.from, run.to, run.end, cost, step, alone, &doubtful, run.value);
    // The same reading: a character either doubts may show other than written.
    const bool same = std::equal(first, last, alone.begin(), alone.end());
    if (same || takes_bracket(run, first, last) != takes_bracket(run, alone.cbegin(), alone.cend())) {
      read.insert(read.end(), first, last);
      if (same) game.doubtful += doubtful > run.doubtful ? doubtful - run.doubtful : 0;
      continue;
    }
    read.insert(read.end(), alone.begin(), alone.end());
    game.doubtful = game.doubtful - run.doubtful + doubtful;
  }
  read.insert(read.end(), next, lone.end());
  game.lone_leads = std::move(read);
}

}  // namespace

// Step 5: the split a game is decoded by, in the charset settled.
SgfGameCharset split_game(CharsetWeighing& weighing, SgfCharset charset) {
  weighing.read(charset);
  SgfGameCharset game;
  game.charset = charset;
  const Split& split = weighing.split(charset);
  game.end = split.end;
  game.declared = trimmed(split.ca);
  game.stray_text = split.stray > 0;
  if (double_byte(charset)) {
    weighing.lone(charset);  // the runs the split left waiting read
    // The characters the runs kept in step may show otherwise, each run's in its property too.
    std::vector<PropertyRun> properties = split.property_runs;
    auto property = properties.begin();
    std::vector<long> cost;
    std::vector<unsigned char> step;
    SgfLoneLeads none;
    for (const PropertyRun& run : split.doubt_runs) {
      std::size_t doubt = 0;
      read_least_cost(charset, weighing.bytes(), run.from, run.to, run.end, cost, step, none, &doubt, ValueOf::text,
                      true);
      game.doubtful += doubt;
      while (property != properties.end() && property->from < run.from) ++property;
      if (property != properties.end() && property->from == run.from) property->doubtful = doubt;
    }
    game.lone_leads = weighing.take_lone(charset);
    read_properties(weighing.bytes(), charset, properties, game);
  }
  return game;
}

namespace {

// Step 2: one game tree, from its first byte on: ASCII as it stands, else by its label
// (step 3) or by weighing (step 4), then split (step 5).
SgfGameCharset settle_game(std::string_view bytes, std::size_t& budget, const std::string& label_before) {
  CharsetWeighing weighing(bytes, budget);
  const Split& own = weighing.bytewise();
  // The root's CA[], as the bytes' own split or, where a character's second byte hides it
  // from that one ("\]" of 誠 before it), GB18030's reads it; a game with no CA[] of its own
  // takes the label of the game before it.
  std::string ca = trimmed(own.ca);
  if (ca.empty()) ca = trimmed(weighing.split(SgfCharset::gb18030).ca);
  if (ca.empty()) ca = label_before;
  const std::string_view tree = bytes.substr(0, std::min(own.end, bytes.size()));
  if (std::none_of(tree.begin(), tree.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; })) {
    SgfGameCharset game;
    game.form = SgfGameCharset::Form::ascii;
    game.declared = ca;
    game.end = own.end;
    return game;
  }
  if (SgfCharset family{}; sgf_charset_of_name(ca, family)) weighing.read(family, true);
  if (!ca.empty())
    if (std::optional<SgfGameCharset> kept = label_reading(bytes, CharsetWeighing(weighing), ca)) return std::move(*kept);
  // Step 4: the evidence weighed.
  const SgfCharset chosen = weighing.choose();
  SgfGameCharset game = split_game(weighing, chosen);
  if (game.declared.empty()) game.declared = ca;
  game.reason = reason_for(game.declared, chosen);
  // Valid UTF-8 chosen without CA[] is read as it plainly is: nothing to say.
  if (chosen == SgfCharset::utf8 && game.reason == SgfCharsetReason::not_declared && is_valid_utf8(tree))
    game.reason = SgfCharsetReason::declared;
  return game;
}

// Whether a game tree follows: a "(" that opens one (followed by ";", or a rootless root).
bool game_follows(std::string_view rest) {
  const std::size_t start = sgf_game_tree_start(rest);
  return start < rest.size() && rest[start] == '(';
}

// Where a game that begins at `begin` ends, its tree closing `closes` bytes on: there, or at
// the file's end where it does not close.
std::size_t game_end(std::string_view bytes, std::size_t begin, std::size_t closes) {
  return closes >= bytes.size() - begin ? bytes.size() : begin + std::max<std::size_t>(closes, 1);
}

// A game settled ahead of the walk over the games in order: where it begins, the label it
// was given, the look-ahead bytes it read (SIZE_MAX: its budget ran out), and what it settled.
struct SettledAhead {
  std::size_t begin = 0;
  std::string label;
  std::size_t read = 0;
  SgfGameCharset game;
};

// The games of a collection after its first (`first`, which ends at `begin` and leaves
// `label`), settled `workers` at a time on a guess: that each begins where the characters of
// the first game's charset end the game before (a lead byte read with its later bytes inside
// a value), takes the label of the last CA[] read so before it, and has the look-ahead
// budget its own bytes bring. The walk in order takes a game so settled only where it begins
// there with that label, and has more budget left than the game read without running out of
// its own: the budget never ran out inside the game either way, and it settles as the walk
// would have settled it. The walk settles any other game again in its turn.
std::vector<SettledAhead> settle_ahead(std::string_view bytes, std::size_t begin, const SgfGameCharset& first,
                                       std::string label, unsigned workers) {
  const bool pairs = first.form == SgfGameCharset::Form::family && double_byte(first.charset);
  std::vector<SettledAhead> ahead;
  for (;;) {
    const std::string_view rest = bytes.substr(begin);
    SplitTracker tracker(rest, false);
    const auto length_at = [&](std::size_t i, bool in_value) {
      return pairs && in_value ? sgf_character_at(first.charset, rest, i).length : std::size_t{1};
    };
    walk_sgf_grammar(rest, sgf_game_tree_start(rest), length_at,
                     [&](SgfMark mark, std::size_t i, std::size_t length) { return tracker.take(mark, i, length); });
    const Split split = tracker.take_split(rest.size());
    ahead.emplace_back().begin = begin;
    ahead.back().label = label;
    if (std::string ca = trimmed(split.ca); !ca.empty()) label = std::move(ca);
    const std::size_t end = game_end(bytes, begin, split.end);
    if (end >= bytes.size() || !game_follows(bytes.substr(end))) break;
    begin = end;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> reads{0};  // the bytes the other threads' walks read
  const auto settle = [&](bool other_thread) {
    const std::size_t reads_before = sgf_walk_reads;
    for (std::size_t k; (k = next++) < ahead.size();) {
      const std::size_t end = k + 1 < ahead.size() ? ahead[k + 1].begin : bytes.size();
      const std::size_t share = kLookaheadPerByte * (end - ahead[k].begin) + kLookahead;
      std::size_t budget = share;
      ahead[k].game = settle_game(bytes.substr(ahead[k].begin), budget, ahead[k].label);
      ahead[k].read = budget == 0 ? SIZE_MAX : share - budget;
    }
    if (other_thread) reads += sgf_walk_reads - reads_before;
  };
  std::vector<std::future<void>> others;
  for (std::size_t w = 1; w < std::min<std::size_t>(workers, ahead.size()); ++w) {
    try {
      others.push_back(std::async(std::launch::async, settle, true));
    } catch (const std::system_error&) {
      break;  // no thread to be had: those started settle the rest
    }
  }
  settle(false);
  for (std::future<void>& other : others) other.get();
  sgf_walk_reads += reads;
  return ahead;
}

}  // namespace
}  // namespace orv::charset_rule

namespace orv {

std::string SgfGameCharset::name() const {
  if (form == Form::ascii) return "ASCII";
  if (form == Form::utf16) return "UTF-16";
  return form == Form::family ? std::string(sgf_charset_name(charset)) : decoder;
}

SgfCharsetDecision settle_sgf_charset(std::string_view bytes) {
  // A collection of some size is settled on the threads the machine has; a record or two
  // would spend more starting them.
  constexpr std::size_t kCollectionBytes = 128 * 1024;
  constexpr unsigned kMostWorkers = 8;
  if (bytes.size() < kCollectionBytes) return settle_sgf_charset(bytes, 1);
  return settle_sgf_charset(bytes, std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers));
}

SgfCharsetDecision settle_sgf_charset(std::string_view bytes, unsigned workers) {
  using namespace charset_rule;
  if (std::optional<SgfCharsetDecision> marked = byte_order_mark(bytes)) return std::move(*marked);
  SgfCharsetDecision decision;
  if (plain_ascii(bytes)) {
    decision.games.emplace_back().form = SgfGameCharset::Form::ascii;
    return decision;
  }
  // Positions are kept in 32 bits: a text of 4 GB or more (no reader takes one) is read
  // whole the program's own way, unweighed.
  if (bytes.size() >= UINT32_MAX) {
    decision.games.emplace_back().reason = SgfCharsetReason::not_declared;
    return decision;
  }
  // ISO-2022 text is valid UTF-8 as it stands: only its declaration can tell how to read it.
  if (has_escape_sequences(bytes)) {
    const std::string ca = trimmed(bytewise_split(bytes, sgf_game_tree_start(bytes)).ca);
    if (!ca.empty()) {
      SgfGameCharset& whole = decision.games.emplace_back();
      whole.form = SgfGameCharset::Form::iso2022;
      whole.decoder = ca;
      whole.declared = ca;
      return decision;
    }
  }
  // Each game tree on its own, the look-aheads of all of them sharing one budget.
  std::size_t budget = kLookaheadPerByte * bytes.size() + kLookahead;
  std::size_t begin = 0;
  std::string label;  // the label of the game before: its CA[], or the one it took
  // The games after the first, where there are, settled ahead by the workers.
  std::vector<SettledAhead> ahead;
  auto next_ahead = ahead.begin();
  while (true) {
    while (next_ahead != ahead.end() && next_ahead->begin < begin) ++next_ahead;
    SgfGameCharset game;
    if (next_ahead != ahead.end() && next_ahead->begin == begin && next_ahead->label == label &&
        next_ahead->read < budget) {
      budget -= next_ahead->read;
      game = std::move(next_ahead->game);
    } else {
      game = settle_game(bytes.substr(begin), budget, label);
    }
    label = game.declared;
    game.begin = begin;
    const std::size_t end = game_end(bytes, begin, game.end);
    game.end = end;
    // The first game with text above ASCII leads.
    using enum SgfGameCharset::Form;
    if (!decision.games.empty() && game.form != ascii && decision.lead().form == ascii)
      decision.leading = decision.games.size();
    decision.games.push_back(std::move(game));
    if (end >= bytes.size() || !game_follows(bytes.substr(end))) break;
    begin = end;
    if (workers > 1 && decision.games.size() == 1) {
      ahead = settle_ahead(bytes, begin, decision.games.back(), label, workers);
      next_ahead = ahead.begin();
    }
  }
  // What follows the last game is read with it; after a game of ASCII, in the charset of the
  // file's first game with text above ASCII.
  SgfGameCharset& last = decision.games.back();
  const std::string_view tail = bytes.substr(std::min(last.end, bytes.size()));
  if (last.form == SgfGameCharset::Form::ascii && !plain_ascii(tail)) {
    const SgfGameCharset& lead = decision.lead();
    last.form = SgfGameCharset::Form::family;
    last.charset = lead.form == SgfGameCharset::Form::family ? lead.charset : SgfCharset::gb18030;
  }
  last.end = bytes.size();
  return decision;
}

}  // namespace orv
