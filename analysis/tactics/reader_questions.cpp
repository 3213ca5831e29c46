/*
 * Answers the kill, escape and net questions about the string at (x, y) on search position 0. Each
 * question empties the search tree and takes its candidates from the chase or escape generator. It
 * saves position 0 to stash entry 0, then reads the candidates in list order, restoring position 0
 * from the stash so that every search starts alike. The first success is the answer.
 */
#include "analysis/tactics/reader_questions.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "analysis/tactics/capture_search.h"
#include "analysis/tactics/move_generators.h"
#include "analysis/tactics/search_nodes.h"
#include "analysis/tactics/trial_play.h"
#include "board/search_positions.h"
#include "common/services.h"

namespace orv {
namespace {

using Search = std::int16_t (*)(std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                                std::int16_t, std::int16_t);

constexpr std::int16_t kAttacker = 1;
constexpr std::int16_t kDefender = -1;

ReaderVerdict verdict(std::int16_t code) {
  ReaderVerdict v;
  v.code = code;
  return v;
}

ReaderVerdict yes(PointXY move) {
  ReaderVerdict v;
  v.code = kVerdictYes;
  v.count = 1;
  v.moves[1] = move;
  return v;
}

// The lists are 1-based: entries 1..count of each list are appended, taking the lists in the order
// given.
std::vector<CandidateMove> joined(std::initializer_list<const CandidateList*> lists) {
  std::vector<CandidateMove> moves;
  for (const CandidateList* list : lists)
    for (std::int16_t i = 1; i <= list->count; ++i) moves.push_back(list->entries[i]);
  return moves;
}

// `alive` is the liberty count that means the string lives. Candidates are checked before
// liberties, so a target with no chase move is reported that way even when it already has enough
// liberties.
ReaderVerdict can_kill(std::int16_t x, std::int16_t y, std::int16_t alive, Search search) {
  free_search_nodes();
  const ReaderCandidates chases = gen_chase_moves(0, x, y);
  if (chases.list1.count + chases.list2.count + chases.list3.count <= 0)
    return verdict(kVerdictNoCandidate);
  if (string_liberties_at(0, x, y) >= alive) return verdict(kVerdictTooManyLiberties);
  pool_to_stash(0, 0);
  // Rescue moves first; position 0 is still as saved for the first one.
  bool first = true;
  // Only the first two lists are tried, though all three count in the candidate test.
  for (const CandidateMove& m : joined({&chases.list1, &chases.list2})) {
    if (!first) stash_to_pool(0, 0);
    first = false;
    if (search(0, x, y, m.x, m.y, kAttacker) >= 1) return yes({m.x, m.y});
  }
  return verdict(kVerdictNo);
}

ReaderVerdict can_escape(std::int16_t x, std::int16_t y, std::int16_t alive, Search search) {
  free_search_nodes();
  const ReaderCandidates escapes = gen_escape_moves(0, x, y);
  if (string_liberties_at(0, x, y) >= alive) return verdict(kVerdictTooManyLiberties);
  pool_to_stash(0, 0);
  std::vector<CandidateMove> moves = joined({&escapes.list1, &escapes.list2, &escapes.list3});
  // No question is refused for want of candidates: the pass is still tried, so a target that lives
  // without moving answers yes with (0, 0).
  moves.push_back(CandidateMove{});  // last, leaving the target as it is
  for (const CandidateMove& m : moves) {
    stash_to_pool(0, 0);
    if (search(0, x, y, m.x, m.y, kDefender) >= 1) return yes({m.x, m.y});
  }
  return verdict(kVerdictNo);
}

// The two points are exactly one apart on both axes, e.g. (3, 4) and (4, 5).
bool diagonal(PointXY a, PointXY b) { return std::abs(a.x - b.x) == 1 && std::abs(a.y - b.y) == 1; }

// The empty corner of the 2 x 2 square of two diagonal liberty attacks: (a.x, b.y), else
// (b.x, a.y); none when both hold stones.
std::optional<PointXY> net_corner(PointXY a, PointXY b) {
  // For a = (3, 4) and b = (4, 5), the corners tried are (3, 5), then (4, 4).
  const BoardGrid& cells = board_state().node_cells[0];
  if (cells[a.x][b.y].colour == kEmpty) return PointXY{a.x, b.y};
  if (cells[b.x][a.y].colour == kEmpty) return PointXY{b.x, a.y};
  return std::nullopt;
}

PointXY point_of(const CandidateList& list, std::int16_t i) {
  return PointXY{list.entries[i].x, list.entries[i].y};
}

ReaderVerdict net_capture(std::int16_t x, std::int16_t y, bool three_liberties) {
  trace_set("");
  const std::int16_t liberties = string_liberties_at(0, x, y);
  // A 3lib target with four liberties, or a 2lib target with three, gives kVerdictNoCandidate.
  if (liberties < 2 || liberties > (three_liberties ? 3 : 2)) return verdict(kVerdictNoCandidate);
  free_search_nodes();
  // Only the second chase list is used; with three entries, the pairs are tried in the order
  // (1,2), (1,3), (2,3).
  const CandidateList attacks = gen_chase_moves(0, x, y).list2;
  const std::int16_t m = attacks.count;
  if (m < 2 || m > (three_liberties ? 3 : 2)) return verdict(kVerdictNoCandidate);

  PointXY net;
  if (m == 2) {
    const PointXY a = point_of(attacks, 1);
    const PointXY b = point_of(attacks, 2);
    if (!diagonal(a, b)) return verdict(kVerdictNoNetShape);
    const std::optional<PointXY> corner = net_corner(a, b);
    if (!corner) return verdict(kVerdictCornersTaken);
    net = *corner;
  } else {
    std::optional<PointXY> found;
    for (const auto& [i, j] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}}) {
      const PointXY a = point_of(attacks, static_cast<std::int16_t>(i));
      const PointXY b = point_of(attacks, static_cast<std::int16_t>(j));
      if (!diagonal(a, b)) continue;
      found = net_corner(a, b);
      if (found) break;
    }
    // Diagonal pairs whose two corners are both taken are skipped, so three entries never give
    // kVerdictCornersTaken.
    if (!found) return verdict(kVerdictNoNetShape);
    net = *found;
  }

