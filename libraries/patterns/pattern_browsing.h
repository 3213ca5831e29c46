#pragma once
// The browsing buttons that both pattern designers share: 第一, 最后, 上一, 下一 (the last
// two wrap round), and 转到, 前进, 后退, which read a number from the window's Text_goto
// box. This file works out which pattern a button asks for; each designer shows it in its
// own way.

#include <cstdint>
#include <optional>
#include <string>

namespace orv {

inline constexpr const char* kOutOfRange = "超出范围！";

enum class BrowseButton { first, last, previous, next, go_to, forward, back };

// Where a button leads: the pattern number, or the text of a refusal (the target outside
// 1..count, "超出范围！", or a Text_goto that holds no whole number), or nothing at all while
// the library is empty.
struct BrowseTarget {
  std::int16_t pattern = 0;  // 1..count when the button may act
  std::string refusal;       // shown in a message box; nothing changes
  bool acts() const { return pattern > 0; }
};

// The number in Text_goto as the buttons read it: the nearest whole number (a half goes to
// the even one) within -32768..32767. Throws std::invalid_argument with the text to show.
std::int16_t read_goto_number(const std::string& text);

BrowseTarget browse_target(BrowseButton button, std::int16_t current, std::int16_t count,
                           const std::string& goto_text);

}  // namespace orv
