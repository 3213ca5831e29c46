#pragma once
// The record editor's work on the record tree, without the window: following a line of
// moves down a problem, adding a line, deleting a subtree, the problems of a record, and
// making a new, empty record. Every edit either completes or leaves the tree as it was, so
// a saved record always loads again.

#include <cstdint>
#include <span>
#include <string>

#include "board/board_state.h"

namespace orv {

struct LineMatch {
  std::int16_t node = 0;  // the last node matched (the problem's root when none was)
  long matched = 0;       // how many of the moves were matched
};

// Follows `moves` from the root of problem `problem` (1..40): at each node the first child
// in child order whose move equals the next move ((0, 0) matches a pass). Stops at the
// first move no child holds.
LineMatch match_line(std::int16_t problem, std::span<const PointXY> moves);

// The node the moves reach under problem `problem`: its root for no moves; -1000 when the
// moves leave the tree or the problem is not in use (a deleted problem shows as empty).
std::int16_t reached_node(std::int16_t problem, std::span<const PointXY> moves);

// The moves 1..count of a board slot.
std::span<const PointXY> slot_move_list(std::int16_t slot);

// A problem number (1..40) is in use while its root hangs under the record's root.
bool problem_in_use(std::int16_t problem);

enum class LineAddOutcome {
  added,            // the moves after the matched part hang as one new chain
  already_in_tree,  // every move was matched; nothing changed
  branch_full,      // the node where the chain would start has 30 children; nothing changed
  store_full,       // the allocator ran out; the nodes added were freed again
};

struct LineAdd {
  LineAddOutcome outcome = LineAddOutcome::already_in_tree;
  LineMatch match;
  long added = 0;              // new nodes
  std::int16_t last_node = 0;  // the node of the last move when added
};

// Adds the moves under problem `problem` as the record editor's 加入节点 does: the part
// already in the tree is followed, the rest becomes a chain of new nodes appended as the
// last child of the last matched node. The first new node takes the comments sm / smen.
LineAdd add_line_to_problem(std::int16_t problem, std::span<const PointXY> moves, const std::string& sm,
                            const std::string& smen);

// Frees `node` and every node below it, breadth-first, each losing its child list. A node
// under a parent in use is first taken out of the parent's child list (the later children
// move up one place). No count limits the subtree.
void delete_subtree(std::int16_t node);

// The first free problem number 1..40; 0 when all are in use.
std::int16_t first_free_problem();
// Makes root -problem an empty problem in use.
void make_empty_problem(std::int16_t problem);
// Shifts problems problem..39 (free numbers too) one number up and leaves `problem` an
// empty problem in use. Refused (false, nothing changed) while problem 40 is in use, which
// the shift would overwrite.
bool insert_problem_before(std::int16_t problem);
// Problems a and b exchange their numbers, each with its lines, comments and setup count.
void swap_problems(std::int16_t a, std::int16_t b);

// Every node freed and emptied; the root (FF -2) and problem 1 (FF 0) in use. The highest
// node number and the problem list of the last load stay as they were.
void make_empty_record();

}  // namespace orv
