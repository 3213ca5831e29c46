/*
 * The walk keeps its state in one SgfTreeWalk object that walk_sgf_tree builds, runs and finishes.
 * walk() recurses through the tree and calls step() before each subfolder and file. step() records
 * the folder, then at most once per interval shows it with any pending progress line and runs
 * window events. finish() shows what the last step held back.
 */
#include "records/sgf_tree_walk.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/file_helpers.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "records/sgf_folder.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

// The subfolders a folder list shows: no hidden ones, no links to folders, sorted by name
// without regard to case.
std::vector<fs::path> subfolders(const fs::path& folder) {
  // Keyed by the lower-cased name, so the sort ignores case; equal keys fall back to comparing
  // paths.
  std::vector<std::pair<std::string, fs::path>> keyed;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::error_code ec;
    // With an error_code, an entry whose type cannot be read is skipped instead of throwing.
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

class SgfTreeWalk {
 public:
  SgfTreeWalk(const std::int16_t& stop_flag, const BatchDisplay& display, std::chrono::milliseconds interval,
              const SgfFileAction& action)
      : stop_flag_(stop_flag), display_(display), interval_(interval), action_(action) {}

  void walk(const fs::path& folder) {
    if (stopped()) return;
    try {
      for (const fs::path& sub : subfolders(folder)) {
        // step runs window events, so the stop flag is read after it to catch a stop clicked just
        // then.
        step(sub);
        if (stopped()) break;
        walk(sub);
      }
      if (stopped()) return;
      for (const std::string& name : folder_file_names(folder)) {
        // Every name steps, not only .sgf ones, so a folder full of other files still lets events
        // run.
        step(folder);
        if (stopped()) break;
        if (!is_sgf_name(name)) continue;
        std::string line = action_(folder / text_path(name), name);
        if (!line.empty()) set_progress(std::move(line));
      }
    } catch (const fs::filesystem_error& e) {
      report_unreadable(folder, e.code().message());
    }
  }

  // The last progress line, and after a stop the folder where it was noticed.
  void finish() {
    if (stopped() && display_.folder && !last_folder_.empty()) display_.folder(last_folder_);
    show_progress();
  }

 private:
  bool stopped() const { return stop_flag_ != 0; }

  void set_progress(std::string line) {
    progress_ = std::move(line);
    progress_pending_ = true;
  }

  void show_progress() {
    if (progress_pending_ && display_.progress) display_.progress(progress_);
    progress_pending_ = false;
  }

  void step(const fs::path& folder) {
    // Kept even when the display is skipped, so finish names the folder actually reached.
    last_folder_ = folder;
    const auto now = std::chrono::steady_clock::now();
    // With a 50 ms interval and steps at 0, 20 and 60 ms, only the steps at 0 and 60 show.
    if (shown_once_ && now - last_ < interval_) return;
    shown_once_ = true;
    last_ = now;
    if (display_.folder) display_.folder(folder);
    show_progress();
    services().events->process_events();
  }

  // Held by reference: the caller's objects must outlive the walk, as they do within
  // walk_sgf_tree.
  const std::int16_t& stop_flag_;
  const BatchDisplay& display_;
  std::chrono::milliseconds interval_;
  const SgfFileAction& action_;
  bool shown_once_ = false;
  std::chrono::steady_clock::time_point last_{};
  fs::path last_folder_;
  std::string progress_;
  bool progress_pending_ = false;
};

}  // namespace

void walk_sgf_tree(const fs::path& start, const std::int16_t& stop_flag, const BatchDisplay& display,
                   std::chrono::milliseconds event_interval, const SgfFileAction& action) {
  SgfTreeWalk walk(stop_flag, display, event_interval, action);
  walk.walk(start);
  walk.finish();
}

}  // namespace orv
