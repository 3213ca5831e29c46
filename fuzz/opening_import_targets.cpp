// The opening designer's import of a folder of SGF files: one file scanned for its first
// moves (open_sgf_make) and merged into a loaded opening library (merge_opening_game).

#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "common/program_folder.h"
#include "common/table_db.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/tree_checks.h"
#include "libraries/openings/opening_import.h"
#include "libraries/openings/opening_library.h"

namespace orv::fuzz {

namespace {

constexpr const char* kImportLibraryFile = "fuzz_import.orv2";
constexpr std::int16_t kImportSlot = 7;
constexpr std::int16_t kOtherSlot = 8;
// An entry without a first-move rule: the library's own games go in whatever they open with.
constexpr ImportEntry kAnyGame{27, 0, 0, 0, 0};

// The games the library holds before each input: shared first moves, a pass, and a node
// whose 30 continuations are all taken.
std::vector<std::vector<PointXY>> library_games() {
  std::vector<std::vector<PointXY>> games = {
      {{16, 4}, {4, 16}, {16, 17}, {4, 4}, {16, 11}, {14, 17}, {3, 14}},
      {{16, 4}, {4, 16}, {16, 17}, {4, 4}, {16, 10}, {14, 17}, {3, 14}, {6, 3}},
      {{16, 4}, {4, 4}, {17, 16}, {4, 16}, {15, 17}, {0, 0}, {10, 10}},
  };
  for (std::int16_t k = 0; k < kOpeningMaxChildren; ++k)
    games.push_back({{17, 4}, {4, 16}, {16, 17}, {4, 4}, {15, 3}, {static_cast<std::int16_t>(1 + k % 19), static_cast<std::int16_t>(1 + k / 19)}, {10, 10}});
  return games;
}

// A sub-library holding only its root, loaded as the designer loads one, then the library
// games merged and comments written on their nodes as the designer writes them.
void load_import_library() {
  const auto file = program_path(std::string("data/") + kImportLibraryFile);
  if (!std::filesystem::exists(file)) {
    db::Database database = db::Database::create(file, opening_library_schema());
    db::Recordset rows = database.table("BUJU");
    rows.add_new();
    rows.set("II", 0);
    rows.set("FF", -2);
    rows.set("ZX", 0);
    rows.set("ZY", 0);
    rows.set("SM", "布局库");
    rows.set("SMEN", "openings");
    rows.update();
  }
  load_opening_library(kImportLibraryFile, 0);
  OpeningLibrary& lib = opening_library();
  check(lib.opening_loaded == -1, "the import's library does not load");
  OpeningImportRun run;
  for (const std::vector<PointXY>& game : library_games()) merge_opening_game(game, kAnyGame, run);
  for (std::int32_t id = 1; id < run.free_id_floor; ++id)
    if (lib.opening_nodes[id].FF != -1) lib.opening_nodes[id].SM = "节点" + std::to_string(id);
}

// The highest id in use: the library and an import take the lowest free ids, so the scans
// below stop there instead of walking the whole table for every input.
long highest_used_id() {
  const auto& nodes = opening_library().opening_nodes;
  long id = kOpeningMaxId;
  while (id > 0 && nodes[id].FF == -1) --id;
  return id;
}

std::uint64_t opening_fingerprint() {
  const auto& nodes = opening_library().opening_nodes;
  Fingerprint sum;
  for (long id = 0, high = highest_used_id(); id <= high; ++id) {
    const OpeningNode& n = nodes[id];
    sum.add(n.FF).add(n.ZX).add(n.ZY).add(n.child_count);
    for (long k = 1; k <= n.child_count && k <= kOpeningMaxChildren; ++k) sum.add(n.children[k]);
    sum.add(n.SM).add(n.SMEN);
  }
  return sum.value();
}

long used_opening_nodes() {
  const auto& nodes = opening_library().opening_nodes;
  long used = 0;
  for (long id = 1, high = highest_used_id(); id <= high; ++id) used += nodes[id].FF != -1;
  return used;
}

// How far the game goes down the tree from the root, taking at each move the first child
// that holds it, and the node reached.
std::pair<std::size_t, long> walk(std::span<const PointXY> moves) {
  const auto& nodes = opening_library().opening_nodes;
  long current = 0;
  std::size_t depth = 0;
  for (; depth < moves.size(); ++depth) {
    const OpeningNode& n = nodes[current];
    long next = -1;
    for (long k = 1; k <= n.child_count && next < 0; ++k) {
      const OpeningNode& child = nodes[n.children[k]];
      if (child.ZX == moves[depth].x && child.ZY == moves[depth].y) next = n.children[k];
    }
    if (next < 0) break;
    current = next;
  }
  return {depth, current};
}

// The library as loaded, checked against its games without the merge under test: each game
// is a path of nodes from the root holding its moves in order, and the tree holds one node for
// each distinct opening of a game, no more. A merge that misplaces a move (x and y swapped,
// a move left out) would otherwise build the library wrong and every check after it would
// compare an input with that wrong library.
void check_library(const std::vector<std::vector<PointXY>>& games) {
  std::set<std::vector<std::pair<int, int>>> openings;
  for (const std::vector<PointXY>& game : games) {
    check(walk(game).first == game.size(), "the starting library does not hold one of its games");
    std::vector<std::pair<int, int>> opening;
    for (const PointXY m : game) {
      opening.emplace_back(m.x, m.y);
      openings.insert(opening);
    }
  }
  check(used_opening_nodes() == static_cast<long>(openings.size()), "the starting library holds other nodes than its games'");
}

bool plain_ascii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The moves a plain ASCII text can give: every two letters closed by "]" right after a "["
// that follows a B or W, read as the points they name.
std::set<std::pair<int, int>> bracketed_points(std::string_view text) {
  const auto value = [](char c) {
    const int v = (c >= 'a' && c <= 'z' ? c - 32 : c) - 64;
    return v >= 1 && v <= 19 ? v : 0;
  };
  std::set<std::pair<int, int>> points;
  for (std::size_t p = 1; p + 3 < text.size(); ++p) {
    const char colour = text[p - 1];
    if (text[p] != '[' || text[p + 3] != ']') continue;
    if (colour != 'B' && colour != 'W' && colour != 'b' && colour != 'w') continue;
    points.emplace(value(text[p + 1]), value(text[p + 2]));
  }
  return points;
}

// The scan's record in the slot: n moves (at most the limit) on the board or passes, the
// first a stone, and for a plain text only points that stand in it as move values.
void check_scan(std::int32_t n, std::int32_t limit, std::string_view text) {
  const BoardState& b = board_state();
  check(n >= 0 && n <= limit && b.slot_replay_count[kImportSlot] == n, "scan count");
  const auto points = plain_ascii(text) ? bracketed_points(text) : std::set<std::pair<int, int>>{};
  for (long i = 1; i <= n; ++i) {
    const PointXY m = b.slot_replay_moves[kImportSlot][i];
    check(on_board_or_pass(m.x, m.y), "scanned move " + std::to_string(i) + " off the board");
    if (m.x == 0) {
      check(i > 1, "a scan that starts with a pass");
      continue;
    }
    if (plain_ascii(text))
      check(points.count({m.x, m.y}) == 1, "scanned move " + std::to_string(i) + " stands nowhere in the text");
  }
  check(b.slot_replay_count[kOtherSlot] == 1 && b.slot_replay_moves[kOtherSlot][1] == PointXY{10, 10},
        "the scan changed another slot");
}

}  // namespace

// One file of the opening designer's folder import, into a loaded library (first checked to
// hold its games, and only them): the scan gives
// at most the entry's limit of moves, each on the board or a pass, the first a stone (and
// from a plain text only points written in it as move values), and touches no other slot.
// A game the entry's rule refuses leaves the tree and the counts as they were. An accepted
// game counts once and adds exactly the nodes it reports, on a path from the root that now
// follows the game as far as a node with room for it; the tree stays sound, and the same
// game merged again adds nothing once it is in whole.
void fuzz_opening_import(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  ImportEntry chosen;
  chosen.entry = static_cast<std::int16_t>(input.byte() % 31);
  chosen.DSSX = static_cast<std::int16_t>(input.byte() % 20);
  chosen.DSSY = static_cast<std::int16_t>(input.byte() % 20);
  chosen.DS3X = static_cast<std::int16_t>(input.byte() % 20);
  chosen.DS3Y = static_cast<std::int16_t>(input.byte() % 20);
  const std::string text(input.rest());
  const auto file = scratch_path("fuzz_import_game.sgf");
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));

  record_messages();
  load_import_library();
  check_library(library_games());
  BoardState& b = board_state();
  b.slot_replay_count[kOtherSlot] = 1;
  b.slot_replay_moves[kOtherSlot][1] = {10, 10};
  const std::int32_t limit = import_move_limit(chosen);
  const std::int32_t n = open_sgf_make(file, kImportSlot, limit);
  check_scan(n, limit, text);
  const std::vector<PointXY> game(&b.slot_replay_moves[kImportSlot][1], &b.slot_replay_moves[kImportSlot][1] + n);

  const std::uint64_t before = opening_fingerprint();
  const long used_before = used_opening_nodes();
  const std::size_t depth_before = walk(game).first;
  OpeningImportRun run;
  run.import_game_count = 5;
  const MergedGame merged = merge_opening_game(game, chosen, run);
  check(messages_shown().empty(), "an import showed a message");
  if (!merged.accepted) {
    check(merged.nodes_added == 0 && run.import_game_count == 5 && run.import_node_count == 0,
          "a refused game counted");
    check(opening_fingerprint() == before, "a refused game changed the tree");
    return;
  }
  check(n >= kImportMinMoves, "a game of fewer than 7 moves was taken");
  check(run.import_game_count == 6 && run.import_node_count == merged.nodes_added, "an accepted game's counts");
  check(used_opening_nodes() == used_before + merged.nodes_added, "an import added other nodes than it counted");
  auto& nodes = opening_library().opening_nodes;
  const long high = highest_used_id();
  check_tree(design_tree_view(nodes, high, kOpeningMaxChildren), "opening tree after an import");
  for (long id = 1; id <= high; ++id)
    if (nodes[id].FF != -1) check(on_board_or_pass(nodes[id].ZX, nodes[id].ZY), "an imported move off the board");
  const auto [depth, reached] = walk(game);
  check(depth == depth_before + static_cast<std::size_t>(merged.nodes_added), "the added nodes are not the game's moves");
  check(depth == game.size() || nodes[reached].child_count == kOpeningMaxChildren,
        "an import stopped where the tree had room");
  if (depth != game.size()) return;
  const std::uint64_t imported = opening_fingerprint();
  const MergedGame again = merge_opening_game(game, chosen, run);
  check(again.accepted && again.nodes_added == 0 && opening_fingerprint() == imported,
        "a game merged again changed the tree");
}

}  // namespace orv::fuzz
