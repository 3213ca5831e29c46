#include "libraries/openings/opening_import.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/program_folder.h"
#include "common/text_encoding.h"
#include "libraries/openings/library_tree_edits.h"
#include "libraries/openings/opening_library.h"
#include "records/sgf_main_line.h"
#include "records/sgf_text.h"

namespace orv {
namespace {

// A rectangle of points, both ends included; a single point has equal ends.
struct Box {
  std::int16_t x0, x1, y0, y1;
  bool holds(PointXY p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

constexpr std::size_t kKeptReadBuffer = std::size_t{1} << 20;

constexpr Box point(std::int16_t x, std::int16_t y) { return {x, x, y, y}; }

// What one move must be: inside one of the boxes; no boxes, not tested.
struct Condition {
  std::array<Box, 2> boxes{};
  int count = 0;
  bool holds(PointXY p) const {
    for (int i = 0; i < count; ++i)
      if (boxes[static_cast<std::size_t>(i)].holds(p)) return true;
    return count == 0;
  }
};

constexpr Condition any{};
constexpr Condition one(Box b) { return {{b, b}, 1}; }
constexpr Condition either(Box a, Box b) { return {{a, b}, 2}; }

// The upper right and lower right corner boxes, and the two left-hand ones: columns 3..5
// or 15..17, rows 3..5 or 15..17.
constexpr Box kUpperRight{15, 17, 3, 5};
constexpr Box kLowerRight{15, 17, 15, 17};
constexpr Box kUpperLeft{3, 5, 3, 5};
constexpr Box kLowerLeft{3, 5, 15, 17};
// Box L: either left-hand corner.
constexpr Condition kLeft = either(kUpperLeft, kLowerLeft);

// Moves 1 to 7 of the fixed patterns of entries 20..26 (move 6 is never tested).
using Pattern = std::array<Condition, 7>;
constexpr std::array<Pattern, 7> kFixedPatterns = {{
    {one(kUpperRight), any, one(kLowerLeft), any, any, any, any},
    {one(point(16, 4)), kLeft, one(point(16, 17)), kLeft, either(point(16, 11), point(17, 11)), any, any},
    {one(point(16, 4)), kLeft, one(point(17, 16)), kLeft, one(point(15, 17)), any, any},
    {one(point(16, 4)), kLeft, one(point(16, 16)), kLeft, one(point(16, 10)), any, any},
    {one(point(16, 4)), kLeft, one(point(17, 16)), kLeft, one(point(6, 17)), any, one(point(11, 17))},
    {one(point(16, 4)), kLeft, one(point(16, 17)), kLeft, one(point(6, 17)), any,
     either(point(10, 16), point(9, 16))},
    {one(point(17, 4)), kLeft, either(point(16, 17), point(17, 16)), kLeft, one(point(15, 3)), any, any},
}};

// Entries 1..18: moves 1 and 3 on the entry's points (or in the right-hand corners when
// it has none), moves 2 and 4 in the two different left-hand corners.
Pattern entry_pattern(const ImportEntry& e, PointXY move2) {
  Pattern p{};
  p[0] = e.DSSX != 0 ? one(point(e.DSSX, e.DSSY)) : one(kUpperRight);
  p[1] = kLeft;
  p[2] = e.DS3X != 0 ? one(point(e.DS3X, e.DS3Y)) : one(kLowerRight);
  p[3] = one(kUpperLeft.holds(move2) ? kLowerLeft : kUpperLeft);
  return p;
}

std::optional<Pattern> pattern_of(const ImportEntry& e, std::span<const PointXY> moves) {
  if (e.entry >= 1 && e.entry <= 18) return entry_pattern(e, moves[1]);
  if (e.entry >= 20 && e.entry <= 26) return kFixedPatterns[static_cast<std::size_t>(e.entry - 20)];
  return std::nullopt;
}

}  // namespace

bool import_entry_convertible(std::int16_t entry) { return entry != 0 && entry != 19; }

std::int32_t import_move_limit(const ImportEntry& chosen) {
  return chosen.entry >= 1 && chosen.entry <= 18 && chosen.DSSX == 0 ? 30 : 70;
}

std::vector<PointXY> scan_opening_moves(std::string_view text, std::int32_t limit) {
  std::vector<PointXY> moves;
  if (limit <= 0) return moves;
  scan_bracketed_moves(text, [&](PointXY move) {
    if (move.x == 0 && moves.empty()) return false;  // a game that starts with a pass gives nothing
    moves.push_back(move);
    return std::ssize(moves) < limit;
  });
  return moves;
}

std::int32_t open_sgf_make(const std::filesystem::path& path, std::int16_t slot, std::int32_t limit,
                           SgfCharsetTally* charsets) {
  BoardState& st = board_state();
  st.slot_replay_count[slot] = 0;
  // One buffer for every file of a walk.
  thread_local std::string bytes;
  const bool read = read_whole_file(path, bytes);
  if (!read) return 0;
  // Plain ASCII is read as it stands; other bytes need a copy, decoded as every reader of
  // SGF files decodes them.
  SgfTextReading reading;
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0 && c != '\x1B'; });
  reading.charset = "ASCII";
  const std::vector<PointXY> moves = ascii ? scan_opening_moves(bytes, limit)
                                           : scan_opening_moves(decode_sgf_bytes(bytes, &reading), limit);
  if (charsets) charsets->add(reading, path_text(path.filename()));
  // A rare huge file does not keep its memory for the rest of the run.
  if (bytes.capacity() > kKeptReadBuffer) std::string().swap(bytes);
  auto& replay = st.slot_replay_moves[slot];
  for (std::size_t k = 0; k < moves.size(); ++k) replay[static_cast<long>(k) + 1] = moves[k];
  st.slot_replay_count[slot] = static_cast<std::int16_t>(moves.size());
  return static_cast<std::int32_t>(moves.size());
}

bool first_moves_fit(std::span<const PointXY> moves, const ImportEntry& chosen) {
  if (std::ssize(moves) < kImportMinMoves) return false;
  const std::optional<Pattern> pattern = pattern_of(chosen, moves);
  if (!pattern) return true;
  for (std::size_t k = 0; k < pattern->size(); ++k)
    if (!(*pattern)[k].holds(moves[k])) return false;
  return true;
}

MergedGame merge_opening_game(std::span<const PointXY> moves, const ImportEntry& chosen, OpeningImportRun& run) {
  MergedGame merged;
  if (!first_moves_fit(moves, chosen)) return merged;
  merged.accepted = true;
  ++run.import_game_count;
  auto& nodes = opening_library().opening_nodes;
  const LibraryLineMatch match = match_library_line(nodes, moves);
  std::int32_t current = match.node;
  for (auto k = static_cast<std::size_t>(match.moves); k < moves.size(); ++k) {
    if (nodes[current].child_count >= kOpeningMaxChildren) break;
    const std::int32_t id = new_opening_node(run.free_id_floor);
    if (id < 0) {
      run.free_id_floor = kOpeningMaxId + 1;
      break;
    }
    run.free_id_floor = id + 1;
    if (id >= kImportStopId) run.import_stop = 1;
    OpeningNode& node = nodes[id];
    node.FF = current;
    node.ZX = moves[k].x;
    node.ZY = moves[k].y;
    link_library_child(nodes, current, id);
    current = id;
    ++run.import_node_count;
    ++merged.nodes_added;
  }
  return merged;
}

}  // namespace orv
