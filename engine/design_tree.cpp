/*
 * Builds each design tree once, on first call, with node 0 marked as the root.
 */
#include "engine/design_tree.h"

#include <memory>

namespace orv {

JosekiDesignTree& joseki_design_tree() {
  // Static local initialisation runs exactly once, even under concurrent first calls.
  static const auto tree = [] {
    auto made = std::make_unique<JosekiDesignTree>();
    made->joseki_design_nodes[0].FF = kRootParent;
    return made;
  }();
  return *tree;
}

HalfGameDesignTree& half_game_design_tree() {
  static const auto tree = [] {
    auto made = std::make_unique<HalfGameDesignTree>();
    made->half_game_design_nodes[0].FF = kRootParent;
    return made;
  }();
  return *tree;
}

}  // namespace orv
