#pragma once
// The charset an SGF file's bytes are read in, settled before any value is cut out of
// them, and the decoding of the bytes in it. A wrong guess must never move the end of a
// value: in GBK, Big5 or Shift_JIS the second byte of a character can be the byte of "]"
// or "\", so the same bytes cut into other values (and lose moves) when read in a
// double-byte charset than in Latin-1 or UTF-8. Here the bytes are read as characters of
// the chosen charset, a byte that starts no character of it standing alone, and every
// character becomes one character of the UTF-8 text (a bad byte U+FFFD): the UTF-8 text
// then has its "[", "]", "\", ";", "(" and ")" exactly where the bytes have them as
// characters of that charset, so the parse of the decoded text is the parse of the bytes.

#include <cstddef>
#include <string>
#include <string_view>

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
SgfCharacter sgf_character_at(SgfCharset charset, std::string_view bytes, std::size_t at);

// How well the bytes read in the charset: its multi-byte characters (those of three bytes
// or more among them) and its bad bytes.
struct SgfCharsetFit {
  std::size_t multibyte = 0;
  std::size_t longer = 0;
  std::size_t bad = 0;
};
SgfCharsetFit sgf_charset_fit(SgfCharset charset, std::string_view bytes);

// The structure the bytes have read as characters of the charset: the "[" and "]" of every
// value, and ";", "(" and ")" outside them, in order ("\" inside a value escaping the
// character after it). The decoded text of the bytes has the same structure read as UTF-8.
std::string sgf_structure(SgfCharset charset, std::string_view bytes);

// True when reading the bytes in the charset would make a value swallow an SGF delimiter:
// a character inside a value whose second byte is "]" (so the value does not end there)
// and after which the bytes go on as SGF structure (";", "(", ")", a property's name and
// its "[", or the end of the text). Latin-1 "José]" read as GBK is such a case: é and "]"
// make one character, and the name runs on into the next property.
bool sgf_charset_swallows_delimiter(SgfCharset charset, std::string_view bytes);

// The charset of 8-bit bytes that declare none (or a name no decoder takes), chosen from
// the bytes: UTF-8 where they are UTF-8 but for a few bad bytes; else the charset the
// detector names with confidence among GB18030, Big5, Shift_JIS, EUC-KR, EUC-JP and
// Windows-1252; where it cannot tell, GB18030 wherever the text may be Chinese. A
// double-byte charset under which a value would swallow a delimiter is never chosen.
SgfCharset detect_sgf_charset(std::string_view bytes);

// True when the bytes are UTF-8 but for a few bad bytes: far more well-formed characters
// of several bytes than bad bytes, one of three bytes or more counting as four of two (text
// of another charset forms one by chance far more rarely); `declared`: the file says it is
// UTF-8, and only a text mostly of another charset overrules that.
bool mostly_utf8(std::string_view bytes, bool declared);

struct DecodedSgfBytes {
  std::string text;          // UTF-8
  std::size_t replaced = 0;  // bad bytes written as U+FFFD
};
DecodedSgfBytes decode_sgf_charset(std::string_view bytes, SgfCharset charset);

}  // namespace orv
