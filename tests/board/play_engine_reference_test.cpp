// The play engine keeps free sets of string records and stone nodes, keeps every string's
// stone and liberty count (and whether its record lists its first liberties) as stones
// come and go, and walks strings on a flat grid. Its tables must stay exactly those of the
// plain engine it replaced: the lowest free record and node found by scanning, every
// string recounted stone by stone through checked indexes. That plain engine is kept here
// as the reference, on tables of its own, and random games compare every table entry
// after every operation, through every path that writes a board's points.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "board/board_clipboard.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/search_positions.h"
#include "board/slot_rebuild.h"
#include "board/slot_views.h"
#include "board/slots.h"
#include "board/symmetry.h"
#include "tests/support/random_moves.h"

namespace orv {
namespace {

constexpr std::array<int, 4> kDx = {-1, 1, 0, 0};
constexpr std::array<int, 4> kDy = {0, 0, -1, 1};

struct ReferenceBoard {
  BoardGrid cells;
  BoundedArray<StringRecord, 1, 361> strings;
  BoundedArray<StoneNode, 1, 361> stones;
  std::int16_t captured = 0;
  PointXY ko;

  // A start from a board's tables as they are: a cleared board keeps the stale contents
  // of its free records and nodes, which later plays partly overwrite.
  ReferenceBoard(const BoardGrid& from_cells, const StringTable& from_strings,
                 const StoneTable& from_stones)
      : cells(from_cells) {
    for (long i = 1; i <= 361; ++i) {
      strings[i] = from_strings[i];
      stones[i] = from_stones[i];
    }
  }
  static ReferenceBoard of_slot(std::int16_t slot) {
    const BoardState& st = board_state();
    return {st.board_cells[slot], st.slot_strings[slot], st.slot_stone_nodes[slot]};
  }
  static ReferenceBoard of_position(std::int16_t position) {
    const BoardState& st = board_state();
    return {st.node_cells[position], st.node_strings[position], st.node_stone_nodes[position]};
  }

  // A cleared board: points emptied inside the ring, every record and node freed; the
  // other fields of records and nodes keep what they held.
  void clear() {
    for (long x = 0; x <= 20; ++x)
      for (long y = 0; y <= 20; ++y) {
        const bool ring = x == 0 || x == 20 || y == 0 || y == 20;
        cells[x][y] = BoardCell{ring ? kBorder : kEmpty, 0};
      }
    for (long i = 1; i <= 361; ++i) {
      strings[i].stone_count = 0;
      stones[i].x = 0;
    }
  }

  // The inner points rewritten by a view: turned or mirrored, or the colours exchanged.
  void show_in_symmetry(int t) {
    const BoardGrid before = cells;
    for (std::int16_t x = 1; x <= 19; ++x)
      for (std::int16_t y = 1; y <= 19; ++y) {
        const PointXY to = symmetric_point(t, {x, y});
        cells[to.x][to.y] = before[x][y];
      }
  }
  void exchange_colours() {
    for (long x = 1; x <= 19; ++x)
      for (long y = 1; y <= 19; ++y) cells[x][y].colour = static_cast<std::int16_t>(-cells[x][y].colour);
  }

  // A saved board put back: the records and nodes beyond the saved ones come back empty.
  void restore(const SearchNodeSnapshot& saved) {
    cells = saved.cells;
    for (long i = 1; i <= 361; ++i) {
      const auto at = static_cast<std::size_t>(i - 1);
      strings[i] = at < saved.strings.size() ? saved.strings[at] : StringRecord{};
      stones[i] = at < saved.stones.size() ? saved.stones[at] : StoneNode{};
    }
  }

  template <typename Visit>
  void for_each_stone(std::int16_t string, Visit visit) {
    int walked = 0;
    for (std::int16_t n = strings[string].first_node; n != 0; n = stones[n].next) {
      if (++walked > 361) throw std::runtime_error("damaged list");
      visit(n, stones[n]);
    }
  }

  std::int16_t count_liberties(std::int16_t string) {
    std::array<std::array<bool, 21>, 21> seen{};
    StringRecord& record = strings[string];
    std::int16_t count = 0;
    std::int16_t liberties = 0;
    for_each_stone(string, [&](std::int16_t, const StoneNode& stone) {
      ++count;
      for (int d = 0; d < 4; ++d) {
        const int px = stone.x + kDx[d];
        const int py = stone.y + kDy[d];
        if (cells[px][py].colour != kEmpty) continue;
        bool& seen_here = seen.at(static_cast<std::size_t>(px)).at(static_cast<std::size_t>(py));
        if (seen_here) continue;
        seen_here = true;
        if (++liberties <= 5)
          record.first_liberties[liberties] =
              PointXY{static_cast<std::int16_t>(px), static_cast<std::int16_t>(py)};
      }
    });
    record.stone_count = count;
    record.liberty_count = liberties;
    return liberties;
  }

