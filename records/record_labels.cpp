/*
 * Reads and writes a node's ZF label string. record_point_labels cuts the string at each ":" and
 * keeps only entries that start with two two-digit coordinates in 1..19, taking the rest of the
 * entry as label text. label_entry builds one entry, so (3, 16, "A") gives "0316A:" and reads back
 * as the same label.
 */
#include "records/record_labels.h"

#include <stdexcept>

namespace orv {
namespace {

bool two_digits(const std::string& s, std::size_t at, std::int16_t& value) {
  const char a = s[at];
  const char b = s[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  value = static_cast<std::int16_t>((a - '0') * 10 + (b - '0'));
  return true;
}

bool on_board(std::int16_t x, std::int16_t y) { return x >= 1 && x <= 19 && y >= 1 && y <= 19; }

std::string digits(std::int16_t value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

}  // namespace

std::vector<PointLabel> record_point_labels(const std::string& ZF) {
  std::vector<PointLabel> labels;
  std::size_t begin = 0;
  for (std::size_t colon = ZF.find(':'); colon != std::string::npos;
       begin = colon + 1, colon = ZF.find(':', begin)) {
    const std::string entry = ZF.substr(begin, colon - begin);
    PointLabel label;
    // The size test comes first, so two_digits never reads past the entry's fourth byte.
    if (entry.size() < 4 || !two_digits(entry, 0, label.x) || !two_digits(entry, 2, label.y) ||
        !on_board(label.x, label.y))
      continue;
    label.text = entry.substr(4);
    labels.push_back(std::move(label));
  }
  return labels;
}

std::string label_entry(std::int16_t x, std::int16_t y, const std::string& text) {
  // Refusing off-board points also keeps digits() within two decimal digits.
  if (!on_board(x, y)) throw std::out_of_range("label point off the board");
  return digits(x) + digits(y) + text + ":";
}

}  // namespace orv
