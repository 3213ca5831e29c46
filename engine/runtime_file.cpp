#include "engine/runtime_file.h"

#include <array>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "engine/design_tree.h"
#include "engine/runtime_codec.h"

namespace orv {
namespace {

constexpr std::int32_t kMaxMoveCoordinate = 19;
constexpr std::size_t kReadAhead = 8;
// Each table is read once from its first row to its last: the pages on the path from the
// root to the current row are all a reader uses again.
constexpr int kCachedPages = 64;
const char* const kKeyTables[2] = {"TBIH", "TBIB"};

std::string range_text(std::int64_t lo, std::int64_t hi) {
  return std::to_string(lo) + ".." + std::to_string(hi);
}

[[noreturn]] [[gnu::cold]] void throw_outside(std::int64_t value, std::int64_t lo,
                                              std::int64_t hi, std::string_view what) {
  throw RuntimeFileError(std::string(what) + " " + std::to_string(value) + " outside " +
                         range_text(lo, hi));
}

// value, when it lies in lo..hi. (Called for most fields of every row: the text of a
// failure is only made when it fails.)
std::int32_t checked(std::int64_t value, std::int64_t lo, std::int64_t hi, std::string_view what) {
  if (value < lo || value > hi) throw_outside(value, lo, hi, what);
  return static_cast<std::int32_t>(value);
}

std::int32_t within_capacity(std::int64_t value, std::int64_t hi, const std::string& what) {
  if (value > hi)
    throw RuntimeCapacityError(what + ": " + std::to_string(value) + ", at most " +
                               std::to_string(hi));
  return checked(value, 0, hi, what);
}

// The table, with every field the format names (an empty table reads no field, so the
// fields are looked for here).
db::Recordset open_table(db::Database& database, const db::TableSchema& schema) {
  db::Recordset table = database.table(schema.name);
  for (const db::FieldSchema& field : schema.fields)
    if (!table.has_field(field.name))
      throw RuntimeFileError(schema.name + ": no field " + field.name);
  return table;
}

const db::TableSchema& schema_of(const char* name) {
  for (const db::TableSchema& t : runtime_library_schema().tables)
    if (t.name == name) return t;
  throw std::logic_error(std::string("no runtime table ") + name);
}

void read_counts(db::Database& database, const RuntimeFormat& f, RuntimeTables& t) {
  db::Recordset xx = open_table(database, schema_of("XX"));
  if (xx.eof()) throw RuntimeFileError("XX: no row");
  t.key_counts[0] =
      within_capacity(xx.int32("HSM"), f.keys_per_colour, "keys with black to move (HSM)");
  t.key_counts[1] =
      within_capacity(xx.int32("BSM"), f.keys_per_colour, "keys with white to move (BSM)");
  t.top_id = checked(xx.int32("ZSM"), 0, f.max_record_id, "XX ZSM");
}

void read_members(db::Database& database, const RuntimeFormat& f, RuntimeTables& t) {
  db::Recordset dh = open_table(database, schema_of("DH"));
  const db::Field position_field = dh.field("II");
  const db::Field id_field = dh.field("DH");
  for (; !dh.eof(); dh.move_next()) {
    const std::int32_t position =
        checked(dh.int32(position_field), 0, f.max_member_position, "DH II");
    t.key_members[position] = checked(dh.int32(id_field), 0, f.max_record_id, "DH DH");
  }
}

void read_keys(db::Database& database, const RuntimeFormat& f, long colour_index,
               RuntimeTables& t) {
  const std::string name = kKeyTables[colour_index];
  db::Recordset keys = open_table(database, schema_of(name.c_str()));
  for (; !keys.eof(); keys.move_next()) {
    const std::int32_t number =
        within_capacity(keys.int32("II"), f.keys_per_colour, name + " key number (II)");
    if (number == 0) throw RuntimeFileError(name + ": key number 0");
    KeyIndexEntry entry;
    entry.TZ = keys.text("TZ");
    if (!is_key_text(entry.TZ, f)) throw RuntimeFileError(name + ": key \"" + entry.TZ + "\"");
    entry.SM = static_cast<std::int16_t>(
        within_capacity(keys.int32("SM"), f.members_per_key, name + " records of one key (SM)"));
    // The run DHS .. DHS + SM - 1 must lie in the member positions 1..last.
    entry.DHS = entry.SM == 0 ? checked(keys.int32("DHS"), 0, f.last_position(), name + " DHS")
                              : checked(keys.int32("DHS"), 1, f.last_position() - entry.SM + 1,
                                        name + " DHS");
    t.key_index(colour_index, number) = std::move(entry);
  }
  // XX counts the keys; each of them must be listed, or the matchers would look up keys
  // that hold no key text and a library written back would no longer load.
  for (long v = 1; v <= t.key_counts[colour_index]; ++v)
    if (t.key_index(colour_index, v).TZ.empty())
      throw RuntimeFileError(name + ": key " + std::to_string(v) + " of " +
                             std::to_string(t.key_counts[colour_index]) + " is not listed");
}

// The JDS fields, looked up once for the whole table.
struct RecordFields {
  db::Field II, FF, QQ, TS, PS, JJD, NEXTHB, QX, QY, XCD, YCD, BIG, ZS, ZZ, ZZCC, QPXY;
  explicit RecordFields(const db::Recordset& jds)
      : II(jds.field("II")), FF(jds.field("FF")), QQ(jds.field("QQ")), TS(jds.field("TS")),
        PS(jds.field("PS")), JJD(jds.field("JJD")), NEXTHB(jds.field("NEXTHB")),
        QX(jds.field("QX")), QY(jds.field("QY")), XCD(jds.field("XCD")), YCD(jds.field("YCD")),
        BIG(jds.field("BIG")), ZS(jds.field("ZS")), ZZ(jds.field("ZZ")), ZZCC(jds.field("ZZCC")),
        QPXY(jds.field("QPXY")) {}
};

// Scratch space for one row's children, reused for every row.
struct ChildScratch {
  ChildMoves moves;
  ChildIds ids;
  std::array<RuntimeChild, kMaxRuntimeChildren> children{};
};

// The row's record; its children 1..ZS into scratch.children. A child the texts do not
// list is (0, 0) with id 0, as in a record made afresh.
RuntimeRecord read_record(const db::Recordset& jds, const RecordFields& c, const RuntimeFormat& f,
                          ChildScratch& scratch) {
  RuntimeRecord n;
  n.FF = jds.int32(c.FF);
  if (n.FF != kRootParent) checked(n.FF, 0, f.max_record_id, "JDS FF");
  n.QQ = jds.int16(c.QQ);
  n.TS = jds.int16(c.TS);
  n.PS = jds.int16(c.PS);
  n.JJD = jds.int16(c.JJD);
  n.NEXTHB = jds.int16(c.NEXTHB);
  n.QX = static_cast<std::int16_t>(checked(jds.int16(c.QX), 0, kMaxMoveCoordinate, "JDS QX"));
  n.QY = static_cast<std::int16_t>(checked(jds.int16(c.QY), 0, kMaxMoveCoordinate, "JDS QY"));
  n.XCD = jds.int16(c.XCD);
  n.YCD = jds.int16(c.YCD);
  n.BIG = jds.int16(c.BIG);
  n.ZS = static_cast<std::int16_t>(checked(jds.int16(c.ZS), 0, kMaxRuntimeChildren, "JDS ZS"));
  const long moves = decode_child_moves(jds.text_view_or_empty(c.ZZ), scratch.moves);
  const long ids = decode_child_ids(jds.text_view_or_empty(c.ZZCC), f.max_record_id, scratch.ids);
  for (long k = 1; k <= n.ZS; ++k)
    scratch.children[static_cast<std::size_t>(k - 1)] =
        RuntimeChild{k <= moves ? scratch.moves[k] : PointXY{}, k <= ids ? scratch.ids[k] : 0};
  decode_position(jds.text_view_or_empty(c.QPXY), n.QPXY);
  return n;
}

// The number of JDS rows, counted on a connection of its own while the smaller tables
// are read: a count is one more pass over the whole table, the load's largest.
std::future<long> count_records_aside(const std::filesystem::path& path) {
  return std::async(std::launch::async, [path] {
    db::Database database = db::Database::open(path, db::OpenMode::ReadOnly);
    database.cache_pages(kCachedPages);
    return database.table("JDS").record_count();
  });
}

void read_records(db::Database& database, const RuntimeFormat& f, RuntimeTables& t,
                  std::future<long>& record_count, const RuntimeReadProgress& progress) {
  db::Recordset jds = open_table(database, schema_of("JDS"));
  const RecordFields fields(jds);
  const std::int32_t rows =
      checked(record_count.get(), 0, std::int64_t{f.max_record_id} + 1, "JDS rows");
  // In a tree every record but the root is the child of one other. The records take their
  // places in the order of the member list as they are read, as an installed library
  // lays them out.
  t.nodes.reserve_places(t.key_members.entries(), static_cast<std::size_t>(rows),
                         static_cast<std::size_t>(rows));
  ChildScratch scratch;
  std::int32_t row = 0;
  for (; !jds.eof(); jds.move_next()) {
    // The count bounds the records read; a table that grows meanwhile is refused.
    ++row;
    checked(row, 1, rows, "JDS row");
    if (row % 100 == 1 && progress) progress(row, rows);
    const std::int32_t id = checked(jds.int32(fields.II), 0, f.max_record_id, "JDS II");
    t.nodes.put_record(id, read_record(jds, fields, f, scratch), scratch.children.data());
  }
}

// Every record with its id, in increasing id. The records lie in memory in another order
// (the key runs', or the order they were made in): those a few ids ahead are asked for
// early, so that the reads across memory overlap.
template <typename Visit>
void for_each_reading_ahead(const RuntimeNodeStore& nodes, Visit visit) {
  const std::vector<std::int32_t> in_order = nodes.ids();
  std::size_t next = 0;
  nodes.for_each([&](std::int32_t id, const RuntimeRecord& record) {
    ++next;
    if (next + 2 * kReadAhead < in_order.size()) {
      const auto* ahead = reinterpret_cast<const char*>(&nodes[in_order[next + 2 * kReadAhead]]);
      for (std::size_t line = 0; line < sizeof(RuntimeRecord); line += 64)
        __builtin_prefetch(ahead + line);
    }
    if (next + kReadAhead < in_order.size())
      __builtin_prefetch(nodes.children(nodes[in_order[next + kReadAhead]]));
    visit(id, record);
  });
}

// Every id the matchers follow names a record: the members of each key's run and the
// children 1..ZS of each record.
void check_references(const RuntimeTables& t) {
  for (long c = 0; c <= 1; ++c)
    for (long v = 1; v <= t.key_counts[c]; ++v) {
      const KeyIndexEntry& e = t.key_index(c, v);
      for (std::int32_t p = e.DHS; p < e.DHS + e.SM; ++p)
        if (!t.nodes.contains(t.key_members[p]))
          throw RuntimeFileError(std::string(kKeyTables[c]) + " key " + std::to_string(v) +
                                 ": member position " + std::to_string(p) + " names no record");
    }
  // Record by record in id order only to name the first record that fails.
  if (t.nodes.all_children_held()) return;
  for_each_reading_ahead(t.nodes, [&](std::int32_t id, const RuntimeRecord& n) {
    const RuntimeChild* children = t.nodes.children(n);
    for (long k = 0; k < n.ZS; ++k)
      if (!t.nodes.contains(children[k].id))
        throw RuntimeFileError("JDS record " + std::to_string(id) + ": child " +
                               std::to_string(children[k].id) + " is not in the library");
  });
}

}  // namespace

RuntimeTables read_runtime_file(const RuntimeFormat& format, const RuntimeReadProgress& progress) {
  const std::filesystem::path path = program_path(format.file);
  db::Database database = db::Database::open(path, db::OpenMode::ReadOnly);
  database.cache_pages(kCachedPages);
  std::future<long> record_count = count_records_aside(path);
  RuntimeTables tables(format);
  read_counts(database, format, tables);
  read_members(database, format, tables);
  read_keys(database, format, 0, tables);
  read_keys(database, format, 1, tables);
  read_records(database, format, tables, record_count, progress);
  database.close();
  check_references(tables);
  return tables;
}

void write_runtime_file(const RuntimeFormat& format, const RuntimeTables& t) {
  db::write_whole_database(
      program_path(format.file), program_path(format.template_file), runtime_library_schema(),
      [&](db::Database& database) {
        db::Recordset xx = database.table("XX");
        xx.add_new();
        xx.set("II", 1);
        xx.set("HSM", t.key_counts[0]);
        xx.set("BSM", t.key_counts[1]);
        xx.set("ZSM", t.top_id);
        xx.update();

        db::Recordset dh = database.table("DH");
        const db::Field position_field = dh.field("II");
        const db::Field id_field = dh.field("DH");
        for (std::int32_t p = 1; p <= t.key_members.last_position(); ++p) {
          if (t.key_members[p] < 0) continue;
          dh.add_new();
          dh.set(position_field, p);
          dh.set(id_field, t.key_members[p]);
          dh.update();
        }

        for (long c = 0; c <= 1; ++c) {
          db::Recordset keys = database.table(kKeyTables[c]);
          for (long v = 1; v <= t.key_counts[c]; ++v) {
            const KeyIndexEntry& e = t.key_index(c, v);
            keys.add_new();
            keys.set("II", static_cast<std::int64_t>(v));
            keys.set("TZ", e.TZ);
            keys.set("SM", e.SM);
            keys.set("DHS", e.DHS);
            keys.update();
          }
        }

        db::Recordset jds = database.table("JDS");
        const RecordFields c(jds);
        ChildMoves moves;
        ChildIds ids;
        for_each_reading_ahead(t.nodes, [&](std::int32_t id, const RuntimeRecord& n) {
          const RuntimeChild* children = t.nodes.children(n);
          for (long k = 1; k <= n.ZS; ++k) {
            moves[k] = children[k - 1].move;
            ids[k] = children[k - 1].id;
          }
          jds.add_new();
          jds.set(c.II, id);
          jds.set(c.FF, n.FF);
          jds.set(c.QQ, n.QQ);
          jds.set(c.TS, n.TS);
          jds.set(c.PS, n.PS);
          jds.set(c.JJD, n.JJD);
          jds.set(c.NEXTHB, n.NEXTHB);
          jds.set(c.QX, n.QX);
          jds.set(c.QY, n.QY);
          jds.set(c.XCD, n.XCD);
          jds.set(c.YCD, n.YCD);
          jds.set(c.BIG, n.BIG);
          jds.set(c.ZS, n.ZS);
          jds.set(c.ZZ, encode_child_moves(moves, n.ZS));
          jds.set(c.ZZCC, encode_child_ids(ids, n.ZS));
          jds.set(c.QPXY, encode_position(n.QPXY, format.area_width, format.area_height));
          jds.update();
        });
      });
}

}  // namespace orv