  void remove_string(std::int16_t string) {
    const std::int16_t size = strings[string].stone_count;
    for_each_stone(string, [&](std::int16_t n, const StoneNode& stone) {
      cells[stone.x][stone.y].colour = kEmpty;
      stones[n].x = 0;
    });
    strings[string].stone_count = 0;
    captured = static_cast<std::int16_t>(captured + size);
  }

  std::vector<std::int16_t> adjacent_enemies(std::int16_t string) {
    std::vector<std::int16_t> found;
    const auto enemy = static_cast<std::int16_t>(-strings[string].colour);
    for_each_stone(string, [&](std::int16_t, const StoneNode& stone) {
      for (int d = 0; d < 4; ++d) {
        const BoardCell& cell = cells[stone.x + kDx[d]][stone.y + kDy[d]];
        if (cell.colour != enemy) continue;
        if (std::find(found.begin(), found.end(), cell.string) == found.end())
          found.push_back(cell.string);
      }
    });
    return found;
  }

  void remove_and_recount(std::int16_t string) {
    const auto touching = adjacent_enemies(string);
    remove_string(string);
    for (const std::int16_t s : touching) count_liberties(s);
  }

  std::int16_t place(std::int16_t x, std::int16_t y, std::int16_t colour) {
    std::vector<std::int16_t> friends;
    for (int d = 0; d < 4; ++d) {
      const BoardCell& cell = cells[x + kDx[d]][y + kDy[d]];
      if (cell.colour == colour &&
          std::find(friends.begin(), friends.end(), cell.string) == friends.end())
        friends.push_back(cell.string);
    }
    std::int16_t node = 1;
    while (stones[node].x != 0) ++node;
    if (friends.empty()) {
      std::int16_t s = 1;
      while (strings[s].stone_count != 0) ++s;
      strings[s].colour = colour;
      strings[s].stone_count = 1;
      strings[s].first_node = strings[s].last_node = node;
      stones[node] = StoneNode{x, y, 0};
      cells[x][y] = BoardCell{colour, s};
      return s;
    }
    const std::int16_t survivor = friends[0];
    const std::int16_t old_tail = strings[survivor].last_node;
    std::int16_t tail = old_tail;
    for (std::size_t i = 1; i < friends.size(); ++i) {
      stones[tail].next = strings[friends[i]].first_node;
      tail = strings[friends[i]].last_node;
      strings[friends[i]].stone_count = 0;
    }
    strings[survivor].last_node = node;
    stones[tail].next = node;
    stones[node] = StoneNode{x, y, 0};
    cells[x][y].colour = colour;
    for (std::int16_t n = old_tail; n != 0; n = stones[n].next)
      cells[stones[n].x][stones[n].y].string = survivor;
    return survivor;
  }

  void capture_around(std::int16_t x, std::int16_t y, std::int16_t colour, bool recount) {
    std::vector<std::int16_t> examined;
    for (int d = 0; d < 4; ++d) {
      const BoardCell& cell = cells[x + kDx[d]][y + kDy[d]];
      if (cell.colour != -colour) continue;
      if (std::find(examined.begin(), examined.end(), cell.string) != examined.end()) continue;
      examined.push_back(cell.string);
      if (count_liberties(cell.string) != 0) continue;
      if (recount)
        remove_and_recount(cell.string);
      else
        remove_string(cell.string);
    }
  }

  // A play on a slot or a search position; `full` removes the mover's string left
  // without liberties, as the main game's play does.
  void play(std::int16_t x, std::int16_t y, std::int16_t colour, bool full) {
    captured = 0;
    ko = {};
    if (x < 1 || y < 1) return;
    const std::int16_t string = place(x, y, colour);
    captured = 0;
    capture_around(x, y, colour, true);
    const std::int16_t liberties = count_liberties(string);
    if (full && liberties == 0) remove_and_recount(string);
    if (captured == 1 && liberties == 1 && strings[string].stone_count == 1)
      ko = strings[string].first_liberties[1];
  }

