#include "common/bounded_array.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

struct PlainEntry {  // all zero bytes by default
  short a = 0;
  int b = 0;
  friend bool operator==(const PlainEntry&, const PlainEntry&) = default;
};
struct MarkedEntry {  // a default that is not zero bytes
  short free = -1000;
  int b = 0;
  friend bool operator==(const MarkedEntry&, const MarkedEntry&) = default;
};
struct TextEntry {  // not a plain record
  std::string text = "new";
  friend bool operator==(const TextEntry&, const TextEntry&) = default;
};

// A table is taken when first used; before and after, every kind of entry reads as its
// default, copies and moves carry exactly what was written, and the bounds hold.
template <typename Entry>
void check_table_lifecycle(const Entry& written) {
  using Table = BoundedTable<Entry, -40, 50000>;
  const Table fresh;
  EXPECT_TRUE(fresh[-40] == Entry{});
  EXPECT_TRUE(fresh[50000] == Entry{});
  EXPECT_THROW(fresh[50001], std::out_of_range);

  Table a;
  const Table untouched_copy(a);  // a copy of a table never used
  EXPECT_TRUE(untouched_copy[7] == Entry{});
  a[12345] = written;
  Table b(a);
  EXPECT_TRUE(b[12345] == written);
  EXPECT_TRUE(b[12344] == Entry{});
  b = untouched_copy;  // back to defaults
  EXPECT_TRUE(b[12345] == Entry{});
  Table c(std::move(a));
  EXPECT_TRUE(c[12345] == written);
  a = std::move(c);
  EXPECT_TRUE(a[12345] == written);
  EXPECT_TRUE(a[-40] == Entry{});
}

TEST(BoundedTable, EntriesReadAsTheirDefaultsUntilWrittenWhateverTheirKind) {
  check_table_lifecycle(PlainEntry{3, 4});
  check_table_lifecycle(MarkedEntry{7, 8});
  check_table_lifecycle(TextEntry{"written"});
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
