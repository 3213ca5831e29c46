#include "libraries/joseki/joseki_design_library.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/file_helpers.h"
#include "common/file_write.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "engine/design_library_file.h"
#include "engine/design_library_rows.h"
#include "engine/design_tree.h"
#include "engine/runtime_builder.h"
#include "engine/storage_scramble.h"

namespace orv {

const char* const kJosekiRootLegendEnglish =
    "Orvendel Joseki database\r\n"
    "\r\n"
    "[New:  ] =Restart\r\n"
    "[<Back:] =Previous Branch\r\n"
    "[>Pass:] =See pass joseki\r\n"
    "\r\n"
    "Red:     =Divide equally\r\n"
    "Blue:    =Mistake move\r\n"
    "Yellow:  =Special occasions\r\n"
    "Green:A  =Not joseki but in there\r\n"
    "Yellow:P =See pass joseki\r\n";

const char* const kJosekiRootLegendChinese =
    "翎川定式库\r\n"
    "\r\n"
    "[新局]: =重新开始\r\n"
    "[悔棋]: =上一分支\r\n"
    "[pass]: =有些定式有脱先后的应对\r\n"
    "\r\n"
    "红色: = 局部基本两分\r\n"
    "兰色: = 局部基本下子一方不利\r\n"
    "黄色: = 局部应该根据全局配置才能下\r\n"
    "绿色: = 由于其他原因早就在那里的\r\n";

namespace {

constexpr int kProgressEvery = 100;
constexpr std::int32_t kNoRow = -1;

class JosekiFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool in_id_range(std::int64_t id) { return id >= 0 && id <= kJosekiDesignMaxId; }

// The text of a fault is made only when there is one: the checks run for every row.
void check(bool sound, const char* what) {
  if (!sound) throw JosekiFormatError(what);
}

void check_id(std::int64_t id, const char* what) {
  if (!in_id_range(id)) throw JosekiFormatError(std::string(what) + " " + std::to_string(id));
}

void check_value(std::int16_t value, int low, int high, const char* field) {
  if (value < low || value > high)
    throw JosekiFormatError(std::string(field) + " " + std::to_string(value));
}

void show_load_progress(std::int32_t row, std::int16_t ui_language) {
  if (ui_language == 0)
    trace_set("正在加载角定式设计库" + std::to_string(row));
  else
    trace_set("LOADING NOW=" + std::to_string(row));
  pump_events();
}

// One row as read, its parent and move unscrambled and every value checked.
struct JosekiRow {
  std::int32_t id = 0;
  std::int32_t FF = 0;
  std::int32_t SBM = 0;
  std::int32_t YYM = 0;
  std::int16_t ZX = 0;
  std::int16_t ZY = 0;
  std::int16_t QQ = 0;
  std::int16_t TS = 0;
  std::int16_t PS = 0;
  std::int16_t JJD = 0;
  std::string SM;
  std::string SMEN;
  std::string ZF;
};

// The positions of the table's fields, looked up once for all rows.
struct JdsFields {
  db::Field II, FF, ZX, ZY, QQ, TS, PS, JJD, SM, SMEN, ZF, SBM, YYM;
  explicit JdsFields(const db::Recordset& t)
      : II(t.field("II")), FF(t.field("FF")), ZX(t.field("ZX")), ZY(t.field("ZY")),
        QQ(t.field("QQ")), TS(t.field("TS")), PS(t.field("PS")), JJD(t.field("JJD")),
        SM(t.field("SM")), SMEN(t.field("SMEN")), ZF(t.field("ZF")), SBM(t.field("SBM")),
        YYM(t.field("YYM")) {}
};

JosekiRow read_row(const db::Recordset& rows, const JdsFields& f, const IdScramble& scramble) {
  JosekiRow n;
  n.id = rows.int32(f.II);
  check_id(n.id, "node id");
  const std::optional<std::int32_t> parent = scramble.parent_from_stored(n.id, rows.int32(f.FF));
  check(parent.has_value(), "parent id");
  n.FF = *parent;
  n.ZX = scramble.zx_from_stored(rows.int16(f.ZX));
  n.ZY = scramble.zy_from_stored(rows.int16(f.ZY));
  n.QQ = rows.int16(f.QQ);
  n.TS = rows.int16(f.TS);
  n.PS = rows.int16(f.PS);
  n.JJD = rows.int16(f.JJD);
  n.SM = rows.text_or_empty(f.SM);
  n.SMEN = rows.text_or_empty(f.SMEN);
  n.ZF = rows.text_or_empty(f.ZF);
  n.SBM = rows.int32(f.SBM);
  n.YYM = rows.int32(f.YYM);
  if (n.id == 0) {
    // The save writes the root with parent -2 and no move: anything else is a file
    // written with other scrambling constants, or no library of this program.
    check(n.FF == kRootParent && n.ZX == 0 && n.ZY == 0, "root row");
  } else {
    check_id(n.FF, "parent id");
    const bool pass = n.ZX == 0 && n.ZY == 0;
    check(pass || (n.ZX >= 1 && n.ZX <= 19 && n.ZY >= 1 && n.ZY <= 19), "move");
  }
  check_value(n.QQ, 0, 2, "QQ");
  check_value(n.TS, -1, 4, "TS");
  check_value(n.PS, 0, 1, "PS");
  check_value(n.JJD, 0, 5, "JJD");
  check(in_id_range(n.SBM) && in_id_range(n.YYM), "codes");
  return n;
}

// The rows of the library; a later row with the same id replaces the earlier one.
struct LoadedLibrary {
  std::vector<JosekiRow> rows;
  std::vector<std::int32_t> row_of;  // per id, its row or kNoRow
  std::int32_t top_id = 0;