  // The legality test's trial: no recount around a captured string.
  void trial(std::int16_t x, std::int16_t y, std::int16_t colour) {
    const std::int16_t string = place(x, y, colour);
    captured = 0;
    capture_around(x, y, colour, false);
    count_liberties(string);
  }
};

std::string first_difference(const ReferenceBoard& r, const BoardGrid& cells,
                             const StringTable& strings, const StoneTable& stones) {
  for (long x = 0; x <= 20; ++x)
    for (long y = 0; y <= 20; ++y)
      if (!(r.cells[x][y] == cells[x][y]))
        return "point " + std::to_string(x) + "," + std::to_string(y);
  for (long i = 1; i <= 361; ++i) {
    if (!(r.strings[i] == strings[i])) return "string record " + std::to_string(i);
    if (!(r.stones[i] == stones[i])) return "stone node " + std::to_string(i);
  }
  return {};
}

std::string slot_difference(const ReferenceBoard& r, std::int16_t slot) {
  const BoardState& st = board_state();
  return first_difference(r, st.board_cells[slot], st.slot_strings[slot],
                          st.slot_stone_nodes[slot]);
}

std::string node_difference(const ReferenceBoard& r, std::int16_t position) {
  const BoardState& st = board_state();
  return first_difference(r, st.node_cells[position], st.node_strings[position],
                          st.node_stone_nodes[position]);
}

// Runs `action` and `reference`, which must both succeed or both throw the same kind.
void same_outcome(const std::function<void()>& action, const std::function<void()>& reference) {
  std::string thrown;
  std::string expected;
  try {
    action();
  } catch (const std::exception& e) {
    thrown = typeid(e).name();
  }
  try {
    reference();
  } catch (const std::exception& e) {
    expected = typeid(e).name();
  }
  ASSERT_EQ(thrown, expected);
}

// Any empty point of the top-left corner: suicides included.
PointXY random_empty_point(const BoardGrid& cells, std::int16_t extent, std::mt19937& rng) {
  std::vector<PointXY> empty;
  for (std::int16_t x = 1; x <= extent; ++x)
    for (std::int16_t y = 1; y <= extent; ++y)
      if (cells[x][y].colour == kEmpty) empty.push_back({x, y});
  if (empty.empty()) return {};
  return empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(rng)];
}

TEST(PlayEngineReference, SlotGamesKeepTheTablesOfThePlainEngine) {
  const std::int16_t slot = 30;
  int captures = 0;
  int suicides = 0;
  for (const std::int16_t extent : {19, 9, 5}) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(::testing::Message() << "corner " << extent << ", seed " << seed);
      std::mt19937 rng(seed * 31 + static_cast<unsigned>(extent));
      clear_board_slot(slot);
      ReferenceBoard ref = ReferenceBoard::of_slot(slot);
      for (int move = 1; move <= 400; ++move) {
        const std::int16_t colour = test::side_to_move(board_state().slot_move_count[slot]);
        // Odd seeds play the main game's full play on any empty point (suicide takes the
        // mover's string off); even seeds the plain play on legal points.
        const bool full = seed % 2 == 1;
        const PointXY p = full ? random_empty_point(board_state().board_cells[slot], extent, rng)
                               : test::random_legal_point(slot, colour, rng, 0.02, extent);
        if (full && p.x != 0 && check_move(slot, p.x, p.y, colour) == kMoveSuicide) ++suicides;
        if (full)
          play_move_full(slot, p.x, p.y, colour);
        else
          play_move(slot, p.x, p.y, colour);
        ref.play(p.x, p.y, colour, full);
        captures += board_state().captured_by_last_play > 0 ? 1 : 0;
        ASSERT_EQ(slot_difference(ref, slot), "") << "after move " << move;
        ASSERT_EQ(board_state().slot_ko_point[slot], ref.ko) << "after move " << move;
        ASSERT_EQ(board_state().captured_by_last_play, ref.captured) << "after move " << move;
      }
    }
  }
  EXPECT_GT(captures, 100);
  EXPECT_GT(suicides, 10);
}

