#include "analysis/tactics/trial_play.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "analysis/tactics/search_nodes.h"
#include "board/search_positions.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_snapshot.h"

namespace orv {
namespace {

using test::Diagram;

constexpr std::int16_t kSlot = 31;

class TrialPlay : public ::testing::Test {
 protected:
  void SetUp() override { free_search_nodes(); }
  // The diagram on position 0, through a slot.
  static void load(const Diagram& rows) {
    test::set_up_slot(kSlot, rows);
    load_search_node(kSlot, 0);
  }
};

struct TrialCase {
  const char* what;
  Diagram rows;
  PointXY move;
  std::int16_t colour;
  std::int16_t code;
};

// Each case through the legality test and through the trial into a new position: both
// judge alike, and the scratch position is touched only by a test that plays a stone.
TEST_F(TrialPlay, CodesOfTheLegalityTestAndTheTrialAgree) {
  const TrialCase cases[] = {
      {"a pass", {"X."}, {0, 0}, kWhite, kTrialLegal},
      {"an occupied point", {"X."}, {1, 1}, kWhite, kTrialOccupied},
      {"suicide in the corner", {".X", "X."}, {1, 1}, kWhite, kTrialSuicide},
      {"the same point capturing", {".XO", "XO.", "O.."}, {1, 1}, kWhite, kTrialLegal},
      {"a ko retake", {".XO.", "XO1O", ".XO."}, {2, 2}, kWhite, kTrialKo},
      {"a plain move", {".XO.", "XO.O", ".XO."}, {4, 4}, kBlack, kTrialLegal},
  };
  for (const TrialCase& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.rows);
    copy_search_node(0, -1);
    play_stone_on_node(-1, 19, 19, kBlack);  // a scratch board that differs from position 0
    const Diagram scratch_before = test::node_diagram(-1);

    EXPECT_EQ(test_move_legal(0, c.move.x, c.move.y, c.colour), c.code);
    const bool played = c.code != kTrialOccupied && c.move.x != 0;
    EXPECT_EQ(test::node_diagram(-1) == scratch_before, !played);
    if (played) {
      EXPECT_EQ(board_state().node_cells[-1][c.move.x][c.move.y].colour, c.colour);
    }
    if (c.move.x == 0) continue;  // the trial is for board points

    const std::int32_t trial = try_move(0, c.move.x, c.move.y, c.colour);
    EXPECT_EQ(trial_code(trial), c.code);
    const std::int16_t child = trial_child(trial);
    EXPECT_EQ(child == 0, c.code != kTrialLegal);
    // A refused trial leaves its record free again; an occupied point takes none.
    EXPECT_EQ(alloc_search_node(), c.code == kTrialLegal ? 2 : 1);
    free_search_nodes();
  }
}

TEST_F(TrialPlay, AKoPointTestedAgainstATwoStoneCapture) {
  // A black stone at A takes the two white stones and is left alone with one liberty:
  // with A marked as the ko point it is still no ko retake, and sets no new ko point.
  load({"AOOX", "OXX.", "O..."});
  board_state().node_ko_point[0] = PointXY{1, 1};
  EXPECT_EQ(test_move_legal(0, 1, 1, kBlack), kTrialLegal);
  EXPECT_EQ(board_state().node_captured_count, 2);
  const std::int32_t trial = try_move(0, 1, 1, kBlack);
  ASSERT_EQ(trial_code(trial), kTrialLegal);
  EXPECT_EQ(board_state().node_ko_point[trial_child(trial)], (PointXY{0, 0}));
}

TEST_F(TrialPlay, TheChildHoldsTheMoveAndTheKoPointOfASingleStoneCapture) {
  load({".XO.", "XO.O", ".XO."});
  const std::int16_t moves_before = board_state().node_move_count[0];
  const std::int32_t take = try_move(0, 3, 2, kBlack);
  ASSERT_EQ(trial_code(take), kTrialLegal);
  const std::int16_t child = trial_child(take);
  EXPECT_EQ(child, 1);
  EXPECT_EQ(reader_state().search_nodes[child].depth, 2);
  EXPECT_EQ(board_state().node_ko_point[child], (PointXY{2, 2}));
  EXPECT_EQ(board_state().node_move_count[child], moves_before + 1);
  EXPECT_EQ(test::node_diagram(child, 4, 3), (Diagram{".XO.", "X.XO", ".XO."}));
  EXPECT_TRUE(test::node_consistent(child));
  EXPECT_TRUE(test::same_board(kSlot, 0)) << "the parent is left as it was";
  EXPECT_EQ(string_liberties_at(child, 3, 2), 1);
  EXPECT_EQ(string_liberties_at(child, 2, 2), 0) << "an empty point";

  // The retake on the child is refused, and the next record handed out is the same one.
  const std::int32_t retake = try_move(child, 2, 2, kWhite);
  EXPECT_EQ(trial_code(retake), kTrialKo);
  EXPECT_EQ(trial_child(retake), 0);
  EXPECT_EQ(alloc_search_node(), 2);

  const std::int32_t elsewhere = try_move(0, 10, 10, kBlack);
  EXPECT_EQ(board_state().node_ko_point[trial_child(elsewhere)], (PointXY{0, 0}));
}

TEST_F(TrialPlay, AStoneJoiningThreeStringsKeepsTheFirstFoundLeftRightUpDown) {
  // Strings in the order played: up (1), left (2), right (3); the stone at A joins them.
  load({"", "", "", "", "", "", "", ".........X", ".........X", ".......XXAXX"});
  const BoardState& st = board_state();
  ASSERT_EQ(st.node_cells[0][10][9].string, 1);
  ASSERT_EQ(st.node_cells[0][8][10].string, 2);
  ASSERT_EQ(st.node_cells[0][11][10].string, 3);

  const std::int16_t child = trial_child(try_move(0, 10, 10, kBlack));
  ASSERT_GT(child, 0);
  const StringRecord& joined = st.node_strings[child][2];
  std::vector<PointXY> stones;
  for (std::int16_t n = joined.first_node; n != 0; n = st.node_stone_nodes[child][n].next)
    stones.push_back({st.node_stone_nodes[child][n].x, st.node_stone_nodes[child][n].y});
  const std::vector<PointXY> expected = {{8, 10}, {9, 10}, {11, 10}, {12, 10},
                                         {10, 8}, {10, 9}, {10, 10}};
  EXPECT_EQ(stones, expected);
  EXPECT_EQ(joined.stone_count, 7);
  EXPECT_EQ(st.node_strings[child][1].stone_count, 0);
  EXPECT_EQ(st.node_strings[child][3].stone_count, 0);
  for (const PointXY& p : expected) EXPECT_EQ(st.node_cells[child][p.x][p.y].string, 2);
  EXPECT_TRUE(test::node_consistent(child));
}

TEST_F(TrialPlay, RecordsAreHandedOutLowestFirstAndFreedTogether) {
  auto& nodes = reader_state().search_nodes;
  nodes[0].depth = 0;
  EXPECT_EQ(alloc_search_node(), 1);
  EXPECT_EQ(alloc_search_node(), 2);
  release_search_node(1);
  nodes[2].child_count = 7;
  EXPECT_EQ(alloc_search_node(), 1);
  free_search_nodes();
  EXPECT_EQ(nodes[0].depth, 0) << "the root record is not the pool's";
  EXPECT_EQ(alloc_search_node(), 1);
  EXPECT_EQ(alloc_search_node(), 2);
  EXPECT_EQ(nodes[2].child_count, 0);
  EXPECT_EQ(nodes[2].depth, 2);
}

TEST_F(TrialPlay, AnExhaustedPoolIsAnErrorAndNeverAnIndex) {
  load({"X."});
  for (std::int16_t n = kFirstTreeNode; n <= kLastTreeNode; ++n) ASSERT_EQ(alloc_search_node(), n);
  EXPECT_EQ(alloc_search_node(), kNoFreeNode);
  EXPECT_THROW(take_search_node(), std::runtime_error);
  EXPECT_THROW(try_move(0, 5, 5, kWhite), std::runtime_error);
  EXPECT_EQ(trial_code(try_move(0, 1, 1, kWhite)), kTrialOccupied) << "needs no record";
}

TEST_F(TrialPlay, TheStashGivesBackTheWholePosition) {
  load({".XO.", "XO1O", ".XO."});
  pool_to_stash(0, 0);
  pool_to_stash(0, 10);
  play_stone_on_node(0, 2, 2, kWhite);
  play_stone_on_node(0, 9, 9, kBlack);
  stash_to_pool(0, 0);
  EXPECT_TRUE(test::same_board(kSlot, 0));
  stash_to_pool(10, 7);
  EXPECT_TRUE(test::same_board(kSlot, 7));
  EXPECT_THROW(pool_to_stash(0, 11), std::out_of_range);
}

}  // namespace
}  // namespace orv
