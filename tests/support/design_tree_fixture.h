#pragma once
// Design trees made in code, for the tests and benchmarks of the runtime builders: single
// nodes, and random trees of legal moves played out on board slots.

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "engine/design_tree.h"
#include "engine/runtime_format.h"

namespace orv::test {

using DesignSpan = std::span<DesignNode>;

inline DesignSpan joseki_design_span() {
  auto& nodes = joseki_design_tree().joseki_design_nodes;
  return {nodes.begin(), nodes.end()};
}

inline DesignSpan half_game_design_span() {
  auto& nodes = half_game_design_tree().half_game_design_nodes;
  return {nodes.begin(), nodes.end()};
}

// Every node free, then the root (node 0).
inline void reset_design_tree(DesignSpan tree) {
  for (DesignNode& n : tree) {
    n.FF = kFreeNode;
    n.child_count = 0;
    n.ZX = n.ZY = n.QQ = n.TS = n.PS = n.JJD = 0;
  }
  tree[0].FF = kRootParent;
}

// A used node appended to its parent's children.
inline DesignNode& add_design_node(DesignSpan tree, std::int32_t id, std::int32_t parent,
                                   PointXY move) {
  DesignNode& n = tree[static_cast<std::size_t>(id)];
  n.FF = parent;
  n.ZX = move.x;
  n.ZY = move.y;
  n.child_count = 0;
  DesignNode& up = tree[static_cast<std::size_t>(parent)];
  up.children[++up.child_count] = id;
  return n;
}

// The moves from the root to the node, in play order.
inline std::vector<PointXY> design_line(std::span<const DesignNode> tree, std::int32_t id) {
  std::vector<PointXY> line;
  for (std::int32_t n = id; tree[static_cast<std::size_t>(n)].FF != kRootParent;
       n = tree[static_cast<std::size_t>(n)].FF)
    line.insert(line.begin(), PointXY{tree[static_cast<std::size_t>(n)].ZX,
                                      tree[static_cast<std::size_t>(n)].ZY});
  return line;
}

// The used nodes among ids 0..last_id, one line each: id, parent, move, Chinese comment
// and children. Two pictures are equal when an edit changed none of these.
inline std::vector<std::string> used_design_nodes(std::span<const DesignNode> tree, std::int32_t last_id) {
  std::vector<std::string> used;
  for (std::int32_t id = 0; id <= last_id; ++id) {
    const DesignNode& n = tree[static_cast<std::size_t>(id)];
    if (n.FF == kFreeNode) continue;
    std::string line = std::to_string(id) + ": " + std::to_string(n.FF) + " (" + std::to_string(n.ZX) + "," +
                       std::to_string(n.ZY) + ") " + n.SM + " <";
    for (long k = 1; k <= n.child_count; ++k) line += " " + std::to_string(n.children[k]);
    used.push_back(line);
  }
  return used;
}

// Plays the line on a cleared slot with the slot engine (black first).
inline void play_line_on_slot(std::int16_t slot, const std::vector<PointXY>& line) {
  clear_board_slot(slot);
  for (const PointXY m : line)
    play_move(slot, m.x, m.y, board_state().slot_move_count[slot] % 2 == 0 ? kBlack : kWhite);
}

struct RandomTreeShape {
  std::int32_t nodes = 1000;   // ids 0..nodes-1
  std::int16_t extent = 11;    // moves in x 1..extent, y 1..rows
  std::int16_t rows = 11;
  int max_children = 40;
  int max_depth = 40;
  double pass_chance = 0.01;
  // Records per key and colour to move, and keys per colour, kept below these.
  int members_per_key = 1800;
  int keys_per_colour = 3300;
};

// Full-size trees within each library's key capacities: joseki moves in the corner's
// extent x extent points, half-game moves on the band of 12 rows.
inline RandomTreeShape joseki_tree_shape(std::int32_t nodes, std::int16_t extent) {
  RandomTreeShape shape;
  shape.nodes = nodes;
  shape.extent = extent;
  shape.rows = extent;
  return shape;
}

inline RandomTreeShape half_game_tree_shape(std::int32_t nodes) {
  RandomTreeShape shape;
  shape.nodes = nodes;
  shape.extent = 19;
  shape.rows = 12;
  shape.members_per_key = 450;
  shape.keys_per_colour = 1900;
  return shape;
}

// A random tree of ids 0..nodes-1 (children in increasing id): each new node hangs under
// a random node that still has room, then the moves are chosen depth first, legal on the
// parent's position (check_move), distinct among siblings, keeping the key groups of the
// format within the shape's bounds. Plays on slots 40..40+max_depth.
inline void random_design_tree(DesignSpan tree, const RuntimeFormat& format,
                               const RandomTreeShape& shape, unsigned seed) {
  if (shape.max_depth > 55) throw std::invalid_argument("deeper than the slots used");
  reset_design_tree(tree);
  std::mt19937 rng(seed);
  std::vector<int> depth{0};
  std::vector<std::int32_t> open{0};  // nodes that may take another child
  for (std::int32_t id = 1; id < shape.nodes; ++id) {
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng);
    const std::int32_t parent = open[pick];
    add_design_node(tree, id, parent, {});
    depth.push_back(depth[static_cast<std::size_t>(parent)] + 1);
    if (tree[static_cast<std::size_t>(parent)].child_count == shape.max_children) {
      open[pick] = open.back();
      open.pop_back();
    }
    if (depth.back() < shape.max_depth) open.push_back(id);
  }

