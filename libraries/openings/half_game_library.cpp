#include "libraries/openings/half_game_library.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/file_helpers.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "engine/design_library_file.h"
#include "engine/design_library_rows.h"
#include "engine/design_tree.h"
#include "engine/runtime_builder.h"
#include "engine/storage_scramble.h"
#include "libraries/openings/library_tree_edits.h"

namespace orv {

const char* const kHalfGameRootLegendEnglish =
    "Orvendel Joseki database\r\n"
    "\r\n"
    "[New:  ] =Restart\r\n"
    "[<Back:] =Previous Branch\r\n"
    "[>Pass:] =See pass joseki\r\n"
    "\r\n"
    "Red:    =Divide equally\r\n"
    "Blue:   =Mistake move\r\n"
    "Yellow: =Special occasions\r\n"
    "Green:  =Not joseki but in there\r\n";

const char* const kHalfGameRootLegendChinese =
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

class HalfGameFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using HalfGameNodes = decltype(HalfGameDesignTree::half_game_design_nodes);

bool in_id_range(std::int64_t id) { return id >= 0 && id <= kHalfGameDesignMaxId; }

// The nodes a load reads into. They become the tree only once the whole file has been read
// and linked, so a damaged library leaves the tree in memory, with any unsaved edits of
// the designer, as it was. The two tables change places on success: the scratch one is
// allocated once, on the first load, and holds the old tree's nodes until the next load.
HalfGameNodes& scratch_nodes() {
  static HalfGameNodes nodes;
  return nodes;
}

void show_load_progress(std::int32_t row, std::int16_t ui_language) {
  if (ui_language == 0)
    trace_set("正在加载半局定式设计库" + std::to_string(row));
  else
    trace_set("LOADING NOW=" + std::to_string(row));
  pump_events();
}

void read_rows(HalfGameNodes& nodes, db::Recordset& rows, std::int16_t ui_language) {
  const IdScramble& scramble = storage_scramble_settings().half_game_library;
  for (std::int32_t n = 1; !rows.eof(); ++n, rows.move_next()) {
    if (n % kProgressEvery == 1) show_load_progress(n, ui_language);
    const std::int32_t id = rows.int32("II");
    if (!in_id_range(id)) throw HalfGameFormatError("node id " + std::to_string(id));
    DesignNode& node = nodes[id];
    const std::optional<std::int32_t> parent = scramble.parent_from_stored(id, rows.int32("FF"));
    // A root row whose parent cannot be read is no root (the load's own message says so).
    if (!parent && id != 0) throw HalfGameFormatError("parent id out of range");
    node.FF = parent.value_or(kFreeNode);
    // A row that named no parent would be dropped silently as a free node.
    if (id != 0 && node.FF == kFreeNode) throw HalfGameFormatError("row without a parent");
    node.QQ = rows.int16("QQ");
    node.TS = rows.int16("TS");
    node.ZX = rows.int16("ZX");
    node.ZY = rows.int16("ZY");
    node.PS = rows.int16("PS");
    node.JJD = rows.int16("JJD");
    node.SM = rows.text("SM");
    node.SMEN = rows.text("SMEN");
    // A move with either coordinate off the board is read as the pass: whatever shows or
    // plays a node's move takes it as a point of the board.
    if (node.ZX < 1 || node.ZX > 19 || node.ZY < 1 || node.ZY > 19) node.ZX = node.ZY = 0;
  }
}

// Links every used node 1..32000 into its parent's children in ascending id, raising the
// top id as it goes. False (after the message) at a node whose parent is free; a parent
// outside 0..32000 or a 41st child throws.
bool link_children(HalfGameNodes& nodes, std::int32_t& top_id) {
  for (std::int32_t id = 1; id <= kHalfGameDesignMaxId; ++id) {
    const std::int32_t parent = nodes[id].FF;
    if (parent == kFreeNode) continue;
    if (!in_id_range(parent)) throw HalfGameFormatError("parent id " + std::to_string(parent));
    DesignNode& up = nodes[parent];
    if (up.FF == kFreeNode) {
      show_message(kHalfGameOrphanMessage);
      return false;
    }
    up.children[up.child_count + 1] = id;
    ++up.child_count;
    if (id > top_id) top_id = id;
  }
  return true;
}

}  // namespace

const db::DatabaseSchema& half_game_design_schema() {
  static const db::DatabaseSchema schema{{
      {"JDS",
       {{"II", db::FieldType::Int16},
        {"FF", db::FieldType::Int32},
        {"QQ", db::FieldType::Int16},
        {"TS", db::FieldType::Int16},
        {"ZX", db::FieldType::Int16},
        {"ZY", db::FieldType::Int16},
        {"PS", db::FieldType::Int16},
        {"JJD", db::FieldType::Int16},
        {"SM", db::FieldType::Memo},
        {"SMEN", db::FieldType::Memo}}},
  }};
  return schema;
}

