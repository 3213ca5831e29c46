#pragma once
// The SGF import into the record tree, in three stages: the text is cut into branches and
// nodes (sgf_parser.h), the nodes are read into moves (sgf_node_contents.h), and every
// root-to-leaf path of the first game tree becomes a line that strictly alternates black
// and white from black (a pass is inserted where one colour moves twice, pairs of passes
// are dropped), is mapped by the corner switch and is merged like a trie into the record
// tree below the root of the current problem. No stage recurses: deep variation trees
// and long lines cost no stack.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_state.h"
#include "records/sgf_node_contents.h"
#include "records/sgf_parser.h"

namespace orv {

inline constexpr const char* kImportFailedMessage = "error错误";
inline constexpr std::size_t kMaxMergeLine = 1000;  // entries of a line after the passes

struct SgfImportOptions {
  std::int16_t ui_language = 0;     // labels of the descriptions: 0 Chinese, 1 English
  std::int32_t corner_switch = 1;   // 1..8, see corner_switch_point
  SgfSiteNames site_names;          // the description clean-up; none by default
};

enum class SgfImportStatus {
  imported,      // the record tree holds the import as problem 1
  parse_failed,  // "ERROR 棋谱格式错误或者本软件不支持！" shown; nothing changed
  merge_failed,  // "error错误" shown; the record tree is empty
  busy,          // an import was already running (events ran inside it); nothing changed
};

struct SgfImportResult {
  SgfImportStatus status = SgfImportStatus::imported;
  std::string message;  // the message shown for a failure
  bool ok() const { return status == SgfImportStatus::imported; }
};

// Imports an SGF file (its bytes decoded as sgf_text.h says) or an SGF text into the
// record tree. The tree is emptied first; the lines go below problem root
// -current_problem (current_problem 0 counts as 1). On success the tree holds one problem,
// listed as problem 1, its root carrying the setup count and the first node's
// description; current_problem is 1 and the problem timer is stopped.
SgfImportResult import_sgf_file(const std::string& path, const SgfImportOptions& options);
SgfImportResult import_sgf_text(std::string_view text, const SgfImportOptions& options);

// --- Pieces shared with the import into the corner-joseki tree. ---

// Marks an import running for its lifetime: events run inside an import, so a second
// one could otherwise start inside the first. An import checks running() first.
class SgfImportGuard {
 public:
  SgfImportGuard();
  ~SgfImportGuard();
  SgfImportGuard(const SgfImportGuard&) = delete;
  SgfImportGuard& operator=(const SgfImportGuard&) = delete;
  static bool running();
};

// An SGF file's text, decoded as sgf_text.h says; nothing (after the message
// "ERROR 棋谱格式错误或者本软件不支持！") when it cannot be read or is too long.
std::optional<std::string> read_sgf_for_import(const std::string& path);

// The first stage: a decoded text (a byte-order mark dropped) cut into branches and nodes;
// nothing (after the same message) when it cannot be parsed.
std::optional<SgfTree> open_sgf_for_import(std::string_view utf8);

// One move of a finished line; text points at the move's description (or at "pass" for
// an inserted pass) and lives as long as the ImportMoves it came from.
struct LineMove {
  std::int16_t x = 0;
  std::int16_t y = 0;
  const std::string* text = nullptr;
};
using MergeLine = std::vector<LineMove>;

// Corner switch: 1 x,y  2 y,x  3 20-y,x  4 x,20-y  5 20-x,20-y  6 20-y,20-x  7 y,20-x
// 8 20-x,y. A mapped coordinate of 20 makes a pass, so a pass stays a pass. Throws
// std::invalid_argument outside 1..8.
PointXY corner_switch_point(std::int32_t corner_switch, PointXY move);

// Makes moves alternate from black: a move of the unexpected colour is preceded by a
// pass (with the text "pass" unless setup_prefix), then pairs of passes are dropped from
// the front of every run of passes. False when more than 1,000 entries would result.
bool alternate_line(const std::vector<const MoveText*>& moves, bool setup_prefix, MergeLine& out);

// Builds the line of every leaf branch in ascending branch number (the branches' moves
// from the top of the path down to the leaf, alternated and corner-switched) and hands
// it to merge. False when a line passes 5,000 moves or 1,000 entries, or merge says false.
bool for_each_import_line(const SgfTree& tree, const ImportMoves& moves,
                          std::int32_t corner_switch,
                          const std::function<bool(const MergeLine&)>& merge);

// Merges a line below node -k: the longest prefix already in the tree is followed, the
// rest appended as new nodes (SM the move's text). False when the store is full or a
// node would get a 31st child.
bool auto_add(const MergeLine& line, std::int16_t k);

// The last stage for the record tree: empties it, sets the problem root -k (setup count
// and the first node's description) and merges every line. False (after "error错误",
// with the tree empty) when a line overflows, a merge fails or no node was added.
bool AUTO_SGF_TO_ORV2(const SgfTree& tree, const ImportMoves& moves, std::int32_t corner_switch,
                      std::int16_t k);

}  // namespace orv
