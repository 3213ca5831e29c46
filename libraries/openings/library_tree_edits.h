#pragma once
// The steps the half-game and opening designers share on their library trees. Both trees
// are fixed tables of nodes indexed by id, with a parent id FF (-1 a free node), a move
// (ZX, ZY; (0, 0) a pass) and the ids of the children in children[1..child_count], in
// the order the designers number them.

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "board/board_state.h"

namespace orv {

inline constexpr std::int32_t kFreeLibraryNode = -1;

// How far a game follows a tree: the first `moves` moves lead from the root to `node`
// (the first child with the move is taken at each step).
struct LibraryLineMatch {
  std::int32_t moves = 0;
  std::int32_t node = 0;
};

template <typename Nodes>
LibraryLineMatch match_library_line(const Nodes& nodes, std::span<const PointXY> game) {
  LibraryLineMatch match;
  for (const PointXY& move : game) {
    const auto& node = nodes[match.node];
    std::int32_t next = -1;
    for (long k = 1; k <= node.child_count && next < 0; ++k) {
      const auto& child = nodes[node.children[k]];
      if (child.ZX == move.x && child.ZY == move.y) next = node.children[k];
    }
    if (next < 0) break;
    match.node = next;
    ++match.moves;
  }
  return match;
}

// The free ids first_id..last_id, lowest first, at most `count` of them.
template <typename Nodes>
std::vector<std::int32_t> free_library_ids(const Nodes& nodes, std::int32_t first_id, std::int32_t last_id,
                                           std::int32_t count) {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = first_id; id <= last_id && std::ssize(ids) < count; ++id)
    if (nodes[id].FF == kFreeLibraryNode) ids.push_back(id);
  return ids;
}

template <typename Nodes>
void link_library_child(Nodes& nodes, std::int32_t parent, std::int32_t child) {
  auto& up = nodes[parent];
  up.children[up.child_count + 1] = child;
  ++up.child_count;
}

// Takes the child out of its parent's list; the children behind it move up one place.
template <typename Nodes>
void unlink_library_child(Nodes& nodes, std::int32_t parent, std::int32_t child) {
  auto& up = nodes[parent];
  for (long i = 1; i <= up.child_count; ++i) {
    if (up.children[i] != child) continue;
    for (long j = i; j < up.child_count; ++j) up.children[j] = up.children[j + 1];
    up.children[up.child_count] = 0;
    --up.child_count;
    return;
  }
}

// Frees the node and every node below it, breadth first; the queue grows with the
// subtree, so a subtree of any size is freed whole and nothing stays linked to a freed
// node.
template <typename Nodes>
void free_library_subtree(Nodes& nodes, std::int32_t root) {
  std::deque<std::int32_t> queue{root};
  while (!queue.empty()) {
    auto& node = nodes[queue.front()];
    queue.pop_front();
    for (long k = 1; k <= node.child_count; ++k) queue.push_back(node.children[k]);
    node.FF = kFreeLibraryNode;
    node.child_count = 0;
  }
}

// What the add says when the whole game is in the tree already: c moves matched, and the
// node reached has continuations or none.
inline std::string line_known_message(std::int32_t c, bool node_has_children) {
  const std::string m = std::to_string(c);
  if (node_has_children) return "当前匹配到第" + m + "手！定式已经全部在定式库中，\r\n请设计新定式！";
  return "当前匹配到第" + m + "手！定式前几手已经在定式库，\r\n\r\n请设计下一手！";
}

inline std::string line_added_message(std::int32_t added) {
  return "成功保存" + std::to_string(added) + "手新定式！";
}

}  // namespace orv
