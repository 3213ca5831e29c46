/*
 * Checks that text_to_int16 reads one number written in the text, rounds a fraction to the nearest
 * whole number with halves going to the even one, and throws a runtime_error naming the text when
 * there is no such number in sixteen-bit range.
 */
#include "common/typed_number.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orv {
namespace {

TEST(TypedNumber, FractionsGoToTheNearestWholeNumberAndHalvesToTheEvenOne) {
  const struct {
    const char* text;
    std::int16_t value;
  } cases[] = {{"7", 7}, {" 12 ", 12}, {"2.5", 2}, {"3.5", 4}, {"-0.5", 0}, {"-1.5", -2}, {"4.49", 4},
               {"32767", 32767}, {"-32768.5", -32768}, {"1e1", 10}};
  for (const auto& c : cases) EXPECT_EQ(text_to_int16(c.text), c.value) << c.text;
}

TEST(TypedNumber, NoNumberOrOneBeyondSixteenBitsIsAnErrorNamingTheText) {
  // "32767.5" rounds to the even 32768, one past the range, while "-32768.5" above rounds to the
  // even -32768 and stays in it.
  for (const char* text : {"", "  ", "abc", "3x", "1 2", "32767.5", "-32769", "1e400", "nan", "inf"}) {
    try {
      text_to_int16(text);
      ADD_FAILURE() << "no error for \"" << text << "\"";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace orv
