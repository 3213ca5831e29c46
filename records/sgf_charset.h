#pragma once
// The charsets an SGF file's bytes are read in (which one is settled by
// sgf_charset_choice.h before any value is cut out of them), and the decoding of the
// bytes in one. A wrong guess must never move the end of a
// value: in GBK, Big5 or Shift_JIS the second byte of a character can be the byte of "]"
// or "\", so the same bytes cut into other values (and lose moves) when read in a
// double-byte charset than in Latin-1 or UTF-8. Here the bytes are read as characters of
// the chosen charset, a byte that starts no character of it standing alone, and every
// character becomes one character of the UTF-8 text (a bad byte U+FFFD): the UTF-8 text
// then has its "[", "]", "\", ";", "(" and ")" exactly where the bytes have them as
// characters of that charset, so the parse of the decoded text is the parse of the bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv {

enum class SgfCharset { utf8, windows_1252, gb18030, big5, shift_jis, euc_kr, euc_jp };

// The name the trace pane shows ("GB18030", "Windows-1252", ...).
std::string_view sgf_charset_name(SgfCharset charset);

// The family of a declared CA[] name the program reads by one of the charsets above
// (GB2312 and GBK as GB18030, KS_C_5601-1987 as EUC-KR, ISO-8859-1 as Windows-1252, ...);
// false for any other name.
bool sgf_charset_of_name(std::string_view name, SgfCharset& charset);

// The bytes of the character that starts at `at` in the charset, and whether it is one:
// a byte that starts no character of the charset (or a lead byte without its trail) is a
// bad byte of length 1.
struct SgfCharacter {
  std::size_t length = 1;
  bool valid = true;
};

