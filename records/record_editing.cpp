/*
 * Edits one shared table of record nodes. Problem roots sit at negative indices (problem k at -k),
 * ordinary nodes at positive ones, each with a parent link FF, children 1..child_count and a move
 * ZX/ZY. match_line walks a move list down from a root, and add_line_to_problem hangs a chain of
 * new nodes after the matched part. delete_subtree unlinks a node before freeing it and everything
 * below it. The problem operations move root records between negative indices and repoint FF of
 * the nodes hanging directly under them. A root whose FF is 0 marks its problem as in use.
 */
#include "records/record_editing.h"

#include <utility>
#include <vector>

#include "records/record_tree.h"

namespace orv {
namespace {

// Takes `node` out of its parent's child list when the parent lists it.
void unlink_from_parent(std::int16_t node) {
  RecordNodeTable& tree = record_tree_state().record_tree;
  const std::int16_t parent = tree[node].FF;
  // Only a parent inside kFirstRecordNode..kLastRecordNode that is not free has its child list
  // edited.
  if (parent < kFirstRecordNode || parent > kLastRecordNode || tree[parent].is_free()) return;
  RecordNode& p = tree[parent];
  for (long i = 1; i <= p.child_count; ++i) {
    if (p.children[i] != node) continue;
    // The later children move up one place, and the vacated last slot is zeroed.
    for (long j = i; j < p.child_count; ++j) p.children[j] = p.children[j + 1];
    p.children[p.child_count] = 0;
    --p.child_count;
    return;
  }
}

// Moves every node whose parent is `from` under `to`.
void reparent_first_nodes(std::int16_t from, std::int16_t to) {
  RecordTreeState& s = record_tree_state();
  // Only nodes 1..record_top_node are scanned; deeper nodes keep their parents, which are not
  // roots.
  for (long n = 1; n <= s.record_top_node; ++n)
    if (s.record_tree[n].FF == from) s.record_tree[n].FF = to;
}

}  // namespace

LineMatch match_line(std::int16_t problem, std::span<const PointXY> moves) {
  const RecordNodeTable& tree = record_tree_state().record_tree;
  // The walk starts at the root index, e.g. problem 3 starts at node -3.
  LineMatch m{static_cast<std::int16_t>(-problem), 0};
  for (const PointXY& move : moves) {
    const RecordNode& at = tree[m.node];
    std::int16_t next = 0;
    // The first matching child in child order wins; 0 stands for "no child matched".
    for (long c = 1; c <= at.child_count && next == 0; ++c) {
      const RecordNode& child = tree[at.children[c]];
      if (child.ZX == move.x && child.ZY == move.y) next = at.children[c];
    }
    // matched counts only the prefix that was found, so a list of 5 moves of which 3 are in the
    // tree gives matched 3.
    if (next == 0) break;
    m.node = next;
    ++m.matched;
  }
  return m;
}

std::int16_t reached_node(std::int16_t problem, std::span<const PointXY> moves) {
  // A freed root counts as no tree at all, even when the move list is empty.
  if (record_tree_state().record_tree[-problem].is_free()) return kFreeRecordNode;
  const LineMatch m = match_line(problem, moves);
  // With no moves, matched 0 equals size 0, so the root itself is returned; a partial match gives
  // kFreeRecordNode.
  return m.matched == static_cast<long>(moves.size()) ? m.node : kFreeRecordNode;
}

std::span<const PointXY> slot_move_list(std::int16_t slot) {
  const BoardState& st = board_state();
  // Slot moves are stored from index 1, so the span starts at element 1 and holds slot_move_count
  // entries.
  return {&st.slot_moves[slot][1], static_cast<std::size_t>(st.slot_move_count[slot])};
}

bool problem_in_use(std::int16_t problem) { return record_tree_state().record_tree[-problem].FF == 0; }

LineAdd add_line_to_problem(std::int16_t problem, std::span<const PointXY> moves, const std::string& sm,
                            const std::string& smen) {
  RecordNodeTable& tree = record_tree_state().record_tree;
  LineAdd result;
  result.match = match_line(problem, moves);
  // Every move is already in the tree: the default outcome already_in_tree stands and nothing
  // changes.
  if (result.match.matched == static_cast<long>(moves.size())) return result;
  // Only the node where the chain starts can be full: every node after it is new.
  if (tree[result.match.node].child_count >= kMaxRecordChildren) {
    result.outcome = LineAddOutcome::branch_full;
    return result;
  }
  // The new nodes are kept in order, so that a failed allocation can free them and the first and
  // last can be reported.
  std::vector<std::int16_t> added;
  std::int16_t parent = result.match.node;
  // At least one pass runs here, because matched < size, so `added` is never empty after the loop.
  for (std::size_t i = static_cast<std::size_t>(result.match.matched); i < moves.size(); ++i) {
    const std::int16_t node = alloc_tree_node();
    if (node == kNoFreeRecordNode) {
      // The allocator's answer is problem root 10, never a node to write to.
      if (!added.empty()) delete_subtree(added.front());
      result.outcome = LineAddOutcome::store_full;
      return result;
    }
    RecordNode& n = tree[node];
    // Each new node hangs under the previous one, which forms a single chain below the last
    // matched node.
    n.FF = parent;
    n.ZX = moves[i].x;
    n.ZY = moves[i].y;
    append_child(parent, node);
    added.push_back(node);
    parent = node;
  }
  // Only the first new node takes the comments.
  tree[added.front()].SM = sm;
  tree[added.front()].SMEN = smen;
  result.outcome = LineAddOutcome::added;
  result.added = static_cast<long>(added.size());
  result.last_node = added.back();
  return result;
}

void delete_subtree(std::int16_t node) {
  RecordNodeTable& tree = record_tree_state().record_tree;
  // Deleting an already free node does nothing.
  if (tree[node].is_free()) return;
  unlink_from_parent(node);
  // The vector serves as a breadth-first queue and grows while it is indexed, so the whole subtree
  // is visited without recursion.
  std::vector<std::int16_t> queue{node};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    RecordNode& n = tree[queue[i]];
    for (long c = 1; c <= n.child_count; ++c)
      if (tree[n.children[c]].FF == queue[i]) queue.push_back(n.children[c]);
    // A freed node keeps no children, so nothing can walk from it into reused nodes.
    n.child_count = 0;
    n.children.fill(0);
    free_tree_node(queue[i]);
  }
}

