/*
 * Turns SGF bytes into a record tree. Bytes from a file, a text or a stored row are decoded into
 * UTF-8, parsed into a tree and refused unless the board is 19, then read into moves. Each leaf
 * path becomes a line alternating from black, which is corner-switched and merged like a trie
 * below problem root -k. All of this works on the shared record_tree_state(). FormerRecord swaps
 * in a cleared spare table before the merge and swaps it back if the merge fails. import_running,
 * set through SgfImportGuard, makes an import that starts inside another one report busy.
 */
#include "records/sgf_import.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/event_throttle.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "records/record_tree.h"
#include "records/sgf_text.h"

namespace orv {
namespace {

// A UTF-8 character takes at most four bytes: a larger file is too long in any decoding.
constexpr std::uintmax_t kMaxSgfFileBytes = 4 * kMaxSgfCharacters + 3;

// The text an inserted pass points at. LineMove keeps only a pointer, so this string lives at
// namespace scope and outlasts every line.
const std::string kPassText = "pass";

// Events run inside an import, so a second import could start inside the first one.
bool import_running = false;

// Scans left to right, marking two passes in a row for removal and then starting over, so three
// passes in a row lose the first two and keep the third. The line is then compacted in place,
// keeping the order of what is left.
void drop_pass_pairs(MergeLine& line) {
  std::vector<bool> removed(line.size(), false);
  bool previous_pass = false;
  for (std::size_t j = 0; j < line.size(); ++j) {
    // A pass is any entry with x 0, whether it was inserted or read from the file.
    const bool pass = line[j].x == 0;
    if (j > 0 && pass && previous_pass) {
      removed[j - 1] = removed[j] = true;
      previous_pass = false;  // a removed pass pairs with nothing more
    } else {
      previous_pass = pass;
    }
  }
  std::size_t kept = 0;
  for (std::size_t j = 0; j < line.size(); ++j)
    if (!removed[j]) line[kept++] = line[j];
  line.resize(kept);
}

// Linear search of children 1..child_count for one at the move's coordinates; 0 means no such
// child.
std::int16_t child_with_move(const RecordNode& node, const LineMove& move) {
  const RecordNodeTable& tree = record_tree_state().record_tree;
  for (long c = 1; c <= node.child_count; ++c) {
    const RecordNode& child = tree[node.children[c]];
    if (child.ZX == move.x && child.ZY == move.y) return node.children[c];
  }
  return 0;
}

// The record loaded before an import, put back when the import fails. The import builds
// in a second table, kept for the next import, so that the two tables swap places and
// neither is allocated again. Only the nodes the spare table last held are cleared (the
// problem roots and 1..its top node), not all 50,000.
class FormerRecord {
 public:
  // Clears the spare table from kFirstRecordNode up to the top its last contents reached, then
  // swaps it in. The live state gets the cleared table and the spare keeps the former record. The
  // former counters are saved and the live ones reset, so the import starts from an empty record.
  FormerRecord() : s_(record_tree_state()) {
    RecordNodeTable& fresh = spare();
    for (long n = kFirstRecordNode; n <= spare_top(); ++n) fresh[n] = RecordNode{};
    std::swap(s_.record_tree, fresh);
    // This top, never below 0, tells the next construction how far the spare must be cleared.
    spare_top() = std::max<long>(s_.record_top_node, 0);
    top_ = s_.record_top_node;
    problem_count_ = s_.problem_count;
    problem_roots_ = s_.problem_roots;
    first_free_ = s_.first_free_candidate;
    s_.record_top_node = 0;
    s_.problem_count = 0;
    s_.problem_roots.fill(0);
    s_.first_free_candidate = 1;
  }
  FormerRecord(const FormerRecord&) = delete;
  FormerRecord& operator=(const FormerRecord&) = delete;

