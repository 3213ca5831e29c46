/*
 * Implements the designer's edits of the corner-joseki design tree and the lookups and list
 * choices behind them. Each edit first takes hold_tree() for its whole run, then acts on
 * joseki_current_node(), which turns a freed node into -1. The add matches the game against the
 * tree, refuses before any change when ids or child slots run short, then chains new nodes below
 * the match; add_joseki_line may save afterwards, once the hold is released. Delete and
 * move-forward only mark the library unsaved, and the designer's display must run again to find
 * the new current node.
 */
#include "libraries/joseki/joseki_editing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "board/board_view.h"
#include "common/services.h"
#include "common/typed_number.h"
#include "engine/design_tree.h"
#include "libraries/openings/library_tree_edits.h"

namespace orv {
namespace {

// List texts in list order; a list position indexes these arrays.
constexpr std::array<const char*, 5> kUrgencyTexts{"1一般脱先", "2可脱先", "3不能脱先", "4大场", "5超级大场"};
constexpr std::array<const char*, 3> kPeriodTexts{"0期", "1期", "2期"};
constexpr std::array<const char*, 5> kAssessmentTexts{"0两分", "1不利", "2特殊情况", "3配势点", "4变化"};
constexpr std::array<const char*, 11> kBoundaryTexts{"0", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};

constexpr Rgb kRed = 0xFF;
constexpr std::int16_t kConfigurationPoint = 3;
// A walk up more than this many parents yields no path.
constexpr long kDeepestPath = 200;

auto& nodes() { return joseki_design_tree().joseki_design_nodes; }

// Edits change nothing while a load, save, import or compilation holds the tree.
JosekiTreeBusy hold_tree() { return JosekiTreeBusy(TreeBusy::Hold::tree_only); }

// Checks the range before indexing, so a -1 or too-large id is never read.
bool is_used(std::int32_t id) { return id >= 0 && id <= kJosekiDesignMaxId && nodes()[id].FF != kFreeNode; }

struct NewLine {
  std::int32_t added = 0;
  bool refused = false;
};

// Takes the nodes for game moves match.moves + 1 .. n under match.node, one id after the
// other. When the ids run out on the way, the nodes taken so far are given back and the
// tree is as it was.
NewLine add_line(JosekiDesignerState& s, std::span<const PointXY> game, const LibraryLineMatch& match) {
  JosekiDesignTree& tree = joseki_design_tree();
  // Kept so that a rollback also restores the highest id.
  const std::int32_t top_before = tree.joseki_design_top_id;
  std::vector<std::int32_t> taken;
  std::int32_t parent = match.node;
  // Starts at the first unmatched move: a 5-move game matching 3 moves takes nodes for game[3] and
  // game[4].
  for (std::size_t k = static_cast<std::size_t>(match.moves); k < game.size(); ++k) {
    const std::int32_t id = allocate_joseki_node();
    if (id < 0) {
      // Unlinking only the first taken node detaches the whole new chain, since every later one
      // hangs below it.
      unlink_library_child(nodes(), match.node, taken.front());
      for (const std::int32_t undo : taken) release_joseki_node(undo);
      tree.joseki_design_top_id = top_before;
      return {0, true};
    }
    DesignNode& node = nodes()[id];
    node.FF = parent;
    node.ZX = game[k].x;
    node.ZY = game[k].y;
    node.QQ = s.chosen_period;
    node.JJD = s.chosen_urgency;
    node.SBM = id;
    // Marks the node's own id as a code in use.
    tree.joseki_code_in_use[id] = -1;
    // Only the first new node carries the assessment and the comments.
    if (taken.empty()) {
      node.TS = s.chosen_assessment;
      node.SM = s.TEXT_CN;
      node.SMEN = s.Text_EN;
    }
    link_library_child(nodes(), parent, id);
    tree.joseki_design_top_id = std::max(tree.joseki_design_top_id, id);
    taken.push_back(id);
    parent = id;
  }
  // The deepest new node becomes the current node.
  s.current_design_node = parent;
  return {static_cast<std::int32_t>(taken.size()), false};
}

// The add up to its message; the tree is held only meanwhile, so that the save can follow.
std::int32_t add_line_to_tree(JosekiDesignerState& s) {
  const auto busy = hold_tree();
  // A line added to a tree that no save may write would be reported as saved and then
  // lost: the add refuses as the save does.
  if (refuse_unread_joseki_library()) return 0;
  const std::span<const PointXY> game = joseki_designer_game(s);
  if (game.empty()) {
    show_message(kAddNoMovesMessage);
    return 0;
  }
  const LibraryLineMatch match = match_library_line(nodes(), game);
  // The whole game is already in the tree; the message also says whether that node has children.
  if (match.moves == std::ssize(game)) {
    show_message(line_known_message(static_cast<std::int32_t>(game.size()), nodes()[match.node].child_count > 0));
    return 0;
  }
  // A probe before any change: a free id at or beyond 319900, or none, refuses the add.
  const std::int32_t first = allocate_joseki_node();
  if (first < 0 || first >= kJosekiCapacityId) {
    show_message(kCapacityMessage, MessageIcon::error);
    return 0;
  }
  // Only match.node can reach the child limit; every node below it is new and childless.
  if (nodes()[match.node].child_count >= kMaxDesignChildren) {
    show_message(kTooManyChildrenMessage, MessageIcon::error);
    return 0;
  }
  const NewLine line = add_line(s, game, match);
  if (line.refused) {
    show_message(kCapacityMessage, MessageIcon::error);
    return 0;
  }
  s.TEXT_CN.clear();
  s.Text_EN.clear();
  reset_joseki_choices(s);
  show_message(line_added_message(line.added));
  return line.added;
}

}  // namespace

std::span<const char* const> joseki_urgency_texts() { return kUrgencyTexts; }
std::span<const char* const> joseki_period_texts() { return kPeriodTexts; }
std::span<const char* const> joseki_assessment_texts() { return kAssessmentTexts; }
std::span<const char* const> joseki_boundary_texts() { return kBoundaryTexts; }

Rgb joseki_period_list_colour(const JosekiDesignerState& s) {
  return s.chosen_period != 0 ? kRed : board_view_state().white_stone_colour;
}

std::span<const PointXY> joseki_designer_game(const JosekiDesignerState& s) {
  const BoardState& st = board_state();
  // Views the slot's moves up to slot_move_count; no copy is made.
  return {st.slot_moves[s.designer_slot].begin(), static_cast<std::size_t>(st.slot_move_count[s.designer_slot])};
}

std::int32_t joseki_current_node(const JosekiDesignerState& s) {
  const std::int32_t c = s.current_design_node;
  return is_used(c) ? c : -1;
}

std::int32_t add_joseki_line(JosekiDesignerState& s, const JosekiSaveProgress& progress) {
  const std::int32_t added = add_line_to_tree(s);
  const JosekiLibraryState& library = joseki_library_state();
  // For example, a top id of 1000 at the last save and 1301 now differ by 301 > 300, so the save
  // runs.
  if (added > 0 && joseki_design_tree().joseki_design_top_id - library.top_id_at_last_save > kJosekiAutoSaveGrowth)
    save_joseki_design_library(progress);
  return added;
}

bool modify_joseki_node(JosekiDesignerState& s) {
  const auto busy = hold_tree();
  const std::int32_t c = joseki_current_node(s);
  // Off the tree the modify refuses without a message.
  if (c < 0) return false;
  if (c == 0) {
    show_message(kJosekiRootModifyMessage, MessageIcon::error);
    return false;
  }
  if (!ask_yes_no(kJosekiModifyQuestion)) return false;
  // An empty code box counts as 0, which writes no reference code below.
  if (s.Text_yym.empty()) s.Text_yym = "0";
  // The loader takes a library whose codes lie in 0..320000 only: another code would
  // leave a file that no longer loads.
  const std::optional<std::int32_t> code = joseki_box_number(s.Text_yym);
  if (!code || *code < 0 || *code > kJosekiDesignMaxId) {
    show_message(kJosekiBadReferenceMessage, MessageIcon::error);
    return false;
  }
  DesignNode& node = nodes()[c];
  // With 仅修改说明 ticked, only the comments, the marks and a nonzero code change.
  if (!s.Check_jxgsm) {
    for (const std::int32_t id : library_subtree(nodes(), c)) nodes()[id].QQ = s.chosen_period;
    node.TS = s.chosen_assessment;
    node.JJD = s.chosen_urgency;
    // The configuration flag is 1 only for assessment 3 (配势点).
    node.PS = s.chosen_assessment == kConfigurationPoint ? 1 : 0;
    node.YYM = *code;
  }
  node.SM = s.TEXT_CN;
  node.SMEN = s.Text_EN;
  node.ZF = s.current_marks;
  if (*code != 0) node.YYM = *code;
  show_message(kJosekiModifiedMessage + std::to_string(c));
  reset_joseki_choices(s);
  return true;
}

bool delete_joseki_node(JosekiDesignerState& s) {
  const auto busy = hold_tree();
  const std::int32_t c = joseki_current_node(s);
  // Both the root (0) and an off-tree game (-1) are refused with the root message.
  if (c <= 0) {
    show_message(kJosekiRootDeleteMessage, MessageIcon::error);
    return false;
  }
  if (!ask_yes_no(kJosekiDeleteQuestion)) return false;
  // The subtree is collected before the unlink, while the walk can still reach it from c.
  const std::vector<std::int32_t> subtree = library_subtree(nodes(), c);
  unlink_library_child(nodes(), nodes()[c].FF, c);
  for (const std::int32_t id : subtree) release_joseki_node(id);
  // -1 marks the library as holding unsaved changes.
  joseki_library_state().library_unsaved = -1;
  return true;
}

bool move_joseki_node_forward(JosekiDesignerState& s) {
  const auto busy = hold_tree();
  if (!move_before_previous_sibling(nodes(), joseki_current_node(s))) return false;
  joseki_library_state().library_unsaved = -1;
  return true;
}

std::optional<std::vector<PointXY>> joseki_code_path(std::int32_t code) {
  if (code <= 0 || code > kJosekiDesignMaxId) return std::nullopt;
  std::int32_t holder = -1;
  // The node whose id equals the code is tried first; otherwise the lowest used id holding it is
  // found.
  if (is_used(code) && nodes()[code].SBM == code) {
    holder = code;
  } else {
    for (std::int32_t id = 1; id <= kJosekiDesignMaxId && holder < 0; ++id)
      if (nodes()[id].SBM == code && nodes()[id].FF != kFreeNode) holder = id;
  }
  if (holder < 0) return std::nullopt;
  std::vector<PointXY> path;
  // Collects the moves from the node up to the root, then reverses them into play order.
  for (std::int32_t id = holder; id != 0; id = nodes()[id].FF) {
    if (std::ssize(path) == kDeepestPath) return std::nullopt;
    path.push_back({nodes()[id].ZX, nodes()[id].ZY});
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<std::int32_t> joseki_ids_with_code(std::int32_t code) {
  std::vector<std::int32_t> ids;
  // Clamped so that a top id above the limit never indexes beyond the nodes.
  const std::int32_t top = std::min<std::int32_t>(joseki_design_tree().joseki_design_top_id, kJosekiDesignMaxId);
  for (std::int32_t id = 1; id <= top; ++id)
    if (nodes()[id].FF != kFreeNode && nodes()[id].SBM == code) ids.push_back(id);
  return ids;
}

void choose_joseki_urgency(JosekiDesignerState& s, int position) {
  // The extra argument 1 offsets position from value: position 2 gives urgency 3, as
  // reset_joseki_choices uses.
  choose_list_item(s.Combo_JJD, s.chosen_urgency, position, 1);
}

void choose_joseki_period(JosekiDesignerState& s, int position) {
  choose_list_item(s.Combo_dsfq, s.chosen_period, position);
}

void choose_joseki_assessment(JosekiDesignerState& s, int position) {
  choose_list_item(s.Combo_dsts, s.chosen_assessment, position);
  // Choosing an assessment other than 0 unticks 仅修改说明, so that the modify writes it.
  if (position != 0) s.Check_jxgsm = false;
}

namespace {

std::int16_t boundary_value(const std::string& text) {
  try {
    // Bad text throws; the catch shows "错误" and the boundary becomes 0.
    return text_to_int16(text);
  } catch (const std::exception&) {
    show_message("错误");
    return 0;
  }
}

}  // namespace

void choose_joseki_boundary_x(JosekiDesignerState& s, const std::string& text) {
  s.Combo_MBZXBJYQ_X = text;
  s.min_boundary_x = boundary_value(text);
}

void choose_joseki_boundary_y(JosekiDesignerState& s, const std::string& text) {
  s.Combo_MBZXBJYQ_Y = text;
  s.min_boundary_y = boundary_value(text);
}

void reset_joseki_choices(JosekiDesignerState& s) {
  choose_joseki_urgency(s, 2);
  // Sets the assessment list and value directly; the period is left as chosen.
  s.Combo_dsts = 0;
  s.chosen_assessment = 0;
  s.Check_jxgsm = true;
  joseki_library_state().library_unsaved = -1;
}

std::optional<std::int32_t> joseki_box_number(const std::string& text) {
  // Trims spaces only; other blanks make the text no number.
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // Nothing for empty text or trailing characters: " 42 " gives 42, "12a" gives nothing.
  if (t.empty() || error != std::errc() || end != t.data() + t.size()) return std::nullopt;
  // Values beyond 32 bits give nothing rather than a wrapped number.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace orv
