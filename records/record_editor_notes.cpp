// The record editor's annotations of the node reached: labels, numbering restarts, setup
// stones, comments, and the popup menu's items.

#include <algorithm>
#include <span>
#include <vector>

#include "board/board_view.h"
#include "common/handler_guard.h"
#include "common/services.h"
#include "records/record_editing.h"
#include "records/record_editor.h"
#include "records/record_labels.h"
#include "records/record_tree.h"

namespace orv {
namespace {

const char* const kDone = "成功";
const char* const kBranchNodesOnly = "分支节点才能设置";
const char* const kSetupEnded = "提醒：摆子结束前不应该有分支";
const char* const kSetupCancelled = "提醒：摆子标记已经取消";
const char* const kNodeNotStored = "节点没有保存";
// Every phrase inserted into a comment box ends with this line break.
const char* const kLineBreak = "\r\n";

// Labels placed but not yet stored in the node are drawn in this red.
constexpr Rgb kPendingLabelInk = rgb(255, 0, 0);

}  // namespace

// Chooses a popup phrase's text and the box it goes into. The first three phrases go into the box
// the popup was opened from, in that box's language, and give an empty insertion when the popup
// was opened anywhere else. The other phrases always go into the English box.
CommentInsertion phrase_insertion(PopupPhrase phrase, std::int16_t popup_target) {
  const bool chinese = popup_target == kPopupChineseBox;
  const bool from_box = chinese || popup_target == kPopupEnglishBox;
  const auto into_opener = [&](const std::string& zh, const std::string& en) {
    return from_box ? CommentInsertion{popup_target, (chinese ? zh : en) + kLineBreak} : CommentInsertion{};
  };
  const auto into_english = [](const std::string& text) {
    return CommentInsertion{kPopupEnglishBox, text + kLineBreak};
  };
  switch (phrase) {
    case PopupPhrase::right_mistake:
      return into_opener(std::string("A=正确") + kLineBreak + "B=错误", std::string("A=Right") + kLineBreak + "B=Mistake");
    case PopupPhrase::black_better:
      return into_opener("黑有利", "Black has the advantage of white.");
    case PopupPhrase::white_better:
      return into_opener("白有利", "White has the advantage of Black.");
    case PopupPhrase::kill:
      return into_english("kill ☆☆☆");
    case PopupPhrase::help:
      return into_english("help △△△");
    case PopupPhrase::kill_help:
      return into_english("kill ☆☆☆  help △△△ ");
    case PopupPhrase::bad_shape:
      return into_english("gukei (bad shape)愚型");
  }
  // Reached only for a value outside the enumerators, which gets an empty insertion.
  return {};
}

// The label is drawn at once but lives only in pending_labels until Command_bczf_Click writes it
// into the node's ZF.
void RecordEditor::put_pending_label(std::int16_t x, std::int16_t y, const std::string& text) {
  pending_labels[x][y] = text;
  draw_point_label(board(), x, y, text, kPendingLabelInk);
}

// Opened from a comment box, the letter is returned for insertion there. Opened on the board, it
// becomes a pending label at the right-clicked point.
CommentInsertion RecordEditor::popmenu_zfaa_Click(const std::string& letter) {
  if (popup_target != kPopupBoard) return {popup_target, letter};
  put_pending_label(right_click_x, right_click_y, letter);
  return {};
}

// Opened from a box, the mark is inserted three times, so "x" becomes "xxx". Opened on the board,
// an empty point gets one pending label.
CommentInsertion RecordEditor::popmenu_zfts_Click(const std::string& mark) {
  if (popup_target != kPopupBoard) return {popup_target, mark + mark + mark};
  const BoardState& st = board_state();
  const std::int16_t slot = editor_slot();
  const BoardCell& cell = st.board_cells[slot][right_click_x][right_click_y];
  if (cell.colour != kBlack && cell.colour != kWhite) {
    put_pending_label(right_click_x, right_click_y, mark);
    return {};
  }
  // A mark on a stone marks every stone of its string.
  for (std::int16_t n = st.slot_strings[slot][cell.string].first_node; n != 0; n = st.slot_stone_nodes[slot][n].next)
    put_pending_label(st.slot_stone_nodes[slot][n].x, st.slot_stone_nodes[slot][n].y, mark);
  return {};
}

void RecordEditor::Command_bczf_Click() {
  // Node 0 and points off the tree take no labels.
  if (!at_tree_node() || current_record_node == 0) return;
  // Each pending label is appended to current_labels, so labels already shown are kept. For
  // example, "A" at (3, 16) appends "0316A:".
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if (!pending_labels[x][y].empty()) current_labels += label_entry(x, y, pending_labels[x][y]);
  RecordTreeState& s = record_tree_state();
  // When current_labels is still empty, the node's ZF is left as it was.
  if (!current_labels.empty()) s.record_tree[current_record_node].ZF = current_labels;
  pending_labels.fill({});
  s.record_unsaved = -1;
  show_message(kDone);
}

void RecordEditor::Command_qxzf_Click() {
  if (!at_tree_node() || current_record_node == 0) return;
  RecordTreeState& s = record_tree_state();
  s.record_tree[current_record_node].ZF.clear();
  current_labels.clear();
  pending_labels.fill({});
  s.record_unsaved = -1;
  show_message(kDone);
}

void RecordEditor::Command_zxss_Click() {
  if (!at_tree_node() || current_record_node == 0) return;
  RecordTreeState& s = record_tree_state();
  RecordNode& node = s.record_tree[current_record_node];
  // Only a node with two or more continuations may restart the move numbering; Command_qxss_Click
  // clears XS with no such test.
  if (node.child_count < 2) {
    show_message(kBranchNodesOnly, MessageIcon::error);
    return;
  }
  node.XS = 1;
  s.record_unsaved = -1;
  show_message(kDone);
}

void RecordEditor::Command_qxss_Click() {
  if (!at_tree_node() || current_record_node == 0) return;
  RecordTreeState& s = record_tree_state();
  s.record_tree[current_record_node].XS = 0;
  s.record_unsaved = -1;
  show_message(kDone);
}

void RecordEditor::Command_bzjs_Click() {
  // The problem root -current_problem records how many moves are on the board as its setup. With 6
  // moves on the board, BZ becomes 6, and setup_moves then reads 6 nodes.
  const std::int16_t n = board_state().slot_move_count[editor_slot()];
  if (n < 1 || !current_problem_usable()) return;
  RecordTreeState& s = record_tree_state();
  s.record_tree[-s.current_problem].BZ = n;
  s.record_unsaved = -1;
  show_message(kSetupEnded);
}

void RecordEditor::Command_bzqx_Click() {
  if (board_state().slot_move_count[editor_slot()] < 1 || !current_problem_usable()) return;
  RecordTreeState& s = record_tree_state();
  s.record_tree[-s.current_problem].BZ = 0;
  s.record_unsaved = -1;
  show_message(kSetupCancelled);
}

// Follows first children (children[1]) from the problem root for at most BZ steps. It stops early
// at a node without children, so with BZ = 3 but a chain only two moves deep, two moves come back.
// Nothing comes back when no tree is loaded or the problem root is free.
std::vector<PointXY> RecordEditor::setup_moves() const {
  const RecordTreeState& s = record_tree_state();
  const RecordNode& root = s.record_tree[-s.current_problem];
  std::vector<PointXY> setup;
  if (s.record_top_node == 0 || root.is_free()) return setup;
  std::int16_t node = root.child_count > 0 ? root.children[1] : 0;
  for (long i = 1; i <= root.BZ && node > 0; ++i) {
    const RecordNode& n = s.record_tree[node];
    setup.push_back({n.ZX, n.ZY});
    node = n.child_count > 0 ? n.children[1] : 0;
  }
  return setup;
}

// Picks the node that the comment boxes belong to. Node 0 and problem roots are their own. Any
// other node is redirected to its problem root when the board holds exactly the setup moves, so
// the setup position shows the problem's text.
std::int16_t RecordEditor::comment_node() const {
  const std::int16_t problem_root = static_cast<std::int16_t>(-record_tree_state().current_problem);
  if (current_record_node <= 0) return current_record_node;
  const std::vector<PointXY> setup = setup_moves();
  const std::span<const PointXY> on_board = slot_move_list(editor_slot());
  const bool at_setup = !setup.empty() && std::equal(setup.begin(), setup.end(), on_board.begin(), on_board.end());
  return at_setup ? problem_root : current_record_node;
}

// True when the board holds a non-empty prefix of the setup moves. With 4 setup moves, 2 matching
// moves give true and 5 moves give false.
bool RecordEditor::on_setup_stones() const {
  const std::vector<PointXY> setup = setup_moves();
  const std::span<const PointXY> on_board = slot_move_list(editor_slot());
  return !on_board.empty() && on_board.size() <= setup.size() &&
         std::equal(on_board.begin(), on_board.end(), setup.begin());
}

void RecordEditor::Command_dbz_Click() {
  run_guarded([this] {
    const std::vector<PointXY> setup = setup_moves();
    if (setup.empty()) return;
    // The replay stops before a move onto a stone, which would break the board's strings.
    replay_from_empty(setup);
  });
  fields_changed();
}

void RecordEditor::Command_xiug_Click() {
  if (!at_tree_node()) {
    show_message(kNodeNotStored);
    return;
  }
  RecordTreeState& s = record_tree_state();
  const std::int16_t commented = comment_node();
  // With the redirect in comment_node, the main boxes are written to the problem root rather than
  // to the current node.
  RecordNode& node = s.record_tree[commented];
  node.SM = Text_sm;
  node.SMEN = Text_EN;
  // On the setup position the last setup move keeps the comments of its own boxes.
  if (setup_comment_shown && current_record_node > 0 && commented != current_record_node) {
    RecordNode& last_setup_move = s.record_tree[current_record_node];
    last_setup_move.SM = Text_sm_bz;
    last_setup_move.SMEN = Text_EN_bz;
  }
  s.record_unsaved = -1;
}

}  // namespace orv
