#include "analysis/tactics/move_generators.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/tactics/search_nodes.h"
#include "board/search_positions.h"
#include "tests/support/board_diagram.h"

namespace orv {
namespace {

using test::Diagram;
using Points = std::vector<PointXY>;

constexpr std::int16_t kSlot = 32;

Points points(const CandidateList& list) {
  Points result;
  for (std::int16_t i = 1; i <= list.count; ++i) result.push_back({list.entries[i].x, list.entries[i].y});
  return result;
}

// Every listed move stands on its own handed-out position, played by the right colour.
void expect_children_hold_their_moves(const CandidateList& list, std::int16_t colour) {
  for (std::int16_t i = 1; i <= list.count; ++i) {
    const CandidateMove& m = list.entries[i];
    ASSERT_GE(m.child, kFirstTreeNode);
    EXPECT_EQ(reader_state().search_nodes[m.child].depth, 2);
    EXPECT_EQ(board_state().node_cells[m.child][m.x][m.y].colour, colour);
  }
}

struct GeneratorCase {
  const char* what;
  Diagram rows;
  PointXY target;
  Points list1, list2, list3;
};

void run_cases(const std::vector<GeneratorCase>& cases, bool chase) {
  for (const GeneratorCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::set_up_slot(kSlot, c.rows);
    load_search_node(kSlot, 0);
    free_search_nodes();
    const Diagram before = test::node_diagram(0);
    const ReaderCandidates r =
        chase ? gen_chase_moves(0, c.target.x, c.target.y) : gen_escape_moves(0, c.target.x, c.target.y);
    EXPECT_EQ(points(r.list1), c.list1);
    EXPECT_EQ(points(r.list2), c.list2);
    EXPECT_EQ(points(r.list3), c.list3);
    const std::int16_t defender = board_state().node_cells[0][c.target.x][c.target.y].colour;
    const auto mover = static_cast<std::int16_t>(chase ? -defender : defender);
    expect_children_hold_their_moves(r.list1, mover);
    expect_children_hold_their_moves(r.list2, mover);
    expect_children_hold_their_moves(r.list3, mover);
    EXPECT_EQ(test::node_diagram(0), before) << "the position itself is not played on";
  }
}

// The target is the white string on `target`; black chases it.
TEST(ChaseMoves, RescuesFirstThenLibertyAttacksByTheDefendersLiberties) {
  run_cases(
      {
          // Keys 4, 2, 4 sort to 4, 4, 2; the tied pair is re-sorted by open space:
          // (6, 2) has more room than (5, 1) on the edge.
          {"first two keys equal", {".....O.X", "......X"}, {6, 1}, {}, {{6, 2}, {5, 1}, {7, 1}}, {}},
          // Keys 3, 3, 5: the exchange sort brings (6, 2) up and carries (7, 1) past its
          // equal; the second and third keys alone being equal re-sorts nothing, although
          // (5, 1) has more room than (7, 1).
          {"last two keys equal", {"...X.O.X", "", "......X"}, {6, 1}, {}, {{6, 2}, {7, 1}, {5, 1}}, {}},
          {"equal keys and equal room keep their order", {".....O", ".....X"}, {6, 1}, {}, {{5, 1}, {7, 1}}, {}},
          {"no attack where the attacker's stone would be suicide", {".O", "O"}, {2, 1}, {}, {{2, 2}, {3, 1}}, {}},
          // The last liberty of the black string is a liberty of the target as well: it
          // is a rescue move only. Keys 6 and 5 for the other two.
          {"a rescue on a liberty of the target",
           {"", "", "", "...O", "..OXO", "..OX", "...O"}, {5, 5}, {{5, 6}}, {{5, 4}, {6, 5}}, {}},
      },
      true);
}

TEST(ChaseMoves, TwoStringsInAtariSharingTheirLastLibertyGiveOneRescue) {
  test::set_up_slot(kSlot, {"", "", "....O", "....XO", "..OXO", "...O"});
  load_search_node(kSlot, 0);
  free_search_nodes();
  const ReaderCandidates r = gen_chase_moves(0, 5, 5);
  EXPECT_EQ(points(r.list1), (Points{{4, 4}}));
  EXPECT_EQ(r.list2.count, 2);
  // Two liberty attacks and two rescue trials: the repeated rescue keeps its position.
  EXPECT_EQ(r.list1.entries[1].child, 3);
  EXPECT_EQ(alloc_search_node(), 5);
}

// The target is the white string on `target`; white escapes.
TEST(EscapeMoves, CapturesAtarisAndExtensions) {
  run_cases(
      {
          {"two strings in atari sharing their last liberty give one capture",
           {"", "", "....O", "....XO", "..OXO", "...O"}, {5, 5}, {{4, 4}}, {}, {{6, 5}, {5, 6}}},
          {"a target with one liberty gets no ataris",
           {"", "", "", "....X", "..OXOX"}, {5, 5}, {}, {}, {{5, 6}}},
          {"with two liberties the string of two liberties is put in atari",
           {"", "", "", "....X", "..OXO"}, {5, 5}, {}, {{4, 4}, {4, 6}}, {{6, 5}, {5, 6}}},
          // The black string's liberties are (4, 4) and (5, 6); (5, 6) is also the
          // target's, and is listed as an atari only.
          {"an atari on a liberty of the target is no extension",
           {"", "", "", "", "..OXO", "..OX", "...O"}, {5, 5}, {}, {{4, 4}, {5, 6}}, {{6, 5}, {5, 4}}},
          {"a capture on a liberty of the target is no extension",
           {"", "", "", "...O", "..OXO", "..OX", "...O"}, {5, 5}, {{5, 6}}, {}, {{5, 4}, {6, 5}}},
          {"one extension that leaves one liberty is dropped",
           {"", "", "", "....X", "...XOX", "...X.X"}, {5, 5}, {}, {}, {}},
          {"two extensions that leave one liberty each are dropped", {"O.X", ".X", "X"}, {1, 1}, {}, {}, {}},
          {"two extensions are kept when one leaves two liberties", {"O.X", ".X"}, {1, 1}, {}, {}, {{1, 2}, {2, 1}}},
      },
      false);
}

TEST(EscapeMoves, CapturesOfLargerStringsComeFirst) {
  // Two black strings in atari next to the target: the single stone is found first, the
  // two-stone string second; the larger capture is listed first.
  test::set_up_slot(kSlot, {"", "", "", ".OXO", "..OXO", "..OXO"});
  load_search_node(kSlot, 0);
  free_search_nodes();
  const ReaderCandidates r = gen_escape_moves(0, 4, 4);
  EXPECT_EQ(points(r.list1), (Points{{4, 7}, {3, 3}}));
}

}  // namespace
}  // namespace orv
