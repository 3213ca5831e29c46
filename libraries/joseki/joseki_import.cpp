#include "libraries/joseki/joseki_import.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "common/event_throttle.h"
#include "common/services.h"
#include "engine/design_tree.h"
#include "engine/replay_board.h"
#include "libraries/joseki/joseki_design_library.h"
#include "records/sgf_text.h"

namespace orv {

namespace {

std::int32_t child_with_move(const JosekiDesignTree& tree, std::int32_t parent,
                             const LineMove& move) {
  const DesignNode& node = tree.joseki_design_nodes[parent];
  for (long k = 1; k <= node.child_count; ++k) {
    const DesignNode& child = tree.joseki_design_nodes[node.children[k]];
    if (child.ZX == move.x && child.ZY == move.y) return node.children[k];
  }
  return -1;
}

// Replays the line from the empty board with captures, Black first: false when a move
// lands on a stone, a line the runtime builder could not replay.
bool line_replays(const MergeLine& merge_line) {
  PositionMasks board{};
  for (std::size_t i = 0; i < merge_line.size(); ++i) {
    const LineMove& m = merge_line[i];
    if (m.x < 1 || m.x > 19 || m.y < 1 || m.y > 19) continue;  // a pass
    if (!masks_hold_no_stone(board, m.x, m.x, m.y, m.y)) return false;
    play_on_masks(board, m.x, m.y, i % 2 == 0 ? 1 : -1);
  }
  return true;
}

void show_count(JosekiImportCounter& counter) {
  if (counter.Text_add) counter.Text_add(std::to_string(counter.joseki_nodes_added));
}

// Appends the rest of the line from position `from` under node c. False when no id is
// free; throws when c would get a 41st child.
bool add_rest(JosekiDesignTree& tree, const MergeLine& merge_line, std::size_t from, std::int32_t c,
              JosekiImportCounter& counter, EventThrottle& events) {
  for (std::size_t i = from; i < merge_line.size(); ++i) {
    events.tick();
    // Checked before the node is taken, so that no node is left with a parent that does
    // not list it.
    if (tree.joseki_design_nodes[c].child_count >= kMaxDesignChildren)
      throw std::length_error("more than 40 children");
    const std::int32_t id = allocate_joseki_node();
    if (id < 0) return false;
    if (id > tree.joseki_design_top_id) tree.joseki_design_top_id = id;
    DesignNode& node = tree.joseki_design_nodes[id];
    node.FF = c;
    node.ZX = merge_line[i].x;
    node.ZY = merge_line[i].y;
    node.JJD = 3;
    node.SBM = id;
    tree.joseki_code_in_use[id] = -1;
    DesignNode& up = tree.joseki_design_nodes[c];
    up.children[++up.child_count] = id;
    c = id;
    ++counter.joseki_nodes_added;
  }
  return true;
}

SgfImportResult merge_into_joseki(const std::string& text, const SgfImportOptions& options,
                                  JosekiImportCounter& counter) {
  if (SgfImportGuard::running()) return {SgfImportStatus::busy, ""};
  const SgfImportGuard guard;
  std::optional<JosekiTreeBusy> busy;
  try {
    busy.emplace(TreeBusy::Hold::tree_only);
  } catch (const std::runtime_error& e) {
    show_message(e.what());
    return {SgfImportStatus::busy, e.what()};
  }
  // Lines added to a tree that no save may write would be counted as added and then lost:
  // the import refuses as the designer's add does, before it merges a line.
  if (refuse_unread_joseki_library(kLibraryNotLoadedImportMessage))
    return {SgfImportStatus::busy, kLibraryNotLoadedImportMessage};
  std::string refused;
  std::optional<SgfTree> tree = open_sgf_for_import(text, options.ui_language, &refused);
  if (!tree) return {SgfImportStatus::parse_failed, refused};
  counter.joseki_nodes_added = 0;
  counter.joseki_lines_skipped = 0;
  ImportMoves moves;
  // A file without a move has no line to merge and ends as a merge that added nothing.
  const bool merged =
      !SGF_TO_ORV2(*tree, options.ui_language, options.site_names, moves) ||
      for_each_import_line(*tree, moves, options.corner_switch, [&counter](const MergeLine& merge_line) {
        if (!line_replays(merge_line)) {
          ++counter.joseki_lines_skipped;
          return true;
        }
        return auto_add_to_joseki(merge_line, counter) == 0;
      });
  if (counter.joseki_nodes_added > 0) joseki_library_state().library_unsaved = -1;
  if (!merged) {
    show_message(kImportFailedMessage);
    return {SgfImportStatus::merge_failed, kImportFailedMessage};
  }
  std::string ending = kJosekiImportAddedMessage + std::to_string(counter.joseki_nodes_added);
  if (counter.joseki_lines_skipped > 0) {
    const std::string skipped = std::to_string(counter.joseki_lines_skipped);
    ending += "\n\n" + (kJosekiLinesSkippedEnglish + skipped) + "\n" + kJosekiLinesSkippedChinese + skipped;
  }
  show_message(ending);
  return {};
}

}  // namespace

std::int32_t auto_add_to_joseki(const MergeLine& merge_line, JosekiImportCounter& counter) {
  static EventThrottle events;
  try {
    JosekiDesignTree& tree = joseki_design_tree();
    const std::size_t merge_line_length = merge_line.size();
    std::int32_t c = 0;
    std::size_t d = 0;
    for (; d < merge_line_length; ++d) {
      events.tick();
      const std::int32_t child = child_with_move(tree, c, merge_line[d]);
      if (child < 0) break;
      c = child;
    }
    if (d == merge_line_length && merge_line_length > 0) return 0;
    const bool added = add_rest(tree, merge_line, d, c, counter, events);
    show_count(counter);
    return added ? 0 : 1;
  } catch (const std::exception&) {
    return 1;
  }
}

SgfImportResult import_sgf_file_into_joseki(const std::string& path,
                                            const SgfImportOptions& options,
                                            JosekiImportCounter& counter) {
  if (SgfImportGuard::running()) return {SgfImportStatus::busy, ""};
  // A file that cannot be read, or whose bytes read as no text, is refused with the
  // reader's own message, as opening it on the main board would be.
  std::string refused;
  std::string note;
  const std::optional<std::string> decoded = read_sgf_for_import(path, options.ui_language, &refused, &note);
  if (!decoded) return {SgfImportStatus::parse_failed, refused};
  SgfImportResult result = merge_into_joseki(*decoded, options, counter);
  result.charset_note = std::move(note);
  return result;
}

SgfImportResult import_sgf_text_into_joseki(std::string_view text, const SgfImportOptions& options,
                                            JosekiImportCounter& counter) {
  std::string refused;
  std::string note;
  const std::optional<std::string> decoded = decode_sgf_for_import(text, options.ui_language, &refused, &note);
  if (!decoded) return {SgfImportStatus::parse_failed, refused};
  SgfImportResult result = merge_into_joseki(*decoded, options, counter);
  result.charset_note = std::move(note);
  return result;
}

}  // namespace orv
