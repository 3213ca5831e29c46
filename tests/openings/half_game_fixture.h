#pragma once
// The half-game design tree made in code for the designer's tests: an empty loaded tree,
// lines of moves added under a node, and a designer game played on a slot of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/slots.h"
#include "engine/design_tree.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/design_tree_fixture.h"

namespace orv::test {

class HalfGameTreeFixture : public BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    reset_design_tree(half_game_design_span());
    HalfGameDesignTree& t = half_game_design_tree();
    t.half_game_design_loaded = -1;
    t.half_game_design_top_id = 0;
    t.half_game_design_busy = 0;
  }

  static DesignNode& node(std::int32_t id) { return half_game_design_tree().half_game_design_nodes[id]; }

  // Adds the moves as a chain under `parent`, taking the ids in order; returns the last id.
  static std::int32_t chain(std::int32_t parent, const std::vector<std::int32_t>& ids,
                            const std::vector<PointXY>& moves) {
    for (std::size_t k = 0; k < ids.size(); ++k) {
      add_design_node(half_game_design_span(), ids[k], parent, moves[k]);
      parent = ids[k];
    }
    return parent;
  }

  static std::vector<std::int32_t> children_of(std::int32_t id) {
    std::vector<std::int32_t> out;
    for (long k = 1; k <= node(id).child_count; ++k) out.push_back(node(id).children[k]);
    return out;
  }

  static std::int32_t used_nodes() {
    std::int32_t n = 0;
    for (const DesignNode& d : half_game_design_tree().half_game_design_nodes) n += d.FF != kFreeNode;
    return n;
  }
};

}  // namespace orv::test
