#include "board/move_play.h"

#include <stdexcept>

namespace orv {

void play_move(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  throw std::logic_error("play_move: not implemented");
}
void play_move_full(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  throw std::logic_error("play_move_full: not implemented");
}
void remove_string(std::int16_t, std::int16_t) { throw std::logic_error("remove_string: not implemented"); }
std::int16_t count_liberties(std::int16_t, std::int16_t) {
  throw std::logic_error("count_liberties: not implemented");
}
void store_position_history(std::int16_t, std::int16_t) {
  throw std::logic_error("store_position_history: not implemented");
}

}  // namespace orv
