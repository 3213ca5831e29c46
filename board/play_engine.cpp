#include "board/play_engine.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace orv::play_engine {
namespace {

constexpr std::array<int, 4> kDx = {-1, 1, 0, 0};
constexpr std::array<int, 4> kDy = {0, 0, -1, 1};

// Per-call marks without clearing: a mark is set when it equals the current stamp.
struct Marks {
  std::array<std::array<std::uint32_t, 21>, 21> points{};
  std::array<std::uint32_t, kMaxStrings + 1> strings{};
  std::uint32_t stamp = 0;

  std::uint32_t next() {
    if (++stamp == 0) {
      for (auto& column : points) column.fill(0);
      strings.fill(0);
      stamp = 1;
    }
    return stamp;
  }
};

Marks& marks() {
  static Marks m;
  return m;
}

// A stone list is at most one node per point long; a longer walk means a damaged board,
// which must end the action instead of looping for ever.
[[noreturn]] void throw_damaged_list(std::int16_t string) {
  throw std::runtime_error("Damaged stone list of string " + std::to_string(string));
}

template <typename Visit>
void for_each_stone(const BoardTables& b, std::int16_t string, Visit visit) {
  int walked = 0;
  for (std::int16_t n = b.strings[string].first_node; n != 0; n = b.stones[n].next) {
    if (++walked > 361) throw_damaged_list(string);
    visit(n, b.stones[n]);
  }
}

std::int16_t lowest_free_node(const BoardTables& b) {
  if (const long n = b.stones.lowest_free(); n != 0) return static_cast<std::int16_t>(n);
  throw std::out_of_range("No free stone node: every point of the board holds a stone");
}

std::int16_t lowest_free_string(const BoardTables& b) {
  if (const long s = b.strings.lowest_free(); s != 0) return static_cast<std::int16_t>(s);
  throw std::out_of_range("No free string record");
}

// Neighbour steps on the 21 x 21 point grid laid out [x][y]: left, right, up, down.
constexpr std::array<int, 4> kStep = {-21, 21, -1, 1};

bool on_board(std::int16_t x, std::int16_t y) {
  return static_cast<unsigned>(x - 1) < 19u && static_cast<unsigned>(y - 1) < 19u;
}

// The checked walk: every index through the bounded tables. Used for a string whose list
// reaches a node off the board (a freed string's stale list), which must fail the way
// every checked access does.
std::int16_t count_liberties_checked(const BoardTables& b, std::int16_t string) {
  Marks& m = marks();
  const std::uint32_t stamp = m.next();
  StringRecord& record = b.strings[string];
  std::int16_t stones = 0;
  std::int16_t liberties = 0;
  for_each_stone(b, string, [&](std::int16_t, const StoneNode& stone) {
    ++stones;
    for (int d = 0; d < 4; ++d) {
      const int px = stone.x + kDx[d];
      const int py = stone.y + kDy[d];
      if (b.cells[px][py].colour != kEmpty) continue;
      std::uint32_t& mark = m.points[static_cast<std::size_t>(px)][static_cast<std::size_t>(py)];
      if (mark == stamp) continue;
      mark = stamp;
      if (++liberties <= 5)
        record.first_liberties[liberties] =
            PointXY{static_cast<std::int16_t>(px), static_cast<std::int16_t>(py)};
    }
  });
  record.stone_count = stones;
  b.strings.refresh(string);
  record.liberty_count = liberties;
  return liberties;
}

using CountState = StringCounts::State;

bool is_stone(std::int16_t colour) { return colour == kBlack || colour == kWhite; }

// The counts of every string derived from the board, or `unusable` when the tables do not
// describe the points: every stone of the board must be listed exactly once, in the list
// of the string its point names, and the lists must be well formed (nodes in range, stones
// on the board and of the record's colour, the last node the record's, the record in
// use); no stone may stand on the ring, which plays never change. On such a board no play
// fails half way, which the play engine relies on when it brings records up to date
// before their recount.
void derive_counts(const BoardTables& b) {
  StringCounts& counts = b.strings.kept();
  counts.state = CountState::unusable;
  counts.stones.fill(0);
  counts.liberties.fill(0);
  counts.firsts_listed.fill(0);
  const BoardCell* cells = &b.cells[0][0];
  const StoneNode* nodes = b.stones.begin();  // node n at nodes[n - 1]
  int stones_on_board = 0;
  for (int x = 0; x <= 20; ++x)
    for (int y = 0; y <= 20; ++y) {
      const BoardCell& cell = cells[x * 21 + y];
      const bool inside = on_board(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
      counts.colours[static_cast<std::size_t>(x * 21 + y)] = inside ? cell.colour : kEmpty;
      if (cell.colour == kEmpty || cell.colour == kBorder) continue;
      if (!is_stone(cell.colour) || !inside) return;
      if (cell.string < 1 || cell.string > kMaxStrings) return;
      counts.stones[static_cast<std::size_t>(cell.string)] = -1;  // to be walked
      ++stones_on_board;
    }
  Marks& m = marks();
  std::uint32_t* marks_at = &m.points[0][0];
  int listed = 0;
  for (std::int16_t s = 1; s <= kMaxStrings; ++s) {
    if (counts.stones[static_cast<std::size_t>(s)] != -1) continue;
    const StringRecord& record = b.strings[s];
    if (record.stone_count == 0) return;
    const std::uint32_t stamp = m.next();
    const std::int16_t colour = record.colour;
    long last = 0;
    int stones = 0;
    int liberties = 0;
    for (long n = record.first_node; n != 0; n = nodes[n - 1].next) {
      if (++stones > 361 || n < 1 || n > 361) return;
      const StoneNode& stone = nodes[n - 1];
      if (!on_board(stone.x, stone.y)) return;
      const int at = stone.x * 21 + stone.y;
      const BoardCell& cell = cells[at];
      if (cell.colour != colour || cell.string != s || marks_at[at] == stamp) return;
      marks_at[at] = stamp;
      last = n;
      for (const int step : kStep) {
        const int q = at + step;
        if (cells[q].colour != kEmpty || marks_at[q] == stamp) continue;
        marks_at[q] = stamp;
        ++liberties;
      }
    }
    if (last != record.last_node) return;
    listed += stones;
    counts.stones[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(stones);
    counts.liberties[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(liberties);
  }
  if (listed == stones_on_board) counts.state = CountState::kept;
}

// Are the counts of the board kept? Derives them first when unknown.
bool counts_kept(const BoardTables& b) {
  StringCounts& counts = b.strings.kept();
  if (counts.state == CountState::unknown) derive_counts(b);
  return counts.state == CountState::kept;
}

// After a change the counts could not follow they are derived again before their next
// use (an unusable board stays so until it is written again).
void counts_lost(const BoardTables& b) {
  StringCounts& counts = b.strings.kept();
  if (counts.state == CountState::kept) counts.forget();
}

#ifndef NDEBUG
// A string's stones and liberties, the first five of them in walking order.
struct StringWalk {
  int stones = 0;
  int liberties = 0;
  std::array<int, 5> first{};  // points on the flat grid, x * 21 + y
};

// The whole walk of a well-formed string's list on the flat point grid.
StringWalk walk_string(const BoardTables& b, std::int16_t string) {
  Marks& m = marks();
  const std::uint32_t stamp = m.next();
  const BoardCell* cells = &b.cells[0][0];
  const StoneNode* nodes = b.stones.begin();
  std::uint32_t* marks_at = &m.points[0][0];
  StringWalk walk;
  for (long n = b.strings[string].first_node; n != 0; n = nodes[n - 1].next) {
    ++walk.stones;
    const int at = nodes[n - 1].x * 21 + nodes[n - 1].y;
    for (const int step : kStep) {
      const int q = at + step;
      if (cells[q].colour != kEmpty || marks_at[q] == stamp) continue;
      marks_at[q] = stamp;
      if (walk.liberties < 5) walk.first[static_cast<std::size_t>(walk.liberties)] = q;
      ++walk.liberties;
    }
  }
  return walk;
}
#endif

// The first min(5, liberties) liberties of a string whose counts are kept, written into
// its record: the list is walked only until they are found.
void list_first_liberties(const BoardTables& b, std::int16_t string) {
  const int liberties = b.strings.kept().liberties[static_cast<std::size_t>(string)];
  const int wanted = liberties < 5 ? liberties : 5;
  if (wanted == 0) return;
  Marks& m = marks();
  const std::uint32_t stamp = m.next();
  const BoardCell* cells = &b.cells[0][0];
  const StoneNode* nodes = b.stones.begin();
  std::uint32_t* marks_at = &m.points[0][0];
  StringRecord& record = b.strings[string];
  int found = 0;
  for (long n = record.first_node; n != 0; n = nodes[n - 1].next) {
    const StoneNode& stone = nodes[n - 1];
    const int at = stone.x * 21 + stone.y;
    for (int d = 0; d < 4; ++d) {
      const int q = at + kStep[static_cast<std::size_t>(d)];
      if (cells[q].colour != kEmpty || marks_at[q] == stamp) continue;
      marks_at[q] = stamp;
      record.first_liberties[++found] = PointXY{static_cast<std::int16_t>(stone.x + kDx[static_cast<std::size_t>(d)]),
                                                static_cast<std::int16_t>(stone.y + kDy[static_cast<std::size_t>(d)])};
      if (found == wanted) return;
    }
  }
}

PointXY point_of(int p) {
  return PointXY{static_cast<std::int16_t>(p / 21), static_cast<std::int16_t>(p % 21)};
}

// The enemy string t loses the liberty `taken` to a stone placed there. When its record listed
// its first liberties and p is among them, the later ones move up, so that the record
// lists the string's own first liberties again; when a sixth liberty would have to move
// into the list, the next recount finds it. (The entry vacated at the end keeps its value,
// as a recount leaves the entries past the liberty count.)
void drop_listed_liberty(const BoardTables& b, std::int16_t t, PointXY taken) {
  StringCounts& counts = b.strings.kept();
  const auto at = static_cast<std::size_t>(t);
  if (counts.firsts_listed[at] == 0) return;
  const int before = counts.liberties[at] + 1;
  const int listed = before < 5 ? before : 5;
  StringRecord& record = b.strings[t];
  int k = 1;
  while (k <= listed && !(record.first_liberties[k] == taken)) ++k;
  if (k > listed) {
    // Not among the first five of more: they stay the first five.
    if (before <= 5) counts.firsts_listed[at] = 0;
    return;
  }
  if (before > 5) {
    counts.firsts_listed[at] = 0;
    return;
  }
  for (; k < listed; ++k) record.first_liberties[k] = record.first_liberties[k + 1];
}

// The counts follow a stone of `colour` placed on the empty point (x, y) of a
// board whose counts are kept, before the tables change: every string touching p loses
// it; the stone starts the new string `string`, or joins the friendly strings found
// (`string` the first of them) and the string they make counts the liberties of all.
// The records of the enemy strings touching p and of a joined string are brought up to
// date as far as their first liberties go; the play recounts them all before it ends.
void count_placement(const BoardTables& b, std::int16_t x, std::int16_t y, std::int16_t colour,
                     const std::array<std::int16_t, 4>& friends, int friend_count,
                     std::int16_t string) {
  const int p = x * 21 + y;
  const PointXY placed{x, y};
  StringCounts& counts = b.strings.kept();
  const BoardCell* cells = &b.cells[0][0];
  std::array<std::int16_t, 4> touching{};
  int touching_count = 0;
  int empty_around = 0;
  for (const int step : kStep) {
    const BoardCell& cell = cells[p + step];
    if (cell.colour == kEmpty) ++empty_around;
    if (!is_stone(cell.colour)) continue;
    bool known = false;
    for (int i = 0; i < touching_count; ++i) known = known || touching[i] == cell.string;
    if (known) continue;
    touching[touching_count++] = cell.string;
    --counts.liberties[static_cast<std::size_t>(cell.string)];
    if (cell.colour != colour) drop_listed_liberty(b, cell.string, placed);
  }
  counts.colours[static_cast<std::size_t>(p)] = colour;
  const auto at = static_cast<std::size_t>(string);
  if (friend_count == 0) {
    counts.stones[at] = 1;
    counts.liberties[at] = static_cast<std::int16_t>(empty_around);
    counts.firsts_listed[at] = 0;
    return;
  }
  // The joined string walks the survivor's stones, then the absorbed strings' in the
  // order found, then the new stone: its liberties are the survivor's (less p), then
  // those of the others that touch no stone of the survivor, each point once.
  StringRecord& survivor = b.strings[string];
  std::array<PointXY, 5> first{};
  int known = 0;
  bool listed = counts.firsts_listed[at] != 0;
  if (listed) {
    const int before = counts.liberties[at] + 1;
    const int kept = before < 5 ? before : 5;
    bool found = false;
    for (int i = 1; i <= kept; ++i) {
      if (survivor.first_liberties[i] == placed)
        found = true;
      else
        first[static_cast<std::size_t>(known++)] = survivor.first_liberties[i];
    }
    // p must be among all of few liberties; among five of more, the sixth is unknown.
    listed = found ? before <= 5 : before > 5;
  }
  Marks& m = marks();
  const std::uint32_t stamp = m.next();
  std::uint32_t* marks_at = &m.points[0][0];
  const auto touches_survivor = [&](int q) {
    for (const int step : kStep) {
      const BoardCell& cell = cells[q + step];
      if (cell.string == string && cell.colour == colour) return true;
    }
    return false;
  };
  int liberties = counts.liberties[at];
  int stones = counts.stones[at] + 1;
  const auto discovered = [&](int q) {
    if (cells[q].colour != kEmpty || marks_at[q] == stamp) return;
    marks_at[q] = stamp;
    if (touches_survivor(q)) return;
    ++liberties;
    if (known < 5) first[static_cast<std::size_t>(known++)] = point_of(q);
  };
  marks_at[p] = stamp;
  const StoneNode* nodes = b.stones.begin();  // node n at nodes[n - 1]
  for (int i = 1; i < friend_count; ++i) {
    const std::int16_t absorbed = friends[static_cast<std::size_t>(i)];
    stones += counts.stones[static_cast<std::size_t>(absorbed)];
    for (long n = b.strings[absorbed].first_node; n != 0; n = nodes[n - 1].next) {
      const int stone = nodes[n - 1].x * 21 + nodes[n - 1].y;
      for (const int step : kStep) discovered(stone + step);
    }
    counts.stones[static_cast<std::size_t>(absorbed)] = 0;
    counts.liberties[static_cast<std::size_t>(absorbed)] = 0;
    counts.firsts_listed[static_cast<std::size_t>(absorbed)] = 0;
  }
  for (const int step : kStep) discovered(p + step);
  counts.stones[at] = static_cast<std::int16_t>(stones);
  counts.liberties[at] = static_cast<std::int16_t>(liberties);
  counts.firsts_listed[at] = listed ? 1 : 0;
  if (listed)
    for (int i = 0; i < known; ++i) survivor.first_liberties[i + 1] = first[static_cast<std::size_t>(i)];
}

}  // namespace

BoardTables slot_tables(std::int16_t slot) {
  BoardState& st = board_state();
  return {st.board_cells[slot], st.slot_strings[slot], st.slot_stone_nodes[slot],
          st.captured_by_last_play};
}

BoardTables node_tables(std::int16_t position) {
  BoardState& st = board_state();
  return {st.node_cells[position], st.node_strings[position], st.node_stone_nodes[position],
          st.node_captured_count};
}

void copy_board(const BoardTables& from, const BoardTables& to) {
  if (&from.cells == &to.cells) return;
  to.cells = from.cells;
  to.strings = from.strings;
  to.stones = from.stones;
}

std::int16_t place_stone(const BoardTables& b, std::int16_t x, std::int16_t y,
                         std::int16_t colour) {
  std::array<std::int16_t, 4> friends{};
  int friend_count = 0;
  // The neighbours of a point on the board lie on the grid; others go through the
  // checked indexes, which end the play on a point off the grid.
  const BoardCell* around = on_board(x, y) ? &b.cells[x][y] : nullptr;
  for (int d = 0; d < 4; ++d) {
    const BoardCell& cell =
        around != nullptr ? around[kStep[static_cast<std::size_t>(d)]] : b.cells[x + kDx[d]][y + kDy[d]];
    if (cell.colour != colour) continue;
    bool known = false;
    for (int i = 0; i < friend_count; ++i) known = known || friends[i] == cell.string;
    if (!known) friends[friend_count++] = cell.string;
  }
  const std::int16_t node = lowest_free_node(b);
  const std::int16_t string = friend_count == 0 ? lowest_free_string(b) : friends[0];
  const bool kept =
      is_stone(colour) && on_board(x, y) && b.cells[x][y].colour == kEmpty && counts_kept(b);
  if (kept)
    count_placement(b, x, y, colour, friends, friend_count, string);
  else
    counts_lost(b);
  if (friend_count == 0) {
    const std::int16_t s = string;
    StringRecord& record = b.strings[s];
    record.colour = colour;
    record.stone_count = 1;
    record.first_node = node;
    record.last_node = node;
    b.strings.refresh(s);
    b.stones[node] = StoneNode{x, y, 0};
    b.stones.refresh(node);
    b.cells[x][y] = BoardCell{colour, s};
    return s;
  }
  // Join the first friendly string: the others' stone lists follow its own, in the order
  // found, then the new stone; only the stones after its old tail change string number.
  const std::int16_t survivor = string;
  const std::int16_t old_tail = b.strings[survivor].last_node;
  std::int16_t tail = old_tail;
  for (int i = 1; i < friend_count; ++i) {
    StringRecord& absorbed = b.strings[friends[i]];
    b.stones[tail].next = absorbed.first_node;
    tail = absorbed.last_node;
    absorbed.stone_count = 0;
    b.strings.refresh(friends[i]);
  }
  b.strings[survivor].last_node = node;
  b.stones[tail].next = node;
  b.stones[node] = StoneNode{x, y, 0};
  b.stones.refresh(node);
  b.cells[x][y].colour = colour;
  if (kept) {
    // Well-formed lists of stones on the board: the walk needs no checks.
    BoardCell* grid = &b.cells[0][0];
    const StoneNode* nodes = b.stones.begin();  // node n at nodes[n - 1]
    for (long n = old_tail; n != 0; n = nodes[n - 1].next)
      grid[nodes[n - 1].x * 21 + nodes[n - 1].y].string = survivor;
    return survivor;
  }
  int walked = 0;
  for (std::int16_t n = old_tail; n != 0; n = b.stones[n].next) {
    if (++walked > 361) throw_damaged_list(survivor);
    b.cells[b.stones[n].x][b.stones[n].y].string = survivor;
  }
  return survivor;
}

void capture_around(const BoardTables& b, std::int16_t x, std::int16_t y, std::int16_t colour,
                    bool recount_touching) {
  std::array<std::int16_t, 4> examined{};
  int examined_count = 0;
  const BoardCell* around = on_board(x, y) ? &b.cells[x][y] : nullptr;
  for (int d = 0; d < 4; ++d) {
    const BoardCell& cell =
        around != nullptr ? around[kStep[static_cast<std::size_t>(d)]] : b.cells[x + kDx[d]][y + kDy[d]];
    if (cell.colour != -colour) continue;
    const std::int16_t enemy = cell.string;
    bool known = false;
    for (int i = 0; i < examined_count; ++i) known = known || examined[i] == enemy;
    if (known) continue;
    examined[examined_count++] = enemy;
    if (count_liberties(b, enemy) != 0) continue;
    if (recount_touching)
      remove_and_recount(b, enemy);
    else
      remove_string(b, enemy);
  }
}

const StringCounts* kept_counts(const BoardTables& b) {
  return counts_kept(b) ? &b.strings.kept() : nullptr;
}

// The same walk as count_liberties_checked on the flat point grid. Anything unusual on
// the way (a node number out of range, a list longer than the board, a stone off the
// board) hands over to the checked walk before anything is written, so that a damaged
// board fails exactly as it does there.
std::int16_t count_liberties(const BoardTables& b, std::int16_t string) {
  if (counts_kept(b) && string >= 1 && string <= kMaxStrings &&
      b.strings.kept().stones[static_cast<std::size_t>(string)] > 0) {
    StringCounts& counts = b.strings.kept();
    const auto at = static_cast<std::size_t>(string);
    if (counts.firsts_listed[at] == 0) {
      list_first_liberties(b, string);
      counts.firsts_listed[at] = 1;
    }
    StringRecord& record = b.strings[string];
    record.stone_count = counts.stones[at];
    b.strings.refresh(string);
    record.liberty_count = counts.liberties[at];
#ifndef NDEBUG
    // Test builds check the kept counts against the whole walk they save.
    const StringWalk walk = walk_string(b, string);
    bool same = walk.stones == record.stone_count && walk.liberties == record.liberty_count;
    for (int i = 0; i < walk.liberties && i < 5; ++i)
      same = same && record.first_liberties[i + 1] == point_of(walk.first[static_cast<std::size_t>(i)]);
    if (!same) throw std::logic_error("kept string counts out of step with the board");
#endif
    return record.liberty_count;
  }
  Marks& m = marks();
  const std::uint32_t stamp = m.next();
  StringRecord& record = b.strings[string];
  const BoardCell* cells = &b.cells[0][0];
  const StoneNode* nodes = b.stones.begin();  // node n at nodes[n - 1]
  std::uint32_t* marks_at = &m.points[0][0];
  std::array<int, 5> first{};
  int stones = 0;
  int liberties = 0;
  for (long n = record.first_node; n != 0; n = nodes[n - 1].next) {
    if (++stones > 361 || n < 1 || n > 361 || !on_board(nodes[n - 1].x, nodes[n - 1].y))
      return count_liberties_checked(b, string);
    const StoneNode& stone = nodes[n - 1];
    const int at = stone.x * 21 + stone.y;
    for (const int step : kStep) {
      const int p = at + step;
      if (cells[p].colour != kEmpty || marks_at[p] == stamp) continue;
      marks_at[p] = stamp;
      if (liberties < 5) first[static_cast<std::size_t>(liberties)] = p;
      ++liberties;
    }
  }
  for (int i = 0; i < liberties && i < 5; ++i) {
    const auto p = first[static_cast<std::size_t>(i)];
    record.first_liberties[i + 1] =
        PointXY{static_cast<std::int16_t>(p / 21), static_cast<std::int16_t>(p % 21)};
  }
  record.stone_count = static_cast<std::int16_t>(stones);
  b.strings.refresh(string);
  record.liberty_count = static_cast<std::int16_t>(liberties);
  return record.liberty_count;
}

void remove_string(const BoardTables& b, std::int16_t string) {
  // The counts follow the removal of a string on the board: every other string touching
  // one of its points gains that point. Any other removal (a free record's stale list)
  // leaves them to be derived again.
  StringCounts& counts = b.strings.kept();
  const bool follow = counts_kept(b) && string >= 1 && string <= kMaxStrings &&
                      counts.stones[static_cast<std::size_t>(string)] > 0;
  if (!follow) counts_lost(b);
  StringRecord& record = b.strings[string];
  const std::int16_t size = record.stone_count;
  const BoardCell* cells = &b.cells[0][0];
  for_each_stone(b, string, [&](std::int16_t n, const StoneNode& stone) {
    const int at = stone.x * 21 + stone.y;  // read before the node is freed
    b.cells[stone.x][stone.y].colour = kEmpty;  // the stale string number stays
    b.stones[n].x = 0;
    b.stones.refresh(n);
    if (!follow) return;
    counts.colours[static_cast<std::size_t>(at)] = kEmpty;
    std::array<std::int16_t, 4> touching{};
    int touching_count = 0;
    for (const int step : kStep) {
      const BoardCell& cell = cells[at + step];
      if (!is_stone(cell.colour) || cell.string == string) continue;
      bool known = false;
      for (int i = 0; i < touching_count; ++i) known = known || touching[i] == cell.string;
      if (known) continue;
      touching[touching_count++] = cell.string;
      ++counts.liberties[static_cast<std::size_t>(cell.string)];
      counts.firsts_listed[static_cast<std::size_t>(cell.string)] = 0;
    }
  });
  if (follow) {
    counts.stones[static_cast<std::size_t>(string)] = 0;
    counts.liberties[static_cast<std::size_t>(string)] = 0;
    counts.firsts_listed[static_cast<std::size_t>(string)] = 0;
  }
  record.stone_count = 0;
  b.strings.refresh(string);
  b.captured = static_cast<std::int16_t>(b.captured + size);
}

void remove_and_recount(const BoardTables& b, std::int16_t string) {
  const StringIdList touching = adjacent_enemy_strings(b, string);
  remove_string(b, string);
  for (std::int16_t i = 1; i <= touching.count; ++i) count_liberties(b, touching.ids[i]);
}

StringIdList adjacent_enemy_strings(const BoardTables& b, std::int16_t string) {
  Marks& m = marks();
  const std::uint32_t stamp = m.next();
  const std::int16_t enemy = static_cast<std::int16_t>(-b.strings[string].colour);
  StringIdList result;
  for_each_stone(b, string, [&](std::int16_t, const StoneNode& stone) {
    for (int d = 0; d < 4; ++d) {
      const int px = stone.x + kDx[d];
      const int py = stone.y + kDy[d];
      const BoardCell& cell = b.cells[px][py];
      if (cell.colour != enemy) continue;
      std::uint32_t& mark = m.points[static_cast<std::size_t>(px)][static_cast<std::size_t>(py)];
      if (mark == stamp) continue;
      mark = stamp;
      std::uint32_t& listed = m.strings.at(static_cast<std::size_t>(cell.string));
      if (listed == stamp) continue;
      listed = stamp;
      result.ids[++result.count] = cell.string;
    }
  });
  return result;
}

PointXY ko_point_after(const BoardTables& b, std::int16_t string, std::int16_t liberties) {
  if (b.captured == 1 && liberties == 1 && b.strings[string].stone_count == 1)
    return b.strings[string].first_liberties[1];
  return PointXY{};
}

}  // namespace orv::play_engine
