#include "board/board_state.h"

namespace orv {

BoardState& board_state() {
  // About 100 MB if every slot and search position were used (the search-position pool is
  // most of it); each table is taken when first used, its pages as their entries are.
  static BoardState state;
  return state;
}

}  // namespace orv