  // Swaps the former record back in, and the failed import's table becomes the spare. Call it at
  // most once: a second call would swap the tables again.
  void restore() {
    std::swap(s_.record_tree, spare());
    // The nodes the failed import used are not tracked, so the next construction clears the whole
    // table.
    spare_top() = kLastRecordNode;  // what the failed import used is not known: clear it all
    s_.record_top_node = top_;
    s_.problem_count = problem_count_;
    s_.problem_roots = problem_roots_;
    s_.first_free_candidate = first_free_;
  }

 private:
  // One spare table is shared by every FormerRecord; it is built on first use and kept for later
  // imports.
  static RecordNodeTable& spare() {
    static RecordNodeTable table;
    return table;
  }
  // The highest node that may be in use in the spare table.
  static long& spare_top() {
    static long top = 0;
    return top;
  }

  RecordTreeState& s_;
  std::int16_t top_ = 0;
  std::int16_t problem_count_ = 0;
  BoundedArray<std::int16_t, 1, kMaxProblems> problem_roots_{};
  long first_free_ = 1;
};

SgfImportResult failure(SgfImportStatus status, std::string message) {
  return {status, std::move(message)};
}

// Shows the text and copies it into *message when a pointer is given.
void refuse(const std::string& text, std::string* message) {
  show_message(text);
  if (message) *message = text;
}

// Looks only at node_texts[1]. A tree with fewer than two entries, or with no SZ there, counts as
// 19. Blanks are removed before comparing, so " 19 " and "19:19" pass while "19:13" is refused.
bool board_size_is_19(const SgfTree& tree) {
  if (tree.node_texts.size() < 2) return true;
  const std::optional<std::string> size = sgf_node_property(tree.node_texts[1], "SZ");
  if (!size) return true;
  std::string v;
  for (const char c : *size)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') v += c;
  return v == "19" || v == "19:19";
}

// running() is checked before the guard is made, so an import started inside another returns busy
// and leaves the outer one's flag set. The guard then covers both the parse and the merge.
SgfImportResult import_decoded(const std::string& utf8, const SgfImportOptions& options) {
  if (SgfImportGuard::running()) return failure(SgfImportStatus::busy, "");
  const SgfImportGuard guard;
  std::string refused;
  std::optional<SgfTree> tree = open_sgf_for_import(utf8, options.ui_language, &refused);
  if (!tree) return failure(SgfImportStatus::parse_failed, refused);
  ImportMoves moves;
  // A failure here is always reported as the branch_moves limit and shown at this point.
  if (!SGF_TO_ORV2(*tree, options.ui_language, options.site_names, moves)) {
    const std::string message = import_failure_message(SgfImportLimit::branch_moves, options.ui_language);
    show_message(message);
    return failure(SgfImportStatus::merge_failed, message);
  }
  // An import starts a new record: its lines are problem 1 (current_problem follows only
  // when the import succeeds).
  SgfImportLimit stopped = SgfImportLimit::none;
  // AUTO_SGF_TO_ORV2 shows its own message on failure, so here the message is only built for the
  // result, not shown a second time.
  if (!AUTO_SGF_TO_ORV2(*tree, moves, options.corner_switch, 1, options.ui_language, &stopped))
    return failure(SgfImportStatus::merge_failed, import_failure_message(stopped, options.ui_language));
  return {};
}

}  // namespace

// flip maps v to 20-v, so a pass (0) becomes 20, which the check at the end turns back into a
// pass. Example: switch 3 on (3,4) gives (flip(4),3) = (16,3); switch 5 on (0,0) gives (20,20),
// which becomes {}.
PointXY corner_switch_point(std::int32_t corner_switch, PointXY move) {
  const std::int16_t x = move.x;
  const std::int16_t y = move.y;
  const auto flip = [](std::int16_t v) { return static_cast<std::int16_t>(20 - v); };
  PointXY out;
  switch (corner_switch) {
    case 1: out = {x, y}; break;
    case 2: out = {y, x}; break;
    case 3: out = {flip(y), x}; break;
    case 4: out = {x, flip(y)}; break;
    case 5: out = {flip(x), flip(y)}; break;
    case 6: out = {flip(y), flip(x)}; break;
    case 7: out = {y, flip(x)}; break;
    case 8: out = {flip(x), y}; break;
    default: throw std::invalid_argument("corner switch " + std::to_string(corner_switch));
  }
  if (out.x == 20 || out.y == 20) out = {};
  return out;
}

// The expected colour follows the parity of out's size: 1 when even, -1 when odd. Example: black,
// black gives [black, pass, black]. The limit is checked before every push, so out never passes
// kMaxMergeLine, and drop_pass_pairs only shortens it. A setup prefix's passes carry no text.
bool alternate_line(const std::vector<const MoveText*>& moves, bool setup_prefix, MergeLine& out) {
  out.clear();
  for (const MoveText* m : moves) {
    const std::int16_t expected = out.size() % 2 == 0 ? 1 : -1;
    if (m->colour != expected) {
      if (out.size() >= kMaxMergeLine) return false;
      out.push_back({0, 0, setup_prefix ? nullptr : &kPassText});
    }
    if (out.size() >= kMaxMergeLine) return false;
    out.push_back({m->x, m->y, &m->text});
  }
  drop_pass_pairs(out);
  return true;
}

// A leaf is a branch with no children. Its path is collected upwards through parent until 0, then
// read top-down. move_start is 1-based, hence the -1. The 5,000-move check comes before each
// branch's moves are appended. When merge returns false, *stopped is left for merge to set.
bool for_each_import_line(const SgfTree& tree, const ImportMoves& moves,
                          std::int32_t corner_switch,
                          const std::function<bool(const MergeLine&)>& merge,
                          SgfImportLimit* stopped) {
  const auto stop = [stopped](SgfImportLimit limit) {
    if (stopped) *stopped = limit;
    return false;
  };
  std::vector<std::int32_t> path;
  std::vector<const MoveText*> raw;
  MergeLine line;
  for (std::int32_t leaf = 1; leaf <= tree.branch_count; ++leaf) {
    if (tree.sgf_branches[static_cast<std::size_t>(leaf)].child_count() != 0) continue;
    path.clear();
    for (std::int32_t b = leaf; b > 0; b = tree.sgf_branches[static_cast<std::size_t>(b)].parent)
      path.push_back(b);
    raw.clear();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      const SgfBranch& branch = tree.sgf_branches[static_cast<std::size_t>(*it)];
      if (raw.size() + static_cast<std::size_t>(branch.move_count) > kMaxImportLine)
        return stop(SgfImportLimit::line_moves);
      for (std::int32_t p = 0; p < branch.move_count; ++p)
        raw.push_back(&moves.import_moves[static_cast<std::size_t>(branch.move_start - 1 + p)]);
    }
    if (!alternate_line(raw, false, line)) return stop(SgfImportLimit::line_entries);
    // Switch 1 is the identity, so the mapping is skipped.
    if (corner_switch != 1)
      for (LineMove& m : line) {
        const PointXY p = corner_switch_point(corner_switch, {m.x, m.y});
        m.x = p.x;
        m.y = p.y;
      }
    if (!merge(line)) return false;
  }
  return true;
}

