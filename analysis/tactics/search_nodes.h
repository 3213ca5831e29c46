#pragma once
// The reader's search tree and its positions. Every tree record shares its number with a
// search position (board/search_positions.h): handing out a record hands out the board
// its node is read on. Record 0 is the root of every search and position 0 the position
// under study; position -1 is the legality scratch board; 1..5000 are handed out.
//
// Everything is allocated once, at first use: nothing is allocated while a search runs.

#include <cstdint>

#include "board/board_state.h"
#include "common/bounded_array.h"

namespace orv {

inline constexpr std::int16_t kFirstTreeNode = 1;
inline constexpr std::int16_t kLastTreeNode = 5000;
inline constexpr std::int16_t kNoFreeNode = -1000;  // alloc_search_node with every record in use
inline constexpr long kMaxChildren = 50;

struct SearchNode {
  std::int16_t role = 0;    // 1 the node's move is the attacker's, -1 the defender's
  std::int16_t status = 0;  // 0 open, 1 the move succeeds for its player, -1 it fails
  std::int16_t parent = 0;  // -1 for the root
  // Level in the tree (root 0). -1: the record and its position are free; 2: handed out
  // and not yet linked into the tree.
  std::int16_t depth = -1;
  BoundedArray<std::int16_t, 1, kMaxChildren> children;  // in the order tried
  std::int16_t child_count = 0;
  std::int16_t index_in_parent = 0;
  std::int16_t x = 0;  // the move, filled only for the root and for passes; (0, 0) a pass
  std::int16_t y = 0;
  std::int16_t colour = 0;
  std::int16_t played = 0;  // 1: the move is already on the node's position
};

// The positions saved aside: only entry 0 is used, by the reader questions, to start
// every search from the same position.
struct StashedPosition {
  std::int16_t move_count = 0;
  PointXY ko_point;
  BoardGrid cells;
  StringTable strings;
  StoneTable stones;
};

// Every record starts free (depth -1).
struct ReaderState {
  BoundedTable<SearchNode, -2, 5000> search_nodes;
  BoundedTable<StashedPosition, 0, 10> stash;
  // The highest record handed out since the pool was last freed: records are handed out
  // lowest first, so none above it is in use and freeing can stop there.
  std::int16_t highest_handed_out = kLastTreeNode;
  // No record below this one is free: the search for the lowest free record starts here.
  // Every record goes free through release_search_node or free_search_nodes, which lower it.
  std::int16_t lowest_maybe_free = kFirstTreeNode;
};

// The reader's one state, allocated on first use.
ReaderState& reader_state();

// The lowest record of 1..5000 that is free, marked handed out (depth 2, no children);
// kNoFreeNode (-1000) when every record is in use. Never use that value as an index:
// take_search_node throws instead.
std::int16_t alloc_search_node();
// As alloc_search_node, but an exhausted pool is an error (std::runtime_error) that ends
// the action.
std::int16_t take_search_node();
// Frees records 1..5000 (record 0 is left alone); their boards keep their stale contents.
void free_search_nodes();
// Frees one record (depth -1); its board keeps its stale contents.
void release_search_node(std::int16_t n);

// Whole copies of the five parts of a position (move count, ko point, points with the
// border ring, all string records, all stone nodes) into and out of stash entry 0..10.
void pool_to_stash(std::int16_t position, std::int16_t entry);
void stash_to_pool(std::int16_t entry, std::int16_t position);

}  // namespace orv
