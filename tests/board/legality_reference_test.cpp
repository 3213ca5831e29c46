// Random games checked point by point against a slow reference of the rules, written
// here on plain colour grids with flood fills, independent of the board tables.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "tests/support/board_snapshot.h"
#include "tests/support/random_moves.h"
#include "tests/support/slot_consistency.h"

namespace orv {
namespace {

using Grid = std::array<std::array<int, 21>, 21>;  // [x][y]; 2 on the ring

// A chain of stones of one colour, with each distinct liberty counted once.
struct Group {
  int size = 0;
  int liberties = 0;
  std::vector<std::pair<int, int>> stones;
};

// Depth-first fill from (x, y) through same-coloured neighbours. The ring value 2 is neither 0 nor
// a stone colour, so the fill stops at the edge without bounds checks.
Group flood(const Grid& g, int x, int y) {
  Group group;
  const int colour = g[x][y];
  std::array<std::array<bool, 21>, 21> seen{};
  std::array<std::array<bool, 21>, 21> liberty{};
  std::vector<std::pair<int, int>> stack{{x, y}};
  seen[x][y] = true;
  while (!stack.empty()) {
    const auto [px, py] = stack.back();
    stack.pop_back();
    group.stones.emplace_back(px, py);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int nx = px + dx, ny = py + dy;
      // The liberty grid keeps an empty point shared by two stones of the chain from being counted
      // twice.
      if (g[nx][ny] == 0 && !liberty[nx][ny]) {
        liberty[nx][ny] = true;
        ++group.liberties;
      } else if (g[nx][ny] == colour && !seen[nx][ny]) {
        seen[nx][ny] = true;
        stack.emplace_back(nx, ny);
      }
    }
  }
  group.size = static_cast<int>(group.stones.size());
  return group;
}

// The position after the stone and its captures, the number of stones taken, and the size and
// liberties of the placed stone's chain.
struct Trial {
  Grid after{};
  int captured = 0;
  int size = 0;
  int liberties = 0;
};

// Places colour at the empty point and takes off the enemy groups left without liberties.
Trial try_stone(const Grid& g, int x, int y, int colour) {
  Trial t;
  t.after = g;
  t.after[x][y] = colour;
  // Only enemy chains touching the new stone are flooded. A chain touching it twice is removed on
  // the first side, so the second side then reads 0 and is skipped, with no double count.
  for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    if (t.after[x + dx][y + dy] != -colour) continue;
    const Group enemy = flood(t.after, x + dx, y + dy);
    if (enemy.liberties != 0) continue;
    t.captured += enemy.size;
    for (const auto& [sx, sy] : enemy.stones) t.after[sx][sy] = 0;
  }
  // The own chain is measured after the captures, so a capturing stone gains the liberties it just
  // freed.
  const Group own = flood(t.after, x, y);
  t.size = own.size;
  t.liberties = own.liberties;
  return t;
}

struct ReferenceGame {
  Grid board{};
  // Index k holds the board after move k; index 0 is the empty board with its ring.
  std::vector<Grid> positions{Grid{}};  // after move 0, 1, 2, ...
  int ko_x = 0, ko_y = 0;

  ReferenceGame() {
    // Border of 2 all around the playing area 1..19.
    for (int i = 0; i <= 20; ++i) board[i][0] = board[i][20] = board[0][i] = board[20][i] = 2;
    positions[0] = board;
  }

  void play(int x, int y, int colour) {
    // The ko point is cleared on every move, a pass (x == 0) included.
    ko_x = ko_y = 0;
    if (x != 0) {
      const Trial t = try_stone(board, x, y, colour);
      board = t.after;
      // A ko point is set only when exactly one stone was taken and the new stone stands alone
      // with one liberty; that liberty is the captured point.
      if (t.captured == 1 && t.size == 1 && t.liberties == 1) {
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
          if (board[x + dx][y + dy] == 0) ko_x = x + dx, ko_y = y + dy;
      }
    }
    positions.push_back(board);
  }

  // Occupied, suicide, immediate ko retake, else legal: the answers check_move is compared with.
  int simple_code(int x, int y, int colour) const {
    if (board[x][y] != 0) return kMoveOccupied;
    const Trial t = try_stone(board, x, y, colour);
    if (t.liberties == 0) return kMoveSuicide;
    const bool retake =
        ko_x == x && ko_y == y && t.captured == 1 && t.size == 1 && t.liberties == 1;
    return retake ? kMoveKo : kMoveLegal;
  }