TEST(PlayEngineReference, LegalityTrialsLeaveTheScratchBoardOfThePlainEngine) {
  const std::int16_t slot = 31;
  std::mt19937 rng(5);
  clear_board_slot(slot);
  ReferenceBoard game = ReferenceBoard::of_slot(slot);
  for (int move = 1; move <= 160; ++move) {
    const std::int16_t colour = test::side_to_move(board_state().slot_move_count[slot]);
    const PointXY p = test::random_legal_point(slot, colour, rng, 0.0, 7);
    play_move(slot, p.x, p.y, colour);
    game.play(p.x, p.y, colour, false);
    const auto next = static_cast<std::int16_t>(-colour);
    for (std::int16_t x = 1; x <= 7; ++x)
      for (std::int16_t y = 1; y <= 7; ++y) {
        if (board_state().board_cells[slot][x][y].colour != kEmpty) continue;
        check_move(slot, x, y, next);
        ReferenceBoard trial = game;
        trial.trial(x, y, next);
        ASSERT_EQ(slot_difference(trial, -1), "") << "move " << move << " trial " << x << "," << y;
        ASSERT_EQ(board_state().captured_by_last_play, trial.captured);
      }
  }
}

// The tactical reader and the builders play on search positions, put saved boards back
// (the records beyond the saved ones come back free) and take strings off by hand,
// which leaves the records around them stale until they are recounted.
TEST(PlayEngineReference, SearchPositionsKeepTheTablesOfThePlainEngineThroughRestoresAndRemovals) {
  const std::int16_t position = 7;
  const std::int16_t other = 8;
  int removals = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    const std::int16_t extent = seed % 2 == 0 ? 19 : 6;
    clear_search_node(position);
    ReferenceBoard ref = ReferenceBoard::of_position(position);
    std::vector<SearchNodeSnapshot> saved;
    for (int step = 1; step <= 300; ++step) {
      const BoardState& st = board_state();
      const int what = std::uniform_int_distribution<int>(0, 19)(rng);
      if (what == 0) {
        saved.push_back(save_search_node(position));
      } else if (what == 1 && !saved.empty()) {
        restore_search_node(saved.back(), position);
        ref.restore(saved.back());
      } else if (what == 2) {
        copy_search_node(position, other);
        copy_search_node(other, position);
      } else if (what == 3) {
        // A string taken off by hand, then maybe a recount of any record, free or not.
        const auto x = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, extent)(rng));
        const auto y = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, extent)(rng));
        const BoardCell cell = st.node_cells[position][x][y];
        const std::int16_t string = cell.colour == kEmpty ? 0 : cell.string;
        if (string != 0) {
          remove_string_from_node(position, string);
          ref.remove_string(string);
          ++removals;
        }
        const auto any = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 40)(rng));
        same_outcome([&] { recount_string(position, any); }, [&] { ref.count_liberties(any); });
      } else {
        const auto colour = static_cast<std::int16_t>(what % 2 == 0 ? kBlack : kWhite);
        const PointXY p = random_empty_point(st.node_cells[position], extent, rng);
        play_stone_on_node(position, p.x, p.y, colour);
        ref.play(p.x, p.y, colour, false);
        ASSERT_EQ(board_state().node_ko_point[position], ref.ko) << "step " << step;
        ASSERT_EQ(board_state().node_captured_count, ref.captured) << "step " << step;
      }
      ASSERT_EQ(node_difference(ref, position), "") << "step " << step << " action " << what;
    }
  }
  EXPECT_GT(removals, 20);
}

