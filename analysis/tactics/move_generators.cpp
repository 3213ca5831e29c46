#include "analysis/tactics/move_generators.h"

#include <array>
#include <utility>

#include "analysis/tactics/point_freedom.h"
#include "analysis/tactics/trial_play.h"
#include "board/search_positions.h"

namespace orv {
namespace {

// A candidate while its list is built: the move, its position and its sort key.
struct Keyed {
  CandidateMove move;
  std::int16_t key = 0;
};

template <std::size_t N>
struct Working {
  std::array<Keyed, N> items{};
  int count = 0;
  bool full() const { return count == static_cast<int>(N); }
  void add(CandidateMove move, std::int16_t key) { items[static_cast<std::size_t>(count++)] = {move, key}; }
};

// Largest key first, by exchange of whole entries over the first `n`. Two equal keys never
// exchange with each other, though a larger key moving up may carry one past its equal:
// the order in which the reader tries its candidates depends on exactly this sort.
template <std::size_t N>
void exchange_sort(std::array<Keyed, N>& items, int n) {
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (items[static_cast<std::size_t>(j)].key > items[static_cast<std::size_t>(i)].key)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
}

// Per-point marks of one call: which list a point has been kept for.
struct MarkTable {
  std::array<std::array<std::int16_t, 21>, 21> marks{};
  std::int16_t& at(const CandidateMove& m) {
    return marks.at(static_cast<std::size_t>(m.x)).at(static_cast<std::size_t>(m.y));
  }
  void raise(const CandidateMove& m, std::int16_t level) {
    if (at(m) < level) at(m) = level;
  }
};

// Drops (x = 0) every later entry on the point of a kept one, raising the kept point's mark.
template <std::size_t N>
void keep_first_of_each_point(Working<N>& w, MarkTable& marks, std::int16_t level) {
  for (int i = 0; i < w.count; ++i) {
    const CandidateMove& kept = w.items[static_cast<std::size_t>(i)].move;
    if (kept.x == 0) continue;
    marks.raise(kept, level);
    for (int j = i + 1; j < w.count; ++j) {
      CandidateMove& later = w.items[static_cast<std::size_t>(j)].move;
      if (later.x == kept.x && later.y == kept.y) later.x = 0;
    }
  }
}

template <std::size_t N>
void copy_marked(Working<N>& w, MarkTable& marks, std::int16_t level, CandidateList& out) {
  for (int i = 0; i < w.count; ++i) {
    const CandidateMove& m = w.items[static_cast<std::size_t>(i)].move;
    if (m.x != 0 && marks.at(m) == level) out.entries[++out.count] = m;
  }
}

struct Target {
  std::int16_t colour = 0;
  std::int16_t string = 0;
  std::int16_t liberty_count = 0;  // at most 5: the liberties the record keeps
  std::array<PointXY, 5> liberties{};
};

Target read_target(std::int16_t position, std::int16_t x, std::int16_t y) {
  const BoardState& st = board_state();
  const BoardCell& cell = st.node_cells[position][x][y];
  const StringRecord& record = st.node_strings[position][cell.string];
  Target t;
  t.colour = cell.colour;
  t.string = cell.string;
  t.liberty_count = record.liberty_count < 5 ? record.liberty_count : std::int16_t{5};
  for (std::int16_t i = 1; i <= t.liberty_count; ++i)
    t.liberties[static_cast<std::size_t>(i - 1)] = record.first_liberties[i];
  return t;
}

// The move on `p` as a candidate when try_move finds it legal.
bool try_candidate(std::int16_t position, PointXY p, std::int16_t colour, CandidateMove& out) {
  const std::int32_t trial = try_move(position, p.x, p.y, colour);
  if (trial_code(trial) != kTrialLegal) return false;
  out = CandidateMove{p.x, p.y, trial_child(trial)};
  return true;
}

// How many of the first entries share the top key and are re-sorted by open space: three
// when the first three keys are equal, else two when the first two are.
int tie_group(const std::array<Keyed, 5>& w, int m) {
  if (m >= 3 && w[0].key == w[1].key && w[1].key == w[2].key) return 3;
  if (m >= 2 && w[0].key == w[1].key) return 2;
  return 0;
}

}  // namespace

ReaderCandidates gen_chase_moves(std::int16_t position, std::int16_t x, std::int16_t y) {
  const Target target = read_target(position, x, y);
  const auto attacker = static_cast<std::int16_t>(-target.colour);
  const BoardState& st = board_state();

  Working<5> attacks;
  for (int i = 0; i < target.liberty_count; ++i) {
    const PointXY lib = target.liberties[static_cast<std::size_t>(i)];
    CandidateMove move;
    if (!try_candidate(position, lib, attacker, move)) continue;
    // The defender's liberties if he took the point himself (read on the scratch board).
    const std::int16_t key = test_move_legal(position, lib.x, lib.y, target.colour) == kTrialLegal
                                 ? string_liberties_at(-1, lib.x, lib.y)
                                 : std::int16_t{0};
    attacks.add(move, key);
  }
  exchange_sort(attacks.items, attacks.count);

  Working<5> rescues;
  const StringIdList touching = adjacent_enemy_strings(position, target.string);
  for (std::int16_t i = 1; i <= touching.count; ++i) {
    const StringRecord& enemy = st.node_strings[position][touching.ids[i]];
    if (enemy.liberty_count != 1) continue;
    CandidateMove move;
    if (!try_candidate(position, enemy.first_liberties[1], attacker, move)) continue;
    if (rescues.full()) break;  // the move just tried keeps its position
    rescues.add(move, 0);
  }

  MarkTable marks;
  keep_first_of_each_point(rescues, marks, 2);
  for (int i = 0; i < attacks.count; ++i) marks.raise(attacks.items[static_cast<std::size_t>(i)].move, 1);

  ReaderCandidates result;
  copy_marked(rescues, marks, 2, result.list1);

  // The liberty attacks that are not rescue moves, then the tie at the top by open space.
  std::array<Keyed, 5> w{};
  int m = 0;
  for (int i = 0; i < attacks.count; ++i) {
    const Keyed& k = attacks.items[static_cast<std::size_t>(i)];
    if (marks.at(k.move) == 1) w[static_cast<std::size_t>(m++)] = k;
  }
  const int tied = tie_group(w, m);
  for (int i = 0; i < tied; ++i) {
    Keyed& k = w[static_cast<std::size_t>(i)];
    k.key = point_freedom(position, k.move.x, k.move.y);
  }
  exchange_sort(w, tied);
  for (int i = 0; i < m; ++i) result.list2.entries[++result.list2.count] = w[static_cast<std::size_t>(i)].move;
  return result;
}

ReaderCandidates gen_escape_moves(std::int16_t position, std::int16_t x, std::int16_t y) {
  const Target target = read_target(position, x, y);
  const BoardState& st = board_state();

  Working<5> extensions;
  for (int i = 0; i < target.liberty_count; ++i) {
    const PointXY lib = target.liberties[static_cast<std::size_t>(i)];
    CandidateMove move;
    if (!try_candidate(position, lib, target.colour, move)) continue;
    extensions.add(move, string_liberties_at(move.child, lib.x, lib.y));
  }
  // One or two extensions that each leave a single liberty at most run into a ladder or a
  // net; the reader does not offer them (their positions stay taken).
  const auto weak = [&](int i) { return extensions.items[static_cast<std::size_t>(i)].key <= 1; };
  if ((extensions.count == 1 && weak(0)) || (extensions.count == 2 && weak(0) && weak(1)))
    extensions.count = 0;
  exchange_sort(extensions.items, extensions.count);

  Working<5> captures;
  Working<10> ataris;
  const StringIdList touching = adjacent_enemy_strings(position, target.string);
  for (std::int16_t i = 1; i <= touching.count; ++i) {
    const StringRecord& enemy = st.node_strings[position][touching.ids[i]];
    CandidateMove move;
    if (enemy.liberty_count == 1) {
      if (try_candidate(position, enemy.first_liberties[1], target.colour, move) && !captures.full())
        captures.add(move, enemy.stone_count);
    } else if (enemy.liberty_count == 2 && target.liberty_count >= 2 && !ataris.full()) {
      for (std::int16_t k = 1; k <= 2; ++k)
        if (try_candidate(position, enemy.first_liberties[k], target.colour, move) && !ataris.full())
          ataris.add(move, enemy.stone_count);
    }
  }
  exchange_sort(captures.items, captures.count);
  exchange_sort(ataris.items, ataris.count);

  MarkTable marks;
  keep_first_of_each_point(captures, marks, 3);
  keep_first_of_each_point(ataris, marks, 2);
  for (int i = 0; i < extensions.count; ++i) marks.raise(extensions.items[static_cast<std::size_t>(i)].move, 1);

  ReaderCandidates result;
  copy_marked(captures, marks, 3, result.list1);
  copy_marked(ataris, marks, 2, result.list2);
  copy_marked(extensions, marks, 1, result.list3);
  return result;
}

}  // namespace orv
