#include "board/legality.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/move_play.h"
#include "board/slots.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_snapshot.h"

namespace orv {
namespace {

using test::Diagram;

struct Move {
  std::int16_t x, y, colour;
};

// Results of check_move, then of check_move_full under rule sets 0, 1, 2, 3 and 4.
using Codes = std::array<std::int16_t, 6>;

struct LegalityCase {
  std::string name;
  Diagram position;  // played with play_move_full from an empty board
  std::vector<Move> then;
  Move tried;
  Codes codes;
};

// A simple ko: black has just taken at (3,2) with the eighth move; (2,2) is the retake.
const Diagram kKo = {".XO.", "XO1O", ".XO."};
constexpr Move kWhitePass{0, 0, kWhite};
constexpr Move kBlackPass{0, 0, kBlack};

class LegalityTest : public ::testing::Test {
 protected:
  static void set_up(std::int16_t slot, const Diagram& position, const std::vector<Move>& then) {
    test::set_up_slot(slot, position, kBlack, test::SetupPlay::full);
    for (const Move& m : then) play_move_full(slot, m.x, m.y, m.colour);
  }

  // The codes of every test for one move, each checked to leave the slot as it was.
  static Codes all_codes(std::int16_t slot, Move m) {
    Codes codes{};
    const test::SlotSnapshot before = test::snapshot_slot(slot);
    codes[0] = check_move(slot, m.x, m.y, m.colour);
    EXPECT_TRUE(test::same_slot(before, test::snapshot_slot(slot))) << "check_move";
    for (std::int16_t rules = 0; rules <= 4; ++rules) {
      codes[static_cast<std::size_t>(rules) + 1] = check_move_full(slot, m.x, m.y, m.colour, rules);
      EXPECT_TRUE(test::same_slot(before, test::snapshot_slot(slot))) << "rules " << rules;
    }
    return codes;
  }
};

TEST_F(LegalityTest, CodesUnderEveryRuleSet) {
  //                                                       check  Chi  Jap  Ing  Ing  Comp
  const LegalityCase cases[] = {
      {"occupied point", kKo, {}, {3, 2, kWhite}, {1, 1, 1, 1, 1, 1}},
      {"an open point", kKo, {}, {10, 10, kWhite}, {0, 0, 0, 0, 0, 0}},
      {"a pass", kKo, {}, {0, 0, kWhite}, {0, 0, 0, 0, 0, 0}},
      {"a pass with a negative coordinate", kKo, {}, {-1, 4, kWhite}, {0, 0, 0, 0, 0, 0}},
      {"single-stone suicide", {".X", "X."}, {}, {1, 1, kWhite}, {2, 2, 2, 3, 3, 0}},
      {"suicide of two stones", {"O.X", "XX."}, {}, {2, 1, kWhite}, {2, 2, 2, 10, 10, 0}},
      {"a stone without liberties that captures", {".XO.", "XO.O", ".XO."}, {}, {3, 2, kBlack},
       {0, 0, 0, 0, 0, 0}},
      {"capturing two separate stones", {"X.XX", "O.OX", "X.X."}, {}, {2, 2, kBlack},
       {0, 0, 0, 0, 0, 0}},
      {"retaking a simple ko at once", kKo, {}, {2, 2, kWhite}, {4, 4, 4, 4, 4, 4}},
      {"retaking after an exchange elsewhere", kKo, {{10, 10, kWhite}, {11, 11, kBlack}},
       {2, 2, kWhite}, {0, 0, 0, 0, 0, 0}},
      {"repeating the position four moves back", kKo, {kWhitePass, kBlackPass}, {2, 2, kWhite},
       {0, 5, 5, 5, 5, 0}},
      {"repeating the position six moves back", kKo,
       {kWhitePass, kBlackPass, kWhitePass, kBlackPass}, {2, 2, kWhite}, {0, 5, 5, 5, 5, 0}},
      {"repeating the position eight moves back", kKo,
       {kWhitePass, kBlackPass, kWhitePass, kBlackPass, kWhitePass, kBlackPass}, {2, 2, kWhite},
       {0, 6, 6, 6, 6, 0}},
      {"the nearer of two repeated positions decides", kKo,
       {kWhitePass, kBlackPass, {2, 2, kWhite}, {3, 2, kBlack}, kWhitePass, kBlackPass},
       {2, 2, kWhite}, {0, 5, 5, 5, 5, 0}},
  };
  const std::int16_t slot = 30;
  for (const LegalityCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_up(slot, c.position, c.then);
    EXPECT_EQ(all_codes(slot, c.tried), c.codes);
  }
}

TEST_F(LegalityTest, AKoRetakeEarlyInTheGameIsRefusedUnderEveryRuleSet) {
  // Four stones and black's capture at (1,2): the retake would be the sixth move, where
  // the history holds only five positions of this game.
  const std::int16_t slot = 31;
  set_up(slot, {"OX.", "1O.", "O.."}, {});
  ASSERT_EQ(board_state().slot_move_count[slot], 5);
  EXPECT_EQ(all_codes(slot, {1, 1, kWhite}), (Codes{4, 4, 4, 4, 4, 4}));
}

TEST_F(LegalityTest, HistoryEntriesOfAFormerGameAreNotCompared) {
  // The first game leaves, in history entry 7, the position the second game's capture
  // at (1,1) would make; the second game has only four moves, so the entry is stale.
  const std::int16_t slot = 32;
  set_up(slot, {"OX.", ".O.", "O.."}, {kBlackPass, kWhitePass, kBlackPass});
  ASSERT_EQ(board_state().slot_move_count[slot], 7);
  set_up(slot, {".X.", "XO.", "O.."}, {});
  EXPECT_EQ(all_codes(slot, {1, 1, kWhite}), (Codes{0, 0, 0, 0, 0, 0}));
}

TEST_F(LegalityTest, TheTrialIsLeftOnTheScratchSlot) {
  const std::int16_t slot = 33;
  set_up(slot, {".XO.", "XO.O", ".XO."}, {});
  EXPECT_EQ(check_move_full(slot, 3, 2, kBlack, 0), 0);
  EXPECT_EQ(test::slot_diagram(-1, 4, 3), (Diagram{".XO.", "X.XO", ".XO."}));
  EXPECT_EQ(board_state().slot_move_count[-1], 8);
  EXPECT_EQ(board_state().captured_by_last_play, 1);
}

TEST_F(LegalityTest, TheIllegalMapMarksOccupiedPointsSuicidesAndIngBlockSuicides) {
  const std::int16_t slot = 34;
  set_up(slot, {".XXO.X.", "X..XXX."}, {});
  IllegalPointTable illegal;
  const auto corner = [&](std::int16_t s) {
    Diagram rows;
    for (std::int16_t y = 1; y <= 2; ++y) {
      std::string row;
      for (std::int16_t x = 1; x <= 7; ++x) row += illegal[s][x][y] != 0 ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  };
  const auto illegal_elsewhere = [&](std::int16_t s) {
    int count = 0;
    for (std::int16_t x = 1; x <= 19; ++x)
      for (std::int16_t y = 1; y <= 19; ++y)
        if ((x > 7 || y > 2) && illegal[s][x][y] != 0) ++count;
    return count;
  };
  const struct {
    std::int16_t rules;
    Diagram map;
  } expected[] = {
      {0, {"######.", "#..###."}},  // both suicides refused
      {2, {"######.", "#..###."}},  // single-stone 3, block suicide 10: both marked
      {4, {".###.#.", "#..###."}},  // the computer rules allow suicide
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.rules);
    illegal[slot][10][10] = 7;
    const test::SlotSnapshot before = test::snapshot_slot(slot);
    build_illegal_map(slot, kWhite, e.rules, illegal);
    EXPECT_EQ(corner(slot), e.map);
    EXPECT_EQ(illegal_elsewhere(slot), 0);
    EXPECT_TRUE(test::same_slot(before, test::snapshot_slot(slot)));
  }
  EXPECT_THROW(build_illegal_map(-1, kWhite, 0, illegal), std::out_of_range);
}

}  // namespace
}  // namespace orv
