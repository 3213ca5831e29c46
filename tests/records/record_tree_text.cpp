/*
 * Turns the record tree into the indented text described in its header, and builds lines of moves
 * in that tree, so tests can set up trees and compare them whole. record_tree_text writes a header
 * line, then walks each problem root that is in use, depth first. add_line goes down from a
 * problem root: it reuses a child whose move matches and takes the remaining nodes from the
 * allocator. Both functions work on the shared record_tree_state.
 */
#include "tests/records/record_tree_text.h"

#include <string_view>

#include "records/record_tree.h"

namespace orv::test {
namespace {

// Empty text and zero values are left out of the line, which keeps the node lines as short as the
// header's format shows.
void field(std::string& out, std::string_view name, const std::string& text) {
  if (!text.empty()) out += " " + std::string(name) + "=\"" + text + "\"";
}

void field(std::string& out, std::string_view name, std::int16_t value) {
  if (value != 0) out += " " + std::string(name) + "=" + std::to_string(value);
}

// Depth-first with an explicit stack, so a long line needs no deep recursion.
void subtree(std::string& out, std::int16_t top) {
  const RecordTreeState& s = record_tree_state();
  std::vector<std::pair<std::int16_t, int>> pending{{top, 0}};
  while (!pending.empty()) {
    const auto [number, depth] = pending.back();
    pending.pop_back();
    const RecordNode& n = s.record_tree[number];
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::to_string(number);
    // Only node numbers above zero carry a move; problem roots have negative numbers and print
    // none.
    if (number > 0) out += " " + std::to_string(n.ZX) + "," + std::to_string(n.ZY);
    field(out, "SM", n.SM);
    field(out, "SMEN", n.SMEN);
    field(out, "ZF", n.ZF);
    field(out, "XS", n.XS);
    field(out, "BZ", n.BZ);
    out += "\n";
    // Children are pushed last to first, so the stack pops them in list order. Entries below 1 are
    // not nodes and are skipped.
    for (long c = n.child_count; c >= 1; --c)
      if (n.children[c] >= 1) pending.push_back({n.children[c], depth + 1});
  }
}

}  // namespace

std::string record_tree_text() {
  const RecordTreeState& s = record_tree_state();
  std::string out = "root top=" + std::to_string(s.record_top_node) + " problems=";
  for (long p = 1; p <= s.problem_count; ++p)
    out += (p > 1 ? "," : "") + std::to_string(s.problem_roots[p]);
  out += " FF=" + std::to_string(s.record_tree[0].FF) +
         " children=" + std::to_string(s.record_tree[0].child_count) + "\n";
  for (long k = 1; k <= kMaxProblems; ++k)
    if (!s.record_tree[-k].is_free()) subtree(out, static_cast<std::int16_t>(-k));
  return out;
}

void add_line(std::int16_t problem, const std::vector<LineMove>& moves) {
  RecordTreeState& s = record_tree_state();
  RecordNode& root = s.record_tree[-problem];
  if (root.is_free()) root.FF = 0;
  std::int16_t at = static_cast<std::int16_t>(-problem);
  for (const LineMove& m : moves) {
    const RecordNode& here = s.record_tree[at];
    std::int16_t next = 0;
    // A move already present under this node is followed, not added, so two lines that share a
    // start share its nodes.
    for (long c = 1; c <= here.child_count && next == 0; ++c) {
      const RecordNode& child = s.record_tree[here.children[c]];
      if (child.ZX == m.x && child.ZY == m.y) next = here.children[c];
    }
    if (next == 0) {
      next = alloc_tree_node();
      RecordNode& n = s.record_tree[next];
      // Setting FF marks the node as used; without it, the next alloc_tree_node would hand out the
      // same number again. On an empty tree, adding (16,4) then (4,4) under problem 1 gives node 1
      // under -1 and node 2 under 1.
      n.FF = at;
      n.ZX = m.x;
      n.ZY = m.y;
      n.SM = m.comment;
      append_child(at, next);
    }
    at = next;
  }
}

}  // namespace orv::test