HalfGameTreeBusy::HalfGameTreeBusy(TreeBusy::Hold hold)
    : busy_(half_game_design_tree().half_game_design_busy, "半局定式设计库 / half-game design library",
            hold) {}

void load_half_game_design_library(std::int16_t ui_language) {
  const HalfGameTreeBusy busy;
  HalfGameDesignTree& tree = half_game_design_tree();
  tree.half_game_design_top_id = 0;
  tree.half_game_design_loaded = 0;
  const auto file = program_path(kHalfGameDesignFile);
  if (!file_exists(path_text(file))) {
    show_message(kMissingDatabaseMessage);
    return;
  }
  HalfGameNodes& nodes = scratch_nodes();
  std::int32_t top_id = 0;
  try {
    db::Database database = db::Database::open(file, db::OpenMode::ReadOnly);
    db::Recordset rows = database.table("JDS");
    for (DesignNode& node : nodes) {
      node.FF = kFreeNode;
      node.child_count = 0;
    }
    read_rows(nodes, rows, ui_language);
    rows.close();
    database.close();
    if (nodes[0].FF != kRootParent) {
      show_message(kHalfGameNoRootMessage);
      return;
    }
    if (!link_children(nodes, top_id)) return;
    if (!every_node_reaches_root(nodes, kHalfGameDesignMaxId))
      throw HalfGameFormatError("parents in a cycle");
  } catch (const std::exception&) {
    show_message(kHalfGameFormatMessage);
    return;
  }
  std::swap(tree.half_game_design_nodes, nodes);
  tree.half_game_design_top_id = top_id;
  tree.half_game_design_loaded = -1;
}

std::int16_t new_half_game_node() {
  auto& nodes = half_game_design_tree().half_game_design_nodes;
  for (std::int32_t id = 1; id <= kHalfGameDesignMaxId; ++id) {
    DesignNode& node = nodes[id];
    if (node.FF != kFreeNode) continue;
    node.child_count = 0;
    node.SM.clear();
    node.SMEN.clear();
    return static_cast<std::int16_t>(id);
  }
  return -10;
}

bool half_game_library_file_unread() {
  return design_library_file_unread(half_game_design_tree().half_game_design_loaded, kHalfGameDesignFile);
}

bool refuse_unread_half_game_library(const char* refusal) {
  return refuse_unread_design_library(half_game_design_tree().half_game_design_loaded, kHalfGameDesignFile,
                                      refusal);
}

std::optional<std::int32_t> save_half_game_design_library(const HalfGameSaveProgress& progress) {
  const HalfGameTreeBusy busy;
  HalfGameDesignTree& tree = half_game_design_tree();
  // A library on file that did not load is never replaced: the tree in memory is not that
  // library (a failed load leaves the tree as it was), and writing it would lose the
  // library. Without a file there is nothing to lose, and the designer may start a library
  // from the root the tree begins with.
  if (refuse_unread_half_game_library()) return std::nullopt;
  auto& nodes = tree.half_game_design_nodes;
  nodes[0].SMEN = kHalfGameRootLegendEnglish;
  nodes[0].SM = kHalfGameRootLegendChinese;
  const IdScramble& scramble = storage_scramble_settings().half_game_library;
  bool rows_started = false;
  std::int32_t last_written = 0;
  try {
    db::write_whole_database(
        program_path(kHalfGameDesignFile), program_path(kHalfGameDesignTemplate),
        half_game_design_schema(), [&](db::Database& database) {
          rows_started = true;
          db::Recordset table = database.table("JDS");
          for (std::int32_t id = 0; id <= kHalfGameDesignMaxId; ++id) {
            if (id % kProgressEvery == 1) {
              if (progress) progress(id);
              pump_events();
            }
            const DesignNode& node = nodes[id];
            if (node.FF == kFreeNode) continue;
            append_design_row(table, {id, scramble.stored_parent(id, node.FF), node.ZX, node.ZY},
                              node, false);
            last_written = id;
          }
        });
  } catch (const std::exception& e) {
    show_message(rows_started ? e.what() : kDatabaseErrorMessage, MessageIcon::error);
    return std::nullopt;
  }
  show_message(kLibrarySavedMessage + std::to_string(last_written));
  // The file now holds the tree, as after a load: the next save may replace it.
  tree.half_game_design_loaded = -1;
  return last_written;
}

void compile_half_game_design_tree() {
  const HalfGameTreeBusy busy(TreeBusy::Hold::tree_only);
  banJU_load_SJK_TO_YXK();
}

}  // namespace orv
