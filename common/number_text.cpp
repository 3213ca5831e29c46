/*
 * Decimal text of numbers; the signed form puts a blank before values from 0 up, so 3 becomes "
 * 3".
 */
#include "common/number_text.h"

namespace orv {

std::string number_text(long value) { return std::to_string(value); }

std::string signed_number_text(long value) {
  std::string text = std::to_string(value);
  if (value >= 0) text.insert(text.begin(), ' ');
  return text;
}

}  // namespace orv
