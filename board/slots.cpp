#include "board/slots.h"

#include <stdexcept>

namespace orv {

std::int16_t allocate_board_slot() { throw std::logic_error("allocate_board_slot: not implemented"); }
void clear_board_slot(std::int16_t) { throw std::logic_error("clear_board_slot: not implemented"); }
void copy_board_slot(std::int16_t, std::int16_t) {
  throw std::logic_error("copy_board_slot: not implemented");
}
StringIdList list_adjacent_enemy_strings(std::int16_t, std::int16_t) {
  throw std::logic_error("list_adjacent_enemy_strings: not implemented");
}

}  // namespace orv
