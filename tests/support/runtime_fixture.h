#pragma once
// Small runtime libraries made in code, and comparisons of libraries, for the tests and
// benchmarks of the loader and the builders.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/program_folder.h"
#include "engine/runtime_codec.h"
#include "engine/runtime_library.h"

namespace orv::test {

// Groups the records by colour to move and key, keys numbered in order of first
// appearance (increasing id), and lays the runs out in the member list: the black keys'
// runs first, then the white keys'.
inline void index_by_key(RuntimeTables& t, const RuntimeFormat& format) {
  std::vector<std::string> keys[2];
  std::map<std::string, std::vector<std::int32_t>> members[2];
  for (const std::int32_t id : t.nodes.ids()) {
    const RuntimeRecord& n = t.nodes[id];
    const int c = n.NEXTHB == kBlack ? 0 : 1;
    const std::string key = position_key(n.QPXY, format);
    auto& run = members[c][key];
    if (run.empty()) keys[c].push_back(key);
    run.push_back(id);
  }
  t.key_members.clear();
  t.key_index.clear();
  std::int32_t position = 1;
  for (int c = 0; c <= 1; ++c) {
    t.key_counts[c] = static_cast<std::int32_t>(keys[c].size());
    for (std::size_t v = 0; v < keys[c].size(); ++v) {
      const auto& run = members[c][keys[c][v]];
      t.key_index(c, static_cast<long>(v + 1)) =
          KeyIndexEntry{keys[c][v], static_cast<std::int16_t>(run.size()), position};
      for (const std::int32_t id : run) t.key_members[position++] = id;
    }
  }
}

// The bytes of a library file folded into one number (64-bit FNV-1a), to show that a
// file is written byte for byte as before. The eight header bytes 92..99 name the SQLite
// version that wrote the file and are left out.
inline std::uint64_t library_file_checksum(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i >= 92 && i < 100) continue;
    hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  }
  return hash;
}

// Changes the stored record of id through its full form.
template <typename Change>
void edit_record(RuntimeNodeStore& nodes, std::int32_t id, Change change) {
  RuntimeNode n = nodes.node(id);
  change(n);
  nodes.put(id, n);
}

// Adds a record and lists it as its parent's last child; `adjust` sets further fields.
inline void add_record(RuntimeTables& t, std::int32_t id, std::int32_t parent, PointXY move,
                       std::int16_t to_move, std::vector<std::pair<PointXY, std::int16_t>> stones,
                       const std::function<void(RuntimeNode&)>& adjust = nullptr) {
  RuntimeNode n;
  n.FF = parent;
  n.QX = move.x;
  n.QY = move.y;
  n.NEXTHB = to_move;
  for (const auto& [p, colour] : stones) n.QPXY[p.x][p.y] = static_cast<std::int8_t>(colour);
  if (adjust) adjust(n);
  t.nodes.put(id, n);
  if (id > t.top_id) t.top_id = id;
  if (parent >= 0)
    edit_record(t.nodes, parent, [&](RuntimeNode& up) {
      ++up.ZS;
      up.ZZ[up.ZS] = move;
      up.ZZCC[up.ZS] = id;
    });
}

// A corner-joseki library of four records, with ids above 32767:
//   0 root, children 5 (4,4) and 250000 (3,4); 5 has the child 40000 (5,3).
inline RuntimeTables sample_joseki_library() {
  RuntimeTables t(kJosekiRuntime);
  add_record(t, 0, -2, {0, 0}, kBlack, {});
  add_record(t, 5, 0, {4, 4}, kWhite, {{{4, 4}, kBlack}});
  add_record(t, 250000, 0, {3, 4}, kWhite, {{{3, 4}, kBlack}}, [](RuntimeNode& late) {
    late.PS = 1;
    late.QQ = 2;
    late.JJD = 3;
  });
  add_record(t, 40000, 5, {5, 3}, kBlack, {{{4, 4}, kBlack}, {{5, 3}, kWhite}},
             [](RuntimeNode& reply) {
               reply.TS = -1;
               reply.XCD = 1;
               reply.YCD = 0;
               reply.BIG = 1;
             });
  index_by_key(t, kJosekiRuntime);
  return t;
}