namespace detail {
inline bool in_range(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

// What a byte above ASCII starts in a double-byte charset: nothing (a bad byte), a character
// of its own (Shift_JIS's half-width katakana), or a character of two bytes with the second
// bytes the charset pairs with it; GB18030's leads start characters of four bytes too (a
// digit second), and EUC-JP's 0x8F of three.
enum class LeadByte : std::uint8_t { bad, alone, pair, pair_or_four, three };
// A double-byte charset's bytes above ASCII, looked up: each lead byte's form, and a bit for
// each lead byte and second byte that make a character. Built in sgf_charset.cpp from each
// charset's ranges, in the order of SgfCharset from gb18030 on.
struct DoubleByteForm {
  std::array<LeadByte, 128> lead;
  std::array<std::uint64_t, 128 * 256 / 64> pairs;
};
extern const std::array<DoubleByteForm, 5> kDoubleByteForms;

inline bool pairs(const DoubleByteForm& form, unsigned char lead, unsigned char second) {
  const std::size_t pair = (lead - 0x80u) * 256 + second;
  return lead >= 0x80 && ((form.pairs[pair / 64] >> (pair % 64)) & 1) != 0;
}

inline SgfCharacter double_byte_at(SgfCharset charset, std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return {1, true};
  const DoubleByteForm& form = kDoubleByteForms[static_cast<std::size_t>(charset) - 2];
  const LeadByte starts = form.lead[lead - 0x80];
  if (starts == LeadByte::alone) return {1, true};
  if (starts == LeadByte::bad || at + 1 >= bytes.size()) return {1, false};
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  if (pairs(form, lead, byte(1))) return {2, true};
  if (starts == LeadByte::pair_or_four && in_range(byte(1), 0x30, 0x39) && at + 3 < bytes.size() &&
      in_range(byte(2), 0x81, 0xFE) && in_range(byte(3), 0x30, 0x39))
    return {4, true};
  if (starts == LeadByte::three && in_range(byte(1), 0xA1, 0xFE) && at + 2 < bytes.size() &&
      in_range(byte(2), 0xA1, 0xFE))
    return {3, true};
  return {1, false};
}
}  // namespace detail

// Appends the code point `c` (below U+10000) to `out` in UTF-8.
void append_utf8(std::string& out, char32_t c);

// The well-formed UTF-8 character at `at`: its length, or 0 for a bad byte.
inline std::size_t utf8_length_at(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;  // the allowed range of the second byte
  if (detail::in_range(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (detail::in_range(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (detail::in_range(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(bytes[at + k]);
    if (!detail::in_range(b, k == 1 ? low : 0x80, k == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// Whether the two bytes make a character of two bytes in the double-byte charset (a stray
// byte between them, or before the second, may have parted them).
inline bool sgf_pair(SgfCharset charset, char lead, char second) {
  return detail::pairs(detail::kDoubleByteForms[static_cast<std::size_t>(charset) - 2], static_cast<unsigned char>(lead),
                       static_cast<unsigned char>(second));
}

// Inline: the charset choice asks it of every byte it reads, several times over.
inline SgfCharacter sgf_character_at(SgfCharset charset, std::string_view bytes, std::size_t at) {
  if (charset == SgfCharset::windows_1252) return {1, true};
  if (charset == SgfCharset::utf8) {
    const std::size_t length = utf8_length_at(bytes, at);
    return length ? SgfCharacter{length, true} : SgfCharacter{1, false};
  }
  return detail::double_byte_at(charset, bytes, at);
}

// The structure the bytes have read as characters of the charset: the "[" and "]" of every
// value, and ";", "(" and ")" outside them, in order ("\" inside a value escaping the
// character after it). The decoded text of the bytes has the same structure read as UTF-8.
std::string sgf_structure(SgfCharset charset, std::string_view bytes);

// The private-use characters (U+E000..U+F8FF) of UTF-8 text from `from` on: codes a charset
// leaves to its users, which show as boxes.
std::size_t private_use_count(std::string_view utf8, std::size_t from = 0);

// The positions of lead bytes read alone, ascending, in 32 bits: a file of lone lead bytes
// holds one every other byte, and the charset rule keeps a list for each charset it weighs.
// (The rule reads texts under 4 GB; a record is far smaller.)
using SgfLoneLeads = std::vector<std::uint32_t>;

struct DecodedSgfBytes {
  std::string text;          // UTF-8
  std::size_t replaced = 0;  // bad bytes written as U+FFFD
  // Where a double-byte decoding wrote U+FFFD for bytes of the input, in order: the first
  // byte of each, and its count of bytes (a bad byte alone, or a character of up to four
  // bytes no decoder maps). Kept for inputs under 4 GB only (a record is far smaller), in 32
  // and 8 bits, side by side: a file of bad bytes holds one a byte.
  std::vector<std::uint32_t> bad_at;
  std::vector<std::uint8_t> bad_length;
};
// The bytes decoded in the charset by its decoders (Big5 with its vendor and Hong Kong
// extensions, code page 932 for Shift_JIS, code page 949 for EUC-KR, EUC-JP with its
// Windows form; a code the first leaves to private use by the first that maps it to a
// character): a bad byte, a character no decoder maps, a byte a decoder reads as a C1
// control character and a byte Windows-1252 leaves undefined become U+FFFD, counted. The
// lead bytes at `lone` (ascending) are read as bad bytes on their own: the split's
// decisions (a stray byte its least-cost reading picks up after, a character cut to its
// lead byte before the "]" or "\" that follows it), so that the decoding reads the
// characters the split read.
DecodedSgfBytes decode_sgf_charset(std::string_view bytes, SgfCharset charset, const SgfLoneLeads& lone = {});
// The bytes decoded by iconv's table of a one-byte charset (ISO-8859-5, KOI8-R, ...): a byte
// the table leaves undefined or reads as a C1 control character becomes U+FFFD. Empty text
// where iconv does not know the name.
DecodedSgfBytes decode_table_charset(std::string_view bytes, std::string_view name);

// The characters of a double-byte decoding beside its bad bytes that may show other than the
// writer wrote them, the bad bytes not counted: at most this many. A bad byte may be a stray
// one, and the decoding's guess of where it stood can be wrong; the characters between the
// guess and the stray byte then read in the wrong pairs, each a character of the charset.
// Every text the bytes could have been written as with one byte more (the bytes without one
// of them, or with one taken out of the character it splits, all read as characters of the
// charset) is weighed, and each character of the decoding that one of them does not have is
// counted. Where no such text reads, the damage is more than one stray byte, and nothing
// beside the bad bytes is counted.
std::size_t misread_beside_bad_bytes(std::string_view bytes, SgfCharset charset, const DecodedSgfBytes& decoded);

}  // namespace orv
