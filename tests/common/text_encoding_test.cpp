#include "common/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

// "围棋定式" in GB18030 (the same bytes as in GBK).
const std::string kGbBytes = "\xCE\xA7\xC6\xE5\xB6\xA8\xCA\xBD";

TEST(TextEncoding, Gb18030AndUtf8RoundTrip) {
  ASSERT_TRUE(gb18030_to_utf8(kGbBytes));
  EXPECT_EQ(*gb18030_to_utf8(kGbBytes), "围棋定式");
  EXPECT_EQ(decode_legacy_text(kGbBytes), "围棋定式");
  EXPECT_EQ(decode_legacy_text("围棋定式"), "围棋定式");
  ASSERT_TRUE(utf8_to_gb18030("围棋定式"));
  EXPECT_EQ(*utf8_to_gb18030("围棋定式"), kGbBytes);
}

TEST(TextEncoding, DetectorKeepsUtf8AndDecodesTheRest) {
  EXPECT_TRUE(is_valid_utf8("abc 围棋"));
  EXPECT_FALSE(is_valid_utf8(kGbBytes));
  EXPECT_FALSE(is_valid_utf8("\xC0\xAF")) << "overlong";
  EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80")) << "surrogate";
  // A GBK trail byte may be ']' (0x5D): the decoder keeps it inside the character.
  const std::string with_bracket_trail = "\x81\x5D";
  EXPECT_EQ(decode_legacy_text(with_bracket_trail).size(), 3u);
  // Broken bytes become U+FFFD instead of vanishing.
  EXPECT_NE(decode_legacy_text("a\xFF" "b").find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_FALSE(utf8_to_gb18030("\xFF"));
}

TEST(TextEncoding, DeclaredCharsetIsHonouredOnlyWhenTheBytesAgree) {
  EXPECT_EQ(decode_declared_text(kGbBytes, "GB2312"), "围棋定式");
  EXPECT_EQ(decode_declared_text(kGbBytes, "UTF-8"), "围棋定式") << "wrong CA[] falls back";
  EXPECT_EQ(decode_declared_text("围棋", "gb2312"), "围棋") << "UTF-8 text under a GB label";
}

TEST(TextEncoding, CharsetNamesInCommonUseAreKnown) {
  // The names and aliases files write, each with a text written in it; case, "-" and "_"
  // do not matter.
  struct Case {
    std::vector<std::string> names;
    std::string bytes;
    std::string utf8;
  };
  const std::string korean = "\xc7\xd1\xb1\xb9\xb1\xe2\xbf\xf8 \xb9\xd9\xb5\xcf";  // 한국기원 바둑
  const std::vector<Case> cases = {
      {{"UTF-8", "utf8", "Utf_8"}, "바둑 围棋", "바둑 围棋"},
      {{"UTF-16LE", "utf_16le"}, std::string("\x14\xbc\x51\xb4", 4), "바둑"},
      {{"UTF-16BE", "UTF16BE"}, std::string("\xbc\x14\xb4\x51", 4), "바둑"},
      {{"UTF-16"}, std::string("\xff\xfe\x14\xbc\x51\xb4", 6), "바둑"},
      {{"GB18030", "GBK", "GB2312", "gb_2312", "CP936", "EUC-CN", "windows-936"}, kGbBytes, "围棋定式"},
      {{"Big5", "BIG-5", "big_5", "CP950", "Big5-HKSCS", "big5hkscs"}, "\xb3\xf2\xb4\xd1", "圍棋"},
      // 嘅, a Hong Kong character of Big5-HKSCS only.
      {{"Big5-HKSCS", "BIG5_HKSCS", "Big5"}, "\x9d\xef", "嘅"},
      // 0x5C is a backslash in the Windows table, not a yen sign.
      {{"Shift_JIS", "shift-jis", "SJIS", "CP932", "Windows-31J", "windows_31j", "MS_Kanji", "x-sjis"},
       "\x8d\x95\x94\xd4\\", "黒番\\"},
      {{"EUC-JP", "euc_jp", "eucJP"}, "\xb9\xf5\xc8\xd6", "黒番"},
      {{"ISO-2022-JP", "iso_2022_jp", "csISO2022JP"}, "\x1b$BF|K\\\x1b(B", "日本"},
      {{"EUC-KR", "euc_kr", "KS_C_5601-1987", "ks-c-5601-1987", "KS C 5601-1987", "KSC5601", "CP949", "UHC",
        "uhc", "windows-949"},
       korean, "한국기원 바둑"},
      // 똠, a character of code page 949 beyond EUC-KR, under every Korean name: Windows writes
      // its code page under them.
      {{"EUC-KR", "KS_C_5601-1987", "CP949", "UHC"}, "\x8c\x63", "똠"},
      {{"ISO-8859-1", "iso_8859-1", "ISO8859-1", "Latin1", "latin-1", "L1", "Windows-1252", "CP1252"},
       "caf\xe9 \x80", "café €"},
      // A byte Windows-1252 leaves undefined reads as Latin-1 does.
      {{"ISO-8859-1", "Latin1", "Windows-1252"}, "\x81", "\xc2\x81"},
  };
  for (const Case& c : cases) {
    for (const std::string& name : c.names) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(charset_known(name));
      EXPECT_EQ(charset_to_utf8(c.bytes, name), c.utf8);
    }
  }
  // Other names iconv knows are read as it reads them.
  EXPECT_TRUE(charset_known("KOI8-R"));
  EXPECT_EQ(charset_to_utf8("\xc9", "KOI8-R"), "и");
  for (const char* name : {"", "  ", "x-no-such-charset", "KS_C_5601-1987x"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(charset_known(name));
    EXPECT_FALSE(charset_to_utf8("abc", name));
  }
}

TEST(TextEncoding, AKoreanDeclarationIsHonoured) {
  const std::string korean = "\xc7\xd1\xb1\xb9 \x8c\x63";  // 한국 똠
  for (const char* name : {"KS_C_5601-1987", "ks_c_5601-1987", "EUC-KR", "CP949", "UHC"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(decode_declared_text(korean, name), "한국 똠");
  }
  // Undeclared, or under a name not known, the bytes read as GB18030, as they always did.
  EXPECT_EQ(decode_declared_text(korean, ""), decode_legacy_text(korean));
  EXPECT_EQ(decode_declared_text(korean, "x-no-such-charset"), decode_legacy_text(korean));
  EXPECT_NE(decode_legacy_text(korean), "한국 똠");
  // UTF-8 text wins over a declaration; a wide charset declared over 8-bit bytes is wrong.
  EXPECT_EQ(decode_declared_text("한국", "KS_C_5601-1987"), "한국");
  EXPECT_EQ(decode_declared_text("abc 한국", "x-no-such-charset"), "abc 한국");
  EXPECT_EQ(decode_declared_text("ab", "UTF-16"), "ab");
  EXPECT_EQ(decode_declared_text(kGbBytes, "UTF-16LE"), "围棋定式");
  // ISO-2022 text is valid UTF-8 as it stands: the declaration decides.
  EXPECT_EQ(decode_declared_text("\x1b$BF|K\\\x1b(B", "ISO-2022-JP"), "日本");
  EXPECT_EQ(decode_declared_text("\x1b$)C\x0e\x47\x51\x0f", "ISO-2022-KR"), "한");
}

// The converters are kept open and shared by every read: a text that ends inside a
// character, or in ISO-2022's shifted state, leaves nothing to the next one.
TEST(TextEncoding, AKeptConverterReadsEachTextAfresh) {
  EXPECT_EQ(charset_to_utf8("\x1B$BF|", "ISO-2022-JP"), "日");  // ends shifted
  EXPECT_EQ(charset_to_utf8("F|K\\", "ISO-2022-JP"), "F|K\\");
  EXPECT_FALSE(gb18030_to_utf8("\xCE\xA7\xC6"));  // ends inside a character
  EXPECT_EQ(gb18030_to_utf8("\xB6\xA8"), "定");
  EXPECT_EQ(decode_legacy_text("\xCE\xA7\xC6"), "围\uFFFD");
  EXPECT_EQ(decode_legacy_text("\xB6\xA8"), "定");
}

}  // namespace
}  // namespace orv
