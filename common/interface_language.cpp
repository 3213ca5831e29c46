/*
 * Holds the interface language in one static value, Chinese until set_interface_language changes
 * it; the value is not range-checked.
 */
#include "common/interface_language.h"

namespace orv {
namespace {

std::int16_t& language() {
  static std::int16_t value = kChinese;
  return value;
}

}  // namespace

std::int16_t interface_language() { return language(); }

void set_interface_language(std::int16_t value) { language() = value; }

}  // namespace orv
