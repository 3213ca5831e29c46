/*
 * Hands out search-tree records lowest first, with depth -1 marking a free record, and copies
 * whole positions to and from the stash. Two cursors in the shared reader state bound the scans
 * for allocating and for freeing.
 */
#include "analysis/tactics/search_nodes.h"

#include <stdexcept>

namespace orv {

ReaderState& reader_state() {
  static ReaderState state;
  return state;
}

std::int16_t alloc_search_node() {
  ReaderState& st = reader_state();
  // Every record below the cursor is in use, so the scan starts there. E.g. with 1..3 handed out
  // and 2 released, the next call returns 2 and moves the cursor to 3.
  for (std::int16_t n = st.lowest_maybe_free; n <= kLastTreeNode; ++n) {
    SearchNode& node = st.search_nodes[n];
    if (node.depth != -1) continue;
    node.depth = 2;
    node.child_count = 0;
    if (n > st.highest_handed_out) st.highest_handed_out = n;
    st.lowest_maybe_free = static_cast<std::int16_t>(n + 1);
    return n;
  }
  // With the cursor past the end, later calls fail at once until records are freed.
  st.lowest_maybe_free = kLastTreeNode + 1;
  return kNoFreeNode;
}

std::int16_t take_search_node() {
  const std::int16_t n = alloc_search_node();
  if (n == kNoFreeNode)
    throw std::runtime_error(
        "搜索节点已用完 (1..5000)\nThe reader has no free search position left (1..5000).");
  return n;
}

void free_search_nodes() {
  ReaderState& st = reader_state();
  // The starting value 5000 makes the first call clear every record.
  for (std::int16_t n = kFirstTreeNode; n <= st.highest_handed_out; ++n) st.search_nodes[n].depth = -1;
  st.highest_handed_out = 0;
  st.lowest_maybe_free = kFirstTreeNode;
}

void release_search_node(std::int16_t n) {
  ReaderState& st = reader_state();
  st.search_nodes[n].depth = -1;
  // Record 0 and negative records are marked free without moving the cursor.
  if (n >= kFirstTreeNode && n < st.lowest_maybe_free) st.lowest_maybe_free = n;
}

void pool_to_stash(std::int16_t position, std::int16_t entry) {
  const BoardState& st = board_state();
  StashedPosition& saved = reader_state().stash[entry];
  saved.move_count = st.node_move_count[position];
  saved.ko_point = st.node_ko_point[position];
  saved.cells = st.node_cells[position];
  saved.strings = st.node_strings[position];
  saved.stones = st.node_stone_nodes[position];
}

void stash_to_pool(std::int16_t entry, std::int16_t position) {
  BoardState& st = board_state();
  const StashedPosition& saved = reader_state().stash[entry];
  st.node_move_count[position] = saved.move_count;
  st.node_ko_point[position] = saved.ko_point;
  st.node_cells[position] = saved.cells;
  st.node_strings[position] = saved.strings;
  st.node_stone_nodes[position] = saved.stones;
}

}  // namespace orv
