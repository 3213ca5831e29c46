#pragma once
// The SGF import into the record tree, in three stages: the text is cut into branches and
// nodes (sgf_parser.h), the nodes are read into moves (sgf_node_contents.h), and every
// root-to-leaf path of the first game tree becomes a line that strictly alternates black
// and white from black (a pass is inserted where one colour moves twice, pairs of passes
// are dropped), is mapped by the corner switch and is merged like a trie into the record
// tree below the root of the current problem. No stage recurses: deep variation trees
// and long lines cost no stack.
//
// An import that fails after the parse leaves the record that was loaded before as it
// was; the message names the limit the file ran into.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "records/sgf_node_contents.h"
#include "records/sgf_parser.h"

namespace orv {

inline constexpr const char* kImportFailedMessage = "error错误";
inline constexpr std::size_t kMaxMergeLine = 1000;  // entries of a line after the passes
// The board of every record the program reads; other sizes are refused.
inline constexpr const char* kOnly19Chinese = "只能打开19路棋谱";
inline constexpr const char* kOnly19English = "Only 19×19 records can be opened";
// Bytes that no encoding the program knows reads as text: UTF-16 (marked, or known by the
// zero bytes of its opening characters) that is not valid UTF-16.
inline constexpr const char* kUnknownEncodingChinese = "无法识别这个棋谱文件的文字编码";
inline constexpr const char* kUnknownEncodingEnglish = "The text encoding of this file is not recognised";

struct SgfImportOptions {
  std::int16_t ui_language = 0;     // labels of the descriptions: 0 Chinese, 1 English
  std::int32_t corner_switch = 1;   // 1..8, see corner_switch_point
  SgfSiteNames site_names;          // the description clean-up; none by default
};

enum class SgfImportStatus {
  imported,      // the record tree holds the import as problem 1
  parse_failed,  // the text was refused ("ERROR 棋谱格式错误或者本软件不支持！", the
                 // encoding or the board size message) and the message shown; nothing
                 // changed
  merge_failed,  // "error错误" and the limit shown; the record tree is as it was before
  busy,          // an import was already running (events ran inside it); nothing changed
};

struct SgfImportResult {
  SgfImportResult(SgfImportStatus status_ = SgfImportStatus::imported, std::string message_ = {})
      : status(status_), message(std::move(message_)) {}

  SgfImportStatus status = SgfImportStatus::imported;
  std::string message;  // the message shown for a failure
  // The trace line on the charset the file was read in, empty where there is nothing to
  // say; the caller writes it once the record is shown (a new board clears the pane).
  std::string charset_note;
  bool ok() const { return status == SgfImportStatus::imported; }
};

// What stopped an import that parsed: a limit of the record tree or of the import's
// stores, or a file without a move.
enum class SgfImportLimit {
  none,
  branch_moves,   // more than 5,000 moves in one branch or 50,000 in the file
  line_moves,     // a line of more than 5,000 moves
  line_entries,   // a line of more than 1,000 moves once the passes are in
  children,       // a 31st variation below one node
  store,          // no free node left in the record tree
  nothing_added,  // the file holds no move
};

// "error错误", then the limit in the interface language (0 Chinese, 1 English).
std::string import_failure_message(SgfImportLimit limit, std::int16_t ui_language);

// Imports an SGF file (its bytes decoded as sgf_text.h says) or an SGF text into the
// record tree as a new record: its lines go below problem root -1. On success the tree
// holds that one problem, its root carrying the setup count and the first node's
// description; current_problem is 1 and the problem timer is stopped. On a failure the
// former record stays as it was.
SgfImportResult import_sgf_file(const std::string& path, const SgfImportOptions& options);
SgfImportResult import_sgf_text(std::string_view text, const SgfImportOptions& options);
// The same for the text of a record database row (decode_stored_sgf): the Unicode it
// holds, with no charset weighed and no line about it.
SgfImportResult import_stored_sgf(std::string_view row, const SgfImportOptions& options);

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

// SGF bytes taken from elsewhere (a collection, a clipboard) decoded as sgf_text.h says;
// nothing, after "无法识别这个棋谱文件的文字编码" / "The text encoding of this file is not
// recognised" in the interface language, when they read as no text. *charset_note, when
// given, gets the trace line on the charset the bytes were read in (sgf_charset_note: empty
// where there is nothing to say), for the caller to write once the record is shown.
std::optional<std::string> decode_sgf_for_import(std::string_view bytes, std::int16_t ui_language = 0,
                                                 std::string* message = nullptr,
                                                 std::string* charset_note = nullptr);

// An SGF file's text, decoded as sgf_text.h says; nothing when it cannot be read or is too
// long (after the message "ERROR 棋谱格式错误或者本软件不支持！") or its bytes read as no text
// (after "无法识别这个棋谱文件的文字编码" / "The text encoding of this file is not recognised" in
// the interface language). The message shown is put in *message when one is given, the
// charset's trace line, naming the file, in *charset_note.
std::optional<std::string> read_sgf_for_import(const std::string& path, std::int16_t ui_language = 0,
                                               std::string* message = nullptr,
                                               std::string* charset_note = nullptr);

// The first stage: a decoded text (a byte-order mark dropped) cut into branches and nodes;
// nothing when it cannot be parsed (after the same message) or its root gives a board
// size other than 19 (after "只能打开19路棋谱" / "Only 19×19 records can be opened" in the
// interface language). The message shown is put in *message when one is given.
std::optional<SgfTree> open_sgf_for_import(std::string_view utf8, std::int16_t ui_language = 0,
                                           std::string* message = nullptr);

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
// it to merge. False when a line passes 5,000 moves or 1,000 entries (*stopped then says
// which, when given), or merge says false.
bool for_each_import_line(const SgfTree& tree, const ImportMoves& moves,
                          std::int32_t corner_switch,
                          const std::function<bool(const MergeLine&)>& merge,
                          SgfImportLimit* stopped = nullptr);

// Merges merge_line below node -k: the longest prefix already in the tree is followed,
// the rest appended as new nodes (their comment, in both languages, the move's text).
// False when the store is full or a node would get a 31st child (*stopped says which,
// when given).
bool auto_add(const MergeLine& merge_line, std::int16_t k, SgfImportLimit* stopped = nullptr);

// The last stage for the record tree: starts a new record, sets the problem root -k
// (setup count and the first node's description) and merges every line. False (after
// "error错误" and the limit, with the former record back as it was) when a line
// overflows, a merge fails or no node was added.
bool AUTO_SGF_TO_ORV2(const SgfTree& tree, const ImportMoves& moves, std::int32_t corner_switch,
                      std::int16_t k, std::int16_t ui_language = 0,
                      SgfImportLimit* stopped = nullptr);

}  // namespace orv
