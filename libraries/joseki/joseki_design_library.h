#pragma once
// The corner-joseki design library: the file data/JDSK.orv2 (table JDS, one row per used
// node in ascending id, the root first) behind the corner-joseki design tree in memory
// (joseki_design_tree() in engine/design_tree.h, shared with the runtime builder and the
// study browser). This file owns its loader, its save and backups, the node allocator and
// the designer's bookkeeping of unsaved changes; the designer window calls these.
//
// Each row holds II (the node id, 0..320000), FF (the parent id; -2 for the root), ZX, ZY
// (the move; (0, 0) a pass), QQ, TS, PS, JJD, the comments SM and SMEN, the marks ZF, the
// identification code SBM and the reference code YYM. FF, ZX and ZY are stored scrambled
// (engine/storage_scramble.h). The loader places rows by II and rebuilds every child list
// in ascending id, so rows may stand in any order.

#include <cstdint>
#include <functional>
#include <optional>

#include "common/table_db.h"
#include "common/tree_busy.h"
#include "engine/library_texts.h"

namespace orv {

inline constexpr const char* kJosekiDesignFile = "data/JDSK.orv2";
inline constexpr const char* kJosekiDesignTemplate = "data/JDSKK.orv2";
inline constexpr const char* kJosekiDesignBackup = "data/JDSK_bak.orv2";
inline constexpr const char* kJosekiDesignMenuBackup = "data/JDSK_bak222.orv2";

inline constexpr const char* kJosekiFormatMessage = "角定式库格式错误！";
inline constexpr const char* kJosekiLoadedTrace = "角定式设计库加载完成=";
inline constexpr const char* kJosekiSaveQuestion = "save?";
inline constexpr const char* kJosekiSaveRefusedMessage = "错误！";
inline constexpr const char* kJosekiReloadQuestion = "定式库未保存，是否载入？";
inline constexpr const char* kJosekiBackupDoneMessage = "ok";

// The legends every save writes into the root's comments (lines closed by CR LF).
extern const char* const kJosekiRootLegendEnglish;
extern const char* const kJosekiRootLegendChinese;

// The table JDS of the library and of its template.
const db::DatabaseSchema& joseki_design_schema();

struct JosekiLibrarySettings {
  // A save is refused while the tree's highest id is at most this. A load that fails, or
  // finds no library, leaves the highest id 0, and such a tree must not replace the file;
  // a sound library of any size may be saved, the shipped one (a few hundred nodes) too.
  std::int32_t lowest_saved_top_id = 0;
};
JosekiLibrarySettings& joseki_library_settings();

// The designer's bookkeeping of the library.
struct JosekiLibraryState {
  // -1 after a change to the tree that is not saved yet (an edit, an import that added
  // nodes); 0 after a load, reload or save.
  std::int16_t library_unsaved = 0;
  // joseki_design_top_id at the last load, reload or save.
  std::int32_t top_id_at_last_save = 0;
};
JosekiLibraryState& joseki_library_state();

// Marks the corner-joseki design tree busy for its lifetime. With Hold::long_action it is
// also a long action. Throws std::runtime_error, changing nothing, when the tree is busy.
class JosekiTreeBusy {
 public:
  explicit JosekiTreeBusy(TreeBusy::Hold hold = TreeBusy::Hold::long_action);

 private:
  TreeBusy busy_;
};

// Fills the tree from data/JDSK.orv2. Every 100 rows the trace pane shows
// "正在加载角定式设计库" & n (ui_language 0) or "LOADING NOW=" & n (1) and window events
// run; at the end it shows "角定式设计库加载完成=" & the highest id. The whole file is read
// and checked aside and replaces the tree only when it is sound: a missing file ("database
// does not exist") or any fault in it ("角定式库格式错误！") leaves the tree as it was,
// with joseki_design_loaded and joseki_design_top_id 0. On success joseki_design_loaded
// is -1 and joseki_design_top_id the highest id read.
void load_joseki_design_library(std::int16_t ui_language);

// The designer's reload (载入): asks "定式库未保存，是否载入？" while changes are unsaved
// (false on No), loads the library, marks the codes of the loaded nodes as taken, shows
// the highest id and clears the unsaved flag.
bool reload_joseki_design_library(std::int16_t ui_language);

// The designer's load: the library is loaded only when it is not loaded yet; then as the
// reload from marking the codes on.
void open_joseki_design_library(std::int16_t ui_language);

// The lowest id 1..320000 that is free and whose identification code is free, handed out
// as a blank node (every attribute, comment and mark cleared, no children). It stays free
// until the caller sets its FF, so two calls in a row give the same id. -10 when none.
std::int32_t allocate_joseki_node();

// Frees a node (FF -1, no children) and its identification code.
void release_joseki_node(std::int32_t id);

// Whether a library file exists that the last load did not read completely. The tree in
// memory is then not that library: the save refuses to write it over the file, the
// designer's add and the SGF import refuse to grow it, since nothing added could be kept,
// and the backup menu refuses to copy the damaged file over a sound backup.
bool joseki_library_file_unread();
// While joseki_library_file_unread(): shows `refusal` (an error) and answers true.
bool refuse_unread_joseki_library(const char* refusal = kLibraryNotLoadedMessage);

// Called with every id 1, 101, 201 ... up to the highest id that the save passes.
using JosekiSaveProgress = std::function<void(std::int32_t id)>;

// The designer's save (保存): asks "save?"; refuses with "定式库未载入，无法保存！" while
// joseki_library_file_unread() (a library that failed to load is never overwritten), and
// with "错误！" while the highest id is at most the
// settings' lowest_saved_top_id; writes the legends into the root's comments;
// copies the library to data/JDSK_bak.orv2 ("数据库错误！" and nothing else when that copy
// fails); then replaces data/JDSK.orv2 by a complete write of every used node, or leaves
// it as it was on any failure (the failure's text shown). A node with PS 1 is written,
// and kept, with TS 3. A complete save counts as a load (joseki_design_loaded -1), since
// the file then holds the tree. Returns the highest id after "定式库保存成功！=" & that id.
std::optional<std::int32_t> save_joseki_design_library(const JosekiSaveProgress& progress = {});

// Compiles the tree into the runtime corner-joseki library (Joseki_load_SJK_TO_YXK) with
// the tree marked busy meanwhile.
void compile_joseki_design_tree();

// The designer's backup menu: copies the library to data/JDSK_bak222.orv2 and shows "ok",
// or "数据库错误！" when the copy fails. Refused ("定式库未载入，无法备份！") while
// joseki_library_file_unread(): the last load found the file damaged, and its copy would
// replace the backup, which may be the one sound copy left.
bool backup_joseki_design_library();

}  // namespace orv
