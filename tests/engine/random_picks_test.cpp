// The computer's random picks are deliberately not uniform: each rounds r * n to the
// nearest integer (halves to even) and then shifts or clamps it. These tests sweep r over
// [0, 1) with a pinned random source and check the share of each outcome.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/opening_corners.h"
#include "engine_fixture.h"

namespace orv::test {
namespace {

constexpr int kSweep = 4000;

class RandomPicksTest : public EngineTest {
 protected:
  // Runs `draw` once for every r of an even sweep of [0, 1), with `before` pinned values
  // ahead of r, and returns the share of each outcome.
  std::map<std::int32_t, double> shares(int before, const std::function<std::int32_t()>& draw) {
    std::map<std::int32_t, int> counts;
    for (int i = 0; i < kSweep; ++i) {
      std::vector<double> values(static_cast<std::size_t>(before), 0.0);
      values.push_back((i + 0.5) / kSweep);
      pin(values);
      ++counts[draw()];
    }
    std::map<std::int32_t, double> result;
    for (const auto& [outcome, n] : counts) result[outcome] = static_cast<double>(n) / kSweep;
    return result;
  }

  static void set_candidates(long n) {
    for (long i = 1; i <= n; ++i)
      engine_state().candidate_points[i] = PointXY{static_cast<std::int16_t>(i), 1};
    engine_state().candidate_count = static_cast<std::int16_t>(n);
  }
};

void expect_shares(const std::map<std::int32_t, double>& got, const std::map<std::int32_t, double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [outcome, share] : want) {
    ASSERT_TRUE(got.count(outcome)) << "outcome " << outcome << " never drawn";
    EXPECT_NEAR(got.at(outcome), share, 2.0 / kSweep) << "outcome " << outcome;
  }
}

TEST_F(RandomPicksTest, PickCandidateFavoursTheLastCollected) {
  struct Case {
    long n;
    std::vector<double> shares;  // of candidates 1..n
  };
  const std::vector<Case> cases = {
      {2, {1.0 / 4, 3.0 / 4}},
      {3, {1.0 / 6, 1.0 / 3, 1.0 / 2}},
      {4, {1.0 / 8, 1.0 / 4, 1.0 / 4, 3.0 / 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    set_candidates(c.n);
    std::map<std::int32_t, double> want;
    for (long i = 1; i <= c.n; ++i) want[pack_move(PointXY{static_cast<std::int16_t>(i), 1})] = c.shares[i - 1];
    expect_shares(shares(0, pick_candidate), want);
  }
}

TEST_F(RandomPicksTest, PickCandidateDrawsOnlyForTwoOrMore) {
  engine_state().candidate_count = 0;
  EXPECT_EQ(pick_candidate(), 0);
  set_candidates(1);
  EXPECT_EQ(unpack_move(pick_candidate()), (PointXY{1, 1}));
  EXPECT_EQ(random.position, 0u);
  set_candidates(2);
  pick_candidate();
  EXPECT_EQ(random.reseeds, 1);  // reseeded from the clock before the draw
}

TEST_F(RandomPicksTest, RandomLegalPointFavoursTheFirstLegalPoint) {
  // Three legal points: (2,5), (7,1), (7,9), in collection order (x, then y).
  for (auto& column : engine_state().illegal_points[0]) column.fill(1);
  for (PointXY p : {PointXY{7, 9}, PointXY{2, 5}, PointXY{7, 1}}) engine_state().illegal_points[0][p.x][p.y] = 0;
  const auto got = shares(0, [] {
    pick_random_legal_point(0);
    EXPECT_EQ(engine_state().candidate_count, 1);
    return pack_move(engine_state().candidate_points[1]);
  });
  expect_shares(got, {{pack_move({2, 5}), 1.0 / 2}, {pack_move({7, 1}), 1.0 / 3}, {pack_move({7, 9}), 1.0 / 6}});
  EXPECT_EQ(random.reseeds, 0);  // this draw does not reseed
}

TEST_F(RandomPicksTest, RandomLegalPointIsAPassWhenNothingIsLegal) {
  for (auto& column : engine_state().illegal_points[0]) column.fill(1);
  pick_random_legal_point(0);
  EXPECT_EQ(engine_state().candidate_count, 1);
  EXPECT_EQ(engine_state().candidate_points[1], (PointXY{0, 0}));
}

int corner_of(PointXY p) {
  if (p.x <= 6) return p.y <= 6 ? 1 : 2;
  return p.y >= 14 ? 3 : 4;
}

TEST_F(RandomPicksTest, EmptyCornerPickFavoursTheFirstOpenCorner) {
  // Four open corners: one opening point is drawn for each, then the corner.
  auto got = shares(4, [] { return corner_of(pick_empty_corner_move(0)); });
  expect_shares(got, {{1, 0.375}, {2, 0.25}, {3, 0.25}, {4, 0.125}});

  // Corners 1 and 3 open: 75 % and 25 %.
  set_up(board_with({{{2, 17}, 'X'}, {{18, 2}, 'O'}}));
  got = shares(2, [] { return corner_of(pick_empty_corner_move(0)); });
  expect_shares(got, {{1, 0.75}, {3, 0.25}});
}

TEST_F(RandomPicksTest, OpeningPointTableAndItsTurns) {
  struct Row {
    double r;
    PointXY corner1;
  };
  // c = round(r * 100): 0..30 star, 31..55, 56..80, 81..85, 86..90, 91..95, 96, 97..98,
  // 99..100 star again.
  const std::vector<Row> rows = {
      {0.0, {4, 4}},   {0.302, {4, 4}}, {0.31, {3, 4}},  {0.55, {3, 4}},  {0.56, {4, 3}},
      {0.80, {4, 3}},  {0.81, {3, 5}},  {0.85, {3, 5}},  {0.86, {5, 3}},  {0.90, {5, 3}},
      {0.91, {3, 3}},  {0.95, {3, 3}},  {0.96, {4, 5}},  {0.97, {5, 4}},  {0.98, {5, 4}},
      {0.99, {4, 4}},  {0.999, {4, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("r = " + std::to_string(row.r));
    const auto [a, b] = row.corner1;
    const PointXY turned[5] = {{},
                               {a, b},
                               {b, static_cast<std::int16_t>(20 - a)},
                               {static_cast<std::int16_t>(20 - a), static_cast<std::int16_t>(20 - b)},
                               {static_cast<std::int16_t>(20 - b), a}};
    for (int k = 1; k <= 4; ++k) {
      pin({row.r});
      EXPECT_EQ(random_opening_point(k), turned[k]) << "corner " << k;
    }
  }
  // The second row's example in each corner.
  pin({0.4});
  EXPECT_EQ(random_opening_point(2), (PointXY{4, 17}));
  pin({0.4});
  EXPECT_EQ(random_opening_point(3), (PointXY{17, 16}));
  pin({0.4});
  EXPECT_EQ(random_opening_point(4), (PointXY{16, 3}));
}

}  // namespace
}  // namespace orv::test