  // The net stone takes the negated target colour.
  const std::int16_t target_colour = board_state().node_cells[0][x][y].colour;
  // The net point is next to both liberty attacks, so the stone always has liberties.
  play_stone_on_node(0, net.x, net.y, static_cast<std::int16_t>(-target_colour));
  // The stash now holds position 0 with the net stone, so each escape is read against it.
  pool_to_stash(0, 0);
  free_search_nodes();
  const ReaderCandidates escapes = gen_escape_moves(0, x, y);
  bool first = true;
  // No pass is tried here; with no escape candidate at all, the net succeeds.
  for (const CandidateMove& e : joined({&escapes.list1, &escapes.list2, &escapes.list3})) {
    if (!first) stash_to_pool(0, 0);
    first = false;
    // An escape that works, or one the search could not settle, lets the target out.
    if (read_capture_3lib(0, x, y, e.x, e.y, kDefender) != -1) return verdict(kVerdictNo);
  }
  return yes(net);
}

}  // namespace

ReaderVerdict can_kill_3lib(std::int16_t, std::int16_t x, std::int16_t y) {
  return can_kill(x, y, 4, read_capture_3lib);
}
ReaderVerdict can_kill_2lib(std::int16_t, std::int16_t x, std::int16_t y) {
  return can_kill(x, y, 3, read_capture_2lib);
}
ReaderVerdict can_escape_3lib(std::int16_t, std::int16_t x, std::int16_t y) {
  return can_escape(x, y, 4, read_capture_3lib);
}
ReaderVerdict can_escape_2lib(std::int16_t, std::int16_t x, std::int16_t y) {
  return can_escape(x, y, 3, read_capture_2lib);
}
ReaderVerdict net_capture_3lib(std::int16_t, std::int16_t x, std::int16_t y) {
  return net_capture(x, y, true);
}
ReaderVerdict net_capture_2lib(std::int16_t, std::int16_t x, std::int16_t y) {
  return net_capture(x, y, false);
}

}  // namespace orv
