/*
 * Turns a browsing button into a pattern number or a refusal text. read_goto_number parses the
 * goto box, and browse_target returns the text carried by its exception as the refusal.
 */
#include "libraries/patterns/pattern_browsing.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace orv {

std::int16_t read_goto_number(const std::string& text) {
  const std::string bad = "“" + text + "”不是有效的模式号码！";
  const char* begin = text.c_str();
  while (*begin == ' ') ++begin;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  // errno catches overflowing input such as 1e400. Only spaces, not tabs, may surround the number.
  if (end == begin || errno != 0) throw std::invalid_argument(bad);
  while (*end == ' ') ++end;
  if (*end != '\0' || !std::isfinite(value)) throw std::invalid_argument(bad);
  const double rounded = std::nearbyint(value);  // the default rounding sends halves to even
  // The range is checked after rounding: 32767.4 passes as 32767, while 32767.5 rounds to 32768
  // and is refused.
  if (rounded < -32768.0 || rounded > 32767.0) throw std::invalid_argument(bad);
  return static_cast<std::int16_t>(rounded);
}

BrowseTarget browse_target(BrowseButton button, std::int16_t current, std::int16_t count,
                           const std::string& goto_text) {
  if (count <= 0) return {};
  int target = 0;
  try {
    switch (button) {
      case BrowseButton::first:
        return {1, {}};
      case BrowseButton::last:
        return {count, {}};
      case BrowseButton::next:
        return {static_cast<std::int16_t>(current + 1 > count ? 1 : current + 1), {}};
      case BrowseButton::previous:
        // Wraps to count from 1, and also when current lies beyond count. Example: current 1005
        // with count 900 gives 900.
        return {static_cast<std::int16_t>(current - 1 <= 0 || current - 1 > count ? count : current - 1), {}};
      case BrowseButton::go_to:
        target = read_goto_number(goto_text);
        break;
      case BrowseButton::forward:
        // The sum is taken in int, so a large step cannot wrap the int16 before the range check.
        target = current + read_goto_number(goto_text);
        break;
      case BrowseButton::back:
        target = current - read_goto_number(goto_text);
        break;
    }
  } catch (const std::invalid_argument& e) {
    return {0, e.what()};
  }
  if (target < 1 || target > count) return {0, kOutOfRange};
  return {static_cast<std::int16_t>(target), {}};
}

}  // namespace orv