  // Rules 0 and 1 refuse suicide with one code. Rules 2 and 3 give separate single-stone and block
  // codes. Rule 4 lets a suicide through and uses only the simple ko test.
  int full_code(int x, int y, int colour, int rules) const {
    if (board[x][y] != 0) return kMoveOccupied;
    const Trial t = try_stone(board, x, y, colour);
    if (t.liberties == 0 && (rules == 0 || rules == 1)) return kMoveSuicide;
    if (t.liberties == 0 && (rules == 2 || rules == 3))
      return t.size == 1 ? kMoveIngSingleSuicide : kMoveIngBlockSuicide;
    // Repetition is tested only when the move takes one or two stones and its chain has one or two
    // stones; any other move is legal here.
    if ((t.captured != 1 && t.captured != 2) || (t.size != 1 && t.size != 2)) return kMoveLegal;
    if (rules == 4) return simple_code(x, y, colour);
    const int played = static_cast<int>(positions.size()) - 1;
    // The trial position is compared with the positions 1, 3, 5 and 7 moves back, and the nearest
    // match decides. A match one move back gives kMoveKo, seven back gives kMoveFourKoCycle, three
    // or five back give kMoveThreeKoCycle. The empty start position is never compared.
    for (const int back : {1, 3, 5, 7}) {
      if (played - back < 1) break;
      if (positions[static_cast<std::size_t>(played - back)] == t.after)
        return back == 1 ? kMoveKo : back == 7 ? kMoveFourKoCycle : kMoveThreeKoCycle;
    }
    return kMoveLegal;
  }
};

// Totals over all games, so the test can show that kos and suicides really occurred.
struct Seen {
  int ko_refusals = 0;
  int suicides = 0;
};

// The illegal-point map agrees with the reference at every point and leaves on the scratch
// slot what a trial of the last empty point leaves there.
void check_illegal_map(std::int16_t slot, std::int16_t colour, std::int16_t rules,
                       const ReferenceGame& reference, IllegalPointTable& illegal) {
  build_illegal_map(slot, colour, rules, illegal);
  // Snapshot of the scratch slot -1 and of the capture count as the map left them.
  const test::SlotSnapshot left = test::snapshot_slot(-1);
  const std::int16_t left_captured = board_state().captured_by_last_play;
  PointXY last_empty{};
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) {
      ASSERT_EQ(illegal[slot][x][y], reference.full_code(x, y, colour, rules) != kMoveLegal ? 1 : 0)
          << "at (" << x << "," << y << ")";
      // With x in the outer loop, the last empty point is the one with the largest x, then the
      // largest y.
      if (reference.board[x][y] == 0) last_empty = PointXY{x, y};
    }
  if (last_empty.x == 0) return;
  // Trying the last empty point again must leave the scratch slot and capture count exactly as the
  // map did.
  check_move_full(slot, last_empty.x, last_empty.y, colour, rules);
  EXPECT_TRUE(test::same_slot(test::snapshot_slot(-1), left));
  EXPECT_EQ(board_state().captured_by_last_play, left_captured);
}

// Plays a random game under the rule set, moves drawn from the top-left `extent` corner,
// and after every move compares both tests and the illegal-point map with the reference at
// every point.
void check_random_game(std::int16_t rules, std::int16_t extent, unsigned seed, Seen& seen) {
  // Slot 40 is used only by this test.
  const std::int16_t slot = 40;
  std::mt19937 rng(seed);
  clear_board_slot(slot);
  ReferenceGame reference;
  IllegalPointTable illegal;
  for (int move = 1; move <= 250; ++move) {
    const std::int16_t colour = test::side_to_move(board_state().slot_move_count[slot]);
    const PointXY p = test::random_legal_point(slot, colour, rng, 0.02, extent);
    play_move_full(slot, p.x, p.y, colour);
    ASSERT_TRUE(test::slot_consistent(slot)) << "move " << move;
    reference.play(p.x, p.y, colour);
    const std::int16_t next = static_cast<std::int16_t>(-colour);
    for (std::int16_t x = 1; x <= 19; ++x) {
      for (std::int16_t y = 1; y <= 19; ++y) {
        // After each move the board colours must match the reference. Then both checkers are
        // compared at every point for the side to move next.
        ASSERT_EQ(board_state().board_cells[slot][x][y].colour, reference.board[x][y]);
        const int simple = reference.simple_code(x, y, next);
        ASSERT_EQ(check_move(slot, x, y, next), simple)
            << "move " << move << " at (" << x << "," << y << ")";
        ASSERT_EQ(check_move_full(slot, x, y, next, rules), reference.full_code(x, y, next, rules))
            << "move " << move << " at (" << x << "," << y << ")";
        seen.ko_refusals += simple == kMoveKo ? 1 : 0;
        seen.suicides += simple == kMoveSuicide ? 1 : 0;
      }
    }
    SCOPED_TRACE(::testing::Message() << "illegal map after move " << move);
    check_illegal_map(slot, next, rules, reference, illegal);
    // An ASSERT inside check_illegal_map returns only from that function, so the game stops here
    // after a fatal failure.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(LegalityReference, RandomGamesAgreeWithAFloodFillReferenceAtEveryPoint) {
  Seen seen;
  // Each rule set gets a game on the whole board and one crowded into a 7 x 7 corner,
  // where captures and kos come early.
  for (const std::int16_t extent : {19, 7}) {
    for (std::int16_t rules = 0; rules <= 4; ++rules) {
      SCOPED_TRACE(::testing::Message() << "rules " << rules << ", corner " << extent);
      // The seed depends on extent and rules, so each game differs and repeats: the 7 x 7 corner
      // under rules 3 gets 703.
      check_random_game(rules, extent,
                        100u * static_cast<unsigned>(extent) + static_cast<unsigned>(rules), seen);
    }
  }
  EXPECT_GT(seen.ko_refusals, 0) << "the games should meet kos";
  EXPECT_GT(seen.suicides, 0);
}

}  // namespace
}  // namespace orv