// Starts at node -k and follows the longest prefix already present. d carries on from where that
// walk stopped, and the rest is appended. The static throttle lets events run during long merges,
// which is why imports are guarded.
bool auto_add(const MergeLine& merge_line, std::int16_t k, SgfImportLimit* stopped) {
  static EventThrottle events;
  const auto stop = [stopped](SgfImportLimit limit) {
    if (stopped) *stopped = limit;
    return false;
  };
  RecordTreeState& s = record_tree_state();
  const std::size_t merge_line_length = merge_line.size();
  std::int16_t c = static_cast<std::int16_t>(-k);
  std::size_t d = 0;
  for (; d < merge_line_length; ++d) {
    events.tick();
    const std::int16_t child = child_with_move(s.record_tree[c], merge_line[d]);
    if (child == 0) break;
    c = child;
  }
  for (; d < merge_line_length; ++d) {
    events.tick();
    // Checked before allocating, so a node is never taken and then left unlinked.
    if (s.record_tree[c].child_count >= kMaxRecordChildren) return stop(SgfImportLimit::children);
    const std::int16_t n = alloc_tree_node();
    if (n == kNoFreeRecordNode) return stop(SgfImportLimit::store);
    RecordNode& node = s.record_tree[n];
    node.FF = c;
    node.ZX = merge_line[d].x;
    node.ZY = merge_line[d].y;
    // The file's comments are in one language: both interface languages show them.
    if (merge_line[d].text) node.SM = node.SMEN = *merge_line[d].text;
    append_child(c, n);
    c = n;
  }
  return true;
}

