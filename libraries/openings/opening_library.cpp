/*
 * Holds the shared opening tree and its sub-library files. load_opening_names reads the entry
 * list. load_opening_library reads one sub-library's rows into the node array, links each node
 * under its parent and checks that every node reaches the root. save_opening_library writes every
 * used node back. A node is free while its FF is -1: new_opening_node finds such an id but leaves
 * FF for the caller to set. The load, the save and the emptying each hold the tree busy while they
 * run, and opening_library_open ties a save to the file the tree came from.
 */
#include "libraries/openings/opening_library.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "board/file_helpers.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "engine/storage_scramble.h"
#include "libraries/openings/library_tree_edits.h"

namespace orv {

// Root comments written by every save except for entry kOwnRootCommentEntry, which keeps the
// root's own texts.
const char* const kOpeningRootHelpChinese =
    "翎川围棋布局库\r\n"
    "\r\n"
    "新局：重新开始\r\n"
    "悔棋：上一分支\r\n"
    "\r\n"
    "由于数据库容量限制\r\n"
    "布局第一阶段★只能显示10手\r\n"
    "建议同学们装入当前最流行的\r\n"
    "星位二连星布局★★\r\n"
    "星位平小目布局★★\r\n"
    "星位错小目布局★★\r\n"
    "或者其他布局分库进行学习\r\n"
    "\r\n"
    "本软件目前收集有20万余个布局\r\n"
    "学习本教材的前提是你的围棋已经入门\r\n"
    "请在数字的位置点击鼠标\r\n"
    "\r\n"
    "Classic opening:经典布局有：\r\n"
    "Chinese opening (Chinese fuseki)中国流布局\r\n"
    "Three stars opening (sanrensei)三连星布局\r\n"
    "Two stars opening (nirensei)二连星布局\r\n"
    "Mini Chinese opening迷你中国流布局\r\n"
    "Kobayashi opening小林流布局\r\n"
    "Shusaku opening秀策流布局\r\n"
    "Star no Sorrow corner opening星无忧角布局\r\n"
    "komoku no Sorrow corner opening小目无忧角布局\r\n";

// The English counterpart, which goes into the root's SMEN while the Chinese text goes into SM.
const char* const kOpeningRootHelpEnglish =
    "Orvendel fuseki database\r\n"
    "\r\n"
    "[New:  ] Restart\r\n"
    "[<Back:] Previous Branch\r\n"
    "\r\n"
    "It is strongly recommend that you\r\n"
    "Learn the fuseki: \r\n"
    "hoshi-hoshi_ fuseki   ★★\r\n"
    "hoshi-komoku_fuseki1  ★★\r\n"
    "hoshi-komoku_fuseki2  ★★\r\n"
    "\r\n"
    "It is currently the most popular\r\n"
    "\r\n"
    "Classic opening:\r\n"
    "Chinese opening (Chinese fuseki)\r\n"
    "Three stars opening (sanrensei)\r\n"
    "Two stars opening (nirensei)\r\n"
    "Mini Chinese opening\r\n"
    "XIAO LIN opening\r\n"
    "Shusaku opening\r\n";

namespace {

// The row of the list that stands for the default sub-library (entry 0).
constexpr long kDefaultEntryRow = 19;
// Load and save report progress and pump events once per 100 rows or ids: at 1, 101, 201 and so
// on.
constexpr int kProgressEvery = 100;

// Thrown for rows the tree cannot hold; load_opening_library catches it along with every other
// exception and shows the format message.
class OpeningFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Ids 0..kOpeningMaxId index the node array; any other value is refused before it is used as an
// index.
bool in_id_range(std::int64_t id) { return id >= 0 && id <= kOpeningMaxId; }

// Reads the list columns of the current row; II is left to the caller, which places the row by it.
OpeningName read_name_row(const db::Recordset& row) {
  OpeningName entry;
  entry.NAME = row.text("NAME");
  entry.NAMEY = row.text("NAMEY");
  entry.SM = row.text("SM");
  entry.SMEN = row.text("SMEN");
  entry.DSSX = row.int16("DSSX");
  entry.DSSY = row.int16("DSSY");
  entry.DS3X = row.int16("DS3X");
  entry.DS3Y = row.int16("DS3Y");
  return entry;
}

// ui_language 0 shows the Chinese line and any other value the English one; pump_events lets the
// window repaint during a long load.
void show_load_progress(std::int32_t row, std::int16_t ui_language) {
  if (ui_language == 0)
    trace_set("正在加载布局定式设计库" + std::to_string(row));
  else
    trace_set("LOADING NOW=" + std::to_string(row));
  pump_events();
}

// Reads every row into the tree and returns the highest id read.
std::int32_t read_library_rows(OpeningLibrary& lib, db::Recordset& rows,
                               std::int16_t ui_language) {
  // An empty table is a format error, not an empty tree.
  if (rows.eof()) throw OpeningFormatError("no rows");
  // The first row's FF decides whether the whole file is read as scrambled.
  const bool scrambled = rows.int32("FF") == kScrambledMarker;
  const IdScramble& scramble = storage_scramble_settings().opening_library;
  std::int32_t top_id = 0;
  for (std::int32_t n = 1; !rows.eof(); ++n, rows.move_next()) {
    if (n % kProgressEvery == 1) show_load_progress(n, ui_language);
    const std::int32_t id = rows.int32("II");
    if (!in_id_range(id)) throw OpeningFormatError("node id " + std::to_string(id));
    std::optional<std::int32_t> parent = rows.int32("FF");
    std::int16_t zx = rows.int16("ZX");
    std::int16_t zy = rows.int16("ZY");
    if (scrambled) {
      // The parent is unscrambled with the row's own id; an empty result is rejected below for
      // every row but the root.
      parent = scramble.parent_from_stored(id, *parent);
      zx = scramble.zx_from_stored(zx);
      zy = scramble.zy_from_stored(zy);
    }
    // The root's stored parent is only the storage marker (replaced after the read); any
    // other row must name a node.
    if (id != 0 && !(parent && in_id_range(*parent)))
      throw OpeningFormatError("parent id of node " + std::to_string(id));
    OpeningNode& node = lib.opening_nodes[id];
    // The root gets FF -2 whatever was stored. A repeated id overwrites the earlier row.
    node.FF = id == 0 ? -2 : *parent;
    node.SM = rows.text("SM");
    node.SMEN = rows.text("SMEN");
    // A move off the board, in either coordinate, is read as a pass.
    if (zx < 1 || zx > 19 || zy < 1 || zy > 19) zx = zy = 0;
    node.ZX = zx;
    node.ZY = zy;
    // The highest id read, not the row count: rows 0, 5 and 12 give 12.
    if (id > top_id) top_id = id;
  }
  return top_id;
}

// Links every used node into its parent's children in ascending id. False (after the
// message) when a node names a free parent; a 31st child throws.
bool link_children(OpeningLibrary& lib) {
  auto& nodes = lib.opening_nodes;
  // Ascending ids leave each parent's children in ascending order; the root is skipped because it
  // has no parent.
  for (std::int32_t id = 1; id <= kOpeningMaxId; ++id) {
    const std::int32_t parent = nodes[id].FF;
    // -1 marks a free slot, which has no parent to link into.
    if (parent == -1) continue;
    OpeningNode& up = nodes[parent];
    // A used node under a free parent means the file names a node it never stored.
    if (up.FF == -1) {
      show_message(kOpeningOrphanMessage);
      return false;
    }
    // children fills from index 1: a first child goes to children[1].
    up.children[up.child_count + 1] = id;
    ++up.child_count;
  }
  return true;
}

void append_node_row(db::Recordset& table, std::int32_t id, std::int32_t ff, std::int16_t zx,
                     std::int16_t zy, const OpeningNode& node) {
  // One row per call: add_new starts it and update stores it.
  table.add_new();
  table.set("II", id);
  table.set("FF", ff);
  table.set("ZX", zx);
  table.set("ZY", zy);
  table.set("SM", node.SM);
  table.set("SMEN", node.SMEN);
  table.update();
}

// The other fields stay; new_opening_node clears them when it hands a node out.
void free_every_node(OpeningLibrary& lib) {
  // Only FF and child_count are reset, which is all the free and childless checks read.
  for (OpeningNode& node : lib.opening_nodes) {
    node.FF = -1;
    node.child_count = 0;
  }
}

}  // namespace

bool opening_library_open() {
  const OpeningLibrary& lib = opening_library();
  // Open means all of these: the last load succeeded, at least one id beyond the root was read, a
  // name is chosen, that name is the one the tree was loaded from, and the name gives a data path.
  // Choosing another entry changes the name and zeroes the top id, so either test closes the
  // library.
  return lib.opening_loaded == -1 && lib.opening_top_id != 0 &&
         !lib.opening_file_name.empty() && lib.opening_loaded_from == lib.opening_file_name &&
         opening_data_path(lib.opening_file_name).has_value();
}

OpeningLibrary& opening_library() {
  // Created on first use and kept to program end; make_unique puts the large node array on the
  // heap.
  static const auto library = std::make_unique<OpeningLibrary>();
  return *library;
}

OpeningTreeBusy::OpeningTreeBusy(TreeBusy::Hold hold)
    : busy_(opening_library().opening_busy, "布局库 / opening library", hold) {}

const db::DatabaseSchema& opening_names_schema() {
  // The list table bjnm; read_name_row and load_opening_names use these column names.
  static const db::DatabaseSchema schema{{
      {"bjnm",
       {{"II", db::FieldType::Int16},
        {"NAME", db::FieldType::Text},
        {"NAMEY", db::FieldType::Text},
        {"SM", db::FieldType::Text},
        {"SMEN", db::FieldType::Text},
        {"DSSX", db::FieldType::Int16},
        {"DSSY", db::FieldType::Int16},
        {"DS3X", db::FieldType::Int16},
        {"DS3Y", db::FieldType::Int16}}},
  }};
  return schema;
}

const db::DatabaseSchema& opening_library_schema() {
  // The node table BUJU, with one row per used node; the two comment columns are Memo.
  static const db::DatabaseSchema schema{{
      {"BUJU",
       {{"II", db::FieldType::Int32},
        {"FF", db::FieldType::Int32},
        {"ZX", db::FieldType::Int16},
        {"ZY", db::FieldType::Int16},
        {"SM", db::FieldType::Memo},
        {"SMEN", db::FieldType::Memo}}},
  }};
  return schema;
}

std::optional<std::filesystem::path> opening_data_path(const std::string& file_name) {
  // Empty names, and names with a separator, a drive colon, a NUL or "..", give no path, so any
  // accepted name is a single file name under data/.
  if (file_name.empty()) return std::nullopt;
  for (const char c : file_name)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return std::nullopt;
  if (file_name.find("..") != std::string::npos) return std::nullopt;
  // The list was written where names ignore case: the file is found whatever its case. A
  // name the file system cannot hold (too long, say) names no file.
  return resolve_in_folder(program_folder(), "data/" + file_name);
}

// NAME "abc" gives "abc.orv2".
std::string opening_file_name_of(const OpeningName& entry) { return entry.NAME + ".orv2"; }

void load_opening_names() {
  OpeningLibrary& lib = opening_library();
  // Reset first, so a missing or damaged list leaves only what this call read.
  lib.opening_name_count = 0;
  const auto file = program_path(kOpeningNamesFile);
  if (!file_exists(path_text(file))) return;
  try {
    db::Database database = db::Database::open(file, db::OpenMode::ReadOnly);
    db::Recordset rows = database.table("bjnm");
    // Entry 0 copies the row kDefaultEntryRow stands for, reached before the loop starts again
    // from the first row.
    rows.move(kDefaultEntryRow - 1);
    lib.opening_names[0] = read_name_row(rows);
    for (rows.move_first(); !rows.eof(); rows.move_next()) {
      // Rows are placed by II + 1, so II 0 becomes entry 1; the count is the highest entry seen,
      // not the number of rows.
      const long entry = rows.int32("II") + 1L;
      lib.opening_names[entry] = read_name_row(rows);
      if (entry > lib.opening_name_count) lib.opening_name_count = static_cast<std::int16_t>(entry);
    }
  } catch (const std::exception&) {
    // A damaged list ends the load quietly; the entries read so far stay.
  }
}

void load_opening_library(const std::string& file_name, std::int16_t ui_language) {
  const OpeningTreeBusy busy;
  OpeningLibrary& lib = opening_library();
  // Cleared before anything is read, so any failure leaves the library not open.
  lib.opening_top_id = 0;
  lib.opening_loaded = 0;
  const auto file = opening_data_path(file_name);
  // A bad name or a missing file ends the load before the nodes are touched, with the top id and
  // opening_loaded already 0.
  if (!file || !file_exists(path_text(*file))) {
    show_message(kMissingDatabaseMessage);
    return;
  }
  lib.opening_loaded_from.clear();
  // From here the old tree is gone; a failure below leaves a partly filled tree that does not
  // count as loaded.
  free_every_node(lib);
  try {
    db::Database database = db::Database::open(*file, db::OpenMode::ReadOnly);
    db::Recordset rows = database.table("BUJU");
    lib.opening_top_id = read_library_rows(lib, rows, ui_language);
    rows.close();
    database.close();
    // Set even when the file had no row 0, so the root is never free and link_children can hang
    // first moves on it.
    lib.opening_nodes[0].FF = -2;
    // A node under a free parent ends the load after the message, with opening_loaded still 0.
    if (!link_children(lib)) return;
    // A cycle of parents would keep some node from reaching the root; it is reported as a format
    // error.
    if (!every_node_reaches_root(lib.opening_nodes, kOpeningMaxId))
      throw OpeningFormatError("parents in a cycle");
  } catch (const std::exception&) {
    lib.opening_top_id = 0;
    show_message(kOpeningFormatMessage);
    return;
  }
  // Only a complete load sets the flag and records the file name that opening_library_open
  // compares.
  lib.opening_loaded = -1;
  lib.opening_loaded_from = file_name;
  trace_set("布局设计库加载完成=" + std::to_string(lib.opening_top_id));
}

void empty_opening_tree() {
  const OpeningTreeBusy busy(TreeBusy::Hold::tree_only);
  OpeningLibrary& lib = opening_library();
  free_every_node(lib);
  lib.opening_top_id = 0;
  lib.opening_loaded = 0;
  lib.opening_loaded_from.clear();
}

std::int32_t new_opening_node(std::int32_t first_id) {
  auto& nodes = opening_library().opening_nodes;
  // Scans from first_id, never below 1, so the root is never handed out. The first node with FF -1
  // is cleared of its move, children and comments and returned. FF stays -1, so the caller must
  // set it before the next call or the same id comes back.
  for (std::int32_t id = std::max<std::int32_t>(first_id, 1); id <= kOpeningMaxId; ++id) {
    OpeningNode& node = nodes[id];
    if (node.FF != -1) continue;
    node.ZX = node.ZY = 0;
    node.child_count = 0;
    node.SM.clear();
    node.SMEN.clear();
    return id;
  }
  // -10 when every id from first_id up is in use; merge_opening_game tests for any negative id.
  return -10;
}

std::optional<std::int32_t> save_opening_library(std::int16_t selected_opening_entry,
                                                 const OpeningSaveProgress& progress) {
  const OpeningTreeBusy busy;
  OpeningLibrary& lib = opening_library();
  // The same test the add and the modify use, so a save only writes to the file the tree came
  // from.
  if (!opening_library_open()) {
    show_message(kOpeningNotOpenMessage, MessageIcon::error);
    return std::nullopt;
  }
  const IdScramble& scramble = storage_scramble_settings().opening_library;
  // Records whether the failure came before the rows or during them, which picks the message
  // shown.
  bool rows_started = false;
  std::int32_t written = 0;
  try {
    db::write_whole_database(
        *opening_data_path(lib.opening_file_name), program_path(kOpeningTemplateFile),
        opening_library_schema(), [&](db::Database& database) {
          rows_started = true;
          db::Recordset table = database.table("BUJU");
          OpeningNode& root = lib.opening_nodes[0];
          // The help texts replace the root's comments in the tree itself, not only in the file.
          if (selected_opening_entry != kOwnRootCommentEntry) {
            root.SM = kOpeningRootHelpChinese;
            root.SMEN = kOpeningRootHelpEnglish;
          }
          // The root row always stores the marker in FF, which the load reads first to decide that
          // the file is scrambled.
          append_node_row(table, 0, kScrambledMarker, root.ZX, root.ZY, root);
          for (std::int32_t id = 1; id <= kOpeningMaxId; ++id) {
            if (id % kProgressEvery == 1) {
              // pump_events lets window events run in the middle of the save; the busy hold keeps
              // those events from changing the tree meanwhile.
              if (progress) progress(id);
              pump_events();
            }
            const OpeningNode& node = lib.opening_nodes[id];
            // Free ids are skipped; written counts the used nodes only, without the root row.
            if (node.FF == -1) continue;
            append_node_row(table, id, scramble.stored_parent(id, node.FF),
                            scramble.stored_zx(node.ZX), scramble.stored_zy(node.ZY), node);
            ++written;
          }
        });
  } catch (const std::exception& e) {
    // Before the rows the template could not be put in place; after, the write itself
    // failed. Either way the library file is as it was.
    show_message(rows_started ? e.what() : kDatabaseErrorMessage, MessageIcon::error);
    return std::nullopt;
  }
  show_message(kLibrarySavedMessage + std::to_string(written));
  return written;
}

}  // namespace orv