std::int16_t first_free_problem() {
  for (std::int16_t k = 1; k <= kMaxProblems; ++k)
    if (!problem_in_use(k)) return k;
  return 0;
}

void make_empty_problem(std::int16_t problem) {
  RecordNode& root = record_tree_state().record_tree[-problem];
  // The node is reset to its defaults, which drops children and comments; FF 0 then marks the
  // problem as in use.
  root = RecordNode{};
  root.FF = 0;
}

bool insert_problem_before(std::int16_t problem) {
  // Problem kMaxProblems would be overwritten by the shift, so the insert is refused while it is
  // in use.
  if (problem_in_use(static_cast<std::int16_t>(kMaxProblems))) return false;
  RecordNodeTable& tree = record_tree_state().record_tree;
  // Copying from the top down moves each root before it is overwritten, e.g. for 5: 39→40, 38→39,
  // …, 5→6.
  for (long i = kMaxProblems - 1; i >= problem; --i) {
    tree[-(i + 1)] = tree[-i];
    reparent_first_nodes(static_cast<std::int16_t>(-i), static_cast<std::int16_t>(-(i + 1)));
  }
  make_empty_problem(problem);
  return true;
}

void swap_problems(std::int16_t a, std::int16_t b) {
  RecordTreeState& s = record_tree_state();
  std::swap(s.record_tree[-a], s.record_tree[-b]);
  for (long n = 1; n <= s.record_top_node; ++n) {
    std::int16_t& ff = s.record_tree[n].FF;
    // else-if keeps a node that has just moved from -a to -b from being moved back.
    if (ff == -a)
      ff = static_cast<std::int16_t>(-b);
    else if (ff == -b)
      ff = static_cast<std::int16_t>(-a);
  }
}

void make_empty_record() {
  RecordTreeState& s = record_tree_state();
  const std::int16_t top = s.record_top_node;
  const std::int16_t count = s.problem_count;
  // The top node, problem count and roots are saved across the reset and restored afterwards.
  const auto roots = s.problem_roots;
  empty_record_tree();
  s.record_top_node = top;
  s.problem_count = count;
  s.problem_roots = roots;
  // The record root gets kRecordRootParent and problem 1 gets FF 0, so problem 1 is in use.
  s.record_tree[0].FF = kRecordRootParent;
  s.record_tree[-1].FF = 0;
}

}  // namespace orv