// FormerRecord is built first, so every write below lands in the cleared table. fail() captures
// limit by reference and reports whichever limit was set last.
bool AUTO_SGF_TO_ORV2(const SgfTree& tree, const ImportMoves& moves, std::int32_t corner_switch,
                      std::int16_t k, std::int16_t ui_language, SgfImportLimit* stopped) {
  FormerRecord former;
  SgfImportLimit limit = SgfImportLimit::none;
  const auto fail = [&] {
    former.restore();
    if (stopped) *stopped = limit;
    show_message(import_failure_message(limit, ui_language));
    return false;
  };
  RecordTreeState& s = record_tree_state();
  RecordNode& problem_root = s.record_tree[-k];
  // Only the number of prefix entries, passes included, is stored as BZ; the prefix itself is
  // dropped.
  if (moves.root_setup_count > 0) {
    std::vector<const MoveText*> setup;
    for (std::int32_t i = 0; i < moves.root_setup_count; ++i)
      setup.push_back(&moves.import_moves[static_cast<std::size_t>(i)]);
    MergeLine prefix;
    if (!alternate_line(setup, true, prefix)) {
      limit = SgfImportLimit::line_entries;
      return fail();
    }
    problem_root.BZ = static_cast<std::int16_t>(prefix.size());
  }
  problem_root.SM = problem_root.SMEN = moves.root_description;
  if (!for_each_import_line(
          tree, moves, corner_switch,
          [k, &limit](const MergeLine& merge_line) { return auto_add(merge_line, k, &limit); }, &limit))
    return fail();

  // Like a record read from a file, the root lists no child: the problems are found by
  // problem_roots, and no walk down from node 0 comes back to it.
  RecordNode& root = s.record_tree[0];
  root.FF = kRecordRootParent;
  root.ZX = 0;
  root.ZY = 0;
  root.child_count = 0;
  problem_root.FF = 0;
  s.problem_roots[1] = static_cast<std::int16_t>(-k);
  s.problem_count = 1;
  // FormerRecord reset record_top_node to 0, so 0 here means no line added a node.
  if (s.record_top_node == 0) {
    limit = SgfImportLimit::nothing_added;
    return fail();
  }
  s.problem_timer_interval = 0;
  s.current_problem = 1;
  return true;
}

// kTexts is indexed by SgfImportLimit, so its seven entries must stay in the enum's order. none
// has empty texts and yields "error错误" alone. Language 1 is English and any other value is
// Chinese.
std::string import_failure_message(SgfImportLimit limit, std::int16_t ui_language) {
  struct Text {
    const char* chinese;
    const char* english;
  };
  static constexpr Text kTexts[] = {
      {"", ""},
      {"一个分支最多5000手，整个棋谱最多50000手", "A branch can hold at most 5,000 moves, a file 50,000"},
      {"一条变化最多5000手", "A line can hold at most 5,000 moves"},
      {"一条变化最多1000手（含补入的停着）", "A line can hold at most 1,000 moves, passes included"},
      {"一个节点最多30个变化", "A node can hold at most 30 variations"},
      {"棋谱最多32767个节点", "A record can hold at most 32,767 nodes"},
      {"棋谱中没有着手", "The file holds no move"},
  };
  const Text& text = kTexts[static_cast<std::size_t>(limit)];
  const char* own = ui_language == 1 ? text.english : text.chinese;
  return *own ? std::string(kImportFailedMessage) + "\n" + own : std::string(kImportFailedMessage);
}

