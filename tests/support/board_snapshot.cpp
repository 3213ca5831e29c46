/*
 * Copies a board slot's tables and checks them against another copy, a stored position, or their
 * own internal rules. snapshot_slot copies each per-slot array out of board_state, so a snapshot
 * taken before an action can be compared with one taken after it. same_slot and same_board report
 * only the first difference they find, through board_difference. consistent rebuilds every group
 * by flood fill and checks each string record against it: the linked stone list, the counts, the
 * last node and the leading liberties.
 */
#include "tests/support/board_snapshot.h"

#include <string>
#include <utility>
#include <vector>

namespace orv::test {
namespace {

// Built by appending: GCC 12 gives a false -Wrestrict warning for "(" + std::to_string().
std::string coordinates(int x, int y) {
  std::string text("(");
  text += std::to_string(x);
  text += ',';
  text += std::to_string(y);
  text += ')';
  return text;
}

std::string point_text(PointXY p) { return coordinates(p.x, p.y); }

// The first difference between two boards' tables, or an empty text.
std::string board_difference(const BoardGrid& a_cells, const StringTable& a_strings,
                             const StoneTable& a_stones, const BoardGrid& b_cells,
                             const StringTable& b_strings, const StoneTable& b_stones) {
  // The scan covers the border ring (indexes 0 and 20) and goes column by column, so the first
  // difference reported is the lowest x, then the lowest y.
  for (long x = 0; x <= 20; ++x)
    for (long y = 0; y <= 20; ++y)
      if (!(a_cells[x][y] == b_cells[x][y]))
        return "point " + coordinates(static_cast<int>(x), static_cast<int>(y)) +
               ": colour/string " + std::to_string(a_cells[x][y].colour) + "/" +
               std::to_string(a_cells[x][y].string) + " vs " +
               std::to_string(b_cells[x][y].colour) + "/" + std::to_string(b_cells[x][y].string);
  // Tables are compared from index 1, so entry 0 is never compared.
  for (long s = 1; s <= kMaxStrings; ++s)
    if (!(a_strings[s] == b_strings[s])) return "string record " + std::to_string(s);
  for (long n = 1; n <= 361; ++n)
    if (!(a_stones[n] == b_stones[n])) return "stone node " + std::to_string(n);
  return {};
}

}  // namespace

// Whole tables are copied, so later play on the slot does not change the snapshot.
SlotSnapshot snapshot_slot(std::int16_t slot) {
  const BoardState& st = board_state();
  SlotSnapshot s;
  s.cells = st.board_cells[slot];
  s.strings = st.slot_strings[slot];
  s.stones = st.slot_stone_nodes[slot];
  s.moves = st.slot_moves[slot];
  s.move_count = st.slot_move_count[slot];
  s.ko_point = st.slot_ko_point[slot];
  s.history = st.slot_position_history[slot];
  s.computer_colour = st.slot_computer_colour[slot];
  s.replay_moves = st.slot_replay_moves[slot];
  s.replay_count = st.slot_replay_count[slot];
  s.in_use = st.slot_in_use[slot];
  return s;
}

testing::AssertionResult same_slot(const SlotSnapshot& a, const SlotSnapshot& b) {
  if (std::string d = board_difference(a.cells, a.strings, a.stones, b.cells, b.strings, b.stones);
      !d.empty())
    return testing::AssertionFailure() << d;
  if (a.move_count != b.move_count) return testing::AssertionFailure() << "move count";
  if (!(a.ko_point == b.ko_point))
    return testing::AssertionFailure()
           << "ko point " << point_text(a.ko_point) << " vs " << point_text(b.ko_point);
  // Every entry up to the full capacity is compared, not just those below move_count, so stale
  // entries past the count also count as differences.
  for (long m = 1; m <= kMaxMoves; ++m) {
    if (!(a.moves[m] == b.moves[m])) return testing::AssertionFailure() << "move " << m;
    if (!(a.replay_moves[m] == b.replay_moves[m]))
      return testing::AssertionFailure() << "replay move " << m;
  }
  // History entries 1 to 8 are compared over the whole 21 by 21 grid, border included.
  for (long e = 1; e <= 8; ++e)
    for (long x = 0; x <= 20; ++x)
      for (long y = 0; y <= 20; ++y)
        if (a.history[e][x][y] != b.history[e][x][y])
          return testing::AssertionFailure() << "history entry " << e;
  if (a.computer_colour != b.computer_colour || a.replay_count != b.replay_count ||
      a.in_use != b.in_use)
    return testing::AssertionFailure() << "computer colour, replay count or in-use flag";
  return testing::AssertionSuccess();
}

// A slot and a stored position are compared only by their board tables, move count and ko point.
// Moves, history and flags are not part of this check.
testing::AssertionResult same_board(std::int16_t slot, std::int16_t position) {
  const BoardState& st = board_state();
  if (std::string d = board_difference(st.board_cells[slot], st.slot_strings[slot],
                                       st.slot_stone_nodes[slot], st.node_cells[position],
                                       st.node_strings[position], st.node_stone_nodes[position]);
      !d.empty())
    return testing::AssertionFailure() << d;
  if (st.slot_move_count[slot] != st.node_move_count[position])
    return testing::AssertionFailure() << "move count";
  if (!(st.slot_ko_point[slot] == st.node_ko_point[position]))
    return testing::AssertionFailure() << "ko point " << point_text(st.slot_ko_point[slot])
                                       << " vs " << point_text(st.node_ko_point[position]);
  return testing::AssertionSuccess();
}

}  // namespace orv::test

