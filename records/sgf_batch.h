#pragma once
// Batch work on a whole folder tree of SGF records: every .sgf file below a start folder is
// renamed by one of the name rules, or all of them are collected into one collection
// database (".orf3"). The walk is the shared one of sgf_tree_walk.h. Plain functions over
// the file system; the batch window only shows what they do.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "records/sgf_folder.h"
#include "records/sgf_tree_walk.h"

namespace orv {

inline constexpr const char* kEmptyRuleTextMessage = "文字不能位空";
inline constexpr const char* kDefaultRuleText = "翎川收藏";
// A collection run keeps at most this many files.
inline constexpr long kMaxBatchCollectionEntries = 9500;

// The name rules of the batch window's options.
enum class RenameRule {
  none,         // no option chosen: nothing is renamed
  Option_hmzj,  // 后面增加: the text after the name
  Option_hmqc,  // 后面切除: the first n characters of the name kept
  Option_qmzj,  // 前面增加: the text before the name
  Option_qmsc,  // 前面删除: the first n characters of the name dropped
  Option_szph,  // 数字排号: names of 1 to 4 characters padded with zeros to five
  Option1,      // 修改后缀: nothing is renamed
};

// The state of a run: where it started, whether it must stop (the stop button, the
// collection limit, a failed rename) and how many files the rule 后面切除 renamed.
struct BatchRun {
  std::filesystem::path batch_start_folder;
  std::int16_t batch_stop_flag = 0;
  std::int16_t batch_rename_count = 0;
};

// The rule text refused as part of a file name: empty (the text "文字不能位空"), or holding
// "/", "\", NUL or "..". The message to show, or nothing when the text may be used.
std::optional<std::string> rule_text_refusal(const std::string& text);

// The new path of an .sgf file under a rule with the text T (n = its number of
// characters): always in the file's own folder, the base name lower-cased (letters A..Z),
// ending in ".sgf". Nothing for the rules that rename nothing. The caller has checked the
// text with rule_text_refusal.
std::optional<std::filesystem::path> renamed_sgf_path(const std::filesystem::path& file, RenameRule rule,
                                                      const std::string& text);

// Renames every .sgf file below run.batch_start_folder by the rule. A rename is never made
// over an existing file: the rule 后面切除 then leaves the file as it is (and counts only the
// renames it makes), the other rules show the file system's error text and stop the run.
// A file whose new path is its own path stays as it is. The progress line is the file's
// lower-cased base name, two blanks and the count of 后面切除 renames.
void rename_sgf_tree(BatchRun& run, RenameRule rule, const std::string& text, const BatchDisplay& display,
                     std::chrono::milliseconds event_interval = kBatchEventInterval);

struct BatchCollection {
  bool written = false;
  long count = 0;  // files collected
  long rows = 0;   // rows written
};

// Collects every .sgf file below run.batch_start_folder, in walk order and at most 9,500,
// into the collection lists (names and full paths), then writes them into the collection
// database `target` (the path the run was started with): II is each file's position in the
// list, so an empty or unreadable file leaves a gap (as does one skipped with a line in the
// trace pane, see write_collection_files). Nothing is written when no file was
// found. After writing, the count is shown preceded by one blank; a failed write shows
// "数据库错误！" and the reason, and a former file of the target's name stays as it was.
// The progress line is the name of the last file written.
BatchCollection collect_sgf_tree(BatchRun& run, const std::filesystem::path& target, const BatchDisplay& display,
                                 std::chrono::milliseconds event_interval = kBatchEventInterval);

}  // namespace orv