  LoadedLibrary() : row_of(kJosekiDesignMaxId + 1, kNoRow) {}
  bool used(std::int32_t id) const { return id == 0 || row_of[id] != kNoRow; }
  std::int32_t parent(std::int32_t id) const { return rows[row_of[id]].FF; }
};

LoadedLibrary read_library(db::Recordset& table, std::int16_t ui_language) {
  const IdScramble& scramble = storage_scramble_settings().joseki_library;
  const JdsFields fields(table);
  LoadedLibrary lib;
  lib.rows.reserve(static_cast<std::size_t>(
      std::clamp<long>(table.record_count(), 0, kJosekiDesignMaxId + 1)));
  for (std::int32_t n = 1; !table.eof(); ++n, table.move_next()) {
    if (n % kProgressEvery == 1) show_load_progress(n, ui_language);
    JosekiRow row = read_row(table, fields, scramble);
    lib.top_id = std::max(lib.top_id, row.id);
    std::int32_t& at = lib.row_of[row.id];
    if (at == kNoRow) {
      at = static_cast<std::int32_t>(lib.rows.size());
      lib.rows.push_back(std::move(row));
    } else {
      lib.rows[at] = std::move(row);
    }
  }
  return lib;
}

// Every used node's parent is used, holds at most 40 children and lies on a path to the
// root (no cycles).
void check_tree_shape(const LoadedLibrary& lib) {
  std::vector<std::int16_t> children(kJosekiDesignMaxId + 1, 0);
  for (const JosekiRow& row : lib.rows) {
    if (row.id == 0) continue;
    const std::int32_t parent = row.FF;
    if (!lib.used(parent)) throw JosekiFormatError("missing parent " + std::to_string(parent));
    check(++children[parent] <= kMaxDesignChildren, "more than 40 children");
  }
  // 0 not yet known, 1 on the path being followed, 2 joined to the root.
  std::vector<std::int8_t> state(kJosekiDesignMaxId + 1, 0);
  state[0] = 2;
  std::vector<std::int32_t> path;
  for (const JosekiRow& row : lib.rows) {
    path.clear();
    std::int32_t id = row.id;
    while (state[id] == 0) {
      state[id] = 1;
      path.push_back(id);
      id = lib.parent(id);
    }
    check(state[id] == 2, "a cycle of parents");
    for (const std::int32_t on_path : path) state[on_path] = 2;
  }
}

// Replaces the tree by the library read: every node free, then the rows, the root, the
// child lists in ascending id.
void install_library(JosekiDesignTree& tree, LoadedLibrary& lib) {
  auto& nodes = tree.joseki_design_nodes;
  for (DesignNode& node : nodes) {
    node.FF = kFreeNode;
    node.child_count = 0;
  }
  for (JosekiRow& row : lib.rows) {
    DesignNode& node = nodes[row.id];
    node.FF = row.FF;
    node.ZX = row.ZX;
    node.ZY = row.ZY;
    node.QQ = row.QQ;
    node.TS = row.TS;
    node.PS = row.PS;
    node.JJD = row.JJD;
    node.SM = std::move(row.SM);
    node.SMEN = std::move(row.SMEN);
    node.ZF = std::move(row.ZF);
    node.SBM = row.SBM;
    node.YYM = row.YYM;
  }
  nodes[0].FF = kRootParent;
  for (std::int32_t id = 1; id <= kJosekiDesignMaxId; ++id) {
    if (!lib.used(id)) continue;
    DesignNode& up = nodes[nodes[id].FF];
    up.children[++up.child_count] = id;
  }
  tree.joseki_design_top_id = lib.top_id;
  tree.joseki_first_free_hint = 1;
}

// The designer takes up a loaded library: the codes its used nodes hold are taken (codes
// marked before stay marked), its highest id is shown and nothing is unsaved.
void take_up_library() {
  JosekiDesignTree& tree = joseki_design_tree();
  JosekiLibraryState& state = joseki_library_state();
  state.top_id_at_last_save = tree.joseki_design_top_id;
  for (std::int32_t id = 1; id <= tree.joseki_design_top_id; ++id) {
    const DesignNode& node = tree.joseki_design_nodes[id];
    if (node.FF != kFreeNode && node.SBM != 0) tree.joseki_code_in_use[node.SBM] = -1;
  }
  show_message(std::to_string(tree.joseki_design_top_id));
  state.library_unsaved = 0;
}

}  // namespace

const db::DatabaseSchema& joseki_design_schema() {
  static const db::DatabaseSchema schema{{
      {"JDS",
       {{"II", db::FieldType::Int32},
        {"FF", db::FieldType::Int32},
        {"ZX", db::FieldType::Int16},
        {"ZY", db::FieldType::Int16},
        {"QQ", db::FieldType::Int16},
        {"TS", db::FieldType::Int16},
        {"PS", db::FieldType::Int16},
        {"JJD", db::FieldType::Int16},
        {"SM", db::FieldType::Memo},
        {"SMEN", db::FieldType::Memo},
        {"ZF", db::FieldType::Memo},
        {"SBM", db::FieldType::Int32},
        {"YYM", db::FieldType::Int32}}},
  }};
  return schema;
}

JosekiLibrarySettings& joseki_library_settings() {
  static JosekiLibrarySettings settings;
  return settings;
}

JosekiLibraryState& joseki_library_state() {
  static JosekiLibraryState state;
  return state;
}

JosekiTreeBusy::JosekiTreeBusy(TreeBusy::Hold hold)
    : busy_(joseki_design_tree().joseki_design_busy, "角定式设计库 / corner-joseki design library",
            hold) {}

void load_joseki_design_library(std::int16_t ui_language) {
  const JosekiTreeBusy busy;
  JosekiDesignTree& tree = joseki_design_tree();
  tree.joseki_design_loaded = 0;
  tree.joseki_design_top_id = 0;
  const auto file = program_path(kJosekiDesignFile);
  if (!file_exists(path_text(file))) {
    show_message(kMissingDatabaseMessage);
    return;
  }
  LoadedLibrary lib;
  try {
    db::Database database = db::Database::open(file, db::OpenMode::ReadOnly);
    db::Recordset table = database.table("JDS");
    lib = read_library(table, ui_language);
    table.close();
    database.close();
    check_tree_shape(lib);
  } catch (const std::exception&) {
    show_message(kJosekiFormatMessage);
    return;
  }
  install_library(tree, lib);
  trace_set(kJosekiLoadedTrace + std::to_string(tree.joseki_design_top_id));
  tree.joseki_design_loaded = -1;
}

bool reload_joseki_design_library(std::int16_t ui_language) {
  if (joseki_library_state().library_unsaved == -1 && !ask_yes_no(kJosekiReloadQuestion))
    return false;
  load_joseki_design_library(ui_language);
  take_up_library();
  return true;
}

void open_joseki_design_library(std::int16_t ui_language) {
  if (joseki_design_tree().joseki_design_loaded == 0) load_joseki_design_library(ui_language);
  take_up_library();
}

std::int32_t allocate_joseki_node() {
  JosekiDesignTree& tree = joseki_design_tree();
  auto& nodes = tree.joseki_design_nodes;
  for (std::int32_t id = std::max<std::int32_t>(1, tree.joseki_first_free_hint);
       id <= kJosekiDesignMaxId; ++id) {
    if (nodes[id].FF != kFreeNode || tree.joseki_code_in_use[id] != 0) continue;
    tree.joseki_first_free_hint = id;
    // Nothing of the node that held the id before comes with it.
    nodes[id] = DesignNode{};
    return id;
  }
  tree.joseki_first_free_hint = kJosekiDesignMaxId + 1;
  return -10;
}

void release_joseki_node(std::int32_t id) {
  JosekiDesignTree& tree = joseki_design_tree();
  DesignNode& node = tree.joseki_design_nodes[id];
  std::int32_t lowest = id;
  if (node.SBM != 0) {
    tree.joseki_code_in_use[node.SBM] = 0;
    lowest = std::min(lowest, node.SBM);
  }
  node.FF = kFreeNode;
  node.child_count = 0;
  tree.joseki_first_free_hint = std::min(tree.joseki_first_free_hint, lowest);
}

bool joseki_library_file_unread() {
  return design_library_file_unread(joseki_design_tree().joseki_design_loaded, kJosekiDesignFile);
}

bool refuse_unread_joseki_library(const char* refusal) {
  return refuse_unread_design_library(joseki_design_tree().joseki_design_loaded, kJosekiDesignFile, refusal);
}

std::optional<std::int32_t> save_joseki_design_library(const JosekiSaveProgress& progress) {
  const JosekiTreeBusy busy;
  if (!ask_yes_no(kJosekiSaveQuestion)) return std::nullopt;
  JosekiDesignTree& tree = joseki_design_tree();
  const auto library = program_path(kJosekiDesignFile);
  // A library on file that did not load is never replaced: the tree in memory is not that
  // library (a failed load leaves it as it was, often empty), and writing it would lose the
  // library now and its backup at the next save. Without a file there is nothing to lose,
  // and the designer may start a library.
  if (refuse_unread_joseki_library()) return std::nullopt;
  const std::int32_t top_id = tree.joseki_design_top_id;
  if (top_id <= joseki_library_settings().lowest_saved_top_id) {
    show_message(kJosekiSaveRefusedMessage, MessageIcon::error);
    return std::nullopt;
  }
  auto& nodes = tree.joseki_design_nodes;
  nodes[0].SMEN = kJosekiRootLegendEnglish;
  nodes[0].SM = kJosekiRootLegendChinese;
  // The backup is the one copy of the old library a user can go back to: without it the
  // library is not replaced. A library never saved yet has nothing to back up.
  // The copy replaces the old backup only once it is whole, so an interrupted copy keeps it.
  if (file_exists(path_text(library)) &&
      !copy_file_replacing(library, program_path(kJosekiDesignBackup)).empty()) {
    show_message(kDatabaseErrorMessage, MessageIcon::error);
    return std::nullopt;
  }
  const IdScramble& scramble = storage_scramble_settings().joseki_library;
  bool rows_started = false;
  try {
    db::write_whole_database(
        library, program_path(kJosekiDesignTemplate), joseki_design_schema(),
        [&](db::Database& database) {
          rows_started = true;
          db::Recordset table = database.table("JDS");
          // Every used node is written, also one above the top id (none should be).
          for (std::int32_t id = 0; id <= kJosekiDesignMaxId; ++id) {
            if (id % kProgressEvery == 1 && id <= top_id) {
              if (progress) progress(id);
              pump_events();
            }
            DesignNode& node = nodes[id];
            if (node.FF == kFreeNode) continue;
            if (node.PS == 1) node.TS = 3;
            // The root is written without a move, as the loader expects it.
            const bool root = id == 0;
            append_design_row(table,
                              {id, scramble.stored_parent(id, root ? kRootParent : node.FF),
                               scramble.stored_zx(root ? 0 : node.ZX),
                               scramble.stored_zy(root ? 0 : node.ZY)},
                              node, true);
          }
        });
  } catch (const std::exception& e) {
    show_message(rows_started ? e.what() : kDatabaseErrorMessage, MessageIcon::error);
    return std::nullopt;
  }
  show_message(kLibrarySavedMessage + std::to_string(top_id));
  // The file now holds the tree, as after a load: the next save may replace it.
  tree.joseki_design_loaded = -1;
  JosekiLibraryState& state = joseki_library_state();
  state.top_id_at_last_save = top_id;
  state.library_unsaved = 0;
  return top_id;
}

void compile_joseki_design_tree() {
  const JosekiTreeBusy busy(TreeBusy::Hold::tree_only);
  Joseki_load_SJK_TO_YXK();
}

bool backup_joseki_design_library() {
  if (refuse_unread_joseki_library(kLibraryNotLoadedBackupMessage)) return false;
  if (!copy_file_replacing(program_path(kJosekiDesignFile), program_path(kJosekiDesignMenuBackup)).empty()) {
    show_message(kDatabaseErrorMessage, MessageIcon::error);
    return false;
  }
  show_message(kJosekiBackupDoneMessage);
  return true;
}

}  // namespace orv