namespace orv::test {
namespace {

// Offsets to the four orthogonal neighbours: left, right, up, down.
constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};

std::string at(int x, int y) { return coordinates(x, y); }

testing::AssertionResult consistent(const BoardGrid& cells, const StringTable& strings,
                                    const StoneTable& stones) {
  // Every cell on rows and columns 0 and 20 must be kBorder. That ring is what lets the neighbour
  // lookups below start from any point 1..19 without leaving the grid.
  for (int i = 0; i <= 20; ++i)
    for (const auto& [x, y] : {std::pair{i, 0}, {i, 20}, {0, i}, {20, i}})
      if (cells[x][y].colour != kBorder) return testing::AssertionFailure() << "ring " << at(x, y);
  // Group of every stone by flood fill.
  std::vector<std::vector<int>> group(21, std::vector<int>(21, 0));
  // Groups are numbered 1, 2, and so on in scan order. A 0 in group means the point is empty or
  // not yet reached.
  int groups = 0;
  int stone_total = 0;
  for (int x = 1; x <= 19; ++x) {
    for (int y = 1; y <= 19; ++y) {
      const std::int16_t colour = cells[x][y].colour;
      if (colour == kEmpty) continue;
      if (colour != kBlack && colour != kWhite)
        return testing::AssertionFailure() << "bad colour at " << at(x, y);
      ++stone_total;
      if (group[x][y] != 0) continue;
      ++groups;
      // The fill uses an explicit stack, so a large group costs no recursion depth.
      std::vector<std::pair<int, int>> stack{{x, y}};
      group[x][y] = groups;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        for (int d = 0; d < 4; ++d) {
          const int nx = px + kDx[d], ny = py + kDy[d];
          if (cells[nx][ny].colour == colour && group[nx][ny] == 0) {
            group[nx][ny] = groups;
            stack.emplace_back(nx, ny);
          }
        }
      }
    }
  }
  int nodes_in_use = 0;
  // A stone node counts as in use when its x is non-zero. The count must equal the number of
  // stones on the board.
  for (long n = 1; n <= 361; ++n) nodes_in_use += stones[n].x != 0 ? 1 : 0;
  if (nodes_in_use != stone_total)
    return testing::AssertionFailure()
           << nodes_in_use << " stone nodes in use for " << stone_total << " stones";
  // Many cells share one string number. This flag makes sure each record's list is walked only
  // once.
  std::vector<bool> checked(kMaxStrings + 1, false);
  for (int x = 1; x <= 19; ++x) {
    for (int y = 1; y <= 19; ++y) {
      const BoardCell cell = cells[x][y];
      if (cell.colour == kEmpty) continue;
      if (cell.string < 1 || cell.string > kMaxStrings)
        return testing::AssertionFailure() << "string number " << cell.string << " at " << at(x, y);
      const StringRecord& record = strings[cell.string];
      if (record.stone_count <= 0 || record.colour != cell.colour)
        return testing::AssertionFailure()
               << "dead or wrong-coloured record " << cell.string << " at " << at(x, y);
      if (checked[static_cast<std::size_t>(cell.string)]) continue;
      checked[static_cast<std::size_t>(cell.string)] = true;
      // The record's list must hold exactly this stone's group.
      std::vector<std::vector<bool>> listed(21, std::vector<bool>(21, false));
      std::vector<std::vector<bool>> liberty(21, std::vector<bool>(21, false));
      std::vector<PointXY> liberties;
      int length = 0;
      std::int16_t last = 0;
      // The list is followed through next until it reaches 0. More than 361 steps can only mean a
      // cycle, and that fails the test.
      for (std::int16_t n = record.first_node; n != 0; n = stones[n].next) {
        if (++length > 361) return testing::AssertionFailure() << "looping list " << cell.string;
        const StoneNode& stone = stones[n];
        // Each listed node must be on the board, in this cell's group, and not listed twice.
        if (stone.x < 1 || stone.x > 19 || stone.y < 1 || stone.y > 19 ||
            group[stone.x][stone.y] != group[x][y] || listed[stone.x][stone.y])
          return testing::AssertionFailure() << "string " << cell.string << " lists node " << n
                                             << " at " << at(stone.x, stone.y);
        listed[stone.x][stone.y] = true;
        if (cells[stone.x][stone.y].string != cell.string)
          return testing::AssertionFailure()
                 << "cell " << at(stone.x, stone.y) << " does not carry string " << cell.string;
        for (int d = 0; d < 4; ++d) {
          const int nx = stone.x + kDx[d], ny = stone.y + kDy[d];
          // Liberties are gathered in list order, each counted once through the liberty grid.
          // first_liberties is expected to follow this same order.
          if (cells[nx][ny].colour != kEmpty || liberty[nx][ny]) continue;
          liberty[nx][ny] = true;
          liberties.push_back(
              PointXY{static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny)});
        }
        last = n;
      }
      int group_size = 0;
      for (int gx = 1; gx <= 19; ++gx)
        for (int gy = 1; gy <= 19; ++gy) group_size += group[gx][gy] == group[x][y] ? 1 : 0;
      // The list length must equal both the group size and stone_count, and the node the walk
      // ended on must be the record's last_node.
      if (length != group_size || length != record.stone_count || last != record.last_node)
        return testing::AssertionFailure()
               << "string " << cell.string << ": list of " << length << ", group of " << group_size
               << ", stone_count " << record.stone_count;
      if (record.liberty_count != static_cast<std::int16_t>(liberties.size()))
        return testing::AssertionFailure()
               << "string " << cell.string << " counts " << record.liberty_count
               << " liberties, not " << liberties.size();
      // Only the first five liberties are compared, against first_liberties entries 1 to 5.
      for (std::size_t i = 0; i < liberties.size() && i < 5; ++i)
        if (!(record.first_liberties[static_cast<long>(i) + 1] == liberties[i]))
          return testing::AssertionFailure()
                 << "string " << cell.string << " first liberty " << i + 1;
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace

// Runs the same checks on a live slot's tables.
testing::AssertionResult slot_consistent(std::int16_t slot) {
  const BoardState& st = board_state();
  return consistent(st.board_cells[slot], st.slot_strings[slot], st.slot_stone_nodes[slot]);
}

// Runs the same checks on a stored position's tables.
testing::AssertionResult node_consistent(std::int16_t position) {
  const BoardState& st = board_state();
  return consistent(st.node_cells[position], st.node_strings[position],
                    st.node_stone_nodes[position]);
}

}  // namespace orv::test
