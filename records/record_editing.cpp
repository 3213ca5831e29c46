#include "records/record_editing.h"

#include "records/record_tree.h"

namespace orv {

LineMatch match_line(std::int16_t problem, std::span<const PointXY> moves) {
  const RecordNodeTable& tree = record_tree_state().record_tree;
  LineMatch m{static_cast<std::int16_t>(-problem), 0};
  for (const PointXY& move : moves) {
    const RecordNode& at = tree[m.node];
    std::int16_t next = 0;
    for (long c = 1; c <= at.child_count && next == 0; ++c) {
      const RecordNode& child = tree[at.children[c]];
      if (child.ZX == move.x && child.ZY == move.y) next = at.children[c];
    }
    if (next == 0) break;
    m.node = next;
    ++m.matched;
  }
  return m;
}

std::int16_t reached_node(std::int16_t problem, std::span<const PointXY> moves) {
  if (record_tree_state().record_tree[-problem].is_free()) return kFreeRecordNode;
  const LineMatch m = match_line(problem, moves);
  return m.matched == static_cast<long>(moves.size()) ? m.node : kFreeRecordNode;
}

std::span<const PointXY> slot_move_list(std::int16_t slot) {
  const BoardState& st = board_state();
  return {&st.slot_moves[slot][1], static_cast<std::size_t>(st.slot_move_count[slot])};
}

void make_empty_record() {
  RecordTreeState& s = record_tree_state();
  const std::int16_t top = s.record_top_node;
  const std::int16_t count = s.problem_count;
  const auto roots = s.problem_roots;
  empty_record_tree();
  s.record_top_node = top;
  s.problem_count = count;
  s.problem_roots = roots;
  s.record_tree[0].FF = kRecordRootParent;
  s.record_tree[-1].FF = 0;
}

}  // namespace orv
