/*
 * Runs the shared play engine on search positions: each function takes the position's tables from
 * node_tables and keeps that position's move count and ko point in board_state() next to them. A
 * play places its stone before it touches any counter, then captures, then sets the ko point from
 * the liberty count of the placed string. Loads and copies move the move count and ko point
 * themselves, because copy_board moves only the three tables. A snapshot keeps the tables only up
 * to their highest used entry, and restoring it refills the rest and rebuilds the free sets.
 */
#include "board/search_positions.h"

#include <algorithm>

#include "board/play_engine.h"

namespace orv {

void play_stone_on_node(std::int16_t position, std::int16_t x, std::int16_t y,
                        std::int16_t colour) {
  BoardState& st = board_state();
  const auto b = play_engine::node_tables(position);
  const bool pass = x < 1 || y < 1;
  // Placed first so that a refused placement changes nothing.
  const std::int16_t string = pass ? 0 : play_engine::place_stone(b, x, y, colour);
  // Cleared on every play, a pass included, so after a pass the counter reads 0 rather than the
  // previous play's captures.
  st.node_captured_count = 0;
  st.node_move_count[position] = static_cast<std::int16_t>(st.node_move_count[position] + 1);
  if (pass) {
    st.node_ko_point[position] = PointXY{};
    return;
  }
  // True because this is a real play, so strings touching a captured string get their new
  // liberties counted.
  play_engine::capture_around(b, x, y, colour, true);
  // Counted after the captures, which can give the placed string liberties; this count also brings
  // its stone count up to date, which place_stone leaves to it.
  const std::int16_t liberties = play_engine::count_liberties(b, string);
  // For example, a lone stone that captures exactly one stone and keeps one liberty sets the ko
  // point to the captured stone's point; any other play clears it to (0, 0).
  st.node_ko_point[position] = play_engine::ko_point_after(b, string, liberties);
}

StringIdList adjacent_enemy_strings(std::int16_t position, std::int16_t string) {
  return play_engine::adjacent_enemy_strings(play_engine::node_tables(position), string);
}

void remove_string_from_node(std::int16_t position, std::int16_t string) {
  play_engine::remove_string(play_engine::node_tables(position), string);
}

std::int16_t recount_string(std::int16_t position, std::int16_t string) {
  return play_engine::count_liberties(play_engine::node_tables(position), string);
}

void load_search_node(std::int16_t slot, std::int16_t position) {
  BoardState& st = board_state();
  // copy_board moves only points, string records and stone nodes, so the move count and ko point
  // are copied here.
  st.node_move_count[position] = st.slot_move_count[slot];
  st.node_ko_point[position] = st.slot_ko_point[slot];
  play_engine::copy_board(play_engine::slot_tables(slot), play_engine::node_tables(position));
}

void copy_search_node(std::int16_t from, std::int16_t to) {
  BoardState& st = board_state();
  st.node_move_count[to] = st.node_move_count[from];
  st.node_ko_point[to] = st.node_ko_point[from];
  play_engine::copy_board(play_engine::node_tables(from), play_engine::node_tables(to));
}

void copy_search_board(std::int16_t from, std::int16_t to) {
  play_engine::copy_board(play_engine::node_tables(from), play_engine::node_tables(to));
}

}  // namespace orv

namespace orv {

void clear_search_node(std::int16_t position) {
  BoardState& st = board_state();
  BoardGrid& cells = st.node_cells[position];
  for (std::int16_t x = 0; x <= 20; ++x)
    for (std::int16_t y = 0; y <= 20; ++y) {
      // Column or row 0 or 20 is the border ring; every point of 1..19 becomes empty with string
      // number 0.
      const bool ring = x == 0 || x == 20 || y == 0 || y == 20;
      cells[x][y] = BoardCell{ring ? kBorder : kEmpty, 0};
    }
  st.node_strings[position].fill(StringRecord{});
  st.node_stone_nodes[position].fill(StoneNode{});
  st.node_move_count[position] = 0;
  st.node_ko_point[position] = PointXY{};
}

SearchNodeSnapshot save_search_node(std::int16_t position) {
  const BoardState& st = board_state();
  const StringTable& strings = st.node_strings[position];
  const StoneTable& stones = st.node_stone_nodes[position];
  // Walks down from the top past free records (stone count 0). With records 1, 2 and 5 in use it
  // stops at 5, so free records 3 and 4 are kept too.
  long last_string = kMaxStrings;
  while (last_string >= 1 && strings[last_string].stone_count == 0) --last_string;
  // A stone node whose x is 0 is free; the scan stops at the highest node in use.
  long last_stone = 361;
  while (last_stone >= 1 && stones[last_stone].x == 0) --last_stone;

  SearchNodeSnapshot s;
  s.cells = st.node_cells[position];
  s.strings.assign(strings.begin(), strings.begin() + last_string);
  s.stones.assign(stones.begin(), stones.begin() + last_stone);
  s.move_count = st.node_move_count[position];
  s.ko_point = st.node_ko_point[position];
  return s;
}

void restore_search_node(const SearchNodeSnapshot& snapshot, std::int16_t position) {
  BoardState& st = board_state();
  StringTable& strings = st.node_strings[position];
  StoneTable& stones = st.node_stone_nodes[position];
  st.node_cells[position] = snapshot.cells;
  const auto saved_strings = static_cast<long>(snapshot.strings.size());
  const auto saved_stones = static_cast<long>(snapshot.stones.size());
  // Entries past the saved ones are reset to their defaults, so nothing left from the position's
  // earlier board survives.
  for (long i = 1; i <= 361; ++i) {
    strings[i] = i <= saved_strings ? snapshot.strings[static_cast<std::size_t>(i - 1)]
                                    : StringRecord{};
    stones[i] = i <= saved_stones ? snapshot.stones[static_cast<std::size_t>(i - 1)] : StoneNode{};
  }
  // The entries were assigned directly, so the free sets are derived again from their contents.
  strings.rebuild_free_set();
  stones.rebuild_free_set();
  st.node_move_count[position] = snapshot.move_count;
  st.node_ko_point[position] = snapshot.ko_point;
}

}  // namespace orv
