#pragma once
// Play on search positions (-2..5000): the pool of boards of the tactical reader
// (0 the position under study, -1 its legality scratch, 1..5000 its search-tree nodes) and
// of the library builders (-2). Same board records and the same play engine as the slots;
// they differ only in that a pass is x < 1 or y < 1, no move is recorded, no history is
// kept, the mover's string without liberties stays on the board, and captures are counted
// in board_state().node_captured_count (the reader's "captured by last play" counter),
// never in captured_by_last_play.

#include <cstdint>
#include <vector>

#include "board/board_state.h"

namespace orv {

// Plays colour at (x, y) on the position without any legality test: the move count grows
// by one, friendly strings merge, enemy strings without liberties are removed, the ko
// point is set or cleared. x < 1 or y < 1 is a pass.
void play_stone_on_node(std::int16_t position, std::int16_t x, std::int16_t y, std::int16_t colour);

// As list_adjacent_enemy_strings, on the position.
StringIdList adjacent_enemy_strings(std::int16_t position, std::int16_t string);

// As remove_string, on the position; adds to node_captured_count.
void remove_string_from_node(std::int16_t position, std::int16_t string);

// As count_liberties, on the position. Returns the liberty count.
std::int16_t recount_string(std::int16_t position, std::int16_t string);

// Copies the slot's move count, ko point, all 21 x 21 points, string records and stone
// nodes into the position.
void load_search_node(std::int16_t slot, std::int16_t position);

// Copies the same five parts of one position into another.
void copy_search_node(std::int16_t from, std::int16_t to);

// Copies only the board (points, string records, stone nodes); the target keeps its move
// count and ko point. The reader's legality test plays its trial stone on such a copy.
void copy_search_board(std::int16_t from, std::int16_t to);

// An empty board on the position: the border ring, no stone, every string record and
// stone node free, move count 0, no ko point (the library builders start from it).
void clear_search_node(std::int16_t position);

// A position's board kept aside in a few kilobytes, for callers that hold many boards at
// once (the library builders keep one per tree node whose children are still to be
// played): the points, the string records and stone nodes up to the highest one in use,
// the move count and the ko point.
struct SearchNodeSnapshot {
  BoardGrid cells;
  std::vector<StringRecord> strings;  // records 1..strings.size()
  std::vector<StoneNode> stones;      // nodes 1..stones.size()
  std::int16_t move_count = 0;
  PointXY ko_point;
};

SearchNodeSnapshot save_search_node(std::int16_t position);
// Puts the board back. The records and nodes beyond the saved ones come back free and
// cleared; a play reads nothing of a free record, so later plays give the same board as
// on a full copy.
void restore_search_node(const SearchNodeSnapshot& snapshot, std::int16_t position);

}  // namespace orv
