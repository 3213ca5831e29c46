#pragma once
// The capture search: does one first move against (attacker) or for (defender) a target
// string of two or three liberties work, when both sides answer with the chase and escape
// candidates? An AND/OR search over the search-tree records, walked without recursion
// through parent, children and index_in_parent; every node is read on the search position
// of its own number, a full copy of its parent's board with the node's move played.
//
// Each search appends its statistics to the main window's trace pane:
//   [limit text CR LF] "max_LOOP=" cycles CR LF "max_lv=" deepest level CR LF
//   "max_wk=" highest node number CR LF CR LF

#include <cstdint>

namespace orv {

// Result of a search that ran into one of its limits.
inline constexpr std::int16_t kSearchLimit = -2;

// Frees n and every later sibling of n (depth -1): a refuted parent needs none of them.
// Their own children are not visited.
void prune_siblings(std::int16_t n);

// Reads the first move (mx, my) ((0, 0) a pass), played by the attacker (role 1, colour
// opposite the target's) or the defender (role -1, the target's colour), against the
// target string on (tx, ty). The tree is rooted at record 0 and position 0, which keeps the
// first move afterwards; `position` names the position the target's colour is read on
// (every caller passes 0).
//
// Result: the deepest level handled (at least 1) when the move succeeds for its player,
// -1 when it fails, kSearchLimit when a limit stopped the search.
//
// The three-liberty search counts a target with four liberties as alive; the two-liberty
// search one with three, and has tighter limits.
std::int16_t read_capture_3lib(std::int16_t position, std::int16_t tx, std::int16_t ty,
                               std::int16_t mx, std::int16_t my, std::int16_t role);
std::int16_t read_capture_2lib(std::int16_t position, std::int16_t tx, std::int16_t ty,
                               std::int16_t mx, std::int16_t my, std::int16_t role);

}  // namespace orv
