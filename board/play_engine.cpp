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

}  // namespace}  // namespace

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
  for (int d = 0; d < 4; ++d) {
    const BoardCell& cell = b.cells[x + kDx[d]][y + kDy[d]];
    if (cell.colour != colour) continue;
    bool known = false;
    for (int i = 0; i < friend_count; ++i) known = known || friends[i] == cell.string;
    if (!known) friends[friend_count++] = cell.string;
  }
  const std::int16_t node = lowest_free_node(b);
  if (friend_count == 0) {
    const std::int16_t s = lowest_free_string(b);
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
  const std::int16_t survivor = friends[0];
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
  for (int d = 0; d < 4; ++d) {
    const BoardCell& cell = b.cells[x + kDx[d]][y + kDy[d]];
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

// The same walk as count_liberties_checked on the flat point grid. Anything unusual on
// the way (a node number out of range, a list longer than the board, a stone off the
// board) hands over to the checked walk before anything is written, so that a damaged
// board fails exactly as it does there.
std::int16_t count_liberties(const BoardTables& b, std::int16_t string) {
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
  StringRecord& record = b.strings[string];
  const std::int16_t size = record.stone_count;
  for_each_stone(b, string, [&](std::int16_t n, const StoneNode& stone) {
    b.cells[stone.x][stone.y].colour = kEmpty;  // the stale string number stays
    b.stones[n].x = 0;
    b.stones.refresh(n);
  });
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
