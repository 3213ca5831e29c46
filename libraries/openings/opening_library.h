#pragma once
// The opening (fuseki) library: the list of sub-libraries (data/BUJUKname.orv2, table
// bjnm) and the one sub-library tree in memory (data/<NAME>.orv2, table BUJU), shared by
// the main window's study browser, the opening designer and the batch import. This file
// owns both file formats, the list and the tree, their loaders, the node allocator and the
// save.
//
// A sub-library file holds one row per used node: the root row first (II 0, FF -3: the
// marker of scrambled storage), then the other nodes in ascending id with their parent id
// and move scrambled (storage_scramble.h). A file whose first row carries another FF is
// read as stored. Children are linked in ascending id whatever the order of the rows.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/bounded_array.h"
#include "common/table_db.h"
#include "common/tree_busy.h"
#include "engine/library_texts.h"

namespace orv {

inline constexpr long kOpeningMaxEntry = 30;
inline constexpr long kOpeningMaxId = 300000;
inline constexpr long kOpeningMaxChildren = 30;
// The marker in FF of the root row of a scrambled file.
inline constexpr std::int32_t kScrambledMarker = -3;
// The entry whose save keeps the root comments it holds.
inline constexpr std::int16_t kOwnRootCommentEntry = 18;

inline constexpr const char* kOpeningNamesFile = "data/BUJUKname.orv2";
inline constexpr const char* kOpeningTemplateFile = "data/BUJUKK.orv2";

inline constexpr const char* kOpeningFormatMessage = "error 布局库格式错误！";
inline constexpr const char* kOpeningOrphanMessage = "error 布局库格式错误！不存在的父节点！";
inline constexpr const char* kOpeningNotOpenMessage = "请打开布局库！";

// The root comments every save writes (except with entry 18), lines closed by CR LF.
extern const char* const kOpeningRootHelpChinese;
extern const char* const kOpeningRootHelpEnglish;

// One entry of the list: the sub-library's file stem, a second stem, its Chinese and
// English titles, and the points the batch import's first-move rule tests.
struct OpeningName {
  std::string NAME;
  std::string NAMEY;
  std::string SM;
  std::string SMEN;
  std::int16_t DSSX = 0;
  std::int16_t DSSY = 0;
  std::int16_t DS3X = 0;
  std::int16_t DS3Y = 0;

  friend bool operator==(const OpeningName&, const OpeningName&) = default;
};

// One node of the tree: its parent, its move ((0, 0) a pass), its continuations (the
// number a child is shown under is its place in `children`) and its comments.
struct OpeningNode {
  std::int32_t FF = -1;  // parent id; -2 the root, -1 a free node
  std::int16_t ZX = 0;
  std::int16_t ZY = 0;
  std::int16_t child_count = 0;  // 0..30
  BoundedArray<std::int32_t, 1, kOpeningMaxChildren> children;
  std::string SM;
  std::string SMEN;
};

struct OpeningLibrary {
  BoundedArray<OpeningName, 0, kOpeningMaxEntry> opening_names;
  // The highest entry the last list load filled; entries 0..count are listed.
  std::int16_t opening_name_count = 0;
  // NAME & ".orv2" of the entry chosen in the designer; its save writes data/ & this.
  std::string opening_file_name;

  BoundedTable<OpeningNode, 0, kOpeningMaxId> opening_nodes;
  // The highest id the last load read; 0 when no sub-library is open.
  std::int32_t opening_top_id = 0;
  // -1 after a load that completed; 0 from the start of a load and after a failed one.
  std::int16_t opening_loaded = 0;
  // The file name the tree was loaded from (empty unless opening_loaded is -1). A save
  // writes only to that file, so a tree loaded from another entry (the main window's
  // browse shares the tree) never overwrites the chosen one.
  std::string opening_loaded_from;
  // -1 while a load, a save or an import runs on the tree: it lets window events run,
  // and every other operation that touches the tree must refuse meanwhile.
  std::int16_t opening_busy = 0;
};

// The library of the program, allocated on first use (the tree takes about 60 MB).
OpeningLibrary& opening_library();

// Marks the tree busy for its lifetime, as a long action (so the main window's game
// handlers wait too). Throws std::runtime_error, changing nothing, when the tree is
// already busy or another long action runs.
class OpeningTreeBusy {
 public:
  // tree_only: for an edit that lets no window events run (it is no long action).
  explicit OpeningTreeBusy(TreeBusy::Hold hold = TreeBusy::Hold::long_action);

 private:
  TreeBusy busy_;
};

// The schemas of the list (bjnm) and of a sub-library and its template (BUJU).
const db::DatabaseSchema& opening_names_schema();
const db::DatabaseSchema& opening_library_schema();

// data/<file_name> when file_name is a plain file name (not empty; no "/", "\", ":" or
// ".."), else nothing: a name read from the list is also a write target and must not
// reach outside data/. An existing file whose name differs only in case is taken.
std::optional<std::filesystem::path> opening_data_path(const std::string& file_name);
// NAME & ".orv2": the file name of an entry.
std::string opening_file_name_of(const OpeningName& entry);

// Fills the list from data/BUJUKname.orv2: the 19th row into entry 0 (the default
// sub-library), then every row into entry II + 1. A missing file, a table of fewer than 19
// rows, an entry outside 0..30 or a field without a value end the load silently, keeping
// what was read.
void load_opening_names();

// Replaces the tree with data/<file_name>. Progress lines replace the trace pane's text
// every 100 rows in the interface language (0 Chinese, 1 English); the outcome is in
// opening_loaded and opening_top_id, failures are shown in message boxes.
void load_opening_library(const std::string& file_name, std::int16_t ui_language);

// Frees every node, the root included (the designer's load): the tree holds no
// sub-library until the next load, so nothing can be saved from it. Throws, changing
// nothing, while the tree is busy.
void empty_opening_tree();

// The lowest free id first_id..300000, its move, children and comments cleared; it stays
// free until the caller sets its FF. -10 when no id is free there. A caller that hands out
// many ids while nothing is freed passes the id after the last one it took, and still
// gets the lowest free id of the tree without searching the used ones again.
std::int32_t new_opening_node(std::int32_t first_id = 1);

// Whether a sub-library is open for editing and saving: the tree was loaded completely
// from the chosen entry's file and holds more than the root. The save refuses otherwise,
// and so do the designer's add, which would report a line as saved that no save keeps,
// and its 修改当前节点, whose comment no save would keep either.
bool opening_library_open();

// Called with every id 1, 101, 201 ... the save passes (the designer shows it).
using OpeningSaveProgress = std::function<void(std::int32_t id)>;

// Writes the tree to data/<opening_file_name>: refused ("请打开布局库！") unless
// opening_library_open(). Unless
// selected_opening_entry is 18 the root comments become the help texts first. The file
// is replaced only by a complete write; on any failure it is left as it was and the save
// can run again. Returns the number of node rows written (the root row not counted),
// after showing "定式库保存成功！=" & that number; nothing when refused or failed (the
// message shown).
std::optional<std::int32_t> save_opening_library(std::int16_t selected_opening_entry,
                                                 const OpeningSaveProgress& progress = {});

}  // namespace orv
