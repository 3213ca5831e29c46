#pragma once
// The record tree as text, for tests that compare whole trees, and a small builder of
// trees in the same notation.
//
// A first line with the globals and the root's FF and child count, then one line per
// problem root and node below it, children indented two spaces below their parent:
//   root top=3 problems=-1 FF=-2 children=1
//   -1 BZ=2 SM="Black to play"
//     1 16,4
//       2 4,4 SM="pass"
// A node line holds its number, its move "x,y" (problem roots have none) and the fields
// that are not empty or 0: SM, SMEN, ZF (quoted), XS, BZ.

#include <cstdint>
#include <string>
#include <vector>

namespace orv::test {

std::string record_tree_text();

// Adds a line of moves under problem root -problem (setting its FF to 0 when free): the
// moves already in the tree are followed, the rest become new nodes from the allocator.
struct LineMove {
  std::int16_t x;
  std::int16_t y;
  std::string comment;
};
void add_line(std::int16_t problem, const std::vector<LineMove>& moves);

}  // namespace orv::test
