// The charset rule keeps the offsets it marks in a game's bytes (the values' "[", the runs
// of bytes above ASCII outside values, the values that hold such bytes) one bit each. Its
// searches and counts are judged against a plain sorted set of the same offsets, at word
// edges and at random.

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

// The offsets of one set before an end that another lacks: how splits are told apart.
TEST(SgfCharsetByteSet, CountsWhatAnotherSetLacksBeforeAnEnd) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    ByteSet sets[2];
    std::set<std::size_t> truths[2];
    for (int k = 0; k < 60; ++k) {
      const std::size_t from = random() % 400;
      const std::size_t to = from + 1 + random() % 70;
      sets[k % 2].add_range(from, to);
      for (std::size_t at = from; at < to; ++at) truths[k % 2].insert(at);
    }
    for (std::size_t end = 0; end <= 520; ++end) {
      std::size_t lacking = 0;
      for (const std::size_t at : truths[0]) lacking += at < end && truths[1].count(at) == 0;
      EXPECT_EQ(sets[0].count_not_in(sets[1], end), lacking) << end;
    }
  }
}

TEST(SgfCharsetByteSet, AnEmptySetFindsNothing) {
  const ByteSet set;
  for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{64}, std::size_t{5000}}) {
    EXPECT_FALSE(set.has(at));
    EXPECT_EQ(set.next(at), kNone);
  }
}

}  // namespace
}  // namespace orv
