/*
 * Tests that lead_message prints a lead given in hundredths without trailing zeros, including
 * values beyond 16 bits. It also checks that black_lead_hundredths sums a slot's influence values
 * over the 19x19 points: -100 everywhere gives -36100, and raising one point to 3 adds 103, giving
 * -35997.
 */
#include "analysis/position/evaluator_models.h"

#include <gtest/gtest.h>

#include "analysis/position/influence_map.h"

namespace orv {
namespace {

TEST(EvaluatorModelsTest, TheLeadIsPrintedWithoutTrailingZerosAndFitsAFullBoard) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {516, "黑领先=5.16点!"}, {-576, "黑领先=-5.76点!"}, {-50, "黑领先=-0.5点!"}, {300, "黑领先=3点!"},
      {0, "黑领先=0点!"},       {7, "黑领先=0.07点!"},     {36100, "黑领先=361点!"}, {-32769, "黑领先=-327.69点!"},
  };
  for (const auto& [hundredths, text] : cases) EXPECT_EQ(lead_message(hundredths), text) << hundredths;

  // A board that one colour holds everywhere leads by more than 16 bits of hundredths hold.
  const std::int16_t slot = 7;
  InfluenceGrid& values = influence_state().influence_values[slot];
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) values[x][y] = -100;
  EXPECT_EQ(black_lead_hundredths(slot), -36100);
  values[10][10] = 3;
  EXPECT_EQ(black_lead_hundredths(slot), -35997);
  // Zeroing the grid keeps slot 7's values from reaching other tests.
  values = {};
}

}  // namespace
}  // namespace orv
