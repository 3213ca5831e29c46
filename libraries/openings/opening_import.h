#pragma once
// The batch import of SGF game records into the opening tree: a reduced scan of each file
// for its first moves (two-letter values after "B[" or "W[", wherever they stand), the
// first-move rule of the opening-list entry chosen in the designer, and the merge of an
// accepted game into the tree in memory, which follows the tree along the game as far as
// it has the moves and adds one node for every further move. The designer
// (opening_designer.h) walks the folders and keeps the run's counters; nothing here
// writes a file.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "board/board_state.h"
#include "records/sgf_text.h"

namespace orv {

inline constexpr const char* kImportNotConvertibleMessage = "本库无法自动转换！";
inline constexpr const char* kImportOpenFirstMessage = "先打开！";
// A game of fewer moves is never imported.
inline constexpr std::int32_t kImportMinMoves = 7;
// Once a node with this id or a higher one is added, the run stops after the current game.
inline constexpr std::int32_t kImportStopId = 299000;

// The opening-list entry chosen in the designer, with its first-move fields as copied at
// the choice.
struct ImportEntry {
  std::int16_t entry = 0;
  std::int16_t DSSX = 0;
  std::int16_t DSSY = 0;
  std::int16_t DS3X = 0;
  std::int16_t DS3Y = 0;
};

// Entries 0 and 19 have no rule of their own and cannot be converted.
bool import_entry_convertible(std::int16_t entry);

// How many moves of a game are used: 30 for entries 1..18 without a fixed first move
// (DSSX 0), 70 for all others.
std::int32_t import_move_limit(const ImportEntry& chosen);

// The moves of an SGF text (UTF-8) in the scan's sense (records/sgf_main_line.h:
// setup stones and values inside comments count too, colours are not kept), at most
// `limit` of them. A text whose first move is a pass gives none.
std::vector<PointXY> scan_opening_moves(std::string_view text, std::int32_t limit);

// Scans a file into the slot's replay record (slot_replay_moves 1..n, slot_replay_count n)
// and returns n. The file's bytes are decoded as every reader of SGF files decodes them
// (records/sgf_text.h), the charset counted in `charsets` when given; any length is read.
// A file that cannot be read gives 0.
std::int32_t open_sgf_make(const std::filesystem::path& path, std::int16_t slot, std::int32_t limit,
                           SgfCharsetTally* charsets = nullptr);

// The first-move rule of the chosen entry: at least 7 moves, and for entries 1..18 and
// 20..26 the moves 1 to 7 where that entry's pattern tests them.
bool first_moves_fit(std::span<const PointXY> moves, const ImportEntry& chosen);

// The counters of one run, reset by each start.
struct OpeningImportRun {
  std::int16_t import_stop = 0;            // 1: the walk stops at its next folder or file
  std::int32_t import_game_count = 0;      // games that passed the rule
  std::int32_t import_node_count = 0;      // nodes added
  std::filesystem::path import_start_folder;
  // Every id below it is in use: the tree is held busy for the whole run, so no node is
  // freed and the search for a free id never passes the used ones twice.
  std::int32_t free_id_floor = 1;
  SgfCharsetTally charsets;  // the files' charsets, reported when the walk ends
};

// What a game did to the tree.
struct MergedGame {
  bool accepted = false;
  std::int32_t nodes_added = 0;
};

// Merges a scanned game into the opening tree when it fits the rule: the game counts in
// the run, the walk down the tree takes the first child with each move, and the moves
// beyond become a line of new nodes (no comments). The line ends early at a node that
// already holds 30 continuations or when the tree is full, with no node half linked. A
// node id of 299000 or more sets the run's stop flag; the game is still merged to its end.
MergedGame merge_opening_game(std::span<const PointXY> moves, const ImportEntry& chosen, OpeningImportRun& run);

}  // namespace orv
