#include "board/legality.h"

#include <stdexcept>

namespace orv {

std::int16_t check_move(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  throw std::logic_error("check_move: not implemented");
}
std::int16_t check_move_full(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  throw std::logic_error("check_move_full: not implemented");
}
void build_illegal_map(std::int16_t, std::int16_t, IllegalPointTable&) {
  throw std::logic_error("build_illegal_map: not implemented");
}

}  // namespace orv
