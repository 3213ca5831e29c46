#include "engine/design_tree.h"

#include <memory>

namespace orv {

JosekiDesignTree& joseki_design_tree() {
  static const auto tree = std::make_unique<JosekiDesignTree>();
  return *tree;
}

HalfGameDesignTree& half_game_design_tree() {
  static const auto tree = std::make_unique<HalfGameDesignTree>();
  return *tree;
}

}  // namespace orv
