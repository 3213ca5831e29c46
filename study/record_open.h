#pragma once
// Opening a game record into the main window: an SGF file or text imported with all its
// variations into the record tree, a record database (".orv") loaded into it, or a record
// collection (".orf3") listed in the main window's list grid; then the main window turns
// to the record and starts its first problem. The record import window asks for the file
// and hands it here; the collection list opens its entries through open_sgf_record without
// any window.

#include <cstdint>
#include <functional>
#include <string>

#include "common/services.h"
#include "records/collection_lists.h"

namespace orv {

inline constexpr const char* kOpenKifuTitle = "Select kifu. 请选择你要打开的棋谱";
inline constexpr const char* kImportUnsupportedMessage = "ERROR 格式错误或者本软件不支持！";

// What opening a record asks of the main window.
class RecordOpenWindow {
 public:
  virtual ~RecordOpenWindow() = default;
  // The tool buttons and paging rows for the display mode.
  virtual void show_tooL_tool() = 0;
  // The new game, which in the record modes starts the record's current problem.
  virtual void Command_new_Click() = 0;
  // Lists the names of the collection database in the list grid (OPEN_qipu_orf3); false,
  // with the reason shown, when it cannot be read.
  virtual bool OPEN_qipu_orf3(const std::string& path) = 0;
  // The blink timer of the problem buttons (Timer_ztm): a record load sets its interval.
  virtual void set_Timer_ztm_interval(int interval_ms) = 0;
};

// The kinds of file the import window offers.
enum class KifuType : std::uint8_t { sgf, orv, orf3, all };

// The open dialog for a kind: the title, its filter and default extension.
FileDialogRequest kifu_dialog_request(KifuType type);

struct SgfOpenOptions {
  std::int32_t corner_switch = 1;  // 1..8
  // The lines go into the corner-joseki design tree instead of the record tree
  // (libraries/joseki/joseki_import.h); Text_add is handed the running count of the nodes
  // added, as the import window's counter box shows it.
  bool joseki_import = false;
  std::function<void(const std::string&)> Text_add;
};

// Imports an SGF record into the record tree: md 0 takes fname as the path of an SGF file,
// any other md as the SGF text itself. On success current_problem is 1, no game runs
// (game_stopped -1) and the main window redraws its buttons and starts the first problem.
// A failure has been shown once (the parser's message, or the import's "error错误" with the
// limit it met; "ERROR 格式错误或者本软件不支持！" when the import itself threw) and the
// result is false. A joseki import leaves the record tree,
// the display mode and the main window alone.
bool open_sgf_to_orv2(const std::string& fname, int md, const SgfOpenOptions& options,
                      RecordOpenWindow& window);

// open_sgf_to_orv2 with the remembered corner switch, into the record tree.
bool open_sgf_record(const std::string& record, int mode, RecordOpenWindow& window);

enum class RecordOpenOutcome : std::uint8_t {
  opened,   // the record or collection is open: the import window closes
  failed,   // reported; the display mode is as before and the import window stays open
  ignored,  // a missing file or another extension: nothing opened
};

// The import window's open button after the file was chosen: dispatches by the lower-case
// extension. sgf and orv switch the main window to display mode 1, orf3 to the collection
// (display mode 6, a collection database); a failed open puts the former mode back. After
// an open, and for a file of another extension, a message box shows record_top_node.
RecordOpenOutcome open_record_file(const std::string& path, const SgfOpenOptions& options,
                                   RecordOpenWindow& window);

// The collection database at path in the list grid: its names in storage order (at most
// 10000) into the collection lists, the first page shown, the path kept for
// OPEN_qipu_orf3_NM. A file that cannot be read shows its reason and changes nothing.
bool OPEN_qipu_orf3(const std::string& path, CollectionGrid& grid, std::int16_t language);

// Record n (1-based) of the collection database opened last, imported as the Unicode text its
// row holds (import_stored_sgf): no charset is weighed again and no line written about it.
bool OPEN_qipu_orf3_NM(long n, RecordOpenWindow& window);

}  // namespace orv
