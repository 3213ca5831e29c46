// The ladder reading (ladder_reading.h) against the plain search of the differential test, on
// generated small corners and pockets, closed, where both can read: every capture the ladder
// reading finds (the defender's moves pruned to a ladder's few, the attacker's to ataris) the
// plain search, reading every move of both sides and the pass, finds too. So the pruning of
// the defender's moves changes no verdict the reading gives.

#include <gtest/gtest.h>

#include <random>

#include "tests/content/chase_corners.h"
#include "tests/content/ladder_reading.h"
#include "tests/support/board_diagram.h"

namespace orv::test {
namespace {

std::string rows_text(const Corner& c) {
  std::string text;
  for (const std::string& row : corner_rows(c)) text += row + "\n";
  return text;
}

TEST(LadderReadingTest, ThePruningChangesNothingAndEveryCaptureFoundIsOneTheFullSearchFinds) {
  int compared = 0;
  int ladders = 0;
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 random(seed);
    for (int k = 0; k < 150; ++k) {
      const std::optional<Corner> c = k % 2 == 0 ? random_corner(random) : random_pocket(random);
      if (!c) continue;
      const std::int8_t defender = c->board.at(c->target);
      PlainSearch plain(*c, true, 20'000);
      for (const std::int8_t to_move : {defender, static_cast<std::int8_t>(-defender)}) {
        LadderReading reading({});
        const bool ladder = reading.takes(c->board, c->target, to_move);
        bool plain_takes = false;
        try {
          plain_takes = plain.attacker_wins(c->board, to_move);
        } catch (const PlainSearch::OverLimit&) {
          continue;
        }
        ++compared;
        ladders += ladder ? 1 : 0;
        const std::string where = "seed " + std::to_string(seed) + ", corner " + std::to_string(k) + ", " +
                                  (to_move == 1 ? "Black" : "White") + " to play, the target " +
                                  (defender == 1 ? "B" : "W") + "\n" + rows_text(*c);
        if (ladder) {
          EXPECT_TRUE(plain_takes) << where;
        }
      }
    }
  }
  // The corners hold ladders to compare: not a vacuous agreement.
  EXPECT_GT(ladders, compared / 20) << ladders << " of " << compared;
}

}  // namespace
}  // namespace orv::test
