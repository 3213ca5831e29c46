/*
 * Reads text as a 16-bit whole number: spaces trimmed, parsed as a double, rounded half to even,
 * then range-checked.
 */
#include "common/typed_number.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "common/random_source.h"

namespace orv {

std::int16_t text_to_int16(const std::string& text) {
  std::string_view v = text;
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (v.empty() || error != std::errc() || end != v.data() + v.size())
    throw std::runtime_error("Type mismatch: \"" + text + "\" is no number");
  // The ±0.5 margin keeps huge values away from round_half_even; 32767.5 passes here.
  if (!std::isfinite(value) || value < -32768.5 || value > 32767.5) throw std::runtime_error("Overflow: " + text);
  const long whole = round_half_even(value);
  // 32767.5 rounds to the even 32768 and overflows here, while -32768.5 rounds to -32768 and is
  // kept.
  if (whole < -32768 || whole > 32767) throw std::runtime_error("Overflow: " + text);
  return static_cast<std::int16_t>(whole);
}

}  // namespace orv