SgfImportGuard::SgfImportGuard() { import_running = true; }
SgfImportGuard::~SgfImportGuard() { import_running = false; }
bool SgfImportGuard::running() { return import_running; }

namespace {

using SgfDecoding = std::optional<std::string> (*)(std::string_view, SgfTextReading*);

// decode defaults to decode_sgf_text; stored rows pass decode_stored_sgf. The charset note is
// written only when decoding succeeds, and the refusal only when it fails.
std::optional<std::string> decode_named(std::string_view bytes, std::int16_t ui_language, std::string* message,
                                        std::string* charset_note, std::string_view file_name,
                                        SgfDecoding decode = decode_sgf_text) {
  SgfTextReading reading;
  std::optional<std::string> text = decode(bytes, &reading);
  if (!text) refuse(ui_language == 1 ? kUnknownEncodingEnglish : kUnknownEncodingChinese, message);
  else if (charset_note) *charset_note = sgf_charset_note(reading, file_name);
  return text;
}

}  // namespace

std::optional<std::string> decode_sgf_for_import(std::string_view bytes, std::int16_t ui_language,
                                                 std::string* message, std::string* charset_note) {
  return decode_named(bytes, ui_language, message, charset_note, {});
}

std::optional<std::string> read_sgf_for_import(const std::string& path, std::int16_t ui_language,
                                               std::string* message, std::string* charset_note) {
  // The read is capped at kMaxSgfFileBytes. A file that cannot be read or is longer than that gets
  // the format error, and the file's name goes into the charset note.
  const auto bytes = read_whole_file(text_path(path), kMaxSgfFileBytes);
  std::optional<std::string> text;
  if (bytes) text = decode_named(*bytes, ui_language, message, charset_note, path_text(text_path(path).filename()));
  else refuse(kSgfFormatError, message);
  return text;
}

std::optional<SgfTree> open_sgf_for_import(std::string_view utf8, std::int16_t ui_language,
                                           std::string* message) {
  // The mark is stripped so that the parser's first byte is the text itself. A parse failure gets
  // the format error; a wrong board size gets the message in the interface language.
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);  // a byte-order mark
  std::optional<SgfTree> tree = sgf_open_tree(utf8);
  std::string refused;
  if (!tree)
    refused = kSgfFormatError;
  else if (!board_size_is_19(*tree))
    refused = ui_language == 1 ? kOnly19English : kOnly19Chinese;
  if (refused.empty()) return tree;
  refuse(refused, message);
  return std::nullopt;
}

SgfImportResult import_sgf_file(const std::string& path, const SgfImportOptions& options) {
  std::string refused;
  std::string note;
  const auto text = read_sgf_for_import(path, options.ui_language, &refused, &note);
  if (!text) return failure(SgfImportStatus::parse_failed, refused);
  SgfImportResult result = import_decoded(*text, options);
  // The note is attached to whatever import_decoded returned, including a failure.
  result.charset_note = std::move(note);
  return result;
}

namespace {

// The shared path for texts and stored rows: the same as a file but with no file name, so the note
// names none.
SgfImportResult import_bytes(std::string_view bytes, SgfDecoding decode, const SgfImportOptions& options) {
  std::string refused;
  std::string note;
  const auto decoded = decode_named(bytes, options.ui_language, &refused, &note, {}, decode);
  if (!decoded) return failure(SgfImportStatus::parse_failed, refused);
  SgfImportResult result = import_decoded(*decoded, options);
  result.charset_note = std::move(note);
  return result;
}

}  // namespace

SgfImportResult import_sgf_text(std::string_view text, const SgfImportOptions& options) {
  return import_bytes(text, decode_sgf_text, options);
}

SgfImportResult import_stored_sgf(std::string_view row, const SgfImportOptions& options) {
  return import_bytes(row, decode_stored_sgf, options);
}

}  // namespace orv
