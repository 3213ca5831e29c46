/*
 * Checks analyse_strings, which gives every live string of a board slot the points at distances 1
 * to 4 (rings), the empty ones among them (liberty rings, each point with a kind), the enemy and
 * friendly stones met, and weighted freedom sums. Each test plays stones into its own slot, runs
 * analyse_strings after the last move, and reads the results through string_analysis(slot) and the
 * string numbers stored on board_state's cells. Hand-worked positions pin exact orders, kinds and
 * weights. Random games and the crowded board compare every string with the fixture's
 * breadth-first reference and check that each ring's runs are packed from 1 in string-number
 * order.
 */
#include "analysis/position/string_analysis.h"

#include <gtest/gtest.h>

#include <random>

#include "board/move_play.h"
#include "board/slots.h"
#include "tests/position/position_fixture.h"
#include "tests/support/random_moves.h"

namespace orv {
namespace {

using test::Points;
using test::points_of;

// Reads the string number stored on the slot's cell, which is the index into string_info and the
// runs.
std::int16_t string_at(std::int16_t slot, std::int16_t x, std::int16_t y) {
  return board_state().board_cells[slot][x][y].string;
}

// Clears the slot first, so each call leaves only the given black stones, played in the order
// listed.
void play_black_stones(std::int16_t slot, std::initializer_list<PointXY> stones) {
  clear_board_slot(slot);
  for (const PointXY p : stones) play_move(slot, p.x, p.y, kBlack);
}

// Keeps the run's order and drops every point whose kind differs, so callers sort before comparing
// sets.
Points kinds_of(const SlotStringAnalysis& a, std::int16_t s, long ring, std::int16_t kind) {
  Points result;
  for (const LibertyPoint& p : a.liberty_run(s, ring))
    if (p.kind == kind) result.push_back({p.x, p.y});
  return result;
}

// Returns -1 and records a failure when the point is not on that liberty ring, so a missing point
// fails even when the expected kind would match.
std::int16_t kind_at(const SlotStringAnalysis& a, std::int16_t s, long ring, PointXY at) {
  for (const LibertyPoint& p : a.liberty_run(s, ring))
    if (p.x == at.x && p.y == at.y) return p.kind;
  ADD_FAILURE() << "not on liberty ring " << ring;
  return -1;
}

// Only indices 1 to 4 hold ring results; index 0 is not read.
std::array<std::int16_t, 4> freedom_of(const SlotStringAnalysis& a, std::int16_t s) {
  const StringInfo& info = a.string_info[s];
  return {info.freedom[1], info.freedom[2], info.freedom[3], info.freedom[4]};
}

TEST(StringAnalysis, ALoneCentreStoneHasItsRingsKindsAndWeights) {
  const std::int16_t slot = 30;
  play_black_stones(slot, {{10, 10}});
  analyse_strings(slot);
  const SlotStringAnalysis& a = string_analysis(slot);
  const std::int16_t s = string_at(slot, 10, 10);

  // The ring order is the order of first discovery: each point of the previous ring is expanded in
  // turn, trying -x, +x, -y, +y, so (9, 10) yields (8, 10), (9, 9), (9, 11) before (11, 10) yields
  // its three.
  const Points ring1 = {{9, 10}, {11, 10}, {10, 9}, {10, 11}};
  const Points ring2 = {{8, 10}, {9, 9}, {9, 11}, {12, 10}, {11, 9}, {11, 11}, {10, 8}, {10, 12}};
  EXPECT_EQ(points_of(a.ring_run(s, 1)), ring1);
  EXPECT_EQ(points_of(a.ring_run(s, 2)), ring2);
  EXPECT_EQ(a.ring_run(s, 3).size(), 12u);
  EXPECT_EQ(a.ring_run(s, 4).size(), 16u);
  // With no other stones on the board, every ring point is empty, so each liberty run equals its
  // ring run.
  for (long k = 1; k <= 4; ++k)
    EXPECT_EQ(points_of(a.liberty_run(s, k)), points_of(a.ring_run(s, k))) << "ring " << k;

  std::vector<std::int16_t> ring2_kinds;
  for (const LibertyPoint& p : a.liberty_run(s, 2)) ring2_kinds.push_back(p.kind);
  // Kind 2 marks a point straight out from the stone at offset (0, 2) and kind 1 a diagonal at (1,
  // 1); the list follows the discovery order of ring2 above.
  EXPECT_EQ(ring2_kinds, (std::vector<std::int16_t>{2, 1, 1, 2, 1, 1, 2, 2}));
  // On ring 3 the four straight points at offset (0, 3) are kind 4 and the other eight, at (1, 2),
  // are kind 3.
  EXPECT_EQ(test::sorted(kinds_of(a, s, 3, 4)), test::sorted({{7, 10}, {13, 10}, {10, 7}, {10, 13}}));
  EXPECT_EQ(kinds_of(a, s, 3, 3).size(), 8u);
  // On ring 4 the straight points are kind 6, the diagonals at (2, 2) kind 7, and the eight at (1,
  // 3) kind 5.
  EXPECT_EQ(test::sorted(kinds_of(a, s, 4, 6)), test::sorted({{6, 10}, {14, 10}, {10, 6}, {10, 14}}));
  EXPECT_EQ(test::sorted(kinds_of(a, s, 4, 7)), test::sorted({{8, 8}, {8, 12}, {12, 8}, {12, 12}}));
  EXPECT_EQ(kinds_of(a, s, 4, 5).size(), 8u);
  EXPECT_EQ(kinds_of(a, s, 1, 0).size(), 4u);
  // Freedom adds the liberty counts weighted 8, 4, 2, 1 and keeps a running total: 8·4 = 32, 32 +
  // 4·8 = 64, 64 + 2·12 = 88, 88 + 16 = 104.
  EXPECT_EQ(freedom_of(a, s), (std::array<std::int16_t, 4>{32, 64, 88, 104}));
}

TEST(StringAnalysis, ACornerStoneStopsAtTheEdge) {
  const std::int16_t slot = 31;
  play_black_stones(slot, {{1, 1}});
  analyse_strings(slot);
  const SlotStringAnalysis& a = string_analysis(slot);
  const std::int16_t s = string_at(slot, 1, 1);

  EXPECT_EQ(points_of(a.ring_run(s, 1)), (Points{{2, 1}, {1, 2}}));
  // From the corner, the rings hold 2, 3, 4 and 5 points, because the board edge cuts each diamond
  // down to its on-board quarter.
  EXPECT_EQ(points_of(a.ring_run(s, 2)), (Points{{3, 1}, {2, 2}, {1, 3}}));
  EXPECT_EQ(a.ring_run(s, 3).size(), 4u);
  EXPECT_EQ(a.ring_run(s, 4).size(), 5u);
  EXPECT_EQ(kind_at(a, s, 2, {3, 1}), 2);
  EXPECT_EQ(kind_at(a, s, 2, {2, 2}), 1);
  EXPECT_EQ(kind_at(a, s, 2, {1, 3}), 2);
  // The same weights on the corner's ring sizes: 8·2 = 16, +4·3 = 28, +2·4 = 36, +5 = 41.
  EXPECT_EQ(freedom_of(a, s), (std::array<std::int16_t, 4>{16, 28, 36, 41}));
}

TEST(StringAnalysis, AnAdjacentEnemyStoneIsAnEnemyPointAndForcesADetour) {
  const std::int16_t slot = 32;
  clear_board_slot(slot);
  play_move(slot, 10, 10, kBlack);
  play_move(slot, 11, 10, kWhite);
  analyse_strings(slot);
  const SlotStringAnalysis& a = string_analysis(slot);
  const std::int16_t black = string_at(slot, 10, 10);
  const std::int16_t white = string_at(slot, 11, 10);

  EXPECT_EQ(points_of(a.ring_run(black, 1)), (Points{{9, 10}, {11, 10}, {10, 9}, {10, 11}}));
  // The ring search steps onto stones but the liberty runs keep only empty points, so (11, 10) is
  // in the ring and missing from the liberties.
  EXPECT_EQ(points_of(a.liberty_run(black, 1)), (Points{{9, 10}, {10, 9}, {10, 11}}));
  const Points ring2 = points_of(a.ring_run(black, 2));
  EXPECT_NE(std::find(ring2.begin(), ring2.end(), PointXY{12, 10}), ring2.end());
  // (12, 10) is 2 steps away through the white stone, but 4 steps away by empty points around it,
  // so as a liberty it is on ring 4 with kind 6 (offset (0, 2)).
  EXPECT_EQ(kind_at(a, black, 4, {12, 10}), 6);
  for (const std::int16_t s : {black, white}) {
    SCOPED_TRACE(s);
    const StringInfo& info = a.string_info[s];
    // Both strings see the same mirrored shape: 3, 7, 11 and 16 liberties give 24, 52, 74 and 90.
    EXPECT_EQ(freedom_of(a, s), (std::array<std::int16_t, 4>{24, 52, 74, 90}));
    // Each enemy stone is counted only on the ring where the search first reaches it, so the
    // single adjacent stone appears once, on ring 1.
    EXPECT_EQ((std::array<std::int16_t, 4>{info.enemy_count[1], info.enemy_count[2],
                                           info.enemy_count[3], info.enemy_count[4]}),
              (std::array<std::int16_t, 4>{1, 0, 0, 0}));
  }
  EXPECT_EQ(points_of(a.enemy_run(black, 1)), (Points{{11, 10}}));
  EXPECT_EQ(points_of(a.enemy_run(white, 1)), (Points{{10, 10}}));
}

TEST(StringAnalysis, TheStoneListOrderDecidesTiesBetweenEquallyNearStones) {
  const std::int16_t slot = 33;
  struct Case {
    std::initializer_list<PointXY> play_order;
    std::int16_t kind_12_10;
    std::int16_t kind_11_9;
  };
  // (12, 10) and (11, 9) are 2 steps from two different stones of the string. The kind follows the
  // stone its first-found path starts from, so swapping the play order swaps kinds 2 and 1.
  for (const Case& c : {Case{{{10, 10}, {10, 11}, {11, 11}}, 2, 1},
                        Case{{{11, 11}, {10, 11}, {10, 10}}, 1, 2}}) {
    SCOPED_TRACE(c.kind_12_10);
    play_black_stones(slot, c.play_order);
    analyse_strings(slot);
    const SlotStringAnalysis& a = string_analysis(slot);
    const std::int16_t s = string_at(slot, 10, 10);
    EXPECT_EQ(kind_at(a, s, 2, {12, 10}), c.kind_12_10);
    EXPECT_EQ(kind_at(a, s, 2, {11, 9}), c.kind_11_9);
  }
}

TEST(StringAnalysis, StonesOfTheSameColourTwoApartAreEachOthersFriendsOnRing2) {
  const std::int16_t slot = 34;
  play_black_stones(slot, {{10, 10}, {12, 10}});
  analyse_strings(slot);
  const SlotStringAnalysis& a = string_analysis(slot);
  const std::int16_t left = string_at(slot, 10, 10);
  const std::int16_t right = string_at(slot, 12, 10);
  // Friends are recorded from ring 2 on, since a same-coloured stone at distance 1 would be part
  // of the string itself.
  EXPECT_EQ(points_of(a.friend_run(left, 2)), (Points{{12, 10}}));
  EXPECT_EQ(points_of(a.friend_run(right, 2)), (Points{{10, 10}}));
  // The search goes on past the friendly stone: (14, 10) is 4 steps from (10, 10) through it.
  const Points ring4 = points_of(a.ring_run(left, 4));
  EXPECT_NE(std::find(ring4.begin(), ring4.end(), PointXY{14, 10}), ring4.end());
}

TEST(StringAnalysis, AStringWithoutLibertiesWeighsNothingAndKeepsItsPlaceInTheRuns) {
  const std::int16_t slot = 35;
  // The white stone at (1, 1) has lost its liberties on a replayed board; its record
  // stands between the black strings.
  play_black_stones(slot, {{5, 5}, {2, 1}, {1, 2}});
  // Plays white into the corner surrounded by black, so the white string has no empty point at any
  // distance.
  play_move(slot, 1, 1, kWhite);  // plain play keeps the mover's string without liberties
  play_move(slot, 15, 15, kBlack);
  ASSERT_EQ(board_state().board_cells[slot][1][1].colour, kWhite);
  analyse_strings(slot);
  const SlotStringAnalysis& a = string_analysis(slot);
  const std::int16_t white = string_at(slot, 1, 1);
  const StringInfo& info = a.string_info[white];
  EXPECT_EQ(freedom_of(a, white), (std::array<std::int16_t, 4>{0, 0, 0, 0}));
  // Runs are packed in string-number order, so the white string's empty liberty run must start
  // just after the liberty-ring-1 points of all live strings numbered below it.
  std::int16_t before = 0;  // liberty-ring-1 points of the strings numbered below white
  for (std::int16_t s = 1; s < white; ++s)
    if (board_state().slot_strings[slot][s].stone_count > 0) before += a.string_info[s].liberty_count[1];
  for (long k = 1; k <= 4; ++k) EXPECT_EQ(info.liberty_count[k], 0);
  // A string with no liberties still gets a start, the place where the next run would begin, so
  // the starts stay ordered.
  EXPECT_EQ(info.liberty_start[1], before + 1);
}

TEST(StringAnalysis, AFreedRecordKeepsItsResultsAndTheOthersArePackedFromOne) {
  const std::int16_t slot = 36;
  clear_board_slot(slot);
  // As the first string played on a cleared slot, white gets record 1, so freeing it leaves a hole
  // at the front of the numbering.
  play_move(slot, 1, 1, kWhite);   // string 1, captured below
  play_move(slot, 10, 10, kBlack);
  play_move(slot, 2, 1, kBlack);
  analyse_strings(slot);
  const std::int16_t white = string_at(slot, 1, 1);
  // Copies the white string's results before the capture, so they can be compared after the next
  // analysis.
  const StringInfo kept = string_analysis(slot).string_info[white];
  play_move(slot, 1, 2, kBlack);
  // Black at (1, 2) takes the white stone's last liberty; a stone count of 0 marks the record as
  // free.
  ASSERT_EQ(board_state().slot_strings[slot][white].stone_count, 0);

  analyse_strings(slot);
  const SlotStringAnalysis& a = string_analysis(slot);
  const StringInfo& now = a.string_info[white];
  // analyse_strings skips free records, so the freed string keeps its former counts, starts and
  // freedoms unchanged.
  for (long k = 1; k <= 4; ++k) {
    EXPECT_EQ(now.ring_count[k], kept.ring_count[k]);
    EXPECT_EQ(now.ring_start[k], kept.ring_start[k]);
    EXPECT_EQ(now.liberty_count[k], kept.liberty_count[k]);
    EXPECT_EQ(now.enemy_count[k], kept.enemy_count[k]);
    EXPECT_EQ(now.freedom[k], kept.freedom[k]);
  }
  // The first live string's runs start at 1 again, and each further one right after.
  std::array<long, 5> next{0, 1, 1, 1, 1};
  for (std::int16_t s = 1; s <= kMaxStrings; ++s) {
    if (board_state().slot_strings[slot][s].stone_count <= 0) continue;
    for (long k = 1; k <= 4; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      EXPECT_EQ(a.string_info[s].ring_start[k], next[kk]) << "string " << s << " ring " << k;
      next[kk] += a.string_info[s].ring_count[k];
    }
  }
}

// The offsets (|dx|, |dy| in either order) at which the stone that decides a kind can
// stand: the shortest empty path back to the string ends on a stone 2, 3 or 4 steps away
// (2 for a ring-4 point whose path bends around other stones).
bool kind_has_its_stone(const BoardGrid& cells, std::int16_t string, const LibertyPoint& p) {
  using Offsets = std::vector<std::pair<int, int>>;
  // Indexed by kind; each entry lists the offsets of the stone that the kind names. Kind 0 is
  // empty because ring-1 points are never checked here. Kinds 5 and 6 each have a second, shorter
  // offset for paths that bend around stones.
  static const std::array<Offsets, 8> kOffsets = {
      Offsets{}, Offsets{{1, 1}}, Offsets{{0, 2}}, Offsets{{1, 2}}, Offsets{{0, 3}},
      Offsets{{1, 3}, {1, 1}}, Offsets{{0, 4}, {0, 2}}, Offsets{{2, 2}}};
  // Each offset is tried in both coordinate orders and all four sign combinations, so kind 3 at
  // (12, 11) passes through the stone at (10, 10), found as (1, 2) swapped to (2, 1).
  for (const auto& [a, b] : kOffsets[static_cast<std::size_t>(p.kind)])
    for (const auto& [dx, dy] : {std::pair{a, b}, std::pair{b, a}})
      for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) {
          const int x = p.x + sx * dx;
          const int y = p.y + sy * dy;
          if (x >= 1 && x <= 19 && y >= 1 && y <= 19 && cells[x][y].colour != kEmpty &&
              cells[x][y].string == string)
            return true;
        }
  return false;
}

// Checks every live string of the slot against an independent breadth-first search, the
// packing of the runs, and that each liberty point's kind has a stone where it says.
void expect_matches_reference(std::int16_t slot) {
  // Only live records are checked, and four packing counters per kind of run track where the next
  // live string's run must start.
  const SlotStringAnalysis& a = string_analysis(slot);
  const BoardState& st = board_state();
  const BoardGrid& cells = st.board_cells[slot];
  std::array<long, 4> used{};
  std::array<long, 4> liberties_used{};
  std::array<long, 4> enemies_used{};
  std::array<long, 4> friends_used{};
  for (std::int16_t s = 1; s <= kMaxStrings; ++s) {
    const StringRecord& record = st.slot_strings[slot][s];
    if (record.stone_count <= 0) continue;
    SCOPED_TRACE("string " + std::to_string(s));
    const StringInfo& info = a.string_info[s];
    // The full rings may pass over any point, stones included; the liberty rings below may step
    // only onto empty points.
    const auto rings = test::reference_rings(cells, s, [](const BoardCell&) { return true; });
    const auto liberties =
        test::reference_rings(cells, s, [](const BoardCell& c) { return c.colour == kEmpty; });
    int weight = 0;
    for (long k = 1; k <= 4; ++k) {
      const auto i = static_cast<std::size_t>(k - 1);
      EXPECT_EQ(test::sorted(points_of(a.ring_run(s, k))), rings[i]) << "ring " << k;
      EXPECT_EQ(test::sorted(points_of(a.liberty_run(s, k))), liberties[i]) << "liberty ring " << k;
      Points enemies;
      Points friends;
      for (const PointXY p : rings[i]) {
        // Colours are signed, so the enemy is the negated colour of the string's record.
        if (cells[p.x][p.y].colour == -record.colour) enemies.push_back(p);
        if (cells[p.x][p.y].colour == record.colour) friends.push_back(p);
      }
      EXPECT_EQ(test::sorted(points_of(a.enemy_run(s, k))), enemies) << "enemies " << k;
      // Same-coloured stones cannot touch the string at distance 1, so ring 1 has no friend run
      // and the reference must find none there.
      if (k >= 2) {
        EXPECT_EQ(test::sorted(points_of(a.friend_run(s, k))), friends) << "friends " << k;
      } else {
        EXPECT_TRUE(friends.empty());
      }
      for (const LibertyPoint& p : a.liberty_run(s, k)) {
        // The kind must match its ring: 0 on ring 1, 1 or 2 on ring 2, 3 or 4 on ring 3, and 5 or
        // more on ring 4.
        const bool kind_fits_ring = k == 1 ? p.kind == 0 : k == 2 ? (p.kind == 1 || p.kind == 2)
                                    : k == 3 ? (p.kind == 3 || p.kind == 4) : p.kind >= 5;
        EXPECT_TRUE(kind_fits_ring) << "kind " << p.kind << " on liberty ring " << k;
        if (kind_fits_ring && k >= 2) {
          EXPECT_TRUE(kind_has_its_stone(cells, s, p)) << "kind " << p.kind << " at " << p.x << "," << p.y;
        }
      }
      // The weight halves each ring, 8, 4, 2, 1, and adds up as it goes; freedom k is the sum over
      // rings 1 to k, not ring k alone.
      weight += (8 >> (k - 1)) * static_cast<int>(liberties[i].size());
      EXPECT_EQ(info.freedom[k], weight) << "freedom " << k;
      // Starts are 1-based: each live string's run begins right after the runs of the live strings
      // numbered below it.
      EXPECT_EQ(info.ring_start[k], used[i] + 1);
      EXPECT_EQ(info.liberty_start[k], liberties_used[i] + 1);
      EXPECT_EQ(info.enemy_start[k], enemies_used[i] + 1);
      used[i] += info.ring_count[k];
      liberties_used[i] += info.liberty_count[k];
      enemies_used[i] += info.enemy_count[k];
      if (k >= 2) {
        EXPECT_EQ(info.friend_start[k], friends_used[i] + 1);
        friends_used[i] += info.friend_count[k];
      }
    }
  }
}

// Three fixed seeds make the games repeatable. The analysis is checked every 20 moves, 13 times
// per game.
TEST(StringAnalysis, RandomGamesMatchAReferenceSearch) {
  const std::int16_t slot = 37;
  for (const unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    clear_board_slot(slot);
    for (int move = 1; move <= 260; ++move) {
      const std::int16_t colour = test::side_to_move(board_state().slot_move_count[slot]);
      const PointXY p = test::random_legal_point(slot, colour, rng);
      play_move(slot, p.x, p.y, colour);
      if (move % 20 != 0) continue;
      analyse_strings(slot);
      expect_matches_reference(slot);
      // Stops at the first failing check, so one fault does not flood the output with hundreds of
      // follow-on mismatches.
      if (HasFailure()) return;
    }
  }
}

// The crowded board puts nearly 300 one-stone strings next to each other, which stresses the run
// sizes.
TEST(StringAnalysis, ACrowdedBoardAnalysesCompletely) {
  const std::int16_t slot = 38;
  test::set_up_slot(slot, test::crowded_board());
  analyse_strings(slot);
  expect_matches_reference(slot);
  // Far more enemy stones on ring 3 and friendly stones on ring 4 than pools of a fixed
  // 2000 points per slot would hold.
  const SlotStringAnalysis& a = string_analysis(slot);
  long enemies_ring3 = 0;
  long friends_ring4 = 0;
  for (std::int16_t s = 1; s <= kMaxStrings; ++s) {
    if (board_state().slot_strings[slot][s].stone_count <= 0) continue;
    enemies_ring3 += a.string_info[s].enemy_count[3];
    friends_ring4 += a.string_info[s].friend_count[4];
  }
  // Passing 2000 on either total shows that the enemy and friend runs grow with the board and are
  // not cut at a fixed size.
  EXPECT_GT(enemies_ring3, 2000);
  EXPECT_GT(friends_ring4, 2000);
}

TEST(StringAnalysis, SlotsOutsideTheTablesAreRefused) {
  // The slots just outside the range, -1 and 101, must throw std::out_of_range rather than index
  // the tables.
  EXPECT_THROW(analyse_strings(-1), std::out_of_range);
  EXPECT_THROW(analyse_strings(101), std::out_of_range);
}

}  // namespace
}  // namespace orv
