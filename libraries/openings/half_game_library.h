#pragma once
// The half-game design library: the file data/BANJUK.orv2 (table JDS, one row per used
// node in ascending id, the root first) behind the half-game design tree in memory
// (half_game_design_tree() in engine/design_tree.h, shared with the runtime builder and
// the study browser). This file owns its loader, its save, its node allocator and the
// busy flag's users.
//
// Each row holds II (the node id, 0..32000), FF (the parent id, stored scrambled by the
// id's range: storage_scramble.h; -2 for the root), QQ, TS, ZX, ZY, PS, JJD and the
// comments SM and SMEN. The loader places rows by II and rebuilds every child list in
// ascending id, so rows may stand in any order.

#include <cstdint>
#include <functional>
#include <optional>

#include "common/table_db.h"
#include "common/tree_busy.h"
#include "engine/library_texts.h"

namespace orv {

inline constexpr const char* kHalfGameDesignFile = "data/BANJUK.orv2";
inline constexpr const char* kHalfGameDesignTemplate = "data/BANJUKK.orv2";

inline constexpr const char* kHalfGameNoRootMessage = "半局定式库格式错误！不存在根节点！";
inline constexpr const char* kHalfGameOrphanMessage = "半局定式库格式错误！不存在的父节点！";
inline constexpr const char* kHalfGameFormatMessage = "半局定式库格式错误！";

// The legends every save writes into the root's comments (lines closed by CR LF).
extern const char* const kHalfGameRootLegendEnglish;
extern const char* const kHalfGameRootLegendChinese;

// The table JDS of the library and of its template.
const db::DatabaseSchema& half_game_design_schema();

// Marks the half-game design tree busy for its lifetime. With Hold::long_action it is
// also a long action; a compilation, which is a long action of its own, holds the tree
// only. Throws std::runtime_error, changing nothing, when the tree is busy already.
class HalfGameTreeBusy {
 public:
  explicit HalfGameTreeBusy(TreeBusy::Hold hold = TreeBusy::Hold::long_action);

 private:
  TreeBusy busy_;
};

// Fills the tree from data/BANJUK.orv2. Every 100 rows the trace pane shows
// "正在加载半局定式设计库" & n (ui_language 0) or "LOADING NOW=" & n (1) and window events
// run. The whole file is read and linked aside and replaces the tree only when it is
// sound. On success half_game_design_loaded is -1 and half_game_design_top_id the highest
// used id; a missing file or any fault in it is shown in a message box and leaves the tree
// as it was, with the flag and the top id 0.
void load_half_game_design_library(std::int16_t ui_language);

// The lowest free id 1..32000 with its child count and comments cleared; it stays free
// until the caller sets its FF, so two calls in a row give the same id. -10 when full.
std::int16_t new_half_game_node();

// Whether a library file exists that the last load did not read completely. The tree in
// memory is then not that library: the save refuses to write it over the file, and the
// designer's add and silent add refuse to grow it, since nothing added could be kept.
bool half_game_library_file_unread();
// While half_game_library_file_unread(): shows `refusal` (an error) and answers true.
bool refuse_unread_half_game_library(const char* refusal = kLibraryNotLoadedMessage);

// Called with every id 1, 101, 201 ... the save passes (the designer shows it).
using HalfGameSaveProgress = std::function<void(std::int32_t id)>;

// Writes the tree to data/BANJUK.orv2, the root's comments first set to the legends.
// Refused ("定式库未载入，无法保存！") while half_game_library_file_unread(); without a
// library file the designer may start one. The file is replaced only by a complete
// write: on any failure it is left as it was (and the failure's text shown). A complete
// save counts as a load (half_game_design_loaded -1), since the file then holds the tree.
// Returns the last id written, after "定式库保存成功！=" & that id; nothing when refused
// or failed.
std::optional<std::int32_t> save_half_game_design_library(const HalfGameSaveProgress& progress = {});

// Compiles the tree into the runtime half-game library (banJU_load_SJK_TO_YXK) with the
// tree marked busy meanwhile.
void compile_half_game_design_tree();

}  // namespace orv
