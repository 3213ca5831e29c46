#include "libraries/joseki/joseki_import.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "common/event_throttle.h"
#include "common/services.h"
#include "engine/design_tree.h"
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

void show_count(JosekiImportCounter& counter) {
  if (counter.Text_add) counter.Text_add(std::to_string(counter.joseki_nodes_added));
}

// Appends the rest of the line from position `from` under node c. False when no id is
// free; throws when c would get a 41st child.
bool add_rest(JosekiDesignTree& tree, const MergeLine& line, std::size_t from, std::int32_t c,
              JosekiImportCounter& counter, EventThrottle& events) {
  for (std::size_t i = from; i < line.size(); ++i) {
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
    node.ZX = line[i].x;
    node.ZY = line[i].y;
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

SgfImportResult merge_into_joseki(const std::optional<std::string>& text,
                                  const SgfImportOptions& options, JosekiImportCounter& counter) {
  if (!text) return {SgfImportStatus::parse_failed, kSgfFormatError};
  if (SgfImportGuard::running()) return {SgfImportStatus::busy, ""};
  const SgfImportGuard guard;
  std::optional<JosekiTreeBusy> busy;
  try {
    busy.emplace(TreeBusy::Hold::tree_only);
  } catch (const std::runtime_error& e) {
    show_message(e.what());
    return {SgfImportStatus::busy, e.what()};
  }
  std::optional<SgfTree> tree = open_sgf_for_import(*text);
  if (!tree) return {SgfImportStatus::parse_failed, kSgfFormatError};
  counter.joseki_nodes_added = 0;
  ImportMoves moves;
  // A file without a move has no line to merge and ends as a merge that added nothing.
  const bool merged =
      !SGF_TO_ORV2(*tree, options.ui_language, options.site_names, moves) ||
      for_each_import_line(*tree, moves, options.corner_switch, [&counter](const MergeLine& line) {
        return auto_add_to_joseki(line, counter) == 0;
      });
  if (counter.joseki_nodes_added > 0) joseki_library_state().library_unsaved = -1;
  if (!merged) {
    show_message(kImportFailedMessage);
    return {SgfImportStatus::merge_failed, kImportFailedMessage};
  }
  show_message(kJosekiImportAddedMessage + std::to_string(counter.joseki_nodes_added));
  return {};
}

}  // namespace

std::int32_t auto_add_to_joseki(const MergeLine& line, JosekiImportCounter& counter) {
  static EventThrottle events;
  try {
    JosekiDesignTree& tree = joseki_design_tree();
    std::int32_t c = 0;
    std::size_t d = 0;
    for (; d < line.size(); ++d) {
      events.tick();
      const std::int32_t child = child_with_move(tree, c, line[d]);
      if (child < 0) break;
      c = child;
    }
    if (d == line.size() && !line.empty()) return 0;
    const bool added = add_rest(tree, line, d, c, counter, events);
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
  return merge_into_joseki(read_sgf_for_import(path), options, counter);
}

SgfImportResult import_sgf_text_into_joseki(std::string_view text, const SgfImportOptions& options,
                                            JosekiImportCounter& counter) {
  return merge_into_joseki(decode_sgf_bytes(text), options, counter);
}

}  // namespace orv
