// The library matchers against straightforward versions of themselves: the matchers
// compare packed bit masks and pass over records that cannot match, the references
// compare every cell of every record in turn. Both must give the same results on many
// random positions.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "board/symmetry.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "engine/computer_move.h"
#include "engine/corner_joseki_matcher.h"
#include "engine/half_game_matcher.h"
#include "engine/pattern_records.h"
#include "engine/runtime_builder.h"
#include "engine/runtime_library.h"
#include "engine/side_patterns.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/design_tree_fixture.h"
#include "tests/support/pattern_fixtures.h"
#include "tests/support/synthetic_patterns.h"

namespace orv::test {
namespace {

// A position with stones of both colours on about `density` of the points.
Diagram random_position(std::mt19937& rng, double density) {
  std::uniform_real_distribution<double> draw(0, 1);
  Diagram rows(19, std::string(19, '.'));
  for (std::string& row : rows)
    for (char& c : row) {
      const double d = draw(rng);
      c = d < density / 2 ? 'X' : d < density ? 'O' : '.';
    }
  return rows;
}

// Runs `check` (round, colour to move) on the main board set to 24 random positions,
// denser from round to round, black and white to move in turn.
template <typename Check>
void on_random_positions(unsigned seed, double density, Check check) {
  std::mt19937 rng(seed);
  for (int round = 0; round < 24; ++round) {
    set_up_slot(0, random_position(rng, density + 0.03 * (round % 10)));
    check(round, round % 2 == 0 ? kBlack : kWhite);
  }
}

// The centre pattern that matches at (x, y) for `colour` to move, read cell by cell from
// the runtime's buckets: 0 when none does.
int reference_centre_match(std::int16_t colour, int x, int y) {
  const BoardGrid& cells = board_state().board_cells[0];
  const auto seen = [&](int X, int Y) { return static_cast<std::int16_t>(colour * cells[x + X - 4][y + Y - 4].colour); };
  int core = 0;
  for (int X = 3; X <= 5; ++X)
    for (int Y = 3; Y <= 5; ++Y)
      if (seen(X, Y) == 1 || seen(X, Y) == -1) ++core;
  if (core > 8) return 0;
  const CentrePatternRuntime& rt = centre_pattern_state().runtime;
  for (int k = core; k >= 0; --k) {
    const BucketRef bucket = rt.pattern_bucket_index[seen(5, 4)][seen(3, 4)][seen(4, 3)][seen(4, 5)][k];
    for (int i = 0; i < bucket.count; ++i) {
      const int r = rt.pattern_bucket_list[bucket.start + i];
      const PatternRecord& p = rt.runtime_patterns[r];
      if ((p.sx == 1 && x == 3) || (p.sy == 1 && y == 3) || (p.ex == 7 && x == 17) || (p.ey == 7 && y == 17))
        continue;
      bool passes = true;
      for (int X = p.sx; X <= p.ex && passes; ++X)
        for (int Y = p.sy; Y <= p.ey && passes; ++Y) passes = cell_code_passes(p.grid[X][Y], seen(X, Y));
      if (passes) return r;
    }
  }
  return 0;
}

// The side pattern that matches at strip point (position, line) of the current strip for
// `colour` to move, read cell by cell from the runtime's bucket: 0 when none does.
int reference_side_match(std::int16_t colour, int position, int line) {
  const SidePatternState& st = side_pattern_state();
  const auto seen = [&](int c, int l) {
    const int p = position + c;
    return p >= 1 && p <= 19 ? static_cast<std::int16_t>(colour * st.edge_strip[p][l]) : std::int16_t{0};
  };
  int own = 0;
  int enemy = 0;
  for (int c = -1; c <= 1; ++c)
    for (int l = 1; l <= line; ++l) {
      own += seen(c, l) == 1 ? 1 : 0;
      enemy += seen(c, l) == -1 ? 1 : 0;
    }
  const SidePatternRuntime& rt = st.runtime;
  const BucketRef bucket = rt.side_pattern_bucket_index[line][seen(-1, line)][seen(1, line)][seen(0, line + 1)][own][enemy];
  for (int i = 0; i < bucket.count; ++i) {
    const int r = rt.side_pattern_bucket_list[bucket.start + i];
    const SidePatternRecord& p = rt.runtime_side_patterns[r];
    if (p.dy != line || line > p.ey || position + p.sx <= 0 || position + p.ex >= 20) continue;
    bool passes = true;
    for (int c = p.sx; c <= p.ex && passes; ++c)
      for (int l = 1; l <= p.ey && passes; ++l) passes = cell_code_passes(p.grid[c][l], seen(c, l));
    if (passes) return r;
  }
  return 0;
}

constexpr std::int32_t kJosekiTreeNodes = 6000;
constexpr std::int32_t kBigNodes = 300;
constexpr std::int32_t kJosekiNodes = kJosekiTreeNodes + kBigNodes;
constexpr std::int32_t kHalfGameNodes = 3000;
constexpr std::int16_t kPositionSlot = 30;

// FNV-1a over the values folded in.
class Digest {
 public:
  void add(std::int64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xffu;
      hash_ *= 1099511628211u;
    }
  }
  void add(const std::string& text) {
    for (const char c : text) add(static_cast<unsigned char>(c));
    add(-1);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037u;
};

void add_tables(Digest& d) {
  const EngineState& e = engine_state();
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) {
      d.add(e.joseki_marks[x][y].score);
      d.add(e.urgent_joseki_marks[x][y].score);
      d.add(e.half_game_marks[x][y].score);
      d.add(e.half_game_reply_marks[x][y].score);
      for (const MatchResult* r : {&e.pattern_results[x][y], &e.urgent_pattern_results[x][y],
                                   &e.side_pattern_results[x][y], &e.urgent_side_pattern_results[x][y]}) {
        d.add(r->jj);
        d.add(r->specificity);
        d.add(r->qs);
        for (int m = 1; m <= r->qs; ++m) d.add(r->marks[m].x * 100 + r->marks[m].y);
      }
    }
  d.add(e.urgent_joseki_found);
  d.add(e.urgent_side_pattern_found);
  d.add(e.urgent_pattern_found);
}

// A line of the tree from the root to a random node of depth min_depth or more.
std::vector<PointXY> random_line(DesignSpan tree, std::int32_t nodes, std::mt19937& rng, std::size_t min_depth) {
  for (;;) {
    const auto id = std::uniform_int_distribution<std::int32_t>(1, nodes - 1)(rng);
    std::vector<PointXY> line = design_line(tree, id);
    if (line.size() >= min_depth) return line;
  }
}

// Plays the line's stones (black first) through board symmetry t where the point is empty
// and the play legal; returns the last point played, (0, 0) none.
PointXY put_line(std::int16_t slot, const std::vector<PointXY>& line, int t) {
  std::int16_t colour = kBlack;
  PointXY last{};
  for (const PointXY m : line) {
    if (m.x > 0 && m.y > 0) {
      const PointXY p = symmetric_point(t, m);
      if (check_move(slot, p.x, p.y, colour) == 0) {
        play_move(slot, p.x, p.y, colour);
        last = p;
      }
    }
    colour = static_cast<std::int16_t>(-colour);
  }
  return last;
}

void add_random_stones(std::int16_t slot, std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> coord(1, 19);
  for (int placed = 0, tries = 0; placed < count && tries < 2000; ++tries) {
    const std::int16_t colour = board_state().slot_move_count[slot] % 2 == 0 ? kBlack : kWhite;
    const PointXY p{static_cast<std::int16_t>(coord(rng)), static_cast<std::int16_t>(coord(rng))};
    if (check_move(slot, p.x, p.y, colour) != 0) continue;
    play_move(slot, p.x, p.y, colour);
    ++placed;
  }
}

// Pairs of nodes kJosekiTreeNodes.. under random nodes of a tree within 11 x 11: a move on
// line 12 beside the corner and an answer on line 13. Their records are BIG, matched in the
// large window, and the first proposes the second.
void add_big_lines(DesignSpan tree, unsigned seed) {
  std::mt19937 rng(seed);
  const auto on_line = [&](std::int16_t line) {
    const auto along = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 11)(rng));
    return rng() % 2 == 0 ? PointXY{line, along} : PointXY{along, line};
  };
  for (std::int32_t id = kJosekiTreeNodes; id + 1 < kJosekiNodes;) {
    const std::int32_t parent = std::uniform_int_distribution<std::int32_t>(0, kJosekiTreeNodes - 1)(rng);
    const DesignNode& up = tree[static_cast<std::size_t>(parent)];
    if (up.child_count >= 40) continue;
    const PointXY move = on_line(12);
    bool taken = false;
    for (long k = 1; k <= up.child_count; ++k) {
      const DesignNode& sibling = tree[static_cast<std::size_t>(up.children[k])];
      taken = taken || (sibling.ZX == move.x && sibling.ZY == move.y);
    }
    if (taken) continue;
    add_design_node(tree, id, parent, move);
    add_design_node(tree, id + 1, id, on_line(13));
    id += 2;
  }
}

class MatcherReferenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reset_pattern_engines();
  }
  void TearDown() override {
    reset_pattern_engines();
    EngineTest::TearDown();
  }
};

TEST_F(MatcherReferenceTest, CentrePatternsMatchAsTheCellByCellSearch) {
  fill_centre_library();
  build_pattern_runtime();
  ASSERT_EQ(engine_state().pattern_runtime_ready, -1);
  int matched = 0;
  on_random_positions(7, 0.15, [&](int round, std::int16_t colour) {
    for (std::int16_t x = 3; x <= 17; ++x)
      for (std::int16_t y = 3; y <= 17; ++y) {
        reset_move_tables();
        match_pattern_at(0, colour, x, y);
        const MatchResult& got = engine_state().pattern_results[x][y];
        const int r = reference_centre_match(colour, x, y);
        const std::string at = "round " + std::to_string(round) + " at " + describe({x, y});
        if (r == 0) {
          EXPECT_EQ(got.jj, -1) << at;
          continue;
        }
        ++matched;
        const PatternRecord& p = centre_pattern_state().runtime.runtime_patterns[r];
        ASSERT_EQ(got.jj, p.jj) << at;
        EXPECT_EQ(got.specificity, p.specificity) << at;
        ASSERT_EQ(got.qs, p.qs) << at;
        for (int m = 1; m <= p.qs; ++m) EXPECT_EQ(got.marks[m], p.marks[m]) << at;
      }
  });
  EXPECT_GT(matched, 500);  // the library is not so strict that nothing matches
}

