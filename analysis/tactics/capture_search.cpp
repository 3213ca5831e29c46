/*
 * Decides whether one first move against or for a target string of two or three liberties works,
 * by an AND/OR search over the search-node records. read_capture roots the tree at node 0 with
 * that move and loops. An open node goes to expand, which either decides it from the target's
 * liberties and candidate counts or links the chase or escape candidates as children. A decided
 * node passes its verdict upward: a success refutes its parent, and a failure moves on to the next
 * sibling or, after the last one, makes the parent succeed. Status is from the side that played
 * the node's move: 1 success, -1 failure, 0 open.
 */
#include "analysis/tactics/capture_search.h"

#include <string>

#include "analysis/tactics/move_generators.h"
#include "analysis/tactics/search_nodes.h"
#include "analysis/tactics/trial_play.h"
#include "board/search_positions.h"
#include "common/services.h"

namespace orv {
namespace {

struct SearchLimits {
  std::int16_t alive;           // liberties at which the target lives
  std::int16_t escape_cut_off;  // an attacker's move fails at this many captures + extensions
  bool chase_needs_attacks;     // a defender's move succeeds without liberty attacks
  std::int16_t chase_cut_off;   // ... or with this many chase moves (0: never)
  // The next three limits stop the search with kSearchLimit: the depth of the node handled last,
  // the number of the node about to be handled, and the loop passes.
  std::int16_t depth_limit;
  std::int16_t node_limit;
  std::int16_t cycle_limit;
  const char* depth_limit_text;
};

// With these limits a target on 4 liberties lives, and an attacker's move fails once captures plus
// extensions reach 4; the two-liberty limits count 3 liberties as alive.
constexpr SearchLimits kThreeLiberty = {4, 4, true, 4, 100, 300, 900, "lv超限"};
constexpr SearchLimits kTwoLiberty = {3, 3, false, 0, 100, 200, 300, " lv超限"};

constexpr std::int16_t kAttacker = 1;
constexpr std::int16_t kDefender = -1;

// Links `child` as the next child of `n`, a move already on the child's position.
void link_child(std::int16_t n, std::int16_t child, std::int16_t role, std::int16_t played) {
  auto& nodes = reader_state().search_nodes;
  SearchNode& parent = nodes[n];
  SearchNode& c = nodes[child];
  const auto index = static_cast<std::int16_t>(parent.child_count + 1);
  c.parent = n;
  c.status = 0;
  c.depth = static_cast<std::int16_t>(parent.depth + 1);
  c.index_in_parent = index;
  c.role = role;
  // played 1 means the child's search position already holds its move, so expand does not play it
  // again.
  c.played = played;
  parent.children[index] = child;
  parent.child_count = index;
}

void link_list(std::int16_t n, const CandidateList& list, std::int16_t role) {
  for (std::int16_t i = 1; i <= list.count; ++i) link_child(n, list.entries[i].child, role, 1);
}

// Decides an open node or gives it children; returns the node to handle next.
std::int16_t expand(std::int16_t n, std::int16_t tx, std::int16_t ty, std::int16_t target_colour,
                    const SearchLimits& limits) {
  auto& nodes = reader_state().search_nodes;
  // Moves not yet on the board (the root and the pass) are played on the node's own position
  // before its liberties are read.
  if (nodes[n].played == 0) play_stone_on_node(n, nodes[n].x, nodes[n].y, nodes[n].colour);
  const std::int16_t liberties = string_liberties_at(n, tx, ty);
  nodes[n].child_count = 0;

  if (nodes[n].role == kAttacker) {
    if (liberties == 0) {
      nodes[n].status = 1;
      return n;
    }
    if (liberties >= limits.alive) {
      nodes[n].status = -1;
      return n;
    }
    const ReaderCandidates escapes = gen_escape_moves(n, tx, ty);
    // Only captures and extensions count toward the cut-off; ataris do not.
    if (escapes.list1.count + escapes.list3.count >= limits.escape_cut_off) {
      nodes[n].status = -1;
      return n;
    }
    link_list(n, escapes.list1, kDefender);
    link_list(n, escapes.list2, kDefender);
    link_list(n, escapes.list3, kDefender);
    // The defender may also leave the target as it is.
    const std::int16_t pass = take_search_node();
    copy_search_node(n, pass);
    nodes[pass].x = 0;
    nodes[pass].y = 0;
    nodes[pass].colour = target_colour;
    link_child(n, pass, kDefender, 0);
    return nodes[n].children[1];
  }

  // A defender's move that leaves the target at most one liberty fails.
  if (liberties <= 1) {
    nodes[n].status = -1;
    return n;
  }
  if (liberties >= limits.alive) {
    nodes[n].status = 1;
    return n;
  }
  const ReaderCandidates chases = gen_chase_moves(n, tx, ty);
  const int moves = chases.list1.count + chases.list2.count;
  // In the three-liberty search the defender succeeds when the attacker has no liberty attack, or
  // when rescues plus attacks reach 4. In the two-liberty search the defender succeeds only when
  // the attacker has no chase move at all. Either way a node that is not cut off has a first
  // child.
  const bool cut_off = limits.chase_needs_attacks
                           ? chases.list2.count == 0 || moves >= limits.chase_cut_off
                           : moves == 0;
  if (cut_off) {
    nodes[n].status = 1;
    return n;
  }
  link_list(n, chases.list1, kAttacker);
  link_list(n, chases.list2, kAttacker);
  return nodes[n].children[1];
}

std::int16_t read_capture(std::int16_t position, std::int16_t tx, std::int16_t ty, std::int16_t mx,
                          std::int16_t my, std::int16_t role, const SearchLimits& limits) {
  free_search_nodes();
  const std::int16_t target_colour = board_state().node_cells[position][tx][ty].colour;
  auto& nodes = reader_state().search_nodes;
  SearchNode& root = nodes[0];
  root.role = role;
  root.status = 0;
  root.parent = -1;
  root.depth = 0;
  root.x = mx;
  root.y = my;
  // The attacker (role 1) plays the colour opposite the target's and the defender (role -1) plays
  // the target's: target colour 1 with role 1 gives -1.
  root.colour = static_cast<std::int16_t>(-role * target_colour);
  root.played = 0;

  std::int16_t n = 0;
  int cycles = 0;
  std::int16_t deepest = 0;
  std::int16_t highest = 0;
  std::int16_t last_level = 0;
  const char* limit_text = nullptr;
  std::int16_t result = 0;
  for (;;) {
    if (n > highest) highest = n;
    if (last_level > deepest) deepest = last_level;
    ++cycles;
    // These checks run before each pass: the depth is that of the node handled in the previous
    // pass, and the node limit applies to the node about to be handled.
    if (last_level >= limits.depth_limit) {
      limit_text = limits.depth_limit_text;
    } else if (n >= limits.node_limit) {
      limit_text = "now_WK超限";
    } else if (cycles >= limits.cycle_limit) {
      limit_text = "max_LOOP超限";
    }
    if (limit_text != nullptr) {
      result = kSearchLimit;
      break;
    }
    SearchNode& node = nodes[n];
    last_level = node.depth;
    if (n == 0 && node.status != 0) {
      // A successful root returns the deepest level reached, raised to 1 so that a success is
      // never below 1; a failure returns -1.
      result = node.status == 1 ? (deepest > 0 ? deepest : std::int16_t{1}) : std::int16_t{-1};
      break;
    }
    if (node.status == 1) {
      // The move refutes its parent: the parent's other answers need not be read.
      prune_siblings(n);
      n = node.parent;
      // Once marked failed, the parent is handled on the next pass like any failed node: its next
      // sibling is tried, or its own parent succeeds.
      nodes[n].status = -1;
    } else if (node.status == -1) {
      release_search_node(n);
      SearchNode& parent = nodes[node.parent];
      if (node.index_in_parent >= parent.child_count) {
        parent.status = 1;  // every answer failed
        n = node.parent;
      } else {
        // Siblings are tried in the order they were linked; the next one is still open and is
        // expanded on the next pass.
        n = parent.children[node.index_in_parent + 1];
      }
    } else {
      n = expand(n, tx, ty, target_colour, limits);
    }
  }

  std::string block;
  if (limit_text != nullptr) block += std::string(limit_text) + "\r\n";
  block += "max_LOOP=" + std::to_string(cycles) + "\r\n";
  block += "max_lv=" + std::to_string(deepest) + "\r\n";
  block += "max_wk=" + std::to_string(highest) + "\r\n\r\n";
  trace_append_text(block);
  return result;
}

}  // namespace

void prune_siblings(std::int16_t n) {
  auto& nodes = reader_state().search_nodes;
  const SearchNode& parent = nodes[nodes[n].parent];
  for (std::int16_t i = nodes[n].index_in_parent; i <= parent.child_count; ++i)
    release_search_node(parent.children[i]);
}

std::int16_t read_capture_3lib(std::int16_t position, std::int16_t tx, std::int16_t ty,
                               std::int16_t mx, std::int16_t my, std::int16_t role) {
  return read_capture(position, tx, ty, mx, my, role, kThreeLiberty);
}

std::int16_t read_capture_2lib(std::int16_t position, std::int16_t tx, std::int16_t ty,
                               std::int16_t mx, std::int16_t my, std::int16_t role) {
  return read_capture(position, tx, ty, mx, my, role, kTwoLiberty);
}

}  // namespace orv
