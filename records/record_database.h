#pragma once
// The record database (".orv", table qipu): one row per node in use, in ascending node
// number, with the fields II, FF, ZX, ZY, SM, SMEN, XS, ZF, BZ. Child lists are not
// stored; the reader rebuilds them from FF, so after a load every child list is in
// ascending node number.
//
// Rows with II above 0 store FF, ZX and ZY combined with the file's key by a 16-bit
// exclusive or; rows with II of 0 or below are plain. The key is drawn anew at every save
// and kept as the root row's FF; a root row whose FF is -2 marks a file stored without a
// key. The key only scrambles the numbers; it is no protection.

#include <cstdint>
#include <functional>
#include <string>

#include "common/table_db.h"

namespace orv {

inline constexpr const char* kRecordTemplate = "data/orvqp.orv";
inline constexpr const char* kRecordTable = "qipu";
inline constexpr std::int16_t kPlainFileKey = -2;

inline constexpr const char* kRecordMissingMessage = "data does not exist";
inline constexpr const char* kRecordFilter = "ORV棋谱文件|*.orv";
inline constexpr const char* kRecordExtension = "orv";
inline constexpr const char* kSaveRecordTitle = "请选择你要保存的棋谱";
inline constexpr const char* kOpenRecordTitle = "请选择你要打开的棋谱";
inline constexpr const char* kNewFileNeedsNewName = "新文件必须用新名！";
inline constexpr const char* kReplaceRecordQuestion = "当前文件已存在，是否替换？";
inline constexpr const char* kRecordDatabaseError = "数据库错误！";
inline constexpr const char* kRecordSavedMessage = "棋谱保存成功！=";
inline constexpr const char* kLoadUnsavedQuestion = "棋谱未保存，是否载入？";

const db::DatabaseSchema& record_database_schema();

struct RecordLoadResult {
  bool loaded = false;
  // Why the load failed (empty on success). A missing file and a node whose parent is
  // not in the file have been reported with "data does not exist"; other read failures
  // have shown nothing yet.
  std::string error;
  bool reported = false;
  // The problem timer's interval after the load: 4000 ms with two or more problems,
  // else 0 (also kept in the record-tree state).
  std::int32_t problem_timer_interval = 0;
};

// Reads a record database into a fresh tree and puts it in place of the current one only
// when the whole file was read: record_tree, record_top_node, problem_count,
// problem_roots and problem_timer_interval. current_problem and the editor's file state
// are left alone. On any failure the former tree stays as it was.
//
// Every number is checked: II within -40..32767, parents within the tree, moves 0..20,
// setup counts 0..1000, at most 30 children per node, every node reachable from the root
// or a problem root. A violation fails the load.
RecordLoadResult load_record_tree(const std::string& path);

// Called after each row the writer appends (tests use it to break a save half-way).
using RecordRowHook = std::function<void(long node)>;

// Writes every node in use as a record database at path, through a temporary file and one
// transaction renamed over the target, so a failure leaves a former file as it was. The
// root row carries the key. Throws on failure.
void write_record_database(const std::string& path, std::int16_t key,
                           const RecordRowHook& after_row = {});

// True when path names the empty template data/orvqp.orv of the program folder, through
// any spelling, link or doubled separator.
bool is_record_template(const std::string& path);

// The record editor's button "保存棋谱": asks for a file, refuses the template and (after
// a new file) an existing name, asks before replacing a file, draws a new key and writes
// the tree; clears record_is_new and record_unsaved and says "棋谱保存成功！=". A failed
// write shows its reason and leaves the former file untouched.
void save_record_button();

// The record editor's button "载入棋谱": asks before unsaved edits are lost, asks for a
// file and loads it. True when a record was loaded: current_problem is then 1, the file
// state is reset, and the editor starts its new game on the record. On a failed load the
// former tree, path and flags stay, and the failure is shown.
bool load_record_button();

}  // namespace orv
