#pragma once
// The mark string of a corner-joseki node (ZF of DesignNode): groups of five characters,
// the column and the row as two digits each and the mark character. A coordinate of 30 or
// more (30 taken off) marks its point alone; otherwise the main window's browsing spreads
// a mark on a stone over the stone's whole string. The joseki designer writes the groups
// and draws them on its board; the main window's corner-joseki view draws them too.

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_state.h"

namespace orv {

// A node's mark: a board point, its text, and whether it marks a single stone (a
// coordinate of 30 or more) or the whole string.
struct JosekiMark {
  PointXY point;
  std::string text;
  bool single_stone = false;
  friend bool operator==(const JosekiMark&, const JosekiMark&) = default;
};

// The marks of ZF in order. A group whose coordinates are not digits or lie outside 1..19
// (after 30 is taken off) is skipped, so one bad group costs only its own mark.
std::vector<JosekiMark> joseki_marks(const std::string& ZF);

// The group of a mark on (x, y): the column and the row as two digits each (30 added to
// both for a single-point mark), then the symbol.
std::string joseki_mark_group(std::int32_t x, std::int32_t y, const std::string& symbol, bool single_point);

}  // namespace orv
