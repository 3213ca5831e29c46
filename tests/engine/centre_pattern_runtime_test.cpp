// The centre-pattern runtime build: eight orientations, specificity, the bucket index.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "engine/pattern_build_support.h"
#include "tests/support/pattern_fixtures.h"
#include "tests/support/service_doubles.h"

namespace orv::test {
namespace {

class CentreRuntimeTest : public PatternEngineTest {
 protected:
  const CentrePatternRuntime& rt() const { return centre_pattern_state().runtime; }
};

// An own stone east of the centre and nothing else exact but the core's empty cells.
PatternRecord east_stone_pattern(char corner) {
  const std::string row3 = std::string("  ") + corner + ".?  ";
  return centre_pattern({"       ", "       ", row3, "  .*X  ", "  ?.?  ", "       ", "       "});
}

// Every used runtime record sits exactly once in the bucket of its key, the buckets lie
// one after another from position 1 in key order, and each is ordered by specificity.
void expect_consistent_index(const CentrePatternRuntime& rt) {
  std::map<int, int> seen;
  int expected_start = 1;
  for (int e = -1; e <= 1; ++e)
    for (int w = -1; w <= 1; ++w)
      for (int n = -1; n <= 1; ++n)
        for (int s = -1; s <= 1; ++s)
          for (int core = 0; core <= 8; ++core) {
            const BucketRef b = rt.pattern_bucket_index[e][w][n][s][core];
            ASSERT_EQ(b.start, expected_start);
            expected_start += b.count;
            for (int i = 0; i < b.count; ++i) {
              const int r = rt.pattern_bucket_list[b.start + i];
              ++seen[r];
              PatternKey key;
              ASSERT_TRUE(pattern_key(rt.runtime_patterns[r], key));
              EXPECT_EQ(std::tie(key.e, key.w, key.n, key.s, key.core), std::tie(e, w, n, s, core));
              if (i > 0) {
                EXPECT_GE(rt.runtime_patterns[rt.pattern_bucket_list[b.start + i - 1]].specificity,
                          rt.runtime_patterns[r].specificity);
              }
            }
          }
  for (int r = 1; r <= rt.pattern_runtime_count; ++r)
    EXPECT_EQ(seen[r], rt.runtime_patterns[r].used > 0 ? 1 : 0) << "runtime record " << r;
}

TEST(PatternBucketOrderTest, ExchangeSortOrdersEqualSpecificityAsDefined) {
  // A (1), B (1), C (2) in list order: the exchange puts C first and leaves B before A.
  std::vector<std::int16_t> entries = {1, 2, 3};
  const std::map<int, std::int16_t> specificity = {{1, 1}, {2, 1}, {3, 2}};
  order_bucket_by_specificity(entries.data(), 3, [&](std::int16_t r) { return specificity.at(r); });
  EXPECT_EQ(entries, (std::vector<std::int16_t>{3, 2, 1}));
}

TEST_F(CentreRuntimeTest, HoldsEveryPatternInItsEightOrientations) {
  // One own stone at (6,3), a mark there too, box columns 3..6, rows 2..4.
  PatternRecord p = centre_pattern({"       ",
                                    "  ???? ",
                                    "  ...X ",
                                    "  .*.? ",
                                    "       ",
                                    "       ",
                                    "       "},
                                   {{6, 3}}, 5);
  set_centre_design({east_stone_pattern('?'), p});

  build_pattern_runtime();

  ASSERT_EQ(engine_state().pattern_runtime_ready, -1);
  ASSERT_EQ(rt().pattern_runtime_count, 16);
  struct Orientation {
    PointXY stone;
    int sx, ex, sy, ey;
  };
  const Orientation expected[9] = {{},
                                   {{6, 3}, 3, 6, 2, 4},
                                   {{3, 6}, 2, 4, 3, 6},
                                   {{3, 2}, 2, 4, 2, 5},
                                   {{6, 5}, 3, 6, 4, 6},
                                   {{2, 5}, 2, 5, 4, 6},
                                   {{5, 2}, 4, 6, 2, 5},
                                   {{5, 6}, 4, 6, 3, 6},
                                   {{2, 3}, 2, 5, 2, 4}};
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    const int r = k == 1 ? 2 : 2 + 7 * (2 - 1) + (k - 1);
    const PatternRecord& v = rt().runtime_patterns[r];
    const Orientation& o = expected[k];
    EXPECT_EQ(v.grid[o.stone.x][o.stone.y], kCellOwn);
    EXPECT_EQ(v.marks[1], o.stone);
    EXPECT_EQ(std::tie(v.sx, v.ex, v.sy, v.ey), std::tie(o.sx, o.ex, o.sy, o.ey));
    EXPECT_EQ(v.grid[4][4], kCellEmpty);
    EXPECT_EQ(v.jj, 5);
    EXPECT_EQ(v.qs, 1);
    EXPECT_EQ(v.used, 1);
    EXPECT_EQ(v.specificity, 7);  // six empty cells and the stone; '?' is not exact
  }
  expect_consistent_index(rt());
}

TEST_F(CentreRuntimeTest, BucketsFollowRuntimeNumberingAndTheExchangeOrder) {
  // A and B (specificity 5) and C (6) all keep the stone east in orientations 1 and 4:
  // bucket (E 1, core 1) receives A1, B1, C1, A4, B4, C4 = 1, 2, 3, 6, 13, 20.
  set_centre_design({east_stone_pattern('?'), east_stone_pattern('?'), east_stone_pattern('.')});

  build_pattern_runtime();

  const BucketRef b = rt().pattern_bucket_index[1][0][0][0][1];
  ASSERT_EQ(b.count, 6);
  std::vector<int> order;
  for (int i = 0; i < b.count; ++i) order.push_back(rt().pattern_bucket_list[b.start + i]);
  EXPECT_EQ(order, (std::vector<int>{3, 20, 1, 6, 13, 2}));
  expect_consistent_index(rt());
}

TEST_F(CentreRuntimeTest, DeletedRecordKeepsItsNumbersButEntersNoBucket) {
  PatternRecord deleted = east_stone_pattern('.');
  deleted.used = 0;
  for (int x = 1; x <= 7; ++x)
    for (int y = 1; y <= 7; ++y) deleted.grid[x][y] = 0;
  set_centre_design({east_stone_pattern('?'), deleted, east_stone_pattern('.')});

  build_pattern_runtime();

  ASSERT_EQ(engine_state().pattern_runtime_ready, -1);
  EXPECT_EQ(rt().pattern_runtime_count, 24);
  EXPECT_EQ(rt().runtime_patterns[2].used, 0);
  for (int r = 11; r <= 17; ++r) EXPECT_EQ(rt().runtime_patterns[r].used, 0) << r;
  EXPECT_EQ(rt().runtime_patterns[24].grid[3][4], kCellOwn);  // pattern 3 in orientation 8
  expect_consistent_index(rt());  // 2 and 11..17 in no bucket, the others once
}

TEST_F(CentreRuntimeTest, UnindexablePatternOrFullBucketLeavesTheSourceOff) {
  // 25 fully symmetric patterns fill one bucket with 200 entries; one more overflows it.
  const PatternRecord plain = centre_pattern({"       ", "       ", "  ...  ", "  .*.  ", "  ...  ", "       ", "       "});
  set_centre_design(std::vector<PatternRecord>(25, plain));
  build_pattern_runtime();
  ASSERT_EQ(engine_state().pattern_runtime_ready, -1);
  EXPECT_EQ(rt().pattern_bucket_index[0][0][0][0][0].count, 200);

  set_centre_design(std::vector<PatternRecord>(26, plain));
  build_pattern_runtime();
  EXPECT_EQ(engine_state().pattern_runtime_ready, 0);
  EXPECT_EQ(rt().pattern_runtime_count, 200);  // the last complete build stays in place

  PatternRecord loose = plain;
  loose.grid[4][5] = kCellAny;  // below the centre: no bucket key
  set_centre_design({plain, loose});
  build_pattern_runtime();
  EXPECT_EQ(engine_state().pattern_runtime_ready, 0);

  set_centre_design({});
  build_pattern_runtime();
  EXPECT_EQ(engine_state().pattern_runtime_ready, 0);
  EXPECT_EQ(rt().pattern_runtime_count, 0);
}

TEST_F(CentreRuntimeTest, ShowsProgressInBothPassesInTheInterfaceLanguage) {
  set_centre_design(std::vector<PatternRecord>(250, east_stone_pattern('?')));
  build_pattern_runtime();
  const std::vector<std::string> chinese = {"正在加载模式运行库1",   "正在加载模式运行库101", "正在加载模式运行库201",
                                            "正在加载模式运行库1",   "正在加载模式运行库101", "正在加载模式运行库201"};
  EXPECT_EQ(trace.progress, chinese);
  EXPECT_EQ(events.calls, 6);

  trace.progress.clear();
  set_interface_language(1);
  set_centre_design({east_stone_pattern('?')});
  build_pattern_runtime();
  EXPECT_EQ(trace.progress, (std::vector<std::string>{"LOADING NOW=1", "LOADING NOW=1"}));
}

// Runs a check whenever the build lets window events run.
class InspectingEvents final : public EventPump {
 public:
  explicit InspectingEvents(std::function<void()> check) : check_(std::move(check)) {}
  void process_events() override { check_(); }