TEST_F(MatcherReferenceTest, SidePatternsMatchAsTheCellByCellSearch) {
  fill_side_library();
  build_side_pattern_runtime();
  ASSERT_EQ(engine_state().side_pattern_runtime_ready, -1);
  int matched = 0;
  on_random_positions(8, 0.1, [&](int round, std::int16_t colour) {
    for (std::int16_t side = 1; side <= 4; ++side) {
      extract_edge_strip(0, side);
      for (std::int16_t position = 2; position <= 18; ++position)
        for (std::int16_t line = 1; line <= 5; ++line) {
          MatchResult& got = side_pattern_state().edge_strip_results[position][line];
          got = MatchResult{};
          match_side_pattern_at(0, colour, position, line);
          const int r = reference_side_match(colour, position, line);
          const std::string at = "round " + std::to_string(round) + " side " + std::to_string(side) + " at " +
                                 describe({position, line});
          if (r == 0) {
            EXPECT_EQ(got.qs, MatchResult{}.qs) << at;
            EXPECT_EQ(got.specificity, MatchResult{}.specificity) << at;
            continue;
          }
          ++matched;
          const SidePatternRecord& p = side_pattern_state().runtime.runtime_side_patterns[r];
          ASSERT_EQ(got.specificity, p.specificity) << at;
          EXPECT_EQ(got.jj, p.jj) << at;
          ASSERT_EQ(got.qs, p.qs) << at;
          for (int m = 1; m <= p.qs; ++m) EXPECT_EQ(got.marks[m].x, position + p.marks[m].x) << at;
        }
    }
  });
  EXPECT_GT(matched, 100);
}

TEST_F(MatcherReferenceTest, CentreRefusalsFollowTheCellCodes) {
  const std::int16_t codes[] = {kCellEmpty, kCellOwn, kCellEnemy, kCellOwnOrEmpty, kCellEnemyOrEmpty, kCellStone,
                                kCellAny, 7};
  for (const std::int16_t code : codes) {
    PatternRecord p;
    p.sx = 2;
    p.ex = 7;
    p.sy = 1;
    p.ey = 3;
    p.grid[7][3] = code;
    const PatternRefusals r = pattern_refusals(p);
    const std::uint64_t bit = std::uint64_t{1} << (7 * 6 + 2);
    EXPECT_EQ((r.own & bit) == 0, cell_code_passes(code, 1)) << code;
    EXPECT_EQ((r.enemy & bit) == 0, cell_code_passes(code, -1)) << code;
    EXPECT_EQ((r.empty & bit) == 0, cell_code_passes(code, 0)) << code;
    EXPECT_EQ((r.other & bit) == 0, cell_code_passes(code, kBorder)) << code;
    EXPECT_EQ(r.edges, 2 | 4) << code;
  }
}

