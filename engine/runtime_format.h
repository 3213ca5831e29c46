#pragma once
// The file format shared by the two runtime libraries (corner joseki data/JDSyxK.orv2 and
// half-game data/BANJUyxK.orv2): the tables and fields of the database, and what differs
// between the two libraries (file names, capacities, key points, position area, texts).
//
// A library file holds five tables, written and read in this order:
//   XX    one row: II 1, HSM keys with black to move, BSM keys with white to move,
//         ZSM the highest record id (not a count)
//   DH    the key-member list: II a position 1..N, DH the record id there; the records of
//         each key stand in one run, the TBIH keys' runs first, then the TBIB keys'
//   TBIH  keys of the records with black to move: II key number, TZ key text, SM the
//         key's number of records, DHS the first DH position of its run
//   TBIB  the same for white to move
//   JDS   one row per record in increasing id: II (the design node's id), FF parent id
//         (-2 for the root), QQ, TS, PS, JJD, NEXTHB, QX, QY, XCD, YCD, BIG, ZS, and the
//         texts ZZ, ZZCC, QPXY (runtime_codec.h)
// Ids, positions and DHS are 32-bit: a design tree uses ids up to 320000.

#include <array>
#include <cstdint>

#include "board/board_state.h"
#include "common/bounded_array.h"
#include "common/table_db.h"

namespace orv {

inline constexpr long kMaxRuntimeChildren = 40;
using ChildMoves = BoundedArray<PointXY, 1, kMaxRuntimeChildren>;
using ChildIds = BoundedArray<std::int32_t, 1, kMaxRuntimeChildren>;
// The position of a runtime record, [x][y] with x, y in 0..20: 1 black, -1 white, 0 empty.
// One byte a point: the records are most of a library's memory.
using RuntimePosition = BoundedArray<BoundedArray<std::int8_t, 0, 20>, 0, 20>;

// A runtime record's position as the library keeps it in memory: for each column x 1..19
// one bit mask of the black stones and one of the white stones, bit y for y 1..19. The
// points of the ring x or y = 0 or 20 are dropped: no matcher, key or writer reads them.
struct PositionMasks {
  struct Column {
    std::uint32_t black = 0;
    std::uint32_t white = 0;
    friend bool operator==(const Column&, const Column&) = default;
  };
  std::array<Column, 19> columns{};  // column x at columns[x - 1]

  const Column& column(int x) const { return columns[static_cast<std::size_t>(x - 1)]; }
  // 1 black, -1 white, 0 empty; any point of the ring is empty.
  std::int8_t at(int x, int y) const {
    if (x < 1 || x > 19 || y < 1 || y > 19) return 0;
    const Column& c = column(x);
    return (c.black >> y & 1u) ? std::int8_t{1} : (c.white >> y & 1u) ? std::int8_t{-1} : std::int8_t{0};
  }
  // Sets (x, y) to colour (1, -1 or 0); a point of the ring is ignored.
  void set(int x, int y, int colour) {
    if (x < 1 || x > 19 || y < 1 || y > 19) return;
    Column& c = columns[static_cast<std::size_t>(x - 1)];
    const std::uint32_t bit = std::uint32_t{1} << y;
    c.black = colour == 1 ? (c.black | bit) : (c.black & ~bit);
    c.white = colour == -1 ? (c.white | bit) : (c.white & ~bit);
  }
  friend bool operator==(const PositionMasks&, const PositionMasks&) = default;
};

inline constexpr int kMaxKeyLength = 9;

struct RuntimeFormat {
  const char* file;           // relative to the program folder
  const char* template_file;  // the empty template copied before a write
  std::int32_t max_record_id;    // record ids run 0..max_record_id (the design tree's ids)
  std::int32_t keys_per_colour;  // key numbers run 1..keys_per_colour per colour to move
  std::int32_t members_per_key;  // records per key and colour to move
  int key_length;                // characters of TZ: one per key point
  std::array<PointXY, kMaxKeyLength> key_points;
  std::int16_t area_width;   // QPXY lists the stones of x 1..area_width,
  std::int16_t area_height;  // y 1..area_height
  const char* progress_chinese;  // progress line while loading: text & p & "%"
  const char* progress_english;
  const char* failure;  // the one message of a failed load
  const char* busy;     // what a refused second long action names
  // The highest DH position a file may hold: the corner library's runs reach one past
  // its largest id, the half-game library keeps every position within its ids 0..32000.
  std::int32_t max_member_position;

  // DH positions run 1..N, N the number of records, so at most one per possible id.
  std::int32_t last_position() const { return max_record_id + 1; }
};

inline constexpr RuntimeFormat kJosekiRuntime{
    "data/JDSyxK.orv2",
    "data/JDSyxKK.orv2",
    320000,
    4000,
    2000,
    9,
    {{{3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 4}, {5, 5}}},
    15,
    15,
    "正在加载角定式运行库",
    "LOADING: Joseki NOW=",
    "角定式运行库加载失败！",
    "角定式运行库 / joseki runtime library",
    320001,
};

inline constexpr RuntimeFormat kHalfGameRuntime{
    "data/BANJUyxK.orv2",
    "data/BANJUyxKK.orv2",
    32000,
    2000,
    500,
    8,
    {{{3, 3}, {3, 4}, {4, 3}, {4, 4}, {17, 3}, {17, 4}, {16, 3}, {16, 4}, {0, 0}}},
    19,
    12,
    "正在加载半局运行库",
    "LOADING:half fuseki NOW=",
    "半局运行库加载失败！",
    "半局运行库 / half-game runtime library",
    32000,
};

// The five tables of both library files and their empty templates.
const db::DatabaseSchema& runtime_library_schema();

}  // namespace orv
