#include "analysis/tactics/capture_search.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/tactics/search_nodes.h"
#include "board/search_positions.h"
#include "tests/support/board_diagram.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

using test::Diagram;

constexpr std::int16_t kSlot = 33;
constexpr std::int16_t kAttacker = 1;
constexpr std::int16_t kDefender = -1;

// Black stones (9, 10), (10, 11), (11, 11) around the white stone (10, 10): the atari from
// above drives it up and to the right, across the board to the top edge.
const Diagram kLadder = {"", "", "", "", "", "", "", "", "", "........XO", ".........XX"};
// The same with a white stone on the ladder's path.
const Diagram kBrokenLadder = {"", "", "", "", "", "..............O", "", "", "",
                               "........XO", ".........XX"};
// A corner of a random game in which white's move at (4, 1) against the black stone (5, 1)
// keeps the three-liberty search busy past its cycle limit.
const Diagram kCycleLimit = {"....X...O", ".....O.OX", "......X..", "..O.O...X", "....O.X..",
                             ".X..X.XX.", "..OO...O.", "....O..X.", "...X....."};

struct SearchCase {
  const char* what;
  Diagram rows;
  PointXY target;
  PointXY move;
  std::int16_t role;
  bool three_liberties;
  std::int16_t result;
  std::string block_start;  // the whole block where it is short enough to state
};

class CaptureSearch : public test::ServicesTest {
 protected:
  static void load(const Diagram& rows) {
    test::set_up_slot(kSlot, rows);
    load_search_node(kSlot, 0);
  }
};

TEST_F(CaptureSearch, ResultsAndTheStatisticsBlock) {
  const SearchCase cases[] = {
      {"the attacker captures at once", {"O.", "X"}, {1, 1}, {2, 1}, kAttacker, true, 1,
       "max_LOOP=2\r\nmax_lv=0\r\nmax_wk=0\r\n\r\n"},
      {"the same in the two-liberty search", {"O.", "X"}, {1, 1}, {2, 1}, kAttacker, false, 1,
       "max_LOOP=2\r\nmax_lv=0\r\nmax_wk=0\r\n\r\n"},
      {"the defender reaches four liberties", {"", "", "", "", "", "", "", "", ".........X", "........XO"},
       {10, 10}, {11, 10}, kDefender, true, 1, "max_LOOP=2\r\nmax_lv=0\r\nmax_wk=0\r\n\r\n"},
      // The one extension leaves a single liberty and is no candidate (its trial keeps
      // record 1), so the defender only passes, in record 2, and the pass fails.
      {"an atari with no answer but the pass", {"O.X", ".X"}, {1, 1}, {2, 1}, kAttacker, true, 1,
       "max_LOOP=4\r\nmax_lv=1\r\nmax_wk=2\r\n\r\n"},
      {"a ladder that works", kLadder, {10, 10}, {10, 9}, kAttacker, false, 33, "max_LOOP=100\r\n"},
      {"a ladder with a breaker fails", kBrokenLadder, {10, 10}, {10, 9}, kAttacker, false, -1, "max_LOOP="},
      {"the same read with the node-number limit of 300", kBrokenLadder, {10, 10}, {10, 9}, kAttacker,
       true, kSearchLimit, "now_WK超限\r\nmax_LOOP="},
      {"the cycle limit of 900", kCycleLimit, {5, 1}, {4, 1}, kAttacker, true, kSearchLimit,
       "max_LOOP超限\r\nmax_LOOP=900\r\n"},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.rows);
    trace.text.clear();
    const auto mover = static_cast<std::int16_t>(-c.role * board_state().node_cells[0][c.target.x][c.target.y].colour);
    const auto read = c.three_liberties ? read_capture_3lib : read_capture_2lib;
    EXPECT_EQ(read(0, c.target.x, c.target.y, c.move.x, c.move.y, c.role), c.result);
    EXPECT_EQ(trace.text.substr(0, c.block_start.size()), c.block_start);
    EXPECT_EQ(trace.text.substr(trace.text.size() - 4), "\r\n\r\n");
    // Only the first move is played on position 0, and it stays there.
    EXPECT_EQ(board_state().node_cells[0][c.move.x][c.move.y].colour, mover);
  }
}

TEST_F(CaptureSearch, EverySearchAppendsItsBlockAndKeepsTheFirstMove) {
  load({"O.", "X"});
  trace.text = "before\r\n";
  EXPECT_EQ(read_capture_3lib(0, 1, 1, 2, 1, kAttacker), 1);
  EXPECT_EQ(board_state().node_cells[0][1][1].colour, kEmpty) << "the capture stays on position 0";
  EXPECT_EQ(board_state().node_cells[0][2][1].colour, kBlack);
  load({"O.", "X"});
  EXPECT_EQ(read_capture_2lib(0, 1, 1, 2, 1, kAttacker), 1);
  EXPECT_EQ(trace.text, "before\r\n" + std::string("max_LOOP=2\r\nmax_lv=0\r\nmax_wk=0\r\n\r\n") +
                            "max_LOOP=2\r\nmax_lv=0\r\nmax_wk=0\r\n\r\n");
}

TEST_F(CaptureSearch, PruningFreesTheNodeAndItsLaterSiblingsOnly) {
  free_search_nodes();
  auto& nodes = reader_state().search_nodes;
  nodes[0] = SearchNode{};
  nodes[0].depth = 0;
  for (std::int16_t i = 1; i <= 4; ++i) {
    const std::int16_t child = alloc_search_node();
    nodes[child].parent = 0;
    nodes[child].depth = 1;
    nodes[child].index_in_parent = i;
    nodes[0].children[i] = child;
    nodes[child].child_count = 1;
    nodes[child].children[1] = 9;  // a grandchild, which pruning leaves alone
  }
  nodes[0].child_count = 4;
  nodes[9].depth = 2;
  prune_siblings(3);
  EXPECT_EQ(nodes[1].depth, 1);
  EXPECT_EQ(nodes[2].depth, 1);
  EXPECT_EQ(nodes[3].depth, -1);
  EXPECT_EQ(nodes[4].depth, -1);
  EXPECT_EQ(nodes[9].depth, 2);
}

}  // namespace
}  // namespace orv
