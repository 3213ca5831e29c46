// The side-pattern runtime build: mirrors, specificity, the bucket index and the patterns
// it cannot hold.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/interface_language.h"
#include "tests/support/pattern_fixtures.h"
#include "tests/support/service_doubles.h"

namespace orv::test {
namespace {

class SideRuntimeTest : public PatternEngineTest {
 protected:
  static const SidePatternRuntime& rt() { return side_pattern_state().runtime; }
  static std::int16_t ready() { return engine_state().side_pattern_runtime_ready; }
};

// An own stone left of a move on the edge line: its mirror lands in another bucket.
SidePatternRecord left_stone() { return side_pattern({"X*.", "..."}); }

// Every held runtime record sits once in the bucket of its key, buckets lie one after
// another from position 1 in key order, each ordered by specificity. Returns how many
// times each runtime record appears.
std::map<int, int> index_contents(const SidePatternRuntime& rt) {
  std::map<int, int> seen;
  int expected_start = 1;
  for (int line = 1; line <= 5; ++line)
    for (int left = -1; left <= 1; ++left)
      for (int right = -1; right <= 1; ++right)
        for (int inward = -1; inward <= 1; ++inward)
          for (int own = 0; own <= 18; ++own)
            for (int enemy = 0; enemy <= 18; ++enemy) {
              const BucketRef b = rt.side_pattern_bucket_index[line][left][right][inward][own][enemy];
              EXPECT_EQ(b.start, expected_start);
              expected_start += b.count;
              for (int i = 0; i < b.count; ++i) {
                const int r = rt.side_pattern_bucket_list[b.start + i];
                ++seen[r];
                SidePatternKey key;
                EXPECT_TRUE(side_pattern_key(rt.runtime_side_patterns[r], key));
                EXPECT_EQ(std::tie(key.line, key.left, key.right, key.inward, key.own, key.enemy),
                          std::tie(line, left, right, inward, own, enemy));
                if (i > 0) {
                  EXPECT_GE(rt.runtime_side_patterns[rt.side_pattern_bucket_list[b.start + i - 1]].specificity,
                            rt.runtime_side_patterns[r].specificity);
                }
              }
            }
  return seen;
}

TEST_F(SideRuntimeTest, HoldsEachPatternAndItsMirror) {
  const SidePatternRecord drawn = side_pattern({"O.X*.?", "?..O.."}, {{-2, 1}, {1, 2}}, 3);
  set_side_design({left_stone(), drawn});

  build_side_pattern_runtime();

  ASSERT_EQ(ready(), -1);
  ASSERT_EQ(rt().side_pattern_runtime_count, 4);
  const SidePatternRecord& as_drawn = rt().runtime_side_patterns[2];
  const SidePatternRecord& mirror = rt().runtime_side_patterns[4];
  EXPECT_EQ(as_drawn.specificity, 2 * (2 - -3));  // ey x (ex - sx)
  EXPECT_EQ(side_pattern_state().design_side_patterns[2].specificity, 10);
  EXPECT_EQ(std::tie(mirror.sx, mirror.ex, mirror.dy, mirror.ey, mirror.jj, mirror.specificity),
            std::make_tuple(-2, 3, 1, 2, 3, 10));
  EXPECT_EQ(mirror.grid[3][1], kCellEnemy);
  EXPECT_EQ(mirror.grid[1][1], kCellOwn);
  EXPECT_EQ(mirror.grid[0][2], kCellEnemy);
  EXPECT_EQ(mirror.grid[-2][1], kCellAny);
  EXPECT_EQ(mirror.marks[1], (PointXY{2, 1}));
  EXPECT_EQ(mirror.marks[2], (PointXY{-1, 2}));
  const auto seen = index_contents(rt());
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(seen.count(r) ? seen.at(r) : 0, 1) << r;
}

TEST_F(SideRuntimeTest, DeletedRecordAndItsMirrorEnterNoBucket) {
  SidePatternRecord deleted = left_stone();
  deleted.used = 0;
  for (int c = -9; c <= 9; ++c)
    for (int l = 1; l <= 6; ++l) deleted.grid[c][l] = 0;
  set_side_design({left_stone(), deleted, left_stone()});

  build_side_pattern_runtime();

  ASSERT_EQ(ready(), -1);
  EXPECT_EQ(rt().side_pattern_runtime_count, 6);
  const auto seen = index_contents(rt());
  EXPECT_EQ(seen.count(2), 0u);
  EXPECT_EQ(seen.count(5), 0u);
  for (int r : {1, 3, 4, 6}) EXPECT_EQ(seen.count(r), 1u) << r;
}

TEST_F(SideRuntimeTest, PatternsTheRuntimeCannotHoldAreLeftOutWithATraceLine) {
  SidePatternRecord line_six = side_pattern({"...", "...", "...", "...", "...", ".*."});
  SidePatternRecord loose_key = side_pattern({"?*.", "..."});
  set_side_design({left_stone(), line_six, loose_key, left_stone()});

  build_side_pattern_runtime();

  EXPECT_EQ(ready(), -1);
  ASSERT_EQ(trace.appended.size(), 2u);
  EXPECT_EQ(trace.appended[0], "边模式2未编入运行库：着点线DY=6不在1..5之内");
  EXPECT_NE(trace.appended[1].find("边模式3未编入运行库"), std::string::npos);
  const auto seen = index_contents(rt());
  EXPECT_EQ(seen, (std::map<int, int>{{1, 1}, {4, 1}, {5, 1}, {8, 1}}));
}

TEST_F(SideRuntimeTest, PatternPastAFullBucketIsLeftOutWhole) {
  set_side_design(std::vector<SidePatternRecord>(101, left_stone()));

  build_side_pattern_runtime();

  EXPECT_EQ(ready(), -1);
  EXPECT_EQ(trace.appended, std::vector<std::string>{"边模式101未编入运行库：索引桶已满100个"});

  trace.appended.clear();
  set_interface_language(1);
  build_side_pattern_runtime();
  EXPECT_EQ(trace.appended,
            std::vector<std::string>{"Side pattern 101 left out of the runtime: its index bucket already holds 100 patterns"});
  const auto seen = index_contents(rt());
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_EQ(seen.count(101), 0u);
  EXPECT_EQ(seen.count(202), 0u);
}

TEST_F(SideRuntimeTest, PatternLeftOutGivesUpItsPlacesInTheBucket) {
  // A pattern whose mirror shares its bucket takes two places: 50 of them fill it. The
  // 51st is left out alone; none of its entries may keep a place from an earlier one.
  set_side_design(std::vector<SidePatternRecord>(51, side_pattern({".*.", "..."})));

  build_side_pattern_runtime();

  EXPECT_EQ(ready(), -1);
  EXPECT_EQ(trace.appended, std::vector<std::string>{"边模式51未编入运行库：索引桶已满100个"});
  EXPECT_EQ(rt().side_pattern_bucket_index[1][0][0][0][0][0].count, 100);
  const auto seen = index_contents(rt());
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_EQ(seen.count(51), 0u);
  EXPECT_EQ(seen.count(102), 0u);
}

TEST_F(SideRuntimeTest, ProgressOnlyInTheFirstPass) {
  set_side_design(std::vector<SidePatternRecord>(150, left_stone()));
  // 150 patterns overflow the left-stone bucket: keep the progress check apart from that.
  for (int i = 51; i <= 150; ++i) side_pattern_state().design_side_patterns[i] = side_pattern({"O*.", "..."});
  side_pattern_state().design_side_patterns[150] = side_pattern({".*O", "..."});

  build_side_pattern_runtime();

  EXPECT_EQ(trace.progress, (std::vector<std::string>{"正在加载边模式运行库1", "正在加载边模式运行库101"}));
  EXPECT_EQ(events.calls, 2);

  set_side_design({});
  build_side_pattern_runtime();
  EXPECT_EQ(ready(), 0);
  EXPECT_EQ(rt().side_pattern_runtime_count, 300);  // left as it was
}

}  // namespace
}  // namespace orv::test
