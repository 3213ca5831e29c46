#pragma once
// Corner-joseki runtime libraries written in tests as records with diagram positions,
// indexed as the runtime builder indexes them and installed as the loaded library.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime_library.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/board_diagram.h"

namespace orv::test {

// One record. The position is a diagram of the library's corner at (1, 1) (X black,
// O white); BIG follows from it as the builder sets it.
struct JosekiRecord {
  std::int32_t id = 0;
  Diagram position{};
  std::int16_t to_move = kBlack;  // NEXTHB
  PointXY move{};                 // QX, QY: the move that led here
  std::vector<std::pair<PointXY, std::int32_t>> children{};  // (move, record id)
  std::int16_t TS = 0;
  std::int16_t PS = 0;
  std::int16_t XCD = 0;
  std::int16_t YCD = 0;
};

// A continuation's own record when only its attributes matter: no position, no children.
inline JosekiRecord joseki_leaf(std::int32_t id, std::int16_t TS = 0, std::int16_t PS = 0, std::int16_t XCD = 0,
                                std::int16_t YCD = 0) {
  return JosekiRecord{.id = id, .TS = TS, .PS = PS, .XCD = XCD, .YCD = YCD};
}

// 1 when the position has a stone at x 12..15 with y 1..11 or at y 12..15 with x 1..11.
inline std::int16_t big_flag(const RuntimePosition& position) {
  for (long x = 1; x <= 15; ++x)
    for (long y = 1; y <= 15; ++y)
      if (position[x][y] != kEmpty && ((x >= 12 && y <= 11) || (y >= 12 && x <= 11))) return 1;
  return 0;
}

inline void fill_record(RuntimeNode& node, const JosekiRecord& record) {
  if (record.position.size() > 15) throw std::invalid_argument("record position beyond 15 rows");
  for (std::size_t row = 0; row < record.position.size(); ++row) {
    long x = 0;
    for (const char c : record.position[row]) {
      if (c == ' ') continue;
      if (++x > 15) throw std::invalid_argument("record position beyond 15 columns");
      const auto y = static_cast<long>(row + 1);
      if (c == 'X') node.QPXY[x][y] = kBlack;
      else if (c == 'O') node.QPXY[x][y] = kWhite;
      else if (c != '.' && c != '+') throw std::invalid_argument(std::string("unknown record mark '") + c + "'");
    }
  }
  if (record.children.size() > static_cast<std::size_t>(kMaxRuntimeChildren))
    throw std::invalid_argument("more than 40 children");
  node.FF = 0;
  node.TS = record.TS;
  node.PS = record.PS;
  node.ZS = static_cast<std::int16_t>(record.children.size());
  for (std::size_t k = 0; k < record.children.size(); ++k) {
    node.ZZ[static_cast<long>(k + 1)] = record.children[k].first;
    node.ZZCC[static_cast<long>(k + 1)] = record.children[k].second;
  }
  node.NEXTHB = record.to_move;
  node.QX = record.move.x;
  node.QY = record.move.y;
  node.XCD = record.XCD;
  node.YCD = record.YCD;
  node.BIG = big_flag(node.QPXY);
}

// The record as the library holds it.
inline RuntimeNode runtime_record(const JosekiRecord& record) {
  RuntimeNode node;
  fill_record(node, record);
  return node;
}

// Indexes the tables and installs them as the corner-joseki library, loaded.
inline void install_joseki_library(RuntimeTables&& tables) {
  index_by_key(tables, kJosekiRuntime);
  const RuntimeLibraryRef lib = joseki_runtime_ref();
  lib.install(std::move(tables));
  lib.loaded = -1;
}

inline void install_joseki_library(const std::vector<JosekiRecord>& records) {
  RuntimeTables tables(kJosekiRuntime);
  for (const JosekiRecord& r : records) {
    tables.nodes.put(r.id, runtime_record(r));
    tables.top_id = std::max(tables.top_id, r.id);
  }
  install_joseki_library(std::move(tables));
}

}  // namespace orv::test
