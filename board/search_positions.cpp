#include "board/search_positions.h"

#include <stdexcept>

namespace orv {

void play_stone_on_node(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  throw std::logic_error("play_stone_on_node: not implemented");
}
StringIdList adjacent_enemy_strings(std::int16_t, std::int16_t) {
  throw std::logic_error("adjacent_enemy_strings: not implemented");
}
void remove_string_from_node(std::int16_t, std::int16_t) {
  throw std::logic_error("remove_string_from_node: not implemented");
}
std::int16_t recount_string(std::int16_t, std::int16_t) {
  throw std::logic_error("recount_string: not implemented");
}
void load_search_node(std::int16_t, std::int16_t) { throw std::logic_error("load_search_node: not implemented"); }
void copy_search_node(std::int16_t, std::int16_t) { throw std::logic_error("copy_search_node: not implemented"); }

}  // namespace orv
