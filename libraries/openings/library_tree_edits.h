#pragma once
// The steps the half-game and opening designers share on their library trees. Both trees
// are fixed tables of nodes indexed by id, with a parent id FF (-1 a free node), a move
// (ZX, ZY; (0, 0) a pass) and the ids of the children in children[1..child_count], in
// the order the designers number them.

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "common/services.h"

namespace orv {

inline constexpr std::int32_t kFreeLibraryNode = -1;

inline constexpr const char* kAddNoMovesMessage = "请走个定式！";
inline constexpr const char* kCapacityMessage = "定式库即将不足，请保存后扩大！";
// A node holds at most 40 continuations.
inline constexpr const char* kTooManyChildrenMessage = "当前节点已有40个变化，无法再加入！";

// A designer list's click: the list at its new position, and the value it stands for (the
// position plus `offset`).
inline void choose_list_item(int& list, std::int16_t& value, int position, int offset = 0) {
  list = position;
  value = static_cast<std::int16_t>(position + offset);
}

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

// The node and every node below it, breadth first (each node's children in list order);
// the list grows with the subtree, so a subtree of any size is walked whole.
template <typename Nodes>
std::vector<std::int32_t> library_subtree(const Nodes& nodes, std::int32_t root) {
  std::vector<std::int32_t> ids{root};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto& node = nodes[ids[i]];
    for (long k = 1; k <= node.child_count; ++k) ids.push_back(node.children[k]);
  }
  return ids;
}

// 前移: why node `a` (0 the root, -1 off the tree) cannot move before its previous sibling,
// or null when it can; `place` then holds its position among its parent's children.
template <typename Nodes>
const char* move_forward_refusal(const Nodes& nodes, std::int32_t a, long& place) {
  place = 0;
  if (a <= 0) return "根节点无法前移！";
  if (nodes[a].FF == 0) return "基节点无法前移！";
  const auto& parent = nodes[nodes[a].FF];
  for (long k = 1; k <= parent.child_count && place == 0; ++k)
    if (parent.children[k] == a) place = k;
  if (parent.child_count <= 1) return "当前节点无兄弟节点，无法前移！";
  if (place == 1) return "当前节点是第一节点，无法前移！";
  return nullptr;
}

inline constexpr const char* kMoveForwardQuestion = "确实要前移当前节点么？";

// Exchanges the whole records of node `a` (at `place` among its parent's children) and its
// previous sibling; the ids stay where they stand in the parent's list, and the children
// of both are pointed back at their new holders.
template <typename Nodes>
void exchange_with_previous_sibling(Nodes& nodes, std::int32_t a, long place) {
  const std::int32_t b = nodes[nodes[a].FF].children[place - 1];
  std::swap(nodes[a], nodes[b]);
  for (const std::int32_t holder : {a, b}) {
    const auto& node = nodes[holder];
    for (long k = 1; k <= node.child_count; ++k) nodes[node.children[k]].FF = holder;
  }
}

// 前移 of node `a` with its refusals (error icon) and question; true when the node moved.
template <typename Nodes>
bool move_before_previous_sibling(Nodes& nodes, std::int32_t a) {
  long place = 0;
  if (const char* refusal = move_forward_refusal(nodes, a, place)) {
    show_message(refusal, MessageIcon::error);
    return false;
  }
  if (!ask_yes_no(kMoveForwardQuestion)) return false;
  exchange_with_previous_sibling(nodes, a, place);
  return true;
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

// True when every used node 1..max_id hangs from the root (0) through the child lists. A
// loader links each used node below its parent, so the nodes of a cycle of parents are
// never reached from the root, and a walk up from one of them would never end.
template <typename Nodes>
bool every_node_reaches_root(const Nodes& nodes, std::int32_t max_id) {
  std::int64_t used = 0;
  for (std::int32_t id = 1; id <= max_id; ++id)
    if (nodes[id].FF != kFreeLibraryNode) ++used;
  std::int64_t reached = 0;
  std::vector<std::int32_t> pending{0};
  while (!pending.empty()) {
    const auto& node = nodes[pending.back()];
    pending.pop_back();
    for (long k = 1; k <= node.child_count; ++k) {
      pending.push_back(node.children[k]);
      ++reached;
    }
  }
  return reached == used;
}

}  // namespace orv
