/*
 * Hands out, clears and copies board slots held in board_state(), and passes table work to the
 * play engine through slot_tables. Clearing resets the markers that a play reads and rebuilds the
 * free sets from them. Copying moves the move list, move count and ko point itself, because
 * copy_board moves only the three tables.
 */
#include "board/slots.h"

#include "board/play_engine.h"

namespace orv {

std::int16_t allocate_board_slot() {
  auto& in_use = board_state().slot_in_use;
  for (std::int16_t s = 0; s <= 100; ++s) {
    // A nonzero flag marks a slot as taken.
    if (in_use[s] != 0) continue;
    in_use[s] = 1;
    return s;
  }
  return -1000;
}

void clear_board_slot(std::int16_t slot) {
  BoardState& st = board_state();
  st.slot_move_count[slot] = 0;
  // Only x is reset: an x of 0 is what marks no ko point, as remove_stones tests.
  st.slot_ko_point[slot].x = 0;
  BoardGrid& cells = st.board_cells[slot];
  for (auto& column : cells) column.fill(BoardCell{});
  for (long i = 0; i <= 20; ++i) {
    cells[i][0].colour = kBorder;
    cells[i][20].colour = kBorder;
    cells[0][i].colour = kBorder;
    cells[20][i].colour = kBorder;
  }
  StringTable& strings = st.slot_strings[slot];
  StoneTable& stones = st.slot_stone_nodes[slot];
  // A stone count of 0 marks a string record as free and an x of 0 marks a stone node as free, so
  // resetting these is enough for the rebuilt free sets to see every entry as free.
  for (long i = 1; i <= 361; ++i) {
    strings[i].stone_count = 0;
    stones[i].x = 0;
  }
  strings.rebuild_free_set();
  stones.rebuild_free_set();
}

void copy_board_slot(std::int16_t source, std::int16_t target) {
  BoardState& st = board_state();
  const std::int16_t count = st.slot_move_count[source];
  st.slot_move_count[target] = count;
  st.slot_ko_point[target] = st.slot_ko_point[source];
  // Only moves 1..count are copied; the target's entries beyond count keep whatever they held.
  for (std::int16_t m = 1; m <= count; ++m) st.slot_moves[target][m] = st.slot_moves[source][m];
  play_engine::copy_board(play_engine::slot_tables(source), play_engine::slot_tables(target));
}

StringIdList list_adjacent_enemy_strings(std::int16_t slot, std::int16_t string) {
  return play_engine::adjacent_enemy_strings(play_engine::slot_tables(slot), string);
}

}  // namespace orv
