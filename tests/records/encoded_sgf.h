#pragma once
// SGF files as users' systems write them, made byte by byte: UTF-16 in either byte order
// with or without its mark, Shift_JIS (Windows code page 932), ISO-2022-JP, GB18030 and
// Korean (Windows code page 949), each beside the same record written in UTF-8 (its CA[]
// as it stands: text that is valid UTF-8 reads as UTF-8 under any declaration), so that
// tests can compare the two.

#include <string>

#include "records/sgf_text.h"

namespace orv::test {

// UTF-16 of a text of the basic plane, with its byte-order mark when marked.
inline std::string utf16(const std::string& utf8, bool little_endian, bool marked = true) {
  std::string out;
  if (marked) out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char32_t c : utf8_characters(utf8)) {
    const char high = static_cast<char>(c >> 8);
    const char low = static_cast<char>(c & 0xFF);
    out += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return out;
}

// A record in some encoding and the same record written in UTF-8.
struct EncodedSgf {
  const char* name;
  std::string bytes;
  std::string utf8;
};

// A Shift_JIS record whose comment names another charset before its own CA[] (an escaped
// bracket, the byte 0x5C, inside it) and whose player holds the kanji 黒番: the bytes of
// 星に打つ and 黒番 are no valid UTF-8.
inline EncodedSgf shift_jis_record() {
  return {"Shift_JIS",
          "(;GM[1]C[write CA[UTF-8\\] next time]CA[Shift_JIS]PB[\x8d\x95\x94\xd4];B[pd]"
          "C[\x90\xaf\x82\xc9\x91\xc5\x82\xc2])",
          "(;GM[1]C[write CA[UTF-8\\] next time]CA[Shift_JIS]PB[黒番];B[pd]C[星に打つ])"};
}

// ISO-2022-JP writes 日本 as seven-bit bytes between escapes, one of them "\".
inline EncodedSgf iso_2022_jp_record() {
  return {"ISO-2022-JP", "(;CA[ISO-2022-JP]PW[\x1b$BF|K\\\x1b(B];B[dd]C[(\x1b$BF|K\\\x1b(B)];W[pp])",
          "(;CA[ISO-2022-JP]PW[日本];B[dd]C[(日本)];W[pp])"};
}

// GB18030 without CA[]: 乚 ends in the byte of "]", and 𠀀 takes four bytes.
inline EncodedSgf gb18030_record() {
  return {"GB18030", "(;PB[\xb3\xa3\xea\xbb];B[qd]C[\x81\x5d\x95\x32\x82\x36];W[dc])",
          "(;PB[常昊];B[qd]C[乚𠀀];W[dc])"};
}

// Korean as Windows programs write it: code page 949 under the name KS_C_5601-1987, the
// player 이창호 before the CA[], the comment 한국기원 바둑 똠 (똠 is one of the code page's
// own characters, whose second byte is the letter "c"). Read as GB18030 the same bytes
// give other characters.
inline EncodedSgf korean_record() {
  return {"KS_C_5601-1987",
          "(;GM[1]PB[\xc0\xcc\xc3\xa2\xc8\xa3]CA[KS_C_5601-1987]"
          "C[\xc7\xd1\xb1\xb9\xb1\xe2\xbf\xf8 \xb9\xd9\xb5\xcf \x8c\x63];B[pd])",
          "(;GM[1]PB[이창호]CA[KS_C_5601-1987]C[한국기원 바둑 똠];B[pd])"};
}

}  // namespace orv::test
