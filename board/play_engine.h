#pragma once
// The one play engine behind the slots, the legality trials and the search positions.
// It works on a board's three tables (points, string records, stone nodes) and a capture
// counter; the callers add what differs between them (pass test, move record, position
// history, ko point, the mover's string left without liberties).
//
// Neighbours are always visited left, right, up, down: that order decides which string
// survives a merge, the order of stone lists and of a string's first five liberties.

#include <cstdint>

#include "board/board_state.h"

namespace orv::play_engine {

struct BoardTables {
  BoardGrid& cells;
  StringTable& strings;
  StoneTable& stones;
  std::int16_t& captured;  // stones removed by the current play
};

BoardTables slot_tables(std::int16_t slot);
BoardTables node_tables(std::int16_t position);

// Copies points, string records and stone nodes (all of them, free ones too).
void copy_board(const BoardTables& from, const BoardTables& to);

// Places colour at (x, y): merges into the first friendly string found, or starts a
// string in the lowest free record. Returns the number of the string holding the stone.
// Its stone count is brought up to date only by the next count_liberties. Throws, before
// changing anything, when no stone node or string record is free (possible only when a
// caller plays on an occupied point). On a board whose string counts are kept (see
// StringCounts) it may already move the first liberties of the strings touching the point
// in their records; a play completes them with capture_around and the count of the
// placed string, as every caller does.
std::int16_t place_stone(const BoardTables& b, std::int16_t x, std::int16_t y, std::int16_t colour);

// Recounts every enemy string touching (x, y) and removes those left without liberties.
// With recount_touching, the strings touching a removed string are recounted as well
// (a real play); a legality trial skips that.
void capture_around(const BoardTables& b, std::int16_t x, std::int16_t y, std::int16_t colour,
                    bool recount_touching);

std::int16_t count_liberties(const BoardTables& b, std::int16_t string);
// The board's kept counts (see StringCounts), derived first when unknown; nullptr on a
// board whose tables do not describe its points.
const StringCounts* kept_counts(const BoardTables& b);
void remove_string(const BoardTables& b, std::int16_t string);
// Lists the strings touching `string`, removes it and recounts the listed strings.
void remove_and_recount(const BoardTables& b, std::int16_t string);
StringIdList adjacent_enemy_strings(const BoardTables& b, std::int16_t string);

// The ko point after a play whose stone is in string `string` with `liberties` liberties:
// the point of the single stone captured when exactly one stone was captured by a lone
// stone left with one liberty; (0, 0) otherwise.
PointXY ko_point_after(const BoardTables& b, std::int16_t string, std::int16_t liberties);

}  // namespace orv::play_engine