// Every other writer of a slot's points between plays: a new game, a take-back (a new
// game and the replay of all moves but the last), copies to another slot and back, the
// board clipboard, stones taken off and the strings rebuilt, the designers' views (turned,
// mirrored, colours exchanged: a board whose lists no longer match its points, played on
// all the same), strings taken off and recounted by hand. After each, plays go on and
// every table must stay the plain engine's, as must the position history of a full play.
TEST(PlayEngineReference, SlotTablesStayThePlainEnginesThroughEveryWriterOfThePoints) {
  const std::int16_t slot = 32;
  const std::int16_t other = 33;
  board_clipboard().board_window_loaded = -1;
  std::array<int, 11> done{};
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed * 977);
    const std::int16_t extent = seed % 3 == 0 ? 19 : 7;
    clear_board_slot(slot);
    ReferenceBoard ref = ReferenceBoard::of_slot(slot);
    copy_board_to_clipboard(slot);
    ReferenceBoard clipped = ref;
    std::vector<std::pair<PointXY, std::int16_t>> moves;
    // Plays on both boards; false when the play was refused (a damaged view).
    const auto play = [&](PointXY p, std::int16_t colour, bool full) {
      bool played = true;
      same_outcome(
          [&] {
            try {
              if (full)
                play_move_full(slot, p.x, p.y, colour);
              else
                play_move(slot, p.x, p.y, colour);
            } catch (const std::exception&) {
              played = false;
              throw;
            }
          },
          [&] { ref.play(p.x, p.y, colour, full); });
      return played;
    };
    for (int step = 1; step <= 400; ++step) {
      const BoardState& st = board_state();
      const int what = std::uniform_int_distribution<int>(0, 39)(rng);
      if (what <= 10) ++done[static_cast<std::size_t>(what)];
      if (what == 0) {
        clear_board_slot(slot);
        ref.clear();
        moves.clear();
      } else if (what == 1 && !moves.empty()) {
        // Take-back: the game again from an empty board without its last move.
        moves.pop_back();
        clear_board_slot(slot);
        ref.clear();
        for (const auto& [p, colour] : moves) play(p, colour, true);
      } else if (what == 2) {
        copy_board_slot(slot, other);
        if (st.board_cells[other][1][1].colour == kEmpty) {
          play_move(other, 1, 1, kBlack);  // played on the copy, which comes back
          ref.play(1, 1, kBlack, false);
        }
        copy_board_slot(other, slot);
      } else if (what == 3) {
        copy_board_to_clipboard(slot);
        clipped = ref;
      } else if (what == 4) {
        paste_board_from_clipboard(slot);
        ref = clipped;
      } else if (what == 5) {
        std::vector<PointXY> taken;
        const int removed = remove_stones(slot, [&](int x, int y) {
          const bool take = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
          if (take) taken.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
          return take;
        });
        if (removed > 0) {
          ColourGrid colours{};
          for (std::int16_t x = 1; x <= 19; ++x)
            for (std::int16_t y = 1; y <= 19; ++y) colours[x][y] = ref.cells[x][y].colour;
          for (const PointXY p : taken) colours[p.x][p.y] = kEmpty;
          ref.clear();
          for (std::int16_t x = 1; x <= 19; ++x)
            for (std::int16_t y = 1; y <= 19; ++y)
              if (colours[x][y] != kEmpty) ref.play(x, y, colours[x][y], false);
        }
      } else if (what == 6) {
        const int t = std::uniform_int_distribution<int>(1, 8)(rng);
        show_slot_in_symmetry(slot, t);
        ref.show_in_symmetry(t);
      } else if (what == 7) {
        exchange_slot_colours(slot);
        ref.exchange_colours();
      } else if (what == 8 || what == 9) {
        // A string taken off by hand, or any record recounted, free or not.
        const auto x = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, extent)(rng));
        const auto y = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, extent)(rng));
        const BoardCell cell = st.board_cells[slot][x][y];
        if (what == 8 && cell.colour != kEmpty)
          same_outcome([&] { remove_string(slot, cell.string); },
                       [&] { ref.remove_string(cell.string); });
        const auto any = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 40)(rng));
        same_outcome([&] { count_liberties(slot, any); }, [&] { ref.count_liberties(any); });
      } else if (what == 10) {
        // A legality test plays on the scratch board only.
        const auto colour = static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 1)(rng) == 0 ? kBlack : kWhite);
        const PointXY p = random_empty_point(st.board_cells[slot], extent, rng);
        if (p.x != 0) same_outcome([&] { check_move(slot, p.x, p.y, colour); }, [] {});
      } else {
        const std::int16_t colour = test::side_to_move(st.slot_move_count[slot]);
        const PointXY p = random_empty_point(st.board_cells[slot], extent, rng);
        const bool full = what % 2 == 0;
        const bool played = play(p, colour, full);
        if (p.x != 0) moves.push_back({p, colour});
        if (played && full && p.x != 0) {
          const long entry = (st.slot_move_count[slot] & 7) == 0 ? 8 : (st.slot_move_count[slot] & 7);
          for (long x = 1; x <= 19; ++x)
            for (long y = 1; y <= 19; ++y)
              ASSERT_EQ(st.slot_position_history[slot][entry][x][y], ref.cells[x][y].colour)
                  << "history after step " << step << " at " << x << "," << y;
        }
      }
      ASSERT_EQ(slot_difference(ref, slot), "") << "step " << step << " action " << what;
    }
  }
  for (std::size_t what = 0; what < done.size(); ++what) EXPECT_GT(done[what], 10) << "action " << what;
}

}  // namespace
}  // namespace orv
