/*
 * Holds the program's single record tree as a function-local static and hands out its nodes.
 * alloc_tree_node does a first-fit search from first_free_candidate, which free_tree_node lowers
 * again when it frees a lower node. append_child fills the 1-based children list.
 */
#include "records/record_tree.h"

#include <stdexcept>

#include "common/services.h"

namespace orv {

RecordTreeState& record_tree_state() {
  static RecordTreeState state;
  return state;
}

void empty_record_tree() {
  RecordTreeState& s = record_tree_state();
  s.record_tree.fill(RecordNode{});
  s.record_top_node = 0;
  s.problem_count = 0;
  s.problem_roots.fill(0);
  s.first_free_candidate = 1;
}

std::int16_t alloc_tree_node() {
  RecordTreeState& s = record_tree_state();
  long n = s.first_free_candidate;
  while (n <= kLastAllocatedNode && !s.record_tree[n].is_free()) ++n;
  // The node found stays free until the caller links it, so the next search starts on it.
  s.first_free_candidate = n;
  if (n > kLastAllocatedNode) {
    show_message(kStoreFullMessage);
    return kNoFreeRecordNode;
  }
  RecordNode& node = s.record_tree[n];
  node = RecordNode{};
  if (n > s.record_top_node) s.record_top_node = static_cast<std::int16_t>(n);
  return static_cast<std::int16_t>(n);
}

void free_tree_node(std::int16_t node) {
  RecordTreeState& s = record_tree_state();
  s.record_tree[node].FF = kFreeRecordNode;
  // Only move nodes 1 and above are handed out by the allocator, so only they move the cursor
  // back; freeing node 7 with the cursor at 12 sets it to 7.
  if (node >= 1 && node < s.first_free_candidate) s.first_free_candidate = node;
}

void append_child(std::int16_t parent, std::int16_t child) {
  RecordNode& p = record_tree_state().record_tree[parent];
  if (p.child_count >= kMaxRecordChildren)
    throw std::length_error("node " + std::to_string(parent) + " already has " +
                            std::to_string(kMaxRecordChildren) + " children");
  // children is 1-based, so the count is raised first; a node's third child lands in children[3].
  ++p.child_count;
  p.children[p.child_count] = child;
}

}  // namespace orv
