#include "common/text_encoding.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace orv
