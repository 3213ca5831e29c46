/*
 * Carries out the edits of the half-game design tree on a designer's state. These are adding the
 * played line, the silent automatic add, the two deletes, moving a node forward and modifying a
 * node. The list choices that supply those edits' attributes are handled here too. Each edit holds
 * the tree through hold_tree for its whole run. It finds its node either by matching the game
 * against the tree (match_half_game_line) or through current_node, which the node display set. A
 * successful edit sets library_modified to -1. The add and the modify also reset the list choices,
 * so the next add starts from the defaults.
 */
#include "libraries/openings/half_game_editing.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "board/board_view.h"
#include "common/services.h"
#include "engine/design_tree.h"
#include "libraries/openings/half_game_library.h"

namespace orv {
namespace {

// Position k of this list stands for urgency k + 1, the offset that choose_urgency passes.
constexpr std::array<const char*, 7> kUrgencyTexts{
    "1一般脱先",     "2一般可脱先",  "3一般不能脱先=局部未完成", "4大场1<挂角",
    "5大场2=挂角", "6大场3>挂角", "7急所>=空角"};
constexpr std::array<const char*, 3> kStageTexts{"0期", "1期", "2期"};
constexpr std::array<const char*, 3> kSituationTexts{"0两分", "1黑有利", "-1白有利"};
// Runs parallel to kSituationTexts: position 2 stands for -1, White better.
constexpr std::array<std::int16_t, 3> kSituationValues{0, 1, -1};
constexpr std::array<const char*, 2> kSupportTexts{"0非配", "1有配"};

constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);

auto& nodes() { return half_game_design_tree().half_game_design_nodes; }

// Edits change nothing while a load, save or compilation holds the tree.
HalfGameTreeBusy hold_tree() { return HalfGameTreeBusy(TreeBusy::Hold::tree_only); }

bool is_used(std::int32_t id) {
  // Negative ids and ids past kHalfGameDesignMaxId count as unused, and the node array is indexed
  // only after this range check.
  return id >= 0 && id <= kHalfGameDesignMaxId && nodes()[id].FF != kFreeNode;
}

// The current node, or -1 when the game has left the tree or the node has been freed.
std::int32_t current_node(const HalfGameDesignerState& s) {
  const std::int32_t c = s.current_design_node;
  if (c < 0 || !is_used(c)) return -1;
  return c;
}

// FF 0 means the parent is the root, so a base node is the first move of a line.
bool is_base_node(std::int32_t id) { return nodes()[id].FF == 0; }

bool board_has_stone(std::int16_t slot, PointXY p) {
  // Off-board points, including the cleared support point (-1, -1), count as empty without
  // touching board_cells.
  if (p.x < 1 || p.x > 19 || p.y < 1 || p.y > 19) return false;
  return board_state().board_cells[slot][p.x][p.y].colour != kEmpty;
}

// The free ids, lowest first, for `count` new nodes; fewer when the tree is that full.
std::vector<std::int32_t> free_ids(std::int32_t count) {
  return free_library_ids(nodes(), 1, kHalfGameDesignMaxId, count);
}

struct NewNodeAttributes {
  std::int16_t QQ = 0;
  std::int16_t JJD = 3;
  std::int16_t first_TS = 0;
  std::int16_t ps = 0;
  PointXY ps_point{-1, -1};
  std::string SM;
  std::string SMEN;
};

// Why a line cannot be added, or nothing when it can: ids for every new node, the lowest
// below the capacity bound, and room for one more child where the line leaves the tree.
const char* line_refusal(const HalfGameLineMatch& match, std::int32_t new_nodes) {
  const std::vector<std::int32_t> ids = free_ids(new_nodes);
  // Example: needing three new nodes with only two free ids, or a lowest free id at or past
  // kHalfGameCapacityId, gives kCapacityMessage.
  if (ids.empty() || ids.front() >= kHalfGameCapacityId || std::ssize(ids) < new_nodes)
    return kCapacityMessage;
  // Only match.node gains a child, because the new nodes below it start childless.
  if (nodes()[match.node].child_count >= kMaxDesignChildren) return kTooManyChildrenMessage;
  return nullptr;
}

// Creates the nodes for game moves match.moves + 1 .. n under match.node (checked before).
void add_line(std::span<const PointXY> game, const HalfGameLineMatch& match,
              NewNodeAttributes attributes) {
  HalfGameDesignTree& tree = half_game_design_tree();
  std::int32_t parent = match.node;
  // Example: with 6 moves played and 4 matched, k runs over 4 and 5. That creates the nodes for
  // moves 5 and 6, each becoming the parent of the next.
  for (std::size_t k = static_cast<std::size_t>(match.moves); k < game.size(); ++k) {
    const std::int32_t id = new_half_game_node();
    DesignNode& node = nodes()[id];
    node.FF = parent;
    node.ZX = game[k].x;
    node.ZY = game[k].y;
    node.QQ = attributes.QQ;
    node.JJD = attributes.JJD;
    node.TS = 0;
    // Only the node whose move is the chosen support point gets PS 1.
    node.PS = attributes.ps == 1 && game[k] == attributes.ps_point ? 1 : 0;
    // The situation and the comments go only to the first new node, where the line leaves the
    // tree. Deeper nodes get TS 0 and no text.
    if (k == static_cast<std::size_t>(match.moves)) {
      node.TS = attributes.first_TS;
      node.SM = std::move(attributes.SM);
      node.SMEN = std::move(attributes.SMEN);
    }
    link_library_child(nodes(), parent, id);
    // Keeps half_game_design_top_id at the highest id ever handed out.
    if (id > tree.half_game_design_top_id) tree.half_game_design_top_id = id;
    parent = id;
  }
}

void set_stage_over_subtree(std::int32_t root, std::int16_t stage) {
  // Applied to every id that library_subtree yields for root, so changing a node's stage restamps
  // its descendants as well.
  for (const std::int32_t id : library_subtree(nodes(), root)) nodes()[id].QQ = stage;
}

void support_off(HalfGameDesignerState& s) {
  s.Combo_psds = 0;
  s.chosen_ps = 0;
  s.ps_point = {-1, -1};
}

// A box's text as a 16-bit whole number; nothing when it holds none.
std::optional<std::int16_t> box_number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects an empty box, trailing characters and a leading '+', which from_chars does not accept.
  // " 12 " gives 12; "12a" gives nothing.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // A value such as 40000 fits an int but not 16 bits, so it gives nothing.
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace

std::span<const char* const> urgency_list_texts() { return kUrgencyTexts; }
std::span<const char* const> stage_list_texts() { return kStageTexts; }
std::span<const char* const> situation_list_texts() { return kSituationTexts; }
std::span<const char* const> support_list_texts() { return kSupportTexts; }

// Each list shows its colour only when its choice differs from the default (stage or situation
// non-zero, support 1). Otherwise it shows in the white-stone colour.
Rgb stage_list_colour(const HalfGameDesignerState& s) {
  return s.chosen_stage != 0 ? kRed : board_view_state().white_stone_colour;
}

Rgb situation_list_colour(const HalfGameDesignerState& s) {
  return s.chosen_situation != 0 ? kBlue : board_view_state().white_stone_colour;
}

Rgb support_list_colour(const HalfGameDesignerState& s) {
  return s.chosen_ps == 1 ? kRed : board_view_state().white_stone_colour;
}

HalfGameLineMatch match_half_game_line(std::span<const PointXY> game) {
  return match_library_line(nodes(), game);
}

std::span<const PointXY> designer_game(const HalfGameDesignerState& s) {
  const BoardState& st = board_state();
  // The span's length is the slot's move count, so an empty game gives an empty span.
  return {st.slot_moves[s.designer_slot].begin(),
          static_cast<std::size_t>(st.slot_move_count[s.designer_slot])};
}

std::int32_t add_game_to_library(HalfGameDesignerState& s) {
  const auto busy = hold_tree();
  // A line added to a tree that no save may write would be reported as saved and then
  // lost: the add refuses as the save does.
  if (refuse_unread_half_game_library()) return 0;
  const std::span<const PointXY> game = designer_game(s);
  if (game.empty()) {
    show_message(kAddNoMovesMessage);
    return 0;
  }
  const HalfGameLineMatch match = match_half_game_line(game);
  // Every move is already in the tree; the message says whether the reached node has
  // continuations.
  if (match.moves == std::ssize(game)) {
    show_message(line_known_message(match.moves, nodes()[match.node].child_count > 0));
    return 0;
  }
  // Example: 5 moves with 3 matched adds 2 nodes, and 2 is the count returned.
  const auto added = static_cast<std::int32_t>(std::ssize(game) - match.moves);
  if (const char* refusal = line_refusal(match, added)) {
    show_message(refusal, MessageIcon::error);
    return 0;
  }
  // The support point is checked again, because the stone chosen earlier may no longer be on the
  // board.
  if (s.chosen_ps == 1 && !board_has_stone(s.designer_slot, s.ps_point)) {
    show_message(kSupportPointEmptyMessage, MessageIcon::error);
    return 0;
  }
  add_line(game, match,
           {s.chosen_stage, s.chosen_urgency, s.chosen_situation, s.chosen_ps, s.ps_point,
            s.Text_sm, s.Text_EN});
  s.Text_sm.clear();
  s.Text_EN.clear();
  // After an add the comments are cleared and the lists return to urgency 3, 两分 and no support.
  // The stage choice is kept.
  reset_choices(s);
  s.library_modified = -1;
  show_message(line_added_message(added));
  return added;
}

void auto_add(HalfGameDesignerState& s) {
  const auto busy = hold_tree();
  // Silent as it is, the add says why it keeps nothing: no save could keep the nodes.
  if (refuse_unread_half_game_library()) return;
  const std::span<const PointXY> game = designer_game(s);
  if (game.empty()) return;
  const HalfGameLineMatch match = match_half_game_line(game);
  if (match.moves == std::ssize(game)) return;
  // Refusals are silent here: a full tree or a full parent just skips the game.
  if (line_refusal(match, static_cast<std::int32_t>(std::ssize(game) - match.moves))) return;
  // auto_added_games counts only games that added nodes, and it is shown in Text_dqss.
  ++s.auto_added_games;
  // Uses default attributes: stage 0, urgency 3, TS 0, no support point and no comments.
  add_line(game, match, {});
  s.Text_dqss = std::to_string(s.auto_added_games);
  s.library_modified = -1;
}

bool delete_current_node(HalfGameDesignerState& s) {
  const auto busy = hold_tree();
  const std::int32_t c = current_node(s);
  // Both -1 (the game is off the tree) and 0 (the root) get the root message.
  if (c <= 0) {
    show_message("根节点无法删除！", MessageIcon::error);
    return false;
  }
  // A game of three moves or fewer is refused as a base node as well.
  if (is_base_node(c) || designer_game(s).size() <= 3) {
    show_message("基节点无法删除！", MessageIcon::error);
    return false;
  }
  if (!ask_yes_no("确实要删除当前节点和全部子孙节点么？")) return false;
  // The node is unlinked from its parent first, then freed together with all its descendants.
  unlink_library_child(nodes(), nodes()[c].FF, c);
  free_library_subtree(nodes(), c);
  s.library_modified = -1;
  show_message(kDeletedMessage);
  return true;
}

bool delete_pass_child(HalfGameDesignerState& s) {
  const auto busy = hold_tree();
  const std::int32_t c = current_node(s);
  if (c <= 0) {
    show_message("根节点无法删除！", MessageIcon::error);
    return false;
  }
  if (is_base_node(c)) {
    show_message("基节点无法删除！", MessageIcon::error);
    return false;
  }
  // The question comes before the checks for children and a pass child, so answering No ends the
  // click before those messages.
  if (!ask_yes_no("确实要删除当前节点空子和全部子孙节点么？")) return false;
  const DesignNode& node = nodes()[c];
  if (node.child_count == 0) {
    show_message("当前节点无子！");
    return false;
  }
  std::int32_t pass_child = -1;
  // Finds the first child with ZX 0, which is the pass (0, 0) that play_tenuki makes; the loop
  // stops once one is found.
  for (long k = 1; k <= node.child_count && pass_child < 0; ++k)
    if (nodes()[node.children[k]].ZX == 0) pass_child = node.children[k];
  if (pass_child < 0) {
    show_message("当前节点无空子！");
    return false;
  }
  unlink_library_child(nodes(), c, pass_child);
  free_library_subtree(nodes(), pass_child);
  s.library_modified = -1;
  show_message(kDeletedMessage);
  return true;
}

bool move_current_node_forward(HalfGameDesignerState& s) {
  const auto busy = hold_tree();
  // Whatever current_node returns, -1 included, goes to move_before_previous_sibling. A false
  // result leaves the modified flag alone.
  if (!move_before_previous_sibling(nodes(), current_node(s))) return false;
  s.library_modified = -1;
  return true;
}

bool modify_current_node(HalfGameDesignerState& s) {
  const auto busy = hold_tree();
  const std::int32_t c = current_node(s);
  // When the game is off the tree, the click does nothing and says nothing.
  if (c < 0) return false;
  if (c == 0) {
    show_message("根节点无法修改！", MessageIcon::error);
    return false;
  }
  if (is_base_node(c)) {
    show_message("基节点无法修改！", MessageIcon::error);
    return false;
  }
  if (!ask_yes_no("确实要修改当前节点和全部子孙节点么？")) return false;
  DesignNode& node = nodes()[c];
  // With 仅修改说明 checked, only SM and SMEN change. Otherwise the stage spreads over the whole
  // subtree, while situation, support and urgency change on this node alone.
  if (!s.Check_jxgsm) {
    set_stage_over_subtree(c, s.chosen_stage);
    node.TS = s.chosen_situation;
    node.PS = s.chosen_ps;
    node.JJD = s.chosen_urgency;
  }
  node.SM = s.Text_sm;
  node.SMEN = s.Text_EN;
  show_message("当前节点已经修改=" + std::to_string(c));
  s.library_modified = -1;
  reset_choices(s);
  return true;
}

// Uses offset 1: position 0 is urgency 1 and position 2 is urgency 3.
void choose_urgency(HalfGameDesignerState& s, int position) { choose_list_item(s.Combo_JJD, s.chosen_urgency, position, 1); }

void choose_stage(HalfGameDesignerState& s, int position) { choose_list_item(s.Combo_dsfq, s.chosen_stage, position); }

void choose_situation(HalfGameDesignerState& s, int position) {
  s.Combo_dsts = position;
  // at() throws std::out_of_range for positions outside 0..2.
  s.chosen_situation = kSituationValues.at(static_cast<std::size_t>(position));
}

void choose_support(HalfGameDesignerState& s, int position) {
  if (position == 0) {
    support_off(s);
    return;
  }
  // The list shows 1 while the boxes are checked; each failure below resets it to 0 through
  // support_off.
  s.Combo_psds = 1;
  const std::optional<std::int16_t> x = box_number(s.Text_PSDSX);
  const std::optional<std::int16_t> y = box_number(s.Text_PSDSY);
  // Both boxes must hold numbers from 1 to 19; an empty box or "20" gives kBadSupportPointMessage.
  if (!x || !y || *x < 1 || *x > 19 || *y < 1 || *y > 19) {
    show_message(kBadSupportPointMessage);
    support_off(s);
    return;
  }
  if (!board_has_stone(s.designer_slot, {*x, *y})) {
    show_message(kNoStoneAtSupportPointMessage);
    support_off(s);
    return;
  }
  s.ps_point = {*x, *y};
  s.chosen_ps = 1;
}

// The stage choice is left as it was.
void reset_choices(HalfGameDesignerState& s) {
  choose_urgency(s, 2);
  choose_situation(s, 0);
  choose_support(s, 0);
}

}  // namespace orv
