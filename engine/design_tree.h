#pragma once
// The two library design trees in memory: the corner-joseki tree (nodes 0..320000) and the
// half-game tree (nodes 0..32000). Their designers (libraries/joseki, libraries/openings)
// load, edit and save them; the runtime builders of the computer player compile them; the
// study browser walks them. The type lives here, below all of those, so they share one
// definition.
//
// Each tree keeps its own highest id (`joseki_design_top_id`, `half_game_design_top_id`),
// apart from the runtime libraries' `joseki_top_id` and `half_game_top_id`: loading or
// failing to load a runtime library never renumbers a design tree, and a design load never
// changes what the runtime library reports.

#include <cstdint>
#include <string>

#include "common/bounded_array.h"

namespace orv {

inline constexpr long kMaxDesignChildren = 40;
inline constexpr long kJosekiDesignMaxId = 320000;
inline constexpr long kHalfGameDesignMaxId = 32000;

// Parent id of the root; a free node has kFreeNode.
inline constexpr std::int32_t kRootParent = -2;
inline constexpr std::int32_t kFreeNode = -1;

// One node of a design tree. Below the root moves alternate Black, White, ... by depth
// (the root's children are Black); the colour is not stored.
struct DesignNode {
  std::int32_t FF = kFreeNode;  // parent id; -2 for the root, -1 for a free node
  BoundedArray<std::int32_t, 1, kMaxDesignChildren> children;  // 1..child_count are used
  std::int16_t QQ = 0;   // stage (period) 0, 1, 2
  std::int16_t TS = 0;   // assessment (joseki 0..4; half-game 1 Black good, -1 White good, 0 even)
  std::int16_t ZX = 0;   // the node's move; (0, 0) is a pass (tenuki)
  std::int16_t ZY = 0;
  std::int16_t PS = 0;   // 1: drawn but never proposed as a continuation
  std::int16_t JJD = 0;  // urgency class
  std::int16_t child_count = 0;  // 0..40
  std::string SM;    // Chinese comment
  std::string SMEN;  // English comment
  // Corner joseki only: board marks, identification code and reference code (0 = none).
  std::string ZF;
  std::int32_t SBM = 0;
  std::int32_t YYM = 0;
};

struct JosekiDesignTree {
  BoundedTable<DesignNode, 0, kJosekiDesignMaxId> joseki_design_nodes;
  // -1 where the identification code equal to the index is held by a used node.
  BoundedTable<std::int16_t, 0, kJosekiDesignMaxId> joseki_code_in_use;
  // Highest node id in use as the design loader read it and the designer's edits raised it.
  std::int32_t joseki_design_top_id = 0;
  // -1 once the design library is loaded; 0 before, during and after a failed load.
  std::int16_t joseki_design_loaded = 0;
  // -1 while a load, a save, an import or a compilation of the tree lets window events run.
  std::int16_t joseki_design_busy = 0;
  // No id below this one is free with its identification code free, so the node allocator
  // starts looking here. Whatever frees a node or a code lowers it (release_joseki_node in
  // libraries/joseki); the design loader sets it.
  std::int32_t joseki_first_free_hint = 1;
};

struct HalfGameDesignTree {
  BoundedTable<DesignNode, 0, kHalfGameDesignMaxId> half_game_design_nodes;
  std::int32_t half_game_design_top_id = 0;
  std::int16_t half_game_design_loaded = 0;
  // -1 while a load, a save or a compilation of the tree lets window events run.
  std::int16_t half_game_design_busy = 0;
};

// The trees of the program, allocated on first use (the joseki tree takes about 90 MB).
// Each tree starts as a root (node 0) with every other node free, so that a designer can
// start a library where none is on file.
JosekiDesignTree& joseki_design_tree();
HalfGameDesignTree& half_game_design_tree();

}  // namespace orv
