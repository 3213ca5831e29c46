#pragma once
// The board model: every board of the program lives in the slot tables (slots -1..100;
// -1 is the scratch board of the legality tests), and a second pool of search positions
// (-2..5000) with the same board records serves the tactical reader and the library
// builders. Other subsystems read these tables directly and change them only through the
// operations of the board core (play, clear, copy, legality).

#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>

#include "common/bounded_array.h"

namespace orv {

// Colours: 1 black, -1 white, 0 empty, 2 the border ring.
inline constexpr std::int16_t kBlack = 1;
inline constexpr std::int16_t kWhite = -1;
inline constexpr std::int16_t kEmpty = 0;
inline constexpr std::int16_t kBorder = 2;

// A board holds at most 361 strings (every point a separate stone), so the string
// tables can never overflow; string numbers run 1..kMaxStrings.
inline constexpr long kMaxStrings = 361;
inline constexpr long kMaxMoves = 1000;

struct PointXY {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const PointXY&, const PointXY&) = default;
};

struct BoardCell {
  std::int16_t colour = 0;
  std::int16_t string = 0;
  friend bool operator==(const BoardCell&, const BoardCell&) = default;
};

struct StringRecord {
  std::int16_t colour = 0;
  std::int16_t stone_count = 0;  // 0: the record is free
  std::int16_t first_node = 0;
  std::int16_t last_node = 0;
  std::int16_t liberty_count = 0;
  std::int16_t spare = 0;
  BoundedArray<PointXY, 1, 5> first_liberties;
  friend bool operator==(const StringRecord& a, const StringRecord& b) {
    if (a.colour != b.colour || a.stone_count != b.stone_count || a.first_node != b.first_node ||
        a.last_node != b.last_node || a.liberty_count != b.liberty_count || a.spare != b.spare)
      return false;
    for (long i = 1; i <= 5; ++i)
      if (!(a.first_liberties[i] == b.first_liberties[i])) return false;
    return true;
  }
};

struct StoneNode {
  std::int16_t x = 0;  // 0: the node is free
  std::int16_t y = 0;
  std::int16_t next = 0;
  friend bool operator==(const StoneNode&, const StoneNode&) = default;
};

struct StringIdList {
  std::int16_t count = 0;
  BoundedArray<std::int16_t, 1, kMaxStrings> ids;
};

// What a table keeps beside its entries besides the free set: nothing, for stone nodes.
struct NothingKept {
  void forget() {}
};

// Entries 1..361 (string records or stone nodes) with the set of the free ones kept beside
// them, so that a play finds the lowest free entry without scanning the table. The set is
// held as the bits of the busy entries: a new table is all zero bytes, so a pool of them
// costs nothing until used. `IsFree` tells from an entry itself whether it is free;
// whoever changes that through operator[] calls refresh(i) afterwards (the board core's
// play, clear and restore do), and whole table copies carry the set along. `Kept` is further state derived from the board that
// whole table copies carry too; a rebuild of the free set (after a bulk write) forgets it.
template <typename T, typename IsFree, typename Kept = NothingKept>
class FirstFitTable {
 public:
  static constexpr long lo = 1;
  static constexpr long hi = 361;
  static constexpr std::size_t size() { return 361; }

  T& operator[](long i) { return items_[i]; }
  const T& operator[](long i) const { return items_[i]; }
  // Read-only walks; writes go through operator[] so that the free set can follow them.
  const T* begin() const { return items_.begin(); }
  const T* end() const { return items_.end(); }

  void fill(const T& value) {
    items_.fill(value);
    rebuild_free_set();
  }
  void refresh(long i) {
    const T& item = items_[i];
    const auto bit = std::uint64_t{1} << ((i - 1) & 63);
    std::uint64_t& word = busy_[static_cast<std::size_t>((i - 1) >> 6)];
    word = IsFree{}(item) ? (word & ~bit) : (word | bit);
  }
  void rebuild_free_set() {
    busy_.fill(0);
    for (long i = lo; i <= hi; ++i) refresh(i);
    kept_.forget();
  }

  Kept& kept() { return kept_; }
  const Kept& kept() const { return kept_; }

  // The lowest free entry, or 0 when every entry is in use.
  long lowest_free() {
    long found = lowest_in_set();
    // An entry made busy behind the set's back is caught here; the set is rebuilt.
    if (found != 0 && !IsFree{}(items_[found])) {
      rebuild_free_set();
      found = lowest_in_set();
    }
#ifndef NDEBUG
    // Test builds compare every answer with a plain scan of the entries.
    long scanned = 0;
    for (long i = lo; i <= hi && scanned == 0; ++i)
      if (IsFree{}(items_[i])) scanned = i;
    if (scanned != found) throw std::logic_error("free set out of step with its table");
#endif
    return found;
  }