  std::array<std::map<std::string, int>, 2> members;
  auto key_of = [&](std::int16_t slot) {
    std::string key;
    for (int k = 0; k < format.key_length; ++k) {
      const PointXY p = format.key_points[static_cast<std::size_t>(k)];
      const std::int16_t c = board_state().board_cells[slot][p.x][p.y].colour;
      key += c == kBlack ? '1' : c == kWhite ? '2' : '0';
    }
    return key;
  };
  auto fits = [&](std::int16_t slot) {
    auto& colour_keys = members[board_state().slot_move_count[slot] % 2];
    const auto it = colour_keys.find(key_of(slot));
    if (it == colour_keys.end()) return static_cast<int>(colour_keys.size()) < shape.keys_per_colour;
    return it->second < shape.members_per_key;
  };
  auto count_in = [&](std::int16_t slot) {
    ++members[board_state().slot_move_count[slot] % 2][key_of(slot)];
  };

  auto to_move = [](std::int16_t slot) {
    return board_state().slot_move_count[slot] % 2 == 0 ? kBlack : kWhite;
  };
  clear_board_slot(40);
  count_in(40);
  // Depth first: a node's position is made on slot 40 + its depth from its parent's, which
  // stays there while the node's subtree is expanded.
  std::vector<std::int32_t> stack{0};
  while (!stack.empty()) {
    const std::int32_t id = stack.back();
    stack.pop_back();
    const DesignNode& node = tree[static_cast<std::size_t>(id)];
    const auto here = static_cast<std::int16_t>(40 + depth[static_cast<std::size_t>(id)]);
    const auto below = static_cast<std::int16_t>(here + 1);
    if (id != 0) {
      copy_board_slot(static_cast<std::int16_t>(here - 1), here);
      play_move(here, node.ZX, node.ZY, to_move(here));
    }
    const std::int16_t colour = to_move(here);
    std::vector<PointXY> taken;
    for (long k = 1; k <= node.child_count; ++k) {
      PointXY move{};
      for (int attempt = 0; attempt < 200; ++attempt) {
        PointXY p{};
        if (std::uniform_real_distribution<double>(0, 1)(rng) >= shape.pass_chance) {
          p.x = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, shape.extent)(rng));
          p.y = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, shape.rows)(rng));
          if (check_move(here, p.x, p.y, colour) != 0) continue;
        }
        bool sibling = false;
        for (const PointXY t : taken) sibling = sibling || t == p;
        if (sibling) continue;
        copy_board_slot(here, below);
        play_move(below, p.x, p.y, colour);
        if (!fits(below)) continue;
        move = p;
        break;
      }
      // No room found: a pass, whatever the bounds say.
      if (move == PointXY{}) {
        copy_board_slot(here, below);
        play_move(below, 0, 0, colour);
      }
      count_in(below);
      taken.push_back(move);
      DesignNode& child = tree[static_cast<std::size_t>(node.children[k])];
      child.ZX = move.x;
      child.ZY = move.y;
    }
    for (long k = node.child_count; k >= 1; --k) stack.push_back(node.children[k]);
  }
}

}  // namespace orv::test
