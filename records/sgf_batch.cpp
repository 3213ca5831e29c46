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
    const bool starts_character = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    if (starts_character && seen++ == n) break;
  }
  return i;
}

std::string new_base_name(RenameRule rule, const std::string& base, const std::string& text) {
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
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Renames without ever replacing another file. A target that is the file itself under
// another spelling (a file system that ignores letter case) only changes the spelling.
std::error_code rename_without_replacing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (path_taken(to)) {
    if (!fs::equivalent(from, to, ec)) return std::make_error_code(std::errc::file_exists);
    fs::rename(from, to, ec);
    return ec;
  }
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  const int error = errno;
  if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) return {error, std::system_category()};
  // A file system that cannot refuse by itself: the test above has to do.
  fs::rename(from, to, ec);
  return ec;
}

// The subfolders a folder list shows: no hidden ones, no links to folders, sorted by name
// without regard to case.
std::vector<fs::path> subfolders(const fs::path& folder) {
  std::vector<std::pair<std::string, fs::path>> keyed;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::error_code ec;
    if (entry.is_symlink(ec) || !entry.is_directory(ec)) continue;
    const std::string name = path_text(entry.path().filename());
    if (name.empty() || name.front() == '.') continue;
    keyed.emplace_back(ascii_lower(name), entry.path());
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<fs::path> folders;
  folders.reserve(keyed.size());
  for (auto& k : keyed) folders.push_back(std::move(k.second));
  return folders;
}

void report_unreadable(const fs::path& folder, const std::string& reason) {
  trace_append(interface_language() == kChinese ? "文件夹无法读取：" + path_text(folder) + "  " + reason
                                                : "Folder not readable: " + path_text(folder) + "  " + reason);
}

// The depth-first walk. Before every subfolder and every file window events may run (by
// time), so the stop button can end the run; the display is told at the same moments.
class BatchWalk {
 public:
  // Returns the progress line of the file (empty: none).
  using FileAction = std::function<std::string(const fs::path& file, const std::string& name)>;

  BatchWalk(BatchRun& run, const BatchDisplay& display, std::chrono::milliseconds interval, FileAction action)
      : run_(run), display_(display), interval_(interval), action_(std::move(action)) {}

  void walk(const fs::path& folder) {
    if (stopped()) return;
    try {
      for (const fs::path& sub : subfolders(folder)) {
        step(sub);
        if (stopped()) break;
        walk(sub);
      }
      if (stopped()) return;
      for (const std::string& name : folder_file_names(folder)) {
        step(folder);
        if (stopped()) break;
        if (!is_sgf_name(name)) continue;
        std::string line = action_(folder / text_path(name), name);
        if (!line.empty()) set_progress(std::move(line));
      }
    } catch (const fs::filesystem_error& e) {
      // A folder that cannot be read ends its own level only.
      report_unreadable(folder, e.code().message());
    }
  }

  // The last progress line, shown at the end of the run.
  void finish() {
    if (progress_pending_ && display_.progress) display_.progress(progress_);
    progress_pending_ = false;
  }

 private:
  bool stopped() const { return run_.batch_stop_flag != 0; }

  void set_progress(std::string line) {
    progress_ = std::move(line);
    progress_pending_ = true;
  }

  void step(const fs::path& folder) {
    const auto now = std::chrono::steady_clock::now();
    if (shown_once_ && now - last_ < interval_) return;
    shown_once_ = true;
    last_ = now;
    if (display_.folder) display_.folder(folder);
    finish();
    services().events->process_events();
  }

  BatchRun& run_;
  const BatchDisplay& display_;
  std::chrono::milliseconds interval_;
  FileAction action_;
  bool shown_once_ = false;
  std::chrono::steady_clock::time_point last_{};
  std::string progress_;
  bool progress_pending_ = false;
};

}  // namespace

std::optional<std::string> rule_text_refusal(const std::string& text) {
  if (text.empty()) return std::string(kEmptyRuleTextMessage);
  if (text.find_first_of(std::string("/\\\0", 3)) != std::string::npos || text.find("..") != std::string::npos)
    return bilingual("The text becomes part of the file names: it may not hold \"/\", \"\\\" or \"..\".",
                     "文字是文件名称的一部分，不能含有“/”、“\\”或“..”。");
  return std::nullopt;
}

std::optional<fs::path> renamed_sgf_path(const fs::path& file, RenameRule rule, const std::string& text) {
  if (rule == RenameRule::none || rule == RenameRule::Option1) return std::nullopt;
  const std::string base = file_base_name(path_text(file.filename()));
  const std::string name = new_base_name(rule, base, text) + ".sgf";
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    throw std::invalid_argument("not a file name: " + name);
  return file.parent_path() / text_path(name);
}

void rename_sgf_tree(BatchRun& run, RenameRule rule, const std::string& text, const BatchDisplay& display,
                     std::chrono::milliseconds event_interval) {
  BatchWalk walk(run, display, event_interval, [&](const fs::path& file, const std::string& name) {
    const std::string base = file_base_name(name);
    const std::optional<fs::path> target = renamed_sgf_path(file, rule, text);
    const bool move = target && *target != file && (rule != RenameRule::Option_hmqc || !path_taken(*target));
    if (move) {
      if (const std::error_code ec = rename_without_replacing(file, *target)) {
        show_message(ec.message() + "\n" + path_text(file) + "\n" + path_text(*target));
        run.batch_stop_flag = 1;
        return std::string();
      }
      if (rule == RenameRule::Option_hmqc) ++run.batch_rename_count;
    }
    return base + "  " + std::to_string(run.batch_rename_count);
  });
  walk.walk(run.batch_start_folder);
  walk.finish();
}

BatchCollection collect_sgf_tree(BatchRun& run, const fs::path& target, const BatchDisplay& display,
                                 std::chrono::milliseconds event_interval) {
  BatchCollection result;
  CollectionLists& lists = collection_lists();
  lists.collection_count = 0;
  std::vector<CollectionFile> files;
  BatchWalk walk(run, display, event_interval, [&](const fs::path& file, const std::string& name) {
    files.push_back({name, file});
    const long count = static_cast<long>(files.size());
    lists.collection_count = static_cast<std::int16_t>(count);
    lists.collection_names[count] = name;
    lists.collection_paths[count] = path_text(file);
    if (count >= kMaxBatchCollectionEntries) run.batch_stop_flag = 1;
    return std::string();
  });
  walk.walk(run.batch_start_folder);
  result.count = static_cast<long>(files.size());
  if (files.empty()) return result;

  const std::optional<long> rows =
      write_collection_files(target, files, CollectionNumbering::by_position, kMaxBatchCollectionEntries,
                             [&](const std::string& name) {
                               if (display.progress) display.progress(name);
                             });
  if (!rows) return result;
  result.written = true;
  result.rows = *rows;
  show_message(" " + std::to_string(result.count));
  return result;
}

}  // namespace orv
