// The charset rule keeps the offsets it marks in a game's bytes (the values' "[", the runs
// of bytes above ASCII outside values, the values that hold such bytes) one bit each. Its
// searches are judged against a plain sorted set of the same offsets, at word edges and at
// random.

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "records/sgf_charset_parts.h"

namespace orv {
namespace {

using charset_rule::ByteSet;
constexpr std::size_t kNone = std::string_view::npos;

// Every search from every offset up to `limit`, against the reference set.
void expect_same_searches(const ByteSet& set, const std::set<std::size_t>& truth, std::size_t limit) {
  for (std::size_t at = 0; at <= limit; ++at) {
    SCOPED_TRACE(at);
    EXPECT_EQ(set.has(at), truth.count(at) == 1);
    const auto next = truth.lower_bound(at);
    EXPECT_EQ(set.next(at), next == truth.end() ? kNone : *next);
    std::size_t absent = at;
    while (truth.count(absent)) ++absent;
    EXPECT_EQ(set.next_absent(at), absent);
    EXPECT_EQ(set.previous(at), next == truth.begin() ? kNone : *std::prev(next));
  }
}

TEST(SgfCharsetByteSet, SearchesFindWhatWasAddedAcrossWordEdges) {
  // Ranges ending and starting at the edges of 64-bit words, single offsets beside them, a
  // whole word, and an offset far beyond the rest.
  const std::vector<std::pair<std::size_t, std::size_t>> ranges = {
      {0, 1}, {5, 9}, {63, 64}, {64, 65}, {127, 129}, {192, 256}, {300, 301}, {383, 390}, {1000, 1001}};
  ByteSet set;
  std::set<std::size_t> truth;
  for (const auto& [from, to] : ranges) {
    if (to - from == 1) set.add(from);
    else set.add_range(from, to);
    for (std::size_t at = from; at < to; ++at) truth.insert(at);
  }
  expect_same_searches(set, truth, 1100);
}

TEST(SgfCharsetByteSet, SearchesFindWhatWasAddedAtRandom) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    ByteSet set;
    std::set<std::size_t> truth;
    for (int k = 0; k < 40; ++k) {
      const std::size_t from = random() % 700;
      const std::size_t length = random() % 3 == 0 ? random() % 150 : 1;
      set.add_range(from, from + length);
      for (std::size_t at = from; at < from + length; ++at) truth.insert(at);
    }
    expect_same_searches(set, truth, 900);
  }
}

TEST(SgfCharsetByteSet, AnEmptySetFindsNothing) {
  const ByteSet set;
  for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{64}, std::size_t{5000}}) {
    EXPECT_FALSE(set.has(at));
    EXPECT_EQ(set.next(at), kNone);
    EXPECT_EQ(set.next_absent(at), at);
    EXPECT_EQ(set.previous(at), kNone);
  }
}

}  // namespace
}  // namespace orv
