#include "common/bounded_array.h"

#include <gtest/gtest.h>

#include "common/handler_guard.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

TEST(BoundedArray, IndexesByItsOwnRangeAndRefusesOutside) {
  BoundedArray<int, -1, 100> slots;
  slots[-1] = 7;
  slots[100] = 9;
  EXPECT_EQ(slots[-1], 7);
  EXPECT_EQ(slots[100], 9);
  EXPECT_EQ((BoundedArray<int, -1, 100>::size()), 102u);
  EXPECT_THROW(slots[-2], std::out_of_range);
  EXPECT_THROW(slots[101], std::out_of_range);

  BoundedTable<BoundedArray<short, 0, 20>, -2, 5000> pool;
  pool[5000][20] = 3;
  EXPECT_EQ(pool[5000][20], 3);
  EXPECT_THROW(pool[5001], std::out_of_range);
  EXPECT_THROW(pool[0][21], std::out_of_range);
}

class HandlerGuardTest : public test::ServicesTest {};

TEST_F(HandlerGuardTest, OutOfBoundsEndsTheHandlerWithAMessageAndTheProgramGoesOn) {
  BoundedArray<int, 1, 150> strings;
  int reached = 0;
  EXPECT_FALSE(run_guarded([&] {
    strings[151] = 1;
    reached = 1;
  }));
  EXPECT_EQ(reached, 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Orvendel GO VER1.0");
  EXPECT_NE(messages.shown[0].text.find("151"), std::string::npos);

  EXPECT_TRUE(run_guarded([&] { reached = 2; }));
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(HandlerGuardTest, ASecondLongActionIsRefusedWhileOneRuns) {
  {
    LongAction load("loading");
    EXPECT_TRUE(LongAction::running());
    EXPECT_THROW(LongAction("again"), std::runtime_error);
  }
  EXPECT_FALSE(LongAction::running());
  EXPECT_NO_THROW(LongAction("now free"));
}

}  // namespace
}  // namespace orv
