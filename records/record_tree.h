#pragma once
// The record tree: the one game-record tree the program holds in memory. The record
// import fills it, the record editor edits it, the study browser walks it for records,
// lessons and problems. Nodes are numbered -40..50000: node 0 is the root, nodes -1..-40
// are the problem roots (problem k hangs under node -k), nodes 1 and above carry moves.
//
// No colour is stored: a node at depth d below its problem root holds Black's move when d
// is odd and White's when d is even (imported lines insert passes to keep this true).
// Node numbers are 16-bit wherever they are stored, so no node above 32767 can be named.

#include <cstdint>
#include <string>

#include "common/bounded_array.h"

namespace orv {

inline constexpr long kFirstRecordNode = -40;
inline constexpr long kLastRecordNode = 50000;
inline constexpr long kMaxRecordChildren = 30;
inline constexpr long kMaxProblems = 40;
// The highest node the allocator hands out: the table reaches 50000, but children and
// parents are 16-bit numbers, so the store counts as full once 1..32767 are in use.
inline constexpr long kLastAllocatedNode = 32767;

inline constexpr std::int16_t kFreeRecordNode = -1000;  // FF of a free node
inline constexpr std::int16_t kRecordRootParent = -2;   // FF of the root while loaded
// The allocator's answer when no node is free. It is also the number of problem root 10,
// so callers must stop and never write to it.
inline constexpr std::int16_t kNoFreeRecordNode = -10;

inline constexpr const char* kStoreFullMessage = "存贮区即将不足！";

// The main window's problem timer: it blinks the next-problem button while a record with
// two or more problems is loaded.
inline constexpr std::int32_t kProblemTimerInterval = 4000;  // ms

struct RecordNode {
  std::int16_t FF = kFreeRecordNode;  // parent; -1000 free, -2 the root
  std::int16_t ZX = 0;                // the move; (0, 0) is a pass
  std::int16_t ZY = 0;
  std::int16_t child_count = 0;  // 0..30
  BoundedArray<std::int16_t, 1, kMaxRecordChildren> children{};  // 1..child_count are used
  std::string SM;    // Chinese comment (on a problem root: the problem's text)
  std::string SMEN;  // English comment
  std::int16_t XS = 0;  // 1: the move numbers shown count again from 1 at this node
  std::string ZF;       // board labels: "xxyy<label>:" per label
  std::int16_t BZ = 0;  // on a problem root: the number of setup moves below it

  bool is_free() const { return FF == kFreeRecordNode; }
};

using RecordNodeTable = BoundedTable<RecordNode, kFirstRecordNode, kLastRecordNode>;

struct RecordTreeState {
  RecordNodeTable record_tree;
  std::int16_t record_top_node = 0;  // highest node in use; 0 when nothing is loaded
  std::int16_t problem_count = 0;    // entries of problem_roots in use, 0..40
  BoundedArray<std::int16_t, 1, kMaxProblems> problem_roots{};  // root node (negative) per problem
  std::int16_t current_problem = 1;  // the problem shown or edited, 1..40
  // Interval of the main window's problem timer in ms (0: stopped); set by a record load
  // and by an import, read by the main window.
  std::int32_t problem_timer_interval = 0;

  // The record editor's file state.
  std::string record_file_path;    // the record file last opened or saved
  std::int16_t record_unsaved = 0;  // -1: the tree was edited since the last load or save
  std::int16_t record_is_new = 0;   // -1: after the editor's new file, until a load or save

  // The allocator's first-fit search starts here: every node below it is in use. Freeing
  // a node (free_tree_node) or emptying the tree moves it back.
  long first_free_candidate = 1;
};

// The one record tree of the program, allocated on first use and starting empty.
RecordTreeState& record_tree_state();

// Empties the tree: every node free and cleared, record_top_node and problem_count 0.
// The file state and current_problem are left alone.
void empty_record_tree();

// The first free node of 1..32767, its fields cleared and still marked free (the caller
// sets FF and links it to its parent); record_top_node is raised to it. When none is free
// shows "存贮区即将不足！" and returns -10.
std::int16_t alloc_tree_node();

// Marks a node free again. record_top_node is not lowered.
void free_tree_node(std::int16_t node);

// Appends child to parent's child list; throws std::length_error for a 31st child, with
// the list unchanged.
void append_child(std::int16_t parent, std::int16_t child);

}  // namespace orv
