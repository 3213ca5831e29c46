/*
 * Renames or collects every .sgf file of a folder tree through walk_sgf_tree. Each run passes it a
 * per-file action and run.batch_stop_flag, which that action may set. Renaming computes each
 * file's new path with renamed_sgf_path and moves it with rename_without_replacing. Collecting
 * first fills the collection lists during the walk, then writes the gathered files with
 * write_collection_files.
 */
#include "records/sgf_batch.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "board/file_helpers.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "records/collection_lists.h"
#include "records/sgf_parser.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

// The byte length of the first n characters of a UTF-8 text (all of it when it is shorter).
std::size_t leading_bytes(const std::string& utf8, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < utf8.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character. For "a中b" with n = 2, the break comes at
    // byte 4, where "b" starts.
    const bool starts_character = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    if (starts_character && seen++ == n) break;
  }
  return i;
}

std::string new_base_name(RenameRule rule, const std::string& base, const std::string& text) {
  // Both cutting rules use only the number of characters in the text, never its content.
  const std::size_t n = character_count(text);
  switch (rule) {
    case RenameRule::Option_hmzj:
      return base + text;
    case RenameRule::Option_hmqc:
      return base.substr(0, leading_bytes(base, n));
    case RenameRule::Option_qmzj:
      return text + base;
    case RenameRule::Option_qmsc:
      return base.substr(leading_bytes(base, n));
    case RenameRule::Option_szph: {
      const std::size_t length = character_count(base);
      // Names of 1 to 4 characters are padded to 5 characters, so "12" becomes "00012"; empty
      // names and names of 5 or more characters are unchanged.
      return std::string(length >= 1 && length <= 4 ? 5 - length : 0, '0') + base;
    }
    case RenameRule::none:
    case RenameRule::Option1:
      break;
  }
  return {};
}

bool path_taken(const fs::path& path) {
  std::error_code ec;
  // A dangling symlink counts as taken. An error other than "not found" gives file_type::none, so
  // such a path counts as taken too.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Renames without ever replacing another file. A target that is the file itself under
// another spelling (a file system that ignores letter case) only changes the spelling.
std::error_code rename_without_replacing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (path_taken(to)) {
    // When equivalent fails, it returns false, which is reported here as file_exists.
    if (!fs::equivalent(from, to, ec)) return std::make_error_code(std::errc::file_exists);
    fs::rename(from, to, ec);
    return ec;
  }
  // RENAME_NOREPLACE makes the kernel refuse a target created after the test above.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // errno is read straight away, before any further call can change it.
  const int error = errno;
  if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) return {error, std::system_category()};
  // A file system that cannot refuse by itself: the test above has to do.
  fs::rename(from, to, ec);
  return ec;
}

}  // namespace

std::optional<std::string> rule_text_refusal(const std::string& text) {
  if (text.empty()) return std::string(kEmptyRuleTextMessage);
  // The explicit length 3 puts NUL into the set; without it, the literal would end before the NUL.
  // ".." is refused anywhere in the text, even inside "a..b".
  if (text.find_first_of(std::string("/\\\0", 3)) != std::string::npos || text.find("..") != std::string::npos)
    return bilingual("The text becomes part of the file names: it may not hold \"/\", \"\\\" or \"..\".",
                     "文字是文件名称的一部分，不能含有“/”、“\\”或“..”。");
  return std::nullopt;
}

std::optional<fs::path> renamed_sgf_path(const fs::path& file, RenameRule rule, const std::string& text) {
  if (rule == RenameRule::none || rule == RenameRule::Option1) return std::nullopt;
  const std::string base = file_base_name(path_text(file.filename()));
  const std::string name = new_base_name(rule, base, text) + ".sgf";
  // The final name is checked again, because the base comes from the file and the rules can change
  // it.
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    throw std::invalid_argument("not a file name: " + name);
  return file.parent_path() / text_path(name);
}

void rename_sgf_tree(BatchRun& run, RenameRule rule, const std::string& text, const BatchDisplay& display,
                     std::chrono::milliseconds event_interval) {
  const SgfFileAction rename = [&](const fs::path& file, const std::string& name) {
    const std::string base = file_base_name(name);
    const std::optional<fs::path> target = renamed_sgf_path(file, rule, text);
    // Under 后面切除, a taken target is skipped silently. Under every other rule, a taken target
    // reaches rename_without_replacing and stops the run with its error.
    const bool move = target && *target != file && (rule != RenameRule::Option_hmqc || !path_taken(*target));
    if (move) {
      if (const std::error_code ec = rename_without_replacing(file, *target)) {
        show_message(ec.message() + "\n" + path_text(file) + "\n" + path_text(*target));
        run.batch_stop_flag = 1;
        // A failed rename gives an empty progress line after setting the stop flag.
        return std::string();
      }
      if (rule == RenameRule::Option_hmqc) ++run.batch_rename_count;
    }
    // The count grows only under 后面切除, so with other rules it keeps the value it had when the run
    // started.
    return base + "  " + std::to_string(run.batch_rename_count);
  };
  walk_sgf_tree(run.batch_start_folder, run.batch_stop_flag, display, event_interval, rename);
}

BatchCollection collect_sgf_tree(BatchRun& run, const fs::path& target, const BatchDisplay& display,
                                 std::chrono::milliseconds event_interval) {
  BatchCollection result;
  CollectionLists& lists = collection_lists();
  // The lists are reset first, so entries of an earlier run beyond the new count are no longer
  // counted.
  lists.collection_count = 0;
  std::vector<CollectionFile> files;
  const SgfFileAction collect = [&](const fs::path& file, const std::string& name) {
    files.push_back({name, file});
    const long count = static_cast<long>(files.size());
    lists.collection_count = static_cast<std::int16_t>(count);
    // The lists are 1-based: the first file found goes to index 1.
    lists.collection_names[count] = name;
    lists.collection_paths[count] = path_text(file);
    // On reaching the limit, the file just added is kept, and the stop flag ends the walk.
    if (count >= kMaxBatchCollectionEntries) run.batch_stop_flag = 1;
    return std::string();
  };
  walk_sgf_tree(run.batch_start_folder, run.batch_stop_flag, display, event_interval, collect);
  result.count = static_cast<long>(files.size());
  if (files.empty()) return result;

  const std::optional<long> rows =
      write_collection_files(target, files, CollectionNumbering::by_position, kMaxBatchCollectionEntries,
                             [&](const std::string& name) {
                               if (display.progress) display.progress(name);
                             });
  // No row count means the write failed; written stays false, but count still reports the files
  // found.
  if (!rows) return result;
  result.written = true;
  result.rows = *rows;
  show_message(" " + std::to_string(result.count));
  return result;
}

}  // namespace orv