// n records 0..n-1 in a chain, each a stone more than its parent inside the format's
// area, colours alternating, so that keys repeat and both colours to move occur.
inline RuntimeTables chain_library(const RuntimeFormat& format, std::int32_t n) {
  RuntimeTables t(format);
  add_record(t, 0, -2, {0, 0}, kBlack, {});
  std::vector<std::pair<PointXY, std::int16_t>> stones;
  for (std::int32_t id = 1; id < n; ++id) {
    const long cell = (id * 37) % (format.area_width * format.area_height);
    const PointXY p{static_cast<std::int16_t>(1 + cell / format.area_height),
                    static_cast<std::int16_t>(1 + cell % format.area_height)};
    if (stones.size() > 30) stones.erase(stones.begin());
    stones.push_back({p, id % 2 ? kBlack : kWhite});
    add_record(t, id, id - 1, p, id % 2 ? kWhite : kBlack, stones);
  }
  index_by_key(t, format);
  return t;
}

inline void expect_same_record(const RuntimeNode& a, const RuntimeNode& b, std::int32_t id) {
  EXPECT_EQ(a.FF, b.FF) << id;
  EXPECT_EQ(a.QQ, b.QQ) << id;
  EXPECT_EQ(a.TS, b.TS) << id;
  EXPECT_EQ(a.PS, b.PS) << id;
  EXPECT_EQ(a.JJD, b.JJD) << id;
  EXPECT_EQ(a.ZS, b.ZS) << id;
  EXPECT_EQ(a.NEXTHB, b.NEXTHB) << id;
  EXPECT_EQ(a.QX, b.QX) << id;
  EXPECT_EQ(a.QY, b.QY) << id;
  EXPECT_EQ(a.XCD, b.XCD) << id;
  EXPECT_EQ(a.YCD, b.YCD) << id;
  EXPECT_EQ(a.BIG, b.BIG) << id;
  for (long k = 1; k <= kMaxRuntimeChildren; ++k) {
    EXPECT_EQ(a.ZZ[k], b.ZZ[k]) << id << " child " << k;
    EXPECT_EQ(a.ZZCC[k], b.ZZCC[k]) << id << " child " << k;
  }
  for (int x = 0; x <= 20; ++x)
    for (int y = 0; y <= 20; ++y)
      if (a.QPXY[x][y] != b.QPXY[x][y]) {
        ADD_FAILURE() << "record " << id << " differs at " << x << "," << y;
        return;
      }
}

// The library in memory equals the tables that were written.
inline void expect_library(const RuntimeLibraryRef& lib, const RuntimeTables& t) {
  EXPECT_EQ(lib.top_id, t.top_id);
  EXPECT_EQ(lib.key_counts[0], t.key_counts[0]);
  EXPECT_EQ(lib.key_counts[1], t.key_counts[1]);
  for (long c = 0; c <= 1; ++c)
    for (long v = 1; v <= t.key_index.keys_per_colour(); ++v) {
      const KeyIndexEntry& a = lib.key_index(c, v);
      const KeyIndexEntry& b = t.key_index(c, v);
      if (a.TZ != b.TZ || a.SM != b.SM || a.DHS != b.DHS) {
        ADD_FAILURE() << "key " << c << "," << v << ": " << a.TZ << " " << a.SM << " " << a.DHS;
        return;
      }
    }
  for (long p = 0; p <= t.key_members.last_position(); ++p)
    if (lib.key_members[p] != t.key_members[p]) {
      ADD_FAILURE() << "member position " << p;
      return;
    }
  ASSERT_EQ(lib.nodes.ids(), t.nodes.ids());
  for (const std::int32_t id : t.nodes.ids())
    expect_same_record(lib.nodes.node(id), t.nodes.node(id), id);
}

// A copy of a library's tables as they stand in memory.
inline RuntimeTables copy_library(const RuntimeLibraryRef& lib) {
  RuntimeTables t(lib.format);
  t.nodes = lib.nodes;
  t.key_members = lib.key_members;
  t.key_index = lib.key_index;
  t.key_counts = lib.key_counts;
  t.top_id = lib.top_id;
  return t;
}

// Runs SQL on a library file of the program folder (to damage it on purpose).
inline void run_sql(const char* relative_file, const std::string& sql) {
  sqlite3* db = nullptr;
  const std::string path = path_text(program_path(relative_file));
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + path);
  }
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string text = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(sql + ": " + text);
}

}  // namespace orv::test
