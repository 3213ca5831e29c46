#include "board/board_state.h"

namespace orv {

BoardState& board_state() {
  // About 80 MB (the search-position pool is most of it), allocated once and zeroed.
  static BoardState state;
  return state;
}

}  // namespace orv
