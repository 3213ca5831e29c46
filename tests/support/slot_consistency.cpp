/*
 * Checks one board slot's tables against each other in three passes. It scans the 21×21 cell grid,
 * checking the border ring and every stone's string reference. It walks each in-use string's
 * linked stone list, checking every node against the cells and recounting liberties. Finally it
 * compares totals, so that stones missing from every list and in-use nodes on no list both fail.
 * Every failure names the slot first and returns at the first mismatch found.
 */
#include "tests/support/slot_consistency.h"

#include <array>
#include <set>
#include <sstream>
#include <utility>

#include "board/board_state.h"

namespace orv::test {
namespace {

constexpr std::array<std::pair<int, int>, 4> kNeighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

std::string at(long x, long y) {
  std::ostringstream out;
  out << "(" << x << "," << y << ")";
  return out.str();
}

}  // namespace

::testing::AssertionResult slot_consistent(std::int16_t slot) {
  const BoardState& st = board_state();
  const BoardGrid& cells = st.board_cells[slot];
  const StringTable& strings = st.slot_strings[slot];
  const StoneTable& nodes = st.slot_stone_nodes[slot];
  // Every failure message starts with the slot, so tests that check several slots can tell which
  // one broke.
  const auto fail = [&] { return ::testing::AssertionFailure() << "slot " << slot << ": "; };

  long stones_on_board = 0;
  // The loop runs over 0..20 so that the border ring is checked as well as the 19×19 board.
  for (long x = 0; x <= 20; ++x) {
    for (long y = 0; y <= 20; ++y) {
      const BoardCell& cell = cells[x][y];
      const bool ring = x == 0 || y == 0 || x == 20 || y == 20;
      if (ring) {
        if (cell.colour != kBorder) return fail() << "border point " << at(x, y) << " has colour " << cell.colour;
        continue;
      }
      if (cell.colour == kEmpty) continue;
      if (cell.colour != kBlack && cell.colour != kWhite)
        return fail() << "point " << at(x, y) << " has colour " << cell.colour;
      ++stones_on_board;
      if (cell.string < 1 || cell.string > kMaxStrings)
        return fail() << "stone " << at(x, y) << " names string " << cell.string;
      const StringRecord& record = strings[cell.string];
      if (record.stone_count <= 0 || record.colour != cell.colour)
        return fail() << "stone " << at(x, y) << " names string " << cell.string
                      << " that is free or of the other colour";
    }
  }

  long listed = 0;
  // This set is shared by all strings, so a node linked from two different lists fails on its
  // second insertion.
  std::set<long> nodes_in_lists;
  for (long s = 1; s <= kMaxStrings; ++s) {
    const StringRecord& record = strings[s];
    if (record.stone_count <= 0) continue;
    std::set<std::pair<long, long>> liberties;
    long node = record.first_node;
    long last = 0;
    // The walk takes exactly stone_count steps, so a cycle in the next links cannot loop forever;
    // a revisited node fails at the set insert.
    for (long k = 1; k <= record.stone_count; ++k) {
      if (node < 1 || node > 361) return fail() << "string " << s << " links to node " << node;
      if (!nodes_in_lists.insert(node).second) return fail() << "node " << node << " is in two lists";
      const StoneNode& stone = nodes[node];
      if (stone.x < 1 || stone.x > 19 || stone.y < 1 || stone.y > 19)
        return fail() << "string " << s << " lists free node " << node;
      const BoardCell& cell = cells[stone.x][stone.y];
      if (cell.colour != record.colour || cell.string != s)
        return fail() << "string " << s << " lists " << at(stone.x, stone.y)
                      << ", which holds colour " << cell.colour << " of string " << cell.string;
      // Border cells are never empty, so edge stones gain no liberties off the board. The set
      // counts a shared point once: for stones at (3,3), (3,4) and (4,4), point (4,3) touches two
      // of them but counts as one liberty.
      for (const auto& [dx, dy] : kNeighbours)
        if (cells[stone.x + dx][stone.y + dy].colour == kEmpty) liberties.insert({stone.x + dx, stone.y + dy});
      last = node;
      node = stone.next;
    }
    if (last != record.last_node)
      return fail() << "string " << s << " ends at node " << last << ", its record says " << record.last_node;
    listed += record.stone_count;
    if (record.liberty_count != static_cast<long>(liberties.size()))
      return fail() << "string " << s << " counts " << record.liberty_count << " liberties, it has "
                    << liberties.size();
    std::set<std::pair<long, long>> first;
    // Only the first min(5, liberty_count) entries are checked; a string with 2 liberties checks
    // entries 1 and 2.
    for (long i = 1; i <= std::min<long>(5, record.liberty_count); ++i) {
      const PointXY p = record.first_liberties[i];
      if (!liberties.count({p.x, p.y}) || !first.insert({p.x, p.y}).second)
        return fail() << "string " << s << ": first liberty " << i << " " << at(p.x, p.y)
                      << " is not a liberty, or repeats one";
    }
  }
  if (listed != stones_on_board)
    return fail() << stones_on_board << " stones on the board, " << listed << " in string lists";
  // A node with x of 0 is free; any other node must have been reached by some string walk.
  for (long n = 1; n <= 361; ++n)
    if (nodes[n].x != 0 && !nodes_in_lists.count(n))
      return fail() << "node " << n << " is in use but in no string's list";
  return ::testing::AssertionSuccess();
}

}  // namespace orv::test
