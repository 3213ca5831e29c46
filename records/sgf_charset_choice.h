#pragma once
// The one rule by which the program settles the charset of an SGF file's 8-bit bytes
// before any value is cut out of them (records/README.md says it in words):
//
// 1. Structure first. The bytes are split into values under every charset they are valid
//    in (UTF-8, GB18030, Big5, Shift_JIS, EUC-KR as code page 949, EUC-JP, Windows-1252).
//    In GBK, Big5 and Shift_JIS the second byte of a character can be "[", "\" or "]", so
//    the splits can differ; where they do, a split with stray text between properties, a
//    value holding a "[" that another split reads as a property's start (a swallowed
//    property), or a value still open at the end loses to one without. A charset whose
//    split loses is never taken, declared or not: no choice can cost a move.
// 2. A declared CA[] is taken where its bytes are characters of it and its split is as
//    clean as any.
// 3. Then the language, GB18030 first, as most of the program's users write it: GB18030 is
//    left only on strong evidence: UTF-8 (well-formed characters of three bytes, or letters
//    of Latin, Greek or Cyrillic words, clearly outnumbering bad bytes over the whole
//    file), accented letters inside Latin words, kana, or tens of characters on which the
//    detector is sure by a wide margin. Where GB18030 is not among the charsets left, the
//    detector, then a fixed order, decides.

#include <cstddef>
#include <optional>
#include <string_view>

#include "records/sgf_charset.h"

namespace orv {

enum class SgfCharsetReason {
  declared,      // the root's CA[] names it and the bytes fit it
  not_declared,  // no CA[]: chosen from the bytes
  unknown_name,  // a CA[] the program has no decoder for: chosen from the bytes
  does_not_fit,  // a CA[] the bytes do not fit: chosen from the bytes
};

struct SgfCharsetChoice {
  SgfCharset charset = SgfCharset::gb18030;
  SgfCharsetReason reason = SgfCharsetReason::not_declared;
};

// The charset of 8-bit bytes that are neither plain ASCII nor UTF-16 (the BOM of UTF-8
// already removed). `declared`: the family of the root's CA[], or nothing when the file
// declares none; `declared_unknown`: it declares a name the program has no decoder for.
SgfCharsetChoice choose_sgf_charset(std::string_view bytes, std::optional<SgfCharset> declared,
                                    bool declared_unknown = false);

// Whether the bytes, read as Windows-1252, cut into the values that the clean splits of
// choose_sgf_charset give: a charset the program reads only through iconv's table (one
// byte a character, as ISO-8859-5 or KOI8-R) is taken where this holds.
bool sgf_bytewise_split_is_clean(std::string_view bytes);

// Valid UTF-8 with characters outside ASCII that is plainly UTF-8: a character of three
// bytes or more, or letters of Latin, Greek, Cyrillic, Hebrew or Arabic words. Valid UTF-8
// of short GB18030 text (two-byte sequences only, no words) is left to choose_sgf_charset.
bool plainly_utf8(std::string_view valid_utf8);

}  // namespace orv