// Every library matcher on many random positions, its whole output folded into one number:
// the tables of marks and matches, the trace lines and the move the cascade chooses. The
// number was taken from the matchers as they compared every record and every cell one by
// one; the matchers that pass over records and cells in bulk must give the same.
TEST_F(MatcherReferenceTest, EveryMatcherGivesTheResultsOfTheRecordByRecordSearch) {
  {
    const TempProgramFolder folder;
    // Joseki lines up to 12 points from the corner, so that some records are BIG.
    random_design_tree(joseki_design_span(), kJosekiRuntime, joseki_tree_shape(kJosekiTreeNodes, 11), 5);
    add_big_lines(joseki_design_span(), 5);
    joseki_design_tree().joseki_design_loaded = -1;
    Joseki_load_SJK_TO_YXK();
    random_design_tree(half_game_design_span(), kHalfGameRuntime, half_game_tree_shape(kHalfGameNodes), 6);
    half_game_design_tree().half_game_design_loaded = -1;
    banJU_load_SJK_TO_YXK();
    fill_centre_library();
    build_pattern_runtime();
    fill_side_library();
    build_side_pattern_runtime();
  }
  ASSERT_EQ(joseki_runtime().joseki_runtime_nodes.size(), static_cast<std::size_t>(kJosekiNodes));
  ASSERT_EQ(half_game_runtime().half_game_runtime_nodes.size(), static_cast<std::size_t>(kHalfGameNodes));
  ASSERT_EQ(engine_state().pattern_runtime_ready, -1);
  ASSERT_EQ(engine_state().side_pattern_runtime_ready, -1);

  pin({0.37, 0.81, 0.12, 0.55, 0.93, 0.26});
  std::mt19937 rng(11);
  Digest digest;
  int joseki_proposals = 0;
  for (int round = 0; round < 60; ++round) {
    const int kind = round % 3;
    clear_board_slot(kPositionSlot);
    PointXY last{};
    if (kind == 0) {  // four corners from joseki lines, stones between them
      for (int t : {1, 2, 3, 4}) {
        const int mirror = std::uniform_int_distribution<int>(0, 1)(rng) != 0 ? t + 4 : t;
        last = put_line(kPositionSlot, random_line(joseki_design_span(), kJosekiNodes, rng, 4), mirror);
      }
      add_random_stones(kPositionSlot, rng, 20 + round);
    } else if (kind == 1) {  // one corner, answered at once; every other time a BIG line
      const int t = 1 + static_cast<int>(rng() % 8);
      std::vector<PointXY> line = random_line(joseki_design_span(), kJosekiNodes, rng, 2);
      if (round % 2 == 0)
        line = design_line(joseki_design_span(), kJosekiTreeNodes + 2 * static_cast<std::int32_t>(rng() % (kBigNodes / 2)));
      last = put_line(kPositionSlot, line, t);
    } else {  // a half-game line along one side
      const int t = 1 + static_cast<int>(rng() % 8);
      last = put_line(kPositionSlot, random_line(half_game_design_span(), kHalfGameNodes, rng, 6), t);
      if (round % 2 == 0) add_random_stones(kPositionSlot, rng, 5);
    }
    copy_board_slot(kPositionSlot, 0);
    reset_computer_game_state();
    EngineState& e = engine_state();
    e.use_half_game_library = e.use_corner_joseki = e.use_side_patterns = e.use_centre_patterns = -1;
    joseki_runtime().joseki_runtime_loaded = -1;
    half_game_runtime().half_game_runtime_loaded = -1;
    e.joseki_max_match = static_cast<std::int16_t>(9 + round % 3);
    e.joseki_min_match = static_cast<std::int16_t>(round % 9);  // 0..8, also below the settings' 6
    e.joseki_extra_match = static_cast<std::int16_t>(1 + round % 4);
    const PointXY answered = round % 5 == 4 ? PointXY{} : last;

    // Both colours in turn, the second with the counters the first left.
    for (const std::int16_t colour : {kBlack, kWhite}) {
      trace.appended.clear();
      build_illegal_map(0, colour, 0, e.illegal_points);
      reset_move_tables();
      // A matcher that fails (a key run with more BIG records than the large window takes)
      // is part of the result.
      for (const MoveSource& matcher : {MoveSource(find_half_game_moves), MoveSource(recommend_corner_joseki),
                                       MoveSource(match_side_patterns), MoveSource(match_centre_patterns)}) {
        try {
          matcher(0, colour, answered);
        } catch (const std::exception& error) {
          digest.add(std::string(error.what()));
        }
      }
      add_tables(digest);
      for (const std::string& line : trace.appended) digest.add(line);
      for (int x = 1; x <= 19; ++x)
        for (int y = 1; y <= 19; ++y) joseki_proposals += e.joseki_marks[x][y].score >= 0 ? 1 : 0;

      trace.appended.clear();
      random.position = 0;
      const std::optional<std::int32_t> move = choose_computer_move(turn(colour));
      ASSERT_TRUE(move.has_value()) << "round " << round;
      digest.add(*move);
      for (const std::string& line : trace.appended) digest.add(line);
    }
  }
  EXPECT_GT(joseki_proposals, 50);  // the corner positions are found in the library
  EXPECT_EQ(digest.value(), 13285627220349339138u);
}

}  // namespace
}  // namespace orv::test
