#include "records/sgf_import.h"

#include <stdexcept>

#include "common/event_throttle.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "records/record_tree.h"
#include "records/sgf_text.h"

namespace orv {
namespace {

// A UTF-8 character takes at most four bytes: a larger file is too long in any decoding.
constexpr std::uintmax_t kMaxSgfFileBytes = 4 * kMaxSgfCharacters + 3;

const std::string kPassText = "pass";

// Events run inside an import, so a second import could start inside the first one.
bool import_running = false;

void drop_pass_pairs(MergeLine& line) {
  std::vector<bool> removed(line.size(), false);
  bool previous_pass = false;
  for (std::size_t j = 0; j < line.size(); ++j) {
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

std::int16_t child_with_move(const RecordNode& node, const LineMove& move) {
  const RecordNodeTable& tree = record_tree_state().record_tree;
  for (long c = 1; c <= node.child_count; ++c) {
    const RecordNode& child = tree[node.children[c]];
    if (child.ZX == move.x && child.ZY == move.y) return node.children[c];
  }
  return 0;
}

bool import_failed() {
  empty_record_tree();
  show_message(kImportFailedMessage);
  return false;
}

SgfImportResult failure(SgfImportStatus status, const char* message) {
  return {status, message};
}

SgfImportResult import_decoded(const std::string& utf8, const SgfImportOptions& options) {
  if (SgfImportGuard::running()) return failure(SgfImportStatus::busy, "");
  const SgfImportGuard guard;
  std::optional<SgfTree> tree = open_sgf_for_import(utf8);
  if (!tree) return failure(SgfImportStatus::parse_failed, kSgfFormatError);
  RecordTreeState& s = record_tree_state();
  if (s.current_problem < 1 || s.current_problem > kMaxProblems) s.current_problem = 1;
  ImportMoves moves;
  if (!SGF_TO_ORV2(*tree, options.ui_language, options.site_names, moves)) {
    // Nothing to import: the merge stage ends in its failure.
    import_failed();
    return failure(SgfImportStatus::merge_failed, kImportFailedMessage);
  }
  if (!AUTO_SGF_TO_ORV2(*tree, moves, options.corner_switch, s.current_problem))
    return failure(SgfImportStatus::merge_failed, kImportFailedMessage);
  return {};
}

}  // namespace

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

bool for_each_import_line(const SgfTree& tree, const ImportMoves& moves,
                          std::int32_t corner_switch,
                          const std::function<bool(const MergeLine&)>& merge) {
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
      if (raw.size() + static_cast<std::size_t>(branch.move_count) > kMaxImportLine) return false;
      for (std::int32_t p = 0; p < branch.move_count; ++p)
        raw.push_back(&moves.import_moves[static_cast<std::size_t>(branch.move_start - 1 + p)]);
    }
    if (!alternate_line(raw, false, line)) return false;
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

bool auto_add(const MergeLine& line, std::int16_t k) {
  static EventThrottle events;
  RecordTreeState& s = record_tree_state();
  std::int16_t c = static_cast<std::int16_t>(-k);
  std::size_t d = 0;
  for (; d < line.size(); ++d) {
    events.tick();
    const std::int16_t child = child_with_move(s.record_tree[c], line[d]);
    if (child == 0) break;
    c = child;
  }
  for (; d < line.size(); ++d) {
    events.tick();
    if (s.record_tree[c].child_count >= kMaxRecordChildren) return false;
    const std::int16_t n = alloc_tree_node();
    if (n == kNoFreeRecordNode) return false;
    RecordNode& node = s.record_tree[n];
    node.FF = c;
    node.ZX = line[d].x;
    node.ZY = line[d].y;
    if (line[d].text) node.SM = *line[d].text;
    append_child(c, n);
    c = n;
  }
  return true;
}

bool AUTO_SGF_TO_ORV2(const SgfTree& tree, const ImportMoves& moves, std::int32_t corner_switch,
                      std::int16_t k) {
  empty_record_tree();
  RecordTreeState& s = record_tree_state();
  RecordNode& problem_root = s.record_tree[-k];
  if (moves.root_setup_count > 0) {
    std::vector<const MoveText*> setup;
    for (std::int32_t i = 0; i < moves.root_setup_count; ++i)
      setup.push_back(&moves.import_moves[static_cast<std::size_t>(i)]);
    MergeLine prefix;
    if (!alternate_line(setup, true, prefix)) return import_failed();
    problem_root.BZ = static_cast<std::int16_t>(prefix.size());
    problem_root.SM = moves.root_description;
  }
  if (!for_each_import_line(tree, moves, corner_switch,
                            [k](const MergeLine& line) { return auto_add(line, k); }))
    return import_failed();

  RecordNode& root = s.record_tree[0];
  root.FF = kRecordRootParent;
  root.ZX = 0;
  root.ZY = 0;
  root.child_count = 1;
  problem_root.FF = 0;
  s.problem_roots[1] = static_cast<std::int16_t>(-k);
  s.problem_count = 1;
  if (s.record_top_node == 0) return import_failed();
  s.problem_timer_interval = 0;
  s.current_problem = 1;
  return true;
}

SgfImportGuard::SgfImportGuard() { import_running = true; }
SgfImportGuard::~SgfImportGuard() { import_running = false; }
bool SgfImportGuard::running() { return import_running; }

std::optional<std::string> read_sgf_for_import(const std::string& path) {
  const auto bytes = read_whole_file(text_path(path), kMaxSgfFileBytes);
  if (!bytes) {
    show_message(kSgfFormatError);
    return std::nullopt;
  }
  return decode_sgf_bytes(*bytes);
}

std::optional<SgfTree> open_sgf_for_import(std::string_view utf8) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);  // a byte-order mark
  std::optional<SgfTree> tree = sgf_open_tree(utf8);
  if (!tree) show_message(kSgfFormatError);
  return tree;
}

SgfImportResult import_sgf_file(const std::string& path, const SgfImportOptions& options) {
  const auto text = read_sgf_for_import(path);
  if (!text) return failure(SgfImportStatus::parse_failed, kSgfFormatError);
  return import_decoded(*text, options);
}

SgfImportResult import_sgf_text(std::string_view text, const SgfImportOptions& options) {
  return import_decoded(decode_sgf_bytes(text), options);
}

}  // namespace orv
