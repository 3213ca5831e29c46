/*
 * Gives the fuzz targets their checks on the record tree. import_options turns one input byte into
 * SGF import options. check_record_tree wraps the live record nodes in a TreeView of lambdas for
 * check_tree, then checks the problem count and each listed problem root. record_fingerprint folds
 * the tree's counters, every problem slot and every node's fields into one value, so that a target
 * can compare the state before and after a read.
 */
#include "fuzz/tree_checks.h"

#include "records/record_tree.h"

namespace orv::fuzz {

SgfImportOptions import_options(std::uint8_t choice) {
  SgfImportOptions options;
  // The lowest bit picks the language, so choice 5 gives 1.
  options.ui_language = static_cast<std::int16_t>(choice & 1);
  // The remaining seven bits give a corner switch of 1..8: choice 5 gives 1 + 2 % 8 = 3, and
  // choice 255 gives 1 + 127 % 8 = 8.
  options.corner_switch = 1 + (choice >> 1) % 8;
  return options;
}

void check_record_tree(const char* what) {
  auto& nodes = record_tree_state().record_tree;
  TreeView view;
  view.low = kFirstRecordNode;
  view.high = kLastRecordNode;
  view.max_children = kMaxRecordChildren;
  // Each lambda reads the live tree by reference, so check_tree sees the nodes as they are at the
  // call.
  view.used = [&nodes](long id) { return !nodes[id].is_free(); };
  // The root (0) and the problem roots (-1..-40) stand at the top.
  view.is_root = [](long id) { return id <= 0; };
  view.parent = [&nodes](long id) { return static_cast<long>(nodes[id].FF); };
  view.child_count = [&nodes](long id) { return static_cast<long>(nodes[id].child_count); };
  view.child = [&nodes](long id, long k) { return static_cast<long>(nodes[id].children[k]); };
  check_tree(view, what);
  const RecordTreeState& state = record_tree_state();
  check(state.problem_count >= 0 && state.problem_count <= kMaxProblems, std::string(what) + ": problem count");
  // Only slots 1..problem_count are checked, while the fingerprint below covers all kMaxProblems
  // slots.
  for (long k = 1; k <= state.problem_count; ++k) {
    const long root = state.problem_roots[k];
    check(root >= kFirstRecordNode && root < 0 && !nodes[root].is_free(),
          std::string(what) + ": problem root " + std::to_string(k));
  }
}

std::uint64_t record_fingerprint() {
  const RecordTreeState& state = record_tree_state();
  Fingerprint sum;
  sum.add(state.record_top_node).add(state.problem_count).add(state.current_problem);
  sum.add(state.problem_timer_interval);
  for (long k = 1; k <= kMaxProblems; ++k) sum.add(state.problem_roots[k]);
  // Free nodes are hashed too, so a change to any slot alters the value.
  for (long id = kFirstRecordNode; id <= kLastRecordNode; ++id) {
    const RecordNode& n = state.record_tree[id];
    sum.add(n.FF).add(n.ZX).add(n.ZY).add(n.child_count).add(n.XS).add(n.BZ);
    // The bound on kMaxRecordChildren keeps a damaged child_count from reading past the children
    // array.
    for (long k = 1; k <= n.child_count && k <= kMaxRecordChildren; ++k) sum.add(n.children[k]);
    sum.add(n.SM).add(n.SMEN).add(n.ZF);
  }
  return sum.value();
}

}  // namespace orv::fuzz