 private:
  std::function<void()> check_;
};

TEST_F(CentreRuntimeTest, RebuildIsNeverSeenHalfDone) {
  set_centre_design({east_stone_pattern('?')});
  build_pattern_runtime();
  ASSERT_EQ(rt().pattern_runtime_count, 8);

  int checks = 0;
  InspectingEvents inspecting([&] {
    ++checks;
    const CentrePatternState& st = centre_pattern_state();
    EXPECT_EQ(engine_state().pattern_runtime_ready, -1);
    EXPECT_EQ(st.runtime.pattern_runtime_count, 8);
    EXPECT_EQ(st.runtime.pattern_bucket_index[1][0][0][0][1].count, 2);
    // A handler that would reload the library meanwhile is refused.
    EXPECT_THROW(load_pattern_library(), std::runtime_error);
  });
  services().events = &inspecting;
  // Own stone east, enemy stone south: each orientation has a bucket of its own.
  const PatternRecord skewed =
      centre_pattern({"       ", "       ", "  ?.?  ", "  .*X  ", "  ?O?  ", "       ", "       "});
  set_centre_design(std::vector<PatternRecord>(150, skewed));

  build_pattern_runtime();

  EXPECT_EQ(checks, 4);
  EXPECT_EQ(engine_state().pattern_runtime_ready, -1);
  EXPECT_EQ(rt().pattern_runtime_count, 1200);
  EXPECT_EQ(rt().pattern_bucket_index[1][0][0][-1][2].count, 150);
}

}  // namespace
}  // namespace orv::test
