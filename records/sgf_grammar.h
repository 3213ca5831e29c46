#pragma once
// The value grammar of SGF text, walked once for every reader of it: the parser (on
// decoded UTF-8), the charset choice (on undecoded bytes read as characters of a
// candidate charset), the structure a decoding must keep, and the search for the root's
// CA[]. Inside a bracketed value only "]" (closing it) and "\" (taking the next character
// as text) count; outside, "(", ")", ";" and "[" are marks and anything else is a
// character of a property name or of stray text.
//
// The walk steps by characters: `length_at(i, in_value)` gives the length of the
// character at byte i (1 for ASCII), so that a byte of "]" or "\" inside a double-byte
// character is text. SgfBytewise steps byte by byte, as UTF-8 text (whose multi-byte
// characters hold no ASCII byte) and one-byte charsets are read, and jumps through values.
// A walk reads each byte from `from` to where it ends a few times at most (the bytewise
// jumps search for a value's "]" once, whatever escapes stand before it), so its time grows
// with the text it reads, whatever the bytes: `sgf_walk_reads` counts the reads.

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace orv {

enum class SgfMark : unsigned char {
  value_open,    // "[" outside a value
  value_close,   // "]" ending a value
  node,          // ";"
  branch_open,   // "("
  branch_close,  // ")"
  other,         // any other character outside a value: a blank, a letter, stray text
};

struct SgfBytewise {
  std::size_t operator()(std::size_t, bool) const { return 1; }
};

// The bytes this thread's walks have read: each byte a walk steps over, and each byte a
// bytewise jump searches through for a value's "]" or "\", once every time. Told once a walk,
// so that the tests can hold every reader of SGF text to a bounded number of reads of each
// byte, whatever the bytes, by counting instead of timing.
inline thread_local std::size_t sgf_walk_reads = 0;

namespace detail {
// The walk (walk_sgf_grammar), with the bytes it read in `reads`.
template <typename Length, typename At>
bool walk_sgf_grammar_reads(std::string_view text, std::size_t from, Length&& length_at, At&& at, bool in_value,
                            std::size_t& reads);
}  // namespace detail

// Walks text from `from`, telling at(mark, i, length) each mark and each other character
// outside a value in text order; at() ends the walk by returning false. `in_value`: the
// walk starts inside a value. Returns whether the walk ended inside a value (a value the
// text ends in).
template <typename Length, typename At>
bool walk_sgf_grammar(std::string_view text, std::size_t from, Length&& length_at, At&& at, bool in_value = false) {
  std::size_t reads = 0;
  const bool open = detail::walk_sgf_grammar_reads(text, from, length_at, at, in_value, reads);
  sgf_walk_reads += reads;
  return open;
}

template <typename Length, typename At>
bool detail::walk_sgf_grammar_reads(std::string_view text, std::size_t from, Length&& length_at, At&& at,
                                    bool in_value, std::size_t& reads) {
  constexpr bool bytewise = std::is_same_v<std::decay_t<Length>, SgfBytewise>;
  const char* const data = text.data();
  const std::size_t size = text.size();
  // The bytewise walk's next "]" at or after i, kept while it lies ahead so that the escapes
  // before it do not search for it again (size: none is left; npos: not yet searched).
  std::size_t close = std::string_view::npos;
  std::size_t i = from;
  std::size_t searched = 0;  // bytes the jumps searched through; with those stepped over, `reads`
  while (i < size) {
    if (in_value) {
      if constexpr (bytewise) {
        if (close == std::string_view::npos || close < i) {
          const void* found = std::memchr(data + i, ']', size - i);
          close = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
          searched += close - i;
        }
        const void* escape = std::memchr(data + i, '\\', close - i);
        const std::size_t escape_at = escape ? static_cast<std::size_t>(static_cast<const char*>(escape) - data) : close;
        searched += escape_at - i;
        if (escape) {
          i = escape_at + 2;
          continue;
        }
        if (close == size) {
          reads = searched + (i - from);
          return true;
        }
        i = close;
      } else {
        const std::size_t n = length_at(i, true);
        if (n != 1 || (data[i] != ']' && data[i] != '\\')) {
          i += n;
          continue;
        }
        if (data[i] == '\\') {
          ++i;
          if (i < size) i += length_at(i, true);
          continue;
        }
      }
      in_value = false;
      if (!at(SgfMark::value_close, i, std::size_t{1})) {
        reads = searched + (i - from);
        return false;
      }
      ++i;
      continue;
    }
    const std::size_t n = length_at(i, false);
    SgfMark mark = SgfMark::other;
    if (n == 1) {
      switch (data[i]) {
        case '[': mark = SgfMark::value_open; break;
        case ';': mark = SgfMark::node; break;
        case '(': mark = SgfMark::branch_open; break;
        case ')': mark = SgfMark::branch_close; break;
        default: break;
      }
    }
    in_value = mark == SgfMark::value_open;
    if (!at(mark, i, n)) {
      reads = searched + (i - from);
      return false;
    }
    i += n;
  }
  reads = searched + (i - from);
  return in_value;
}

}  // namespace orv
