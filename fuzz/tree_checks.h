#pragma once
// The checks the targets make of the trees the readers fill: the record tree and the design
// trees, their shape and a fingerprint of every field to see that a failed read left them.

#include <cstdint>
#include <string>

#include "engine/design_tree.h"
#include "fuzz/fuzz_support.h"
#include "records/sgf_import.h"

namespace orv::fuzz {

// A move on the board, or the pass (0, 0).
inline bool on_board_or_pass(long x, long y) {
  return (x == 0 && y == 0) || (x >= 1 && x <= 19 && y >= 1 && y <= 19);
}

// The SGF import's options from one byte of the input: the interface language and the
// corner switch.
SgfImportOptions import_options(std::uint8_t choice);

// The record tree: check_tree from the root and the problem roots, and the problem list.
void check_record_tree(const char* what);
// Every field of every record node, texts included, and the tree's counts and problem roots.
std::uint64_t record_fingerprint();

// A design tree (joseki, half-game or opening nodes) for check_tree.
template <class Nodes>
TreeView design_tree_view(Nodes& nodes, long high, long max_children) {
  TreeView view;
  view.low = 0;
  view.high = high;
  view.max_children = max_children;
  view.used = [&nodes](long id) { return nodes[id].FF != -1; };
  view.is_root = [](long id) { return id == 0; };
  view.parent = [&nodes](long id) { return static_cast<long>(nodes[id].FF); };
  view.child_count = [&nodes](long id) { return static_cast<long>(nodes[id].child_count); };
  view.child = [&nodes](long id, long k) { return static_cast<long>(nodes[id].children[k]); };
  return view;
}

// Every field of every node of a design tree, texts included.
template <class Nodes>
std::uint64_t design_fingerprint(const Nodes& nodes, long high) {
  Fingerprint sum;
  for (long id = 0; id <= high; ++id) {
    const DesignNode& n = nodes[id];
    sum.add(n.FF).add(n.QQ).add(n.TS).add(n.ZX).add(n.ZY).add(n.PS).add(n.JJD).add(n.child_count);
    for (long k = 1; k <= n.child_count && k <= kMaxDesignChildren; ++k) sum.add(n.children[k]);
    sum.add(n.SM).add(n.SMEN).add(n.ZF).add(n.SBM).add(n.YYM);
  }
  return sum.value();
}

}  // namespace orv::fuzz
