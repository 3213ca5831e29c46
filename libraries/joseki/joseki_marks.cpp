/*
 * Parses a joseki node's mark string into board marks, and writes one mark group in the same
 * format. joseki_marks reads the string group by group and skips bad groups. For points 1..19, a
 * group built by joseki_mark_group reads back as the same point, symbol and single-stone flag.
 */
#include "libraries/joseki/joseki_marks.h"

#include <cctype>

#include "common/text_encoding.h"

namespace orv {
namespace {

bool on_board(PointXY p) { return p.x >= 1 && p.x <= 19 && p.y >= 1 && p.y <= 19; }

// Reads two decimal digits starting at `at`. It fails and leaves `value` untouched when fewer than
// two bytes remain or either byte is not a digit.
bool two_digits(const std::string& s, std::size_t at, std::int16_t& value) {
  if (at + 2 > s.size() || !std::isdigit(static_cast<unsigned char>(s[at])) ||
      !std::isdigit(static_cast<unsigned char>(s[at + 1])))
    return false;
  value = static_cast<std::int16_t>((s[at] - '0') * 10 + (s[at + 1] - '0'));
  return true;
}

}  // namespace

std::vector<JosekiMark> joseki_marks(const std::string& ZF) {
  std::vector<JosekiMark> marks;
  std::size_t at = 0;
  while (at < ZF.size()) {
    // Four characters of coordinates, then the mark character.
    std::size_t mark_at = at;
    // Steps over four UTF-8 characters. mark_at equals at + 4 only when all four were single
    // bytes, which the digit check below requires.
    for (int i = 0; i < 4 && mark_at < ZF.size(); ++i)
      mark_at += utf8_character_length(static_cast<unsigned char>(ZF[mark_at]));
    const std::string text = mark_at < ZF.size() ? ZF.substr(mark_at, utf8_character_length(static_cast<unsigned char>(ZF[mark_at]))) : std::string();
    const std::size_t next = mark_at + text.size();
    JosekiMark mark;
    if (mark_at == at + 4 && two_digits(ZF, at, mark.point.x) && two_digits(ZF, at + 2, mark.point.y)) {
      // Example: the group "3316☆" gives x 33 → 3 with single_stone set, while "0316△" gives (3,
      // 16) with single_stone false. Either coordinate at 30 or more sets the flag.
      if (mark.point.x >= 30) mark.point.x = static_cast<std::int16_t>(mark.point.x - 30), mark.single_stone = true;
      if (mark.point.y >= 30) mark.point.y = static_cast<std::int16_t>(mark.point.y - 30), mark.single_stone = true;
      mark.text = text;
      if (on_board(mark.point)) marks.push_back(mark);
    }
    // Moves past the whole group, or one byte when the group did not get past `at`, so the loop
    // always makes progress.
    at = next > at ? next : at + 1;
  }
  return marks;
}

std::string joseki_mark_group(std::int32_t x, std::int32_t y, const std::string& symbol, bool single_point) {
  constexpr std::int32_t kSinglePointOffset = 30;
  if (single_point) return std::to_string(x + kSinglePointOffset) + std::to_string(y + kSinglePointOffset) + symbol;
  const auto two_digit = [](std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return two_digit(x) + two_digit(y) + symbol;
}

}  // namespace orv