 private:
  long lowest_in_set() const {
    // Bits past entry 361 in the last word count as busy.
    for (std::size_t w = 0; w < busy_.size(); ++w) {
      const std::uint64_t free = ~busy_[w];
      if (free != 0) {
        const long found = static_cast<long>(w * 64 + std::countr_zero(free)) + 1;
        return found <= hi ? found : 0;
      }
    }
    return 0;
  }

  BoundedArray<T, 1, 361> items_;
  std::array<std::uint64_t, 6> busy_{};
  Kept kept_;
};

struct StringRecordIsFree {
  bool operator()(const StringRecord& r) const { return r.stone_count == 0; }
};
struct StoneNodeIsFree {
  bool operator()(const StoneNode& n) const { return n.x == 0; }
};

// The stone and liberty count of every string on a board, kept by the play engine as
// stones come and go so that a recount reads them instead of walking the whole string,
// whether the string's record already lists its own first liberties (a recount then
// walks nothing; otherwise only until it has found them), and the colours of the points
// on a plain grid. They are trusted only while
// `kept`. Writes of a board's points, records or nodes outside the play engine leave them
// `unknown` (a bulk write that rebuilds a free set does so itself; a write of points alone
// calls forget()), and the engine derives them again from the board before it next uses
// them. A board whose tables do not describe its points (a stone missing from its
// string's list, a list reaching another string's stone, a stone on the ring...) is
// `unusable`: it is played by whole walks, exactly as before, until it is written again.
struct StringCounts {
  enum class State : std::uint8_t { unknown, kept, unusable };
  State state = State::unknown;
  std::array<std::int16_t, 362> stones{};  // [string]; 0: no string on the board
  std::array<std::int16_t, 362> liberties{};
  // [string]; 1: the record's first min(5, liberties) liberties are the string's own.
  std::array<std::uint8_t, 362> firsts_listed{};
  // The points' colours laid out as a ColourGrid ([x * 21 + y], 0 on the ring), which the
  // main game's position history copies in one piece.
  std::array<std::int16_t, 441> colours{};

  void forget() { state = State::unknown; }
};

using BoardGrid = BoundedArray<BoundedArray<BoardCell, 0, 20>, 0, 20>;  // [x][y]
using StringTable = FirstFitTable<StringRecord, StringRecordIsFree, StringCounts>;
using StoneTable = FirstFitTable<StoneNode, StoneNodeIsFree>;
using ColourGrid = BoundedArray<BoundedArray<std::int16_t, 0, 20>, 0, 20>;  // [x][y]

struct BoardState {
  // Slot tables, first index the slot -1..100.
  BoundedTable<BoardGrid, -1, 100> board_cells;
  BoundedTable<StringTable, -1, 100> slot_strings;
  BoundedTable<StoneTable, -1, 100> slot_stone_nodes;
  BoundedTable<BoundedArray<PointXY, 1, kMaxMoves>, -1, 100> slot_moves;
  BoundedArray<std::int16_t, -1, 100> slot_move_count;
  BoundedArray<PointXY, -1, 100> slot_ko_point;
  BoundedTable<BoundedArray<ColourGrid, 1, 8>, -1, 100> slot_position_history;
  BoundedArray<std::int16_t, -1, 100> slot_computer_colour;
  BoundedTable<BoundedArray<PointXY, 1, kMaxMoves>, -1, 100> slot_replay_moves;
  BoundedArray<std::int16_t, -1, 100> slot_replay_count;
  BoundedArray<std::int16_t, -1, 100> slot_in_use;

  // Search-position tables, first index the position -2..5000.
  BoundedTable<BoardGrid, -2, 5000> node_cells;
  BoundedTable<StringTable, -2, 5000> node_strings;
  BoundedTable<StoneTable, -2, 5000> node_stone_nodes;
  BoundedArray<std::int16_t, -2, 5000> node_move_count;
  BoundedArray<PointXY, -2, 5000> node_ko_point;
  // Stones removed by the latest play on any search position (the tactical reader's
  // "captured by last play"); plays on positions never touch captured_by_last_play.
  std::int16_t node_captured_count = 0;

  std::int16_t captured_by_last_play = 0;
  std::int16_t main_slot = 0;
};

// The one board state of the program, allocated on first use.
BoardState& board_state();

}  // namespace orv
