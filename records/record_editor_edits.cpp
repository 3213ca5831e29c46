// The record editor's edits of the tree and of its problems (加入节点, 删除节点 and the
// buttons of the frame 题目).

#include "common/handler_guard.h"
#include "common/services.h"
#include "records/record_editing.h"
#include "records/record_editor.h"
#include "records/record_tree.h"

namespace orv {
namespace {

const char* const kPlayALine = "请走个定式！";
const char* const kLineInTreeBefore = "当前匹配到第";
const char* const kLineInTreeWithContinuations = "手！定式已经全部在棋谱中，\r\n请设计新定式！";
const char* const kLineInTreeAtLeaf = "手！定式前几手已经在棋谱，\r\n\r\n请设计下一手！";
const char* const kBranchFull = "该节点已有30个分支，不能再加入！";
const char* const kLineAddedBefore = "成功保存";
const char* const kLineAddedAfter = "手新定式！";
const char* const kNoSuchNode = "节点不存在";
const char* const kRootNotDeletable = "根节点无法删除！";
const char* const kBaseNotDeletable = "基节点无法删除！";
const char* const kDeleteNodeQuestion = "确实要删除当前节点和全部子孙节点么？";
const char* const kTooManyProblems = "题目不能超过40题";
const char* const kProblemAdded = "题目增加成功";
const char* const kProblemInserted = "题目前插成功";
const char* const kFirstProblemStays = "第1题无法前移";
const char* const kProblemMoved = "题目前移成功";
const char* const kDeleteProblemQuestion = "确实要删除当前子题目么？";
const char* const kProblemDeleted = "删除成功";
const char* const kNoPreviousProblem = "没有上一题";
const char* const kDeletedProblem = "当前题目已经删除，请选择其它题目！";

}  // namespace

// True only when current_record_node names a node in use. The kOffTree test comes first, so the
// table is never indexed with kOffTree.
bool RecordEditor::at_tree_node() const {
  return current_record_node != kOffTree && !record_tree_state().record_tree[current_record_node].is_free();
}

// Callers can just return on false, because the error message has already been shown here.
bool RecordEditor::current_problem_usable() const {
  if (problem_in_use(record_tree_state().current_problem)) return true;
  show_message(kDeletedProblem, MessageIcon::error);
  return false;
}

// The problem number is stored before show_problem_start runs, so the display reads the new
// problem; Text_tm receives it as decimal text, e.g. "7".
void RecordEditor::start_problem(std::int16_t problem) {
  record_tree_state().current_problem = problem;
  Text_tm = std::to_string(problem);
  show_problem_start();
}

// Stores the line of moves on the editor's board into the current problem, with the two comment
// boxes as its text. The outcome of add_line_to_problem picks the one message shown.
void RecordEditor::Command_jiaru_dsk_Click() {
  run_guarded([this] {
    const std::span<const PointXY> moves = slot_move_list(editor_slot());
    if (moves.empty()) {
      show_message(kPlayALine);
      return;
    }
    RecordTreeState& s = record_tree_state();
    // This check comes after the empty-line test, so an empty board asks for a line even when the
    // current problem was deleted.
    if (!current_problem_usable()) return;
    const LineAdd add = add_line_to_problem(s.current_problem, moves, Text_sm, Text_EN);
    const std::string matched = std::to_string(add.match.matched);
    switch (add.outcome) {
      case LineAddOutcome::already_in_tree:
        // The message is kLineInTreeBefore, the matched count and one of two tails. The tail
        // depends on whether the node reached by the match already has continuations.
        show_message(kLineInTreeBefore + matched +
                     (s.record_tree[add.match.node].child_count > 0 ? kLineInTreeWithContinuations
                                                                    : kLineInTreeAtLeaf));
        return;
      case LineAddOutcome::branch_full:
        show_message(kBranchFull, MessageIcon::error);
        return;
      case LineAddOutcome::store_full:
        return;  // the allocator has said so
      case LineAddOutcome::added:
        // The cursor moves to the line's last node. The comment boxes are then emptied so their
        // text is not stored again with the next line.
        current_record_node = add.last_node;
        Text_sm.clear();
        Text_EN.clear();
        // -1 marks the tree as edited since the last load or save.
        s.record_unsaved = -1;
        show_message(kLineAddedBefore + std::to_string(add.added) + kLineAddedAfter);
        return;
    }
  });
  // fields_changed runs after run_guarded returns, including after every early return of the body.
  fields_changed();
}

// Deletes the current node and all its descendants after a yes/no question. Nodes 0 and below (the
// root and the problem roots) are refused. So are nodes whose parent FF is 0, the first moves
// hanging directly under the root.
void RecordEditor::Command_del_Click() {
  run_guarded([this] {
    const std::int16_t c = current_record_node;
    if (!at_tree_node()) {
      show_message(kNoSuchNode);
      return;
    }
    RecordTreeState& s = record_tree_state();
    if (c <= 0) {
      show_message(kRootNotDeletable, MessageIcon::error);
      return;
    }
    if (s.record_tree[c].FF == 0) {
      show_message(kBaseNotDeletable, MessageIcon::error);
      return;
    }
    if (!ask_yes_no(kDeleteNodeQuestion)) return;
    delete_subtree(c);
    s.record_unsaved = -1;
  });
}

// first_free_problem answers 0 when no problem number is free, which is reported as the 40-problem
// limit.
void RecordEditor::Command_add_Click() {
  run_guarded([this] {
    const std::int16_t k = first_free_problem();
    if (k == 0) {
      show_message(kTooManyProblems);
      return;
    }
    numbering_restarted = 0;
    make_empty_problem(k);
    start_problem(k);
    record_tree_state().record_unsaved = -1;
    show_message(kProblemAdded);
  });
  fields_changed();
}

void RecordEditor::Command_ins_Click() {
  run_guarded([this] {
    RecordTreeState& s = record_tree_state();
    // Problem 40 would be pushed out of the record.
    if (!insert_problem_before(s.current_problem)) {
      show_message(kTooManyProblems);
      return;
    }
    numbering_restarted = 0;
    s.record_unsaved = -1;
    // Restarts the editor on the same number, so it shows whatever problem insert_problem_before
    // has put at that number.
    start_problem(s.current_problem);
    show_message(kProblemInserted);
  });
  fields_changed();
}

void RecordEditor::Command_qianyi_Click() {
  run_guarded([this] {
    RecordTreeState& s = record_tree_state();
    const std::int16_t k = s.current_problem;
    if (k <= 1) {
      show_message(kFirstProblemStays);
      return;
    }
    // For example, with k = 3 this is swap_problems(2, 3), and the editor then shows problem 2.
    swap_problems(static_cast<std::int16_t>(k - 1), k);
    numbering_restarted = 0;
    start_problem(static_cast<std::int16_t>(k - 1));
    show_message(kProblemMoved);
    s.record_unsaved = -1;
  });
  fields_changed();
}

void RecordEditor::Command_del_tm_Click() {
  run_guarded([this] {
    RecordTreeState& s = record_tree_state();
    const std::int16_t k = s.current_problem;
    if (!current_problem_usable()) return;
    if (!ask_yes_no(kDeleteProblemQuestion)) return;
    // Problem k hangs under node -k, so both the cursor and the deletion use -k; problem 5, for
    // instance, is removed through node -5.
    current_record_node = static_cast<std::int16_t>(-k);
    delete_subtree(static_cast<std::int16_t>(-k));
    s.record_unsaved = -1;
    show_message(kProblemDeleted);
  });
}

// Searches upward from current_problem + 1 for a problem in use. When none is found it starts
// problem 1 without checking that problem 1 is in use; from problem 40 the loop does not run at
// all, so next stays 1.
void RecordEditor::Command_next_Click() {
  run_guarded([this] {
    std::int16_t next = 1;
    for (std::int16_t k = static_cast<std::int16_t>(record_tree_state().current_problem + 1); k <= kMaxProblems; ++k)
      if (problem_in_use(k)) {
        next = k;
        break;
      }
    start_problem(next);
  });
  fields_changed();
}

// Searches downward only and never wraps. When no earlier problem is in use, the current problem
// stays and only kNoPreviousProblem is shown.
void RecordEditor::Command_pre_Click() {
  run_guarded([this] {
    for (std::int16_t k = static_cast<std::int16_t>(record_tree_state().current_problem - 1); k >= 1; --k)
      if (problem_in_use(k)) {
        start_problem(k);
        return;
      }
    show_message(kNoPreviousProblem);
  });
  fields_changed();
}

}  // namespace orv
